#include "cloud/web_site/info_coded_data.h"

#include "foundation/clock.h"
#include "foundation/system/version.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

// The test clock's today is 15 March 2024.
const std::uint32_t cVersion = static_cast<std::uint32_t>(tVersionInfo::Parse("7.1.0"));

TEST(InfoCodedDataTest, ReadsAndWritesALine)
{
    tInfoCodedData lLine;
    ASSERT_TRUE(lLine.SetAsString("OxDW;7.0.0;7.1.5;!FR;German English_US;01032024;31032024;#<b>Spring</b> #1"));
    EXPECT_TRUE(lLine.Flags.Contains(tInfoFlag::ifDesktop));
    EXPECT_TRUE(lLine.Flags.Contains(tInfoFlag::ifLiveInfo));
    EXPECT_TRUE(lLine.Flags.Contains(tInfoFlag::ifNotification));
    EXPECT_FALSE(lLine.Flags.Contains(tInfoFlag::ifMacDirect));
    EXPECT_EQ(lLine.VersionFrom, static_cast<std::uint32_t>(tVersionInfo::Parse("7.0.0")));
    EXPECT_EQ(lLine.CountryCodes, "FR");
    EXPECT_TRUE(lLine.ExcludeCountries);
    EXPECT_EQ(lLine.Languages, "German English_US");
    EXPECT_FALSE(lLine.ExcludeLanguages);
    EXPECT_EQ(lLine.HtmlInfoText, "<b>Spring</b> #1");
    EXPECT_EQ(lLine.DateFrom, 45352);  // 1 March 2024
    EXPECT_EQ(lLine.DateTo, 45382);
    EXPECT_EQ(lLine.DateFromAsStr(), "01032024");
    EXPECT_EQ(lLine.GetAsString(), "WDO;7.0.0;7.1.5;!FR;German English_US;01032024;31032024;#<b>Spring</b> #1")
        << "the letters in their own order, without what is unknown";

    ASSERT_TRUE(lLine.SetAsString("W;;;;;;;#x"));
    EXPECT_EQ(lLine.Flags, tEnumSet<tInfoFlag>{tInfoFlag::ifDesktop});
    EXPECT_EQ(lLine.VersionFrom, 0U);
    EXPECT_EQ(lLine.DateTo, tInfoCodedData::cNoDate);
    EXPECT_EQ(lLine.DateToAsStr(), "");
    EXPECT_EQ(lLine.GetAsString(), "W;;;;;;;#x") << "an empty country list excludes nobody, and says nothing";
}

TEST(InfoCodedDataTest, RefusesIncompleteLinesAndKeepsWhatItHad)
{
    tInfoCodedData lLine;
    ASSERT_TRUE(lLine.SetAsString("WD;;;;;;;#kept"));
    for (const char* lBad : {"#text", "WD;;;;;;;#", "WD;;;;;;;", "WD;;;#too short a head", "", "WD;;;;;;#seven"}) {
        EXPECT_FALSE(lLine.SetAsString(lBad)) << lBad;
        EXPECT_EQ(lLine.HtmlInfoText, "kept") << lBad;
        EXPECT_TRUE(lLine.Flags.Contains(tInfoFlag::ifLiveInfo)) << lBad;
    }
}

TEST(InfoCodedDataTest, MalformedDatesAndVersionsAreNoBounds)
{
    tInfoCodedData lLine;
    ASSERT_TRUE(lLine.SetAsString("WD;7.x;;;;3103202;31022024;#x"));
    EXPECT_EQ(lLine.VersionFrom, 0u);
    EXPECT_EQ(lLine.DateFrom, tInfoCodedData::cNoDate);
    EXPECT_EQ(lLine.DateTo, tInfoCodedData::cNoDate) << "31 February is no day";
    EXPECT_TRUE(lLine.ShowInLiveInfo(false, true));
    EXPECT_EQ(lLine.GetAsString(), "WD;;;;;;;#x") << "what could not be read is written as no bound";
}

TEST(InfoCodedDataTest, FiltersByPlatformVersionCountryAndLanguage)
{
    struct tCase {
        const char* Head;
        const char* Country;
        const char* Language;
        bool InFilter;
    };
    const tCase cCases[] = {
        {"W;;;;;", "DE", "German", true},
        {"D;;;;;", "DE", "German", false},  // not for this platform
        {"WMXINRK;;;;;", "DE", "German", true},
        {"W;7.2.0;;;;", "DE", "German", false},
        {"W;;7.0.9;;;", "DE", "German", false},
        {"W;7.0.0;7.1.0;;;", "DE", "German", true},
        {"W;;;!FR;;", "FR", "German", false},
        {"W;;;!FR;;", "DE", "German", true},
        {"W;;;FR CH;;", "CH", "German", true},
        {"W;;;FR CH;;", "DE", "German", false},
        {"W;;;FR;;", "", "German", true},  // a locale without a country is not asked
        {"W;;;;English_US;", "DE", "German", false},
        {"W;;;;!English_US;", "DE", "German", true},
    };
    for (const tCase& lCase : cCases) {
        tInfoCodedData lLine;
        ASSERT_TRUE(lLine.SetAsString(QString(lCase.Head) + ";;#text")) << lCase.Head;
        EXPECT_EQ(lLine.IsInMainFilter(cVersion, lCase.Country, lCase.Language), lCase.InFilter)
            << lCase.Head << " " << lCase.Country;
    }
}

TEST(InfoCodedDataTest, ShowsOnlyMarkedLinesWithinTheirDays)
{
    struct tCase {
        const char* Line;
        bool Shown;
        bool ShownToTesters;
    };
    const tCase cCases[] = {
        {"WD;;;;;;;#x", true, true},          {"W;;;;;;;#x", false, false},
        {"D;;;;;;;#x", false, true},          {"WD;;;;;15032024;15032024;#x", true, true},
        {"WD;;;;;16032024;;#x", false, true}, {"WD;;;;;;14032024;#x", false, true},
    };
    for (const tCase& lCase : cCases) {
        tInfoCodedData lLine;
        ASSERT_TRUE(lLine.SetAsString(lCase.Line));
        const bool lInFilter = lLine.IsInMainFilter(cVersion, "DE", "German");
        EXPECT_EQ(lLine.ShowInLiveInfo(false, lInFilter), lCase.Shown) << lCase.Line;
        EXPECT_EQ(lLine.ShowInLiveInfo(true, lInFilter), lCase.ShownToTesters) << lCase.Line;
    }
}

}  // namespace
