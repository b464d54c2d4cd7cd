#include "answers/managers/mngr_base.h"
#include "engine/exercises/base/control_settings.h"
#include "engine/exercises/base/exercise_defs.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/base/shared_resources.h"
#include "engine/flows/exc_real_time_flow.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "sound/midi/player_beat.h"
#include "support/foundation/test_environment.h"
#include "support/sound/test_midi.h"

#include <gtest/gtest.h>

#include <QStringList>

using enum tFlowSectionIdentifier;
using enum tPlayItem;

namespace {

/// The exercise as its flow calls it.
class tCallLog : public iFlowExerciseAxs {
public:
    void EvaluateAnswer() override { Calls << "evaluate"; }
    void StopQuestion(bool /*aStoppedByUser*/, bool aEndOfPlayback) override
    {
        Calls << (aEndOfPlayback ? "stop at end" : "stop");
    }
    void SetAnswered(bool aValue) override { Calls << (aValue ? "answered" : "unanswered"); }

    QStringList Calls;
};

/// Lays sections down without a player.
template <class tFlow>
class tOpenFlow : public tFlow {
public:
    using tFlow::tFlow;
    void Add(tFlowSectionIdentifier aSection, int aBeat) { this->fFlowSections.AddValues(aSection, aBeat); }
};

template <class tFlow>
class FlowFixture : public testing::Test {
protected:
    FlowFixture()
    {
        Host.SetSharedRessource(&Shared);
        Settings.SetOnCtrlSettingsVisibleChanged([] {});
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Flow.SetVoiceList(Voices.get());
        Flow.SetInstrumentManager(&Manager);
    }

    /// Plays beats from the flow's present beat on: each is the next beat of a 4/4 bar, or an end mark.
    void Beats(std::initializer_list<int> aBeats)
    {
        for (const int lBeat : aBeats) {
            ++fPlayed;
            const bool lEnd = lBeat == cBeatFinished || lBeat == cBeatAborted;
            Flow.HeartBeat(1000 + 500 * fPlayed, fPlayed / 4, 4, lEnd ? lBeat : fPlayed % 4, 420 * fPlayed);
        }
    }
    void Beats(int aCount)
    {
        for (int lBeat = 0; lBeat < aCount; ++lBeat)
            Beats({0});
    }
    QString Text(tExcGuiProperty aProperty) const { return Gui.GetStringValue(aProperty); }

    tTestMidi Midi;
    tCallLog Exercise;
    tExControlSettings Settings{tExerciseID::excMelodyImit};
    tExGuiState Gui;
    tExerciseSharedRessources Shared;
    tExSharedRessourceHost Host;
    tMngrBase Manager;
    std::shared_ptr<tVoiceListPitch> Voices = std::make_shared<tVoiceListPitch>();
    tOpenFlow<tFlow> Flow{tFlowContext{Exercise, Settings, Gui, Host, AllowedItems()}};

private:
    /// The base flow may play anything; the imitation what its exercises may.
    static tPlayItemSet AllowedItems()
    {
        if constexpr (std::is_same_v<tFlow, tExcImitationFlow>)
            return AllowedPlayItemsOf(tExerciseID::excMelodyImit);
        return tPlayItemSet::All();
    }

    int fPlayed = -1;
};

using BaseFlow = FlowFixture<tExcNonRealTimeFlow>;
using ReadingFlow = FlowFixture<tExcRealTimeFlow>;
using ImitationFlow = FlowFixture<tExcImitationFlow>;

TEST(FlowSectionList, SectionsAtTheSameBeatAreReachedOneByOne)
{
    tFlowSectionList lSections;
    lSections.AddValues(fbiCountInQuestion, 0);
    lSections.AddValues(fbiQuestionPlayStart, 4);
    lSections.AddValues(fbiQuestionSection2, 4);

    const tSectionAtBeat lFirst = lSections.DetectSectionAndBeat(0);
    EXPECT_EQ(lFirst.Section, fbiCountInQuestion);
    EXPECT_EQ(lFirst.BeatType, tSectionBeatType::sbtFirstBeatOfSection);
    EXPECT_EQ(lSections.DetectSectionAndBeat(3).BeatType, tSectionBeatType::sbtNotSet);
    const tSectionAtBeat lQuestion = lSections.DetectSectionAndBeat(4);
    EXPECT_EQ(lQuestion.Section, fbiQuestionPlayStart);
    EXPECT_TRUE(lQuestion.More);
    const tSectionAtBeat lSecond = lSections.DetectSectionAndBeat(4);
    EXPECT_EQ(lSecond.Section, fbiQuestionSection2);
    EXPECT_FALSE(lSecond.More);

    ExpectReport("aBeatCount:  2 is before current section Beat:4");
    EXPECT_EQ(lSections.DetectSectionAndBeat(2).Section, fbiQuestionSection2);
    ExpectReport("Section:fbiAnswerRecordStart Beat:-1 not found");
    EXPECT_EQ(lSections.SetCurrentSectionIndex(fbiAnswerRecordStart), -1);
    EXPECT_EQ(lSections.SetCurrentSectionIndex(fbiQuestionPlayStart), 4);
}

TEST(FlowSectionList, TheFirstSectionIsServedBeforeOneThatStartsWithIt)
{
    // The first section is current before any beat, and a section jumped to has had no beat of its own.
    tFlowSectionList lSections;
    lSections.AddValues(fbiShowTonicTones, 0);
    lSections.AddValues(fbiCountInQuestion, 0);
    lSections.AddValues(fbiQuestionPlayStart, 4);
    lSections.AddValues(fbiQuestionSection2, 4);
    const auto lServed = [&](int aBeat) {
        QStringList lNames;
        for (bool lMore = true; lMore;) {
            const tSectionAtBeat lAt = lSections.DetectSectionAndBeat(aBeat);
            lNames << EnumName(lAt.Section) + (lAt.BeatType == tSectionBeatType::sbtFirstBeatOfSection ? "!" : "");
            lMore = lAt.More;
        }
        return lNames.join(' ');
    };
    EXPECT_EQ(lServed(0), "fbiShowTonicTones! fbiCountInQuestion!");
    EXPECT_EQ(lServed(1), "fbiCountInQuestion");
    EXPECT_EQ(lServed(4), "fbiQuestionPlayStart! fbiQuestionSection2!");

    EXPECT_EQ(lSections.SetCurrentSectionIndex(fbiQuestionPlayStart), 4);
    EXPECT_EQ(lServed(4), "fbiQuestionPlayStart! fbiQuestionSection2!");
    lSections.Clear();
    lSections.AddValues(fbiCountInQuestion, 0);
    lSections.AddValues(fbiQuestionPlayStart, 4);
    EXPECT_EQ(lServed(5), "fbiQuestionPlayStart") << "a first beat that comes late passes the first section";
}

TEST_F(BaseFlow, TheCountInLeadsToTheQuestionAndTheEndStopsIt)
{
    Flow.Add(fbiCountInQuestion, 0);
    Flow.Add(fbiQuestionPlayStart, 4);
    Flow.SetQuestionPlayText("Listen");
    Flow.HeartBeat(1000, 0, 4, 0, 0);
    EXPECT_EQ(Flow.BeatCount(), -1) << "nothing plays yet";

    Flow.SetIsPlaying(piQuestionAsk);
    Beats(4);
    EXPECT_TRUE(Flow.IsPlayingCountIn());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "Count-in...");
    Beats(1);
    EXPECT_FALSE(Flow.IsPlayingCountIn());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "Listen");
    EXPECT_EQ(Flow.PlayQuestionCount(), 1);
    EXPECT_TRUE(Exercise.Calls.isEmpty());

    Beats({cBeatFinished});
    EXPECT_EQ(Exercise.Calls, QStringList{"stop at end"});
}

TEST_F(BaseFlow, TheCountInShowsItsOwnTextOnTheLineChosen)
{
    struct tCase {
        const char* CountInText;
        bool OnSubText;
        const char* Shown;
    };
    for (const tCase& lCase :
         {tCase{"", false, "Count-in..."}, tCase{"One, two", false, "One, two"}, tCase{"One, two", true, "One, two"}}) {
        Flow.Clear();
        EXPECT_EQ(Flow.CountInText(), "");
        EXPECT_EQ(Flow.TicksAtBeat(), -1);
        Flow.SetCountInText(lCase.CountInText);
        Flow.SetFlowTextOnSubText(lCase.OnSubText);
        Flow.Add(fbiCountInQuestion, 0);
        Flow.SetIsPlaying(piQuestionAsk);
        Flow.HeartBeat(1000, 0, 4, 0, 0);
        Flow.HeartBeat(1500, 0, 4, 1, 420);
        EXPECT_EQ(Flow.TicksAtBeat(), 420);
        EXPECT_EQ(Flow.FlowTextOnSubText(), lCase.OnSubText);
        const auto lLine = lCase.OnSubText ? tExcGuiProperty::egpInfoTextSub : tExcGuiProperty::egpInfoText;
        EXPECT_EQ(Text(lLine), lCase.Shown) << lCase.CountInText << lCase.OnSubText;
        Gui.SetStringValue(tExcGuiProperty::egpInfoText, {});
        Gui.SetStringValue(tExcGuiProperty::egpInfoTextSub, {});
    }
}

TEST_F(BaseFlow, AReplayPausedByTheStudentIsNotRepeatedWithoutALimit)
{
    Settings.SetChecked(tControlledSetting::lsAutoReplayQuestion, true);
    struct tCase {
        int Limit;
        bool Paused;
        bool Repeats;
    };
    for (const tCase& lCase : {tCase{0, false, true}, tCase{0, true, false}, tCase{3, true, true}}) {
        Flow.Clear();
        EXPECT_FALSE(Flow.UserHasPausedReplay());
        Host.SetAutoRepeatQuestionTimerEnabled(false);
        Settings.SetIntegerValue(tControlledSetting::lsMaxPlayQuestion, lCase.Limit);
        Flow.SetPlayQuestionCount(1);
        Flow.SetUserHasPausedReplay(lCase.Paused);
        Flow.CheckStartAutoRepeatTimer();
        EXPECT_EQ(Host.AutoRepeatQuestionTimerEnabled(), lCase.Repeats) << lCase.Limit << lCase.Paused;
    }
    Host.SetAutoRepeatQuestionTimerEnabled(false);
}

TEST_F(BaseFlow, TheReplayLimitCountsDownUntilTheQuestionIsAnswered)
{
    Settings.SetIntegerValue(tControlledSetting::lsMaxPlayQuestion, 3);
    Flow.SetPlayQuestionCount(0);
    QStringList lTexts{Text(tExcGuiProperty::egpPlayQuestionLimitText)};
    for (int lPlay = 0; lPlay < 3; ++lPlay) {
        Flow.Clear();
        Flow.Add(fbiQuestionPlayStart, 0);
        Flow.SetIsPlaying(lPlay == 0 ? piQuestionAsk : piQuestionAskRepeat);
        Flow.HeartBeat(1000, 0, 4, 1, 0);
        lTexts << Text(tExcGuiProperty::egpPlayQuestionLimitText);
        EXPECT_EQ(Flow.CheckAllowReplay(), lPlay < 2);
    }
    EXPECT_EQ(lTexts, (QStringList{"Plays left: 3", "Plays left: 2", "Plays left: 1", "Plays left: 0"}));

    Flow.SetQuestionIsAnswered(true);
    Flow.UpdatePlayQuestionLimitText();
    EXPECT_EQ(Text(tExcGuiProperty::egpPlayQuestionLimitText), "");
    EXPECT_TRUE(Flow.CheckAllowReplay());
}

TEST_F(BaseFlow, OnlyTheSecondPartPlayedCountsAsAPlay)
{
    for (const bool lBoth : {true, false}) {
        Flow.SetPlayQuestionCount(0);
        Flow.Clear();
        if (lBoth)
            Flow.Add(fbiQuestionPlayStart, 0);
        Flow.Add(fbiQuestionSection2, lBoth ? 4 : 0);
        Flow.SetIsPlaying(lBoth ? piQuestionAsk : piMultipleChoiceOption);
        for (int lBeat = 0; lBeat < 8; ++lBeat)
            Flow.HeartBeat(1000, lBeat / 4, 4, lBeat % 4, 420 * lBeat);
        EXPECT_EQ(Flow.PlayQuestionCount(), 1) << lBoth;
    }
}

TEST_F(BaseFlow, AToneThatCutsTheLeadInShortEndsOnlyItsDisplay)
{
    Flow.Add(fbiPlayTonicTones, 0);
    Flow.Add(fbiQuestionPlayStart, 4);
    Flow.SetIsPlaying(piQuestionAsk);
    Beats(2);
    EXPECT_TRUE(Flow.IsPlayingTonicTones());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "The key");
    Beats({cBeatAborted});
    EXPECT_FALSE(Flow.IsPlayingTonicTones());
    EXPECT_TRUE(Exercise.Calls.isEmpty());
    Beats({cBeatAborted});
    EXPECT_EQ(Exercise.Calls, QStringList{"stop at end"});
}

TEST_F(BaseFlow, PlayingStoppedResetsTheDisplays)
{
    Flow.Add(fbiCountInQuestion, 0);
    Flow.SetIsPlaying(piQuestionAsk);
    Gui.SetCtrlBtnPlaying(1, false);
    Beats(1);
    Flow.PlayingStopped();
    EXPECT_EQ(Flow.IsPlaying(), piNothing);
    EXPECT_FALSE(Voices->IsPlayingCountIn());
    EXPECT_EQ(Gui.GetIntegerValue(tExcGuiProperty::egpPlayingButtonIndex), -1);
    EXPECT_TRUE(Flow.FlowSections().IsEmpty());
    EXPECT_EQ(Flow.BeatCount(), -1);
}

TEST_F(BaseFlow, APlayCursorThatJumpsIntoTheQuestionEndsTheLeadIn)
{
    Flow.Add(fbiCountInQuestion, 0);
    Flow.Add(fbiQuestionPlayStart, 4);
    Flow.SetQuestionPlayText("Listen");
    Flow.SetUpdateFlowFromBarNum(true);
    EXPECT_TRUE(Flow.UpdateFlowFromBarNum());
    Flow.SetIsPlaying(piQuestionAsk);
    Flow.HeartBeat(1000, -1, 4, 0, 0);
    EXPECT_TRUE(Flow.IsPlayingCountIn());

    // The student has put the cursor into the first bar of the question.
    Flow.HeartBeat(1500, 0, 4, 0, 420);
    EXPECT_EQ(Flow.BeatCount(), 4);
    EXPECT_FALSE(Flow.IsPlayingCountIn());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "Listen");
    EXPECT_EQ(Flow.PlayQuestionCount(), 1);
}

TEST_F(BaseFlow, TheOptionBeingPlayedIsSelectedWhenItsSectionStarts)
{
    auto lList = std::make_shared<tVoiceListQuestion>(true);
    lList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    for (const int lID : {1, 2})
        lList->MultipleChoice()->Add(QStringLiteral("Option %1").arg(lID), lID);
    Flow.SetVoiceList(lList.get());
    Flow.SetSelectMultipleChoice(fbiQuestionPlayStart, 1);
    Flow.SetSelectMultipleChoice(fbiQuestionSection2, 2);
    EXPECT_EQ(Flow.SelectMultipleChoice(fbiQuestionSection2), 2);
    EXPECT_EQ(Flow.SelectMultipleChoice(fbiAnswerRecordStart), -1) << "a section without a button selects none";
    Flow.Add(fbiQuestionPlayStart, 0);
    Flow.Add(fbiQuestionSection2, 4);
    Flow.SetIsPlaying(piQuestionAsk);

    const auto lMarks = [&] {
        QStringList lSigns;
        for (const auto& lOption : *lList->MultipleChoice())
            lSigns << (lOption->QuestionRelation == tQuestionRelation::qrSelected ? "x" : "-");
        return lSigns.join(QString());
    };
    Beats(1);
    EXPECT_EQ(lMarks(), "x-");
    Beats(3);
    EXPECT_EQ(lMarks(), "x-") << "only a section's first beat selects";
    Beats(1);
    EXPECT_EQ(lMarks(), "-x");
    Flow.SetVoiceList(Voices.get());
}

TEST_F(ReadingFlow, AnAnswerOpenedABeatEarlyKeepsTheTimeOfItsFirstBeat)
{
    gMidiPlayer->SetTempo(120, tNoteValue::nvQuarter);
    Flow.Add(fbiQuestionPlayStart, 0);
    Flow.Add(fbiAnswerRecordStart, 4);
    Flow.SetIsPlaying(piQuestionRecordAnswer);
    Manager.SetReadOnly(true);
    Beats(3);
    EXPECT_TRUE(Manager.IsReadOnly());
    EXPECT_FALSE(Voices->IsReferenceTimeStampValid());

    // The beats are half a second apart, a beat at the player's tempo.
    Beats(1);
    EXPECT_FALSE(Manager.IsReadOnly()) << "a note sung a little early is caught";
    const int lEarly = Voices->ReferenceTimeStamp();
    Beats(1);
    EXPECT_EQ(Voices->ReferenceTimeStamp(), lEarly);
}

TEST_F(ImitationFlow, AnUntimedWaitAwaitsTheAnswerAndRepeatsAfterEightSilentBars)
{
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    Voices->SetRecordedTempo(120);
    Flow.Add(fbiQuestionPlayStart, 0);
    Flow.SetAnswerRecordText("Now you");
    Flow.SetIsPlaying(piQuestionRecordAnswer);
    Beats(4);
    Beats({cBeatFinished});

    EXPECT_TRUE(Exercise.Calls.isEmpty()) << "the playback does not count as stopped";
    EXPECT_FALSE(Manager.IsReadOnly());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "Now you");
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoTextSub), "Take your time, and begin whenever you are ready.");
    EXPECT_TRUE(Host.AutoRepeatQuestionTimerEnabled());
    EXPECT_EQ(Shared.AutoRepeatQuestionTimer.Interval(), 8 * 2000);
}

TEST_F(ImitationFlow, APlayedCorrectAnswerEndsAsAnyPlayback)
{
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    Flow.Add(fbiQuestionPlayStart, 0);
    Flow.SetIsPlaying(piQuestionCorrectAnswer);
    Beats(2);
    Beats({cBeatFinished});
    EXPECT_EQ(Exercise.Calls, QStringList{"stop at end"});
    EXPECT_FALSE(Host.AutoRepeatQuestionTimerEnabled());
}

TEST_F(ImitationFlow, TheEndOfTheAnswerSectionEvaluates)
{
    Flow.Add(fbiQuestionPlayStart, 0);
    Flow.Add(fbiAnswerRecordStart, 4);
    Flow.Add(fbiQuestionPlayStart, 8);
    Flow.SetIsPlaying(piQuestionRecordAnswer);
    Beats(4);
    EXPECT_FALSE(Manager.IsReadOnly()) << "the answer opens a beat early";
    Beats(5);
    EXPECT_EQ(Exercise.Calls, QStringList{"evaluate"});
}

TEST_F(ImitationFlow, ATimedWaitPlaysTheQuestionAgainAfterFourSilentBarsWithoutStopping)
{
    Voices->Add(MakeVoice("C4/4 D4 E4 F4", tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion));
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatTimedWaitForBars);
    Voices->SetWaitingForAnswer(true);
    gMidiPlayer->SetOnPlayerNotification([this](int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat) {
        Flow.HeartBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, 0);
    });
    gMidiPlayer->ClearAll();
    gMidiPlayer->SetTempo(120, tNoteValue::nvQuarter);
    Flow.Clear();
    Flow.SetQuestionPlayText("Listen");
    Flow.SetBarsInQuestion(1);
    Flow.SetAutoBarPlaying(true);
    Flow.SetBeatFromPlayer(fbiQuestionPlayStart);
    gMidiPlayer->AddVoiceList(*Voices);
    Flow.SetBeatFromPlayer(fbiAnswerRecordStart);
    gMidiPlayer->AddBarsMetro(1, Voices->TimeSignature(), true);
    Flow.SetIsPlaying(piQuestionRecordAnswer);
    gMidiPlayer->PlayBuffer(true);

    EXPECT_EQ(Flow.BarsWaitedForAnswer(), -1);
    // The question, and four bars of waiting at two seconds a bar: the last beat of the fourth brings it back.
    TestClock().Advance(9000);
    ASSERT_EQ(Flow.FlowSections().Count(), 2);
    EXPECT_EQ(Flow.BarsWaitedForAnswer(), 3);
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoTextSub), "Your turn: repeat it, in time.");
    TestClock().Advance(900);
    ASSERT_EQ(Flow.FlowSections().Count(), 4);
    EXPECT_EQ(Flow.FlowSections().At(2).Section, fbiQuestionPlayStart);
    EXPECT_EQ(Flow.FlowSections().At(2).Beat, 20);
    EXPECT_TRUE(Manager.IsReadOnly()) << "the student listens again";
    TestClock().Advance(2000);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoText), "Listen");
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoTextSub), "") << "no turn while the melody plays";
    EXPECT_TRUE(Exercise.Calls.isEmpty());
    TestClock().Advance(200);
    EXPECT_EQ(Text(tExcGuiProperty::egpInfoTextSub), "Your turn: repeat it, in time.");

    gMidiPlayer->ClearAll();
    Midi.PlayToEnd();
}

TEST_F(ImitationFlow, TheFirstNoteOfAnUntimedAnswerStartsItsRecording)
{
    Voices->Add(MakeVoice("C4/4 D4 E4 F4", tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion));
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    gMidiPlayer->SetOnPlayerNotification([this](int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat) {
        Flow.HeartBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, 0);
    });
    gMidiPlayer->ClearAll();
    Flow.Clear();
    Flow.SetBarsInQuestion(1);
    Flow.SetBeatFromPlayer(fbiQuestionPlayStart);
    gMidiPlayer->AddVoiceList(*Voices);
    Flow.SetIsPlaying(piQuestionRecordAnswer);
    gMidiPlayer->PlayBuffer(true);
    Midi.PlayToEnd();
    ASSERT_TRUE(Host.AutoRepeatQuestionTimerEnabled());
    Voices->SetWaitingForAnswer(true);

    Flow.FirstPitchReceived(OSGetTickCount(), true);
    EXPECT_FALSE(Host.AutoRepeatQuestionTimerEnabled());
    EXPECT_FALSE(Voices->WaitingForAnswer());
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    ASSERT_EQ(Flow.FlowSections().Count(), 1);
    EXPECT_EQ(Flow.FlowSections().At(0).Section, fbiAnswerRecordStart);
    EXPECT_TRUE(Flow.AutoBarPlaying());

    Midi.PlayToEnd();
    EXPECT_EQ(Exercise.Calls, QStringList{"evaluate"}) << "a recorded answer is judged when its bars are over";
}

TEST_F(ReadingFlow, TheFirstNoteOfATimedWaitBringsTheBarsOfTheAnswer)
{
    Voices->Add(MakeVoice("C4/4 D4 E4 F4 G4/1", tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion));
    Voices->SetAnswerWaitTiming(tAnswerWaitTiming::uatTimedWaitForBars);
    Flow.SetBarsInQuestion(2);
    const int cBar = 4 * 1680;
    struct tCase {
        bool FromNextBar;
        int NoteAfterMs;  ///< a bar is 2 s
        int AddedBars;
        int ReferenceMovedBars;
    };
    // A note in the first waited bar leaves one more bar to play; announced for the next bar it is early, and
    // with one bar fewer; late in the bar it begins the next one.
    for (const tCase& lCase : {tCase{false, 100, 1, 0}, tCase{true, 100, 0, 0}, tCase{true, 1900, 1, 1}}) {
        gMidiPlayer->ClearAll();
        Voices->SetWaitingForAnswer(true);
        Voices->SetReferenceTimeStamp(10000, 120);
        const int lReference = Voices->ReferenceTimeStamp();
        Voices->SetReferenceFromNextBar(lCase.FromNextBar);
        gMidiPlayer->AddBarsMetro(1, Voices->TimeSignature(), true);
        const int lBefore = gMidiPlayer->GetLongestTrackDuration();

        Flow.FirstPitchReceived(10000 + lCase.NoteAfterMs, false);
        EXPECT_EQ(gMidiPlayer->GetLongestTrackDuration() - lBefore, lCase.AddedBars * cBar) << lCase.NoteAfterMs;
        EXPECT_FALSE(Voices->WaitingForAnswer());
        EXPECT_EQ(Voices->ReferenceTimeStamp() - lReference, lCase.ReferenceMovedBars * 2000) << lCase.NoteAfterMs;
    }
    gMidiPlayer->ClearAll();
}

TEST_F(ReadingFlow, SectionsAfterAChangeOfMeterCountInTheNewMeter)
{
    gMidiPlayer->ClearAll();
    Flow.Clear();
    Flow.SetBeatFromPlayer(fbiQuestionPlayStart);
    gMidiPlayer->AddBarsMetro(1, Voices->TimeSignature(), true);
    Flow.SetNextTimeSignature(tTimeSignatureIndex::ts3_4);
    const tTimeSignature lThreeFour(tTimeSignatureIndex::ts3_4);
    gMidiPlayer->AddBarsMetro(2, lThreeFour, true);
    Flow.SetBeatFromPlayer(fbiAnswerRecordStart);
    ASSERT_EQ(Flow.FlowSections().Count(), 2);
    EXPECT_EQ(Flow.FlowSections().At(1).Beat, 4 + 2 * 3);

    Flow.SetNextTimeSignature(tTimeSignatureIndex::tsNotSet);
    Flow.SetBeatFromPlayer(fbiQuestionSection2);
    EXPECT_EQ(Flow.FlowSections().At(2).Beat, (4 * 1680 + 6 * 1680) / 1680);
    gMidiPlayer->ClearAll();
}

}  // namespace
