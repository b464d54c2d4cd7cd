#include "library/scores/stream_score_lib.h"

#include "foundation/storage/sqlite.h"
#include "library/scores/score_storage.h"

void tStreamScoreLib::SaveToStream(tStreamWriter& aStream) const
{
    tScoreList lSorted = fScores;
    lSorted.Sort(true);
    const QByteArray lBody = EncodeBody(lSorted);
    aStream.WriteChunk(StoredChunkId(), [&] { aStream.WriteBytes(lBody); });
}

bool tStreamScoreLib::LoadFromStream(tStreamReader& aStream, qsizetype aBodyLength)
{
    try {
        const tScoreList lScores = DecodeBody(aStream.ReadBytes(aBodyLength));
        fScores.Clear();
        fScores.AddOrReplace(lScores);
        return true;
    } catch (const std::runtime_error& lError) {
        LogInfo(QString("tStreamScoreLib.LoadFromStream: ") + lError.what());
        return false;
    }
}

bool tStreamScoreLib::Update(const tScoreList& aStored, const tScoreIDSet& aRemoved)
{
    fScores.Remove(aRemoved);
    fScores.AddOrReplace(aStored);
    return true;
}

QByteArray tStreamScoreLib::EncodeBody(const tScoreList& aScores) const
{
    tStreamWriter lStream;
    WriteScoreRecords(lStream, aScores);
    return lStream.Data();
}

tScoreList tStreamScoreLib::DecodeBody(const QByteArray& aBody) const
{
    tStreamReader lStream(aBody);
    return ReadScoreRecords(lStream);
}

QByteArray tSQLiteStreamScoreLib::EncodeBody(const tScoreList& aScores) const
{
    return ScoreDatabaseImage(aScores);
}

tScoreList tSQLiteStreamScoreLib::DecodeBody(const QByteArray& aBody) const
{
    return SelectScores(tSQLiteDatabase::FromBytes(aBody));
}
