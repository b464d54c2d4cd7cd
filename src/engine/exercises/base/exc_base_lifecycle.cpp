// The exercise base: what it is made of, its states, and the setup that it practises.

#include "answers/managers/mngr_edit_voice.h"
#include "courses/model/course_lesson.h"
#include "engine/exercises/exc_base.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "music/lists/voice_list_edit.h"
#include "questions/evaluators/answer_evaluator.h"
#include "questions/generators/voice_generator.h"
#include "questions/setups/pitch_ex_setup.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "users/settings/user_settings.h"

namespace {

constexpr int cLastStaffMinBottomMargin = 410;

/// Reports what went wrong under aContext, and goes on.
template <class F>
void Step(const QString& aContext, F&& aBody)
{
    Guarded(aContext, std::forward<F>(aBody));
}

}  // namespace

// Construction

tExcBase::tExcBase(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : fHost(aHost), fControlSettings(aDefinition.ExerciseID), fStats(UsesPercentEvaluation(aDefinition.ExerciseID)),
      fWantedToneInsertion(tToneInsertion::tiToggleOne), fExerciseID(aDefinition.ExerciseID),
      fExerciseProperties(aProperties)
{
    // Whether a result is a percentage follows from the exercise, whatever its class says.
    const bool lPercent = UsesPercentEvaluation(fExerciseID);
    fExerciseProperties.Set(epUsesPercentEvaluation, lPercent);
    fExerciseOptions.Set(tExerciseOption::eoUsesPercentEvaluation, lPercent);

    fQuestionGenerator = aDefinition.QuestionGeneratorType();
    if (aDefinition.AnswerEvaluatorType)
        fAnswerEvaluator = aDefinition.AnswerEvaluatorType();
    fFlow = aDefinition.FlowType(
        tFlowContext{*this, fControlSettings, fGUIState, fSharedRes, AllowedPlayItemsOf(fExerciseID)});
}

tExcBase::~tExcBase()
{
    fLanguageLoaded.Reset();
    if (fManager)
        fManager->UnregisterExercise(this);
}

void tExcBase::AfterConstruction()
{
    fLanguageLoaded = tProgStr::AddNotifyMeOnLoad([this] { LanguageChanged(); }, QStringLiteral("tExcBase.Create"));
}

void tExcBase::LanguageChanged()
{
    const int cCaptions[] = {str::NewQuestion, str::PlayQuestion, str::PlayYourAnswer, str::CheckAnswer};
    for (int lButton = 0; lButton < cCtrlBtnCount; ++lButton)
        fGUIState.CtrlBtn(lButton).Caption = ProgStr(cCaptions[lButton]);
}

QString tExcBase::ExerciseTitle() const
{
    return tProgStr::SectionLine(fExerciseID);
}

tUserPreferences& tExcBase::UserPreferences() const
{
    tUserPreferences* lPreferences = fHost.UserPreferences();
    if (!lPreferences)
        throw eError(QStringLiteral("tExcBase.UserPreferences: no user is logged in"));
    return *lPreferences;
}

tAudioProcessingType tExcBase::AudioProcessingType() const
{
    using enum tAudioProcessingType;
    if (!fControlSettings.Enabled(lsWave) && !fControlSettings.Checked(lsWave))
        return aptNone;
    if (ExerciseProperty(epUsesClapInput))
        return aptClaps;
    return ExerciseProperty(epRealTimePitchInput) ? aptPitchRealTime : aptPitchSlow;
}

// The manager

void tExcBase::SetInstrumentManager(tMngrBase* aManager)
{
    if (aManager == fManager)
        return;
    if (fManager)
        fManager->UnregisterExercise(this);
    fManager = aManager;
    if (!fManager) {
        fFlow->SetInstrumentManager(nullptr);
        return;
    }
    fManager->RegisterExercise(
        this,
        [this](tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) {
            ManagerEvent(aSender, aEvent, aData, aDataInteger);
        },
        fVoiceList);
    ManagerChanged();
}

void tExcBase::ManagerChanged()
{
    fFlow->SetInstrumentManager(fManager);
    if (auto* lEditManager = dynamic_cast<tMngrEditVoice*>(fManager))
        lEditManager->SetToneInsertion(fWantedToneInsertion);
}

// States

void tExcBase::SetExerciseState(tExerciseState aValue)
{
    using enum tExerciseState;
    const tExerciseState lOld = fExerciseState;
    if (aValue == lOld)
        return;
    fExerciseState = aValue;
    const QString lContext = OSFormat("tExcBase.SetExerciseState: ExerciseState:%s (%s)", ExerciseStateName(aValue),
                                      ExerciseStateName(lOld));
    Guarded(lContext, [&] {
        switch (aValue) {
        case esNotSelected:
            if (lOld != esSelectedPaused)
                WarnInternal("tExcBase.SetExerciseState: you cannot go directly from Active to NonActive");
            DoDeselectExercise();
            break;
        case esSelectedPaused:
            if (lOld == esNotSelected)
                DoPrepareExercise();
            else
                DoPauseExercise();
            break;
        case esSelectedActive: DoActivateExercise(); break;
        }
    });
}

void tExcBase::DoPrepareExercise()
{
    int lStep = 0;
    try {
        CheckCreateVoicelist();
        lStep = 2;
        if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource(); lShared && lShared->OnAssignManager)
            lShared->OnAssignManager(*this);
        else
            WarnInternal("tExcBase.DoPrepareExercise: OnAssignManager not assigned");
        fGUIState.SetBooleanValue(egpSolfegeReduceHeight, ExerciseProperty(epUsesSmallSolfegeKeyboard));
        SetInfoText(ExerciseTitle());
        fGUIState.SetStringValue(egpInfoTextSub, ProgStr(str::PressNewQuestion));
        TakeOverTimers();
        fVoiceList->SetAllAllowStaveShifting(true);
        lStep = 3;
        PreloadResultSounds();
        lStep = 4;
        SendMidiProgramChanges();
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("tExcBase.DoPrepareExercise: Step:%d failed", lStep));
    }
}

void tExcBase::TakeOverTimers()
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (!lShared)
        return;
    lShared->AutoRepeatQuestionTimer.SetOnTimer([this] { Timer_AutoRepeatQuestionTimer(); });
    lShared->AnswerTimeLimitTimer.SetOnTimer([this] { Timer_QuestionTimeLimitEvent(); });
}

void tExcBase::DoActivateExercise()
{
    if (!fVoiceList) {
        WarnInternal("tExcBase.DoActivateExercise: VoiceList not assigned");
        return;
    }
    Step("tExcBase.DoActivateExercise: error initializing exercise setup", [&] {
        RefreshInstruments(false);
        ConfigureMidiPlayer(true);
        SetPlayerTempo();
        if (!fGUIState.SetCtrlBtnFocus(fGUIState.CtrlBtnSettings().FocusedButtonIndex)
            && !fGUIState.SetCtrlBtnFocus(cBtnNewQuestion))
            fGUIState.SetCtrlBtnFocus(cBtnRepeat);
    });
    Step("tExcBase.DoActivateExercise: error sending midi program changes", [&] {
        SendMidiProgramChanges();
        if (gMidiDevices)
            gMidiDevices->Input().ClearNotesOn();
    });
    Step("tExcBase.DoActivateExercise: error starting audio recording", [&] {
        if (fControlSettings.Checked(lsWave)) {
            fHost.SetWaveRecording(true, false);
            fHost.CheckLatencyCompensateInput();
        }
    });
    if (fControlSettings.Checked(lsMidiIn)) {
        const bool lShown = Guarded("tExcBase.DoActivateExercise: error setting GUIState[egpMidiInEnabled]: true",
                                    [&] { fGUIState.SetBooleanValue(egpMidiInEnabled, true); });
        if (lShown)
            Step("tExcBase.DoActivateExercise: error starting midi input", [&] {
                if (gMidiDevices)
                    gMidiDevices->Input().Start(Ord(fExerciseID));
            });
    }
    Step("tExcBase.DoActivateExercise: error finalizing exercise setup", [&] { TimeStart(); });
}

void tExcBase::DoPauseExercise()
{
    if (fGUIState.GetIntegerValue(egpPlayingButtonIndex) >= 0)
        Step("tExcBase.DoPauseExercise: error stopping question", [&] { StopQuestion(false, false); });
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    // A lesson's time limit runs on while it is paused.
    if (IsCustomizedExercise())
        fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
    TimeStop();
    Step("tExcBase.DoPauseExercise: error stopping audio recording", [&] {
        if (gAudioInput && gAudioInput->IsRecording()) {
            fHost.SetWaveRecording(false, false);
            if (auto* lEditManager = dynamic_cast<tMngrEditVoice*>(fManager))
                lEditManager->ForceEndDrag(false);
        }
    });
    if (gMidiInIndex >= 1) {
        if (gMidiInIndex != Ord(fExerciseID))
            WarnInternal("tExcBase.DoPauseExercise: Wrong value of gMidiInIndex");
        Step("tExcBase.DoPauseExercise: error setting GUIState[egpMidiInEnabled]: false", [&] {
            fGUIState.SetBooleanValue(egpMidiInEnabled, false);
            // The keyboard takes no more keys, so a key held now would never be released: its tone is dropped.
            auto* lEditManager = dynamic_cast<tMngrEditVoice*>(fManager);
            const iInstrument* lHolder = lEditManager ? lEditManager->MouseDownLocker() : nullptr;
            if (lHolder && lHolder->IsInstrument(tInstrumentType::instMidiInput))
                lEditManager->ForceEndDrag(false);
        });
    }
}

void tExcBase::DoDeselectExercise()
{
    // An unanswered timed question of a lesson is scored when the student leaves it.
    if (!IsCustomizedExercise() && fSharedRes.AnswerTimeLimitTimerEnabled() && !fAnswered)
        EvaluateWaitingQuestion();
    // That evaluation may have started the next question's timer: nothing is to be asked after leaving.
    if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource())
        lShared->StopQuestionTimers();
    if (gMidiInIndex >= 1 && gMidiDevices)
        gMidiDevices->Input().Stop();
    fGUIState.SetFlowTimeSignature(nullptr);
    SetPlayCursorEnabled(false);
}

// What is practised

void tExcBase::SetLesson(const std::shared_ptr<tCourseLesson>& aLesson)
{
    // Even for the current lesson: a reset has forgotten the setup.
    fExerciseSetup = aLesson ? aLesson->ExSetup() : nullptr;
    if (aLesson == fCurrentLesson)
        return;
    fCurrentLesson = aLesson;
    if (!aLesson)
        return;
    fQuestionsInLesson = aLesson->QuestionsInLesson();
    fSupplementalQuestions = aLesson->SupplementalQuestions();
    fAdaptiveQuestions =
        aLesson->IsOptionSet(tLessonOption::loAdaptiveQuestions) && SupportsAdaptiveQuestions(fExerciseID);
    Guarded("tExcBase.SetLesson", [&] { UpdateExerciseFromExSetup(); });
}

void tExcBase::SetCustomExSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    fCurrentLesson = nullptr;
    fQuestionsInLesson = aExSetup ? aExSetup->QuestionCount() : fQuestionsInLesson;
    fSupplementalQuestions = 0;
    fAdaptiveQuestions = SupportsAdaptiveQuestions(fExerciseID);
    fExerciseSetup = aExSetup;
    UpdateExerciseFromExSetup();
}

int tExcBase::ResultCorrectLevel() const
{
    constexpr int cFreePracticeLevel = 90;
    return fCurrentLesson ? fCurrentLesson->UpgradeScore() : cFreePracticeLevel;
}

int tExcBase::ResultFailLevel() const
{
    constexpr int cFreePracticeLevel = 50;
    return fCurrentLesson ? fCurrentLesson->DowngradeScore() : cFreePracticeLevel;
}

void tExcBase::UpdateExerciseFromExSetup()
{
    Guarded("tExcBase.UpdateExerciseFromExSetup", [&] {
        if (!fExerciseSetup) {
            WarnInternal("tExcBase.UpdateExerciseFromExSetup: fExerciseSetup not assigned");
            return;
        }
        if (!ApplySetupToVoiceList()) {
            WarnInternal("tExcBase.UpdateExerciseFromExSetup: Assumed that all fExerciseSetup are tPitchExSetup");
            return;
        }
        fFlow->SetHasTonicLeadIn(dynamic_cast<const tPitchExSetup&>(*fExerciseSetup).PlayTonic());
        fQuestionGenerator->SetExerciseSetup(fExerciseSetup);
        if (fAnswerEvaluator)
            fAnswerEvaluator->Init(fExerciseSetup);
        fControlSettings.Assign(fExerciseSetup->Permissions(), true);
        fControlSettings.UpdatePermissions();
        if (!gSettings)
            throw eError(QStringLiteral("no user settings"));
        fControlSettings.ApplyUserChoices(*gSettings, UserPreferences());
    });
}

bool tExcBase::ApplySetupToVoiceList()
{
    if (fVoiceList && ExerciseProperty(epEstimatesSolfegeKeyboardSize))
        fVoiceList->SolfegeSettings() = fExerciseSetup->EstimateSolfegeKeyboardSettings();
    const auto* lPitchSetup = dynamic_cast<const tPitchExSetup*>(fExerciseSetup.get());
    if (!lPitchSetup)
        return false;
    if (fVoiceList) {
        fVoiceList->Key().SetTonicType(lPitchSetup->PlayTonicTypeResolved());
        // Until a question sets its key, a tonic on the staff would belong to none
        if (NoQuestionAskedYet())
            fVoiceList->Key().SetTonicTonesHidden(true);
    }
    return true;
}

void tExcBase::UpdateGUIfromExSetup()
{
    fGUIState.SetBooleanValue(egpCanPlayTonic, fVoiceList && fVoiceList->Key().TonicType() != tTonicType::tncNone);
    if (IsSelected())
        NotifyQuestionAndScoreChanged();
    if (NoQuestionAskedYet()) {
        fGUIState.SetIntegerValue(egpQuestionProgSupplQuestions, fSupplementalQuestions);
        fGUIState.SetIntegerValue(egpQuestionProgFixedQuestions, fQuestionsInLesson);
    }
    Guarded("tExcBase.UpdateGUIfromExSetup", [&] { fGUIState.SetIntegerValue(egpStaffZoom, StaffZoom()); });
    if (fGUIState.IsVisible(tVisibleElement::ewBarLights))
        fGUIState.SetBooleanValue(egpFlowBarIsTone, !HasRhythm());
    const bool lInstructionLesson = fCurrentLesson && fCurrentLesson->IsOptionSet(tLessonOption::loInstructionLesson);
    // Without a setup there is nothing to ask.
    if (ExerciseProperty(epPresentQuestionOnShow) && NoQuestionAskedYet() && !lInstructionLesson && fExerciseSetup) {
        if (fQuestionGenerator->ExampleMode())
            WarnInternal("tExcBase.UpdateGUIfromExSetup: NewQuestion called in ExampleMode");
        NewQuestion();
    }
}

void tExcBase::SetExampleMode(bool aExampleMode)
{
    Guarded("tExcBase.SetExampleMode", [&] { fQuestionGenerator->SetExampleMode(aExampleMode); });
}

bool tExcBase::HasRhythm() const
{
    if (NoQuestionAskedYet()) {
        if (!fExerciseSetup)
            return false;
        const tExSetupRhythmType lRhythm = fExerciseSetup->GetHasRhythm();
        return lRhythm == tExSetupRhythmType::ertRhythmSomeTimes || lRhythm == tExSetupRhythmType::ertRhythmAlways;
    }
    return fVoiceList && fVoiceList->TimeSignature().HasRhythm();
}

bool tExcBase::HasLeadInBars() const
{
    return fFlow->GetHasCountInBar(false) || fFlow->HasTonicLeadIn();
}

int tExcBase::StaffZoom() const
{
    return UserPreferences().GetStaffZoom(fStaffZoomIndex);
}

void tExcBase::SetStaffZoom(int aZoom)
{
    UserPreferences().SetStaffZoom(fStaffZoomIndex, aZoom);
}

// The voice list

void tExcBase::CheckCreateVoicelist()
{
    if (fVoiceList)
        return;
    fVoiceList = CreateVoicelist();
    ConfigVoicelist();
    fFlow->SetVoiceList(fVoiceList.get());
    // A setup that came before the first selection found no list to reach.
    if (fExerciseSetup)
        ApplySetupToVoiceList();
}

void tExcBase::CreateStaves()
{
    Guarded("tExcBase.CreateStaves", [&] {
        tSystem& lStaves = fVoiceList->Staves();
        if (fStaffClefSetting == tCleffSettingV6::csGrandStaff)
            lStaves.AddGrandStaff();
        else if (lStaves.Count() > 0)
            lStaves.AddStave(lStaves[0].ClefType());
        if (lStaves.Count() == 0) {
            WarnInternal("tExcBase.CreateStaves: No Staves added");
            return;
        }
        lStaves[lStaves.Count() - 1].SetMinimumBottomMarginScaled(cLastStaffMinBottomMargin);
    });
}

void tExcBase::ResetVoices(tVoiceListQuestion* aVoiceList, bool aResetStaves, tVoices aVoices)
{
    tVoiceListQuestion* lList = aVoiceList ? aVoiceList : fVoiceList.get();
    if (!lList)
        return;
    lList->BeginUpdate();
    if (fNewExerciseMode) {
        lList->Clear();
    } else {
        lList->ResetVoiceList(std::move(aVoices));
        if (aResetStaves)
            for (int lIndex = 0; lIndex < lList->Count(); ++lIndex)
                (*lList)[lIndex]->SetStaffDestStave(0);
    }
    lList->EndUpdate();
    lList->Key().Reset();
}

tVoicePtr tExcBase::GetQuestionVoice(const tVoiceStaff* aAnswerVoice) const
{
    if (aAnswerVoice)
        if (tVoicePtr lQuestion = aAnswerVoice->RelatedQuestionVoice())
            return lQuestion;
    if (fNewExerciseMode)
        WarnInternal(
            "tExcBase.GetQuestionVoice: QuestionVoice not assigned, NewExerciseMode:%d AnswerVoice assigned:%d",
            int{fNewExerciseMode}, int{aAnswerVoice != nullptr});
    if (!fVoiceList) {
        WarnInternal("tExcBase.GetQuestionVoice: QuestionVoice not assigned");
        return nullptr;
    }
    if (const auto* lEditList = dynamic_cast<const tVoiceListEdit*>(fVoiceList.get()))
        if (const tVoiceEditPtr lEdit = lEditList->EditVoice())
            if (tVoicePtr lQuestion = lEdit->RelatedQuestionVoice())
                return lQuestion;
    tVoicePtr lQuestion = fVoiceList->QuestionVoiceSelected();
    if (!lQuestion)
        WarnInternal("tExcBase.GetQuestionVoice: QuestionVoice not assigned");
    return lQuestion;
}

tVoices tExcBase::GetQuestionVoices() const
{
    return fVoiceList ? fVoiceList->QuestionVoices() : tVoices();
}

void tExcBase::RefreshInstruments(bool aShowEvaluationAnimation)
{
    Guarded("tExcBase.RefreshInstruments", [&] {
        if (fManager)
            fManager->Refresh(aShowEvaluationAnimation);
    });
}

void tExcBase::PreloadResultSounds() const
{
    if (!gAudioOutput)
        return;
    gAudioOutput->ClearCache();
    if (!gSettings)
        return;
    for (const QString& lFile : {gSettings->D.Wave.CorrectSound, gSettings->D.Wave.WrongSound}) {
        if (!lFile.isEmpty())
            gAudioOutput->PreloadFile(gPath.MediaFolder() + lFile);
    }
}
