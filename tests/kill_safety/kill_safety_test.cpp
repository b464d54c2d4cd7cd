#include "support/foundation/test_environment.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

constexpr int cRounds = 25;
constexpr int cWaitMs = 30000;

/// The helper that saves in a loop, in the test's own home folder.
class tSaver {
public:
    tSaver(const QString& aAction, const QString& aKind)
    {
        fProcess.setProgram(KILL_SAFETY_HELPER);
        fProcess.setArguments({aAction, aKind, TestPath("home")});
        fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fProcess.start();
    }
    ~tSaver() { fProcess.waitForFinished(cWaitMs); }
    Q_DISABLE_COPY_MOVE(tSaver)

    /// The next line that it writes; empty when it ends first.
    QString NextLine()
    {
        while (!fProcess.canReadLine()) {
            if (!fProcess.waitForReadyRead(cWaitMs))
                return fProcess.readAll().trimmed();
        }
        return QString::fromUtf8(fProcess.readLine()).trimmed();
    }

    /// What the last save that it reported had counted.
    int KillAfterSaves(int aSaves, std::chrono::microseconds aDelay)
    {
        int lSaved = 0;
        for (int lSeen = 0; lSeen < aSaves; ++lSeen) {
            const QString lLine = NextLine();
            if (!lLine.startsWith("saved ")) {
                ADD_FAILURE() << "The helper said: " << lLine.toStdString();
                break;
            }
            lSaved = lLine.sliced(6).toInt();
        }
        // Into the middle of a later save: a save takes about as long as this wait at most.
        const auto lUntil = std::chrono::steady_clock::now() + aDelay;
        while (std::chrono::steady_clock::now() < lUntil) {
        }
        fProcess.kill();
        fProcess.waitForFinished(cWaitMs);
        for (const QByteArray& lLine : fProcess.readAllStandardOutput().split('\n')) {
            if (lLine.startsWith("saved "))
                lSaved = lLine.sliced(6).toInt();
        }
        return lSaved;
    }

private:
    QProcess fProcess;
};

/// What the stored data holds, as a fresh start of the program reads it.
int StoredCount(const QString& aKind)
{
    tSaver lChecker("check", aKind);
    const QString lLine = lChecker.NextLine();
    EXPECT_TRUE(lLine.startsWith("holds ")) << aKind.toStdString() << ": " << lLine.toStdString();
    return lLine.startsWith("holds ") ? lLine.sliced(6).toInt() : -1;
}

class KillSafety : public testing::TestWithParam<const char*> {};

TEST_P(KillSafety, AKillWhileSavingLosesNothingThatWasSavedBefore)
{
    const QString lKind = GetParam();
    std::mt19937 lRandom(1680);
    std::uniform_int_distribution lSaves(1, 3);
    std::uniform_int_distribution lDelayUs(0, 4000);
    int lSaved = 0;
    for (int lRound = 0; lRound < cRounds && !HasFailure(); ++lRound) {
        tSaver lSaver("save", lKind);
        lSaved = std::max(lSaved, lSaver.KillAfterSaves(lSaves(lRandom), std::chrono::microseconds(lDelayUs(lRandom))));
        const int lStored = StoredCount(lKind);
        // One more is a save that finished just before the kill, unreported.
        EXPECT_GE(lStored, lSaved) << "round " << lRound;
        EXPECT_LE(lStored, lSaved + 1) << "round " << lRound;
        lSaved = std::max(lSaved, lStored);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, KillSafety, testing::Values("results", "user", "course"));

}  // namespace
