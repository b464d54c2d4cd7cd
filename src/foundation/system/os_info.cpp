#include "foundation/system/os_info.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVersionNumber>

#include <pwd.h>
#include <unistd.h>

#include <array>

namespace {

/// The home folder stands in for a standard folder that this user does not have.
QString UserFolder(QStandardPaths::StandardLocation aLocation)
{
    const QString lFolder = QStandardPaths::writableLocation(aLocation);
    return IncludeTrailingDelimiter(QFileInfo(lFolder).isDir() ? lFolder : QDir::homePath());
}

}  // namespace

QString OSGetUserName(bool aFullName)
{
    passwd lEntry{};
    passwd* lFound = nullptr;
    std::array<char, 16 * 1024> lBuffer;
    if (getpwuid_r(geteuid(), &lEntry, lBuffer.data(), lBuffer.size(), &lFound) != 0 || !lFound)
        return qEnvironmentVariable("USER", QString("user%1").arg(geteuid()));

    // The comment field goes on with office and telephone numbers.
    const QString lFullName = QString::fromLocal8Bit(lEntry.pw_gecos).section(',', 0, 0).trimmed();
    return aFullName && !lFullName.isEmpty() ? lFullName : QString::fromLocal8Bit(lEntry.pw_name);
}

QString OSGetDocumentsPath()
{
    return UserFolder(QStandardPaths::DocumentsLocation);
}

QString OSGetDesktopPath()
{
    return UserFolder(QStandardPaths::DesktopLocation);
}

QString OSGetTempPath()
{
    // A fixed name in the shared temporary folder could be planted by another user
    QString lFolder =
        IncludeTrailingDelimiter(QDir::tempPath()) + "Kelvorane-" + OSValidFileName(OSGetUserName()) + '/';
    QDir().mkpath(lFolder);
    QFile::setPermissions(lFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo lInfo(lFolder);
    if (!lInfo.isDir() || lInfo.isSymLink() || lInfo.ownerId() != geteuid()
        || (lInfo.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)))
        throw eError("The temporary folder is not this user's own: " + lFolder);
    return lFolder;
}

QString OSGetCountryCode2()
{
    return QLocale::territoryToCode(QLocale().territory());
}

bool OSIsChinaLocale()
{
    return QLocale().territory() == QLocale::China;
}

tVersionInfo OSGetSystemVersion()
{
    const auto lVersion = QVersionNumber::fromString(QSysInfo::kernelVersion());
    return {lVersion.majorVersion(), lVersion.minorVersion(), lVersion.microVersion()};
}

QString OSVersionStr()
{
    // The system's own name and release, as its os-release file gives them; the kernel only where it has none
    const QString lKernel = QSysInfo::kernelType();
    QString lKernelText = lKernel.left(1).toUpper() + lKernel.mid(1) + ' ' + OSGetSystemVersion().ToString();
    QString lProduct = QSysInfo::prettyProductName();
    if (QSysInfo::productType() == "unknown" || lProduct.isEmpty())
        return lKernelText;
    return lProduct;
}
