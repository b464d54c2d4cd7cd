#include "support/foundation/test_environment.h"

#include <QStandardPaths>
#include <gtest/gtest-spi.h>

TEST(TestEnvironment, AnUnannouncedOrMissingReportFailsTheTest)
{
    WarnInternal("Out of tune");
    EXPECT_NONFATAL_FAILURE(SettleReports(), "Out of tune");
    ExpectReport("Out of tune");
    EXPECT_NONFATAL_FAILURE(SettleReports(), "did not come");
    LogInfo("Plain information");
}

TEST(TestEnvironment, TheUsersFoldersAreTemporary)
{
    const QString lWorld = TestPath().section('/', 0, -3);
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(lWorld + "/home/"));
}
