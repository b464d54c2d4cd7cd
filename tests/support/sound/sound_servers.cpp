#include "support/sound/sound_servers.h"

#include "support/foundation/test_environment.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cRate = 44100;
constexpr int cPatienceMs = 20'000;
constexpr char cRawMono[] = " --raw --format=float32ne --channels=1 --rate=44100 --latency-msec=100";

void StopProcess(QProcess& aProcess)
{
    aProcess.kill();
    aProcess.waitForFinished();
}

}  // namespace

void SoundServers::SetUp()
{
    if (!qEnvironmentVariableIsSet("KELVORANE_SOUND_SERVERS"))
        GTEST_SKIP() << "needs scripts/with-sound-servers";
}

void SoundServers::TearDown()
{
    StopProcess(fSinger);
}

QString SoundServers::Run(const QString& aCommandLine)
{
    QProcess lProcess;
    lProcess.startCommand(aCommandLine);
    EXPECT_TRUE(lProcess.waitForFinished(cPatienceMs) && lProcess.exitCode() == 0) << aCommandLine.toStdString();
    return QString::fromUtf8(lProcess.readAllStandardOutput()).trimmed();
}

void SoundServers::Sing(std::span<const float> aSamples)
{
    StopProcess(fSinger);
    QFile lFile(TestPath("song.raw"));
    ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
    lFile.write(reinterpret_cast<const char*>(aSamples.data()), static_cast<qint64>(aSamples.size_bytes()));
    lFile.close();
    fSinger.setStandardInputFile(lFile.fileName());
    fSinger.startCommand(QString("pacat --device=room") + cRawMono);
    ASSERT_TRUE(fSinger.waitForStarted());
}

std::vector<float> SoundServers::Hear(double aSeconds, const std::function<void()>& aAction)
{
    constexpr float cAudible = 0.001F;
    QProcess lListener;
    lListener.startCommand(QString("parec --device=speakers.monitor") + cRawMono);
    EXPECT_TRUE(lListener.waitForReadyRead(cPatienceMs));
    aAction();

    std::vector<float> lHeard;
    const QDeadlineTimer lDeadline(cPatienceMs);
    while (static_cast<double>(lHeard.size()) < aSeconds * cRate && !lDeadline.hasExpired()) {
        float lSample = 0;
        if (lListener.bytesAvailable() < qint64{sizeof lSample})
            lListener.waitForReadyRead(cPatienceMs);
        else if (lListener.read(reinterpret_cast<char*>(&lSample), sizeof lSample) > 0
                 && (!lHeard.empty() || std::abs(lSample) > cAudible))
            lHeard.push_back(lSample);
    }
    StopProcess(lListener);
    return lHeard;
}
