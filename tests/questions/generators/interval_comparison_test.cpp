#include "music/voices/voice_text.h"
#include "questions/generators/interval_comparison.h"
#include "questions/setups/chord_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <set>

using enum tCommonToneOptionsFileV6;
using enum tPlayMethodFileV6;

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
            // In C major: no E sharp, C flat or double sign.
            for (const tNotePtr& lNote : lVoice) {
                const tAccidentalCode lSign = lNote->AbsoluteAccidental();
                ASSERT_TRUE(lSign == tAccidentalCode::acSharp || lSign == tAccidentalCode::acFlat
                            || (lSign == tAccidentalCode::acNone && tDiatonic::IsDiatonicMidiTone(lNote->Tone())));
            }
            const bool lSharesATone = lCase.HasCommonTone && lCase.Type == ctolFirstTone;
            for (const int lA : {0, 1}) {
                for (const int lB : {2, 3}) {
                    const bool lShared = lSharesATone && lVoice[lA]->Tone() == lVoice[lB]->Tone();
                    if ((lShared || lCase.PitchesOnceInAll)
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
