#include "support/screens/program_fixture.h"

#include "engine/exercises/exercise_factory.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/messages/progress_frame.h"
#include "sound/midi/midi_devices.h"
#include "support/controls/widget_test.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"

tProgramTest::tProgramTest(std::function<void()> aRegisterScreens) : fOwnsScreens(aRegisterScreens != nullptr)
{
    AllowReport("Did not find");  // pictures that screens not offered here bring
    if (fOwnsScreens) {
        ClearHostedScreens();
        aRegisterScreens();
    }
    fMidi.SetPorts(tMidiDirection::mdOutput, {"Synth"});
    InstallMessageBoxes();
    ProjectfileBeforeCreate(fApp, {&fMidi, &fAudio}, CreateExercise);
    fMain = std::make_unique<tMainForm>(*gKelKernel);
    fExercise = std::make_unique<tExerciseContentsForm>(*gKelKernel);
    fMain->SetExerciseForm(fExercise.get());
    fMain->resize(1024, 600);
    ShowAndActivate(fMain.get());
    ProjectFileAfterCreate();
    Settle();
}

tProgramTest::~tProgramTest()
{
    if (fMain->isVisible())
        fMain->close();
    ProjectfilePrepareShutdown();
    fExercise.reset();
    fMain.reset();
    tInfoLayerFrame::Free();
    UninstallMessageBoxes();
    ProjectfileAfterRun();
    gMidiDevices.reset();
    if (fOwnsScreens)
        ClearHostedScreens();
}

void tProgramTest::Settle()
{
    for (int lRound = 0; lRound < 8; ++lRound) {
        TestClock().Advance(20);
        SettleWidgets();
        fMain->FinishAnimations();
    }
    SettleWidgets();
}
