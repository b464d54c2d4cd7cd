#include "foundation/storage/zip_archive.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <gtest/gtest.h>

namespace {

const QByteArray cLongContent = QByteArray("do re mi ").repeated(10000);

QByteArray SampleArchive()
{
    tZipWriter lWriter;
    lWriter.Add("Course_Español.tut", cLongContent);
    lWriter.Add("Course.assets", {});
    return lWriter.ToBytes();
}

}  // namespace

TEST(ZipArchive, RoundTripsInMemoryAndThroughAFile)
{
    const QByteArray lArchive = SampleArchive();
    EXPECT_LT(lArchive.size(), 1000);
    for (const tZipReader& lReader :
         {tZipReader::FromBytes(SampleArchive()), tZipReader::FromFile(WriteTestFile(TestPath("a.tut"), lArchive))}) {
        EXPECT_EQ(lReader.MemberNames(), (QStringList{"Course_Español.tut", "Course.assets"}));
        EXPECT_EQ(lReader.Read("Course_Español.tut"), cLongContent);
        EXPECT_EQ(lReader.Read("Course.assets"), "");
        EXPECT_FALSE(lReader.Contains("course.assets"));
        EXPECT_THROW(lReader.Read("course.assets"), eZipError);
    }
    EXPECT_TRUE(tZipReader::FromBytes(tZipWriter().ToBytes()).MemberNames().isEmpty());
}

TEST(ZipArchive, RefusesLargeAndDamagedMembers)
{
    QByteArray lArchive = SampleArchive();
    EXPECT_THROW(tZipReader::FromBytes(lArchive).Read("Course_Español.tut", cLongContent.size() - 1), eZipError);
    lArchive[60] ^= 1;
    EXPECT_THROW(tZipReader::FromBytes(lArchive).Read("Course_Español.tut"), eZipError);
}

TEST(ZipArchive, TellsArchivesFromOtherFiles)
{
    EXPECT_TRUE(tZipReader::IsValid(WriteTestFile(TestPath("a"), SampleArchive())));
    for (const QByteArray& lContent : {QByteArray(), QByteArray("KC71"), SampleArchive().chopped(10)}) {
        EXPECT_FALSE(tZipReader::IsValid(WriteTestFile(TestPath("a"), lContent)));
        EXPECT_THROW(tZipReader::FromBytes(lContent), eZipError);
    }
    for (const QString& lName : {TestPath("missing"), TestPath(), QString()})
        EXPECT_FALSE(tZipReader::IsValid(lName));
}
