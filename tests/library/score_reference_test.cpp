#include "library/scores/score_reference_list.h"
#include "library/scores/stream_score_lib.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"
#include "support/library/test_scores.h"

#include <gtest/gtest.h>

namespace {

constexpr tScoreRefCapabilities cMelody{.CanHaveAccompaniment = true, .RequirePitchEvaluation = true};

std::shared_ptr<tLibScore> Trio()
{
    return MakeTestScore(1, "Trio", {"C4/1 [D4 F4]/2 [E4 G4]/2 A4/2 B4/2", "C3/1 D3/1 E3/1", "x/1 x/1 x/1"});
}

std::vector<tScoreID> IDs(const tLessonScoreRefList& aList)
{
    std::vector<tScoreID> lIDs;
    for (const auto& lReference : aList)
        lIDs.push_back(lReference->ScoreID());
    return lIDs;
}

}  // namespace

TEST(ScoreReference, StartsWithTwoBarsOfTheFirstVoiceOfNotes)
{
    const auto lScore = MakeTestScore(1, "Song", {"C4:cqMaj/1", "C4/1 D4 E4", "C3/1", "x/1"});
    const auto lReference = tLessonScoreReference::CreateFromScore(lScore, cMelody);
    EXPECT_EQ(lReference->PositionStartEndStr(), "1-2");
    EXPECT_FALSE(lReference->GetIsSubBarActive());
    EXPECT_EQ(lReference->GetEvaluationVoiceIndex(), 1);
    EXPECT_EQ(lReference->GetVoicesEvaluatedStr(), "1.");
    EXPECT_EQ(lReference->GetVoicesAccompanyingStr(), "Chords, 2., 3.");
    EXPECT_EQ(lReference->GetVoicesCanBeEvaluatedCount(), 2);
    EXPECT_EQ(lReference->GetVoicesEvaluatedSet(), tScoreVoiceSet(0b10));
    EXPECT_EQ(lReference->GetPositionStart(), tNotePosition(0, 0));
    EXPECT_EQ(lReference->GetPositionEnd(), tNotePosition(1, lScore->GetBarLength()));

    const auto lAnyVoice = tLessonScoreReference::CreateFromScore(lScore, {.CanHaveChordVoiceEvaluation = true});
    EXPECT_EQ(lAnyVoice->GetVoicesCanBeEvaluatedCount(), 4);
    EXPECT_FALSE(lAnyVoice->GetVoiceIsIncluded(2));
    EXPECT_EQ(tLessonScoreReference::CreateFromScore(MakeTestScore(2, "Short", {"C4/1"}), {})->PositionStartEndStr(),
              "1");
}

TEST(ScoreReference, AppliesItsRangeAndRoles)
{
    const auto lReference = tLessonScoreReference::CreateFromScore(Trio(), cMelody);
    lReference->SetPositionStart({1, 2 * cTicksPerQuarter});
    lReference->SetPositionEnd({2, 0});
    lReference->SetVoiceIsAccompanying(1, false);
    EXPECT_TRUE(lReference->GetIsSubBarActive());
    lReference->SetVoiceIsEvaluated(2, true);
    EXPECT_EQ(lReference->GetVoicesEvaluatedSet(), tScoreVoiceSet(0b101));
    lReference->SetVoiceIsEvaluated(2, false);

    tVoiceListStaff lList;
    lReference->ApplyToVoicelist(lList);
    ASSERT_EQ(lList.Count(), 3);
    EXPECT_EQ(VoiceText(*lList[0]), "r/2 G4 | A4 r");
    EXPECT_TRUE(lList[0]->IsPolyphonicConverted());
    EXPECT_TRUE(lList[1]->Mute() && !lList[1]->Visible());
    EXPECT_TRUE(!lList[2]->Mute() && lList[2]->Visible());
    EXPECT_EQ(lList.Staves().Count(), 2);
    EXPECT_TRUE(lList[2]->Stave()->IsPercussive());

    lList.SetAssignMode(tAssignMode::amGrayed);
    lReference->ApplyToVoicelist(lList);
    EXPECT_EQ(VoiceText(*lList[0]), "F4/2 G4 | A4 B4");
    EXPECT_TRUE(lList[0]->First()->IsGrayed() && !(*lList[0])[1]->IsGrayed() && lList[0]->Last()->IsGrayed());
    EXPECT_TRUE(lReference->GetScore()->VoiceIndexIsPolyphonic(0));
}

TEST(ScoreReference, KeepsItsRangeWithinTheScore)
{
    const auto lReference = tLessonScoreReference::CreateFromScore(Trio(), cMelody);
    lReference->SetPositionStart({1, 0});
    lReference->SetPositionEnd({40, 0});
    EXPECT_EQ(lReference->PositionStartEndStr(), "2-3");
    EXPECT_EQ(lReference->GetPositionEnd(), tNotePosition(40, 0)) << "kept as stored, for a score that grows again";
    lReference->SetPositionStart({});
    lReference->SetPositionEnd({0, 0});
    EXPECT_EQ(lReference->PositionStartEndStr(), "1-3");
}

TEST(ScoreReferenceList, IsStoredByIdAndResolvedFromALibrary)
{
    tLessonScoreRefList lList(cMelody);
    tStreamWriter lEmpty;
    lList.SaveToStream(lEmpty, tLessonVersion::lv71);
    EXPECT_EQ(lEmpty.Size(), 4);

    tStreamScoreLib lLibrary;
    lList.Add(tLessonScoreReference::CreateFromScore(lLibrary.AddCopyOfScore(*Trio()), cMelody));
    lList.Add(tLessonScoreReference::CreateFromScore(MakeTestScore(7), cMelody));
    tStreamWriter lWriter;
    lList.SaveToStream(lWriter, tLessonVersion::lv71);

    tLessonScoreRefList lLoaded;
    tStreamReader lReader(lWriter.Data());
    lLoaded.LoadFromStream(lReader, tLessonVersion::lv71);
    EXPECT_TRUE(lLoaded.IsEqual(lList));
    EXPECT_FALSE(lLoaded[0]->GetVoiceIsAccompanying(1)) << "the capabilities are the list's";
    lLoaded.PopulateScores(lLibrary);
    EXPECT_EQ(lLoaded[0]->GetScore(), lLibrary.GetScoreByUniqueID(1));
    EXPECT_EQ(lLoaded.CountScores(), 1);
    EXPECT_EQ(IDs(lLoaded), (std::vector<tScoreID>{1, 7}));

    tStreamReader lCut(lWriter.Data().chopped(1));
    EXPECT_THROW(lLoaded.LoadFromStream(lCut, tLessonVersion::lv71), eStreamError);
}

TEST(ScoreReferenceList, ClonesMovesAndReplaces)
{
    tLessonScoreRefList lList;
    for (const tScoreID lID : {1, 2})
        lList.Add(tLessonScoreReference::CreateFromScore(MakeTestScore(lID), {}));
    lList.CloneItem(0);
    lList.CloneItem(3);
    EXPECT_TRUE(lList.CheckMove(2, -2));
    EXPECT_FALSE(lList.CheckMove(2, 1));
    EXPECT_EQ(IDs(lList), (std::vector<tScoreID>{2, 1, 1}));

    tLessonScoreRefList lCopy;
    lCopy.Assign(lList);
    lList[2]->SetVoiceIsEvaluated(3, true);
    EXPECT_FALSE(lList[1]->GetVoiceIsEvaluated(3));
    EXPECT_FALSE(lCopy.IsEqual(lList));

    EXPECT_TRUE(lList.GetIsSingleKey());
    const auto lInMinor = MakeTestScore(2);
    lInMinor->GetVoiceList().Key().SetScale(tScaleMode::roMinor);
    lInMinor->VoiceListChanged();
    lList.ReplaceScores(tScoreList({lInMinor}));
    EXPECT_FALSE(lList.GetIsSingleKey());
    EXPECT_EQ(lList.CountScores(), 3);
}
