#include "foundation/text.h"
#include "support/foundation/test_environment.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Text, TruncationKeepsWholeCharacters)
{
    const QString lText = "aé𝄞";  // 1, 2 and 4 bytes
    const char* const cKept[] = {"", "a", "a", "aé", "aé", "aé", "aé", "aé𝄞", "aé𝄞"};
    for (int lMaxBytes = 0; lMaxBytes < std::ssize(cKept); ++lMaxBytes)
        EXPECT_EQ(UTF8TruncateToBytes(lText, lMaxBytes), cKept[lMaxBytes]);
}

TEST(Text, SplitsAndCounts)
{
    EXPECT_EQ(SplitToStringList("a, \"b,,", ','), (QStringList{"a", " \"b", "", ""}));
    EXPECT_TRUE(SplitToStringList("", ',').isEmpty());
    EXPECT_EQ(SplitLines("a\r\n\nb\rc\n"), (QStringList{"a", "", "b", "c"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("a\r\nb\nc"), 3);
}

TEST(Text, NumbersAreReadInEitherNotation)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FloatToStrInvariant(0.1 + 0.2), "0.3");
    EXPECT_EQ(StrToFloatAnyLocale("1.500"), 1.5);
    EXPECT_EQ(StrToFloatAnyLocale("1,500"), 1.5);
    for (const char* lText : {"", "1.5x", "nan", "inf"})
        EXPECT_FALSE(StrToFloatAnyLocale(lText)) << lText;
    EXPECT_FALSE(TryStrToInt("4294967296"));
}
