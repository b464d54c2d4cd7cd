#include "fuzz_support.h"

#include "foundation/clock.h"
#include "support/foundation/headless_program.h"
#include "support/foundation/simulated_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& FuzzFolder()
{
    static QTemporaryDir& gFolder = *new QTemporaryDir;
    return gFolder;
}

constexpr int cMsBetweenInputs = 1000;

std::atomic_bool gFailedChecksAreFindings = false;

void TakeReport(const tReport& aReport)
{
    if (gFailedChecksAreFindings && (aReport.Kind == "ASSERT" || aReport.Kind == "ERR")) {
        std::fprintf(stderr, "A failed check while reading: %s\n", qUtf8Printable(aReport.ToString()));
        std::abort();
    }
}

}  // namespace

void PrepareFuzzWorld()
{
    static bool gStarted = false;
    if (std::exchange(gStarted, true)) {
        // What the input before queued, such as a message to show, runs and is gone, as in the program's event loop;
        // else every input would leave its calls behind, and the run would grow until it ran out of memory.
        dynamic_cast<tSimulatedClock&>(Clock()).Advance(cMsBetweenInputs);
        return;
    }
    QDir().mkpath(FuzzFolder().filePath("files"));
    // A reader refuses damaged input with a report, which is no finding; a crash, a sanitizer's report or an
    // exception that escapes is. Some readers still refuse with a failed check of what they read, which throws to
    // the reader's caller; where a reader no longer does, `CountFailedChecksAsFindings` makes it a finding.
    StartHeadlessProgram(FuzzFolder().filePath("home"), TakeReport);
}

void CountFailedChecksAsFindings()
{
    gFailedChecksAreFindings = true;
}

QByteArray FuzzBytes(const std::uint8_t* aData, std::size_t aSize)
{
    return {reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)};
}

std::optional<tFormedInput> SplitForm(const std::uint8_t* aData, std::size_t aSize)
{
    if (aSize == 0)
        return std::nullopt;
    return tFormedInput{aData[0], FuzzBytes(aData + 1, aSize - 1)};
}

QString FuzzFile(const QString& aName, const QByteArray& aBytes)
{
    PrepareFuzzWorld();
    QString lPath = FuzzFolder().filePath("files/" + aName);
    PutFuzzFile(lPath, aBytes);
    return lPath;
}

void PutFuzzFile(const QString& aPath, const QByteArray& aBytes)
{
    QFile lFile(aPath);
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lFile.write(aBytes) != aBytes.size())
        qFatal("The fuzz input cannot be written to %s", qPrintable(aPath));
}

QByteArray FileContent(const QString& aPath)
{
    QFile lFile(aPath);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray();
}
