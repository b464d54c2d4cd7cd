#include "support/screens/program_fixture.h"

#include "controls/lists/mode_list_item.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "screens/home/home_screen_frame.h"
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

tHomeScreenFrame* tProgramTest::Home() const
{
    return dynamic_cast<tHomeScreenFrame*>(fMain->Screen(tHostedScreen::hsHome));
}

int tProgramTest::ModeOf(tExSetupSource aSource, std::optional<tCourseType> aType) const
{
    const tTrainingModeList& lModes = Home()->VM().TrainingMode();
    for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
        if (lModes.Item(lIndex).ExSetupSource == aSource && lModes.Item(lIndex).Enabled
            && (aSource != tExSetupSource::ceCourse || !aType || lModes.Item(lIndex).CourseType == *aType))
            return lIndex;
    return -1;
}

void tProgramTest::ClickMode(int aIndex)
{
    MouseClick(Home()->ModeItems().at(static_cast<size_t>(aIndex)));
    Settle();
}
