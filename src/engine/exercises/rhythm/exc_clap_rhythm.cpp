#include "engine/exercises/rhythm/exc_clap_rhythm.h"

#include "answers/managers/mngr_clap.h"
#include "questions/evaluators/rhythm_claps.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "sound/midi/midi_player.h"

namespace {

constexpr tSheetParamsOptions cClapSheetOptions{
    tSheetParamsOption::soShowKeySignatures, tSheetParamsOption::soShowTimeSignatures,
    tSheetParamsOption::soShowBarPlaying,    tSheetParamsOption::soShowClaps,
    tSheetParamsOption::soUseArrowCursor,    tSheetParamsOption::soEnsureBarPlayingIsVisible,
    tSheetParamsOption::soShowBarlines};

}  // namespace

tExcClapRhythm::tExcClapRhythm(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : tExcBase(aHost, aDefinition, aProperties | tExerciseProperties{epPercussiveExercise, epUsesClapInput}),
      fRealTimeFlow(FlowAs<tExcRealTimeFlow>())
{
    fWantedManager = tManagerID::mIdClap;
    fStaffZoomIndex = tStaffZoomIndex::zixMultiOneSingleLine;
}

tMngrClap* tExcClapRhythm::ClapManager() const
{
    return ManagerAs<tMngrClap>("tExcClapRhythm.GetManager: Manager is wrong type");
}

tVoiceListRhythm* tExcClapRhythm::RhythmVoiceList() const
{
    return dynamic_cast<tVoiceListRhythm*>(fVoiceList.get());
}

std::shared_ptr<tVoiceListQuestion> tExcClapRhythm::CreateVoicelist()
{
    return std::make_shared<tVoiceListRhythm>();
}

void tExcClapRhythm::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tExcBase::ConfigAVoicelist(aVoiceList);
    aVoiceList.SheetParams().SetOptions(cClapSheetOptions);
    aVoiceList.Staves().AddStave(tClefType::ctPercussionLine);
    auto lQuestion =
        std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcClapRhythm)"));
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetStemDirection(tStemDirectionSetting::sdAutoFromPitch);
    lQuestion->SetVisible(true);
    aVoiceList.Add(lQuestion);
}

void tExcClapRhythm::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    if (&aSender == InstrumentManager()) {
        switch (aEvent) {
        case tManagerEvent::meClapDown: ClapReceived(aDataInteger); return;
        case tManagerEvent::meClapUp: return;
        case tManagerEvent::meSoloSelectedVoiceChanged: StopQuestion(false, false); return;
        default: break;
        }
    }
    tExcBase::ManagerEvent(aSender, aEvent, aData, aDataInteger);
}

void tExcClapRhythm::ClapReceived(int /*aTimeStamp*/)
{
    UserShowedActivity();
}

void tExcClapRhythm::RepeatQuestion()
{
    fStats.QuestionIsNowRepeated();
    BeginRecording(false);
}

void tExcClapRhythm::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    if (aValue && fVoiceList) {
        fVoiceList->SetSelectedVoice(QuestionVoice());
        fVoiceList->SetSoloSelectedVoice(false);
    }
    fGUIState.SetBooleanValue(egpStaffShowClaps, aValue || fControlSettings.Checked(lsShowClaps));
}

void tExcClapRhythm::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcBase::ControlSettingChanged(aSetting, aAllowGUIupdate);
    if (aSetting == lsShowClaps)
        fGUIState.SetBooleanValue(egpStaffShowClaps, fControlSettings.Checked(lsShowClaps) || Answered());
    else if (aSetting == lsPlayCountIn)
        fGUIState.SetIntegerValue(egpFlowBarsCountInQuestion, fRealTimeFlow.GetCountInBarsQuestion());
}

void tExcClapRhythm::SetMainProfileForQuestion() const
{
    const tVoicePtr lQuestion = QuestionVoice();
    if (!gMidiPlayer || !lQuestion || !fVoiceList)
        return;
    const tSystem& lStaves = fVoiceList->Staves();
    const int lStave = lQuestion->StaffDestStave();
    const bool lPercussion = lStave >= 0 && lStave < lStaves.Count() && IsPercussionClef(lStaves[lStave].ClefType());
    gMidiPlayer->SetDefaultMainProfile(lPercussion ? tMainProfileID::ptClap : tMainProfileID::ptPrimary);
}

void tExcClapRhythm::AddCountIn(const tTimeSignature& aTimeSignature) const
{
    if (!fRealTimeFlow.GetHasCountInBar(false))
        return;
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(true);
    fRealTimeFlow.MidiPlayerAddLeadIn(aTimeSignature, true, nullptr, -1);
}

void tExcClapRhythm::AddContentsToMidiPlayer(tPlayItem /*aPlayItem*/)
{
    if (!fVoiceList) {
        WarnInternal("tExcClapRhythm.AddContentsToMidiPlayer: VoiceList not assigned");
        return;
    }
    ReduceScoreAccompaniment();
}

void tExcClapRhythm::PlayData(tPlayItem aPlayItem)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!lList) {
        WarnInternal("tExcClapRhythm.PlayData: VoiceList not assigned");
        return;
    }
    if (aPlayItem == piQuestionCorrectAnswer) {
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        fRealTimeFlow.SetIsPlaying(piQuestionCorrectAnswer);
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, false);
        fGUIState.SetCtrlBtnPlaying(3, false);
        fGUIState.SetCtrlBtnEnabled(2, false);
        fGUIState.SetBooleanValue(egpFlowControlVisible, false);
        fRealTimeFlow.Clear();
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        SetMainProfileForQuestion();
        AddCountIn(lList->TimeSignature());
        if (gMidiPlayer)
            gMidiPlayer->SetMetronome(fControlSettings.Checked(lsPlayQuestionWithMetro));
        fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        AddContentsToMidiPlayer(aPlayItem);
        PlayRightAnswer(*lList);
    } else if (aPlayItem == piUserAnswer) {
        fRealTimeFlow.SetIsPlaying(piUserAnswer);
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, false);
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, false);
        fGUIState.SetCtrlBtnPlaying(2, false);
        fGUIState.SetCtrlBtnEnabled(3, false);
        fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
        fGUIState.SetBooleanValue(egpFlowControlVisible, false);
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        fRealTimeFlow.Clear();
        AddCountIn(lList->TimeSignature());
        fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(fControlSettings.Checked(lsPlayQuestionWithMetro));
            gMidiPlayer->AddAnswerRhythm(*lList);
        }
        PlayFollowingBars();
    } else {
        AddContentsToMidiPlayer(aPlayItem);
    }
}

int tExcClapRhythm::ScoreClaps()
{
    auto* lEvaluator = dynamic_cast<tAERhythmClaps*>(AnswerEvaluator());
    if (!lEvaluator || !fVoiceList || !ExerciseSetup())
        return 0;
    lEvaluator->Init(ExerciseSetup());
    lEvaluator->SetEvaluateNoteLength(fControlSettings.Checked(lsEvaluateLength));
    const int lScore = lEvaluator->Evaluate(*fVoiceList);
    fEvaluationText = lEvaluator->EvaluationMessage();
    return lScore;
}
