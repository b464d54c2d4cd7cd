#include "answers/managers/mngr_pitch.h"
#include "engine/exercises/real_time/exc_real_time.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/pitch.h"
#include "questions/generators/melody_questions.h"
#include "questions/setups/melody_ex_setup.h"
#include "sound/midi/midi_player.h"
#include "users/results/result_info.h"

namespace {

constexpr int cBtnPlayAnswer = 2;
constexpr int cBtnThird = 3;

}  // namespace

tExcMelodicImitation::tExcMelodicImitation(iExerciseHost& aHost)
    : tExcRealTime(aHost, tExcDefine::Create<tVGMelody, tAEPitch, tExcImitationFlow>(tExerciseID::excMelodyImit),
                   {epCanPlayTonic, epCanContinousQuestions, epCanAutoShowStaff})
{
    fGUIState.CtrlBtn(cBtnRepeat).ImageIndex = tCtrlBtnImageKind::cbiTryAgain;
    fGUIState.CtrlBtn(cBtnPlayAnswer).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    fGUIState.CtrlBtn(cBtnThird).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    fGUIState.SetVisibleElement(tVisibleElement::ewBarLights, true);
    fGUIState.TempHiddenGroup = {tVisibleElement::ewStaff, tVisibleElement::ewInstToneNames,
                                 tVisibleElement::ewInstToneLadder};
    fGUIState.TempHiddenGroupPlaceholder = tVisibleElement::ewQuestionMark;
}

void tExcMelodicImitation::LanguageChanged()
{
    tExcRealTime::LanguageChanged();
    fGUIState.CtrlBtn(cBtnRepeat).Caption = ProgStr(str::TryAgain);
    fGUIState.CtrlBtn(cBtnThird).Caption = ProgStr(fButton3PlaysAnswer ? str::PlayQuestion : str::ShowStaff);
}

void tExcMelodicImitation::ConfigVoicelist()
{
    tExcRealTime::ConfigVoicelist();
    if (const tVoicePtr lQuestion = QuestionVoice())
        lQuestion->SetVoiceName(QStringLiteral("Exercise 1"));
    if (!fNextVoiceList) {
        fNextVoiceList = CreateVoicelist();
        ConfigAVoicelist(*fNextVoiceList);
        if (const tVoicePtr lQuestion = fNextVoiceList->QuestionVoiceFirst())
            lQuestion->SetVoiceName(QStringLiteral("Exercise 2"));
    }
}

void tExcMelodicImitation::DoPrepareExercise()
{
    tExcRealTime::DoPrepareExercise();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    fGUIState.SetStringValue(egpFlowAnswerText, ProgStr(str::SingItBack));
    if (fVoiceList)
        fGUIState.SetFlowTimeSignature(fVoiceList->SharedTimeSignature());
    fGUIState.SetBooleanValue(egpFlowLargeIcons, true);
    fGUIState.SetIntegerValue(egpFlowBarsFirstTone, 0);
}

bool tExcMelodicImitation::CheckAutoNewQuestion() const
{
    if (!IsCustomizedExercise() && LastQuestionIsAnswered())
        return false;
    return tExcRealTime::CheckAutoNewQuestion();
}

tVoiceRoleSet tExcMelodicImitation::GetSoloEnabledVoiceRoles() const
{
    tVoiceRoleSet lRoles = tExcRealTime::GetSoloEnabledVoiceRoles();
    if (SoloEnabled() && !Answered())
        lRoles.Set(tVoiceRole::vrQuestion, true);
    return lRoles;
}

tAnswerWaitTiming tExcMelodicImitation::GetAnswerWaitTiming() const
{
    if (HasRhythm())
        return tAnswerWaitTiming::uatNoWaiting;
    const tVoicePtr lQuestion = QuestionVoice();
    return lQuestion && lQuestion->Count() < 2 ? tAnswerWaitTiming::uatUntimedWait
                                               : tAnswerWaitTiming::uatTimedWaitForBars;
}

bool tExcMelodicImitation::ShowStaffBefore() const
{
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    return lSetup && lSetup->ImitShowStaffBefore();
}

void tExcMelodicImitation::UpdateButton3Mode()
{
    const bool lShown =
        ShowStaffBefore() || AutoShowStaffAfterAnswer() || fGUIState.GetBooleanValue(egpTempGroupVisible);
    if (lShown == fButton3PlaysAnswer && !fGUIState.CtrlBtn(cBtnThird).Caption.isEmpty())
        return;
    fButton3PlaysAnswer = lShown;
    SetCtrlButton(cBtnThird, ProgStr(lShown ? str::PlayQuestion : str::ShowStaff),
                  lShown ? tCtrlBtnImageKind::cbiPlayQuestion : tCtrlBtnImageKind::cbiEvaluate);
}

void tExcMelodicImitation::Button3Function()
{
    if (fButton3PlaysAnswer)
        PlayData(piQuestionCorrectAnswer);
    else
        SetShowAnswer(true);
}

void tExcMelodicImitation::SetShowAnswer(bool aValue)
{
    if (!ShowStaffBefore()) {
        if (const tVoicePtr lQuestion = QuestionVoice())
            lQuestion->SetVisible(aValue);
        fGUIState.SetBooleanValue(egpTempGroupVisible, aValue);
        RefreshInstruments(false);
    }
    UpdateButton3Mode();
    if (fVoiceList)
        fVoiceList->SheetParams().SetShortestNoteValue(HasRhythm() ? fVoiceList->GetShortestNoteValue(true)
                                                                   : tNoteValue::nvWhole);
    fGUIState.NotifyGUI(egpStaffRecalculateAll);
}

void tExcMelodicImitation::UpdateGUIfromExSetup()
{
    tExcRealTime::UpdateGUIfromExSetup();
    if (ShowStaffBefore()) {
        fGUIState.SetBooleanValue(egpTempGroupVisible, true);
        if (const tVoicePtr lQuestion = QuestionVoice())
            lQuestion->SetVisible(true);
    }
}

void tExcMelodicImitation::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcRealTime::ControlSettingChanged(aSetting, aAllowGUIupdate);
    if (aSetting != lsMaxPlayQuestion)
        return;
    fGUIState.SetIntegerValue(egpFlowRepetitionSign, RepetitionSign(MaxPlayQuestion(), Flow().GetHasCountInBar(true)));
}

void tExcMelodicImitation::SetMaxPlayQuestion(int aValue)
{
    tExcRealTime::SetMaxPlayQuestion(aValue);
    if (MaxPlayQuestion() <= 0)
        return;
    SetInfoTextSub(HearingsText(str::MelodyPlaysTimes, MaxPlayQuestion(), NoQuestionAskedYet()));
}

void tExcMelodicImitation::UpdateInfoText()
{
    if (Answered()) {
        fGUIState.SetIntegerValue(egpStarRating, ScorePercentToGrade(fStats.LastResult()));
        SetInfoTextSub(fEvaluationText);
    } else {
        SetInfoText(ProgStr(str::ListenAndRepeatMelody));
        SetInfoTextSub(QString());
    }
}

void tExcMelodicImitation::SwapToNextVoiceList()
{
    std::swap(fVoiceList, fNextVoiceList);
    Flow().SetVoiceList(fVoiceList.get());
    if (tMngrBase* lManager = InstrumentManager()) {
        SetInstrumentManager(nullptr);
        SetInstrumentManager(lManager);
    }
    fGUIState.SetFlowTimeSignature(fVoiceList->SharedTimeSignature());
}

void tExcMelodicImitation::MakeQuestion()
{
    SetAnswered(false);
    ResetVoices(fVoiceList.get(), true, {});
    if (fIsGeneratedInAdvance)
        SwapToNextVoiceList();
    else if (const tVoicePtr lQuestion = QuestionVoice())
        fVGMelody.GenerateNew(*lQuestion, *fVoiceList);
    tExcRealTime::MakeQuestion();
    if (const tVoicePtr lQuestion = QuestionVoice(); lQuestion && Flow().BarsInQuestion() != lQuestion->BarCount())
        WarnInternal("tExcMelodicImitation.MakeQuestion: BarsInQuestion:%d BarCount:%d", Flow().BarsInQuestion(),
                     lQuestion->BarCount());
    fGUIState.SetIntegerValue(egpFlowBarsQuestion, Flow().BarsInQuestion());
}

void tExcMelodicImitation::NewQuestion()
{
    Flow().SetPlayQuestionCount(0);
    SetShowAnswer(false);
    MakeQuestion();
    if (fStats.QuestionsAsked() == 1)
        fGUIState.NotifyGUI(egpStaffAutoZoom2rows);
    if (fVoiceList)
        fVoiceList->SetSoloSelectedVoice(false);
    if (ShowStaffBefore()) {
        if (const tVoicePtr lQuestion = QuestionVoice())
            lQuestion->SetVisible(true);
        RefreshInstruments(false);
    }
    fGUIState.SetStringValue(egpFlowAnswerText,
                             ProgStr(fControlSettings.Checked(lsWave) ? str::SingItBack : str::PlayItBack));
    BeginRecording(true);
    fIsGeneratedInAdvance = false;
}

void tExcMelodicImitation::BeginRecording(bool aNewQuestion)
{
    tVoiceListPitch* lList = PitchVoiceList();
    if (!lList)
        return;
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    MarkNotEvaluated(QuestionVoice());
    const tAnswerWaitTiming lTiming = lList->AnswerWaitTiming();
    const bool lWaiting = lTiming != tAnswerWaitTiming::uatNoWaiting;
    const auto lStartPlayback = [&] {
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(false, true);
        Flow().Clear();
        Flow().SetIsPlaying(piQuestionRecordAnswer);
        Flow().SetQuestionPlayText(
            GetAnswerText(str::ListenToTheNote, str::ListenToTheMelody, str::ListenToTheVoice, str::ListenToTheChords));
        Flow().SetAnswerRecordText(lWaiting ? GetWaitForAnswerText() : GetAnswerRecordText());
    };
    bool lLeadIn = false;
    if (Flow().IsPlaying() == piNothing || Flow().IsPlaying() == piLeadIn) {
        lStartPlayback();
        fGUIState.SetCtrlBtnEnabled(cBtnThird, false);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, false);
        if (aNewQuestion) {
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, false);
            fGUIState.SetCtrlBtnPlaying(cBtnNewQuestion, false);
        } else {
            fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
            fGUIState.SetCtrlBtnEnabled(cBtnRepeat, true);
            fGUIState.SetCtrlBtnPlaying(cBtnRepeat, true);
        }
        lLeadIn = HasLeadInBars();
    } else {
        // Continuous questions: the player runs on.
        if (Flow().IsPlaying() != piQuestionRecordAnswer)
            WarnInternal("tExcMelodicImitation.BeginRecording: IsPlaying:%s <> piQuestionRecordAnswer",
                         EnumName(Flow().IsPlaying()));
        if (lTiming == tAnswerWaitTiming::uatUntimedWait) {
            lStartPlayback();
            lLeadIn = HasLeadInBars();
        }
    }
    if (lLeadIn)
        AddLeadInSections(false, false);
    if (gMidiPlayer)
        gMidiPlayer->SetMetronomeSound(true);
    const tTimeSignature& lMeter = lList->TimeSignature();
    const bool lPlayMetro = fRealTimeFlow.GetPlayWithMetronome();
    if (!fIsGeneratedInAdvance) {
        Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        if (gMidiPlayer)
            gMidiPlayer->SetMetronome(lPlayMetro);
        PlayData(aNewQuestion ? piQuestionAsk : piQuestionAskRepeat);
        if (gMidiPlayer)
            gMidiPlayer->AddVoiceList(*lList, 0, -1);
    } else if (Flow().BeatCount() <= 0) {
        WarnInternal("tExcMelodicImitation.BeginRecording: fFlow.BeatCount=0");
    }
    // The forced hearings.
    // Without rhythm one silent bar parts the hearings.
    int lCountIn = HasRhythm() ? 0 : 1;
    if (HasRhythm() && Flow().GetHasCountInBar(true))
        lCountIn = Flow().GetCountInBarsQuestion();
    for (int lHearing = Flow().PlayQuestionCount() + 1; lHearing < MaxPlayQuestion(); ++lHearing)
        AddHearing(Flow(), *lList, {lCountIn, HasRhythm(), lPlayMetro, false});
    if (const int lAnswerCountIn = ImitationFlow().GetCountInBarsAnswer(); lAnswerCountIn > 0) {
        Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiCountInAnswer);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(true);
            gMidiPlayer->AddBarsMetro(lAnswerCountIn, lMeter, true);
        }
    }
    Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiAnswerRecordStart);
    Flow().SetAutoBarPlaying(true);
    lList->SetWaitingForAnswer(lWaiting);
    lList->SetOctaveIndependent(true);
    lList->ResetReferenceTimeStamp();
    int lAnswerBars = 0;
    switch (lTiming) {
    case tAnswerWaitTiming::uatNoWaiting: lAnswerBars = std::max(1, Flow().BarsInQuestion()); break;
    case tAnswerWaitTiming::uatTimedWaitForBars: lAnswerBars = 1; break;
    case tAnswerWaitTiming::uatUntimedWait: lAnswerBars = 0; break;
    }
    if (gMidiPlayer) {
        gMidiPlayer->SetMetronome(ImitationFlow().GetRecordWithMetronome());
        if (lAnswerBars > 0)
            gMidiPlayer->AddBarsMetro(lAnswerBars, lMeter, true);
        gMidiPlayer->PlayBuffer(true);
    }
    SetInfoTextSub(HearingsText(str::MelodyPlaysTimes, MaxPlayQuestion(), false));
    RefreshInstruments(false);
    tExcRealTime::NewQuestion();
}

void tExcMelodicImitation::ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                                         int aPlayerTicks)
{
    tExcRealTime::ReceiveTiming(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, aPlayerTicks);
    const tVoiceListPitch* lList = PitchVoiceList();
    if (aCurrentBeat == -2 || !lList || Flow().IsPlaying() != piQuestionRecordAnswer
        || !Flow().IsInSection({tFlowSectionIdentifier::fbiAnswerRecordStart})
        || lList->AnswerWaitTiming() == tAnswerWaitTiming::uatUntimedWait)
        return;
    Assert(lList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars || !lList->WaitingForAnswer(),
           "tExcMelodicImitation.ReceiveTiming");
    if (Flow().IsLastBeatOfBar() && !lList->WaitingForAnswer())
        CheckLastClickInAnswerBar();
}

void tExcMelodicImitation::CheckLastClickInAnswerBar()
{
    if (gMidiPlayer && gMidiPlayer->UseEventList())
        WarnInternal("tExcMelodicImitation.CheckLastClickInAnswerBar: UseEventList not tested");
    if (fIsGeneratedInAdvance || fControlSettings.AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled
        || Flow().BarPlaying() + 1 != Flow().BarsInQuestion() || (!IsCustomizedExercise() && LastQuestionIsAsked()))
        return;
    tVoiceListQuestion* lNext = fNextVoiceList.get();
    if (!lNext)
        return;
    // The next question follows without a pause.
    ResetVoices(lNext, true, {});
    if (const tVoicePtr lQuestion = lNext->QuestionVoiceFirst())
        fVGMelody.GenerateNew(*lQuestion, *lNext);
    fIsGeneratedInAdvance = true;
    ImitationFlow().SetNextTimeSignature(lNext->TimeSignature().Index());
    if (gMidiPlayer && ExerciseSetup() && ExerciseSetup()->TempoControl() == tExSetupTempoControl::tclQuestionTempo)
        gMidiPlayer->SetScheduledTempo(GetTempo(false), lNext->TimeSignature().GetTempoBaseBeat(),
                                       gMidiPlayer->GetLongestTrackDuration());
    AddHearing(Flow(), *lNext,
               {Flow().GetHasCountInBar(true) ? Flow().GetCountInBarsQuestion() : 0, HasRhythm(),
                fRealTimeFlow.GetPlayWithMetronome(), false});
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(ImitationFlow().GetRecordWithMetronome());
}

void tExcMelodicImitation::EvaluateAnswer()
{
    Guarded("tExcMelodicImitation.EvaluateAnswer", [&] {
        if (InstrumentManager())
            InstrumentManager()->SetReadOnly(true);
        const int lResult = ScorePitches();
        fStats.QuestionIsNowAnswered(lResult);
        fCorrectAnswer = lResult >= ResultCorrectLevel();
        tExcRealTime::EvaluateAnswer();
        Flow().SetPlayQuestionCount(0);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        SetInfoTextSub(fEvaluationText);
        ShowResult(lResult);
        NotifyQuestionAndScoreChanged();
        RefreshInstruments(false);
        bool lShowStaff = false;
        bool lFinished = false;
        if (CheckAutoNewQuestion() && !fSkipAutoNewQuestion) {
            if (IsCustomizedExercise() || !LastQuestionIsAnswered())
                NewQuestion();
            else
                lFinished = true;
        } else {
            lShowStaff = AutoShowStaffAfterAnswer();
            StopQuestion(false, fControlSettings.AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled);
        }
        if (lShowStaff && !fGUIState.GetBooleanValue(egpTempGroupVisible))
            SetShowAnswer(true);
        if (lFinished)
            fHost.LessonFinished();
    });
}

void tExcMelodicImitation::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    tExcRealTime::StopQuestion(aStoppedByUser, aEndOfPlayback);
    // The last forced hearing is over: the silence is the answer.
    if (MaxPlayQuestion() > 0 && Flow().PlayQuestionCount() >= MaxPlayQuestion() && !Answered()) {
        fSkipAutoNewQuestion = true;
        EvaluateAnswer();
        fSkipAutoNewQuestion = false;
    }
    fIsGeneratedInAdvance = false;
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    fGUIState.SetBooleanValue(egpFlowControlVisible, true);
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
    EnableAfterPerformance(fGUIState, Answered(), fStats.QuestionRepeatedAsked() > 1, IsCustomizedExercise(),
                           !IsCustomizedExercise() && LastQuestionIsAnswered());
    UpdateButton3Mode();
    fGUIState.SetCtrlBtnEnabled(cBtnThird, fButton3PlaysAnswer ? Answered()
                                                               : !fGUIState.GetBooleanValue(egpTempGroupVisible)
                                                                     && (IsCustomizedExercise() || Answered()));
    fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, Answered());
    UpdateInfoText();
}

void tExcMelodicImitation::ResetExercise()
{
    tExcRealTime::ResetExercise();
    if (fNextVoiceList) {
        ResetVoices(fNextVoiceList.get(), true, {});
        fNextVoiceList->Staves().ResetToClef(tCleffSettingV6::csG);
        fNextVoiceList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    }
    fIsGeneratedInAdvance = false;
    fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
    fCorrectAnswer = true;
    if (fVoiceList)
        SetShowAnswer(false);
}

void tExcMelodicImitation::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcRealTime::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoicePtr lQuestion = aVoiceList.QuestionVoiceFirst())
        fVGMelody.GenerateNew(*lQuestion, aVoiceList);
}
