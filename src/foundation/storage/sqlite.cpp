#include "foundation/storage/sqlite.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int cBusyTimeoutMs = 2000;

int OpenFlags(tSQLiteAccess aAccess)
{
    switch (aAccess) {
    case tSQLiteAccess::ReadWriteCreate: return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case tSQLiteAccess::ReadWrite: return SQLITE_OPEN_READWRITE;
    case tSQLiteAccess::ReadOnly: break;
    }
    return SQLITE_OPEN_READONLY;
}

}  // namespace

tSQLiteStatement::tSQLiteStatement(sqlite3_stmt* aStatement) : fStatement(aStatement, sqlite3_finalize) {}

bool tSQLiteStatement::Step()
{
    const int lResult = sqlite3_step(fStatement.get());
    if (lResult != SQLITE_ROW && lResult != SQLITE_DONE)
        Check(lResult);
    return lResult == SQLITE_ROW;
}

void tSQLiteStatement::Run()
{
    while (Step()) {
    }
}

int tSQLiteStatement::Int(int aColumn) const
{
    return sqlite3_column_int(fStatement.get(), aColumn);
}

int64_t tSQLiteStatement::Int64(int aColumn) const
{
    return sqlite3_column_int64(fStatement.get(), aColumn);
}

QString tSQLiteStatement::Text(int aColumn) const
{
    // The value first: fetching it may convert it, which changes its size.
    const auto* lText = reinterpret_cast<const char*>(sqlite3_column_text(fStatement.get(), aColumn));
    return QString::fromUtf8(lText, sqlite3_column_bytes(fStatement.get(), aColumn));
}

QByteArray tSQLiteStatement::Blob(int aColumn) const
{
    const auto* lBytes = static_cast<const char*>(sqlite3_column_blob(fStatement.get(), aColumn));
    return {lBytes, sqlite3_column_bytes(fStatement.get(), aColumn)};
}

void tSQLiteStatement::Reset()
{
    sqlite3_reset(fStatement.get());  // its result only repeats that of the last step
    sqlite3_clear_bindings(fStatement.get());
}

void tSQLiteStatement::BindInteger(int aParameter, int64_t aValue)
{
    Check(sqlite3_bind_int64(fStatement.get(), aParameter, aValue));
}

void tSQLiteStatement::BindValue(int aParameter, const QString& aValue)
{
    const QByteArray lText = aValue.toUtf8();
    Check(sqlite3_bind_text64(fStatement.get(), aParameter, lText.constData(), lText.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void tSQLiteStatement::BindValue(int aParameter, const QByteArray& aValue)
{
    Check(sqlite3_bind_blob64(fStatement.get(), aParameter, aValue.constData(), aValue.size(), SQLITE_TRANSIENT));
}

void tSQLiteStatement::Check(int aResult) const
{
    if (aResult != SQLITE_OK)
        throw eSQLiteError(sqlite3_errmsg(sqlite3_db_handle(fStatement.get())));
}

tSQLiteDatabase::tSQLiteDatabase(const QString& aFileName, int aFlags) : fConnection(nullptr, sqlite3_close_v2)
{
    sqlite3* lConnection = nullptr;
    const int lResult = sqlite3_open_v2(aFileName.toUtf8().constData(), &lConnection, aFlags, nullptr);
    fConnection.reset(lConnection);
    Check(lResult);
    Check(sqlite3_db_config(lConnection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr));
    Check(sqlite3_db_config(lConnection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr));
    Check(sqlite3_busy_timeout(lConnection, cBusyTimeoutMs));
}

tSQLiteDatabase tSQLiteDatabase::Open(const QString& aFileName, tSQLiteAccess aAccess)
{
    if (aFileName.isEmpty())  // SQLite would open a temporary database, and everything stored would be lost
        throw eSQLiteError("no database file name");
    return {aFileName, OpenFlags(aAccess)};
}

tSQLiteDatabase tSQLiteDatabase::InMemory()
{
    return Open(":memory:", tSQLiteAccess::ReadWriteCreate);
}

tSQLiteDatabase tSQLiteDatabase::FromBytes(QByteArrayView aBytes)
{
    tSQLiteDatabase lDatabase = InMemory();
    if (aBytes.isEmpty())
        return lDatabase;
    auto* lCopy = static_cast<unsigned char*>(sqlite3_malloc64(aBytes.size()));
    if (!lCopy)
        throw eSQLiteError(sqlite3_errstr(SQLITE_NOMEM));
    std::ranges::copy(aBytes, lCopy);
    lDatabase.Check(sqlite3_deserialize(lDatabase.fConnection.get(), "main", lCopy, aBytes.size(), aBytes.size(),
                                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
    return lDatabase;
}

QByteArray tSQLiteDatabase::ToBytes() const
{
    sqlite3_int64 lSize = 0;
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> lBytes(
        sqlite3_serialize(fConnection.get(), "main", &lSize, 0), sqlite3_free);
    if (!lBytes && lSize != 0)
        throw eSQLiteError("the database cannot be serialised");
    return {reinterpret_cast<const char*>(lBytes.get()), static_cast<qsizetype>(lSize)};
}

void tSQLiteDatabase::Exec(const char* aSql)
{
    Check(sqlite3_exec(fConnection.get(), aSql, nullptr, nullptr, nullptr));
}

bool tSQLiteDatabase::HasTable(const QString& aName) const
{
    return Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", aName).Step();
}

tSQLiteStatement tSQLiteDatabase::Compile(const char* aSql) const
{
    sqlite3_stmt* lStatement = nullptr;
    Check(sqlite3_prepare_v2(fConnection.get(), aSql, -1, &lStatement, nullptr));
    return tSQLiteStatement(lStatement);
}

void tSQLiteDatabase::Check(int aResult) const
{
    if (aResult != SQLITE_OK)
        throw eSQLiteError(sqlite3_errmsg(fConnection.get()));
}

tSQLiteTransaction::tSQLiteTransaction(tSQLiteDatabase& aDatabase) : fDatabase(aDatabase)
{
    fDatabase.Exec("SAVEPOINT work");
}

tSQLiteTransaction::~tSQLiteTransaction()
{
    // This fails only where SQLite has already rolled back by itself.
    if (!fCommitted)
        sqlite3_exec(fDatabase.fConnection.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
}

void tSQLiteTransaction::Commit()
{
    fDatabase.Exec("RELEASE work");
    fCommitted = true;
}
