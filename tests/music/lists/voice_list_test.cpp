#include "music/chords/voice_chords.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tClefType;
using enum tVoiceClassInclude;
using enum tVoiceRole;

namespace {

template <class T = tVoiceStaff>
std::shared_ptr<T> AddVoice(tVoiceListStaff& aList, tVoiceRole aRole, const QString& aText, int aStave = 0)
{
    auto lVoice = std::make_shared<T>(aRole);
    aList.Add(lVoice);
    lVoice->SetStaffDestStave(aStave);
    WriteNotes(*lVoice, aText);
    return lVoice;
}

}  // namespace

TEST(VoiceList, UpdateCoversVoicesThatComeAndGo)
{
    tVoiceListStaff lList;
    const auto lLeaving = AddVoice(lList, vrNone, "C4");
    tVoicePtr lComing;
    {
        const tUpdateScope lOuter(lList);
        const tUpdateScope lInner(lList);
        lComing = AddVoice(lList, vrNone, "C4/4 D4 E4 F4");
        lList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts3_4);
        lList.Remove(lLeaving);
        EXPECT_TRUE(lComing->IsUpdating());
        EXPECT_FALSE(lLeaving->IsUpdating());
    }
    EXPECT_FALSE(lComing->IsUpdating());
    EXPECT_EQ((*lComing)[2]->LastIn(), tLastIn::liBar);
    EXPECT_EQ(lList.BarCount(), 2);
}

TEST(VoiceList, ResetKeepsQuestionAnswerAndWhatIsHandedOver)
{
    tVoiceListChordProg lList;
    const auto lAnswer = AddVoice<tVoiceChordProg>(lList, vrAnswer, "C4:cqMaj");
    const auto lQuestion = AddVoice<tVoiceChordProg>(lList, vrQuestion, "C4:cqMi");
    const auto lResult = AddVoice(lList, vrResult, "C4");
    const auto lDropped = AddVoice<tVoiceChordLeadSheet>(lList, vrAccompany, "C4:cq7");
    lList.SetSelectedVoice(lQuestion);

    lList.ResetVoiceList({lResult});

    EXPECT_EQ(lList.Voices(),
              (tVoices{lAnswer, lAnswer->HarmonyVoice(), lQuestion, lQuestion->HarmonyVoice(), lResult}));
    EXPECT_EQ(lList.EditVoiceIndex(), 2);
    EXPECT_EQ(lDropped->Count(), 1);
    EXPECT_EQ(tVoiceListBase::GetMaximumCount(lList.Voices()), 0);
    EXPECT_EQ(tVoiceListBase::GetMaximumCount({lResult, lDropped}), 1);

    lList.SetSelectedVoice(lResult);
    lList.Key().SetSignature(3);
    lList.ResetVoiceList();
    EXPECT_EQ(lList.SelectedVoiceIndex(), -1);
    lList.SetEditVoice(lAnswer);
    lList.Clear();
    EXPECT_EQ(lList.EditVoice(), nullptr);
    EXPECT_EQ(lList.Key().Signature(), 3);
}

TEST(VoiceList, SelectionAndHitTestsPassOverWhatIsNotOffered)
{
    tVoiceListEdit lList;
    lList.Staves().AddGrandStaff();
    lList.Staves().AddStave(ctG);
    const auto lLeadSheet = AddVoice<tVoiceChordLeadSheet>(lList, vrAccompany, "C4:cqMaj");
    const auto lAnswer = AddVoice<tVoiceEdit>(lList, vrAnswer, "C3", 1);
    AddVoice(lList, vrQuestion, "C4", 2)->SetVisible(false);
    const auto lProgression = AddVoice<tVoiceChordProg>(lList, vrQuestion, "C4:cqMaj", 2);

    EXPECT_EQ(lList.GetVoiceAtStave(0, vciChordQuality, true), lLeadSheet);
    EXPECT_EQ(lList.GetVoiceAtStave(0, vciChordQuality, false), lAnswer);
    EXPECT_EQ(lList.GetVoiceAtStave(0, vciChordProg, true), lAnswer);
    EXPECT_EQ(lList.GetVoiceAtStave(2, vciNone, true), nullptr);
    EXPECT_EQ(lList.GetSpecificVoices(tSpecificVoiceProperty::svpVisible, 1), (std::vector{0, 2}));
    EXPECT_EQ(lList.CountRealVoices(false), 2);
    EXPECT_EQ(lList.RealVoiceIndex(3), lList.IndexOf(lProgression));

    EXPECT_EQ(lList.ShiftSelectedVoiceIndex(1, vciChordProg), lList.IndexOf(lAnswer));
    EXPECT_EQ(lList.ShiftSelectedVoiceIndex(1, vciChordProg), lList.IndexOf(lProgression));
    lAnswer->SetSelectedVoiceEnabled(false);
    EXPECT_EQ(lList.ShiftSelectedVoiceIndex(-1, vciChordProg), -1);
    EXPECT_EQ(lList.SelectedVoice(), lProgression);
}

TEST(VoiceList, SoloPlaysTheSelectedPairAndAccompanimentCanBeReduced)
{
    tVoiceListEdit lList;
    const auto lQuestion = AddVoice(lList, vrQuestion, "C4");
    const auto lAnswer = AddVoice<tVoiceEdit>(lList, vrAnswer, "C4");
    const auto lBass = AddVoice(lList, vrAccompany, "C3");
    const auto lChords = AddVoice<tVoiceChordLeadSheet>(lList, vrAccompany, "C4:cqMaj");
    lAnswer->SetRelatedVoices(lQuestion);
    lAnswer->SetMute(true);
    lList.SetEditVoice(lAnswer);

    EXPECT_EQ(lList.AudibleVoices(), (tVoices{lQuestion, lBass, lChords->HarmonyVoice()}));
    lList.SetSoloSelectedVoice(true);
    EXPECT_EQ(lList.AudibleVoices(), tVoices{lQuestion});

    lList.UpdateMidiAttackOffset(true);
    EXPECT_EQ(lQuestion->MidiAttackOffset(), 0);
    EXPECT_EQ(lBass->MidiAttackOffset(), -20);
    EXPECT_EQ(lChords->HarmonyVoice()->MidiAttackOffset(), -20);
}

TEST(VoiceList, StaveContentsAndClefsFollowTheVoices)
{
    tVoiceListStaff lList;
    for (const tClefType lClef : {ctG, ctG, ctPercussionLine})
        lList.Staves().AddStave(lClef);
    AddVoice(lList, vrQuestion, "F#4/2 A5/4t C4 E4");
    AddVoice(lList, vrAccompany, "C3 G2", 1)->SetVisible(false);

    lList.UpdateStavesContentsInfo(false);
    const tStaveContents& lContents = lList.Staves()[0].Contents();
    EXPECT_EQ(lContents.HighestNotationMidiTone, 81);
    EXPECT_EQ(lContents.LowestNotationMidiTone, 60);
    EXPECT_EQ(lContents.FirstNotationMidiTone, 65);
    EXPECT_TRUE(lContents.FirstNotationMidiToneHasAccidental);
    EXPECT_TRUE(lContents.HasTuplets);
    EXPECT_EQ(lList.Staves()[1].Contents().LowestNotationMidiTone, -1);

    lList.UpdateStavesContentsInfo(true);
    lList.AutoSetClefOfStaves(ctG_8vb, 0);
    EXPECT_EQ(lList.Staves()[0].ClefType(), ctG_8vb);
    EXPECT_EQ(lList.Staves()[1].ClefType(), ctF);
    lList.AutoSetClefOfStaves(ctC, -1);
    EXPECT_EQ(lList.Staves()[1].ClefType(), ctC);
    EXPECT_EQ(lList.Staves()[2].ClefType(), ctPercussionLine);
}

TEST(VoiceList, StavesInUseAreRenumbered)
{
    tSystem lScore;
    lScore.AddStave(ctC);
    lScore.AddGrandStaff();
    lScore.AddGrandStaff();
    tVoiceListStaff lList;
    const auto lHidden = AddVoice(lList, vrAccompany, "C4", 1);
    const auto lQuestion = AddVoice(lList, vrQuestion, "C3", 4);

    lList.CreateStavesInUse(lScore, {2, 3, 4});

    ASSERT_EQ(lList.Staves().Count(), 3);
    EXPECT_FALSE(lList.Staves()[0].IsPartOfGrandStaff());
    EXPECT_EQ(lList.Staves().UpperStaveIndex(2), 1);
    EXPECT_EQ(lQuestion->Stave(), &lList.Staves()[2]);
    EXPECT_EQ(lHidden->StaffDestStave(), 0);
}

TEST(VoiceList, SyncFillsEveryVoiceToTheLastBar)
{
    tVoiceListStaff lList;
    AddVoice(lList, vrQuestion, "C4/1 D4/4");
    AddVoice<tVoiceChordLeadSheet>(lList, vrAccompany, "C4:cqMaj/2");
    lList.SyncVoiceLengths();
    for (const tVoicePtr& lVoice : lList)
        EXPECT_EQ(lVoice->Length(), 2 * cTicksPerWhole);
    EXPECT_TRUE(tVoiceListBase::CheckNonRestCount(lList.QuestionVoices(), 2));
    EXPECT_FALSE(tVoiceListBase::CheckNonRestCount(lList.QuestionVoices(), 3));
}

TEST(VoiceList, ChordsAreHeldLongerThanSingleTones)
{
    tVoiceListQuestion lList;
    lList.SetPlayChoiceBaseBeat(tNoteValue::nvHalf, tNoteValue::nvWhole);
    EXPECT_EQ(lList.TimeSignature().NoTimeTempoBaseBeat(), tNoteValue::nvWhole);
    lList.SetPlayChoice(tPlayMethodFileV6::pcHarmonic);
    EXPECT_EQ(lList.TimeSignature().NoTimeTempoBaseBeat(), tNoteValue::nvHalf);
}

TEST(PlayType, RandomOrderIsAPermutationThatCanKeepTheRootFirst)
{
    const std::vector lRising = tPlayType().GetOrderIndexes(5);
    EXPECT_EQ(lRising, (std::vector{0, 1, 2, 3, 4}));
    for (const bool lRootFirst : {false, true}) {
        std::set<int> lFirsts;
        for (int lRun = 0; lRun < 50; ++lRun) {
            const std::vector lOrder =
                tPlayType{.PlayChoice = tPlayMethodFileV6::pcRandom, .RandomFirstIsRoot = lRootFirst}.GetOrderIndexes(
                    5);
            EXPECT_TRUE(std::ranges::is_permutation(lOrder, lRising));
            lFirsts.insert(lOrder.front());
        }
        EXPECT_EQ(lFirsts.size(), lRootFirst ? 1U : 5U);
    }
}
