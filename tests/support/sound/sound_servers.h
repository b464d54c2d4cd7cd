#pragma once

#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

/// The fixture for tests of the real back ends. They run under scripts/with-sound-servers, and nowhere else.
class SoundServers : public testing::Test {
protected:
    void SetUp() override;

    /// Runs a command to its end and answers what it printed.
    static QString Run(const QString& aCommandLine);
    /// Plays mono samples at 44100 Hz into the room, while the test goes on.
    void Sing(std::span<const float> aSamples);
    /// Does something, and answers that many seconds of what the loudspeakers play from their first sound on,
    /// in mono at 44100 Hz. Fewer samples come back when they stay silent.
    static std::vector<float> Hear(double aSeconds, const std::function<void()>& aAction);

    void TearDown() override;

private:
    QProcess fSinger;
};
