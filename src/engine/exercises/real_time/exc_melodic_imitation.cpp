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

tExcMelodicImitation::tExcMelodicImitation(iExerciseHost& aHost)
    : tExcImitation(aHost, tExcDefine::Create<tVGMelody, tAEPitch, tExcImitationFlow>(tExerciseID::excMelodyImit),
                    {epCanPlayTonic, epCanContinousQuestions, epCanAutoShowStaff})
{
    // The answer instruments would give the melody away.
    fGUIState.TempHiddenGroup = {tVisibleElement::ewStaff, tVisibleElement::ewInstToneNames,
                                 tVisibleElement::ewInstToneLadder};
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
    tExcImitation::DoPrepareExercise();
    fGUIState.SetStringValue(egpFlowAnswerText, ProgStr(str::SingItBack));
}

tAnswerWaitTiming tExcMelodicImitation::GetAnswerWaitTiming() const
{
    if (HasRhythm())
        return tAnswerWaitTiming::uatNoWaiting;
    const tVoicePtr lQuestion = QuestionVoice();
    return lQuestion && lQuestion->Count() < 2 ? tAnswerWaitTiming::uatUntimedWait
                                               : tAnswerWaitTiming::uatTimedWaitForBars;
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

void tExcMelodicImitation::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcRealTime::ControlSettingChanged(aSetting, aAllowGUIupdate);
    if (aSetting != lsMaxPlayQuestion)
        return;
    fGUIState.SetIntegerValue(egpFlowRepetitionSign, RepetitionSign(MaxPlayQuestion(), Flow().GetHasCountInBar(true)));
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

int tExcMelodicImitation::HearingsLine() const
{
    return str::MelodyPlaysTimes;
}

void tExcMelodicImitation::MakeQuestion()
{
    TakeOrGenerateQuestion();
    tExcRealTime::MakeQuestion();
    ShowBarsInQuestion("tExcMelodicImitation.MakeQuestion: BarsInQuestion:%d BarCount:%d");
}

void tExcMelodicImitation::BeforeRecordingNewQuestion()
{
    fGUIState.SetStringValue(egpFlowAnswerText,
                             ProgStr(fControlSettings.Checked(lsWave) ? str::SingItBack : str::PlayItBack));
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
        DisableButtonsWhileHearing(aNewQuestion, true);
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
    AddQuestionUnlessInAdvance(*lList, aNewQuestion, lPlayMetro,
                               "tExcMelodicImitation.BeginRecording: fFlow.BeatCount=0");
    // The forced hearings.
    // Without rhythm one silent bar parts the hearings.
    int lCountIn = HasRhythm() ? 0 : 1;
    if (HasRhythm() && Flow().GetHasCountInBar(true))
        lCountIn = Flow().GetCountInBarsQuestion();
    for (int lHearing = Flow().PlayQuestionCount() + 1; lHearing < MaxPlayQuestion(); ++lHearing)
        AddHearing(Flow(), *lList, {lCountIn, HasRhythm(), lPlayMetro, false});
    AddAnswerStart(lMeter);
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
    CountNewQuestion();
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
    // The next question follows without a pause.
    if (!GenerateNextQuestionInAdvance())
        return;
    AddHearing(Flow(), *fNextVoiceList,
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
    EvaluateAfterLastHearing();
    fIsGeneratedInAdvance = false;
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    fGUIState.SetBooleanValue(egpFlowControlVisible, true);
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
    EnableButtonsAfterStop();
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
    SpaceByShortestNote(aVoiceList);
}
