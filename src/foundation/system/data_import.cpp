#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include <QDir>

#include <algorithm>

namespace {

QString FreeBackupFolder(const QString& aDataRoot)
{
    const QString lStem = aDataRoot + "Data.bak";
    QString lFolder = lStem;
    for (int lNumber = 2; QFileInfo::exists(lFolder); ++lNumber)
        lFolder = lStem + QString::number(lNumber);
    return lFolder + '/';
}

/// Stops at the first failure.
bool CopyTree(const QString& aFrom, const QString& aTo)
{
    return std::ranges::all_of(OSFindFiles(aFrom, "*", true), [&](const QString& aSource) {
        const QString lDestination = aTo + QDir(aFrom).relativeFilePath(aSource);
        return QDir().mkpath(QFileInfo(lDestination).path()) && OSCopyFile(aSource, lDestination, false);
    });
}

}  // namespace

bool tKelvoranePath::ImportDataFilesV6toV7(const QString& aPreviousDataRoot) const
{
    const QString lPreviousData = IncludeTrailingDelimiter(aPreviousDataRoot) + "Data/";
    if (fDataRoot.isEmpty() || aPreviousDataRoot.isEmpty() || !QFileInfo(lPreviousData).isDir())
        return false;
    return CopyTree(DataFolder(), FreeBackupFolder(fDataRoot)) && CopyTree(lPreviousData, DataFolder());
}
