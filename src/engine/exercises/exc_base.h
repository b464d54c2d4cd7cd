#pragma once

#include "answers/mngr_events.h"
#include "engine/exercises/base/control_settings.h"
#include "engine/exercises/base/exercise_defs.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/base/shared_resources.h"
#include "engine/exercises/base/statistics.h"
#include "engine/exercises/exercise_host.h"
#include "engine/flows/exc_base_flow.h"
#include "foundation/events.h"
#include "music/lists/voice_list_question.h"
#include "users/settings/user_preferences.h"

class tCourseLesson;
class tExSetupBase;
class tInstMsgData;
class tMngrBase;
class tMngrDragTone;
enum class tAudioProcessingType;
enum class tToneInsertion;

/// What the fourteen exercises have in common. An exercise owns its generator, evaluator, flow and voice list, and
/// knows no widget: the screen follows its `GUIState`, and the student's input comes through its instrument manager.
///
/// One of each lives as long as the kernel. All of it runs on the main thread. The bodies are in base/, by concern.
class tExcBase : public iFlowExerciseAxs {
public:
    /// Constructs an exercise, and then does what a constructor cannot: call its virtual operations.
    template <std::derived_from<tExcBase> T, class... A>
    static std::unique_ptr<tExcBase> Create(iExerciseHost& aHost, A&&... aArguments)
    {
        std::unique_ptr<tExcBase> lExercise = std::make_unique<T>(aHost, std::forward<A>(aArguments)...);
        lExercise->AfterConstruction();
        return lExercise;
    }
    Q_DISABLE_COPY_MOVE(tExcBase)
    ~tExcBase() override;

    // What it is

    tExerciseID ExerciseID() const { return fExerciseID; }
    /// Its name, as the program's strings have it.
    QString ExerciseTitle() const;
    tExerciseProperties ExerciseProperties() const { return fExerciseProperties; }
    bool ExerciseProperty(tExerciseProperty aProperty) const { return fExerciseProperties.Contains(aProperty); }
    bool Option(tExerciseOption aOption) const { return fExerciseOptions.Contains(aOption); }
    void SetOption(tExerciseOption aOption, bool aValue) { fExerciseOptions.Set(aOption, aValue); }
    tManagerID WantedManager() const { return fWantedManager; }
    tToneInsertion WantedToneInsertion() const { return fWantedToneInsertion; }
    tCleffSettingV6 StaffClefSetting() const { return fStaffClefSetting; }
    bool NewExerciseMode() const { return fNewExerciseMode; }
    /// Set where the rhythm to be answered has rests, so that each of its notes must be held for its full length.
    bool RequireSustainedRhythm() const { return fRequireSustainedRhythm; }
    void SetRequireSustainedRhythm(bool aValue) { fRequireSustainedRhythm = aValue; }
    /// How the microphone is to be understood.
    tAudioProcessingType AudioProcessingType() const;

    // Its parts

    tExGuiState& GUIState() { return fGUIState; }
    const tExGuiState& GUIState() const { return fGUIState; }
    tExControlSettings& ControlSettings() { return fControlSettings; }
    const tExControlSettings& ControlSettings() const { return fControlSettings; }
    const tExerciseStatistics& Stats() const { return fStats; }
    const tPracticeTime& PracticeTime() const { return fPracticeTime; }
    tBasicVoiceGenerator& QuestionGenerator() const { return *fQuestionGenerator; }
    /// The exercise's own kind of generator, as its definition made it.
    template <std::derived_from<tBasicVoiceGenerator> T>
    T& GeneratorAs() const
    {
        return dynamic_cast<T&>(*fQuestionGenerator);
    }
    /// Null for an exercise that scores by itself.
    tBasicAnswerEvaluator* AnswerEvaluator() const { return fAnswerEvaluator.get(); }
    tExcBaseFlow& Flow() const { return *fFlow; }
    /// The exercise's own kind of flow, as its definition made it.
    template <std::derived_from<tExcBaseFlow> T>
    T& FlowAs() const
    {
        return dynamic_cast<T&>(*fFlow);
    }
    /// Null until the exercise is first selected.
    tVoiceListQuestion* VoiceList() const { return fVoiceList.get(); }
    /// Null until the exercise is first selected, and again when another exercise has taken the manager over.
    tMngrBase* InstrumentManager() const { return fManager; }
    /// The manager as the kind that the exercise works with; null without one, and with a warning for another kind.
    template <class T>
    T* ManagerAs(tCheckText aWrongKind) const
    {
        auto* lManager = dynamic_cast<T*>(fManager);
        if (fManager && !lManager)
            WarnInternal(aWrongKind);
        return lManager;
    }
    /// The exercise and the manager may be destroyed in either order.
    void SetInstrumentManager(tMngrBase* aManager);
    /// The exercise list lends them to the selected exercise only.
    void SetSharedRessources(tExerciseSharedRessources* aSharedRes) { fSharedRes.SetSharedRessource(aSharedRes); }
    tExerciseSharedRessources* SharedRessources() const { return fSharedRes.SharedRessource(); }

    // States

    tExerciseState ExerciseState() const { return fExerciseState; }
    /// Paused or active.
    bool IsSelected() const { return fExerciseState != tExerciseState::esNotSelected; }
    bool IsActive() const { return fExerciseState == tExerciseState::esSelectedActive; }
    /// For the exercise list. A step that fails is reported, and the new state holds.
    void SetExerciseState(tExerciseState aValue);
    /// Starts a new run, in any state, and forgets the setup: apply one again before the next question.
    virtual void ResetExercise();

    // What is practised

    /// The current lesson again only brings its setup back after a reset. None leaves the exercise without a setup.
    void SetLesson(const std::shared_ptr<tCourseLesson>& aLesson);
    void SetCustomExSetup(const std::shared_ptr<tExSetupBase>& aExSetup);
    const std::shared_ptr<tCourseLesson>& CurrentLesson() const { return fCurrentLesson; }
    const std::shared_ptr<tExSetupBase>& ExerciseSetup() const { return fExerciseSetup; }
    /// Free practice: there is no lesson.
    bool IsCustomizedExercise() const { return !fCurrentLesson; }
    int QuestionsInLesson() const { return fQuestionsInLesson; }
    /// Asked after the others, while the score is below `ResultCorrectLevel`.
    int SupplementalQuestions() const { return fSupplementalQuestions; }
    int ResultCorrectLevel() const;
    int ResultFailLevel() const;
    /// Of the present question or, before the first, whether any can have it.
    bool HasRhythm() const;
    virtual bool HasLeadInBars() const;
    /// Brings the screen into line with the setup. With `epPresentQuestionOnShow` it also asks the first question.
    virtual void UpdateGUIfromExSetup();
    void SetExampleMode(bool aExampleMode);
    /// Writes an example for the lesson's introduction. The base only empties the list and its staves.
    virtual void MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex);
    /// Sets the MIDI player up for this exercise's sound; also for the examples of the lesson's introduction.
    virtual void ConfigureMidiPlayer(bool aAllowMetronome);

    // The question. An exercise generates and plays first, and then calls the base's `NewQuestion`.

    virtual void NewQuestion();
    virtual void RepeatQuestion() = 0;
    virtual void Button2Function() = 0;
    virtual void Button3Function() = 0;
    virtual void DoPlayTonic() {}
    virtual void AutoNewQuestionTimerTimer() = 0;
    /// The base judges the result that the exercise has put into the statistics.
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    /// A beat of the exercise's own playback.
    virtual void ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aPlayerTicks);
    bool Answered() const { return fAnswered; }
    void SetAnswered(bool aValue) override;
    bool CorrectAnswer() const { return fCorrectAnswer; }
    bool LastQuestionIsAnswered() const;
    bool LastQuestionIsAsked() const;

    // The student's settings

    /// To be called after the setting was changed in `ControlSettings`.
    virtual void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate);
    /// 0 is no limit.
    int MaxPlayQuestion() const;
    virtual void SetMaxPlayQuestion(int aValue);
    /// Seconds; 0 is no limit.
    int AnswerTimeLimit() const;
    void SetAnswerTimeLimit(int aSeconds);
    /// With aOnlyDefinedTempo, the question's own even when the student has chosen another.
    int GetTempo(bool aOnlyDefinedTempo) const;
    /// Holds for this run; in free practice a fixed tempo also goes into the setup.
    void SetTempo(int aTempo);
    void SetNoteArticulation(tNoteArticulationFileV6 aNoteArticulation);
    virtual void SetEvaluateNoteLength(bool /*aValue*/) {}
    /// Kept in the student's preferences.
    int StaffZoom() const;
    void SetStaffZoom(int aZoom);

    // Sound and instruments

    void SendMidiProgramChanges() const;
    void RefreshInstruments(bool aShowEvaluationAnimation);
    void SetPlayCursorEnabled(bool aValue);
    void ResetPlayCursor();
    bool SelectedItemEnabled() const;
    virtual void SetSelectedItemEnabled(bool aValue);
    virtual bool SoloEnabled() const;

    // Practice time

    void TimeStart();
    void TimeStop();
    /// Keeps the time running, or starts it again after the student was idle.
    void UserShowedActivity();

protected:
    using enum tControlledSetting;
    using enum tExcGuiProperty;
    using enum tExerciseProperty;
    using enum tPlayItem;

    // The control buttons. The other two differ between the exercises.
    static constexpr int cBtnNewQuestion = 0;
    static constexpr int cBtnRepeat = 1;

    tExcBase(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);
    /// The base starts to follow the language.
    virtual void AfterConstruction();
    /// Sets the captions of the control buttons.
    virtual void LanguageChanged();

    // States and setup. Overrides call the base.

    /// On every selection.
    virtual void DoPrepareExercise();
    virtual void DoActivateExercise();
    /// Hands the setup to the generator, the evaluator and the control settings.
    virtual void UpdateExerciseFromExSetup();
    /// A manager has been attached.
    virtual void ManagerChanged();
    virtual void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger);
    /// The manager's `PlayTones` has been set.
    virtual void PlayTonesChanged() {}
    /// The logged-in user's; throws when there is none.
    tUserPreferences& UserPreferences() const;

    // The voice list

    virtual std::shared_ptr<tVoiceListQuestion> CreateVoicelist() = 0;
    /// Once, for the exercise's own list.
    virtual void ConfigVoicelist() { ConfigAVoicelist(*fVoiceList); }
    /// Adds the staves and the question voice, also to the list of an example.
    virtual void ConfigAVoicelist(tVoiceListQuestion& /*aVoiceList*/) {}
    /// Creates and configures the list, unless it exists.
    void CheckCreateVoicelist();
    /// Empties a list for the next question: null stands for the exercise's own, which need not exist. Besides the
    /// question and edit voices, aVoices stay in it.
    virtual void ResetVoices(tVoiceListQuestion* aVoiceList = nullptr, bool aResetStaves = true, tVoices aVoices = {});
    /// Adds the staves on which the right answer is shown below a wrong one.
    virtual void CreateStaves();
    /// The question that aAnswerVoice answers; without one, that of the edit voice, or else the selected one.
    /// Null, with a warning, when there is none.
    tVoicePtr GetQuestionVoice(const tVoiceStaff* aAnswerVoice = nullptr) const;
    tVoices GetQuestionVoices() const;
    /// The first question voice of the exercise's list, asked without a warning: null before the list has one.
    tVoicePtr QuestionVoice() const { return fVoiceList ? fVoiceList->QuestionVoiceFirst() : nullptr; }
    bool QuestionHasNotes(int aCount) const;
    bool UsesScoreLibrary() const;
    void UpdateSheetOptions();
    void UpdateToneRangeLimits(tToneRange aRange);
    virtual tVoiceRoleSet GetSelectedVoiceEnabledVoiceRoles() const;
    virtual tVoiceRoleSet GetSoloEnabledVoiceRoles() const;
    void UpdateSelectedItemEnabled();
    void UpdateSelectedVoiceEnabled();
    void UpdateSoloEnabled();

    // The question

    /// An exercise generates its voices first, and then calls the base.
    virtual void MakeQuestion();
    /// Spaces the notes of a generated question or example by the shortest of them; without a meter they all stand as
    /// whole notes.
    static void SpaceByShortestNote(tVoiceListStaff& aVoiceList);
    /// The rating, the sound and the answer time.
    virtual void ShowResult(int aResult);
    /// Shows the right answer beside the student's, or hides it again for the next question.
    virtual void SetShowAnswer(bool aValue) = 0;
    virtual bool GetCorrectAnswer(const tVoiceStaff* aAnswerVoice) const;
    /// Whether the next question follows the latest answer by itself.
    virtual bool CheckAutoNewQuestion() const;
    virtual void Timer_AutoRepeatQuestionTimer();
    bool NoQuestionAskedYet() const { return fStats.QuestionsAsked() == 0; }
    /// Unlike `Answered`, false after a reset.
    bool HasAnsweredQuestion() const { return fAnswered && !NoQuestionAskedYet(); }
    /// Unless there is no limit, or it is running already.
    void StartAnswerTimeLimitTimer();
    /// What is left of the limit while it runs for an open question, else all of it.
    int AnswerSecondsLeft() const;
    void UpdateQuestionProgress();

    // Steps of the exercises whose answer is entered at leisure and then evaluated.

    /// Empties the player and the flow before aPlayItem is laid into them, and tells the player whether the tonic
    /// comes first; answers that.
    bool ClearPlayerFor(tPlayItem aPlayItem);
    /// The question starts after the lead-in; a tonic heard without count-in is shown until it does.
    void MarkQuestionPlayStart(bool aTonic, bool aCountIn);
    /// Once the question has stopped playing: a stop by the student counts as pausing the replays when they are
    /// unlimited, and the time limit and the repetition timer of an open question run.
    void ResumeWaitingForAnswer(bool aStoppedByUser);
    /// Applies aStep to every answer voice of the list.
    void ForEachAnswerVoice(const std::function<void(tVoiceEdit& aAnswerVoice)>& aStep) const;
    /// The answer voice shows its first tone, or hides it, as the student's setting says.
    void ShowFirstTone(tVoiceEdit& aAnswerVoice) const;
    /// `ShowFirstTone` for every answer voice.
    void ShowFirstTones() const;
    /// What these exercises share when the student changes a setting: `lsWave` switches the recording of the
    /// manager that aManager finds, `lsShowFirstTone` shows or hides the first tones when aShowsFirstTones, and
    /// `lsToneNaming` renews the info text of an open question.
    void AnswerSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate,
                              const std::function<tMngrDragTone*()>& aManager, bool aShowsFirstTones);
    /// Ends the playback and the timers before an answer is evaluated. aStep follows the steps.
    void StopForEvaluation(int& aStep);
    /// Plays what has been laid into the player.
    void StartPlaying(tPlayItem aPlayItem, const QString& aQuestionPlayText);
    /// A score of the library plays its accompaniment softer when its setup asks for that.
    void ReduceScoreAccompaniment();
    /// Starts the player on what has been laid into it, the flow moving the bar marker as the bars pass.
    void PlayFollowingBars();
    /// Plays aList as the right answer after what the player holds: the question is heard even where the setup
    /// mutes it for the student.
    void PlayRightAnswer(const tVoiceListStaff& aList);
    /// What follows the scoring of an answer: the statistics, the texts and the result, the right answer shown, and
    /// the timer of the next question. aStep follows the steps, for the report of a failure.
    void ShowEvaluatedAnswer(int aResult, int& aStep);
    /// The evaluation once there is one, or else the question; below it what to do next.
    void ShowQuestionOrEvaluationTexts(bool aShowEvaluation, const QString& aEvaluationExtraText,
                                       const std::function<QString()>& aQuestionText,
                                       const std::function<QString()>& aQuestionExtraText);
    void UpdatePlayTones();

    // Texts and buttons

    virtual void UpdateInfoText() = 0;
    virtual void UpdateTimeLimitText();
    void SetInfoText(const QString& aValue);
    /// Only while selected.
    void SetInfoTextSub(const QString& aValue);
    void SetCtrlButton(int aIndex, const QString& aCaption, tCtrlBtnImageKind aImageIndex);
    void SetCtrlBtnCaption(int aIndex, const QString& aCaption);
    void NotifyQuestionAndScoreChanged() { fSharedRes.QuestionAndScoreChanged(); }

    iExerciseHost& fHost;
    tExGuiState fGUIState;
    tExControlSettings fControlSettings;
    tExerciseStatistics fStats;
    tExSharedRessourceHost fSharedRes;
    std::shared_ptr<tVoiceListQuestion> fVoiceList;
    QString fEvaluationText;
    bool fCorrectAnswer = false;
    /// A question that is answered wrongly comes again.
    bool fAdaptiveQuestions = false;
    bool fRequireSustainedRhythm = false;

    // For the constructors of the exercises.
    tManagerID fWantedManager = tManagerID::mIdNotSet;
    tToneInsertion fWantedToneInsertion;
    tCleffSettingV6 fStaffClefSetting = tCleffSettingV6::csAutoGF;
    tStaffZoomIndex fStaffZoomIndex = tStaffZoomIndex::zixOneSingleLine;
    /// The voices are made anew for every question, each with an answer voice of its own.
    bool fNewExerciseMode = false;

private:
    void DoPauseExercise();
    void DoDeselectExercise();
    /// Button 2 no longer shows the answer playing, or button 1 the question.
    void ShowButtonsBeforePlaying(tPlayItem aPlayItem);
    /// The tonic is heard before a new question when the setup wants it, and alone as the lead-in.
    bool PlaysTonicBefore(tPlayItem aPlayItem) const;
    /// The parts of the setup that live in the voice list. False for a setup without pitches.
    bool ApplySetupToVoiceList();
    void TakeOverTimers();
    void PreloadResultSounds() const;
    void Timer_QuestionTimeLimitEvent();
    /// Scores the question that waits for its answer, as its time runs out or the student leaves it; also while the
    /// lesson introduction shows examples of the exercise, as the question was drawn as a real one.
    void EvaluateWaitingQuestion();
    void UpdateRhythmSettings();
    void SetPlayerTempo() const;
    void PlayResultSound(int aResult) const;
    bool PlayCursorAtCountIn() const;
    bool CanChangeSelectedVoice() const;

    const tExerciseID fExerciseID;
    tExerciseProperties fExerciseProperties;
    tExerciseOptions fExerciseOptions;
    std::unique_ptr<tBasicVoiceGenerator> fQuestionGenerator;
    std::unique_ptr<tBasicAnswerEvaluator> fAnswerEvaluator;
    std::unique_ptr<tExcBaseFlow> fFlow;
    tMngrBase* fManager = nullptr;
    std::shared_ptr<tExSetupBase> fExerciseSetup;
    std::shared_ptr<tCourseLesson> fCurrentLesson;
    tPracticeTime fPracticeTime;
    tExerciseState fExerciseState = tExerciseState::esNotSelected;
    int fQuestionsInLesson = 5;
    int fSupplementalQuestions = 0;
    int fUserModifiedTempo = 0;  ///< 0 for none
    bool fAnswered = false;
    tSubscription fLanguageLoaded;
};
