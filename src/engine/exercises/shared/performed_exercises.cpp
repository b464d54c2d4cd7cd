#include "engine/exercises/shared/performed_exercises.h"

#include "engine/exercises/real_time/exc_real_time.h"
#include "engine/exercises/rhythm/exc_clap_rhythm.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/flows/exc_real_time_flow.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/generators/voice_generator.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/result_info.h"
#include "users/settings/user_preferences.h"

template <class tPerformance>
tExcImitation<tPerformance>::tExcImitation(iExerciseHost& aHost, const tExcDefine& aDefinition,
                                           tExerciseProperties aProperties)
    : tPerformance(aHost, aDefinition, aProperties)
{
    tExGuiState& lGUI = this->fGUIState;
    SetUpPerformanceButtons(lGUI, tCtrlBtnImageKind::cbiTryAgain, tCtrlBtnImageKind::cbiEvaluate);
    lGUI.TempHiddenGroup = {tVisibleElement::ewStaff};
    lGUI.TempHiddenGroupPlaceholder = tVisibleElement::ewQuestionMark;
}

template <class tPerformance>
void tExcImitation<tPerformance>::LanguageChanged()
{
    tPerformance::LanguageChanged();
    this->fGUIState.CtrlBtn(cBtnRepeat).Caption = ProgStr(str::TryAgain);
    this->fGUIState.CtrlBtn(cBtnThird).Caption = ProgStr(fButton3PlaysAnswer ? str::PlayQuestion : str::ShowStaff);
}

template <class tPerformance>
void tExcImitation<tPerformance>::DoPrepareExercise()
{
    tPerformance::DoPrepareExercise();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    this->Flow().Clear();
    tExGuiState& lGUI = this->fGUIState;
    if (this->fVoiceList)
        lGUI.SetFlowTimeSignature(this->fVoiceList->SharedTimeSignature());
    lGUI.SetBooleanValue(egpFlowLargeIcons, true);
    lGUI.SetIntegerValue(egpFlowBarsFirstTone, 0);
}

template <class tPerformance>
tExcImitationFlow& tExcImitation<tPerformance>::ImitationFlow() const
{
    return this->template FlowAs<tExcImitationFlow>();
}

template <class tPerformance>
bool tExcImitation<tPerformance>::ShowStaffBefore() const
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(this->ExerciseSetup().get());
    return lSetup && lSetup->ImitShowStaffBefore();
}

template <class tPerformance>
void tExcImitation<tPerformance>::UpdateButton3Mode()
{
    const bool lPlays =
        ShowStaffBefore() || AutoShowStaffAfterAnswer() || this->fGUIState.GetBooleanValue(egpTempGroupVisible);
    if (lPlays == fButton3PlaysAnswer && !this->fGUIState.CtrlBtn(cBtnThird).Caption.isEmpty())
        return;
    fButton3PlaysAnswer = lPlays;
    this->SetCtrlButton(cBtnThird, ProgStr(lPlays ? str::PlayQuestion : str::ShowStaff),
                        lPlays ? tCtrlBtnImageKind::cbiPlayQuestion : tCtrlBtnImageKind::cbiEvaluate);
}

template <class tPerformance>
void tExcImitation<tPerformance>::Button3Function()
{
    if (fButton3PlaysAnswer)
        this->PlayData(piQuestionCorrectAnswer);
    else
        this->SetShowAnswer(true);
}

template <class tPerformance>
bool tExcImitation<tPerformance>::CheckAutoNewQuestion() const
{
    if (!this->IsCustomizedExercise() && this->LastQuestionIsAnswered())
        return false;
    return tPerformance::CheckAutoNewQuestion();
}

template <class tPerformance>
tVoiceRoleSet tExcImitation<tPerformance>::GetSoloEnabledVoiceRoles() const
{
    tVoiceRoleSet lRoles = tPerformance::GetSoloEnabledVoiceRoles();
    if (this->SoloEnabled() && !this->Answered())
        lRoles.Set(tVoiceRole::vrQuestion, true);
    return lRoles;
}

template <class tPerformance>
void tExcImitation<tPerformance>::UpdateGUIfromExSetup()
{
    tPerformance::UpdateGUIfromExSetup();
    if (ShowStaffBefore()) {
        this->fGUIState.SetBooleanValue(egpTempGroupVisible, true);
        if (const tVoicePtr lQuestion = this->QuestionVoice())
            lQuestion->SetVisible(true);
    }
}

template <class tPerformance>
void tExcImitation<tPerformance>::SetMaxPlayQuestion(int aValue)
{
    tPerformance::SetMaxPlayQuestion(aValue);
    if (this->MaxPlayQuestion() <= 0)
        return;
    this->SetInfoTextSub(HearingsText(HearingsLine(), this->MaxPlayQuestion(), this->NoQuestionAskedYet()));
}

template <class tPerformance>
void tExcImitation<tPerformance>::TakeOrGenerateQuestion()
{
    this->SetAnswered(false);
    this->ResetVoices(this->fVoiceList.get(), true, {});
    if (fIsGeneratedInAdvance)
        SwapToNextVoiceList();
    else if (const tVoicePtr lQuestion = this->QuestionVoice())
        this->QuestionGenerator().GenerateNew(*lQuestion, *this->fVoiceList);
}

template <class tPerformance>
void tExcImitation<tPerformance>::ShowBarsInQuestion(tCheckText aWarning)
{
    const int lBars = this->Flow().BarsInQuestion();
    if (const tVoicePtr lQuestion = this->QuestionVoice(); lQuestion && lBars != lQuestion->BarCount())
        WarnInternal(aWarning, lBars, lQuestion->BarCount());
    this->fGUIState.SetIntegerValue(egpFlowBarsQuestion, lBars);
}

template <class tPerformance>
void tExcImitation<tPerformance>::NewQuestion()
{
    this->Flow().SetPlayQuestionCount(0);
    this->SetShowAnswer(false);
    this->MakeQuestion();
    if (this->fStats.QuestionsAsked() == 1)
        this->fGUIState.NotifyGUI(egpStaffAutoZoom2rows);
    if (this->fVoiceList)
        this->fVoiceList->SetSoloSelectedVoice(false);
    if (ShowStaffBefore()) {
        if (const tVoicePtr lQuestion = this->QuestionVoice()) {
            lQuestion->SetVisible(true);
            lQuestion->SetHideNotes(false);
        }
        this->RefreshInstruments(false);
    }
    BeforeRecordingNewQuestion();
    this->BeginRecording(true);
    fIsGeneratedInAdvance = false;
}

template <class tPerformance>
bool tExcImitation<tPerformance>::GenerateNextQuestionInAdvance()
{
    tExcBaseFlow& lFlow = this->Flow();
    if (fIsGeneratedInAdvance || this->fControlSettings.AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled
        || lFlow.BarPlaying() + 1 != lFlow.BarsInQuestion()
        || (!this->IsCustomizedExercise() && this->LastQuestionIsAsked()) || !fNextVoiceList)
        return false;
    tVoiceListQuestion& lNext = *fNextVoiceList;
    this->ResetVoices(&lNext, true, {});
    if (const tVoicePtr lQuestion = lNext.QuestionVoiceFirst())
        this->QuestionGenerator().GenerateNew(*lQuestion, lNext);
    fIsGeneratedInAdvance = true;
    ImitationFlow().SetNextTimeSignature(lNext.TimeSignature().Index());
    const auto& lSetup = this->ExerciseSetup();
    if (gMidiPlayer && lSetup && lSetup->TempoControl() == tExSetupTempoControl::tclQuestionTempo)
        gMidiPlayer->SetScheduledTempo(this->GetTempo(false), lNext.TimeSignature().GetTempoBaseBeat(),
                                       gMidiPlayer->GetLongestTrackDuration());
    return true;
}

template <class tPerformance>
void tExcImitation<tPerformance>::DisableButtonsWhileHearing(bool aNewQuestion, bool aRepeatShowsPlaying)
{
    tExGuiState& lGUI = this->fGUIState;
    lGUI.SetCtrlBtnEnabled(cBtnThird, false);
    lGUI.SetCtrlBtnEnabled(cBtnPlayAnswer, false);
    if (aNewQuestion) {
        lGUI.SetCtrlBtnEnabled(cBtnRepeat, false);
        lGUI.SetCtrlBtnPlaying(tExcBase::cBtnNewQuestion, false);
    } else {
        lGUI.SetCtrlBtnEnabled(tExcBase::cBtnNewQuestion, false);
        lGUI.SetCtrlBtnEnabled(cBtnRepeat, true);
        lGUI.SetCtrlBtnPlaying(cBtnRepeat, aRepeatShowsPlaying);
    }
}

template <class tPerformance>
void tExcImitation<tPerformance>::AddQuestionUnlessInAdvance(const tVoiceListQuestion& aVoiceList, bool aNewQuestion,
                                                             bool aWithMetronome, tCheckText aWarning)
{
    if (fIsGeneratedInAdvance) {
        if (this->Flow().BeatCount() <= 0)
            WarnInternal(aWarning);
        return;
    }
    this->Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(aWithMetronome);
    this->PlayData(aNewQuestion ? piQuestionAsk : piQuestionAskRepeat);
    if (gMidiPlayer)
        gMidiPlayer->AddVoiceList(aVoiceList, 0, -1);
}

template <class tPerformance>
void tExcImitation<tPerformance>::AddAnswerStart(const tTimeSignature& aMeter)
{
    if (const int lAnswerCountIn = ImitationFlow().GetCountInBarsAnswer(); lAnswerCountIn > 0) {
        this->Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiCountInAnswer);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(true);
            gMidiPlayer->AddBarsMetro(lAnswerCountIn, aMeter, true);
        }
    }
    this->Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiAnswerRecordStart);
    this->Flow().SetAutoBarPlaying(true);
}

template <class tPerformance>
void tExcImitation<tPerformance>::EnableButtonsAfterStop()
{
    tExGuiState& lGUI = this->fGUIState;
    const bool lLessonDone = !this->IsCustomizedExercise() && this->LastQuestionIsAnswered();
    EnableAfterPerformance(lGUI, this->Answered(), this->fStats.QuestionRepeatedAsked() > 1,
                           this->IsCustomizedExercise(), lLessonDone);
    lGUI.SetCtrlBtnEnabled(cBtnPlayAnswer, this->Answered());
    UpdateButton3Mode();
    lGUI.SetCtrlBtnEnabled(cBtnThird, fButton3PlaysAnswer ? this->Answered()
                                                          : !lGUI.GetBooleanValue(egpTempGroupVisible)
                                                                && (this->IsCustomizedExercise() || this->Answered()));
}

template <class tPerformance>
void tExcImitation<tPerformance>::EvaluateAfterLastHearing()
{
    const int lMax = this->MaxPlayQuestion();
    if (lMax > 0 && this->Flow().PlayQuestionCount() >= lMax && !this->Answered()) {
        fSkipAutoNewQuestion = true;
        this->EvaluateAnswer();
        fSkipAutoNewQuestion = false;
    }
}

// Reading

template <class tPerformance>
tExcReading<tPerformance>::tExcReading(iExerciseHost& aHost, const tExcDefine& aDefinition,
                                       tExerciseProperties aProperties)
    : tPerformance(aHost, aDefinition, aProperties)
{
    SetUpPerformanceButtons(this->fGUIState, tCtrlBtnImageKind::cbiBeginRecord, tCtrlBtnImageKind::cbiPlayQuestion);
}

template <class tPerformance>
void tExcReading<tPerformance>::LanguageChanged()
{
    tPerformance::LanguageChanged();
    this->fGUIState.CtrlBtn(cBtnRepeat).Caption = ProgStr(str::BeginRecording);
    this->fGUIState.CtrlBtn(cBtnThird).Caption = ProgStr(str::PlayQuestion);
}

template <class tPerformance>
void tExcReading<tPerformance>::UpdateInfoText()
{
    tExGuiState& lGUI = this->fGUIState;
    if (this->Answered()) {
        lGUI.SetIntegerValue(egpStarRating, ScorePercentToGrade(this->fStats.LastResult()));
        QString lText = this->fEvaluationText;
        if (this->fCorrectAnswer)
            lText += QStringLiteral("\r\n") + ProgStr(str::GoOnWithNewQuestion);
        this->SetInfoTextSub(lText);
    } else {
        this->SetInfoText(ReadingTask());
        this->SetInfoTextSub(ProgStr(str::PressWhenReady, tProgStr::RemoveAmp(lGUI.CtrlBtn(cBtnRepeat).Caption)));
    }
}

template <class tPerformance>
void tExcReading<tPerformance>::NewQuestion()
{
    tExGuiState& lGUI = this->fGUIState;
    const bool lFirst = this->NoQuestionAskedYet();
    this->MakeQuestion();
    if (this->fVoiceList)
        this->fVoiceList->SetSoloSelectedVoice(false);
    lGUI.SetCtrlBtnEnabled(cBtnNewQuestion, this->IsCustomizedExercise());
    this->SetCtrlButton(cBtnRepeat, ProgStr(str::BeginRecording), tCtrlBtnImageKind::cbiBeginRecord);
    lGUI.SetCtrlBtnEnabled(cBtnRepeat, true);
    lGUI.SetCtrlBtnEnabled(cBtnThird, false);
    lGUI.SetCtrlBtnEnabled(cBtnPlayAnswer, false);
    BeforeCountingNewQuestion();
    tPerformance::NewQuestion();
    if (lFirst)
        lGUI.NotifyGUI(egpStaffAutoZoom2rows);
    this->RefreshInstruments(false);
    const tUserPreferences* lPreferences = this->fHost.UserPreferences();
    const bool lAutoBegin = lPreferences && lPreferences->GetOption(tUserSettingBoolean::usbAutoBeginRecord);
    if (lFirst || (this->fControlSettings.AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled && !lAutoBegin)) {
        // The student begins with button 1.
        this->SetInfoText(ReadingTask());
        this->SetInfoTextSub(ProgStr(str::PressWhenReady, tProgStr::RemoveAmp(lGUI.CtrlBtn(cBtnRepeat).Caption)));
        lGUI.SetCtrlBtnFocus(cBtnRepeat);
    } else {
        this->BeginRecording(true);
    }
}

template <class tPerformance>
void tExcReading<tPerformance>::PrepareRecording(bool aRepeatPlays)
{
    tExGuiState& lGUI = this->fGUIState;
    this->fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    this->SetAnswered(false);
    MarkNotEvaluated(this->QuestionVoice());
    lGUI.SetCtrlBtnEnabled(cBtnNewQuestion, false);
    if (aRepeatPlays)
        lGUI.SetCtrlBtnEnabled(cBtnRepeat, true);
    lGUI.SetCtrlBtnPlaying(cBtnRepeat, aRepeatPlays);
    lGUI.SetCtrlBtnEnabled(cBtnThird, false);
    lGUI.SetCtrlBtnEnabled(cBtnPlayAnswer, false);
}

template <class tPerformance>
void tExcReading<tPerformance>::AccompanyRecording(const tVoiceListRealTime& aList, bool aNewQuestion)
{
    if (aList.PolyphonicAnswering()) {
        if (const tVoicePtr lQuestion = this->QuestionVoice())
            lQuestion->SetMute(true);
        this->PlayData(aNewQuestion ? piQuestionAsk : piQuestionAskRepeat);
        if (gMidiPlayer)
            gMidiPlayer->AddVoiceList(aList, 0, -1);
    } else if (gMidiPlayer) {
        gMidiPlayer->AddBarsMetro(std::max(1, this->Flow().BarsInQuestion()), aList.TimeSignature(), true);
    }
}

template <class tPerformance>
void tExcReading<tPerformance>::RepeatQuestion()
{
    if (this->fVoiceList)
        this->fVoiceList->SetSoloSelectedVoice(false);
    tPerformance::RepeatQuestion();
}

template <class tPerformance>
void tExcReading<tPerformance>::AutoNewQuestionTimerTimer()
{
    if (this->Answered())
        NewQuestion();
    else
        RepeatQuestion();
}

template <class tPerformance>
void tExcReading<tPerformance>::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    tExGuiState& lGUI = this->fGUIState;
    const tPlayItem lWasPlaying = this->Flow().IsPlaying();
    tPerformance::StopQuestion(aStoppedByUser, aEndOfPlayback);
    UpdateInfoText();
    EnableAfterPerformance(lGUI, this->Answered(), this->fStats.QuestionRepeatedAsked() > 1,
                           this->IsCustomizedExercise(),
                           !this->IsCustomizedExercise() && this->LastQuestionIsAnswered());
    lGUI.SetBooleanValue(egpFlowControlVisible, lGUI.IsVisible(tVisibleElement::ewBarLights));
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    if (lWasPlaying == piQuestionCorrectAnswer || lWasPlaying == piUserAnswer) {
        lGUI.SetCtrlBtnEnabled(cBtnThird, true);
        lGUI.SetCtrlBtnEnabled(cBtnPlayAnswer, true);
    } else if (!lGUI.SetCtrlBtnFocus(cBtnRepeat)) {
        lGUI.SetCtrlBtnFocus(cBtnNewQuestion);
    }
}

template class tExcReading<tExcRealTime>;
template class tExcReading<tExcClapRhythm>;
template class tExcImitation<tExcRealTime>;
template class tExcImitation<tExcClapRhythm>;
