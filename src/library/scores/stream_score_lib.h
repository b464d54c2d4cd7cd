#pragma once

#include "foundation/streams.h"
#include "library/scores/score_library_base.h"

/// The scores that travel with a course or a preset, held in memory.
class tStreamScoreLib : public tScoreLibraryBase {
public:
    static constexpr std::uint32_t cChunkId = ChunkId("KS75");

    const tScoreList& Scores() const override { return fScores; }

    /// Writes the whole chunk, id and length included. Equal scores give equal bytes, in whatever order they came.
    void SaveToStream(tStreamWriter& aStream) const;
    /// Replaces the scores by those of a chunk's body. Damaged data gives false and leaves the library as it was.
    [[nodiscard]] bool LoadFromStream(tStreamReader& aStream, qsizetype aBodyLength);

protected:
    bool Update(const tScoreList& aStored, const tScoreIDSet& aRemoved) override;

    virtual std::uint32_t StoredChunkId() const { return cChunkId; }
    /// The scores come sorted by id.
    virtual QByteArray EncodeBody(const tScoreList& aScores) const;
    /// Throws for damaged data.
    virtual tScoreList DecodeBody(const QByteArray& aBody) const;

private:
    tScoreList fScores;
};

/// The same scores as the image of a score database, which is the other form in which a course file holds them.
class tSQLiteStreamScoreLib : public tStreamScoreLib {
public:
    static constexpr std::uint32_t cChunkId = ChunkId("KLMD");

protected:
    std::uint32_t StoredChunkId() const override { return cChunkId; }
    QByteArray EncodeBody(const tScoreList& aScores) const override;
    tScoreList DecodeBody(const QByteArray& aBody) const override;
};
