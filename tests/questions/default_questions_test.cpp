#include "foundation/random.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/comparison.h"
#include "questions/evaluators/identification.h"
#include "questions/evaluators/melody_dictation.h"
#include "questions/evaluators/pitch.h"
#include "questions/evaluators/rhythm_claps.h"
#include "questions/evaluators/rhythm_dictation.h"
#include "questions/generators/question_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/music/voice_text.h"
#include "support/questions/question_bench.h"

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// The question's notes; when spoilt, with another last note.
tVoiceStaff& WriteAnswer(tQuestionBench& aBench, bool aIsSpoilt)
{
    const tNoteList lNotes = aBench.Voice->Notes().DeepCopy();
    if (aIsSpoilt && lNotes.back()->HasPitch())
        lNotes.back()->SetTone(lNotes.back()->Tone() + 1);
    else if (aIsSpoilt)
        lNotes.back()->SetIsARest(true);
    return AddAnswer(*aBench.List, aBench.Voice, lNotes);
}

template <class T>
int ScoreIdentification(tQuestionBench& aBench, bool aIsSpoilt)
{
    T lEvaluator;
    lEvaluator.Init(aBench.Setup);
    lEvaluator.SetDefinedChords(aBench.Generator<tVGQuestionList>().DefinedChords());
    lEvaluator.SetQuestionChordID(aBench.Generator<tVGQuestionList>().QuestionChordID());
    return lEvaluator.Evaluate(WriteAnswer(aBench, aIsSpoilt), *aBench.List);
}

int ScoreComparison(tQuestionBench& aBench, bool aIsSpoilt)
{
    const std::vector<int> lTones = TonesOf(*aBench.Voice);
    const bool lChoosesA = (lTones.at(1) - lTones.at(0) > lTones.at(3) - lTones.at(2)) != aIsSpoilt;
    tAEIntervalComparison lEvaluator;
    lEvaluator.SetQuestionOption(aBench.Generator<tVGIntervalComparison>().LargestInterval());
    lEvaluator.SetUserAnswerOption(lChoosesA ? tOptionIndex::biButtonA : tOptionIndex::biButtonB);
    return lEvaluator.Evaluate(*aBench.Voice, *aBench.List);
}

int ScoreClaps(tQuestionBench& aBench, bool aIsSpoilt)
{
    tListOfClaps& lClaps = dynamic_cast<tVoiceListRhythm&>(*aBench.List).ListOfClaps();
    lClaps.clear();
    for (const tNotePtr& lNote : *aBench.Voice)
        lClaps.emplace_back(lNote->PlayedPositionTime() + (aIsSpoilt ? 100 : 0), 0, 0);
    tAERhythmClaps lEvaluator;
    lEvaluator.Init(aBench.Setup);
    return lEvaluator.Evaluate(*aBench.List);
}

int ScorePitches(tQuestionBench& aBench, bool aIsSpoilt)
{
    auto& lList = dynamic_cast<tVoiceListPitch&>(*aBench.List);
    lList.ClearUserAnswerList();
    for (const tNotePtr& lNote : *aBench.Voice) {
        lList.ListOfPitch().push_back(
            std::make_shared<tPitchItem>(lNote->Tone() + aIsSpoilt, lNote->PlayedPositionTime(),
                                         Round(lNote->GetDurationAtTempo(lList.RecordedTempo()))));
    }
    return tAEPitch().Evaluate(*aBench.Voice, lList);
}

int Score(tQuestionBench& aBench, bool aIsSpoilt)
{
    switch (aBench.Setup->ExerciseID()) {
    case excIntvalComp: return ScoreComparison(aBench, aIsSpoilt);
    case excChordProg: return ScoreIdentification<tAEChordProgression>(aBench, aIsSpoilt);
    case excRhythmImit:
    case excRhythmRead: return ScoreClaps(aBench, aIsSpoilt);
    case excMelodyImit:
    case excMelodyRead: return ScorePitches(aBench, aIsSpoilt);
    case excMelodyDict: WriteAnswer(aBench, aIsSpoilt); return tAEMelodyDictation().Evaluate(*aBench.List);
    case excRhythmDict: WriteAnswer(aBench, aIsSpoilt); return tAERhythmDictation().Evaluate(*aBench.List);
    default: return ScoreIdentification<tAEQuestionList>(aBench, aIsSpoilt);
    }
}

}  // namespace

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
            ASSERT_EQ(Score(lBench, false), 100);
            ASSERT_LT(Score(lBench, true), 100);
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
