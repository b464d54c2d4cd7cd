#include "support/engine/test_kernel.h"

#include "engine/kernel/exercise_screen_steps.h"
#include "engine/settings/vm_exercise_settings.h"
#include "sound/midi/midi_devices.h"
#include "users/accounts/main_user_file_list.h"

void tRecordingView::UpdateWorkareaGUI()
{
    if (gKelKernel)
        ApplyWorkareaSettings(*gKelKernel);
}

tKernelRun::tKernelRun(bool aStart)
{
    Midi.SetPorts(tMidiDirection::mdOutput, {"Synth"});
    if (aStart)
        Start();
}

tKernelRun::~tKernelRun()
{
    if (gKelKernel)
        Stop();
}

void tKernelRun::Start()
{
    ProjectfileBeforeCreate(App, Devices, Factory);
    Kernel().SetView(&View);
    Kernel().Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) {
        aExercise.SetInstrumentManager(&Manager);
    };
    Kernel().Exercises().ExSharedRes().OnQuestionAndScoreChanged = [] {};
    Kernel().OnPrepareExerciseScreen = [] {};
    Kernel().OnShowExerciseScreen = [this](tExerciseScreenState aState) { Screens.push_back(aState); };
    Kernel().OnShowLessonFinish = [this](int aPercent, tExerciseID) { Finished.push_back(aPercent); };
    fSettings = std::make_unique<tVMExerciseSettings>(Kernel());
    ProjectFileAfterCreate();
}

void tKernelRun::Stop()
{
    Kernel().DoPerformLogout(true);
    Kernel().PrepareForShutdown();
    ProjectfilePrepareShutdown();
    fSettings.reset();
    ProjectfileAfterRun();
    gMidiDevices.reset();
}

tTestExercise& tKernelRun::Exercise(tExerciseID aID)
{
    return dynamic_cast<tTestExercise&>(*Kernel().Exercises().GetItem(aID));
}

tTestExercise& tKernelRun::Practise(tExerciseID aID)
{
    gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCustomized);
    Kernel().SetMode(Ord(aID), true, true);
    Kernel().Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    return Exercise(aID);
}

void tKernelRun::Answer(tTestExercise& aExercise, int aResult)
{
    aExercise.NextResult = aResult;
    aExercise.NewQuestion();
    aExercise.EvaluateAnswer();
}
