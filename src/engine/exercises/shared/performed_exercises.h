#pragma once

#include "engine/exercises/exc_base.h"

class tExcImitationFlow;
class tVoiceListRealTime;

/// What the melody and the rhythm reading have in common, over their own kind of performed exercise: the question
/// stands on the staff, and the student performs it at sight when ready, or at once when the next question follows
/// by itself. Made for `tExcRealTime` and `tExcClapRhythm` only.
template <class tPerformance>
class tExcReading : public tPerformance {
public:
    tExcReading(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void NewQuestion() override;
    void RepeatQuestion() override;
    void AutoNewQuestionTimerTimer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;

protected:
    using enum tExcGuiProperty;
    using enum tPlayItem;
    using tExcBase::cBtnNewQuestion;
    using tExcBase::cBtnRepeat;
    static constexpr int cBtnPlayAnswer = 2;
    static constexpr int cBtnThird = 3;

    /// The base's `NewQuestion`, which counts the question; a recording calls it once it has begun.
    void CountNewQuestion() { tPerformance::NewQuestion(); }
    /// What the student is to perform, as the info text says it before the answer.
    virtual QString ReadingTask() const = 0;
    /// Just before the base counts a new question.
    virtual void BeforeCountingNewQuestion() {}

    void LanguageChanged() override;
    void UpdateInfoText() override;
    /// The first steps of a recording: no next question meanwhile, the question's notes to be judged anew, and only
    /// button 1 for the stop. It shows the playing state when aRepeatPlays.
    void PrepareRecording(bool aRepeatPlays);
    /// While the answer is recorded, the question's other voices accompany it; a question of one voice is performed
    /// over the metronome, for as many bars as it has.
    void AccompanyRecording(const tVoiceListRealTime& aList, bool aNewQuestion);
};

/// What the melodic and the rhythm imitation have in common, over their own kind of performed exercise: the
/// question is heard, possibly several times, while the staff is hidden, and then performed back. With continuous
/// questions the next question is made into a second voice list while the answer is still being performed, so that
/// the player runs on into it. Made for `tExcRealTime` and `tExcClapRhythm` only.
template <class tPerformance>
class tExcImitation : public tPerformance {
public:
    /// With the buttons of an imitation and its bar lights; the staff is among what stays hidden until shown.
    tExcImitation(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void UpdateGUIfromExSetup() override;
    void NewQuestion() override;
    void Button3Function() override;
    void AutoNewQuestionTimerTimer() override { NewQuestion(); }
    void SetMaxPlayQuestion(int aValue) override;

protected:
    // Names of the base, which a template does not see by themselves.
    using enum tControlledSetting;
    using enum tExcGuiProperty;
    using enum tPlayItem;
    using tExcBase::cBtnRepeat;
    static constexpr int cBtnPlayAnswer = 2;
    static constexpr int cBtnThird = 3;

    void LanguageChanged() override;
    /// The player and the flow start empty, and the bar lights take the list's meter.
    void DoPrepareExercise() override;

    /// The base's `NewQuestion`, which counts the question; a recording calls it once it has begun.
    void CountNewQuestion() { tPerformance::NewQuestion(); }
    /// The line of the program's strings that tells how often the question is heard, "The rhythm plays twice.".
    virtual int HearingsLine() const = 0;
    /// Just before the recording of a new question begins.
    virtual void BeforeRecordingNewQuestion() {}
    /// Makes the question that was generated in advance the current one.
    virtual void SwapToNextVoiceList() = 0;

    bool CheckAutoNewQuestion() const override;
    tVoiceRoleSet GetSoloEnabledVoiceRoles() const override;

    /// The setup shows the staff while the question is heard.
    bool ShowStaffBefore() const;
    /// Button 3 plays the question once the staff is shown, and shows the staff before.
    void UpdateButton3Mode();
    /// The first steps of making a question: the one generated in advance, or a new one.
    void TakeOrGenerateQuestion();
    /// The last step of making a question: the bar lights learn its length. aWarning, with the flow's bars and the
    /// voice's, tells when they differ.
    void ShowBarsInQuestion(tCheckText aWarning);
    /// Makes the next question into `fNextVoiceList` when the last bar of the answer is playing and another question
    /// is to follow without a pause. False when none is to follow.
    bool GenerateNextQuestionInAdvance();
    /// While the question is heard only button 1 may act, as the stop of a repetition.
    void DisableButtonsWhileHearing(bool aNewQuestion, bool aRepeatShowsPlaying);
    /// The question is laid into the player, unless it is there already as the one made in advance. aWarning tells
    /// of such a question that the flow has not counted.
    void AddQuestionUnlessInAdvance(const tVoiceListQuestion& aVoiceList, bool aNewQuestion, bool aWithMetronome,
                                    tCheckText aWarning);
    /// The count-in of the answer, if any, and the start of its recording.
    void AddAnswerStart(const tTimeSignature& aMeter);
    /// The buttons once the performance has stopped.
    void EnableButtonsAfterStop();
    /// After the last forced hearing the silence is the answer.
    void EvaluateAfterLastHearing();
    tExcImitationFlow& ImitationFlow() const;

    bool fIsGeneratedInAdvance = false;
    std::shared_ptr<tVoiceListQuestion> fNextVoiceList;
    bool fSkipAutoNewQuestion = false;
    bool fButton3PlaysAnswer = false;
};
