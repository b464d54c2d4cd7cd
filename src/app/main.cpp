#include "app/widget_probe.h"
#include "cloud/http/http_pool.h"
#include "controls/look/program_look.h"
#include "controls/windows/standard_dialogs.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/diagnostics.h"
#include "foundation/random.h"
#include "foundation/screen_metrics.h"
#include "foundation/storage/container.h"
#include "foundation/system/paths.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/main_window.h"
#include "screens/main/program_screens.h"
#include "screens/messages/progress_frame.h"
#include "sound/audio/audio_backend.h"
#include "sound/devices/rt_audio_backend.h"
#include "sound/devices/rt_midi_backend.h"
#include "sound/midi/midi_backend.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

/// The application as the kernel sees it.
class tAppHost final : public iAppHost {
public:
    void SetTitle(const QString& aTitle) override
    {
        iAppHost::SetTitle(aTitle);
        SetApplicationTitle(aTitle);
    }
    void Terminate() override
    {
        iAppHost::Terminate();
        // The run ends before the next input, but not inside the step that asks for it
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }
    QString FirstArgument() const override { return QApplication::arguments().value(1); }
    QSize DesktopSize() const override
    {
        const QSize lDesktop = tScreenMetrics::GetDesktopSize();
        return lDesktop.isEmpty() ? iAppHost::DesktopSize() : lDesktop;
    }
};

/// A request of the session to end the program closes the main window as the user would, so that the results are
/// saved. The signal only writes to a socket; the window is closed by the event loop.
class tTerminationRequest {
public:
    explicit tTerminationRequest(QWidget& aMainForm)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSockets) != 0)
            return;
        fNotifier = std::make_unique<QSocketNotifier>(gSockets[1], QSocketNotifier::Read);
        QObject::connect(fNotifier.get(), &QSocketNotifier::activated, &aMainForm, [&aMainForm] {
            char lByte = 0;
            if (::read(gSockets[1], &lByte, 1) == 1)
                aMainForm.close();
        });
        for (const int lSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(lSignal, &Handle);
    }
    ~tTerminationRequest()
    {
        for (const int lSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(lSignal, SIG_DFL);
        fNotifier.reset();
        for (int& lSocket : gSockets)
            if (lSocket >= 0)
                ::close(std::exchange(lSocket, -1));
    }
    Q_DISABLE_COPY_MOVE(tTerminationRequest)

private:
    static void Handle(int /*aSignal*/)
    {
        const char lByte = 1;
        [[maybe_unused]] const auto lWritten = ::write(gSockets[0], &lByte, 1);
    }

    static inline int gSockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> fNotifier;
};

/// When the connection to the display breaks, the platform ends the process with exit() from inside the message
/// loop. The windows, the kernel and the sound threads are all alive then, and the process-wide objects cannot be
/// freed under them: the user's work is saved and the process ends at once.
class tDisplayLoss {
public:
    tDisplayLoss()
    {
        gRunning = true;
        if (!gRegistered)
            gRegistered = std::atexit(&Handle) == 0;
    }
    ~tDisplayLoss() { gRunning = false; }
    Q_DISABLE_COPY_MOVE(tDisplayLoss)

private:
    static void Handle()
    {
        if (!std::exchange(gRunning, false))
            return;
        ProjectfileAbandonRun();
        std::_Exit(EXIT_FAILURE);
    }

    static inline bool gRunning = false;
    static inline bool gRegistered = false;
};

/// A device whose system has no server gives none: the program runs without it.
template <class T>
std::unique_ptr<T> CreateDevice(std::unique_ptr<T> (*aCreate)(), const char* aContext)
{
    try {
        return aCreate();
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtExceptionInternal, aContext);
        return nullptr;
    }
}

}  // namespace

int main(int aCount, char** aArguments)
{
    KeepCipherUntilExit();  // the user's files are saved also when the display is lost
    QApplication lApplication(aCount, aArguments);
    QApplication::setApplicationName("Kelvorane");
    gPath.Initialize(QApplication::applicationDirPath(), tKelvoranePath::StandardDataRoot());
    ApplyProgramLook();
    InstallStandardDialogs();
    InstallMessageBoxes();
    RegisterProgramScreens();
    // The requests to the cloud service go through the pool's workers; without an address none is sent
    gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();

    // From the system's entropy, so that each run asks other questions; the tests seed their own
    Randomize();
    tAppHost lHost;
    const std::unique_ptr<iMidiBackend> lMidi = CreateDevice(&CreateRtMidiBackend, "main: MIDI");
    const std::unique_ptr<iAudioBackend> lAudio = CreateDevice(&CreateRtAudioBackend, "main: audio");
    ProjectfileBeforeCreate(lHost, {.Midi = lMidi.get(), .Audio = lAudio.get()}, CreateExercise);

    int lResult = 0;
    {
        auto lMainForm = std::make_unique<tMainForm>(*gKelKernel);
        auto lExerciseForm = std::make_unique<tExerciseContentsForm>(*gKelKernel);
        lMainForm->SetExerciseForm(lExerciseForm.get());
        const tTerminationRequest lTermination(*lMainForm);
        const tWidgetProbe lProbe;
        const tDisplayLoss lDisplayLoss;
        lMainForm->show();
        // The log-in and the home screen follow once the windows exist
        QTimer::singleShot(0, lMainForm.get(), [] { ProjectFileAfterCreate(); });
        if (!lHost.Terminated())
            lResult = QApplication::exec();
        if (lMainForm->isVisible())
            lMainForm->close();  // the run was ended from elsewhere: log out as a closing window does
        ProjectfilePrepareShutdown();
        // The screens go before the kernel and the devices that they hook into
        lExerciseForm.reset();
        lMainForm.reset();
        tInfoLayerFrame::Free();
    }
    UninstallMessageBoxes();
    ProjectfileAfterRun();
    gAsyncHTTPManager.reset();
    return lResult;
}
