#include "foundation/random.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_edit_rhythm.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

using enum tTimeSignatureIndex;
using enum tPlayMethodFileV6;

tVoiceChanges Put(tVoiceEdit& aVoice, int aIndex, const QString& aNote)
{
    return aVoice.InsertNoteAtCursor({aIndex}, ParseNote(aNote));
}

bool IsRefused(tVoiceEdit& aVoice, int aIndex, const QString& aNote)
{
    return Put(aVoice, aIndex, aNote).IsEmpty();
}

std::shared_ptr<tVoiceEditRhythm> EmptyBars(int aBarCount, tTimeSignatureIndex aMeter = ts4_4)
{
    const auto lVoice = MakeVoice<tVoiceEditRhythm>("", aMeter, tVoiceRole::vrAnswer);
    lVoice->SetBarCountFixed(aBarCount);
    return lVoice;
}

TEST(EditVoice, InsertsBeforeOrReplacesAndMovesItsCursor)
{
    const auto lVoice = MakeVoice<tVoiceEdit>("C4 E4", tsNoTime);
    lVoice->InsertNoteAtCursor({1, true, true}, ParseNote("D4"));
    Put(*lVoice, 2, "F4");
    EXPECT_EQ(lVoice->SelectedItem(), lVoice->Last());
    EXPECT_TRUE(lVoice->ShiftSelectedItem(1));
    EXPECT_EQ(lVoice->InputCursor(), (tInputCursor{3, true, true}));
    EXPECT_FALSE(lVoice->ShiftSelectedItem(1));
    lVoice->InsertNoteAtCursor(lVoice->InputCursor(), ParseNote("G4"));
    EXPECT_EQ(VoiceText(*lVoice), "C4 D4 F4 G4");

    lVoice->SetMaxTones(4);
    EXPECT_TRUE(IsRefused(*lVoice, 4, "A4"));
    EXPECT_FALSE(IsRefused(*lVoice, 3, "A4"));
    lVoice->SetReadOnly(true);
    EXPECT_TRUE(IsRefused(*lVoice, 3, "B4"));
}

TEST(EditVoice, AModifyOnlyVoiceKeepsItsSlots)
{
    const auto lVoice = MakeVoice<tVoiceEdit>("C4 G4", tsNoTime);
    lVoice->SetModifyOnly(true);
    EXPECT_TRUE(IsRefused(*lVoice, 2, "A4"));
    EXPECT_FALSE(lVoice->IsInsertAtCursorAllowed({0, true, true}, *ParseNote("A4")));
    lVoice->RemoveNote(lVoice->First());
    EXPECT_EQ(VoiceText(*lVoice), "_ G4");
    lVoice->InsertNoteAtCursor({0, true, true}, ParseNote("F4"));
    lVoice->ShiftSelectedItem(10);
    EXPECT_EQ(lVoice->SelectedItem(), lVoice->Last());

    const tVoiceChanges lCleared = lVoice->RemoveAllNotes();
    EXPECT_EQ(VoiceText(*lVoice), "_ _");
    lVoice->Revert(lCleared);
    EXPECT_EQ(VoiceText(*lVoice), "F4 G4");
}

TEST(EditVoice, TheFirstToneIsGivenAndOutlastsClearingTheStaff)
{
    const auto lVoice = MakeVoice<tVoiceEdit>("G4", tsNoTime);
    lVoice->SetSorted(true);
    lVoice->SetFirstTone(pcDescending, *MakeVoice("C4 Eb4"));
    EXPECT_FALSE(lVoice->VisibleFirstTone());
    lVoice->SetShowFirstTone(true);
    lVoice->SetShowFirstTone(true);
    Put(*lVoice, 2, "C4");
    EXPECT_EQ(VoiceText(*lVoice), "C4 Eb4! G4");
    EXPECT_EQ(lVoice->GetNonPreSelectedCount(), 2);
    EXPECT_EQ(lVoice->FirstTone()->DrawnAccidental().Code(), tAccidentalCode::acFlat);
    EXPECT_TRUE(lVoice->RemoveNoteAtCursor({1}).IsEmpty());

    const tVoiceChanges lCleared = lVoice->RemoveAllNotes();
    EXPECT_EQ(VoiceText(*lVoice), "Eb4!");
    lVoice->Revert(lCleared);
    lVoice->SetShowFirstTone(false);
    EXPECT_EQ(VoiceText(*lVoice), "C4 G4");

    ExpectReport("tVoiceEdit.SetFirstTone: RelatedQuestionVoice not assigned");
    lVoice->SetFirstTone(pcAscending);
    EXPECT_EQ(lVoice->FirstTone()->Tone(), 63);
}

TEST(RhythmVoice, OverwritesWhatANoteCoversAndRefillsTheBeat)
{
    const auto lVoice = EmptyBars(1);
    Put(*lVoice, 0, "x/16");
    EXPECT_EQ(VoiceText(*lVoice), "x/16 _ _/8 _/4 _ _");
    Put(*lVoice, 3, "x/2");
    Put(*lVoice, 2, "x/4");
    EXPECT_EQ(VoiceText(*lVoice), "x/16 _ x/4 _/8 _/4 _");
    EXPECT_TRUE(IsRefused(*lVoice, 5, "x/4."));
    EXPECT_FALSE(lVoice->EnoughSpace({4}, *ParseNote("x/2t")));
    lVoice->RemoveNoteAtCursor({2});
    lVoice->RemoveNoteAtCursor({0});
    EXPECT_EQ(VoiceText(*lVoice), "_/4 _ _ _");
    EXPECT_TRUE(lVoice->RemoveAllNotes().IsEmpty());
}

TEST(RhythmVoice, OneNoteOpensATupletAndTheLastRemovalClosesIt)
{
    const auto lVoice = EmptyBars(1, ts2_4);
    Put(*lVoice, 0, "x/8t");
    Put(*lVoice, 2, "x/8t");
    EXPECT_TRUE(IsRefused(*lVoice, 1, "x/16"));
    lVoice->RemoveNoteAtCursor({0});
    EXPECT_EQ(VoiceText(*lVoice), "_/8t _ x _/4");
    lVoice->RemoveNoteAtCursor({2});
    EXPECT_EQ(VoiceText(*lVoice), "_/4 _");
    EXPECT_TRUE(lVoice->NoteValueFitsInBar(tNoteValue::nvQuarter, tNoteType::ntTriplet));
    EXPECT_FALSE(lVoice->NoteValueFitsInBar(tNoteValue::nvQuarter, tNoteType::ntQuintuplet));
}

TEST(RhythmVoice, ADraggedNoteAndItsCopyKeepTiesAndIndexes)
{
    const auto lVoice = MakeVoice<tVoiceEditRhythm>("C4/4~ C4~ C4/2");
    const tNotePtr lHover = ParseNote("D4/4");
    lHover->SetOption(tNoteOption::opDragNote, true);
    const tVoiceChanges lDrag = lVoice->InsertNoteAtCursor({1}, lHover);
    EXPECT_EQ(VoiceText(*lVoice), "C4/4~ D4~ C4/2");

    EXPECT_EQ(Put(*lVoice, 1, "C4/4").Inserted.size(), 1U);
    lHover->ClearAllTies();
    EXPECT_EQ(VoiceText(*lVoice), "C4/4~ C4~ C4/2");
    lVoice->Revert(lDrag);
    EXPECT_EQ((*lVoice)[1], lDrag.Removed.front().Note);
    EXPECT_EQ(VoiceText(*lVoice), "C4/4~ C4~ C4/2");

    Put(*lVoice, 1, "E4/4");
    EXPECT_EQ(VoiceText(*lVoice), "C4/4 E4 C4/2");
}

TEST(RhythmVoice, GivenNotesMirrorTheQuestionsOpening)
{
    const auto lQuestion = MakeVoice("r/4 r/8t G4~ G4 A4/2", ts4_4, tVoiceRole::vrQuestion);
    const auto lVoice = EmptyBars(1);
    lVoice->SetRelatedVoices(lQuestion);
    EXPECT_EQ(lQuestion->RelatedAnswerVoice(), lVoice);
    lVoice->UpdateLeadingRests(pcAscending);
    Put(*lVoice, 2, "C4/8t");
    lVoice->RemoveAllNotes();
    EXPECT_EQ(VoiceText(*lVoice), "r/4! r/8t! _ _ _/4 _");

    lVoice->SetFirstTone(pcAscending);  // from the related question
    lVoice->SetShowFirstTone(true);
    EXPECT_EQ(VoiceText(*lVoice), "r/4! r/8t! G4~! G4! _/4 _");
    EXPECT_EQ(lVoice->SelectedItemIndex(), 4);
    EXPECT_TRUE(IsRefused(*lVoice, 2, "C4/8t"));
    lVoice->RemoveAllNotes(true);
    EXPECT_EQ(VoiceText(*lVoice), "_/4 _ _ _");
}

TEST(RhythmVoice, FollowsItsBarCountAndMeter)
{
    const auto lVoice = EmptyBars(3, ts3_4);
    Put(*lVoice, 0, "x/2");
    lVoice->SetBarCountFixed(1);
    EXPECT_EQ(VoiceText(*lVoice), "x/2 _/4");
    SetMeter(*lVoice, ts6_8);
    EXPECT_EQ(VoiceText(*lVoice), "_/4. _");
    lVoice->Clear();
    EXPECT_EQ(VoiceText(*lVoice), "_/4. _");
}

void AssertWellFormed(const tVoiceEditRhythm& aVoice)
{
    const int lBarLength = aVoice.TimeSignature().BarLength();
    int lTime = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNotePtr& lNote = aVoice[lIndex];
        const tNotePtr lNext = aVoice.NoteAt(lIndex + 1);
        ASSERT_LE(lTime % lBarLength + lNote->Length(), lBarLength);
        lTime += lNote->Length();
        ASSERT_EQ(lNote->LastIn() != tLastIn::liNone, lTime % lBarLength == 0);
        const bool lTupletGoesOn = lNote->PosInTuplet() < lNote->TupletLength();
        ASSERT_TRUE(!lTupletGoesOn || (lNext && lNext->PosInTuplet() == lNote->PosInTuplet() + 1));
        ASSERT_FALSE(lNote->PosInTuplet() == 1 && aVoice.IsTupletGrayed(lIndex));
        ASSERT_TRUE(!lNote->TiedNoteNext() || (lNote->TiedNoteNext() == lNext && lNext->TiedNotePrev() == lNote));
        ASSERT_TRUE(!lNote->IsTied() || (!lNote->IsARest() && lNote->TiedNotePrev() == aVoice.NoteAt(lIndex - 1)));
    }
    ASSERT_EQ(lTime, aVoice.BarCountFixed() * lBarLength);
}

/// Makes a random edit and answers how to take it back.
std::function<void()> EditAtRandom(tVoiceEditRhythm& aVoice)
{
    const tInputCursor lCursor{Random(aVoice.Count())};
    const tNotePtr lOld = aVoice[lCursor.Index];
    const int lAction = Random(100);
    if (lAction < 30 && aVoice.IsTieNoteAtCursorAllowed(lCursor) && !lOld->TiedNoteNext()) {
        const tNotePtr lNext = aVoice[lCursor.Index + 1];
        lNext->SetTiedNotePrev(lOld);
        return [lNext] { lNext->ClearTied(); };
    }
    const tNotePtr lNote = ParseNote(Random(8) == 0 ? "r" : "x");
    const bool lSameLength = Random(3) == 0;
    lNote->SetNoteValue(lSameLength ? lOld->NoteValue() : static_cast<tNoteValue>(1 + Random(6)));
    lNote->SetNoteType(lSameLength ? lOld->NoteType() : static_cast<tNoteType>(Random(2) * Random(5)));
    const tVoiceChanges lChanges = lAction < 80   ? aVoice.InsertNoteAtCursor(lCursor, lNote)
                                   : lAction < 99 ? aVoice.RemoveNoteAtCursor(lCursor)
                                                  : aVoice.RemoveAllNotes();
    return [&aVoice, lChanges] { aVoice.Revert(lChanges); };
}

TEST(RhythmVoice, RandomEditsKeepBarsFullAndUndoExactly)
{
    struct tStep {
        tNoteList Notes;
        QString Text;
        std::function<void()> Undo;
    };
    for (const tTimeSignatureIndex lMeter : cAllMeters) {
        const auto lVoice = EmptyBars(2, lMeter);
        std::vector<tStep> lSteps;
        while (lSteps.size() < 600) {
            lSteps.push_back({lVoice->Notes(), VoiceText(*lVoice), EditAtRandom(*lVoice)});
            ASSERT_NO_FATAL_FAILURE(AssertWellFormed(*lVoice))
                << lSteps.back().Text.toStdString() << " became " << VoiceText(*lVoice).toStdString();
        }
        for (; !lSteps.empty(); lSteps.pop_back()) {
            lSteps.back().Undo();
            ASSERT_EQ(VoiceText(*lVoice), lSteps.back().Text);
            ASSERT_TRUE(lVoice->Notes() == lSteps.back().Notes);
        }
    }
}

}  // namespace
