#include "foundation/system/paths.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/strings.h"

#include <QDir>
#include <QStandardPaths>

constinit tKelvoranePath gPath;

namespace {

QString AbsoluteFolder(const QString& aFolder)
{
    return aFolder.isEmpty() ? QString() : IncludeTrailingDelimiter(QDir::cleanPath(QDir(aFolder).absolutePath()));
}

void CreateFolder(const QString& aFolder)
{
    if (!aFolder.isEmpty() && !QDir().mkpath(aFolder))
        OSShowMessageStr(tOSMessageType::omtAlert, "Cannot create the folder", aFolder);
}

void CopyMissingFiles(const QString& aFrom, const QString& aTo)
{
    for (const QString& lSource : OSFindFiles(aFrom, "*")) {
        const QString lDestination = aTo + ExtractFileName(lSource);
        if (!QFileInfo::exists(lDestination))
            OSCopyFile(lSource, lDestination, false);
    }
}

}  // namespace

QString tKelvoranePath::StandardDataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kelvorane/7.0/";
}

void tKelvoranePath::Initialize(const QString& aProgramFolder, const QString& aDataRoot)
{
    *this = {};
    fProgramFolder = AbsoluteFolder(aProgramFolder);
    fDataRoot = AbsoluteFolder(aDataRoot);
    if (fDataRoot.isEmpty())
        return;

    CreateFolder(fDataRoot);
    if (!QFileInfo::exists(fDataRoot))
        return;
    QFile::setPermissions(fDataRoot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& lFolder : {fDataRoot + "Common/", UsersFolder(), ResultsFolder(), ReportTemplatesFolder(),
                                   ExtractFilePath(SongDatabaseFile())})
        CreateFolder(lFolder);
    CopyMissingFiles(Below(fProgramFolder, "ReportTemplates/"), ReportTemplatesFolder());
}

QString tKelvoranePath::ProgramFolderParent() const
{
    return AbsoluteFolder(Below(fProgramFolder, "../../../"));
}

QString tKelvoranePath::GetResultsFile(int aUserID) const
{
    if (aUserID <= 0) {
        WarnInternal("tKelvoranePath.GetResultsFile: aUserID:%d", aUserID);
        return {};
    }
    CreateFolder(ResultsFolder());
    return Below(ResultsFolder(), QString("Res%1.da6").arg(aUserID, 3, 10, QChar('0')));
}

bool tKelvoranePath::DeleteResultsFile(int aUserID) const
{
    const QString lFileName = GetResultsFile(aUserID);
    if (!QFileInfo::exists(lFileName) || QFile::remove(lFileName))
        return true;
    OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::ErrorDeletingResults, aUserID));
    return false;
}

void tKelvoranePath::SetCloudAccountLoggedIn(bool aLoggedIn, const QString& aAccountName)
{
    if (!aLoggedIn) {
        fCloudAccountName.clear();
        return;
    }
    fCloudAccountName = aAccountName.isEmpty() ? cDefaultCloudAccount : aAccountName;
    CreateFolder(AccountFolder());
}

QString tKelvoranePath::GetCloudCacheFolderPath() const
{
    if (!CloudMode())
        WarnInternal("tKelvoranePath.GetCloudCacheFolderPath: CloudAccountName not set");
    return AccountFolder();
}

QString tKelvoranePath::CloudCacheFile(const QString& aFileName) const
{
    const QString lName = ExtractFileName(aFileName);
    if (lName.isEmpty() || lName == "." || lName == "..")
        return {};
    return Below(GetCloudCacheFolderPath(), lName);
}

QString tKelvoranePath::ClassFile() const
{
    return CloudCacheFile("Class.da6");
}

QString tKelvoranePath::AssignmentFile() const
{
    return CloudCacheFile("Assignment.da7");
}

bool tKelvoranePath::ClearCloudCache() const
{
    return OSDeletefiles(GetCloudCacheFolderPath(), "*", true);
}

QString tKelvoranePath::AddCloudCoursePathCheck(const QString& aPath, const QString& aCaller, bool aCheck) const
{
    if (aPath.isEmpty())
        return {};
    if (aCheck && ExtractFilePath(aPath).isEmpty())
        WarnInternal("tKelvoranePath.AddCloudCoursePathCheck: %s: No folder in %s", aCaller, aPath);
    if (aCheck && IsCloudFileNameCheck(aPath))
        WarnInternal("tKelvoranePath.AddCloudCoursePathCheck: %s: Already in the cloud cache: %s", aCaller, aPath);
    return CloudCacheFile(aPath);
}

QString tKelvoranePath::RemoveCloudCoursePathCheck(const QString& aPath, const QString& aCaller, bool aCheck) const
{
    if (IsCloudFileNameCheck(aPath))
        return ExtractFileName(aPath);
    if (aCheck && !aPath.isEmpty())
        WarnInternal("tKelvoranePath.RemoveCloudCoursePathCheck: %s: Not in the cloud cache: %s", aCaller, aPath);
    return aPath;
}

bool tKelvoranePath::IsCloudFileNameCheck(const QString& aPath) const
{
    const QString lFolder = AccountFolder();
    return !lFolder.isEmpty() && ExtractFilePath(aPath) == lFolder;
}

bool tKelvoranePath::HasFileName(const QString& aPath)
{
    return !ExtractFileName(aPath).isEmpty();
}

QString tKelvoranePath::Below(const QString& aFolder, const QString& aName)
{
    return aFolder.isEmpty() ? QString() : aFolder + aName;
}

QString tKelvoranePath::AccountFolder() const
{
    if (!CloudMode())
        return {};
    // Account names ignore case, and so must their folders.
    const QString lName = OSDistinctFileName(fCloudAccountName.toLower());
    return Below(CloudCacheRoot(), (lName.isEmpty() ? "_" : lName) + '/');
}
