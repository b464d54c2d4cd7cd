#include "library/scores/score_storage.h"

#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/storage/sqlite.h"
#include "foundation/streams.h"
#include "library/strings.h"

namespace {

constexpr int cDatabaseVersion = 1;
constexpr int cLargestCount = 0xFFFF;

[[noreturn]] void ThrowDamaged()
{
    throw eStreamError(ProgStr(str::ScoreDatabaseDamaged));
}

template <class E>
E CheckedMember(std::int64_t aValue)
{
    const auto lMember = EnumFromInt<E>(aValue);
    if (!lMember)
        ThrowDamaged();
    return *lMember;
}

std::shared_ptr<tLibScore> CheckedScore(tScoreRecord aRecord)
{
    if (!InRange(aRecord.Key, -cMaxKeySignature, cMaxKeySignature) || !InRange(aRecord.Tempo, 1, cLargestCount)
        || !InRange(aRecord.BarCount, 0, cLargestCount) || !InRange(aRecord.VoiceCount, 0, cLargestCount))
        ThrowDamaged();
    return std::make_shared<tLibScore>(std::move(aRecord));
}

/// The first queries of a file are what finds out that it is no database.
int QueryNumber(const tSQLiteDatabase& aDatabase, const char* aSql)
{
    try {
        tSQLiteStatement lQuery = aDatabase.Prepare(aSql);
        return lQuery.Step() ? lQuery.Int(0) : 0;
    } catch (const eSQLiteError& lError) {
        throw eStreamError(OSFormat("%s (%s)", ProgStr(str::ScoreDatabaseDamaged), lError.what()));
    }
}

/// False for an empty database.
bool HasScoreTable(const tSQLiteDatabase& aDatabase)
{
    const int lVersion = QueryNumber(aDatabase, "PRAGMA user_version");
    if (lVersion > cDatabaseVersion)
        throw eUnsupportedFeature(ProgStr(str::ScoreDatabaseNewer));
    if (lVersion == 0 && QueryNumber(aDatabase, "SELECT count(*) FROM sqlite_schema") == 0)
        return false;
    if (lVersion != cDatabaseVersion || !aDatabase.HasTable("scores"))
        ThrowDamaged();
    return true;
}

}  // namespace

void WriteScoreRecords(tStreamWriter& aStream, const tScoreList& aScores)
{
    aStream.WriteInteger(aScores.Count());
    for (const auto& lScore : aScores) {
        const tScoreRecord& lRecord = lScore->Record();
        aStream.WriteUInt64(lRecord.UniqueId);
        for (const QString& lText : {lRecord.Title, lRecord.Composer, lRecord.Category, lRecord.Author})
            aStream.WriteString(lText);
        aStream.WriteInteger(lRecord.Tempo);
        aStream.Write<std::int8_t>(lRecord.Key);
        aStream.WriteEnum(lRecord.ScaleMode);
        aStream.WriteEnum(lRecord.TimeSignature);
        aStream.WriteInteger(lRecord.BarCount);
        aStream.WriteInteger(lRecord.VoiceCount);
        aStream.WriteBoolean(lRecord.Chords);
        aStream.WriteSized([&] { aStream.WriteBytes(lRecord.EncodedVoices); });
    }
}

tScoreList ReadScoreRecords(tStreamReader& aStream)
{
    tScoreList lScores;
    for (int lLeft = aStream.ReadCount(); lLeft > 0; --lLeft) {
        lScores.Add(CheckedScore({.UniqueId = aStream.ReadUInt64(),
                                  .Title = aStream.ReadString(),
                                  .Composer = aStream.ReadString(),
                                  .Category = aStream.ReadString(),
                                  .Author = aStream.ReadString(),
                                  .Tempo = aStream.ReadInteger(),
                                  .Key = aStream.Read<std::int8_t>(),
                                  .ScaleMode = aStream.ReadEnum<tScaleMode>(),
                                  .TimeSignature = aStream.ReadEnum<tTimeSignatureIndex>(),
                                  .BarCount = aStream.ReadInteger(),
                                  .VoiceCount = aStream.ReadInteger(),
                                  .Chords = aStream.ReadBoolean(),
                                  .EncodedVoices = aStream.ReadBytes(aStream.ReadCardinal())}));
    }
    return lScores;
}

void PrepareScoreDatabase(tSQLiteDatabase& aDatabase)
{
    if (HasScoreTable(aDatabase))
        return;
    static_assert(cDatabaseVersion == 1, "The statement below sets the version");
    tSQLiteTransaction lTransaction(aDatabase);
    aDatabase.Exec("CREATE TABLE scores (id INTEGER PRIMARY KEY, title TEXT, composer TEXT, category TEXT, author TEXT,"
                   " tempo INTEGER, key INTEGER, mode INTEGER, meter INTEGER, bars INTEGER, voices INTEGER,"
                   " chords INTEGER, voicelist BLOB);"
                   "PRAGMA user_version = 1");
    lTransaction.Commit();
}

tScoreList SelectScores(const tSQLiteDatabase& aDatabase)
{
    tScoreList lScores;
    if (!HasScoreTable(aDatabase))
        return lScores;
    tSQLiteStatement lRow =
        aDatabase.Prepare("SELECT id, title, composer, category, author, tempo, key, mode, meter, bars,"
                          " voices, chords, voicelist FROM scores");
    while (lRow.Step()) {
        lScores.Add(CheckedScore({.UniqueId = static_cast<tScoreID>(lRow.Int64(0)),
                                  .Title = lRow.Text(1),
                                  .Composer = lRow.Text(2),
                                  .Category = lRow.Text(3),
                                  .Author = lRow.Text(4),
                                  .Tempo = lRow.Int(5),
                                  .Key = lRow.Int(6),
                                  .ScaleMode = CheckedMember<tScaleMode>(lRow.Int64(7)),
                                  .TimeSignature = CheckedMember<tTimeSignatureIndex>(lRow.Int64(8)),
                                  .BarCount = lRow.Int(9),
                                  .VoiceCount = lRow.Int(10),
                                  .Chords = lRow.Int(11) != 0,
                                  .EncodedVoices = lRow.Blob(12)}));
    }
    return lScores;
}

tScoreIDSet SelectScoreIDs(const tSQLiteDatabase& aDatabase)
{
    tScoreIDSet lIDs;
    for (tSQLiteStatement lRow = aDatabase.Prepare("SELECT id FROM scores"); lRow.Step();)
        lIDs.insert(static_cast<tScoreID>(lRow.Int64(0)));
    return lIDs;
}

void InsertScores(tSQLiteDatabase& aDatabase, const tScoreList& aScores)
{
    tSQLiteStatement lInsert =
        aDatabase.Prepare("INSERT OR REPLACE INTO scores VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& lScore : aScores) {
        const tScoreRecord& lRecord = lScore->Record();
        lInsert.Bind(lRecord.UniqueId, lRecord.Title, lRecord.Composer, lRecord.Category, lRecord.Author, lRecord.Tempo,
                     lRecord.Key, Ord(lRecord.ScaleMode), Ord(lRecord.TimeSignature), lRecord.BarCount,
                     lRecord.VoiceCount, lRecord.Chords, lRecord.EncodedVoices);
        lInsert.Run();
    }
}

void DeleteScores(tSQLiteDatabase& aDatabase, const tScoreIDSet& aIDs)
{
    tSQLiteStatement lDelete = aDatabase.Prepare("DELETE FROM scores WHERE id = ?");
    for (const tScoreID lID : aIDs)
        lDelete.Bind(lID).Run();
}

QByteArray ScoreDatabaseImage(const tScoreList& aScores)
{
    auto lDatabase = tSQLiteDatabase::InMemory();
    PrepareScoreDatabase(lDatabase);
    InsertScores(lDatabase, aScores);
    return lDatabase.ToBytes();
}
