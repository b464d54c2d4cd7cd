// The exercise base: one question, from asking it to judging the answer, and the student's settings.

#include "answers/managers/mngr_drag_tone.h"
#include "engine/exercises/exc_base.h"
#include "engine/strings.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "music/voices/voice_edit.h"
#include "questions/generators/voice_generator.h"
#include "questions/setups/pitch_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "sound/midi/midi_player.h"
#include "users/results/result_info.h"

#include <QScopeGuard>

namespace {

/// The voices that an answered question lets the student select, and solo.
constexpr tVoiceRoleSet cAnsweredSelectedRoles{tVoiceRole::vrQuestion, tVoiceRole::vrAnswer, tVoiceRole::vrAccompany};
constexpr tVoiceRoleSet cAnsweredSoloRoles{tVoiceRole::vrQuestion, tVoiceRole::vrAnswer};
constexpr tVoiceRoleSet cOpenQuestionRoles{tVoiceRole::vrAnswer};
/// The voices that can be heard alone.
constexpr tVoiceRoleSet cSoloableRoles{tVoiceRole::vrQuestion, tVoiceRole::vrAccompany};

/// The exercises whose staff is a score, with voices to select.
constexpr tExerciseSet cSheetOptionExercises{
    tExerciseID::excRhythmImit, tExerciseID::excRhythmRead, tExerciseID::excMelodyDict, tExerciseID::excChordProg,
    tExerciseID::excRhythmDict, tExerciseID::excMelodyRead, tExerciseID::excMelodyImit};

/// The exercises that follow the rhythm of each question.
constexpr tExerciseSet cRhythmFollowingExercises{tExerciseID::excMelodyDict, tExerciseID::excMelodyRead,
                                                 tExerciseID::excMelodyImit};

}  // namespace

// The question

void tExcBase::NewQuestion()
{
    SetPlayCursorEnabled(true);
    UpdateSelectedItemEnabled();
    UpdateSelectedVoiceEnabled();
    UpdateSoloEnabled();
    fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
    NotifyQuestionAndScoreChanged();
    if (IsActive())
        fGUIState.SetBooleanValue(egpInitialHintsVisible, false);
    fPracticeTime.QuestionPresented();
    fGUIState.NotifyGUI(egpStaffScrollToStart);
}

void tExcBase::MakeQuestion()
{
    if (!fNewExerciseMode) {
        fFlow->SetBarsInQuestion(0);
        if (const tVoicePtr lQuestion = fVoiceList ? fVoiceList->QuestionVoiceSelected() : nullptr) {
            lQuestion->SetHideNotes(true);
            fFlow->SetBarsInQuestion(lQuestion->BarCount());
        }
    }
    UpdateSheetOptions();
    if (fVoiceList)
        fVoiceList->Key().SetTonicTonesHidden(false);
    // In free practice a question that replaces an unanswered one is not asked anew.
    if (!IsCustomizedExercise() || fStats.Answered())
        fStats.QuestionIsNowAsked();
    fGUIState.SetIntegerValue(egpQuestionProgSelected, fStats.QuestionsAsked() - 1);
    if (cRhythmFollowingExercises.Contains(fExerciseID))
        UpdateRhythmSettings();
    if (fExerciseSetup && fExerciseSetup->TempoControl() == tExSetupTempoControl::tclQuestionTempo) {
        if (fQuestionGenerator->TempoChanged())
            fUserModifiedTempo = -1;
        fHost.ChangeTempo(GetTempo(false), 0);
    } else {
        SetPlayerTempo();
    }
}

void tExcBase::MakeExample(tVoiceListQuestion& aVoiceList, int /*aSelectedIndex*/)
{
    aVoiceList.Clear();
    aVoiceList.Staves().Clear();
}

void tExcBase::SpaceByShortestNote(tVoiceListStaff& aVoiceList)
{
    aVoiceList.SheetParams().SetShortestNoteValue(
        aVoiceList.TimeSignature().HasRhythm() ? aVoiceList.GetShortestNoteValue(true) : tNoteValue::nvWhole);
}

void tExcBase::ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aPlayerTicks)
{
    fFlow->HeartBeat(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, aPlayerTicks);
}

// The answer

void tExcBase::SetAnswered(bool aValue)
{
    fAnswered = aValue;
    if (fManager) {
        fManager->SetIsAnswered(HasAnsweredQuestion());
        fManager->SetUndoEnabled(aValue && ExerciseProperty(epCanUndo));
        fManager->ClearUndo();
    }
    fFlow->SetQuestionIsAnswered(aValue);
    fFlow->UpdatePlayQuestionLimitText();
    UpdateTimeLimitText();
    UpdatePlayTones();
    UpdateSelectedItemEnabled();
    UpdateSelectedVoiceEnabled();
    UpdateSoloEnabled();
}

void tExcBase::EvaluateAnswer()
{
    fCorrectAnswer = fStats.LastResult() >= ResultCorrectLevel();
    UpdateQuestionProgress();
}

void tExcBase::ShowResult(int aResult)
{
    if (Option(tExerciseOption::eoUsesPercentEvaluation)) {
        fGUIState.SetIntegerValue(egpStarRating, ScorePercentToGrade(aResult));
        fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
    } else {
        fGUIState.SetIntegerValue(egpThumpsUpDown, aResult == 100 ? 1 : -1);
    }
    // A question that follows at once needs no sound in between.
    const bool lNextAtOnce =
        CheckAutoNewQuestion() && !fFlow->GetHasCountInBar(false)
        && (!fControlSettings.Available(lsAutoNewQuestionDelay) || fControlSettings.AutoNewQuestionDelay() == 0);
    if (!lNextAtOnce)
        PlayResultSound(aResult);
    fPracticeTime.QuestionAnswered();
    if (LastQuestionIsAnswered())
        SetCtrlBtnCaption(cBtnNewQuestion, ProgStr(str::FinishLesson));
}

bool tExcBase::GetCorrectAnswer(const tVoiceStaff* aAnswerVoice) const
{
    // In a dictation of several voices, one voice may be right while the whole answer is not.
    if (fCorrectAnswer || !fNewExerciseMode || !aAnswerVoice)
        return fCorrectAnswer;
    return aAnswerVoice->QuestionRelation() == tQuestionRelation::qrCorrect;
}

bool tExcBase::CheckAutoNewQuestion() const
{
    switch (fControlSettings.AutoNewQuestionType()) {
    case tAutoNewQuestionType::anqDisabled: return false;
    case tAutoNewQuestionType::anqAlways: return true;
    case tAutoNewQuestionType::anqIfAboveThreshold:
        if (fControlSettings.Available(lsAutoNewQuestionThreshold))
            return fStats.LastResult() >= fControlSettings.IntegerValue(lsAutoNewQuestionThreshold);
        return fCorrectAnswer;
    }
    return false;
}

bool tExcBase::LastQuestionIsAnswered() const
{
    if (fQuestionsInLesson <= 0)
        WarnInternal("tExcBase.LastQuestionIsAnswered: QuestionsInLesson=0");
    // The supplemental questions are asked only while the score is below the level of a right answer.
    if (fStats.TotalScore() < ResultCorrectLevel())
        return fStats.QuestionsAnswered() >= fQuestionsInLesson + fSupplementalQuestions;
    return fStats.QuestionsAnswered() >= fQuestionsInLesson;
}

bool tExcBase::LastQuestionIsAsked() const
{
    if (fQuestionsInLesson < 1)
        WarnInternal("tExcBase.LastQuestionIsAsked: QuestionsInLesson=0");
    return fStats.QuestionsAsked() >= fQuestionsInLesson + fSupplementalQuestions;
}

void tExcBase::UpdateQuestionProgress()
{
    // A repeated attempt leaves the display as it is.
    if (!fGUIState.IsVisible(tVisibleElement::ewQuestionProgress) || !IsSelected()
        || fStats.QuestionRepeatedAsked() > 1)
        return;
    if (LastQuestionIsAnswered())
        fGUIState.SetIntegerValue(egpQuestionProgSupplQuestions, 0);
    tQuestionProgResult lResult = tQuestionProgResult::qprWrong;
    if (fCorrectAnswer)
        lResult = tQuestionProgResult::qprRight;
    else if (IsCustomizedExercise() && fStats.LastResult() >= ResultFailLevel())
        lResult = tQuestionProgResult::qprPartlyRight;
    fGUIState.SetIntegerValue(egpQuestionProgSetResult, Ord(lResult));
}

void tExcBase::StopQuestion(bool /*aStoppedByUser*/, bool aEndOfPlayback)
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(!aEndOfPlayback, true);
    fFlow->PlayingStopped();
    if (IsActive() && !ExerciseProperty(epCanContinousQuestions) && fAnswered && CheckAutoNewQuestion())
        fSharedRes.SetAutoNewQuestionTimerEnabled(true);
}

void tExcBase::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& /*aData*/,
                            int /*aDataInteger*/)
{
    if (&aSender != fManager) {
        WarnInternal("tExcBase.ManagerEvent: Received an event from unregistered manager");
        return;
    }
    switch (aEvent) {
    case tManagerEvent::meManagerUnregister:
        fManager = nullptr;
        fFlow->SetInstrumentManager(nullptr);
        break;
    case tManagerEvent::meVoiceChanged:
    case tManagerEvent::meUserIsActive: UserShowedActivity(); break;
    case tManagerEvent::meRequestEvaluate: EvaluateAnswer(); break;
    case tManagerEvent::meDragStart:
        if (!fAnswered)
            fGUIState.SetStringValue(egpInfoTextSubTmp, ProgStr(str::NoteIsHeld));
        break;
    case tManagerEvent::meDragStop: fGUIState.SetStringValue(egpInfoTextSubTmp, QString()); break;
    default: break;
    }
}

// Timers

void tExcBase::Timer_AutoRepeatQuestionTimer()
{
    Guarded("tExcBase.Timer_AutoRepeatQuestionTimer", [&] {
        if (ExerciseProperty(epUsesClapInput) || (ExerciseProperty(epRealTimePitchInput) && QuestionHasNotes(2))) {
            WarnInternal("tExcBase.Timer_AutoRepeatQuestionTimer: Auto repeat of question does not make sense in "
                         "real-time exercises");
            return;
        }
        // The options' switch may arm the timer before the first question.
        if (fAnswered || NoQuestionAskedYet() || !fFlow->CheckAllowReplay()) {
            fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
            return;
        }
        if (ExerciseProperty(epRealTimePitchInput) && fManager)
            fManager->SetReadOnly(true);
        RepeatQuestion();
    });
}

void tExcBase::StartAnswerTimeLimitTimer()
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (AnswerTimeLimit() <= 0 || !lShared || lShared->AnswerTimeLimitTimer.Enabled())
        return;
    lShared->AnswerTimeLimitTimer.Tag = AnswerTimeLimit();
    lShared->AnswerTimeLimitTimer.SetEnabled(true);
}

void tExcBase::Timer_QuestionTimeLimitEvent()
{
    Guarded("tExcBase.Timer_QuestionTimeLimitEvent", [&] {
        tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
        if (!lShared) {
            WarnInternal("tExcBase.Timer_QuestionTimeLimitEvent: Sender is wrong type");
            return;
        }
        tSharedTimer& lTimer = lShared->AnswerTimeLimitTimer;
        --lTimer.Tag;
        UpdateTimeLimitText();
        if (lTimer.Tag > 0)
            return;
        lTimer.SetEnabled(false);
        if (!fAnswered)
            EvaluateWaitingQuestion();
    });
}

void tExcBase::EvaluateWaitingQuestion()
{
    const auto lRestore =
        qScopeGuard([this, lExample = fQuestionGenerator->ExampleMode()] { SetExampleMode(lExample); });
    SetExampleMode(false);
    EvaluateAnswer();
}

int tExcBase::AnswerSecondsLeft() const
{
    const tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (lShared && lShared->AnswerTimeLimitTimer.Enabled() && !fAnswered)
        return lShared->AnswerTimeLimitTimer.Tag;
    return AnswerTimeLimit();
}

void tExcBase::UpdateTimeLimitText()
{
    if (!IsSelected())
        return;
    QString lText;
    if (AnswerTimeLimit() > 0)
        if (const int lSeconds = AnswerSecondsLeft(); lSeconds > 0)
            lText = ProgStr(str::SecondsLeft, lSeconds);
    fGUIState.SetStringValue(egpTimeLimitText, lText);
}

// A new run

void tExcBase::ResetExercise()
{
    fStats.Clear();
    const bool lWasTiming = fPracticeTime.IsRunning();
    fPracticeTime.NewRun();
    Guarded("tExcBase.ResetExercise", [&] {
        fGUIState.NotifyGUI(egpQuestionProgReset);
        fGUIState.NotifyGUI(egpStopPlaying);
        if (IsSelected()) {
            NotifyQuestionAndScoreChanged();
            if (lWasTiming)
                TimeStart();
        }
        fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
        SetCtrlBtnCaption(cBtnNewQuestion, ProgStr(str::NewQuestion));
        // A setup must be applied again before the next question.
        fExerciseSetup = nullptr;
        fQuestionGenerator->Reset();
        fUserModifiedTempo = -1;
    });
}

// The student's settings

void tExcBase::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    switch (aSetting) {
    case lsPlayToneOnClick: UpdatePlayTones(); break;
    case lsPlayCountIn:
        if (IsActive())
            ConfigureMidiPlayer(true);
        if (fVoiceList)
            fVoiceList->SheetParams().SetOption(tSheetParamsOption::soPlayCursorAtCountIn, PlayCursorAtCountIn());
        break;
    case lsMaxPlayQuestion:
        if (fControlSettings.Available(lsMaxPlayQuestion) && !ExerciseProperty(epCanContinousQuestions))
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, fFlow->CheckAllowReplay() && QuestionHasNotes(1));
        break;
    case lsToneNaming:
        if (aAllowGUIupdate)
            RefreshInstruments(false);
        break;
    default: break;
    }
}

int tExcBase::MaxPlayQuestion() const
{
    return fControlSettings.IntegerValue(lsMaxPlayQuestion);
}

void tExcBase::SetMaxPlayQuestion(int aValue)
{
    fControlSettings.SetIntegerValue(lsMaxPlayQuestion, aValue);
    fFlow->UpdatePlayQuestionLimitText();
}

int tExcBase::AnswerTimeLimit() const
{
    return fControlSettings.IntegerValue(lsAnswerTimeLimit);
}

void tExcBase::SetAnswerTimeLimit(int aSeconds)
{
    fControlSettings.SetIntegerValue(lsAnswerTimeLimit, aSeconds);
    UpdateTimeLimitText();
}

void tExcBase::UpdatePlayTones()
{
    if (!fManager)
        return;
    const bool lPlayTones =
        fControlSettings.Checked(lsPlayToneOnClick) || (ExerciseProperty(epAlwaysInputSoundWhenAnswered) && fAnswered);
    fManager->SetPlayTones(lPlayTones);
    fGUIState.SetBooleanValue(egpSilentModeSymbol, !fManager->PlayTones());
    PlayTonesChanged();
}

void tExcBase::UpdateToneRangeLimits(tToneRange aRange)
{
    if (!fVoiceList || !fManager)
        return;
    fVoiceList->SetToneRangeLimits(aRange);
    fVoiceList->SolfegeSettings().SetOption(tSolfegeOption::soStickyUpdate,
                                            ExerciseProperty(epEstimatesSolfegeKeyboardSize)
                                                || fStats.QuestionsAsked() > 1);
    fManager->NotifyToneRangeChanged();
}

// Selected item, selected voice and solo

bool tExcBase::SelectedItemEnabled() const
{
    return fGUIState.GetBooleanValue(egpStaffSelectedItemMode);
}

void tExcBase::SetSelectedItemEnabled(bool aValue)
{
    fGUIState.SetBooleanValue(egpStaffSelectedItemMode, aValue);
}

void tExcBase::UpdateSelectedItemEnabled()
{
    SetSelectedItemEnabled(ExerciseProperty(epUsesSelectedItem));
}

tVoiceRoleSet tExcBase::GetSelectedVoiceEnabledVoiceRoles() const
{
    if (!SelectedItemEnabled())
        return {};
    return HasAnsweredQuestion() ? cAnsweredSelectedRoles : cOpenQuestionRoles;
}

bool tExcBase::CanChangeSelectedVoice() const
{
    if (!fVoiceList)
        return false;
    const tVoiceRoleSet lRoles = GetSelectedVoiceEnabledVoiceRoles();
    return fVoiceList->CountVisibleVoices(lRoles) > 1;
}

void tExcBase::UpdateSelectedVoiceEnabled()
{
    if (!fVoiceList)
        return;
    const tVoiceRoleSet lRoles = GetSelectedVoiceEnabledVoiceRoles();
    for (int lIndex = 0; lIndex < fVoiceList->Count(); ++lIndex) {
        const tVoicePtr& lVoice = (*fVoiceList)[lIndex];
        lVoice->SetSelectedVoiceEnabled(lRoles.Contains(lVoice->VoiceRole()));
    }
    if (!SoloEnabled())
        fVoiceList->SetSoloSelectedVoice(false);
    fVoiceList->SheetParams().SetOption(tSheetParamsOption::soAutoChangeSelectedVoice, CanChangeSelectedVoice());
}

bool tExcBase::SoloEnabled() const
{
    if (!fExerciseSetup || !fVoiceList)
        return false;
    const tExPermissions& lPermissions = fExerciseSetup->Permissions();
    const bool lSeveral = fVoiceList->CountVoices(cSoloableRoles) > 1;
    return lSeveral
           && (lPermissions.Enabled(lsVoiceSoloing)
               || (lPermissions.Available(lsVoiceSoloing) && HasAnsweredQuestion()));
}

tVoiceRoleSet tExcBase::GetSoloEnabledVoiceRoles() const
{
    if (!SoloEnabled())
        return {};
    return HasAnsweredQuestion() ? cAnsweredSoloRoles : cOpenQuestionRoles;
}

void tExcBase::UpdateSoloEnabled()
{
    if (!fVoiceList || !fExerciseSetup)
        return;
    const tVoiceRoleSet lRoles = GetSoloEnabledVoiceRoles();
    for (int lIndex = 0; lIndex < fVoiceList->Count(); ++lIndex) {
        const tVoicePtr& lVoice = (*fVoiceList)[lIndex];
        lVoice->SetSoloEnabled(lRoles.Contains(lVoice->VoiceRole()));
    }
    fVoiceList->SheetParams().SetOption(tSheetParamsOption::soSoloSelectedVoice, SoloEnabled());
}

bool tExcBase::PlayCursorAtCountIn() const
{
    return ExerciseProperty(epUsesPlayCursor) && fControlSettings.Checked(lsPlayCountIn);
}

void tExcBase::UpdateSheetOptions()
{
    if (!fVoiceList || !cSheetOptionExercises.Contains(fExerciseID))
        return;
    tSheetParams& lSheet = fVoiceList->SheetParams();
    lSheet.SetOption(tSheetParamsOption::soShowStaveMarkings, UsesScoreLibrary());
    lSheet.SetOption(tSheetParamsOption::soSelectedVoice, true);
    lSheet.SetOption(tSheetParamsOption::soAutoChangeSelectedVoice, CanChangeSelectedVoice());
    lSheet.SetOption(tSheetParamsOption::soSoloSelectedVoice, SoloEnabled());
    lSheet.SetOption(tSheetParamsOption::soPlayCursorAtCountIn, PlayCursorAtCountIn());
}

bool tExcBase::QuestionHasNotes(int aCount) const
{
    if (fNewExerciseMode) {
        int lMost = 0;
        for (const tVoicePtr& lVoice : GetQuestionVoices())
            lMost = std::max(lMost, lVoice->Count());
        return lMost >= aCount;
    }
    const tVoicePtr lQuestion = fVoiceList ? fVoiceList->QuestionVoiceSelected() : nullptr;
    return (lQuestion ? lQuestion->Count() : 0) >= aCount;
}

bool tExcBase::UsesScoreLibrary() const
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(fExerciseSetup.get());
    return lSetup && lSetup->UsesScoreLibrary();
}

// The play cursor

void tExcBase::SetPlayCursorEnabled(bool aValue)
{
    if (ExerciseProperty(epUsesMidiPlayerEventList) && gMidiPlayer)
        gMidiPlayer->SetUseEventList(aValue);
    if (ExerciseProperty(epUsesPlayCursor)) {
        if (fManager) {
            fManager->SetBarPlaying(-1);
            fGUIState.SetBooleanValue(egpStaffPlayCursorEnabled, aValue);
        }
        if (gMidiPlayer)
            gMidiPlayer->SetPlayCursorEnabled(aValue);
        ResetPlayCursor();
    }
    if (ExerciseProperty(epUsesMidiPlayerEventList) && ExerciseProperty(epUsesPlayCursor))
        fFlow->SetUpdateFlowFromBarNum(aValue);
}

void tExcBase::ResetPlayCursor()
{
    if (!ExerciseProperty(epUsesPlayCursor))
        return;
    fGUIState.NotifyGUI(egpStaffResetPlayCursor);
    if (gMidiPlayer)
        gMidiPlayer->ResetPlayCursor();
}

// Texts and buttons

void tExcBase::SetInfoText(const QString& aValue)
{
    fGUIState.SetStringValue(egpInfoText, aValue);
}

void tExcBase::SetInfoTextSub(const QString& aValue)
{
    if (IsSelected())
        fGUIState.SetStringValue(egpInfoTextSub, aValue.isEmpty() ? QStringLiteral(" ") : aValue);
}

void tExcBase::SetCtrlButton(int aIndex, const QString& aCaption, tCtrlBtnImageKind aImageIndex)
{
    tCtrlBtnSetting& lButton = fGUIState.CtrlBtn(aIndex);
    lButton.ImageIndex = aImageIndex;
    lButton.Caption = aCaption;
    fGUIState.SetIntegerValue(egpUpdateCtrlBtn, aIndex);
}

void tExcBase::SetCtrlBtnCaption(int aIndex, const QString& aCaption)
{
    fGUIState.CtrlBtn(aIndex).Caption = aCaption;
    fGUIState.SetIntegerValue(egpUpdateCtrlBtn, aIndex);
}

// Steps of the exercises whose answer is entered at leisure

void tExcBase::ForEachAnswerVoice(const std::function<void(tVoiceEdit& aAnswerVoice)>& aStep) const
{
    if (!fVoiceList)
        return;
    for (const tVoicePtr& lVoice : fVoiceList->AnswerVoices())
        if (auto* lAnswer = dynamic_cast<tVoiceEdit*>(lVoice.get()))
            aStep(*lAnswer);
}

void tExcBase::ShowFirstTone(tVoiceEdit& aAnswerVoice) const
{
    aAnswerVoice.SetShowFirstTone(fControlSettings.Checked(lsShowFirstTone));
}

void tExcBase::ShowFirstTones() const
{
    ForEachAnswerVoice([this](tVoiceEdit& aAnswer) { ShowFirstTone(aAnswer); });
}

void tExcBase::AnswerSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate,
                                    const std::function<tMngrDragTone*()>& aManager, bool aShowsFirstTones)
{
    switch (aSetting) {
    case lsWave:
        if (tMngrDragTone* lManager = aManager())
            lManager->SetAudioRecordingEnabled(fControlSettings.Checked(lsWave));
        break;
    case lsShowFirstTone:
        if (aShowsFirstTones) {
            ShowFirstTones();
            RefreshInstruments(false);
        }
        break;
    case lsToneNaming:
        if (aAllowGUIupdate && !Answered())
            UpdateInfoText();
        break;
    default: break;
    }
}

void tExcBase::ShowButtonsBeforePlaying(tPlayItem aPlayItem)
{
    constexpr int cBtnPlayAnswer = 2;
    if (aPlayItem == piUserAnswer) {
        fGUIState.SetCtrlBtnPlaying(cBtnPlayAnswer, false);
    } else if (IsQuestionItem(aPlayItem)) {
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
        fGUIState.SetCtrlBtnPlaying(cBtnRepeat, false);
    }
}

bool tExcBase::PlaysTonicBefore(tPlayItem aPlayItem) const
{
    const auto* lPitchSetup = dynamic_cast<const tPitchExSetup*>(ExerciseSetup().get());
    return (aPlayItem == piQuestionAsk && lPitchSetup && lPitchSetup->PlayTonic()) || aPlayItem == piLeadIn;
}

bool tExcBase::ClearPlayerFor(tPlayItem aPlayItem)
{
    ShowButtonsBeforePlaying(aPlayItem);
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    const bool lTonic = PlaysTonicBefore(aPlayItem);
    if (gMidiPlayer)
        gMidiPlayer->SetPlayTonicTones(lTonic);
    return lTonic;
}

void tExcBase::MarkQuestionPlayStart(bool aTonic, bool aCountIn)
{
    tExcBaseFlow& lFlow = Flow();
    if (aTonic && !aCountIn && !lFlow.FlowSections().IsEmpty()
        && lFlow.FlowSections().Last().Section == tFlowSectionIdentifier::fbiShowTonicTones)
        lFlow.CloneSection(tFlowSectionIdentifier::fbiShowTonicTones, tFlowSectionIdentifier::fbiQuestionPlayStart);
    else
        lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
}

void tExcBase::ResumeWaitingForAnswer(bool aStoppedByUser)
{
    auto& lFlow = FlowAs<tExcNonRealTimeFlow>();
    if (aStoppedByUser && MaxPlayQuestion() == 0)
        lFlow.SetUserHasPausedReplay(true);
    if (!Answered()) {
        StartAnswerTimeLimitTimer();
        lFlow.CheckStartAutoRepeatTimer();
    }
}

void tExcBase::StopForEvaluation(int& aStep)
{
    aStep = 1;
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    aStep = 2;
    Flow().PlayingStopped();
    fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
}

void tExcBase::StartPlaying(tPlayItem aPlayItem, const QString& aQuestionPlayText)
{
    if (aPlayItem == piQuestionAsk || aPlayItem == piQuestionAskRepeat)
        Flow().SetQuestionPlayText(aQuestionPlayText);
    Flow().SetIsPlaying(aPlayItem);
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
}

void tExcBase::ReduceScoreAccompaniment()
{
    if (fVoiceList && UsesScoreLibrary())
        if (const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get()))
            fVoiceList->UpdateMidiAttackOffset(lSetup->ReduceAccompaniment());
}

void tExcBase::PlayFollowingBars()
{
    Flow().SetAutoBarPlaying(true);
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
}

void tExcBase::PlayRightAnswer(const tVoiceListStaff& aList)
{
    const tVoicePtr lQuestion = QuestionVoice();
    const bool lWasMuted = lQuestion && lQuestion->Mute();
    if (lQuestion)
        lQuestion->SetMute(false);
    if (gMidiPlayer)
        gMidiPlayer->AddVoiceList(aList, 0, -1);
    PlayFollowingBars();
    if (lQuestion)
        lQuestion->SetMute(lWasMuted);
}

void tExcBase::ShowEvaluatedAnswer(int aResult, int& aStep)
{
    aStep = 7;
    fStats.QuestionIsNowAnswered(aResult);
    aStep = 8;
    UpdateInfoText();
    aStep = 9;
    ShowResult(fStats.LastResult());
    aStep = 10;
    NotifyQuestionAndScoreChanged();
    aStep = 11;
    SetShowAnswer(true);
    aStep = 12;
    RefreshInstruments(true);
    aStep = 13;
    fSharedRes.SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
    aStep = 14;
    UpdateQuestionProgress();
}

void tExcBase::ShowQuestionOrEvaluationTexts(bool aShowEvaluation, const QString& aEvaluationExtraText,
                                             const std::function<QString()>& aQuestionText,
                                             const std::function<QString()>& aQuestionExtraText)
{
    SetInfoText(aShowEvaluation ? fEvaluationText : aQuestionText());
    if (Flow().IsPlaying() != piNothing)
        return;
    if (NoQuestionAskedYet())
        SetInfoTextSub(ProgStr(str::PressNewQuestion));
    else if (aShowEvaluation)
        SetInfoTextSub(aEvaluationExtraText);
    else
        SetInfoTextSub(aQuestionExtraText());
}
