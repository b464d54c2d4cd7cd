#include "music/chords/voice_chords.h"
#include "music/voices/voice_text.h"
#include "questions/generators/melody_questions.h"
#include "questions/generators/rhythm_correction.h"
#include "questions/generators/rhythm_questions.h"
#include "questions/setups/melody_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/library/test_scores.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <tuple>

using enum tExerciseID;
using testing::ElementsAre;

namespace {

struct tScoreBench : tQuestionBench {
    explicit tScoreBench(tExerciseID aExercise) : tQuestionBench(aExercise)
    {
        Scores.SetMelodySource(tMelodySource::msScoreLibrary);
    }

    tLessonScoreReference& Add(const QStringList& aVoices)
    {
        tLessonScoreRefList& lList = Scores.ScoreReferenceList();
        lList.Add(tLessonScoreReference::CreateFromScore(MakeTestScore(lList.Count() + 1, "Test", aVoices),
                                                         lList.Capabilities()));
        Apply();
        return *lList[lList.Count() - 1];
    }

    /// Its second and third bar.
    tLessonScoreReference& AddSong()
    {
        tLessonScoreReference& lSong = Add({"C4:cqMaj/1 F4:cqMaj G4:cq7", "C5/1 A4/2 F#4 [D4 G4]/1", "C3/1 F2 G2"});
        lSong.SetPositionStart({1, 0});
        lSong.SetPositionEnd({2, cTicksPerWhole});
        return lSong;
    }

    void ApplyKeyAndRange(int aSignature, tToneRange aRange)
    {
        Scores.SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
        for (int lKey = -cMaxKeySignature; lKey <= cMaxKeySignature; ++lKey)
            Scores.SetKeySignatureSetting(lKey, lKey == aSignature);
        Scores.SetToneRangeOption(tToneRangeOption::trCustom);
        Scores.SetToneRangeCustom(aRange);
        Apply();
    }

    /// For each voice its stave, or -1 when it is hidden.
    std::vector<int> ShownOn() const
    {
        std::vector<int> lStaves;
        for (const tVoicePtr& lVoice : List->RealVoices())
            lStaves.push_back(lVoice->Visible() ? lVoice->StaffDestStave() : -1);
        return lStaves;
    }

    tScoreLibExSetup& Scores = *Setup->AsScoreLib();
};

/// One voice of notes that no meter holds in bars.
std::shared_ptr<tLibScore> MakeScoreWithoutMeter(tScoreID aID, const QString& aNotes)
{
    tVoiceListStaff lList;
    lList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    const auto lVoice = std::make_shared<tVoiceStaff>();
    lList.Add(lVoice);
    WriteNotes(*lVoice, aNotes);
    auto lScore = std::make_shared<tLibScore>(tScoreRecord{.UniqueId = aID, .Title = "Free"});
    lScore->AssignVoiceList(lList);
    return lScore;
}

}  // namespace

TEST(ScoreQuestion, CountsTheBarsItTakesAndTheTonesToEvaluate)
{
    tScoreBench lBench(excMelodyRead);
    const tVGMelody& lMelody = lBench.Generator<tVGMelody>();
    const tVGMelodyScoreLib& lScores = lMelody.ScoreLibGenerator();
    EXPECT_EQ(std::tuple(lScores.BarCount(), lScores.NumTonesToEvaluate(), lScores.CurrentScoreHasRhythm()),
              std::tuple(1, 1, false))
        << "before the first question";

    lBench.AddSong();
    lBench.Next();
    // The second and third bar of the song; its melody has five notes in all.
    EXPECT_EQ(std::tuple(lScores.BarCount(), lScores.NumTonesToEvaluate(), lScores.CurrentScoreHasRhythm()),
              std::tuple(2, 5, true));
    EXPECT_EQ(lMelody.BarCount(), 2);

    tScoreBench lFree(excMelodyRead);
    tLessonScoreRefList& lList = lFree.Scores.ScoreReferenceList();
    lList.Add(tLessonScoreReference::CreateFromScore(MakeScoreWithoutMeter(7, "C4 D4 E4"), lList.Capabilities()));
    lFree.Apply();
    lFree.Next();
    const tVGMelodyScoreLib& lFreeScores = lFree.Generator<tVGMelody>().ScoreLibGenerator();
    EXPECT_FALSE(lFreeScores.CurrentScoreHasRhythm());
    EXPECT_EQ(lFreeScores.NumTonesToEvaluate(), 3);
    EXPECT_EQ(lFree.Generator<tVGMelody>().BarCount(), 3) << "without a meter each tone counts as a bar";
}

TEST(ScoreQuestion, OfARhythmHasBarsOnlyWithAMeter)
{
    tScoreBench lBench(excRhythmDict);
    lBench.Add({"C4/4 D4 E4 F4 | G4/1 | E4/2 D4 | C4/1"});
    lBench.Next();
    EXPECT_EQ(lBench.Generator<tVGRhythm>().BarCount(), lBench.List->BarCount());

    tScoreBench lFree(excRhythmDict);
    tLessonScoreRefList& lList = lFree.Scores.ScoreReferenceList();
    lList.Add(tLessonScoreReference::CreateFromScore(MakeScoreWithoutMeter(7, "C4 D4"), lList.Capabilities()));
    lFree.Apply();
    lFree.Next();
    ExpectReport("tVGRhythm.GetBarCount: CurrentScoreHasRhythm=false");
    EXPECT_EQ(lFree.Generator<tVGRhythm>().BarCount(), 0);
}

TEST(ScoreQuestion, IsCopiedAndMovedToKeyAndRange)
{
    tScoreBench lBench(excMelodyRead);
    lBench.AddSong();
    lBench.Next();
    EXPECT_EQ(VoicesText(*lBench.List), "A4/2 F#4 | G4/1 || F4:cqMaj | G4:cq7 || F2 | G2");
    EXPECT_THAT(lBench.ShownOn(), ElementsAre(0, -1, -1));
    EXPECT_EQ(lBench.List->Staves().Count(), 1);
    EXPECT_EQ(lBench.List->BarCount(), 2);

    lBench.ApplyKeyAndRange(-3, {55, 66});
    lBench.Next();
    EXPECT_EQ(VoicesText(*lBench.List), "C4/2 A3 | Bb3/1 || Ab3:cqMaj | Bb3:cq7 || Ab1 | Bb1");
    EXPECT_FALSE(lBench.List->LeadSheetVoice()->HarmonyVoice()->IsEmpty());

    lBench.ApplyKeyAndRange(0, {68, 75});
    EXPECT_EQ(VoiceText(lBench.Next()), "A4/2 F#4 | G4/1") << "the octave that overshoots least";
    EXPECT_EQ(lBench.List->Staves()[0].ClefType(), tClefType::ctG) << "the hidden bass has no say";

    lBench.Scores.SetShowAllVoices(true);
    lBench.Next();
    EXPECT_THAT(lBench.ShownOn(), ElementsAre(0, 0, 1));
    EXPECT_EQ(lBench.List->Staves()[1].ClefType(), tClefType::ctF);
}

TEST(ScoreQuestion, OfChordSymbolsAsksForTheirRootsOnAStaveOfTheirOwn)
{
    tScoreBench lBench(excMelodyRead);
    lBench.AddSong().SetVoiceIsEvaluated(0, true);
    EXPECT_THAT(TonesOf(lBench.Next()), ElementsAre(53, 55));
    EXPECT_TRUE(lBench.Generator<tVGMelody>().ScoreLibGenerator().EvaluatedVoiceIsChords());
    EXPECT_TRUE(lBench.List->EvaluatedVoiceIsChords());
    EXPECT_THAT(lBench.ShownOn(), ElementsAre(0, 0, -1, -1));

    lBench.Scores.SetShowAllVoices(true);
    lBench.ApplyKeyAndRange(2, {36, 47});
    EXPECT_THAT(TonesOf(lBench.Next()), ElementsAre(43, 45));
    EXPECT_THAT(lBench.ShownOn(), ElementsAre(2, 0, 0, 1));
    EXPECT_EQ(VoiceText(*lBench.List->RealVoices().back()), "G2 | A2") << "the others only change their key";
}

TEST(ScoreQuestion, OfADictationHasAVoiceForEachEvaluatedOne)
{
    tScoreBench lBench(excMelodyDict);
    lBench.AddSong().SetVoiceIsEvaluated(2, true);
    lBench.Next();
    EXPECT_EQ(lBench.List->QuestionVoices().size(), 2u);
    EXPECT_THAT(lBench.ShownOn(), ElementsAre(-1, 0, 1));
    EXPECT_LT(lBench.List->LeadSheetVoice()->HarmonyVoice()->MidiAttackOffset(), 0) << "the chords are softer";
}

TEST(ScoreQuestion, BecomesARhythmToCorrect)
{
    tScoreBench lBench(excRhythmCorr);
    lBench.Add({"r/4 C4 D4/2~ D4/1"});
    EXPECT_EQ(VoiceText(lBench.Next()), "r/4 x x/2~ | x/1");
    EXPECT_EQ(VoiceText(*lBench.List->QuestionVoiceFirst()), "x/4 x x/2~ | x/1");

    lBench.Scores.ScoreReferenceList().Clear();
    lBench.Add({"C4/1~ C4/1"});
    ExpectReport("could not make changes");
    lBench.Next();
    lBench.Scores.SetTies(true);
    EXPECT_EQ(VoiceText(lBench.Next()), "x | x") << "the ties give way when nothing else can change";
    EXPECT_EQ(ReportCount("could not make changes"), 1);
}

TEST(ScoreQuestion, ComesInListOrderOrOnceInEachRound)
{
    tScoreBench lBench(excMelodyRead);
    for (const char* lTone : {"C4", "D4", "E4"})
        lBench.Add({lTone});
    const auto lNext = [&](int aCount) {
        std::vector<int> lTones;
        while (std::ssize(lTones) < aCount)
            lTones.push_back(lBench.Next().First()->Tone());
        return lTones;
    };
    EXPECT_THAT(lNext(4), ElementsAre(60, 62, 64, 60));
    lBench.Generator().SetExampleMode(true);
    EXPECT_THAT(lNext(2), ElementsAre(60, 60));
    lBench.Generator().SetExampleMode(false);
    EXPECT_THAT(lNext(1), ElementsAre(62));

    lBench.Scores.ScoreReferenceList().Delete(2);
    lBench.Scores.SetRandomOrder(true);
    lBench.Apply();
    for (int lRound = 0; lRound < 10; ++lRound)
        EXPECT_THAT(lNext(2), testing::UnorderedElementsAre(60, 62));
}

TEST(ItemSelection, ExamplesGoRoundApartFromTheQuestions)
{
    struct tRounds : tVGItemSelection {
        tRounds() { SetItemCount(3); }
        int Next() { return GetScoreIndex(false); }
        void GenerateQuestion(tVoiceStaff& /*aQuestionVoice*/, tVoiceListStaff& /*aVoiceList*/) override {}
    } lRounds;
    const auto lNext = [&](int aCount) {
        std::vector<int> lItems;
        while (std::ssize(lItems) < aCount)
            lItems.push_back(lRounds.Next());
        return lItems;
    };
    EXPECT_THAT(lNext(2), ElementsAre(0, 1));
    lRounds.SetExampleMode(true);
    EXPECT_THAT(lNext(4), ElementsAre(0, 1, 2, 0));
    lRounds.Reset();
    EXPECT_THAT(lNext(1), ElementsAre(0)) << "the examples start over";
    lRounds.SetExampleMode(false);
    EXPECT_THAT(lNext(2), ElementsAre(2, 0)) << "and the questions go on";
    lRounds.Reset();
    EXPECT_THAT(lNext(1), ElementsAre(0));
}

TEST(ScoreQuestion, BringsItsOwnTempo)
{
    tScoreBench lBench(excRhythmRead);
    for (const int lTempo : {70, 70, 110})
        lBench.Add({"C4"}).GetScore()->SetTempo(lTempo);
    for (const auto& [lTempo, lIsChanged] : {std::pair{70, true}, {70, false}, {110, true}}) {
        lBench.Next();
        EXPECT_EQ(lBench.Generator().GetTempo(), lTempo);
        EXPECT_EQ(lBench.Generator().TempoChanged(), lIsChanged);
    }
    lBench.Scores.SetTempoSource(tTempoSourceFileV7::tsFixed);
    EXPECT_EQ(lBench.Generator().GetTempo(), lBench.Scores.TempoFixed());
}

TEST(ScoreQuestion, IsNotMadeWithoutItsScore)
{
    for (const tExerciseID lExercise : {excRhythmRead, excRhythmDict}) {
        tScoreBench lBench(lExercise);
        for (const char* lReport : {"ScoreReferenceList.Count:0", "InSane", "out of range"})
            ExpectReport(lReport);
        lBench.Apply();
        EXPECT_TRUE(lBench.Next().IsEmpty());
        lBench.Add({"C4"}).ReplaceScore(nullptr);
        lBench.Add({"D4"});
        EXPECT_TRUE(lBench.Next().IsEmpty());
        lBench.Scores.ScoreReferenceList().Delete(1);
        EXPECT_TRUE(lBench.Next().IsEmpty());
        SettleReports();
    }
}
