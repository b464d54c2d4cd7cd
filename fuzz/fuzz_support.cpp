#include "fuzz_support.h"

#include "support/foundation/headless_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir& FuzzFolder()
{
    static QTemporaryDir& gFolder = *new QTemporaryDir;
    return gFolder;
}

}  // namespace

void PrepareFuzzWorld()
{
    static bool gStarted = false;
    if (std::exchange(gStarted, true))
        return;
    QDir().mkpath(FuzzFolder().filePath("files"));
    // A reader refuses damaged input with a report, also with a failed check of what it read, which throws to the
    // reader's caller. Those are no findings; a crash, a sanitizer's report or an exception that escapes is.
    StartHeadlessProgram(FuzzFolder().filePath("home"), [](const tReport&) {});
}

QByteArray FuzzBytes(const std::uint8_t* aData, std::size_t aSize)
{
    return {reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)};
}

QString FuzzFile(const QString& aName, const QByteArray& aBytes)
{
    PrepareFuzzWorld();
    const QString lPath = FuzzFolder().filePath("files/" + aName);
    QFile lFile(lPath);
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lFile.write(aBytes) != aBytes.size())
        qFatal("The fuzz input cannot be written to %s", qPrintable(lPath));
    return lPath;
}
