#include "music/chords/voice_chords.h"

#include "foundation/random.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"
#include "support/music/scoped_tone_naming.h"

#include <gtest/gtest.h>

using enum tChordProgVoicingFileV5;
using enum tTimeSignatureIndex;

namespace {

using tTones = std::vector<int>;

tTones TonesOf(const tVoiceChordQuality& aVoice, int aIndex)
{
    tTones lTones;
    for (const tNotePtr& lNote : aVoice.CreateSingleChordNotes(aIndex))
        lTones.push_back(lNote->Tone());
    return lTones;
}

std::shared_ptr<tVoiceChordProg> Progression(const QString& aText, tChordProgVoicingFileV5 aVoicing = cpvLastIsRoot)
{
    auto lVoice = MakeVoice<tVoiceChordProg>(aText, tsNoTime);
    lVoice->SetVoicing(aVoicing);
    return lVoice;
}

QString HarmonyText(const tVoiceChordQuality& aVoice)
{
    return VoiceText(*aVoice.HarmonyVoice()).remove(" |").remove("/1");
}

}  // namespace

TEST(Harmony, CadenceMovesByStepUnlessAllChordsStandOnTheirRoots)
{
    const QString lCadence = "C4:cqMaj F4:cqMaj G4:cqMaj C4:cqMaj";
    EXPECT_EQ(HarmonyText(*Progression(lCadence)), "[G3 C4 E4] [A3 C4 F4] [B3 D4 G4] [C4 E4 G4]");
    EXPECT_EQ(HarmonyText(*Progression(lCadence, cpvAllRoot)), "[C4 E4 G4] [F3 A3 C4] [G3 B3 D4] [C4 E4 G4]");
}

TEST(Harmony, EveryVoicingKeepsItsPromiseOnRandomProgressions)
{
    for (const tChordProgVoicingFileV5 lVoicing : cEnumMembers<tChordProgVoicingFileV5>) {
        std::set<int> lLastBassIntervals;
        for (int lRun = 0; lRun < 100; ++lRun) {
            tVoiceChordProg lQuestion;
            tVoiceChordProg lAnswer;
            for (int lChord = 0; lChord < 8; ++lChord) {
                const auto lQuality = static_cast<tChordQuality>(RandomBetween(1, cEnumCount<tChordQuality> - 1));
                const tBasicNote lSymbol(RandomBetween(48, 72), tAccidentalCode::acNone, 0, lQuality);
                lQuestion.AddBasicNote(lSymbol);
                lAnswer.AddBasicNote(lSymbol.MovedByOctaves(RandomBetween(-2, 2)));
            }
            lQuestion.SetVoicing(lVoicing);
            lAnswer.SetVoicing(lVoicing);
            lAnswer.SetToneToMatch(lQuestion.HarmonyVoice()->Last()->Tone());

            for (int lChord = 0; lChord < 8; ++lChord) {
                const tTones lTones = TonesOf(lQuestion, lChord);
                ASSERT_EQ(TonesOf(lAnswer, lChord), lTones) << "a right answer sounds like the question";
                const int lBassInterval = PitchClass(lTones.front() - lQuestion[lChord]->Tone());
                if (lChord == 7)
                    lLastBassIntervals.insert(lBassInterval);
                if (lVoicing == cpvAllRoot) {
                    EXPECT_EQ(lBassInterval, 0);
                } else if (lChord > 0) {
                    EXPECT_LE(std::abs(lTones.back() - TonesOf(lQuestion, lChord - 1).back()), 7);
                }
            }
        }
        EXPECT_EQ(lLastBassIntervals == std::set{0}, lVoicing != cpvRandomInversion);
    }
}

TEST(Harmony, RandomInversionHoldsUntilTheVoiceIsCleared)
{
    const auto lVoice = Progression({}, cpvRandomInversion);
    std::set<QString> lHeard;
    for (int lQuestion = 0; lQuestion < 20; ++lQuestion) {
        lVoice->Clear();
        WriteNotes(*lVoice, "G4:cq7 C4:cqMaj");
        const QString lFirst = HarmonyText(*lVoice);
        lVoice->UpdateHarmonyVoice();
        EXPECT_EQ(HarmonyText(*lVoice), lFirst);
        lHeard.insert(lFirst);
    }
    EXPECT_EQ(lHeard.size(), 3U);
}

TEST(Harmony, SpellsByDegreeAndAppliesDeepRootAndNoFifth)
{
    const auto lVoice = Progression("Eb4:cqMi7");
    EXPECT_EQ(HarmonyText(*lVoice), "[Eb4 Gb4 Bb4 Db5]");
    lVoice->SetRemove5th(true);
    lVoice->SetDeepRoot(true);
    EXPECT_EQ(HarmonyText(*lVoice), "[Eb3 Eb4 Gb4 Db5]");

    for (const auto& [lSymbol, lChord] :
         {std::pair("D4:cqMaj", "[D3 D4 F#4 A4]"), {"B3:cqMi7b5", "[B2 B3 D4 F4 A4]"}}) {
        lVoice->Clear();
        WriteNotes(*lVoice, lSymbol);
        EXPECT_EQ(HarmonyText(*lVoice), lChord) << "a triad and an altered fifth stay whole";
    }
}

TEST(Harmony, IncompleteChordsKeepTheirPlace)
{
    const auto lVoice = Progression("_ D4 _ C4:cqMaj");
    (*lVoice)[2]->SetChordQuality(tChordQuality::cq7);
    lVoice->UpdateHarmonyVoice();

    EXPECT_EQ(TonesOf(*lVoice, 0), tTones{});
    EXPECT_EQ(TonesOf(*lVoice, 1), tTones{62});
    EXPECT_EQ(TonesOf(*lVoice, 2), tTones{});
    EXPECT_EQ(lVoice->HarmonyVoice()->Last()->Position().BarNum, 3);
    EXPECT_EQ(lVoice->GetToneNameList(), "? - D? - ?7 - C");
    const tScopedToneNaming lNaming(tToneNamingFileV6::tnDegreeArabic);
    EXPECT_EQ(Progression("G4:cq7 C4:cqMaj")->GetToneNameList(), "5 7 - 1");
}

TEST(Harmony, FollowsItsSymbolsInAList)
{
    tVoiceListChordProg lList;
    lList.Staves().AddGrandStaff();
    lList.Staves().AddGrandStaff();
    const auto lVoice = Progression("C4:cqMaj");
    lList.Add(lVoice);
    lList.Add(lVoice->HarmonyVoice());
    lVoice->SetDeepRoot(true);
    lVoice->SetStaffDestStave(2);
    lList.UpdateStavesContentsInfo(false);

    EXPECT_EQ(lList.Count(), 2);
    EXPECT_EQ(lVoice->HarmonyVoice()->First()->Layout().DestStave, 3);
    EXPECT_EQ(lVoice->HarmonyVoice()->Last()->Layout().DestStave, 2);
    EXPECT_TRUE(lList.Staves()[3].Contents().HasLabelsBelow);
    EXPECT_EQ(lVoice->First()->NoteLabel()->Caption, "C");

    lVoice->SetMute(false);
    EXPECT_EQ(lList.AudibleVoices(), tVoices{lVoice->HarmonyVoice()});
    lVoice->SetMute(true);
    lVoice->SetVisible(false);
    EXPECT_TRUE(lList.AudibleVoices().empty());
    EXPECT_TRUE(lList.VisibleItems().empty());
}

TEST(Harmony, LeadSheetKeepsRhythmTiesAndSlashBass)
{
    const auto lVoice = MakeVoice<tVoiceChordLeadSheet>("r/2 E4:cqMaj~ E4:cqMaj G4:cq7");
    for (const int lIndex : {1, 2})
        (*lVoice)[lIndex]->SetChordRoot(60, tAccidentalCode::acNone);
    lVoice->UpdateHarmonyVoice();
    const tVoiceStaff& lHarmony = *lVoice->HarmonyVoice();

    EXPECT_EQ(lVoice->GetChordName(*(*lVoice)[1]), "C/E");
    EXPECT_EQ(TonesOf(*lVoice, 1).front(), 52);
    EXPECT_EQ(lHarmony.Length(), lVoice->Length());
    EXPECT_EQ(std::ranges::count_if(lHarmony.Notes(), &tNote::IsTied), 4);
    EXPECT_FALSE(lHarmony.Visible());
}
