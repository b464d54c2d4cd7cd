#include "foundation/basic_defs.h"
#include "foundation/streams.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

const QByteArray cRecord =
    QByteArray::fromHex("44415441 17000000 01 3412 feff fdffffff 0000c03f 0a 0200c3a9 61620000 00");

void ReadRecord(const QByteArray& aBytes)
{
    tStreamReader lFile(aBytes);
    EXPECT_EQ(lFile.ReadCardinal(), ChunkId("DATA"));
    tStreamReader lBody = lFile.ReadBlock(lFile.ReadCardinal());
    EXPECT_TRUE(lBody.ReadBoolean());
    EXPECT_EQ(lBody.ReadWord(), 0x1234);
    EXPECT_EQ(lBody.Read<std::int16_t>(), -2);
    EXPECT_EQ(lBody.ReadInteger(), -3);
    EXPECT_EQ(lBody.Read<float>(), 1.5f);
    EXPECT_EQ(lBody.ReadEnum<tExerciseID>(), tExerciseID::excChordProg);
    EXPECT_EQ(lBody.ReadString(), "é");
    EXPECT_EQ(lBody.ReadTextSlot(4), "ab");
    lBody.Skip(1);
    EXPECT_TRUE(lBody.AtEnd());
}

}  // namespace

TEST(Streams, FieldsAreLittleEndian)
{
    tStreamWriter lWriter;
    lWriter.WriteChunk(ChunkId("DATA"), [&] {
        lWriter.WriteBoolean(true);
        lWriter.WriteWord(0x1234);
        lWriter.Write<std::int16_t>(-2);
        lWriter.WriteInteger(-3);
        lWriter.Write(1.5f);
        lWriter.WriteEnum(tExerciseID::excChordProg);
        lWriter.WriteString("é");
        lWriter.WriteTextSlot("abé", 4);
        lWriter.WriteZeros(1);
    });
    EXPECT_EQ(lWriter.Data(), cRecord);
    ReadRecord(cRecord);
}

TEST(Streams, DataCutAnywhereIsRefused)
{
    for (qsizetype lSize = 0; lSize < cRecord.size(); ++lSize)
        EXPECT_THROW(ReadRecord(cRecord.first(lSize)), eStreamError) << lSize;
}

TEST(Streams, ForgedNumbersAreRefused)
{
    const auto lReader = [](const char* aHex) { return tStreamReader(QByteArray::fromHex(aHex)); };
    EXPECT_EQ(lReader("02000000 00000000").ReadCount(2), 2);
    EXPECT_THROW(lReader("03000000 00000000").ReadCount(2), eStreamError);
    EXPECT_THROW(lReader("00000040 00").ReadCount(4), eStreamError);
    EXPECT_THROW(lReader("ffffffff").ReadCount(), eStreamError);
    EXPECT_THROW(lReader("ffff 61").ReadString(), eStreamError);
    EXPECT_THROW(lReader("0f").ReadEnum<tExerciseID>(), eStreamError);
    EXPECT_THROW(lReader("00").ReadBytes(-1), eStreamError);
    EXPECT_THROW(lReader("00").Seek(2), eStreamError);
}

TEST(Streams, AFailedTryConsumesNothing)
{
    tStreamReader lReader(QByteArray::fromHex("0900 6162636465"));
    EXPECT_FALSE(lReader.TryReadString());
    EXPECT_FALSE(lReader.TryRead<double>());
    EXPECT_FALSE(lReader.TryReadChunkHeader());
    EXPECT_EQ(lReader.TryRead<std::uint16_t>(), 9);
}

TEST(Streams, AStringThatItsCountCannotHoldIsNotWritten)
{
    tStreamWriter lWriter;
    EXPECT_THROW(lWriter.WriteString(QString(32768, QChar(u'é'))), eStreamError);
    EXPECT_EQ(lWriter.Size(), 0);
    lWriter.WriteString(QString(65535, 'a'));
    EXPECT_EQ(tStreamReader(lWriter.Data()).ReadString().size(), 65535);
}
