// The logged-in user's backup: a ZIP archive of the user file and the results.

#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/zip_archive.h"
#include "foundation/system/paths.h"
#include "users/accounts/login_user.h"
#include "users/results/result_file_list.h"
#include "users/strings.h"

namespace {

constexpr char cUserEntry[] = "UserV7.klb";
constexpr char cResultsEntry[] = "ResultsV7.klb";
constexpr qsizetype cMaxUserEntry = 16 * 1024 * 1024;
constexpr qsizetype cMaxResultsEntry = 256 * 1024 * 1024;

}  // namespace

QByteArray tLoginUser::ExportAllToStream()
{
    CheckCreateResultList();
    if (!gResultsLoginUser)
        FailAssertion("tLoginUser.ExportToStream: gResultsLoginUser not assigned");
    // A backup that lacks results would look complete, and might one day be all that is left.
    if (!gResultsLoginUser->LoadResults(true))
        throw eError("tLoginUser.ExportToStream: the results could not be read");
    const std::optional<QByteArray> lUserFile = AsUserFile(false);
    if (!lUserFile)
        throw eError("tLoginUser.ExportToStream: the user could not be written");
    tZipWriter lArchive;
    lArchive.Add(cUserEntry, *lUserFile);
    lArchive.Add(cResultsEntry, gResultsLoginUser->SaveToStream());
    return lArchive.ToBytes();
}

void tLoginUser::ExportAllToFile(const QString& aFilename)
{
    const QByteArray lArchive = ExportAllToStream();
    if (QString lError; !SafeReplaceFile(aFilename, lArchive, &lError))
        throw eError(OSFormat("tLoginUser.ExportAllToFile: %s: %s", aFilename, lError));
}

bool tLoginUser::ImportAllFromFile(const QString& aFilename)
{
    // Everything is read and checked before anything of this user changes.
    const tZipReader lArchive = tZipReader::FromFile(aFilename);
    const QByteArray lUserFile = lArchive.Read(cUserEntry, cMaxUserEntry);
    const QByteArray lResults = lArchive.Read(cResultsEntry, cMaxResultsEntry);

    tLoginUser lBackup(false, fCustomExPresets.ScoreLibrary());
    lBackup.fIsFromBackup = true;
    if (!lBackup.TryLoadUserFile(lUserFile))
        throw eError(OSFormat("tLoginUser.ImportAllFromFile: %s holds no readable user", aFilename));
    tResultMemoryList lCheck;
    if (lCheck.LoadFromStream(lResults) > 0 && lCheck.IsEmpty())
        throw eError(OSFormat("tLoginUser.ImportAllFromFile: the results of %s are damaged", aFilename));

    CheckCreateResultList();
    if (!gResultsLoginUser->LoadResults(true))
        throw eError("tLoginUser.ImportAllFromFile: the results could not be read");

    // A language that is not installed here must not lead the program to look for its file elsewhere.
    if (!tLanguages::ListLanguages(gPath.LanguageFolder()).contains(lBackup.Preferences().Language()))
        lBackup.Preferences().SetXMLpref(tXMLpreference::xpLanguage, Preferences().Language());
    Preferences().Assign(lBackup.Preferences());
    fCustomExPresets.Assign(lBackup.fCustomExPresets);
    const bool lCloudMode = IsInCloudMode();
    bool lDoUpload = false;
    if (gResultsLoginUser->ImportFromStream(lResults, lCloudMode) > 0) {
        if (!gResultsLoginUser->SaveAllResults())
            throw eError("tLoginUser.ImportAllFromFile: the results could not be saved");
        lDoUpload = lCloudMode;
    }
    OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::BackupImported));
    return lDoUpload;
}
