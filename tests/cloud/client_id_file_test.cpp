#include "cloud/client_id_file.h"

#include "foundation/storage/os_files.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

QByteArray FileBytes()
{
    return OSReadFile(tClientIdFile::Filename()).value_or("missing");
}

TEST(ClientIdFileTest, AMissingFileHasNoIdAndSavingMakesFourLines)
{
    EXPECT_EQ(tClientIdFile::LoadClientId(), "");
    const QString lId = tClientIdFile::NewClientId();
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$").match(lId).hasMatch())
        << lId.toStdString();
    EXPECT_NE(tClientIdFile::NewClientId(), lId);

    ASSERT_TRUE(tClientIdFile::SaveClientId(lId));
    EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF\r\n\r\n" + lId.toUtf8() + "\r\n\r\n");
    EXPECT_EQ(tClientIdFile::LoadClientId(), lId);
}

TEST(ClientIdFileTest, AStoredIdIsNeverReplacedAndOtherLinesSurvive)
{
    ASSERT_TRUE(SafeReplaceFile(tClientIdFile::Filename(), "first\nsecond\n{OLD}\nfourth\nfifth \xC3\xA9\n"));
    EXPECT_EQ(tClientIdFile::LoadClientId(), "{OLD}");
    EXPECT_TRUE(tClientIdFile::SaveClientId("{NEW}"));
    EXPECT_EQ(tClientIdFile::LoadClientId(), "{OLD}");
    EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF"
                           "first\r\nsecond\r\n{OLD}\r\nfourth\r\nfifth \xC3\xA9\r\n");
}

TEST(ClientIdFileTest, AShortFileGetsTheIdOnItsThirdLine)
{
    ASSERT_TRUE(SafeReplaceFile(tClientIdFile::Filename(), "\xEF\xBB\xBFone\r\ntwo\r\n"));
    EXPECT_EQ(tClientIdFile::LoadClientId(), "");
    EXPECT_TRUE(tClientIdFile::SaveClientId("{ID}"));
    EXPECT_EQ(FileBytes(), "\xEF\xBB\xBFone\r\ntwo\r\n{ID}\r\n\r\n");
}

}  // namespace
