// The exercise base: the MIDI player, the sounds, the tempo, and the time that is practised.

#include "engine/exercises/exc_base.h"
#include "foundation/clock.h"
#include "foundation/system/paths.h"
#include "questions/generators/melody_questions.h"
#include "questions/generators/rhythm_questions.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"

namespace {

// The percussion channel never gets a program change.

/// Whether program changes may go to the output: the user allows them, or it is a synthesizer of our own.
bool TakesProgramChanges(const tMidiOutPtr& aDevice)
{
    if (!aDevice)
        return false;
    return aDevice->IsSoundFont() || (gSettings && gSettings->D.Midi.AllowProgramChange);
}

void SendProgramChange(tMidiOutDevice aOutput, const tProfile* aProfile)
{
    if (aProfile && aProfile->Channel() != cPercussionChannel)
        gMidiDevices->Output().ProgramChange(aOutput, aProfile->Channel(), aProfile->Instrument());
}

}  // namespace

// The player

void tExcBase::ConfigureMidiPlayer(bool aAllowMetronome)
{
    if (!gMidiPlayer)
        return;
    const bool lKeepsTime = dynamic_cast<const tVGMelody*>(fQuestionGenerator.get())
                            || dynamic_cast<const tVGRhythm*>(fQuestionGenerator.get());
    gMidiPlayer->SetMetronomeSound(lKeepsTime);
    gMidiPlayer->SetMetronome(lKeepsTime && aAllowMetronome && fControlSettings.Checked(lsPlayQuestionWithMetro));
    gMidiPlayer->SetDefaultMainProfile(ExerciseProperty(epPercussiveExercise) ? tMainProfileID::ptClap
                                                                              : tMainProfileID::ptPrimary);
    gMidiPlayer->SetPlayTonicTones(false);
    // The kernel hands the player's beats to the exercise of this id.
    gMidiPlayer->SetCallingExerciseID(fExerciseID);
}

void tExcBase::SetPlayerTempo() const
{
    if (gMidiPlayer && fVoiceList)
        gMidiPlayer->SetTempo(GetTempo(false), fVoiceList->TimeSignature().GetTempoBaseBeat());
}

void tExcBase::SendMidiProgramChanges() const
{
    Guarded("tExcBase.SendMidiProgramChanges", [&] {
        if (!gMidiDevices || !gProfiles)
            return;
        const tMidiOutList& lOutputs = gMidiDevices->Output();
        const bool lPitched = TakesProgramChanges(lOutputs.PitchDevice());
        const bool lPercussion = TakesProgramChanges(lOutputs.PercussionDevice());
        const auto lOffPercussionChannel = [](const tProfile* aProfile) {
            return aProfile && aProfile->Channel() != cPercussionChannel;
        };
        if (lPercussion && fControlSettings.Available(lsMetronome) && lOffPercussionChannel(gProfiles->Metronome())) {
            SendProgramChange(tMidiOutDevice::modPercussion, gProfiles->Metronome());
            SendProgramChange(tMidiOutDevice::modPercussion, gProfiles->MetronomeFirstBeat());
        }
        // Claps on the percussion channel need no program: the pitched sounds get theirs then.
        if (ExerciseProperty(epPercussiveExercise) && lPercussion && lOffPercussionChannel(gProfiles->Clap())) {
            SendProgramChange(tMidiOutDevice::modPercussion, gProfiles->Clap());
        } else if (lPitched) {
            SendProgramChange(tMidiOutDevice::modPitch, gProfiles->Piano());
            SendProgramChange(tMidiOutDevice::modPitch, gProfiles->Strings());
            SendProgramChange(tMidiOutDevice::modPitch, gProfiles->Chords());
        }
    });
}

void tExcBase::PlayResultSound(int aResult) const
{
    if (!gSettings || !gAudioOutput || !gSettings->D.Wave.SoundeffectsEnabled)
        return;
    const QString& lFile =
        aResult >= ResultCorrectLevel() ? gSettings->D.Wave.CorrectSound : gSettings->D.Wave.WrongSound;
    if (!lFile.isEmpty())
        gAudioOutput->PlayFile(gPath.MediaFolder() + lFile);
}

// Tempo and articulation

int tExcBase::GetTempo(bool aOnlyDefinedTempo) const
{
    if (!fQuestionGenerator || !fQuestionGenerator->HasTempo())
        return gSettings ? gSettings->D.MetronomeSpeed : tBasicVoiceGenerator::cFallbackTempo;
    if (fUserModifiedTempo <= 0 || aOnlyDefinedTempo)
        return fQuestionGenerator->GetTempo();
    return fUserModifiedTempo;
}

void tExcBase::SetTempo(int aTempo)
{
    const tExSetupTempoControl lControl =
        fExerciseSetup ? fExerciseSetup->TempoControl() : tExSetupTempoControl::tclNoTempo;
    if (lControl == tExSetupTempoControl::tclNoTempo) {
        WarnInternal("tExcBase.SetTempo: tclNoTempo");
        return;
    }
    fUserModifiedTempo = aTempo;
    // The custom setup keeps the student's tempo.
    if (IsCustomizedExercise() && lControl == tExSetupTempoControl::tclFixedTempo)
        if (auto* lSetup = dynamic_cast<tScoreLibExSetup*>(fExerciseSetup.get()))
            lSetup->SetTempoFixed(aTempo);
}

void tExcBase::SetNoteArticulation(tNoteArticulationFileV6 aNoteArticulation)
{
    if (!fControlSettings.Available(lsNoteArticulation))
        return;
    if (!fVoiceList) {
        WarnInternal("tExcBase.SetNoteArticulation: VoiceList not assigned");
        return;
    }
    if (aNoteArticulation == tNoteArticulationFileV6::naSustained
        && !fControlSettings.Available(lsNoteArticulationSustained))
        aNoteArticulation = tNoteArticulationFileV6::naLegato;
    fVoiceList->PlayType().NoteArticulation = aNoteArticulation;
}

void tExcBase::UpdateRhythmSettings()
{
    const bool lHasRhythm = HasRhythm();
    if (!lHasRhythm) {
        fControlSettings.SetChecked(lsPlayCountIn, false);
    } else if (fControlSettings.Enabled(lsPlayCountIn)) {
        bool lChecked = true;
        if (gSettings && !gSettings->GetControlledSettingBool(lsPlayCountIn, fExerciseID, lChecked))
            lChecked = true;
        fControlSettings.SetChecked(lsPlayCountIn, lChecked);
    }
    fControlSettings.SetAvailable(lsMetronome, lHasRhythm);
    const bool lMetronome = fControlSettings.Available(lsMetronome);
    fControlSettings.SetAvailable(lsPlayCountIn, lMetronome);
    fControlSettings.SetAvailable(lsPlayQuestionWithMetro, lMetronome);
    if (fGUIState.IsVisible(tVisibleElement::ewBarLights))
        fGUIState.SetBooleanValue(egpFlowBarIsTone, !lHasRhythm);
}

// Practice time

void tExcBase::TimeStart()
{
    fPracticeTime.Start();
    if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource()) {
        Guarded("tExcBase.TimeStart", [&] {
            lShared->ResetActivityTimer();
            lShared->UserActivityTimer.SetEnabled(true);
        });
    }
}

void tExcBase::TimeStop()
{
    if (!fPracticeTime.IsRunning())
        return;
    if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource())
        lShared->UserActivityTimer.SetEnabled(false);
    else
        WarnInternal("tExcBase.TimeStop: fSharedRes.SharedRessource not assigned");
    fPracticeTime.Stop();
}

void tExcBase::UserShowedActivity()
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (!lShared) {
        WarnInternal("tExcBase.UserShowedActivity: fSharedRes.SharedRessource not assigned");
        return;
    }
    lShared->ResetActivityTimer();
    if (!fPracticeTime.IsRunning())
        TimeStart();
}
