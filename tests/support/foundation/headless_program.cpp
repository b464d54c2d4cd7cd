#include "support/foundation/headless_program.h"

#include "foundation/dialogs.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/random.h"
#include "foundation/system/paths.h"
#include "support/foundation/simulated_clock.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr std::uint32_t cRandomSeed = 1680;

struct tHeadlessWorld {
    int ArgumentCount = 1;
    char Name[9] = "headless";
    char* Arguments[2] = {Name, nullptr};
    QCoreApplication Application{ArgumentCount, Arguments};
    tSimulatedClock Clock;
};

}  // namespace

void StartHeadlessProgram(const QString& aHome, std::function<void(const tReport&)> aLogSink)
{
    static tHeadlessWorld* gWorld = nullptr;
    Assert(!gWorld, "StartHeadlessProgram: it has started already");
    gWorld = new tHeadlessWorld;  // never destroyed: objects with static lifetime may still use the clock
    InstallClock(&gWorld->Clock);
    SetLogSink(std::move(aLogSink));
    DialogHooks() = {
        .ShowDialog = [](const tDialogRequest& aRequest,
                         tDialogCloseProc aOnClose) { aOnClose(aRequest.DismissResult()); },
        .ShowModalDialog = [](const tDialogRequest& aRequest) { return aRequest.DismissResult(); },
    };
    QDir().mkpath(aHome);
    qputenv("HOME", QDir(aHome).absolutePath().toLocal8Bit());
    gPath.Initialize(KELVORANE_PROGRAM_DIR, tKelvoranePath::StandardDataRoot());
    SeedRandom(cRandomSeed);
    tProgStr::LoadLanguage(KELVORANE_PROGRAM_DIR "/Language", tLanguages::cDefaultLanguage);
}
