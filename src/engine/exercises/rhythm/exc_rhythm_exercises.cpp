#include "engine/exercises/rhythm/exc_rhythm_exercises.h"

#include "answers/managers/mngr_clap.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "questions/evaluators/rhythm_claps.h"
#include "questions/generators/rhythm_questions.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/result_info.h"
#include "users/settings/user_preferences.h"

namespace {

/// Plain quarters in 4/4 without rests: the student may begin in any bar.
bool WaitsForTheFirstClap(const tRhythmExSetup& aSetup)
{
    if (aSetup.MelodySource() != tMelodySource::msGeneratedRhythm
        || aSetup.TimeSignatures() != tTimeSignatureIndexSet{tTimeSignatureIndex::ts4_4} || aSetup.HasRests()
        || aSetup.SpecialPatterns().any())
        return false;
    for (const tNoteType lType : tNoteTypeSet::All()) {
        const tNoteValueSet lWanted =
            lType == tNoteType::ntNormal ? tNoteValueSet{tNoteValue::nvQuarter} : tNoteValueSet{};
        if (aSetup.SelectedNoteValues(lType) != lWanted)
            return false;
    }
    return true;
}

}  // namespace

// Rhythm imitation

tExcRhythmImitation::tExcRhythmImitation(iExerciseHost& aHost)
    : tExcImitation(aHost, tExcDefine::Create<tVGRhythm, tAERhythmClaps, tExcImitationFlow>(tExerciseID::excRhythmImit),
                    {epCanContinousQuestions, epCanAutoShowStaff})
{
    if (!dynamic_cast<tAERhythmClaps*>(AnswerEvaluator()))
        WarnInternal("tExcRhythmImitation.Create: AnswerEvaluator is wrong type");
}

void tExcRhythmImitation::DoPrepareExercise()
{
    tExcImitation::DoPrepareExercise();
    fGUIState.SetStringValue(egpFlowAnswerText, ProgStr(str::ClapItBack));
    fGUIState.SetIntegerValue(egpFlowBarsTonality, 0);
}

void tExcRhythmImitation::ConfigVoicelist()
{
    tExcClapRhythm::ConfigVoicelist();
    if (!fNextVoiceList) {
        fNextVoiceList = CreateVoicelist();
        ConfigAVoicelist(*fNextVoiceList);
    }
}

void tExcRhythmImitation::SwapToNextVoiceList()
{
    std::swap(fVoiceList, fNextVoiceList);
    // The wait holds for every question of the setup.
    if (auto* lList = RhythmVoiceList())
        lList->SetAnswerWaitTiming(fWaitTiming);
    Flow().SetVoiceList(fVoiceList.get());
    if (InstrumentManager()) {
        tMngrBase* lManager = InstrumentManager();
        SetInstrumentManager(nullptr);
        SetInstrumentManager(lManager);
    }
    fGUIState.SetFlowTimeSignature(fVoiceList->SharedTimeSignature());
}

void tExcRhythmImitation::UpdateExerciseFromExSetup()
{
    tExcClapRhythm::UpdateExerciseFromExSetup();
    const auto* lSetup = dynamic_cast<const tRhythmExSetup*>(ExerciseSetup().get());
    fWaitTiming = lSetup && WaitsForTheFirstClap(*lSetup) ? tAnswerWaitTiming::uatTimedWaitForBars
                                                          : tAnswerWaitTiming::uatNoWaiting;
    if (auto* lList = RhythmVoiceList())
        lList->SetAnswerWaitTiming(fWaitTiming);
}

void tExcRhythmImitation::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcClapRhythm::ControlSettingChanged(aSetting, aAllowGUIupdate);
    if (aSetting == lsPlayCountIn) {
        fGUIState.SetIntegerValue(egpFlowBarsCountInAnswer, ImitationFlow().GetCountInBarsAnswer());
    } else if (aSetting == lsMaxPlayQuestion) {
        fGUIState.SetIntegerValue(egpFlowRepetitionSign,
                                  RepetitionSign(MaxPlayQuestion(), Flow().GetHasCountInBar(true)));
    }
}

void tExcRhythmImitation::SetShowAnswer(bool aValue)
{
    if (!ShowStaffBefore()) {
        if (const tVoicePtr lQuestion = QuestionVoice()) {
            lQuestion->SetVisible(aValue);
            // A new question hides its notes; the staff shown after the answer must show them.
            lQuestion->SetHideNotes(!aValue);
        }
        fGUIState.SetBooleanValue(egpTempGroupVisible, aValue);
    }
    UpdateButton3Mode();
    if (fVoiceList)
        fVoiceList->SheetParams().SetShortestNoteValue(fVoiceList->GetShortestNoteValue(true));
}

void tExcRhythmImitation::UpdateInfoText()
{
    if (Answered()) {
        fGUIState.SetIntegerValue(egpStarRating, ScorePercentToGrade(fStats.LastResult()));
        SetInfoTextSub(fEvaluationText);
    } else {
        SetInfoText(ProgStr(str::ListenAndClapBack));
        SetInfoTextSub(QString());
    }
}

int tExcRhythmImitation::HearingsLine() const
{
    return str::RhythmPlaysTimes;
}

void tExcRhythmImitation::MakeQuestion()
{
    TakeOrGenerateQuestion();
    tExcClapRhythm::MakeQuestion();
    ShowBarsInQuestion("tExcRhythmImitation.MakeQuestion: BarCount %d <> %d");
}

void tExcRhythmImitation::BeginRecording(bool aNewQuestion)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!lList)
        return;
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    MarkNotEvaluated(QuestionVoice());
    const tTimeSignature& lMeter = lList->TimeSignature();
    if (Flow().IsPlaying() == piNothing) {
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(false, true);
        Flow().Clear();
        Flow().SetIsPlaying(piQuestionRecordAnswer);
        Flow().SetQuestionPlayText(ProgStr(str::ListenToTheRhythm));
        Flow().SetAnswerRecordText(ProgStr(str::NowClapItBack));
        DisableButtonsWhileHearing(aNewQuestion, false);
        fGUIState.SetIntegerValue(egpSetButtonFocus, -1);
        AddCountIn(lMeter);
    } else if (Flow().IsPlaying() != piQuestionRecordAnswer) {
        WarnInternal("tExcRhythmImitation.BeginRecording: IsPlaying:%d <> piQuestionRecordAnswer:%d",
                     Ord(Flow().IsPlaying()), Ord(piQuestionRecordAnswer));
    }
    SetMainProfileForQuestion();
    const bool lMetro = fControlSettings.Checked(lsPlayQuestionWithMetro);
    AddQuestionUnlessInAdvance(*lList, aNewQuestion, lMetro, "tExcRhythmImitation.BeginRecording: fFlow.BeatCount=0");
    // The forced hearings.
    const int lCountIn = Flow().GetHasCountInBar(true) ? Flow().GetCountInBarsQuestion() : 0;
    for (int lHearing = Flow().PlayQuestionCount() + 1; lHearing < MaxPlayQuestion(); ++lHearing)
        AddHearing(Flow(), *lList, {lCountIn, true, lMetro, true});
    AddAnswerStart(lMeter);
    lList->SetWaitingForAnswer(lList->AnswerWaitTiming() != tAnswerWaitTiming::uatNoWaiting);
    lList->ResetReferenceTimeStamp();
    const int lAnswerBars =
        lList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars ? 1 : std::max(1, Flow().BarsInQuestion());
    if (gMidiPlayer) {
        gMidiPlayer->SetMetronome(ImitationFlow().GetRecordWithMetronome());
        gMidiPlayer->AddBarsMetro(lAnswerBars, lMeter, true);
        gMidiPlayer->PlayBuffer(true);
    }
    SetInfoTextSub(HearingsText(str::RhythmPlaysTimes, MaxPlayQuestion(), false));
    RefreshInstruments(false);
    CountNewQuestion();
}

void tExcRhythmImitation::ClapReceived(int aTimeStamp)
{
    if (!InstrumentManager() || InstrumentManager()->IsReadOnly())
        return;
    if (const tVoiceListRhythm* lList = RhythmVoiceList(); lList && lList->WaitingForAnswer())
        ImitationFlow().FirstPitchReceived(aTimeStamp, false);
    tExcClapRhythm::ClapReceived(aTimeStamp);
}

void tExcRhythmImitation::ReceiveTiming(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                                        int aPlayerTicks)
{
    tExcClapRhythm::ReceiveTiming(aTimeStamp, aBarNum, aBeatsInBar, aCurrentBeat, aPlayerTicks);
    const tVoiceListRhythm* lList = RhythmVoiceList();
    if (aCurrentBeat != -2 && lList && Flow().IsPlaying() == piQuestionRecordAnswer
        && Flow().IsInSection({tFlowSectionIdentifier::fbiAnswerRecordStart}) && Flow().IsLastBeatOfBar()
        && !lList->WaitingForAnswer())
        CheckLastClickInAnswerBar();
}

void tExcRhythmImitation::CheckLastClickInAnswerBar()
{
    if (gMidiPlayer && gMidiPlayer->UseEventList())
        WarnInternal("tExcRhythmImitation.CheckLastClickInAnswerBar: UseEventList not tested");
    // The next question follows without a pause.
    if (!GenerateNextQuestionInAdvance())
        return;
    AddHearing(Flow(), *fNextVoiceList,
               {Flow().GetHasCountInBar(true) ? Flow().GetCountInBarsQuestion() : 0, true,
                fControlSettings.Checked(lsPlayQuestionWithMetro), false});
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(ImitationFlow().GetRecordWithMetronome());
}

void tExcRhythmImitation::EvaluateAnswer()
{
    Guarded("tExcRhythmImitation.EvaluateAnswer", [&] {
        Flow().SetPlayQuestionCount(0);
        SetAnswered(true);
        if (InstrumentManager())
            InstrumentManager()->SetReadOnly(true);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        const int lResult = ScoreClaps();
        fStats.QuestionIsNowAnswered(lResult);
        tExcClapRhythm::EvaluateAnswer();
        SetInfoTextSub(fEvaluationText);
        ShowResult(lResult);
        NotifyQuestionAndScoreChanged();
        bool lShowStaff = false;
        bool lFinished = false;
        if (!CheckAutoNewQuestion() || fSkipAutoNewQuestion) {
            lShowStaff = AutoShowStaffAfterAnswer();
            StopQuestion(false, true);
        } else {
            if (!Flow().GetHasCountInBar(true))
                if (tMngrClap* lManager = ClapManager(); lManager && lManager->ClapIsDown())
                    lManager->ClapUp(OSGetTickCount());
            if (IsCustomizedExercise() || !LastQuestionIsAnswered())
                NewQuestion();
            else
                lFinished = true;
        }
        if (fGUIState.GetBooleanValue(egpTempGroupVisible))
            RefreshInstruments(false);
        else if (lShowStaff)
            SetShowAnswer(true);
        if (lFinished)
            fHost.LessonFinished();
    });
}

void tExcRhythmImitation::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    const tPlayItem lWasPlaying = Flow().IsPlaying();
    tExcClapRhythm::StopQuestion(aStoppedByUser, aEndOfPlayback);
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    fIsGeneratedInAdvance = false;
    fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    fGUIState.SetBooleanValue(egpFlowControlVisible, true);
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
    EnableButtonsAfterStop();
    if (lWasPlaying == piQuestionRecordAnswer && !fGUIState.IsVisible(tVisibleElement::ewClap)) {
        // After a right answer, or when Repeat takes no focus, New question has it
        if ((fCorrectAnswer && Answered()) || !fGUIState.SetCtrlBtnFocus(cBtnRepeat))
            fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
    }
    UpdateInfoText();
    EvaluateAfterLastHearing();
}

void tExcRhythmImitation::ResetExercise()
{
    tExcClapRhythm::ResetExercise();
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
    for (const int lButton : {cBtnRepeat, cBtnPlayAnswer, cBtnThird})
        fGUIState.SetCtrlBtnEnabled(lButton, false);
    fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
    fIsGeneratedInAdvance = false;
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(true);
    SetAnswered(false);
    fCorrectAnswer = true;
    if (fVoiceList) {
        SetShowAnswer(false);
        ResetVoices(fVoiceList.get(), true, {});
        if (fNextVoiceList)
            ResetVoices(fNextVoiceList.get(), true, {});
    }
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
}

void tExcRhythmImitation::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcClapRhythm::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoicePtr lQuestion = aVoiceList.QuestionVoiceFirst())
        QuestionGenerator().GenerateNew(*lQuestion, aVoiceList);
    SpaceByShortestNote(aVoiceList);
}

// Rhythm reading

tExcRhythmReading::tExcRhythmReading(iExerciseHost& aHost)
    : tExcReading(aHost, tExcDefine::Create<tVGRhythm, tAERhythmClaps, tExcRealTimeFlow>(tExerciseID::excRhythmRead),
                  {epCanAutoBeginRecord, epPresentQuestionOnShow})
{
}

QString tExcRhythmReading::ReadingTask() const
{
    return ProgStr(str::ClapAsWritten);
}

void tExcRhythmReading::DoPrepareExercise()
{
    tExcClapRhythm::DoPrepareExercise();
    fGUIState.SetStringValue(egpFlowAnswerText, QString());
    fGUIState.SetBooleanValue(egpFlowLargeIcons, false);
    fGUIState.SetIntegerValue(egpFlowRepetitionSign, 0);
    fGUIState.SetBooleanValue(egpFlowContinousSign, false);
    fGUIState.SetIntegerValue(egpFlowBarsFirstTone, 0);
    fGUIState.SetIntegerValue(egpFlowBarsTonality, 0);
    fGUIState.SetIntegerValue(egpFlowBarsCountInQuestion, 1);
    fGUIState.SetIntegerValue(egpFlowBarsQuestion, 0);
    fGUIState.SetIntegerValue(egpFlowBarsCountInAnswer, 0);
    if (fVoiceList)
        fGUIState.SetFlowTimeSignature(fVoiceList->SharedTimeSignature());
}

void tExcRhythmReading::UpdateExerciseFromExSetup()
{
    tExcClapRhythm::UpdateExerciseFromExSetup();
    fGUIState.SetVisibleElement(tVisibleElement::ewBarLights, fControlSettings.Checked(lsPlayCountIn));
}

void tExcRhythmReading::MakeQuestion()
{
    SetAnswered(false);
    ResetVoices(fVoiceList.get(), true, {});
    if (const tVoicePtr lQuestion = QuestionVoice())
        QuestionGenerator().GenerateNew(*lQuestion, *fVoiceList);
    // What is read is spaced as the imitation spaces what it shows after the answer
    SpaceByShortestNote(*fVoiceList);
    tExcClapRhythm::MakeQuestion();
    if (tVoiceListRhythm* lList = RhythmVoiceList())
        lList->SetAnswerWaitTiming(tAnswerWaitTiming::uatNoWaiting);
    // What is read must show before it is answered: the base hid the notes of the question
    if (const tVoicePtr lQuestion = QuestionVoice()) {
        lQuestion->SetVisible(true);
        lQuestion->SetHideNotes(false);
    }
}

void tExcRhythmReading::BeginRecording(bool aNewQuestion)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!lList)
        return;
    PrepareRecording(false);
    fRealTimeFlow.SetIsPlaying(piQuestionRecordAnswer);
    lList->SetWaitingForAnswer(false);
    lList->ResetReferenceTimeStamp();
    lList->ClearUserAnswerList();
    RefreshInstruments(false);
    SetInfoTextSub(ProgStr(str::YourTurnInTime));
    fRealTimeFlow.Clear();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    SetMainProfileForQuestion();
    const tTimeSignature& lMeter = lList->TimeSignature();
    AddCountIn(lMeter);
    fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiAnswerRecordStart);
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(fRealTimeFlow.GetRecordWithMetronome());
    AccompanyRecording(*lList, aNewQuestion);
    // Without a count-in the answer is timed from the start of the playback.
    if (!fRealTimeFlow.GetHasCountInBar(false) && gMidiPlayer)
        lList->SetReferenceTimeStamp(OSGetTickCount(), gMidiPlayer->GetTempo(true));
    fRealTimeFlow.SetAutoBarPlaying(true);
    fRealTimeFlow.SetAnswerRecordText(ProgStr(str::ClapAsWritten));
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
    fGUIState.SetIntegerValue(egpSetButtonFocus, -1);
    if (!aNewQuestion)
        CountNewQuestion();
}

void tExcRhythmReading::ClapReceived(int aTimeStamp)
{
    if (!InstrumentManager() || InstrumentManager()->IsReadOnly())
        return;
    if (const tVoiceListRhythm* lList = RhythmVoiceList(); lList && lList->WaitingForAnswer())
        fRealTimeFlow.FirstPitchReceived(aTimeStamp, false);
    tExcClapRhythm::ClapReceived(aTimeStamp);
}

void tExcRhythmReading::Button2Function()
{
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    fGUIState.SetCtrlBtnEnabled(cBtnThird, false);
    Guarded("tExcRhythmReading.Button2Function", [&] { PlayData(piUserAnswer); });
}

void tExcRhythmReading::EvaluateAnswer()
{
    Guarded("tExcRhythmReading.EvaluateAnswer", [&] {
        fRealTimeFlow.PlayingStopped();
        SetAnswered(true);
        fGUIState.SetCtrlBtnEnabled(cBtnThird, true);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, true);
        const int lResult = ScoreClaps();
        fStats.QuestionIsNowAnswered(lResult);
        tExcClapRhythm::EvaluateAnswer();
        fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
        UpdateInfoText();
        ShowResult(lResult);
        NotifyQuestionAndScoreChanged();
        RefreshInstruments(false);
        if (CheckAutoNewQuestion())
            fSharedRes.SetAutoNewQuestionTimerEnabled(true);
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        if (!fGUIState.IsVisible(tVisibleElement::ewClap)) {
            if (fCorrectAnswer || !fGUIState.SetCtrlBtnFocus(cBtnRepeat))
                fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
        }
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, IsCustomizedExercise() || !LastQuestionIsAnswered());
        SetCtrlButton(cBtnRepeat, ProgStr(str::TryAgain), tCtrlBtnImageKind::cbiTryAgain);
    });
}

void tExcRhythmReading::ResetExercise()
{
    tExcClapRhythm::ResetExercise();
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
    for (const int lButton : {cBtnRepeat, cBtnPlayAnswer, cBtnThird})
        fGUIState.SetCtrlBtnEnabled(lButton, false);
    if (fVoiceList) {
        if (const tVoicePtr lQuestion = QuestionVoice())
            lQuestion->Clear();
        ResetVoices(fVoiceList.get(), true, {});
    }
    fCorrectAnswer = false;
    SetAnswered(false);
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(true);
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
}

void tExcRhythmReading::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcClapRhythm::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoicePtr lQuestion = aVoiceList.QuestionVoiceFirst())
        QuestionGenerator().GenerateNew(*lQuestion, aVoiceList);
    SpaceByShortestNote(aVoiceList);
}
