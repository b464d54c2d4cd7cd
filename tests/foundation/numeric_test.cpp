#include "foundation/circular_buffer.h"
#include "foundation/geometry.h"
#include "foundation/numeric.h"
#include "foundation/random.h"

#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;

TEST(Numeric, RoundTakesHalvesToEvenAndSaturates)
{
    const std::pair<double, int> cCases[] = {{62.5, 62},      {63.5, 64},           {-0.5, 0}, {-1.5, -2}, {2.51, 3},
                                             {1e30, INT_MAX}, {-INFINITY, INT_MIN}, {NAN, 0}};
    for (const auto& [lValue, lRounded] : cCases)
        EXPECT_EQ(Round(lValue), lRounded) << lValue;
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc<std::int64_t>(0x1p63), INT64_MAX);
}

TEST(Numeric, FloorDivisionRoundsDown)
{
    for (const int lDivisor : {12, -7}) {
        for (int lValue = -25; lValue <= 25; ++lValue) {
            EXPECT_EQ(FloorDiv(lValue, lDivisor), std::floor(double(lValue) / lDivisor));
            EXPECT_EQ(FloorDiv(lValue, lDivisor) * lDivisor + FloorMod(lValue, lDivisor), lValue);
        }
    }
}

TEST(Geometry, RightAndBottomLieOutside)
{
    const tRect lRect{10, 20, 30, 50};
    EXPECT_TRUE(lRect.Contains({10, 20}));
    EXPECT_FALSE(lRect.Contains({30, 25}));
    EXPECT_FALSE(lRect.Contains({15, 50}));
    EXPECT_FALSE(lRect.Intersects(lRect.Translated(20, 0)));
    EXPECT_EQ(lRect.Intersected(lRect.Translated(19, 0)), (tRect{29, 20, 30, 50}));
    EXPECT_EQ(tRect().United(lRect), lRect);
    EXPECT_EQ(lRect.ToQRect(), QRect(10, 20, 20, 30));
    EXPECT_EQ(tRect::From(lRect.ToQRect()), lRect);
}

TEST(Random, ASeedRepeatsItsDrawsAndTheyCoverTheRangeEvenly)
{
    const auto lHistogram = [](std::uint32_t aSeed) {
        SeedRandom(aSeed);
        std::map<int, int> lCounts;
        for (int lDraw = 0; lDraw < 3000; ++lDraw)
            ++lCounts[RandomBetween(-1, 1)];
        return lCounts;
    };
    using testing::Pair;
    const auto lAThird = testing::AllOf(testing::Gt(900), testing::Lt(1100));
    EXPECT_THAT(lHistogram(1), ElementsAre(Pair(-1, lAThird), Pair(0, lAThird), Pair(1, lAThird)));
    EXPECT_EQ(lHistogram(1), lHistogram(1));
    EXPECT_NE(lHistogram(1), lHistogram(2));
    EXPECT_EQ(Random(0), 0);
    EXPECT_THROW(RandomItem(std::vector<int>()), std::out_of_range);
}

TEST(CircularBuffer, KeepsTheLatestItems)
{
    tCircularBuffer<int> lBuffer(3);
    EXPECT_THROW(lBuffer.GetFirst(), eError);
    EXPECT_THROW(lBuffer.GetLast(), eError);
    for (int lItem = 1; lItem <= 5; ++lItem)
        lBuffer.Add(lItem);
    EXPECT_THAT(std::vector(lBuffer.begin(), lBuffer.end()), ElementsAre(3, 4, 5));
    EXPECT_EQ(lBuffer.GetFirst(), 3);
    EXPECT_EQ(lBuffer.GetLast(), 5);
    EXPECT_THROW(lBuffer[3], std::out_of_range);
}
