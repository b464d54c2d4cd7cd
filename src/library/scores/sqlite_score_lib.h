#pragma once

#include "library/scores/score_library_base.h"

#include <functional>
#include <memory>
#include <optional>

class tSQLiteDatabase;

/// The user's score database. An operation that finds it closed opens it and closes it again, so that several running
/// copies of the program can share it. A damaged file, or one of a newer version, is reported and never written to.
class tSQLiteScoreLib : public tScoreLibraryBase {
public:
    tSQLiteScoreLib();
    ~tSQLiteScoreLib() override;

    /// The name of the database file. Setting it closes the database.
    const QString& Path() const { return fPath; }
    void SetPath(const QString& aPath);

    /// Takes the lock file and creates a missing database. Without `aKeepCache` the scores are read anew.
    bool Open(bool aKeepCache);
    /// Always releases the lock file.
    void Close(bool aKeepCache);
    bool IsOpen() const { return fConnection != nullptr; }

    void Refresh() override;
    const tScoreList& Scores() const override;

    /// Adds those scores of another database file whose ids are new here, and answers their number.
    /// On any failure it throws and changes nothing.
    int ImportDatabase(const QString& aFileName);
    /// Writes a database file of just these scores.
    bool ExportDatabase(const QString& aFileName, const tScoreList& aScores) const;

protected:
    bool Update(const tScoreList& aStored, const tScoreIDSet& aRemoved) override;

private:
    struct tConnection;

    /// Reads the scores first, so that nothing is written to a file that cannot be read.
    void WithDatabase(const std::function<void(tSQLiteDatabase&)>& aOperation) const;
    void Store(tSQLiteDatabase& aDatabase, const tScoreList& aStored, const tScoreIDSet& aRemoved);
    void DropCache();

    QString fPath;
    std::unique_ptr<tConnection> fConnection;
    mutable std::optional<tScoreList> fCache;
    mutable bool fLoadFailed = false;  ///< The user was told, and is not told again until the next refresh.
};
