#include "foundation/datetime.h"
#include "support/foundation/test_environment.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(DateTime, CountsDaysFromTheEpoch)
{
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDateTime(1970, 1, 1, 18), 25569.75);
    EXPECT_EQ(DateTimeToFixed32(25569.75), (std::int64_t{25569} << 32) + 0xC000'0000);
    EXPECT_EQ(DateTimeToTenthsOfSecond(45000.5), (45000ULL * 864000 + 432000) % (1ULL << 32));
}

TEST(DateTime, Iso8601IsUtc)
{
    const tDateTime lUtc = EncodeDateTime(2024, 2, 29, 23, 30, 5);
    EXPECT_EQ(DateTimeToIso8601(lUtc), "2024-02-29T23:30:05.000Z");
    for (const char* lText : {"2024-02-29T23:30:05.000Z", "2024-02-29T23:30:05", "2024-03-01T01:30:05+02:00"})
        EXPECT_EQ(Iso8601ToDateTime(lText), lUtc) << lText;
    for (const char* lText : {"", "2023-02-29T00:00:00Z", "tomorrow"})
        EXPECT_FALSE(Iso8601ToDateTime(lText)) << lText;
}

TEST(DateTime, TextsFollowTheLocale)
{
    const tDateTime lMoment = EncodeDateTime(2024, 3, 5, 14, 7);
    EXPECT_EQ(DateTimeToStr(lMoment), "3/5/2024 14:07");
    QLocale::setDefault(QLocale(QLocale::Danish));
    EXPECT_EQ(DateTimeToStr(lMoment), "05.03.2024 14.07");
    EXPECT_EQ(FormatDateTime("yyyy", 1e300), "10000");
}

TEST(DateTime, RoundedSecondsCarryIntoMinutesAndHours)
{
    const std::pair<double, const char*> cCases[] = {{0, "0s"},         {4.6, "0m 5s"},  {119.7, "2m 0s"},
                                                     {3599.6, "1h 0m"}, {3659, "1h 0m"}, {90'060, "25h 1m"}};
    for (const auto& [lSeconds, lText] : cCases)
        EXPECT_EQ(DurationToStrHMS(lSeconds * cOneSecond), lText);
    EXPECT_EQ(DurationToStrHM(5 * cOneMinute), "0h 5m");
    EXPECT_EQ(SecondsToStr(3.52 * cOneSecond), "3.5s");
}
