#include "support/foundation/test_files.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

#include <QDir>

#include <csignal>

QString WriteTestFile(const QString& aFileName, const QByteArray& aContent)
{
    QDir().mkpath(QFileInfo(aFileName).path());
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::WriteOnly) || lFile.write(aContent) != aContent.size())
        throw eError("Cannot write " + aFileName);
    return aFileName;
}

QByteArray ReadTestFile(const QString& aFileName)
{
    return OSReadFile(aFileName).value_or(QByteArray());
}

tFullDisk::tFullDisk(int aMaxFileSize)
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &fPreviousLimit);
    const rlimit lLimit{static_cast<rlim_t>(aMaxFileSize), fPreviousLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lLimit);
}

tFullDisk::~tFullDisk()
{
    setrlimit(RLIMIT_FSIZE, &fPreviousLimit);
}
