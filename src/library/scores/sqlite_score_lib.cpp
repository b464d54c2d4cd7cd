#include "library/scores/sqlite_score_lib.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/storage/sqlite.h"
#include "library/scores/score_storage.h"
#include "library/strings.h"

#include <QFileInfo>
#include <QLockFile>

struct tSQLiteScoreLib::tConnection {
    std::unique_ptr<QLockFile> Lock;  ///< first, so that it is released last
    tSQLiteDatabase Database;

    explicit tConnection(const QString& aPath)
        : Lock(TakeLock(aPath)), Database(tSQLiteDatabase::Open(aPath, tSQLiteAccess::ReadWriteCreate))
    {
        PrepareScoreDatabase(Database);
    }

    static std::unique_ptr<QLockFile> TakeLock(const QString& aPath)
    {
        auto lLock = tSharedFiles::Lock(aPath);
        if (!lLock)
            throw eError(ProgStr(str::ScoreDatabaseInUse));
        return lLock;
    }
};

tSQLiteScoreLib::tSQLiteScoreLib() = default;
tSQLiteScoreLib::~tSQLiteScoreLib() = default;

void tSQLiteScoreLib::SetPath(const QString& aPath)
{
    Close(false);
    fPath = aPath;
}

bool tSQLiteScoreLib::Open(bool aKeepCache)
{
    if (!aKeepCache)
        DropCache();
    return IsOpen() || Guarded("tSQLiteScoreLib.Open", [&] { fConnection = std::make_unique<tConnection>(fPath); });
}

void tSQLiteScoreLib::Close(bool aKeepCache)
{
    fConnection.reset();
    if (!aKeepCache)
        DropCache();
}

void tSQLiteScoreLib::Refresh()
{
    DropCache();
    Scores();
}

const tScoreList& tSQLiteScoreLib::Scores() const
{
    if (!fCache && !fLoadFailed)
        fLoadFailed = !Guarded("tSQLiteScoreLib.Refresh", [&] { WithDatabase([](tSQLiteDatabase&) {}); });
    static const tScoreList cNoScores;
    return fCache ? *fCache : cNoScores;
}

int tSQLiteScoreLib::ImportDatabase(const QString& aFileName)
{
    const tScoreList lOffered = SelectScores(tSQLiteDatabase::Open(aFileName, tSQLiteAccess::ReadOnly));
    tScoreList lAdded;
    WithDatabase([&](tSQLiteDatabase& aDatabase) {
        // The file, not the cache, knows what another running copy has added.
        const tScoreIDSet lHeld = SelectScoreIDs(aDatabase);
        for (const auto& lScore : lOffered) {
            if (!lHeld.contains(lScore->GetUniqueId())) {
                lScore->Clone()->GetVoiceList();  // throws for damaged voices, which must not get into the library
                lAdded.Add(lScore);
            }
        }
        Store(aDatabase, lAdded, {});
    });
    return lAdded.Count();
}

bool tSQLiteScoreLib::ExportDatabase(const QString& aFileName, const tScoreList& aScores) const
{
    return Guarded("tSQLiteScoreLib.ExportDatabase", [&] {
        if (OSFileExists(aFileName) && QFileInfo(aFileName) == QFileInfo(fPath))
            throw eError(ProgStr(str::ScoreDatabaseExportOntoItself));
        if (QString lError; !SafeReplaceFile(aFileName, ScoreDatabaseImage(aScores), &lError))
            throw eError(lError);
    });
}

bool tSQLiteScoreLib::Update(const tScoreList& aStored, const tScoreIDSet& aRemoved)
{
    return Guarded("tSQLiteScoreLib.Update",
                   [&] { WithDatabase([&](tSQLiteDatabase& aDatabase) { Store(aDatabase, aStored, aRemoved); }); });
}

void tSQLiteScoreLib::WithDatabase(const std::function<void(tSQLiteDatabase&)>& aOperation) const
{
    const auto lTemporary = IsOpen() ? nullptr : std::make_unique<tConnection>(fPath);
    tSQLiteDatabase& lDatabase = (lTemporary ? lTemporary : fConnection)->Database;
    if (!fCache)
        fCache = SelectScores(lDatabase);
    aOperation(lDatabase);
}

void tSQLiteScoreLib::Store(tSQLiteDatabase& aDatabase, const tScoreList& aStored, const tScoreIDSet& aRemoved)
{
    tSQLiteTransaction lTransaction(aDatabase);
    DeleteScores(aDatabase, aRemoved);
    InsertScores(aDatabase, aStored);
    lTransaction.Commit();
    fCache->Remove(aRemoved);
    fCache->AddOrReplace(aStored);
}

void tSQLiteScoreLib::DropCache()
{
    fCache = std::nullopt;
    fLoadFailed = false;
}
