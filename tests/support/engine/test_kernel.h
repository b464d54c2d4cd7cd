#pragma once

#include "engine/kernel/kernel_startup.h"
#include "support/engine/test_exercise.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"

#include <optional>

class tVMExerciseSettings;

/// The exercise screen, as far as the kernel reaches it.
class tRecordingView final : public iExerciseView {
public:
    bool FormExists() const override { return true; }
    void MidiInData(tMidiData aMessage) override { Midi.push_back(aMessage); }
    bool MidiInputEnabled() const override { return true; }
    void ExecuteButtonAction(int aButtonIndex) override { Buttons.push_back(aButtonIndex); }
    void StopPlaying() override { Buttons.push_back(-1); }
    void AudioInData(const tArrayOfPitchData& aPitchData) override { Pitches = aPitchData; }
    /// As the screen: the instruments and inputs follow the control settings.
    void UpdateWorkareaGUI() override;

    std::vector<tMidiData> Midi;
    std::vector<int> Buttons;
    tArrayOfPitchData Pitches;
};

/// A whole run without a window: the fake devices, the test exercises and a manager for them.
class tKernelRun {
public:
    explicit tKernelRun(bool aStart = true);
    ~tKernelRun();
    Q_DISABLE_COPY_MOVE(tKernelRun)

    /// Starts the program, logs the local user in and goes home; with the settings view model, as the main window has.
    void Start();
    /// Logs out on exit and ends the run.
    void Stop();
    tKelKernel& Kernel() { return *gKelKernel; }
    tVMExerciseSettings& Settings() { return *fSettings; }
    tTestExercise& Exercise(tExerciseID aID);
    /// Free practice of that exercise, active.
    tTestExercise& Practise(tExerciseID aID);
    /// A question, and its answer scoring aResult.
    static void Answer(tTestExercise& aExercise, int aResult);

    /// The test exercises unless set before `Start`.
    tExerciseFactory Factory = [](tExerciseID aID, iExerciseHost& aHost) {
        return tExcBase::Create<tTestExercise>(aHost, aID);
    };
    tFakeMidi Midi;
    tFakeAudio Audio;
    /// Empty to start as after a failed creation of the devices.
    tKernelDevices Devices{&Midi, &Audio};
    iAppHost App;
    tRecordingView View;
    tTestManager Manager;
    std::vector<tExerciseScreenState> Screens;
    std::vector<int> Finished;

private:
    std::unique_ptr<tVMExerciseSettings> fSettings;
};
