#pragma once

#include "engine/kernel/app_host.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"

#include <QString>

#include <memory>

class tExerciseContentsForm;
class tMainForm;

/// The program as main() starts it, on fake devices: the kernel, the main window with the screens that main()
/// registers, and the exercise screen. The log-in and the home screen follow at once.
class tProgramWindow {
public:
    explicit tProgramWindow(QSize aSize = {1024, 600});
    ~tProgramWindow();
    Q_DISABLE_COPY_MOVE(tProgramWindow)

    tMainForm& Main() { return *fMain; }
    /// The deferred steps and the animations run to their end.
    void Settle();
    /// The test clock moves on by that much, in steps, and what is due runs; animations keep their own time.
    void Advance(int aMs);
    /// Free practice of that exercise, selected.
    void Practise(tExerciseID aExercise);
    void Snapshot(const QString& aName);
    /// Closes the main window as the user would.
    void Close();

    tFakeMidi Midi;
    tFakeAudio Audio;
    iAppHost App;

private:
    std::unique_ptr<tMainForm> fMain;
    std::unique_ptr<tExerciseContentsForm> fExercise;
    bool fClosed = false;
};
