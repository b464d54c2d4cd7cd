#include "engine/kernel/exercise_screen_steps.h"

#include "engine/kernel/kel_kernel.h"
#include "questions/setups/permissions.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"

namespace {

constexpr std::array cInstruments{
    tVisibleElement::ewStaff,          tVisibleElement::ewPiano,         tVisibleElement::ewGuitar,
    tVisibleElement::ewSolfege,        tVisibleElement::ewInstToneNames, tVisibleElement::ewInstToneLadder,
    tVisibleElement::ewMultipleChoice, tVisibleElement::ewClap,          tVisibleElement::ewMicrophone};

}  // namespace

void ApplyWorkareaSettings(tKelKernel& aKernel)
{
    tExcBase* lExercise = aKernel.Exercises().Selected();
    if (!lExercise)
        return;
    Guarded("tExerciseContentsForm.UpdateWorkareaGUI", [&] {
        const tExControlSettings& lSettings = lExercise->ControlSettings();
        tExGuiState& lState = lExercise->GUIState();
        lState.UpperElementOrder.clear();
        if (lSettings.UpperInstrument() != tVisibleElement::ewNone)
            lState.UpperElementOrder.push_back(lSettings.UpperInstrument());
        lState.LowerElementOrder.clear();
        if (lSettings.LowerInstrument() != tVisibleElement::ewNone)
            lState.LowerElementOrder.push_back(lSettings.LowerInstrument());
        for (const tVisibleElement lElement : cInstruments) {
            const std::optional<tControlledSetting> lSetting = tExPermissions::VisibleToControl(lElement);
            lState.SetVisibleElement(lElement, lSetting && lSettings.Checked(*lSetting));
        }
        using enum tControlledSetting;
        lState.SetVisibleElement(
            tVisibleElement::ewChordQuality,
            lExercise->ExerciseID() == tExerciseID::excChordProg
                && (lSettings.Checked(lsGuitar) || lSettings.Checked(lsPiano) || lSettings.Checked(lsSolfege)));
        if (!lExercise->IsActive())
            return;
        const bool lMicrophone = lSettings.Checked(lsWave);
        const bool lRecording = gAudioInput && gAudioInput->IsRecording();
        if (lMicrophone != lRecording) {
            if (lMicrophone && aKernel.OnShowMicWizard && aKernel.CheckShowMicWizard())
                return;
            aKernel.SetWaveRecording(lMicrophone, true);
        }
        if (lSettings.Checked(lsMidiIn) && gMidiDevices)
            gMidiDevices->Input().Start(Ord(lExercise->ExerciseID()));
        aKernel.CheckLatencyCompensateInput();
    });
}
