#include "foundation/random.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "questions/generators/question_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/questions/answer_scoring.h"

#include <gtest/gtest.h>

using enum tExerciseID;

TEST(DefaultQuestions, TheTrueAnswerIsPerfectAndASpoiltOneIsNot)
{
    for (const tExerciseID lExercise : cAllExercises) {
        tQuestionBench lBench(lExercise);
        for (std::uint32_t lSeed = 0; lSeed < 200; ++lSeed) {
            SeedRandom(lSeed);
            SCOPED_TRACE(qPrintable(EnumName(lExercise) + ": " + VoiceText(lBench.Next())));
            ASSERT_FALSE(lBench.Voice->IsEmpty());
            if (lExercise == excRhythmCorr) {
                ASSERT_NE(lBench.List->QuestionVoiceFirst()->GetHash(), lBench.Voice->GetHash());
                continue;
            }
            ASSERT_EQ(ScoreAnswer(lBench, false), 100);
            ASSERT_LT(ScoreAnswer(lBench, true), 100);
        }
    }
}

TEST(ImpossibleSetup, IsReportedAndMakesNoQuestion)
{
    using enum tMelodyGeneratedTypeFileV6;
    using tSetup = tExSetupBase&;
    const auto lMelody = [](tSetup aSetup, tMelodyGeneratedTypeFileV6 aType) {
        aSetup.AsMelody()->SetGeneratedPitchType(aType);
        return aSetup.AsMelody();
    };
    const std::tuple<const char*, tExerciseID, std::function<void(tSetup)>> cCases[]{
        {"ChordVoicing", excChordId, [](tSetup a) { a.AsChord()->SetChordVoicing(tChordVoicingFileV6{9}); }},
        {"KeySignatureCycle", excScaleId, [](tSetup a) { a.AsChord()->SetKeySignatureCycle(tKeySignCycleFileV6{9}); }},
        {"ToneRange", excIntvalId,
         [](tSetup a) {
             a.AsChord()->SetToneRangeOption(tToneRangeOption::trCustom);
             a.AsChord()->SetToneRangeCustomLo(-100);
         }},
        {"CheckedIDlist", excIntvalComp, [](tSetup a) { a.AsChord()->SetCheckedIDlist({4}); }},
        {"BarCount", excRhythmRead, [](tSetup a) { a.AsRhythm()->SetBarCount(0); }},
        {"TempoFixed", excRhythmDict, [](tSetup a) { a.AsRhythm()->SetTempoFixed(0); }},
        {"TonesCount", excMelodyRead, [](tSetup a) { a.AsMelody()->SetTonesCount(0); }},
        {"MaxAmbitus", excMelodyRead, [](tSetup a) { a.AsMelody()->SetMaxAmbitus(15); }},
        {"PredefinedScaleID", excMelodyDict, [&](tSetup a) { lMelody(a, mgtScale)->SetPredefinedScaleID(31); }},
        {"PredefinedProgressionID", excMelodyDict,
         [&](tSetup a) { lMelody(a, mgtChordProg)->SetPredefinedProgressionID(6); }},
        {"CustomScale", excMelodyDict, [&](tSetup a) { lMelody(a, mgtCustomScale)->SetCustomScale({}); }},
    };
    for (const auto& [lField, lExercise, lSpoil] : cCases) {
        tQuestionBench lBench(lExercise);
        lSpoil(*lBench.Setup);
        lBench.Apply();
        ExpectReport(lField);
        EXPECT_TRUE(lBench.Next().IsEmpty()) << lField;
        SettleReports();
    }

    tQuestionBench lUnused(excMelodyDict);
    lUnused.Setup->AsMelody()->SetPredefinedProgressionID(200);
    lUnused.Setup->AsMelody()->SetBarCount(0);
    EXPECT_FALSE(lUnused.Next().IsEmpty()) << "fields that are not in use may hold anything";
}

TEST(DamagedSetup, NeverHangsOrCrashesAGenerator)
{
    AllowReport();
    for (const tLessonVersion lVersion : {tLessonVersion::lv63, tLessonVersion::lv71}) {
        for (const tExerciseID lExercise : cAllExercises) {
            const QByteArray lSound =
                QByteArray::fromBase64(tQuestionBench(lExercise).Setup->GetAsBase64(lVersion).toLatin1());
            for (int lRound = 0; lRound < 150; ++lRound) {
                QByteArray lDamaged = lSound;
                for (int lByte = 0; lByte < 4; ++lByte)
                    lDamaged[Random(static_cast<int>(lDamaged.size()))] =
                        static_cast<char>(Random(lByte % 2 ? 256 : 8));
                tQuestionBench lBench(lExercise);
                if (!lBench.Setup->SetAsBase64(lVersion, lDamaged.toBase64()))
                    continue;
                lBench.Apply();
                for (const int lTone : TonesOf(lBench.Next()))
                    ASSERT_TRUE(InRange(lTone, 1, cHighestMidiTone)) << lDamaged.toHex().data();
            }
        }
    }
}
