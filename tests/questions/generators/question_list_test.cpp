#include "foundation/diagnostics.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_library.h"
#include "music/voices/voice_text.h"
#include "questions/generators/question_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/music/scoped_tone_naming.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using enum tChordRootOptions;
using enum tExerciseID;
using enum tPlayMethodFileV6;
using testing::ElementsAre;

namespace {

constexpr int cDominant7 = 7;

struct tListBench : tQuestionBench {
    tListBench(tExerciseID aExercise, const tUniqueIntegerList& aIDs, tPlayStyleSet aMethods = {pcAscending})
        : tQuestionBench(aExercise)
    {
        Chords.SetCheckedIDlist(aIDs);
        Chords.SetPlayMethodSet(aMethods);
    }

    /// With `rnkSpecificRoot` the signatures stand for roots.
    void ApplyKeys(const std::set<int>& aSignatures, tRootNKeyFileV7 aMode = tRootNKeyFileV7::rnkSpecificKey)
    {
        Chords.SetRootNKey(aMode);
        for (int lKey = -cMaxKeySignature; lKey <= cMaxKeySignature; ++lKey)
            Chords.SetKeySignatureSetting(lKey, aSignatures.contains(lKey));
        Apply();
    }

    std::vector<int> NextSignatures(int aCount)
    {
        std::vector<int> lSignatures;
        while (std::ssize(lSignatures) < aCount)
            lSignatures.push_back(Next().Key().Signature());
        return lSignatures;
    }

    tChordExSetup& Chords = *Setup->AsChord();
    tVGQuestionList& Questions = Generator<tVGQuestionList>();
};

}  // namespace

TEST(KeyChoice, CyclesAndKeepsItsPlaceWhileTheSetupIsTheSame)
{
    tListBench lBench(excChordId, {0});
    lBench.Chords.SetKeySignatureCycle(tKeySignCycleFileV6::ksCyclicCCW);
    lBench.ApplyKeys({-1, 0, 2});
    EXPECT_THAT(lBench.NextSignatures(2), ElementsAre(2, 0));
    lBench.Apply();
    EXPECT_THAT(lBench.NextSignatures(2), ElementsAre(-1, 2));

    lBench.Chords.SetNewKeyEachQuestion(false);
    lBench.ApplyKeys({3, 4});
    EXPECT_THAT(lBench.NextSignatures(2), ElementsAre(3, 3)) << "the place beyond the new keys returns to the first";
    lBench.ApplyKeys({7});
    EXPECT_THAT(lBench.NextSignatures(1), ElementsAre(0)) << "no key in which questions are made";
}

TEST(QuestionBag, IsUsedUpBeforeItIsRefilled)
{
    tListBench lBench(excIntvalId, {3, 4, 7, 12}, {pcHarmonic, pcDescending});
    lBench.Apply();
    for (const int lCopies : {2, 1, 1}) {  // the first fill covers the lesson's 15 questions
        std::map<std::pair<int, tPlayMethodFileV6>, int> lAsked;
        for (int lQuestion = 0; lQuestion < 8 * lCopies; ++lQuestion) {
            lBench.Next();
            ++lAsked[{lBench.Questions.QuestionChordID(), lBench.List->PlayType().PlayChoice}];
        }
        EXPECT_THAT(lAsked, testing::AllOf(testing::SizeIs(8), testing::Each(testing::Pair(testing::_, lCopies))));
    }

    const int lLastID = lBench.Questions.QuestionChordID();
    const int lLastHeight = lBench.Questions.NoteHeight();
    lBench.Questions.PutQuestionBackInSelectionSet();
    lBench.Next();
    EXPECT_EQ(lBench.Questions.QuestionChordID(), lLastID);
    EXPECT_NE(lBench.Questions.NoteHeight(), lLastHeight);
}

TEST(QuestionBag, ExamplesAreDrawnFromABagOfTheirOwn)
{
    tListBench lBench(excIntvalId, {3, 4, 7, 12}, {pcHarmonic, pcDescending});
    lBench.Apply();
    std::map<std::pair<int, tPlayMethodFileV6>, int> lAsked;
    const auto lAsk = [&](int aCount) {
        for (int lQuestion = 0; lQuestion < aCount; ++lQuestion) {
            lBench.Next();
            ++lAsked[{lBench.Questions.QuestionChordID(), lBench.List->PlayType().PlayChoice}];
        }
    };
    lAsk(5);
    const int lLastID = lBench.Questions.QuestionChordID();
    const int lLastHeight = lBench.Questions.NoteHeight();
    const QString lLastName = lBench.Questions.GetQuestionName(*lBench.Voice, true, true);

    lBench.Questions.SetExampleMode(true);
    for (int lExample = 0; lExample < 12; ++lExample) {
        const std::vector<int> lTones = TonesOf(lBench.Next());
        ASSERT_EQ(lTones.size(), 2U);
        EXPECT_EQ(std::abs(lTones[1] - lTones[0]), lBench.Questions.QuestionChordID());
        EXPECT_THAT(lBench.Questions.QuestionChordID(), testing::AnyOf(3, 4, 7, 12));
    }
    EXPECT_EQ(lBench.Questions.QuestionSelectionSet().size(), 4U) << "a first fill, like that of a run";

    lBench.Questions.SetExampleMode(false);
    EXPECT_EQ(lBench.Questions.QuestionChordID(), lLastID);
    EXPECT_EQ(lBench.Questions.NoteHeight(), lLastHeight);
    EXPECT_EQ(lBench.Questions.GetQuestionName(*lBench.Voice, true, true), lLastName);
    EXPECT_EQ(lBench.Questions.QuestionSelectionSet().size(), 11U);
    lAsk(11);
    EXPECT_THAT(lAsked, testing::AllOf(testing::SizeIs(8), testing::Each(testing::Pair(testing::_, 2))))
        << "the examples took nothing from the run";
}

TEST(QuestionBag, IsToppedUpEarlyWhenLoose)
{
    tListBench lBench(excIntvalId, {3, 4, 7});
    lBench.Apply();
    lBench.Questions.SetLooseDistribution(true);
    for (const std::size_t lLeft : {5, 4, 3, 2, 4}) {
        lBench.Next();
        EXPECT_EQ(lBench.Questions.QuestionSelectionSet().size(), lLeft);
    }
}

TEST(QuestionRoots, ObeyTheRule)
{
    const struct {
        tExerciseID Exercise;
        int ID;
        tChordRootOptions Rule;
        tPlayMethodFileV6 Method;
        std::set<int> AboveTonic;
    } cCases[]{
        {excChordId, cMajorChordID, crRootOfKey, pcAscending, {0}},
        {excChordId, cMinorChordID, crStep145, pcAscending, {0, 5, 7}},
        {excChordId, cMajorChordID, crScaleTones, pcAscending, {0, 2, 4, 5, 7, 9, 11}},
        {excChordId, cMajorChordID, crAllTones, pcAscending, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {excChordId, cMinorChordID, crDiatonicInterval, pcAscending, {2, 4, 9}},
        {excChordId, cDominant7, crDiatonicInterval, pcAscending, {7}},
        {excChordId, 4, crDiatonicInterval, pcAscending, {0, 5, 7}},  // augmented: only its third can be diatonic
        {excChordInv, 4, crDiatonicInterval, pcAscending, {2, 4, 9}},
        {excIntvalId, 4, crDiatonicInterval, pcAscending, {0, 5, 7}},
        {excIntvalId, 4, crDiatonicInterval, pcDescending, {4, 9, 11}},
    };
    for (const auto& lCase : cCases) {
        tListBench lBench(lCase.Exercise, {lCase.ID}, {lCase.Method});
        lBench.Chords.SetChordRootSelection(lCase.Rule);
        lBench.ApplyKeys({-4, 3});
        std::set<int> lRoots;
        for (int lQuestion = 0; lQuestion < 150; ++lQuestion) {
            const tVoiceStaff& lVoice = lBench.Next();
            lRoots.insert(lVoice.Key().GetRelativeNote(lVoice[lBench.Questions.RootToneIndex()]->Tone()));
            ASSERT_THAT(TonesOf(lVoice), testing::Each(testing::AllOf(testing::Ge(50), testing::Le(73))));
        }
        EXPECT_EQ(lRoots, lCase.AboveTonic) << "case " << &lCase - cCases;
    }
}

TEST(QuestionRoots, WalkThroughTheChosenRootsWhenThereIsNoKey)
{
    tListBench lBench(excScaleId, {cNaturalMinorScaleID});
    lBench.Chords.SetKeySignatureCycle(tKeySignCycleFileV6::ksCyclicCW);
    lBench.ApplyKeys({0, 1, 2}, tRootNKeyFileV7::rnkSpecificRoot);
    for (const QString lRoot : {"C", "G", "D", "C"}) {
        EXPECT_EQ(lBench.Next().Key().Signature(), 0);
        EXPECT_EQ(lBench.Questions.GetQuestionName(*lBench.Voice, true, false),
                  lRoot + ' ' + lBench.Questions.QuestionChord()->Name);
        EXPECT_EQ(lBench.List->Key().StepImiditone(), lBench.Voice->First()->Tone());
    }
    const tScopedToneNaming lDegrees(tToneNamingFileV6::tnDegreeArabic);
    EXPECT_EQ(lBench.Questions.GetQuestionName(*lBench.Voice, true, false), lBench.Questions.QuestionChord()->Name);
}

TEST(QuestionRoots, KeepTheToneToBeSungInANarrowRange)
{
    for (const auto& [lID, lDirection] : {std::pair{12, "up"}, {30, "down"}}) {
        tListBench lBench(excIntvalSing, {lID});
        lBench.Chords.SetToneRangeOption(tToneRangeOption::trCustom);
        lBench.Chords.SetToneRangeCustom({55, 67});
        lBench.Apply();
        for (int lQuestion = 0; lQuestion < 40; ++lQuestion)
            ASSERT_TRUE(InRange(lBench.Next().Last()->Tone(), 55, 67));
        EXPECT_TRUE(lBench.Questions.GetQuestionName(*lBench.Voice, true, false).endsWith(lDirection));
    }
}

TEST(QuestionList, VoicingsAreSpelledAndRecognised)
{
    for (const tChordVoicingFileV6 lVoicing : {tChordVoicingFileV6::cvClosed, tChordVoicingFileV6::cvOpen}) {
        tListBench lBench(excChordId, {cDominant7});
        lBench.Chords.SetChordVoicing(lVoicing);
        lBench.ApplyKeys({-1}, tRootNKeyFileV7::rnkSpecificRoot);
        std::set<int> lVariants;
        for (int lQuestion = 0; lQuestion < 40; ++lQuestion) {
            const tVoiceStaff& lVoice = lBench.Next();
            const int lVariant = lBench.Questions.QuestionChordVariant();
            lVariants.insert(lVariant);
            ASSERT_THAT(lVoice.GetToneNameList().split(", "), testing::UnorderedElementsAre("F", "A", "C", "Eb"));
            ASSERT_EQ(lVoice.Last()->Tone() - lVoice.First()->Tone() > 12, lVoicing == tChordVoicingFileV6::cvOpen);
            ASSERT_EQ(
                lBench.Questions.DefinedChords()->GetMatchIdOfVoice(lVoice, false, &lBench.Chords.CheckedIDlist()),
                (tToneDefinitionID{cDominant7, lVariant}));
        }
        EXPECT_EQ(lVariants.size(), 4u);
    }
}

TEST(QuestionList, MelodicMinorFallsInItsNaturalForm)
{
    for (const tPlayMethodFileV6 lMethod : {pcAscending, pcDescending}) {
        tListBench lBench(excScaleId, {cMelodicMinorScaleID}, {lMethod});
        lBench.ApplyKeys({0});
        const tVoiceStaff& lVoice = lBench.Next();
        const bool lFalls = lMethod == pcDescending;
        EXPECT_EQ(lBench.Questions.QuestionReversed(), lFalls);
        EXPECT_EQ(lBench.List->PlayType().PlayChoice, pcAscending);
        EXPECT_EQ(lVoice.GetToneNameList(), lFalls ? "A, G, F, E, D, C, B, A" : "A, B, C, D, E, F#, G#, A");
        EXPECT_EQ(lVoice.BackwardVoice()->GetToneNameList(),
                  lFalls ? "A, G#, F#, E, D, C, B, A" : "A, B, C, D, E, F, G, A");
        EXPECT_EQ(
            lBench.Questions.DefinedChords()->GetMatchIdOfVoice(lVoice, lFalls, &lBench.Chords.CheckedIDlist()).ChordID,
            cMelodicMinorScaleID);
    }

    tListBench lBoth(excScaleId, {cNaturalMinorScaleID, cMelodicMinorScaleID}, {pcDescending});
    lBoth.Apply();
    for (int lQuestion = 0; lQuestion < 20; ++lQuestion) {
        lBoth.Next();
        ASSERT_EQ(lBoth.Questions.QuestionChordID(), cNaturalMinorScaleID);
    }
}

TEST(QuestionList, AMinorProgressionStandsInAMinorKey)
{
    constexpr int cMinorCadence = cFirstCustomToneID + 22;
    for (const auto& [lMode, lNames] : {std::pair{tRootNKeyFileV7::rnkSpecificKey, "Em - Am - B - Em"},
                                        {tRootNKeyFileV7::rnkSpecificRoot, "Gm - Cm - D - Gm"}}) {
        tListBench lBench(excChordProg, {cMinorCadence});
        lBench.ApplyKeys({1}, lMode);
        EXPECT_EQ(lBench.Next().GetToneNameList(), lNames);
        EXPECT_EQ(lBench.Questions.DefinedChords()->GetMatchIdOfVoice(*lBench.Voice, false, nullptr).ChordID,
                  cMinorCadence);
    }
}

TEST(QuestionList, AnswerButtonsBeginWhereTheQuestionDoes)
{
    for (const tPlayMethodFileV6 lMethod : {pcAscending, pcDescending}) {
        tListBench lBench(excIntvalId, {3, 7, 12}, {lMethod});
        lBench.Apply();
        lBench.Questions.UpdateMultipleChoice(*lBench.List, true);
        const int lFirst = lMethod == pcDescending ? 1 : 0;
        const tBasicNote lAsked = lBench.Next()[lFirst]->AsBasicNote();
        lBench.Questions.UpdateMultipleChoice(*lBench.List, false);
        ASSERT_EQ(lBench.List->MultipleChoice()->Count(), 3);
        for (const auto& lOption : *lBench.List->MultipleChoice()) {
            EXPECT_EQ(lOption->Elements.at(lFirst), lAsked);
            EXPECT_EQ(lOption->Elements[1].Tone - lOption->Elements[0].Tone, lOption->OptionID);
        }
    }
}

TEST(QuestionList, AnUnknownItemIsReportedAndMakesNoQuestion)
{
    tListBench lBench(excChordId, {999});
    lBench.Apply();
    ExpectReport("No tone definition found, id:999");
    EXPECT_TRUE(lBench.Next().IsEmpty());
    EXPECT_EQ(lBench.Questions.GetQuestionName(*lBench.Voice, true, true), "");
}

TEST(DefinedTones, RenewTheirNamesButKeepTheirCounters)
{
    tToneDefinitionList lDefinitions(tToneDefinitionType::tdtChord);
    tDefinedTonesDataList lList;
    lList.UpdateFromToneDefinitionList(lDefinitions, tChordVoicingFileV6::cvRoot);
    lList.GetItemByID(cMinorChordID)->Name = "in another language";
    lList.GetItemByID(cMinorChordID)->QuestionCount = 3;
    for (int lCopy = 0; lCopy < 2; ++lCopy)
        lDefinitions.NewCustomItem()->SetAsChordDefinitionStatic(tPredefinedTones::Chord(cMinorChordID));

    lList.UpdateFromToneDefinitionList(lDefinitions, tChordVoicingFileV6::cvRoot);
    EXPECT_EQ(lList.GetItemByID(cMinorChordID)->Name, tPredefinedTones::Chord(cMinorChordID).Name);
    EXPECT_EQ(lList.CountItemsWithResults(), 1);

    const auto lMatch = [&](const tUniqueIntegerList& aAllowed) {
        return lList.GetMatchIdOfVoice(*MakeVoice("D4 F4 A4"), false, &aAllowed).ChordID;
    };
    EXPECT_EQ(lMatch({256, 257}), 257);
    EXPECT_EQ(lMatch({cMinorChordID, 256}), cMinorChordID);
    EXPECT_EQ(lMatch({}), cMinorChordID);
}

TEST(DefinedTones, AnInversionKnowsItsNumber)
{
    tDefinedTonesDataList lList;
    lList.UpdateFromToneDefinitionList(tToneDefinitionList(tToneDefinitionType::tdtChordInversion),
                                       tChordVoicingFileV6::cvRoot);
    // The first rows are the major triad in root position and its two inversions.
    for (const int lInversion : {0, 1, 2})
        EXPECT_EQ(lList.GetItemByIndex(lInversion).BaseChordInversion(), lInversion);

    tDefinedTonesData lItem = lList.GetItemByIndex(0);
    lItem.SetBaseChordInversion(255);
    EXPECT_EQ(lItem.BaseChordInversion(), 255);
    for (const int lOutside : {256, -1}) {
        ExpectReport("tDefinedTonesData.SetBaseChordInversion: Inversion out of range");
        EXPECT_THROW(lItem.SetBaseChordInversion(lOutside), eAssertionFailed);
    }
    EXPECT_EQ(lItem.BaseChordInversion(), 255);

    ExpectReport("tDefinedTonesData.GetBaseChordInversion: VariantCount=0");
    EXPECT_THROW(tDefinedTonesData().BaseChordInversion(), eAssertionFailed);
    tChordDefinitionStatic lOneTone;
    lOneTone.SetTones(std::array{tBasicNote(60)});
    tDefinedTonesData lSingle;
    lSingle.UpdateFromToneDefinition(lOneTone);
    ExpectReport("tDefinedTonesData.GetBaseChordInversion: TonesCount=1");
    EXPECT_THROW(lSingle.BaseChordInversion(), eAssertionFailed);
}
