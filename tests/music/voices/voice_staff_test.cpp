#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using enum tTimeSignatureIndex;
constexpr int cQuarter = cTicksPerQuarter;

TEST(Note, IsAlwaysWrittenOnAWhiteKey)
{
    const tNotePtr lNote = ParseNote("Eb4");
    lNote->SetTone(64);
    EXPECT_EQ(ToneText(*lNote), "Fb4");
    lNote->SetTone(65);
    EXPECT_EQ(ToneText(*lNote), "F4");
    lNote->SetIsARest(true);
    EXPECT_EQ(lNote->Tone(), cNoTone);
    lNote->SetIsARest(false);
    EXPECT_EQ(lNote->Tone(), 65);
    EXPECT_EQ(ToneText(tNote(61)), "C#4");
}

TEST(Note, ClearTiedKeepsTheForwardTieAndCopiesHaveNone)
{
    const auto lVoice = MakeVoice("C4/4~ C4~ C4");
    EXPECT_FALSE((*lVoice)[1]->Copy()->IsTied());
    (*lVoice)[1]->ClearTied();
    EXPECT_EQ(VoiceText(*lVoice), "C4/4 C4~ C4");
    lVoice->InsertNote(2, ParseNote("D4/4"));
    EXPECT_EQ(VoiceText(*lVoice), "C4/4 C4 D4 C4");
}

TEST(Voice, TiesAreRestoredFromIndexes)
{
    // Each tone of a chord is a note of its own: C4 E4 C4 E4 A4 G4 G4.
    const auto lVoice = MakeVoice("[C4 E4]/4 [C4 E4] A4 G4 G4");
    for (const auto& [lNote, lTiedTo] : {std::pair{2, 0}, {3, 1}, {4, 4}, {6, 5}})
        (*lVoice)[lNote]->SetTiedNoteIndex(lTiedTo);
    lVoice->TiedNoteIndexesToPointers();
    EXPECT_EQ(VoiceText(*lVoice), "[C4 E4]/4~ [C4 E4] A4 G4~ | G4");
    EXPECT_EQ((*lVoice)[3]->TiedNotePrev(), (*lVoice)[1]);
    EXPECT_FALSE((*lVoice)[4]->TiedNotePrev());
}

TEST(Voice, TiesSurviveAsIndexesWhenANoteIsInsertedBeforeThem)
{
    const auto lVoice = MakeVoice("[C4 E4]/4~ [C4 E4] G4~ G4");
    lVoice->TiedNotePointersToIndexes();
    EXPECT_EQ((*lVoice)[0]->TiedNoteIndex(), tNote::cNotTied);
    EXPECT_EQ((*lVoice)[3]->TiedNoteIndex(), 1);
    // A tie whose start lies before the inserted note keeps its index; one from behind it moves along.
    lVoice->IncrementTiedNoteIndexes(4);
    const auto lCopy = MakeVoice("");
    lCopy->SetStaffBlockChords(true);
    for (const tNotePtr& lNote : *lVoice)
        lCopy->AddNote(lNote->Copy());
    lCopy->InsertNote(4, ParseNotes("A4/4 [C4]").front());
    lCopy->TiedNoteIndexesToPointers();
    EXPECT_EQ(VoiceText(*lCopy), "[C4 E4]/4~ [C4 E4] A4 G4~ | G4");
    EXPECT_EQ((*lCopy)[3]->TiedNotePrev(), (*lCopy)[1]);
    EXPECT_EQ((*lCopy)[6]->TiedNotePrev(), (*lCopy)[5]);
}

TEST(Voice, EveryVoiceHasAnIdOfItsOwn)
{
    std::set<int> lIds;
    for (int lCount = 0; lCount < 3; ++lCount) {
        const int lId = MakeVoice("C4")->VoiceId();
        EXPECT_GT(lId, 0) << "-1 stands for beats and clicks";
        EXPECT_TRUE(lIds.insert(lId).second);
    }
    EXPECT_NE(tVoiceStandAlone().VoiceId(), tVoiceStandAlone().VoiceId());
}

TEST(Voice, ABorrowingVoiceSortsButLeavesTheNotesAlone)
{
    const auto lOwner = MakeVoice("G4/2~ G4 | C4");
    tVoiceStandAlone lBorrower;
    lBorrower.SetOwnsNotes(false);
    lBorrower.SetSorted(true);
    lBorrower.AddNote((*lOwner)[1]);
    EXPECT_EQ(lBorrower.AddNote(lOwner->Last()), 0);
    lBorrower.SetSortDescending(true);
    EXPECT_TRUE(lBorrower.SortDescending());
    EXPECT_EQ(lBorrower.Last(), lOwner->Last());
    lBorrower.DeleteNote(0);
    EXPECT_EQ(VoiceText(*lOwner), "G4/2~ G4 | C4");
}

TEST(Voice, FindsNotesByPositionAlsoDuringAnUpdate)
{
    const auto lVoice = MakeVoice("");
    const tUpdateScope lUpdate(*lVoice);
    WriteNotes(*lVoice, "C4/2 [D4 F4] | [E4 G4]/4 r");
    EXPECT_FALSE(lVoice->AutoCalculateEnabled());
    EXPECT_EQ(lVoice->LastNoteIndexInBar(0), 2);
    EXPECT_EQ(lVoice->FirstNoteIndexInBar(1), 3);
    EXPECT_EQ(lVoice->FirstNoteIndexInBar(2), -1);
    EXPECT_EQ(lVoice->LastNoteIndexInBar(2), -1);
    EXPECT_EQ(lVoice->LastNoteIndexAtPosition({1, 0}), 4);
    EXPECT_EQ(lVoice->LastNoteIndexAtPosition({0, cQuarter}), -1);
    EXPECT_EQ(lVoice->LastNoteIndexBeforePosition({0, 0}), -1);
    EXPECT_EQ(lVoice->FirstNoteIndexAfterPosition({1, 0}), 5);
    EXPECT_EQ(lVoice->GetNoteBarNum(*(*lVoice)[3]), 1);
    EXPECT_EQ(lVoice->GetNoteBarNum(3), 1);
    EXPECT_EQ(lVoice->GetNoteIndexAtAbsolutePosition(3 * cQuarter, false), 1);
    EXPECT_EQ(lVoice->GetNoteIndexAtAbsolutePosition(3 * cQuarter, true), -1);
    EXPECT_EQ(lVoice->GetNoteIndexAtAbsolutePosition(6 * cQuarter, false), -1);

    ExpectReport("tVoiceStaff.GetNoteAbsolutePosition: aIndex:6 Count:6");
    ExpectReport("tVoiceStaff.DeleteNote: aIndex:-1 Count:6");
    EXPECT_EQ(lVoice->GetNoteAbsolutePosition(6), -1);
    lVoice->DeleteNote(-1);
}

TEST(Voice, SelectsWholeBlockChords)
{
    const auto lVoice = MakeVoice("C4/2 [D4 F4]");
    EXPECT_TRUE(lVoice->UpdateSelectedItemsOptions(0, -1));
    EXPECT_TRUE(lVoice->UpdateSelectedItemsOptions(1, 0));
    EXPECT_FALSE(lVoice->UpdateSelectedItemsOptions(2, 1));
    EXPECT_FALSE(lVoice->First()->Option(tNoteOption::opSelected));
}

TEST(Voice, HashTellsRhythmsApart)
{
    std::set<std::uint32_t> lHashes{MakeVoice("")->GetHash()};
    for (const char* lText : {"x/4 x", "x/4~ x", "x/4 r", "x/4 x/8", "x/4 x/4.", "C4/4 C4", "C4/4 D4"})
        EXPECT_TRUE(lHashes.insert(MakeVoice(lText)->GetHash()).second) << lText;
    EXPECT_TRUE(lHashes.contains(0));
    EXPECT_TRUE(lHashes.contains(MakeVoice("x/4~ x")->GetHash()));
}

TEST(Voice, ComparesIntervalsAndChordSymbols)
{
    const tChordDefinitionBase lMajor(ChordQualityTones(tChordQuality::cqMaj));
    EXPECT_EQ(MakeVoice("D4 F#4 A4")->GetIdenticalIntervals(lMajor, false), 2);
    EXPECT_EQ(MakeVoice("A4 F#4 D4")->GetIdenticalIntervals(lMajor, true), 2);
    EXPECT_EQ(MakeVoice("D4 F#4 A#4 C5")->GetIdenticalIntervals(lMajor, false), 1);

    const auto lMatches =
        MakeVoice("C4:cqMaj F4:cqMaj G4:cq7 C4:cqMaj")->GetIdenticalChordQuality(*MakeVoice("C3:cqMaj F4:cqMi G4 _"));
    EXPECT_EQ(lMatches.PitchCount, 3);
    EXPECT_EQ(lMatches.QualityCount, 1);
}

TEST(Voice, AssignRangeCutsInsideBars)
{
    const auto lSource = MakeVoice("C4/1~ | C4/4 D4/2.~ | D4/4 E4/8t F4 G4 A4/4 B4~ | B4/1");
    const auto lRange = [&](tNotePosition aStart, tNotePosition aEnd) {
        const auto lVoice = MakeVoice("");
        lVoice->AssignRange(*lSource, aStart, aEnd);
        EXPECT_FALSE(lVoice->First() && lVoice->First()->IsTied());
        return lVoice;
    };
    EXPECT_EQ(VoiceText(*lRange({}, {})), VoiceText(*lSource));
    EXPECT_EQ(VoiceText(*lRange({1, 0}, {2, 4 * cQuarter})), "C4/4 D4/2.~ | D4/4 E4/8t F4 G4 A4/4 B4");
    EXPECT_EQ(VoiceText(*lRange({2, cQuarter * 4 / 3}, {9, 0})), "r/4 r/8t F4 G4 A4/4 B4~ | B4/1");
    EXPECT_EQ(VoiceText(*lRange({7, 0}, {9, 0})), "");

    const auto lCut = lRange({1, cQuarter * 3 / 2}, {2, cQuarter});
    EXPECT_EQ(VoiceText(*lCut), "r/4 r/8 D4~ D4/2~ | D4/4 E4/8t r r r/2");
    EXPECT_TRUE((*lCut)[1]->Option(tNoteOption::opPickupRest));
    EXPECT_FALSE(lCut->Last()->Option(tNoteOption::opPickupRest));
}

TEST(Voice, AssignRangeCanGrayWhatIsTrimmed)
{
    const auto lVoice = MakeVoice("");
    lVoice->AssignRange(*MakeVoice("C4/1 | [D4 F4]/2 [E4 G4] | F4 G4"), {1, 2 * cQuarter}, {2, 0},
                        tAssignMode::amGrayed);
    EXPECT_EQ(VoiceText(*lVoice), "[D4 F4]/2 [E4 G4] | F4 G4");
    EXPECT_TRUE(lVoice->First()->IsGrayed() && lVoice->Last()->IsGrayed());
    EXPECT_EQ(std::pair(lVoice->NoteIndexStart(), lVoice->NoteIndexEnd()), std::pair(2, 4));

    lVoice->ConvertToMonophonic();
    EXPECT_EQ(VoiceText(*lVoice), "F4/2 G4 | F4 G4");
    EXPECT_TRUE(lVoice->IsPolyphonicConverted() && !lVoice->IsPolyphonic());
    EXPECT_EQ(std::pair(lVoice->NoteIndexStart(), lVoice->NoteIndexEnd()), std::pair(1, 2));
}

TEST(Voice, FillWithRestsCompletesTupletsAndBars)
{
    const auto lVoice = MakeVoice("[C4 E4]/8t", ts3_4);
    lVoice->FillWithRests(2);
    EXPECT_EQ(VoiceText(*lVoice), "[C4 E4]/8t r r r/4 r | r/2.");
}

TEST(Voice, TransposeSpellsForTheNewKey)
{
    const auto lTransposed = [](int aSemitones, int aSignature) {
        const auto lVoice = MakeVoice("A4/4 G#4 F4 r");
        lVoice->Key().SetSignature(aSignature);
        lVoice->Transpose(aSemitones);
        return VoiceText(*lVoice);
    };
    EXPECT_EQ(lTransposed(6, 6), "D#5/4 C##5 B4 r");
    EXPECT_EQ(lTransposed(6, -6), "Eb5/4 D5 Cb5 r");
    EXPECT_EQ(lTransposed(-12, 0), "A3/4 G#3 F3 r");

    const auto lChords = MakeVoice("E4:cqMaj");
    lChords->First()->SetChordRoot(60, tAccidentalCode::acNone);
    lChords->Key().SetSignature(-3);
    lChords->Transpose(3);
    lChords->TransposeToOctave(43);
    EXPECT_EQ(VoiceText(*lChords), "G2:cqMaj");
    EXPECT_EQ(PitchClass(lChords->First()->ChordRootTone()), 3);
    EXPECT_EQ(lChords->First()->ChordRootAccidental(), tAccidentalCode::acFlat);
}

TEST(Voice, CombinedVoicesKeepTheirHalvesApart)
{
    const auto lResult = MakeVoice("");
    lResult->SetStaffBlockChords(true);
    lResult->CombineVoices(*MakeVoice("C4/2 Eb4"), *MakeVoice("C4/2 E4"), "Minor", "Major");
    EXPECT_EQ(VoiceText(*lResult), "[C4 Eb4]/2 | [C4 E4]");
    EXPECT_EQ((*lResult)[2]->NoteLabel()->Caption, "Major");
    EXPECT_EQ(lResult->First()->NoteLabel()->FrameColor, QuestionRelationColor(tQuestionRelation::qrWrong));
}

}  // namespace
