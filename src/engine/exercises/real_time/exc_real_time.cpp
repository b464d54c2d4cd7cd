#include "engine/exercises/real_time/exc_real_time.h"

#include "answers/managers/mngr_pitch.h"
#include "engine/exercises/shared/exercise_steps.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/pitch.h"
#include "questions/generators/melody_questions.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/result_info.h"
#include "users/settings/user_preferences.h"

namespace {

constexpr int cBtnPlayAnswer = 2;
constexpr int cBtnThird = 3;
constexpr int cExcellentScore = 95;

}  // namespace

// tExcRealTime

tExcRealTime::tExcRealTime(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties)
    : tExcBase(aHost, aDefinition,
               aProperties | tExerciseProperties{epAlwaysInputSoundWhenAnswered, epRealTimePitchInput}),
      fVGMelody(dynamic_cast<tVGMelody&>(QuestionGenerator())), fAEPitch(dynamic_cast<tAEPitch*>(AnswerEvaluator())),
      fRealTimeFlow(FlowAs<tExcRealTimeFlow>())
{
    fWantedManager = tManagerID::mIdPitch;
    fGUIState.SetVisibleElement(tVisibleElement::ewStaff, true);
    fGUIState.SetVisibleElement(tVisibleElement::ewInfoText2, true);
    fControlSettings.SetAllowedUpper(
        {tVisibleElement::ewStaff, tVisibleElement::ewInstToneNames, tVisibleElement::ewInstToneLadder});
    fStaffZoomIndex = tStaffZoomIndex::zixMultiOneSingleLine;
}

tMngrPitch* tExcRealTime::PitchManager() const
{
    if (!InstrumentManager())
        return nullptr;
    auto* lManager = dynamic_cast<tMngrPitch*>(InstrumentManager());
    Assert(lManager != nullptr, "tExcRealTime.GetManager: fManager not tMngrPitch");
    return lManager;
}

tVoiceListPitch* tExcRealTime::PitchVoiceList() const
{
    return dynamic_cast<tVoiceListPitch*>(fVoiceList.get());
}

tMelodyExSetup* tExcRealTime::ExerciseSetupMelody() const
{
    return dynamic_cast<tMelodyExSetup*>(ExerciseSetup().get());
}

std::shared_ptr<tVoiceListQuestion> tExcRealTime::CreateVoicelist()
{
    return std::make_shared<tVoiceListPitch>();
}

void tExcRealTime::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.Key().SetPreferedAccidentalMethod(tPreferedAccidentalMethod::pamMelodic);
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soUseArrowCursor, true);
    aVoiceList.PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
    if (!fVGMelody.ExampleMode()) {
        if (StaffClefSetting() == tCleffSettingV6::csGrandStaff)
            aVoiceList.Staves().AddGrandStaff();
        else
            aVoiceList.Staves().AddStave(tClefType::ctG);
    }
    auto lQuestion =
        std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, QStringLiteral("QuestionVoice(tExcRealTime)"));
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetVisible(true);
    lQuestion->SetStaffBlockChords(false);
    aVoiceList.Add(lQuestion);
}

void tExcRealTime::ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    tExcBase::ManagerEvent(aSender, aEvent, aData, aDataInteger);
    if (&aSender != InstrumentManager())
        return;
    switch (aEvent) {
    case tManagerEvent::meFirstPitchAudio:
    case tManagerEvent::meFirstPitchMidi: {
        const bool lIsAudio = aEvent == tManagerEvent::meFirstPitchAudio;
        if (const tMngrPitch* lManager = PitchManager(); lManager && lManager->RecordingIsAudio() == lIsAudio)
            fRealTimeFlow.FirstPitchReceived(aDataInteger, lIsAudio);
        break;
    }
    case tManagerEvent::meAudioPlaybackEnd: StopQuestion(false, true); break;
    case tManagerEvent::meSoloSelectedVoiceChanged: StopQuestion(false, false); break;
    case tManagerEvent::mePlayLeadIn: DoPlayTonic(); break;
    default: break;
    }
}

bool tExcRealTime::GetPlayFirstTone() const
{
    return fControlSettings.Available(lsPlayFirstTone) && fControlSettings.Checked(lsPlayFirstTone);
}

bool tExcRealTime::HasLeadInBars() const
{
    return tExcBase::HasLeadInBars() || GetPlayFirstTone();
}

void tExcRealTime::DoPlayTonic()
{
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    if (fRealTimeFlow.IsPlaying() != piNothing || NoQuestionAskedYet()
        || !(GetPlayFirstTone() || (lSetup && lSetup->PlayTonic())))
        return;
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    fRealTimeFlow.Clear();
    AddLeadInSections(true, false);
    fRealTimeFlow.SetIsPlaying(piLeadIn);
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
}

void tExcRealTime::AddLeadInSections(bool aNoCountIn, bool aSingleKey)
{
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    if (!lSetup) {
        WarnInternal("tExcRealTime.AddLeadInSections: ExerciseSetupMelody not assigned");
        return;
    }
    int lFirstTone = -1;
    if (GetPlayFirstTone())
        if (const tVoicePtr lQuestion = QuestionVoice())
            if (const tNotePtr lNote = lQuestion->NoteAt(lQuestion->GetFirstNonRestIndex()))
                lFirstTone = lNote->Tone();
    const bool lCountIn = fRealTimeFlow.GetHasCountInBar(false);
    if (gMidiPlayer)
        gMidiPlayer->SetMetronome(HasRhythm() && lCountIn);
    const bool lTonic = lSetup->PlayTonic() && !aSingleKey;
    if (gMidiPlayer)
        gMidiPlayer->SetPlayTonicTones(lTonic && lSetup->PlayTonicType() != tTonicType::tncNone);
    if (lTonic || lFirstTone > 0 || (lCountIn && !aNoCountIn))
        fRealTimeFlow.MidiPlayerAddLeadIn(fVoiceList->TimeSignature(), true, &fVoiceList->Key(), lFirstTone);
    if (gMidiPlayer)
        gMidiPlayer->SetPlayTonicTones(false);
}

QString tExcRealTime::GetAnswerText(int aSingle, int aMulti, int aPolyTitle, int aChords) const
{
    if (UsesScoreLibrary() && fVoiceList && fVoiceList->EvaluatedVoiceIsChords())
        return ProgStr(aChords);
    const tVoicePtr lQuestion = QuestionVoice();
    const auto* lList = PitchVoiceList();
    if (lList && lList->PolyphonicAnswering() && lQuestion && !lQuestion->Title().isEmpty())
        return ProgStr(aPolyTitle, lQuestion->Title());
    return ProgStr(lQuestion && lQuestion->Count() < 2 ? aSingle : aMulti);
}

QString tExcRealTime::GetAnswerRecordText() const
{
    if (fControlSettings.Checked(lsWave))
        return GetAnswerText(str::SingTheNote, str::SingTheMelody, str::SingTheVoice, str::SingTheRoots);
    return GetAnswerText(str::PlayTheNote, str::PlayTheMelody, str::PlayTheVoice, str::PlayTheRoots);
}

QString tExcRealTime::GetAnswerHintText() const
{
    if (fControlSettings.Checked(lsWave))
        return GetAnswerText(str::HintSingNote, str::HintSingMelody, str::HintSingVoice, str::SingTheRoots);
    return GetAnswerText(str::HintPlayNote, str::HintPlayMelody, str::HintPlayVoice, str::PlayTheRoots);
}

QString tExcRealTime::GetCountInText() const
{
    return ProgStr(str::CountInThen, GetAnswerRecordText());
}

QString tExcRealTime::GetWaitForAnswerText() const
{
    return ProgStr(str::WheneverYouAreReady, GetAnswerRecordText());
}

void tExcRealTime::MakeQuestion()
{
    const tVoicePtr lQuestion = QuestionVoice();
    if (!lQuestion || lQuestion->IsEmpty())
        WarnInternal("tExcRealTime.MakeQuestion: Questionvoice is empty");
    tExcBase::MakeQuestion();
    if (lQuestion)
        UpdateToneRangeLimits(tVoiceListStaff::GetHighestAndLowestTone({lQuestion}));
    if (tVoiceListPitch* lList = PitchVoiceList())
        lList->SetAnswerWaitTiming(GetAnswerWaitTiming());
}

int tExcRealTime::ScorePitches()
{
    const tVoicePtr lQuestion = QuestionVoice();
    if (!fAEPitch || !lQuestion || !ExerciseSetup())
        return 0;
    fAEPitch->Init(ExerciseSetup());
    return fAEPitch->Evaluate(*lQuestion, *fVoiceList);
}

void tExcRealTime::EvaluateAnswer()
{
    SetAnswered(true);
    const int lResult = fStats.LastResult();
    const int lCorrect = fAEPitch ? fAEPitch->CorrectNotes() : 0;
    const int lEvaluated = fAEPitch ? fAEPitch->EvaluatedNotes() : 0;
    if (lResult == cPerfectScore)
        fEvaluationText = ProgStr(str::ScorePerfect);
    else if (lResult >= cExcellentScore)
        fEvaluationText = ProgStr(str::ScoreExcellent);
    else if (lCorrect <= 0)
        fEvaluationText = ProgStr(str::NoNotesCorrect);
    else if (lCorrect == lEvaluated)
        fEvaluationText = ProgStr(str::AllNotesRightMindTheTime);
    else
        fEvaluationText = ProgStr(str::NotesCorrect, lCorrect, lEvaluated);
    UpdateQuestionProgress();
}

void tExcRealTime::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    fGUIState.SetBooleanValue(egpShowPitchCurve, fControlSettings.Checked(lsShowPitchCurve) || aValue);
    if (aValue && fVoiceList) {
        const tVoicePtr lQuestion = QuestionVoice();
        if (lQuestion)
            lQuestion->SetHideNotes(false);
        fVoiceList->SetSelectedVoice(lQuestion);
        fVoiceList->SetSoloSelectedVoice(false);
    }
}

void tExcRealTime::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcBase::ControlSettingChanged(aSetting, aAllowGUIupdate);
    switch (aSetting) {
    case lsWave:
        if (tMngrPitch* lManager = PitchManager())
            lManager->SetRecordingIsAudio(fControlSettings.Checked(lsWave));
        break;
    case lsShowPitchCurve:
        fGUIState.SetBooleanValue(egpShowPitchCurve, fControlSettings.Checked(lsShowPitchCurve) || Answered());
        break;
    case lsPlayFirstTone:
    case lsPlayCountIn:
    case lsMaxPlayQuestion: {
        fGUIState.SetIntegerValue(egpFlowBarsFirstTone, GetPlayFirstTone() ? 1 : 0);
        int lCountIn = 0;
        if (HasRhythm())
            lCountIn = fRealTimeFlow.GetCountInBarsQuestion();
        else if (MaxPlayQuestion() > 1)
            lCountIn = 1;
        fGUIState.SetIntegerValue(egpFlowBarsCountInQuestion, lCountIn);
        const auto* lImitation = dynamic_cast<const tExcImitationFlow*>(&fRealTimeFlow);
        fGUIState.SetIntegerValue(egpFlowBarsCountInAnswer, lImitation ? lImitation->GetCountInBarsAnswer() : 0);
        if (aAllowGUIupdate)
            fGUIState.NotifyGUI(egpFlowRefresh);
        break;
    }
    default: break;
    }
}

void tExcRealTime::UpdateGUIfromExSetup()
{
    tExcBase::UpdateGUIfromExSetup();
    tMngrPitch* lManager = PitchManager();
    if (!lManager) {
        WarnInternal("tExcRealTime.UpdateGUIfromExSetup: InstrumentManager not assigned");
        return;
    }
    lManager->SetStoreRecording(true);
    lManager->SetRecordingIsAudio(fControlSettings.Checked(lsWave));
    fGUIState.SetBooleanValue(egpShowPitchCurve, true);
    fGUIState.SetIntegerValue(egpFlowBarsTonality, fRealTimeFlow.HasTonicLeadIn() ? 1 : 0);
    fGUIState.SetIntegerValue(egpFlowBarsFirstTone, GetPlayFirstTone() ? 1 : 0);
}

void tExcRealTime::ResetExercise()
{
    tExcBase::ResetExercise();
    if (fVoiceList) {
        ResetVoices(fVoiceList.get(), true, {});
        fVoiceList->Staves().ResetToClef(tCleffSettingV6::csG);
        fVoiceList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    }
    fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
    for (const int lButton : {cBtnRepeat, cBtnPlayAnswer, cBtnThird})
        fGUIState.SetCtrlBtnEnabled(lButton, false);
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(true);
    SetAnswered(false);
    fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
}

void tExcRealTime::RepeatQuestion()
{
    fStats.QuestionIsNowRepeated();
    BeginRecording(false);
}

void tExcRealTime::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    if (fRealTimeFlow.IsPlaying() == piUserAnswer)
        if (tMngrPitch* lManager = PitchManager())
            lManager->StopRecordedAudioStream();
    tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
}

void tExcRealTime::AddContentsToMidiPlayer(tPlayItem /*aPlayItem*/)
{
    ReduceScoreAccompaniment();
}

void tExcRealTime::PlayData(tPlayItem aPlayItem)
{
    tVoiceListPitch* lList = PitchVoiceList();
    if (!lList) {
        WarnInternal("tExcRealTime.PlayData: VoiceList not assigned");
        return;
    }
    if (aPlayItem == piQuestionCorrectAnswer) {
        if (fRealTimeFlow.BarPlaying() != -1)
            WarnInternal("tExcMelodicReading.Button3Function: BarPlaying:%d", fRealTimeFlow.BarPlaying());
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        fRealTimeFlow.SetIsPlaying(aPlayItem);
        for (const int lButton : {cBtnNewQuestion, cBtnRepeat, cBtnPlayAnswer})
            fGUIState.SetCtrlBtnEnabled(lButton, false);
        fGUIState.SetCtrlBtnPlaying(cBtnThird, true);
        fGUIState.SetBooleanValue(egpFlowControlVisible, false);
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        fRealTimeFlow.Clear();
        if (fRealTimeFlow.GetHasCountInBar(false)) {
            if (gMidiPlayer)
                gMidiPlayer->SetMetronome(true);
            fRealTimeFlow.MidiPlayerAddLeadIn(lList->TimeSignature(), true, nullptr, -1);
        }
        fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        if (gMidiPlayer)
            gMidiPlayer->SetMetronome(fRealTimeFlow.GetPlayWithMetronome());
        AddContentsToMidiPlayer(aPlayItem);
        PlayRightAnswer(*lList);
    } else if (aPlayItem == piUserAnswer) {
        fRealTimeFlow.SetIsPlaying(aPlayItem);
        for (const int lButton : {cBtnNewQuestion, cBtnRepeat, cBtnThird})
            fGUIState.SetCtrlBtnEnabled(lButton, false);
        fGUIState.SetCtrlBtnPlaying(cBtnPlayAnswer, true);
        fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        fRealTimeFlow.Clear();
        fGUIState.SetBooleanValue(egpFlowControlVisible, false);
        tMngrPitch* lManager = PitchManager();
        if (!lManager || lManager->RecordedAudioDuration() <= 0) {
            if (fRealTimeFlow.GetHasCountInBar(false)) {
                fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiCountInQuestion);
                if (gMidiPlayer) {
                    gMidiPlayer->SetMetronome(true);
                    gMidiPlayer->AddBarsMetro(1, lList->TimeSignature(), true);
                }
            }
            fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
            if (gMidiPlayer) {
                gMidiPlayer->SetMetronome(fRealTimeFlow.GetPlayWithMetronome());
                gMidiPlayer->AddPitchMeasurements(*lList);
            }
            PlayFollowingBars();
        } else {
            lManager->PlayRecordedAudioStream();
            SetInfoText(ProgStr(str::YourAnswerPlays));
        }
    } else {
        AddContentsToMidiPlayer(aPlayItem);
    }
}

void tExcRealTime::Button2Function()
{
    Guarded("tExcRealTime.Button2Function", [&] { PlayData(piUserAnswer); });
}

// tExcMelodicReading

tExcMelodicReading::tExcMelodicReading(iExerciseHost& aHost)
    : tExcReading(aHost, tExcDefine::Create<tVGMelody, tAEPitch, tExcRealTimeFlow>(tExerciseID::excMelodyRead),
                  {epCanPlayTonic, epCanPlayFirstTone, epCanAutoBeginRecord, epPresentQuestionOnShow})
{
}

QString tExcMelodicReading::ReadingTask() const
{
    return GetAnswerHintText();
}

void tExcMelodicReading::BeforeCountingNewQuestion()
{
    fGUIState.SetStringValue(egpFlowAnswerText,
                             ProgStr(fControlSettings.Checked(lsWave) ? str::SingTheMelody : str::PlayTheMelody));
}

void tExcMelodicReading::DoPrepareExercise()
{
    tExcRealTime::DoPrepareExercise();
    fGUIState.SetStringValue(egpFlowAnswerText, ProgStr(str::SingTheMelody));
    if (fVoiceList)
        fGUIState.SetFlowTimeSignature(fVoiceList->SharedTimeSignature());
    fGUIState.SetBooleanValue(egpFlowLargeIcons, false);
    fGUIState.SetIntegerValue(egpFlowRepetitionSign, 0);
    fGUIState.SetBooleanValue(egpFlowContinousSign, false);
    fGUIState.SetIntegerValue(egpFlowBarsQuestion, 0);
}

void tExcMelodicReading::UpdateExerciseFromExSetup()
{
    tExcRealTime::UpdateExerciseFromExSetup();
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    fIsSingleKey = lSetup && lSetup->GetIsSingleKey();
}

tAnswerWaitTiming tExcMelodicReading::GetAnswerWaitTiming() const
{
    return HasRhythm() ? tAnswerWaitTiming::uatNoWaiting : tAnswerWaitTiming::uatTimedWaitForBars;
}

void tExcMelodicReading::SetAnswered(bool aValue)
{
    tExcRealTime::SetAnswered(aValue);
    ShowChordLabels(aValue);
}

void tExcMelodicReading::ShowChordLabels(bool aShow)
{
    if (!fVoiceList || fVoiceList->Staves().Count() == 0 || !fVoiceList->EvaluatedVoiceIsChords())
        return;
    tSystem& lStaves = fVoiceList->Staves();
    if (const tVoicePtr lQuestion = QuestionVoice();
        lQuestion && lQuestion->StaffDestStave() >= 0 && lQuestion->StaffDestStave() < lStaves.Count())
        lStaves[lQuestion->StaffDestStave()].GetStaveLabelObject().Visible = aShow;
    lStaves[0].GetStaveLabelObject(tStaveVoiceType::svtChords).Visible = !aShow;
}

void tExcMelodicReading::MakeQuestion()
{
    SetAnswered(false);
    ResetVoices(fVoiceList.get(), true, {});
    const tVoicePtr lQuestion = QuestionVoice();
    if (lQuestion)
        fVGMelody.GenerateNew(*lQuestion, *fVoiceList);
    // What is read is spaced as the imitation spaces what it shows after the answer
    SpaceByShortestNote(*fVoiceList);
    tExcRealTime::MakeQuestion();
    if (!lQuestion)
        return;
    const bool lSeveral = fVoiceList->CountRealVoices(true) > 1;
    fVoiceList->Staves().SetSelectedStaveIndex(lSeveral ? lQuestion->StaffDestStave() : -1);
    const QString lLabel = ProgStr(str::YourPart);
    if ((lSeveral || fVoiceList->EvaluatedVoiceIsChords()) && lLabel.size() > 2) {
        constexpr int cLabelSize = 150;
        tSystem& lStaves = fVoiceList->Staves();
        if (const int lStave = lQuestion->StaffDestStave(); lStave >= 0 && lStave < lStaves.Count()) {
            fVoiceList->SheetParams().SetStaveLabel(lStave, lLabel);
            lStaves[lStave].GetStaveLabelObject().TextSize = cLabelSize;
        }
        if (fVoiceList->EvaluatedVoiceIsChords() && lStaves.Count() > 0) {
            fVoiceList->SheetParams().SetStaveLabel(tStaveVoiceType::svtChords, 0, lLabel);
            lStaves[0].GetStaveLabelObject(tStaveVoiceType::svtChords).TextSize = cLabelSize;
        }
    }
    ShowChordLabels(false);
    // What is read must show before it is answered: the base hid the notes of the question
    lQuestion->SetVisible(true);
    lQuestion->SetHideNotes(false);
    fVoiceList->SetSelectedVoice(lQuestion);
    if (!fVGMelody.ExampleMode())
        fGUIState.NotifyGUI(egpTextRefresh);
}

void tExcMelodicReading::BeginRecording(bool aNewQuestion)
{
    tVoiceListPitch* lList = PitchVoiceList();
    if (!lList)
        return;
    PrepareRecording(true);
    const bool lWaiting = lList->AnswerWaitTiming() != tAnswerWaitTiming::uatNoWaiting;
    lList->SetWaitingForAnswer(lWaiting);
    lList->ResetReferenceTimeStamp();
    lList->SetOctaveIndependent(true);
    lList->ClearUserAnswerList();
    RefreshInstruments(false);
    SetInfoTextSub(ProgStr(HasRhythm() ? str::YourTurnInTime : str::YourTurn));
    bool lSingleKey = false;
    if (fIsAutomaticNewQuestion) {
        fIsAutomaticNewQuestion = false;
        lSingleKey = fIsSingleKey;
    }
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    fRealTimeFlow.Clear();
    fRealTimeFlow.SetIsPlaying(piQuestionRecordAnswer);
    if (HasLeadInBars()) {
        AddLeadInSections(false, lSingleKey);
        if (fRealTimeFlow.GetHasCountInBar(false))
            fRealTimeFlow.SetCountInText(GetCountInText());
    }
    if (gMidiPlayer) {
        gMidiPlayer->SetMetronome(fRealTimeFlow.GetRecordWithMetronome());
        gMidiPlayer->SetMetronomeSound(true);
    }
    fRealTimeFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiAnswerRecordStart);
    const tTimeSignature& lMeter = lList->TimeSignature();
    if (lWaiting) {
        if (lList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars && gMidiPlayer)
            gMidiPlayer->AddBarsMetro(1, lMeter, true);
        fRealTimeFlow.SetAnswerRecordText(GetWaitForAnswerText());
    } else {
        fRealTimeFlow.SetAnswerRecordText(GetAnswerRecordText());
        AccompanyRecording(*lList, aNewQuestion);
    }
    PlayFollowingBars();
    if (!aNewQuestion)
        CountNewQuestion();
}

void tExcMelodicReading::Button2Function()
{
    if (fRealTimeFlow.BarPlaying() != -1)
        WarnInternal("tExcMelodicReading.Button2Function: BarPlaying:%d", fRealTimeFlow.BarPlaying());
    fSharedRes.SetAutoNewQuestionTimerEnabled(false);
    Guarded("tExcMelodicReading.Button2Function", [&] { PlayData(piUserAnswer); });
}

void tExcMelodicReading::EvaluateAnswer()
{
    Guarded("tExcMelodicReading.EvaluateAnswer", [&] {
        fRealTimeFlow.PlayingStopped();
        const int lResult = ScorePitches();
        fStats.QuestionIsNowAnswered(lResult);
        fCorrectAnswer = lResult >= ResultCorrectLevel();
        tExcRealTime::EvaluateAnswer();
        fGUIState.SetIntegerValue(egpFlowBarHighlight, -1);
        fGUIState.SetCtrlBtnEnabled(cBtnThird, true);
        fGUIState.SetCtrlBtnEnabled(cBtnPlayAnswer, true);
        const bool lRepeatable = IsCustomizedExercise() || !LastQuestionIsAnswered();
        fGUIState.SetCtrlBtnEnabled(cBtnRepeat, lRepeatable);
        if (lRepeatable)
            SetCtrlButton(cBtnRepeat, ProgStr(str::TryAgain), tCtrlBtnImageKind::cbiTryAgain);
        ShowResult(lResult);
        NotifyQuestionAndScoreChanged();
        RefreshInstruments(false);
        UpdateInfoText();
        if (CheckAutoNewQuestion()) {
            fIsAutomaticNewQuestion = true;
            const bool lDelayed =
                fControlSettings.Available(lsAutoNewQuestionDelay) && fControlSettings.AutoNewQuestionDelay() > 0;
            if (lDelayed || (!IsCustomizedExercise() && LastQuestionIsAnswered())) {
                fSharedRes.SetAutoNewQuestionTimerEnabled(true);
            } else {
                // After the screen has taken in the evaluation, and only while the exercise still runs.
                fQueuedCalls.Post([this] {
                    if (IsActive() && Answered())
                        NewQuestion();
                });
            }
        }
        fGUIState.SetCtrlBtnEnabled(cBtnNewQuestion, true);
        if (fCorrectAnswer || !fGUIState.SetCtrlBtnFocus(cBtnRepeat))
            fGUIState.SetCtrlBtnFocus(cBtnNewQuestion);
    });
}

void tExcMelodicReading::ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate)
{
    tExcRealTime::ControlSettingChanged(aSetting, aAllowGUIupdate);
    if ((aSetting == lsPlayFirstTone || aSetting == lsPlayCountIn)
        && HasLeadInBars() != fGUIState.IsVisible(tVisibleElement::ewBarLights)) {
        fGUIState.SetVisibleElement(tVisibleElement::ewBarLights, HasLeadInBars());
        if (aAllowGUIupdate)
            fGUIState.NotifyGUI(egpUpdateWorkarea);
    }
}

void tExcMelodicReading::ResetExercise()
{
    fQueuedCalls.CancelAll();
    tExcRealTime::ResetExercise();
    if (const tVoicePtr lQuestion = QuestionVoice())
        lQuestion->Clear();
    fCorrectAnswer = false;
    fIsAutomaticNewQuestion = false;
}

void tExcMelodicReading::MakeExample(tVoiceListQuestion& aVoiceList, int aSelectedIndex)
{
    tExcRealTime::MakeExample(aVoiceList, aSelectedIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoicePtr lQuestion = aVoiceList.QuestionVoiceFirst())
        fVGMelody.GenerateNew(*lQuestion, aVoiceList);
    SpaceByShortestNote(aVoiceList);
}
