#include "foundation/random.h"
#include "music/voices/voice_text.h"
#include "questions/generators/interval_comparison.h"
#include "questions/setups/chord_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using enum tCommonToneOptionsFileV6;
using enum tPlayMethodFileV6;

namespace {

/// Two intervals that share a black key as their lower or upper tone would spell it alike, so that its name sets the
/// letters of both: a minor ninth and a major seventh over A flat 3 are B double flat 4 and G 4, over G sharp 3 A 4 and
/// F double sharp 4. Answers whether each name of the shared tone puts a double sign on one of the other two notes.
bool BothNamesOfTheSharedToneNeedADoubleSign(const tVoiceStaff& aVoice)
{
    for (const int lEnd : {0, 1}) {
        const int lShared = aVoice[lEnd]->Tone();
        if (aVoice[2 + lEnd]->Tone() != lShared)
            continue;
        /// aWhiteKey: the white key on which the shared tone is written.
        const auto lNeedsADoubleSign = [&](int aWhiteKey) {
            return std::ranges::any_of(std::array{0, 2}, [&](int aLower) {
                const int lSteps = tDiatonic::DiatonicDistance(aVoice[aLower]->NotationMidiTone(),
                                                               aVoice[aLower + 1]->NotationMidiTone());
                const int lWhiteKey = tDiatonic::MidiAddDiatonic(aWhiteKey, lEnd == 0 ? lSteps : -lSteps);
                return std::abs(aVoice[aLower + 1 - lEnd]->Tone() - lWhiteKey) >= 2;
            });
        };
        // A black key is a sharp on the white key below or a flat on the one above.
        return !tDiatonic::IsDiatonicMidiTone(lShared) && lNeedsADoubleSign(lShared - 1)
               && lNeedsADoubleSign(lShared + 1);
    }
    return false;
}

}  // namespace

TEST(IntervalComparison, SharesTheToneThatTheSetupNames)
{
    const struct {
        tCommonToneOptionsFileV6 Type;
        tPlayMethodFileV6 Method;
        int Note;
        std::set<int> Distances;  ///< from that note of A to that of B
    } cCases[]{
        {ctolFirstTone, pcAscending, 0, {0}},
        {ctolFirstTone, pcDescending, 1, {0}},
        {ctolFirstLastTone, pcAscending, 0, {-5, 0, 5}},
        {ctolNearbyTones, pcDescending, 1, {-2, -1, 1, 2}},
    };
    for (const auto& lCase : cCases) {
        tQuestionBench lBench(tExerciseID::excIntvalComp);
        tChordExSetup& lSetup = *lBench.Setup->AsChord();
        lSetup.SetCheckedIDlist({3, 8});
        lSetup.SetPlayMethodSet({lCase.Method});
        lSetup.SetCommonToneType(lCase.Type);
        lSetup.SetCommonToneSemitones(2);
        lBench.Apply();
        std::set<int> lDistances;
        for (int lQuestion = 0; lQuestion < 80; ++lQuestion) {
            const tVoiceStaff& lVoice = lBench.Next();
            lDistances.insert(lVoice[lCase.Note + 2]->Tone() - lVoice[lCase.Note]->Tone());
            if (lCase.Type == ctolFirstTone) {
                ASSERT_EQ(lVoice[lCase.Note + 2]->NotationMidiTone(), lVoice[lCase.Note]->NotationMidiTone());
            }
        }
        EXPECT_EQ(lDistances, lCase.Distances) << "case " << &lCase - cCases;
    }
}

TEST(IntervalComparison, NamesItsTonesWithTheFewestSignsAndEachPitchOnce)
{
    // Every interval up to two octaves but the tritones, whose augmented fourth on B needs its E sharp.
    tUniqueIntegerList lWide;
    for (int lSemitones = 1; lSemitones <= 24; ++lSemitones) {
        if (lSemitones % 12 != 6)
            lWide.Add(lSemitones);
    }
    // Fourths and fifths on black keys take either name with as many signs, so that a pitch never needs two.
    const tUniqueIntegerList lFourthAndFifth{5, 7};
    const struct {
        const tUniqueIntegerList& Intervals;
        bool HasCommonTone;
        tCommonToneOptionsFileV6 Type;
        bool PitchesOnceInAll;  ///< else only the shared tone is sure to have one name
    } cCases[]{{lWide, false, ctolFirstTone, false},
               {lWide, true, ctolFirstTone, false},
               {lWide, true, ctolNearbyTones, false},
               {lFourthAndFifth, false, ctolFirstTone, true}};
    for (const auto& lCase : cCases) {
        tQuestionBench lBench(tExerciseID::excIntvalComp);
        tChordExSetup& lSetup = *lBench.Setup->AsChord();
        lSetup.SetCheckedIDlist(lCase.Intervals);
        lSetup.SetPlayMethodSet({pcAscending, pcDescending});
        lSetup.SetOption(tChordExSetupOption::olCommonTone, lCase.HasCommonTone);
        lSetup.SetCommonToneType(lCase.Type);
        lSetup.SetCommonToneSemitones(2);
        lBench.Apply();
        for (int lQuestion = 0; lQuestion < 300; ++lQuestion) {
            const tVoiceStaff& lVoice = lBench.Next();
            SCOPED_TRACE(qPrintable(QString("case %1: ").arg(&lCase - cCases) + VoiceText(lVoice)));
            const bool lSharesATone = lCase.HasCommonTone && lCase.Type == ctolFirstTone;
            // In C major: no E sharp, C flat or double sign, unless the shared tone needs one under either name.
            const bool lSignForced = lSharesATone && BothNamesOfTheSharedToneNeedADoubleSign(lVoice);
            for (const tNotePtr& lNote : lVoice) {
                const tAccidentalCode lSign = lNote->AbsoluteAccidental();
                ASSERT_TRUE(lSign == tAccidentalCode::acSharp || lSign == tAccidentalCode::acFlat
                            || (lSign == tAccidentalCode::acNone && tDiatonic::IsDiatonicMidiTone(lNote->Tone()))
                            || lSignForced);
            }
            for (const int lA : {0, 1}) {
                for (const int lB : {2, 3}) {
                    const bool lShared = lSharesATone && lVoice[lA]->Tone() == lVoice[lB]->Tone();
                    // Where one name would need a double sign, the shared tone may take one name in each interval.
                    if (((lShared && !lSignForced) || lCase.PitchesOnceInAll)
                        && PitchClass(lVoice[lA]->Tone()) == PitchClass(lVoice[lB]->Tone())) {
                        ASSERT_EQ(lVoice[lA]->AbsoluteAccidental(), lVoice[lB]->AbsoluteAccidental());
                    }
                }
            }
        }
    }
}

TEST(IntervalComparison, StaysOnThePianoInAnyRange)
{
    for (const bool lHasCommonTone : {false, true}) {
        for (const tToneRange lRange : {tToneRange(24, 108), tToneRange(12, 108), tToneRange(60, 60)}) {
            tQuestionBench lBench(tExerciseID::excIntvalComp);
            tChordExSetup& lSetup = *lBench.Setup->AsChord();
            lSetup.SetCheckedIDlist({1, 12, 36});
            lSetup.SetOption(tChordExSetupOption::olCommonTone, lHasCommonTone);
            lSetup.SetToneRangeOption(tToneRangeOption::trCustom);
            lSetup.SetToneRangeCustomLo(lRange.Lo);
            lSetup.SetToneRangeCustomHi(lRange.Hi);
            lBench.Apply();
            for (int lQuestion = 0; lQuestion < 100; ++lQuestion) {
                const std::vector<int> lTones = TonesOf(lBench.Next());
                ASSERT_THAT(lTones, testing::AllOf(testing::SizeIs(4),
                                                   testing::Each(testing::AllOf(testing::Ge(21), testing::Le(108)))));
                ASSERT_TRUE(!lHasCommonTone || lTones[0] == lTones[2] || lTones[1] == lTones[3]);
            }
        }
    }
}

TEST(IntervalComparison, KeepsBothIntervalsWithinTheChosenRange)
{
    const struct {
        bool HasCommonTone;
        tCommonToneOptionsFileV6 Type;
    } cCases[]{{false, ctolFirstTone}, {true, ctolFirstTone}, {true, ctolFirstLastTone}, {true, ctolNearbyTones}};
    for (const auto& lCase : cCases) {
        tQuestionBench lBench(tExerciseID::excIntvalComp);
        tChordExSetup& lSetup = *lBench.Setup->AsChord();
        lSetup.SetCheckedIDlist({2, 9, 16});
        lSetup.SetPlayMethodSet({pcAscending, pcDescending});
        lSetup.SetOption(tChordExSetupOption::olCommonTone, lCase.HasCommonTone);
        lSetup.SetCommonToneType(lCase.Type);
        lSetup.SetCommonToneSemitones(3);
        lSetup.SetToneRangeOption(tToneRangeOption::tr2octaves);
        lBench.Apply();
        const tToneRange lRange = lSetup.GetToneRange();
        for (int lQuestion = 0; lQuestion < 100; ++lQuestion)
            ASSERT_THAT(TonesOf(lBench.Next()),
                        testing::Each(testing::AllOf(testing::Ge(lRange.Lo), testing::Le(lRange.Hi))))
                << "case " << &lCase - cCases;
    }
}

TEST(IntervalComparison, DrawsTheLowerToneFromEveryPlaceWhereTheIntervalFits)
{
    // Two octaves, D3 to D flat 5: a minor third fits from D3 up to B flat 4, a double octave nowhere, so it covers the
    // range and reaches a semitone past it at one end or the other. Intervals that share their lower tone are placed
    // where the larger of them goes.
    const struct {
        tUniqueIntegerList Intervals;
        bool HasCommonTone;
        std::map<int, std::pair<int, int>> LowerTones;  ///< from the size of an interval
    } cCases[]{
        {{3, 24}, false, {{3, {50, 70}}, {24, {49, 50}}}},
        {{3, 24}, true, {{3, {49, 50}}, {24, {49, 50}}}},
        {{2, 9, 16}, true, {{2, {50, 64}}, {9, {50, 64}}, {16, {50, 57}}}},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << "case " << &lCase - cCases);
        std::map<int, std::set<int>> lDrawn;
        for (const std::uint32_t lSeed : {11U, 12U, 13U}) {
            SeedRandom(lSeed);
            tQuestionBench lBench(tExerciseID::excIntvalComp);
            tChordExSetup& lSetup = *lBench.Setup->AsChord();
            lSetup.SetCheckedIDlist(lCase.Intervals);
            lSetup.SetPlayMethodSet({pcAscending});
            lSetup.SetOption(tChordExSetupOption::olCommonTone, lCase.HasCommonTone);
            lSetup.SetCommonToneType(ctolFirstTone);
            lSetup.SetToneRangeOption(tToneRangeOption::tr2octaves);
            lBench.Apply();
            for (int lQuestion = 0; lQuestion < 150; ++lQuestion) {
                const std::vector<int> lTones = TonesOf(lBench.Next());
                ASSERT_EQ(lTones.size(), 4U);
                for (const int lLower : {0, 2})
                    lDrawn[lTones[lLower + 1] - lTones[lLower]].insert(lTones[lLower]);
            }
        }
        for (const auto& [lSize, lRange] : lCase.LowerTones) {
            std::set<int> lEvery;
            for (int lTone = lRange.first; lTone <= lRange.second; ++lTone)
                lEvery.insert(lTone);
            EXPECT_EQ(lDrawn[lSize], lEvery) << lSize << " semitones";
        }
    }
}

TEST(IntervalComparison, TheButtonsPlayTheTwoIntervals)
{
    tQuestionBench lBench(tExerciseID::excIntvalComp);
    auto& lGenerator = lBench.Generator<tVGIntervalComparison>();
    const tMultipleChoiceOptionList& lOptions = *lBench.List->MultipleChoice();
    lGenerator.UpdateMultipleChoice(*lBench.List, false);
    EXPECT_EQ(lOptions[1]->Title, "B");
    EXPECT_EQ(lOptions[1]->KeyboardShortcut.KeyChar, 'b');

    const tVoiceStaff& lVoice = lBench.Next();
    lGenerator.UpdateMultipleChoice(*lBench.List, true);
    EXPECT_EQ(lOptions.Count(), 2);
    EXPECT_EQ(lOptions[1]->Title, lVoice[2]->NoteLabel()->Caption);
    EXPECT_THAT(lOptions[1]->Elements, testing::ElementsAre(lVoice[2]->AsBasicNote(), lVoice[3]->AsBasicNote()));
}

TEST(IntervalComparison, ExamplesLeaveTheQuestionThatWaitsForItsAnswer)
{
    tQuestionBench lBench(tExerciseID::excIntvalComp);
    lBench.Setup->AsChord()->SetCheckedIDlist({2, 5, 9, 12});
    lBench.Apply();
    auto& lGenerator = lBench.Generator<tVGIntervalComparison>();
    lBench.Next();
    const tOptionIndex lAnswer = lGenerator.LargestInterval();
    const QString lNames[]{lGenerator.QuestionChord1().Name, lGenerator.QuestionChord2().Name};

    lGenerator.SetExampleMode(true);
    std::set<QString> lExampleNames;
    for (int lExample = 0; lExample < 30; ++lExample) {
        const std::vector<int> lTones = TonesOf(lBench.Next());
        ASSERT_EQ(lTones.size(), 4U);
        const int lSizeA = lTones[1] - lTones[0];
        const int lSizeB = lTones[3] - lTones[2];
        ASSERT_NE(lSizeA, lSizeB);
        EXPECT_EQ(lGenerator.LargestInterval(), lSizeB < lSizeA ? tOptionIndex::biButtonA : tOptionIndex::biButtonB);
        lExampleNames.insert(lGenerator.QuestionChord1().Name);
    }
    EXPECT_EQ(lExampleNames.size(), 4U);

    lGenerator.SetExampleMode(false);
    EXPECT_EQ(lGenerator.LargestInterval(), lAnswer);
    EXPECT_EQ(lGenerator.QuestionChord1().Name, lNames[0]);
    EXPECT_EQ(lGenerator.QuestionChord2().Name, lNames[1]);
    lGenerator.UpdateMultipleChoice(*lBench.List, true);
    EXPECT_EQ((*lBench.List->MultipleChoice())[0]->Title, lNames[0]);
    EXPECT_EQ((*lBench.List->MultipleChoice())[1]->Title, lNames[1]);
}
