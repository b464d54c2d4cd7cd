// The devices' input on its way to the selected exercise, the latency and the tempo.

#include "engine/kernel/kel_kernel.h"

#include "answers/managers/mngr_clap.h"
#include "answers/managers/mngr_edit_voice.h"
#include "cloud/sync/cloud_sync.h"
#include "foundation/notify.h"
#include "foundation/threads.h"
#include "questions/setups/ex_setup_base.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"

namespace {

constexpr int cClapPadLatency = -40;
constexpr int cRemoteEntries = 7;

/// An incoming message in the layout of the configured remote messages.
tMidiRemoteMessage RemoteKey(tMidiData aEvent, bool aControllerSwitchedOn)
{
    tMidiRemoteMessage lKey;
    lKey.SetChannel(aEvent.GetChannel());
    bool lPress = false;
    switch (aEvent.GetDataType()) {
    case tMidiDataType::mtNoteOn:
        lKey.SetType(tMidiRemoteMessage::cNote);
        lPress = true;
        break;
    case tMidiDataType::mtNoteOff: lKey.SetType(tMidiRemoteMessage::cNote); break;
    case tMidiDataType::mtControlChange:
        lKey.SetType(tMidiRemoteMessage::cController);
        lPress = aControllerSwitchedOn;
        break;
    case tMidiDataType::mtProgramChange:
        lKey.SetType(tMidiRemoteMessage::cProgramChange);
        lPress = true;
        break;
    case tMidiDataType::mtOther: break;
    }
    lKey.SetNumber(aEvent.Data1());
    if (lPress)
        lKey.Data |= 0x200;  // an "active" message
    return lKey;
}

bool Matches(const tMidiRemoteMessage& aEntry, const tMidiRemoteMessage& aKey)
{
    return aEntry.Enabled() && aEntry.Type() == aKey.Type() && aEntry.Number() == aKey.Number()
           && (aEntry.AnyChannel() || aEntry.Channel() == aKey.Channel());
}

}  // namespace

// The player's beats

void tKelKernel::MidiPlayerCallback(std::uint64_t aData, int aTimestamp)
{
    const tPlayerBeat lBeat = tMidiPlayer::UnpackCallbackData(aData);
    if (!fExercises)
        return;
    const int lCallingID = Ord(lBeat.CallingID);
    const bool lDone = Guarded(OSFormat("tKelKernel.MidiPlayerCallback: CallingID:%d", lCallingID), [&] {
        const int lSelectedIndex = fExercises->SelectedIndex();
        tExcBase* lSelected = fExercises->Selected();
        const auto lHandToSelected = [&] {
            if (lSelected && lSelected->IsActive())
                lSelected->ReceiveTiming(aTimestamp, lBeat.BarNum, lBeat.BeatsInBar, lBeat.CurrentBeat,
                                         lBeat.CurrentTicks);
        };
        if (lCallingID >= 1) {
            if (lCallingID != lSelectedIndex || lSelectedIndex < 1) {
                WarnInternal("tKelKernel.MidiPlayerCallback: lCallingID:%d <> KelKernel.Exercises.SelectedIndex:%d",
                             lCallingID, lSelectedIndex);
                return;  // a beat of an exercise that is no longer selected
            }
            lHandToSelected();
        } else if (lBeat.CurrentBeat != cBeatAborted) {
            if (gMidiPlayer && gMidiPlayer->OnPlayerNotification()) {
                if (lSelected && lSelected->IsActive())
                    WarnInternal("tKelKernel.MidiPlayerCallback: Exercise:%d is active", lSelectedIndex);
                // A copy: the handler may unhook itself, which would free it while it runs
                const tPlayerNotification lHandler = gMidiPlayer->OnPlayerNotification();
                lHandler(aTimestamp, lBeat.BarNum, lBeat.BeatsInBar, lBeat.CurrentBeat);
            }
        } else if (lSelectedIndex < 1) {
            WarnInternal("tKelKernel.MidiPlayerCallback: lCallingID:%d KelKernel.Exercises.SelectedIndex:%d",
                         lCallingID, lSelectedIndex);
        } else {
            lHandToSelected();
        }
    });
    if (!lDone && gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
}

// The microphone

void tKelKernel::MessageCallBack(int aMessageID, int aData1, int aData2)
{
    if (!fView->FormExists())
        return;
    if (aMessageID == cRecordingBufferMessage)
        WaveSoundCallBack(aData1, aData2);
    // The permission message needs nothing on this platform; others are not ours.
}

void tKelKernel::WaveSoundCallBack(int aBufferIndex, int aTimeStamp)
{
    if (!gAudioInput)
        return;
    tArrayOfPitchData lPitches;
    bool lFound = false;
    try {
        lFound = gAudioInput->PitchDetect().GetMidiTone(gAudioInput->RecBuf(aBufferIndex), aTimeStamp, lPitches);
    } catch (...) {
        const QString lDebugInfo = gAudioInput->PitchDetect().GetDebugInfo();
        SetWaveRecording(false, false);
        ReportCaughtException(tOSMessageType::omtException,
                              "Recording stopped due to an error!\r\ntKelKernel.WaveSoundCallBack: GetMidiTone "
                                  + lDebugInfo);
        return;
    }
    if (!lFound || lPitches.empty())
        return;
    const bool lDone = Guarded(
        "Recording stopped due to an error!\r\ntKelKernel.WaveSoundCallBack: Error processing Microphone pitches", [&] {
            const tProfile* lPrimary = gProfiles ? gProfiles->Primary() : nullptr;
            if (!lPrimary)
                FailAssertion("gProfiles.Primary not assigned");
            for (tPitchData& lItem : lPitches) {
                if (lItem.Tone >= 12) {
                    lItem.Tone = lPrimary->SoundToNotation(lItem.Tone);
                    lItem.Frequency = lPrimary->SoundToNotation(lItem.Frequency);
                }
            }
            if (gAudioInputOwnerID >= 1 && gAudioInputOwnerID <= cExerciseCount)
                fView->AudioInData(lPitches);
        });
    if (!lDone)
        SetWaveRecording(false, false);
}

void tKelKernel::WaveRhythmCallBack(int aTimeStamp)
{
    if (!fExercises
        || (gAudioInputOwnerID != Ord(tExerciseID::excRhythmImit)
            && gAudioInputOwnerID != Ord(tExerciseID::excRhythmRead)))
        return;
    Guarded("Error using Microphone claps", [&] {
        const tExcBase* lExercise = fExercises->GetItem(static_cast<tExerciseID>(gAudioInputOwnerID));
        auto* lClaps = lExercise ? dynamic_cast<tMngrClap*>(lExercise->InstrumentManager()) : nullptr;
        if (!lClaps)
            return;
        lClaps->ClapDown(aTimeStamp, true);
        fView->MicrophoneClapDetected();
    });
}

void tKelKernel::SetWaveRecording(bool aTurnOn, bool /*aAllowChangeExerciseState*/)
{
    const tExcBase* lSelected = fExercises ? fExercises->Selected() : nullptr;
    const auto lStop = [this] {
        StopGlobalAudioInput();
        if (OnAllowMicWizardChange)
            OnAllowMicWizardChange(false);
    };
    if (!aTurnOn || !lSelected) {
        lStop();
    } else if (!gAudioInput || !gAudioInput->IsRecording()) {
        const tAudioProcessingType lType = lSelected->AudioProcessingType();
        if (lType != tAudioProcessingType::aptNone && StartGlobalAudioInput(fExercises->SelectedIndex(), lType)) {
            fView->SetMicrophoneClapMode(lType == tAudioProcessingType::aptClaps);
            fView->AudioInputStarted();
            if (OnAllowMicWizardChange)
                OnAllowMicWizardChange(true);
        } else {
            lStop();
        }
    }
    fView->SetMicrophoneLocked(false);
}

// MIDI input

void tKelKernel::DoMidiShortEvent(tMidiData aEvent)
{
    const tMidiDataType lType = aEvent.GetDataType();
    if (lType == tMidiDataType::mtOther)
        return;
    bool lControllerSwitchedOn = false;
    Guarded("tKelKernel.DoMidiShortEvent: Error converting Midi in data", [&] {
        if ((lType == tMidiDataType::mtNoteOn || lType == tMidiDataType::mtNoteOff) && gProfiles
            && gProfiles->Primary())
            aEvent = tMidiData(aEvent.Status(), gProfiles->Primary()->SoundToNotation(aEvent.Data1()), aEvent.Data2());
        if (!gMidiDevices)
            return;
        tMidiInList& lInput = gMidiDevices->Input();
        if (lType == tMidiDataType::mtNoteOn)
            lInput.AddNotesOn(aEvent.Data1());
        else if (lType == tMidiDataType::mtNoteOff)
            lInput.RemoveNotesOn(aEvent.Data1());
        else if (lType == tMidiDataType::mtControlChange)
            lControllerSwitchedOn = lInput.SetMidiCtrlsOn(aEvent.Data1(), aEvent.Data2());
    });
    Guarded("Error using Midi in data", [&] {
        if (fExercises && gMidiInIndex >= 1 && gMidiInIndex <= cExerciseCount) {
            if (fExercises->SelectedIndex() != gMidiInIndex)
                WarnInternal("tKelKernel.DoMidiShortEvent: gMidiInIndex<>Exercises.Selected");
            const tMidiRemoteMessage lKey = RemoteKey(aEvent, lControllerSwitchedOn);
            int lEntry = -1;
            if (gSettings) {
                for (int lIndex = 0; lIndex < cRemoteEntries; ++lIndex) {
                    if (Matches(gSettings->D.Midi.MidiInRemoteMessages[lIndex], lKey)) {
                        lEntry = lIndex;
                        break;
                    }
                }
            }
            if (lEntry < 0 || !fView->MidiInputEnabled())
                fView->MidiInData(aEvent);
            else if (lKey.IsPress())
                ExecuteRemote(lEntry);
        }
        if (gMidiInIndex == cMidiInPreferences && OnMidiInActivity) {
            if (!Guarded("tKelKernel.DoMidiShortEvent: Error OnMidiInActivity", [&] { OnMidiInActivity(aEvent); }))
                OnMidiInActivity = {};
        }
    });
}

void tKelKernel::ExecuteRemote(int aEntry)
{
    switch (aEntry) {
    case 0:
    case 1:
    case 2:
    case 3: fView->ExecuteButtonAction(aEntry); break;
    case 4: fView->StopPlaying(); break;
    case 5: fExercises->Action_UndoExecute(); break;
    case 6: {
        const tExcBase* lExercise = fExercises->GetItem(static_cast<tExerciseID>(gMidiInIndex));
        if (lExercise && !lExercise->ExerciseProperty(tExerciseProperty::epUsesClapInput)) {
            if (auto* lManager = dynamic_cast<tMngrEditVoice*>(lExercise->InstrumentManager()))
                lManager->ForceEndDrag(true);
        }
        break;
    }
    default: break;
    }
}

// Latency

int tKelKernel::LatencyCompensate() const
{
    return gMidiPlayer ? gMidiPlayer->BufferPlayer().CallbackDelay() : 0;
}

void tKelKernel::SetLatencyCompensate(int aValue)
{
    if (gMidiPlayer)
        gMidiPlayer->BufferPlayer().SetCallbackDelay(aValue);
}

bool tKelKernel::IsClapControlActive() const
{
    const tExcBase* lSelected = fExercises ? fExercises->Selected() : nullptr;
    return lSelected && lSelected->ExerciseProperty(tExerciseProperty::epUsesClapInput) && fView->ClapPadVisible();
}

int tKelKernel::GetLatencyCompensateInput() const
{
    return IsClapControlActive() ? cClapPadLatency : 0;
}

bool tKelKernel::UpdateLatencyCompensate(const QString& /*aCaller*/)
{
    const int lSetting = gClientSettings ? gClientSettings->GetLatencyCompensate(GetLatencyCompensateType()) : 0;
    const int lValue = std::max(0, lSetting + GetLatencyCompensateInput());
    if (lValue == LatencyCompensate())
        return false;
    SetLatencyCompensate(lValue);
    fView->UpdateClapIsAudible();
    AppStateChanged(tAppStateChanged::ascSettings);
    return true;
}

void tKelKernel::CheckLatencyCompensate()
{
    const tExcBase* lSelected = fExercises ? fExercises->Selected() : nullptr;
    if (lSelected
        && (lSelected->ExerciseProperty(tExerciseProperty::epUsesClapInput)
            || lSelected->ExerciseProperty(tExerciseProperty::epRealTimePitchInput)))
        UpdateLatencyCompensate("tKelKernel.CheckLatencyCompensate");
}

void tKelKernel::CheckLatencyCompensateInput()
{
    const bool lActive = IsClapControlActive();
    if (lActive != fLatencyCompensateInputClapControl) {
        fLatencyCompensateInputClapControl = lActive;
        CheckLatencyCompensate();
    }
}

void tKelKernel::DoMidiOutOpen()
{
    if (gMidiPlayer)
        gMidiPlayer->BufferPlayer().TimerInit();
    UpdateLatencyCompensate("tKelKernel.DoMidiOutOpen");
}

void tKelKernel::DoAudioOutputDevicesChanged()
{
    UpdateLatencyCompensate("tKelKernel.DoOutputDevicesChanged");
}

void tKelKernel::DoAudioInputDevicesChanged()
{
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAudioDevicesChanged);
}

// Tempo

void tKelKernel::ChangeTempo(int aTempo, int aCallingComponent)
{
    if (aTempo < 1)
        return;
    tNoteValue lBaseBeat = tNoteValue::nvQuarter;
    if (tExcBase* lSelected = fExercises ? fExercises->Selected() : nullptr) {
        if (aCallingComponent > 0) {
            if (lSelected->ExerciseSetup()
                && lSelected->ExerciseSetup()->TempoControl() != tExSetupTempoControl::tclNoTempo)
                lSelected->SetTempo(aTempo);
            else if (gSettings)
                gSettings->D.MetronomeSpeed = static_cast<std::int16_t>(aTempo);
        } else if (OnCtrlSettingIntegerAction) {
            OnCtrlSettingIntegerAction(tControlledSetting::lsTempo, aTempo);
        }
        if (lSelected->VoiceList())
            lBaseBeat = lSelected->VoiceList()->TimeSignature().GetTempoBaseBeat();
    }
    if (gMidiPlayer)
        gMidiPlayer->SetTempo(aTempo, lBaseBeat);
}

// The microphone wizard

bool tKelKernel::CheckShowMicWizard()
{
    if (!OnShowMicWizard) {
        WarnInternal("tKelKernel.CheckShowMicWizard: OnShowMicWizard not assigned");
        return false;
    }
    if (!fExercises)
        return false;
    tExcBase* lSelected = fExercises->Selected();
    if (lSelected && !lSelected->ControlSettings().Checked(tControlledSetting::lsWave))
        return false;
    const bool lPercussive = lSelected && lSelected->ExerciseProperty(tExerciseProperty::epUsesClapInput);
    const tAudioInputPermission lPermission =
        gAudioInput ? gAudioInput->GetPermissionState() : tAudioInputPermission::aipDidNotAskYet;
    bool lShow = lPermission == tAudioInputPermission::aipDidNotAskYet
                 || lPermission == tAudioInputPermission::aipDenied || !(lPercussive ? fMicWizRhythm : fMicWizPitch);
    if (lShow && OnCanShowMicWizard)
        OnCanShowMicWizard(lShow);
    if (lShow) {
        // An exercise that runs after a skipped check records; pausing it ends that, and only a recording that is left
        // then is a fault
        if (lSelected && lSelected->IsActive())
            fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
        if (gAudioInput && gAudioInput->IsRecording())
            WarnInternal("tKelKernel.CheckShowMicWizard: Already recording");
        OnShowMicWizard(lPercussive, true, tMicWizardConfigMode::mcmLessonIntro);
    }
    return lShow;
}

void tKelKernel::ShowPreferencesMicWizard()
{
    if (!OnShowMicWizard) {
        WarnInternal("tKelKernel.ShowMicWizard: OnShowMicWizard not assigned");
        return;
    }
    OnShowMicWizard(false, false, tMicWizardConfigMode::mcmPreferences);
}

// Connectivity

void tKelKernel::SetConnectivityChangeEnabled(bool aEnabled)
{
    if (!aEnabled)
        fConnectivity.reset();
    else if (!fConnectivity)
        fConnectivity =
            std::make_unique<tConnectivity>([this](bool aIsConnected) { DoConnectivityChange(aIsConnected); });
}

void tKelKernel::DoConnectivityChange(bool aIsConnected)
{
    if (!gLocalUsers || !gLocalUsers->CloudMode() || !gCloudSync)
        return;
    if (aIsConnected) {
        gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOnline);
        UploadLoginUser(false, "tKelKernel.DoConnectivityChange");
        if (gCloudSync->CountResultsToUpload() > 0)
            gCloudSync->UploadResultsAsync("tKelKernel.DoConnectivityChange");
    } else {
        gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
    }
}
