#pragma once

/// A thin, owning wrapper of SQLite. Every failure throws eSQLiteError. Values reach SQL as bound parameters only.

#include "foundation/diagnostics.h"

#include <QByteArray>
#include <QString>

#include <concepts>
#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class eSQLiteError : public eError {
public:
    using eError::eError;
};

/// A prepared statement. Columns count from 0.
class tSQLiteStatement {
public:
    /// Rewinds the statement and gives its "?" parameters these values, in order: integers, texts (QString) or blobs
    /// (QByteArray).
    template <class... tValues>
    tSQLiteStatement& Bind(const tValues&... aValues)
    {
        Reset();
        [[maybe_unused]] int lParameter = 0;
        (BindValue(++lParameter, aValues), ...);
        return *this;
    }

    /// Moves to the next row; false when there is none.
    bool Step();
    /// Runs the statement to its end.
    void Run();

    int Int(int aColumn) const;
    int64_t Int64(int aColumn) const;
    QString Text(int aColumn) const;
    QByteArray Blob(int aColumn) const;

private:
    friend class tSQLiteDatabase;
    explicit tSQLiteStatement(sqlite3_stmt* aStatement);

    void Reset();
    void BindValue(int aParameter, std::integral auto aValue) { BindInteger(aParameter, static_cast<int64_t>(aValue)); }
    void BindValue(int aParameter, const QString& aValue);
    void BindValue(int aParameter, const QByteArray& aValue);
    void BindInteger(int aParameter, int64_t aValue);
    void Check(int aResult) const;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> fStatement;
};

enum class tSQLiteAccess { ReadOnly, ReadWrite, ReadWriteCreate };

/// One connection. Databases arrive in course files and imports, so their schemas are not trusted.
class tSQLiteDatabase {
public:
    static tSQLiteDatabase Open(const QString& aFileName, tSQLiteAccess aAccess);
    static tSQLiteDatabase InMemory();
    /// A database in memory, starting as a copy of these bytes of a database file.
    static tSQLiteDatabase FromBytes(QByteArrayView aBytes);

    /// The bytes that the database would have as a file.
    QByteArray ToBytes() const;

    /// Runs one or more statements that have no parameters.
    void Exec(const char* aSql);
    /// One statement, with its parameters bound to aValues when there are any.
    template <class... tValues>
    tSQLiteStatement Prepare(const char* aSql, const tValues&... aValues) const
    {
        tSQLiteStatement lStatement = Compile(aSql);
        lStatement.Bind(aValues...);
        return lStatement;
    }

    bool HasTable(const QString& aName) const;

private:
    friend class tSQLiteTransaction;
    tSQLiteDatabase(const QString& aFileName, int aFlags);

    tSQLiteStatement Compile(const char* aSql) const;
    void Check(int aResult) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> fConnection;
};

/// Undoes everything done during its life, unless Commit() was called. Transactions may nest.
class tSQLiteTransaction {
public:
    explicit tSQLiteTransaction(tSQLiteDatabase& aDatabase);
    ~tSQLiteTransaction();
    Q_DISABLE_COPY_MOVE(tSQLiteTransaction)

    void Commit();

private:
    tSQLiteDatabase& fDatabase;
    bool fCommitted = false;
};
