#include "controls/look/program_look.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/kernel/app_host.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/system/paths.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/home/home_screen_frame.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/lesson_finish/lesson_finish_frame.h"
#include "screens/main/main_form.h"
#include "screens/messages/progress_frame.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "sound/midi/midi_devices.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <utility>

// The program's start beside that of a bare window of the same size, in one process: first the bare window, then the
// program with its data folder made by an earlier start, until its home screen shows. Devices are stand-ins, so that
// sound servers do not count.

namespace {

/// The program's set-up, once, in the application that main() makes.
void EnsureApplication()
{
    static QTemporaryDir sDataRoot;
    static bool sReady = false;
    if (std::exchange(sReady, true))
        return;
    gPath.Initialize(KELVORANE_PROGRAM_DIR, sDataRoot.path() + "/");
    ApplyProgramLook();
    InstallMessageBoxes();
    RegisterSetupScreens();
    RegisterHomeScreen();
    RegisterLessonFinishScreen();
}

/// The resident memory of the process, in megabytes.
double ResidentMB()
{
    std::ifstream lStatm("/proc/self/statm");
    long lPages = 0;
    long lResident = 0;
    lStatm >> lPages >> lResident;
    return double(lResident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void RunEvents(const std::function<bool()>& aDone)
{
    QElapsedTimer lTimer;
    lTimer.start();
    while (!aDone() && lTimer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

void BM_BareWindow(benchmark::State& aState)
{
    EnsureApplication();
    for (auto _ : aState) {
        QWidget lWindow;
        lWindow.resize(1024, 600);
        lWindow.show();
        RunEvents([&] { return lWindow.isVisible(); });
        lWindow.close();
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

/// One start and end of the program; only the start to the home screen is timed.
void StartProgram(benchmark::State* aState)
{
    tFakeMidi lMidi;
    tFakeAudio lAudio;
    lMidi.SetPorts(tMidiDirection::mdOutput, {"Synth"});
    iAppHost lHost;
    ProjectfileBeforeCreate(lHost, {&lMidi, &lAudio}, CreateExercise);
    auto lMain = std::make_unique<tMainForm>(*gKelKernel);
    auto lExercise = std::make_unique<tExerciseContentsForm>(*gKelKernel);
    lMain->SetExerciseForm(lExercise.get());
    lMain->resize(1024, 600);
    lMain->show();
    ProjectFileAfterCreate();
    RunEvents([&] {
        const auto* lHome = dynamic_cast<const QWidget*>(lMain->Screen(tHostedScreen::hsHome));
        return lHome != nullptr && lHome->isVisible() && gLocalUsers && gLocalUsers->LoginUser();
    });
    if (aState != nullptr) {
        aState->PauseTiming();
        aState->counters["resident_MB"] = ResidentMB();
    }
    lMain->close();
    ProjectfilePrepareShutdown();
    lExercise.reset();
    lMain.reset();
    tInfoLayerFrame::Free();
    ProjectfileAfterRun();
    gMidiDevices.reset();
    if (aState != nullptr)
        aState->ResumeTiming();
}

void BM_WarmStart(benchmark::State& aState)
{
    EnsureApplication();
    StartProgram(nullptr);  // the first start makes the data folder and the user
    for (auto _ : aState)
        StartProgram(&aState);
    rusage lUsage{};
    getrusage(RUSAGE_SELF, &lUsage);
    aState.counters["peak_resident_MB"] = double(lUsage.ru_maxrss) / 1024;
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
