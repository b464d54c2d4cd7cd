#include "support/screens/program_window.h"

#include "engine/exercises/exercise_factory.h"
#include "engine/kernel/kernel_startup.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/messages/progress_frame.h"
#include "sound/midi/midi_devices.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

tProgramWindow::tProgramWindow(QSize aSize)
{
    AllowReport("Did not find");  // pictures that other screens bring
    Midi.SetPorts(tMidiDirection::mdOutput, {"Synth"});
    InstallMessageBoxes();
    ProjectfileBeforeCreate(App, {&Midi, &Audio}, CreateExercise);
    fMain = std::make_unique<tMainForm>(*gKelKernel);
    fExercise = std::make_unique<tExerciseContentsForm>(*gKelKernel);
    fMain->SetExerciseForm(fExercise.get());
    fMain->resize(aSize);
    ShowAndActivate(fMain.get());
    ProjectFileAfterCreate();
    Settle();
}

tProgramWindow::~tProgramWindow()
{
    if (!fClosed)
        Close();
    ProjectfilePrepareShutdown();
    fExercise.reset();
    fMain.reset();
    tInfoLayerFrame::Free();
    UninstallMessageBoxes();
    ProjectfileAfterRun();
    gMidiDevices.reset();
}

void tProgramWindow::Settle()
{
    for (int lRound = 0; lRound < 6; ++lRound) {
        TestClock().Advance(20);
        SettleWidgets();
        fMain->FinishAnimations();
    }
    SettleWidgets();
}

void tProgramWindow::Advance(int aMs)
{
    for (int lDone = 0; lDone < aMs; lDone += 10) {
        TestClock().Advance(std::min(10, aMs - lDone));
        SettleWidgets();
    }
}

void tProgramWindow::Practise(tExerciseID aExercise)
{
    gKelKernel->SetMode(Ord(aExercise), true, true);
    Settle();
}

void tProgramWindow::Snapshot(const QString& aName)
{
    SaveSnapshot(fMain->grab().toImage(), aName);
}

void tProgramWindow::Close()
{
    fClosed = true;
    fMain->close();
}
