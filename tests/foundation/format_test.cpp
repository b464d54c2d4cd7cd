#include "foundation/format.h"
#include "support/foundation/test_environment.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Format, FillsPlaceholders)
{
    const std::pair<QString, const char*> cCases[] = {
        {OSFormat("%d%% of %s", -5, QString("Ærø")), "-5% of Ærø"},
        {OSFormat("[%3d][%-4d][%-5s][%4s]", 7, 7, "ab", "abcdef"), "[  7][7   ][ab   ][abcdef]"},
        {OSFormat("%.3d %03d %04d %.2s", 7, 7, -7, "abc"), "007 007 -007 ab"},
        {OSFormat("%d %d", INT_MIN, INT64_MIN), "-2147483648 -9223372036854775808"},
        {OSFormat("%u %u %d", -1, std::int64_t{-1}, 4'000'000'000u), "4294967295 18446744073709551615 4000000000"},
        {OSFormat("%.8x", 0xBEEF), "0000BEEF"},
        {OSFormat("%1.1f|%6.2f|%f|%g", 2.26, 3.14159f, 12345, 0.5), "2.3|  3.14|12345.00|0.5"},
        {OSFormat("%d %d", true, tModalResult::mrYes), "1 6"},
        {OSFormat("%1:s, %0:s", "first", "second"), "second, first"},
        {OSFormat("%s", "%d", "unused"), "%d"},
    };
    for (const auto& [lActual, lExpected] : cCases)
        EXPECT_EQ(lActual, lExpected);
}

TEST(Format, DecimalsFollowTheLocaleUnlessInvariant)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(OSFormat("%.1f %d", 1234.5, 1234), "1234,5 1234");
    EXPECT_EQ(OSFormatInvariant("%.1f", 1234.5), "1234.5");
}

TEST(Format, APatternThatDoesNotFitIsReportedAndReturned)
{
    ExpectReport("OSFormat");
    const QStringList lPatterns{"%d %d", "%s", "100%", "%n", "%5", "%3:d", "%99999999999d"};
    for (const QString& lPattern : lPatterns)
        EXPECT_EQ(OSFormat(lPattern, 1), lPattern);
    EXPECT_EQ(ReportCount("OSFormat"), lPatterns.size());
}
