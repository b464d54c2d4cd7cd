#include "foundation/storage/sqlite.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <gtest/gtest.h>

TEST(SQLite, BoundValuesSurviveInTheBytesOfADatabase)
{
    const QString lTitle = "Für Elise'); DROP TABLE scores; --";
    const QByteArray lNotes("\0\1\0", 3);
    auto lDatabase = tSQLiteDatabase::InMemory();
    lDatabase.Exec("CREATE TABLE scores (id, title NOT NULL, tempo, notes NOT NULL)");
    auto lInsert = lDatabase.Prepare("INSERT INTO scores VALUES (?, ?, ?, ?)");
    lInsert.Bind(int64_t{1} << 40, lTitle, 72, lNotes).Run();
    lInsert.Bind(2, QString(), 60, QByteArray()).Run();

    const auto lCopy = tSQLiteDatabase::FromBytes(lDatabase.ToBytes());
    auto lRows = lCopy.Prepare("SELECT * FROM scores WHERE id > ?", 1);
    ASSERT_TRUE(lRows.Step());
    EXPECT_EQ(std::tuple(lRows.Int64(0), lRows.Text(1), lRows.Int(2), lRows.Blob(3)),
              std::tuple(int64_t{1} << 40, lTitle, 72, lNotes));
    ASSERT_TRUE(lRows.Step());
    EXPECT_EQ(std::tuple(lRows.Text(1), lRows.Blob(3)), std::tuple(QString(), QByteArray()));
    EXPECT_FALSE(lRows.Step());
}

TEST(SQLite, OnlyCommittedWorkStays)
{
    auto lDatabase = tSQLiteDatabase::Open(TestPath("a.db"), tSQLiteAccess::ReadWriteCreate);
    {
        tSQLiteTransaction lOuter(lDatabase);
        lDatabase.Exec("CREATE TABLE kept (a)");
        {
            const tSQLiteTransaction lInner(lDatabase);
            lDatabase.Exec("CREATE TABLE dropped (a)");
        }
        lOuter.Commit();
    }
    auto lReader = tSQLiteDatabase::Open(TestPath("a.db"), tSQLiteAccess::ReadOnly);
    EXPECT_TRUE(lReader.HasTable("kept"));
    EXPECT_FALSE(lReader.HasTable("dropped"));
    EXPECT_THROW(lReader.Exec("DROP TABLE kept"), eSQLiteError);
}

TEST(SQLite, MissingAndDamagedDatabasesThrow)
{
    const QByteArray lJunk(2000, 'x');
    const QString lDamaged = WriteTestFile(TestPath("damaged.db"), lJunk);
    EXPECT_THROW(tSQLiteDatabase::Open(TestPath("missing.db"), tSQLiteAccess::ReadWrite), eSQLiteError);
    EXPECT_THROW(tSQLiteDatabase::Open("", tSQLiteAccess::ReadWriteCreate), eSQLiteError);
    EXPECT_THROW(tSQLiteDatabase::Open(lDamaged, tSQLiteAccess::ReadWrite).HasTable("a"), eSQLiteError);
    EXPECT_THROW(tSQLiteDatabase::FromBytes(lJunk).HasTable("a"), eSQLiteError);
    EXPECT_EQ(ReadTestFile(lDamaged), lJunk);
}
