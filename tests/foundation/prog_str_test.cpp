#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "support/foundation/test_environment.h"

#include <QFile>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

void WriteLanguage(const QString& aFileName, const QByteArray& aContent)
{
    QFile lFile(TestPath(aFileName));
    ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
    lFile.write(aContent);
}

}  // namespace

TEST(ProgStr, LoadingReplacesTheTableAndNotifies)
{
    QStringList lSeen;
    const tSubscription lSubscription = tProgStr::AddNotifyMeOnLoad([&] { lSeen << tProgStr::LanguageName(); }, "test");
    WriteLanguage("francais.lan", "\xEF\xBB\xBF"
                                  "2=&Clé : \r\n# 3=comment\n4=a=b\\nc\n7101=forged\n-1=x\n99999=x");

    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), "francais"));
    EXPECT_THAT(lSeen, ElementsAre("English_US", "francais"));
    EXPECT_EQ(tProgStr::LanguageCode(), "fr");
    EXPECT_EQ(tProgStr::LineNoColon(2), "&Clé");
    EXPECT_EQ(tProgStr::LineNoAccel(2), "Clé : ");
    EXPECT_EQ(tProgStr::WithFallBack({-1, 3, str::TitleChordId, 99999, 4}), "a=b\nc");
    EXPECT_EQ(tProgStr::GetColon(2), ":  ");
}

TEST(ProgStr, AFailedLoadKeepsTheTable)
{
    ExpectReport("Error loading language file");
    WriteLanguage("Empty.lan", "");
    WriteLanguage("Deutsch.lan", "1=:");
    EXPECT_FALSE(tProgStr::LoadLanguage(TestPath(), "Missing"));
    EXPECT_FALSE(tProgStr::LoadLanguage(TestPath(), "Empty.lan"));
    EXPECT_FALSE(tProgStr::LoadLanguage(TestPath("Language"), TestPath("Deutsch")));
    EXPECT_EQ(tProgStr::LanguageName(), "English_US");
}

TEST(ProgStr, DerivedTexts)
{
    using enum tExerciseID;
    const std::pair<QString, const char*> cCases[] = {
        {tProgStr::SectionLine(excIntvalSing), "Interval Singing"},
        {tProgStr::SectionLine(tExerciseID{15}), ""},
        {tProgStr::ExerciseShortDescription(excScaleId), "Hear a scale and name it"},
        {tProgStr::ExerciseShortDescription(excNone), ""},
        {tProgStr::ExerciseGroupTitle(tExerciseGroup::egMelodies), "Melodies"},
        {tProgStr::GetReplayQuestionLimit(3), "3 times"},
        {tProgStr::GetInversionName(5), "5th inversion"},
        {tProgStr::GetInversionName(6), "ERROR"},
        {tProgStr::DeltaInterval(0), "Root"},
        {tProgStr::DeltaInterval(1), "Second above"},
        {tProgStr::DeltaInterval(-9), "Tenth below"},
        {tProgStr::DeltaInterval(10), "Error"},
        {tProgStr::TemplateMelodies(13), "Error"},
        {tProgStr::ToneNames(10), "B"},
        {tProgStr::ToneNames(6), ""},
        {tProgStr::RemoveAmp("&Rock " + tProgStr::EscapeAmp("& Roll")), "Rock & Roll"},
        {tProgStr::RemoveBlanks(" Rock  & Roll "), "Rock&Roll"},
        {tProgStr::ExpandLinks("[a](https://x.test/a) [b](file:///b) [c](http://x\"y)"),
         "<a href=\"https://x.test/a\">a</a> [b](file:///b) [c](http://x\"y)"},
    };
    for (const auto& [lActual, lExpected] : cCases)
        EXPECT_EQ(lActual, lExpected);

    ExpectReport("tProgStr.ToneNames");
    EXPECT_THROW(tProgStr::ToneNames(12), eAssertionFailed);
}

TEST(ProgStr, TheScoreCommentFollowsThePercentageAboveThePassMark)
{
    const std::pair<int, int> cLineOfPercent[] = {{49, 255}, {50, 254}, {69, 254}, {70, 253}, {79, 253},
                                                  {80, 252}, {90, 251}, {99, 251}, {100, 250}};
    for (const auto& [lPercent, lLine] : cLineOfPercent)
        EXPECT_EQ(tProgStr::GetScoreString(lPercent, 50), ProgStr(lLine)) << lPercent;
    EXPECT_EQ(tProgStr::GetScoreString(90, 95), ProgStr(str::ScoreKeepPracticing));
}

TEST(Languages, AreOfferedByTheirNameWithTheRegionApart)
{
    const std::pair<const char*, const char*> cCases[] = {{"English_US", "English (US)"},
                                                          {"portugues_BR", "Portugues (BR)"},
                                                          {"Deutsch", "Deutsch"},
                                                          {"francais", "Francais"},
                                                          {"", ""}};
    for (const auto& [lFile, lShown] : cCases)
        EXPECT_EQ(tLanguages::DisplayName(lFile), lShown) << lFile;
}

TEST(Languages, TheFirstPreferenceThatHasAFileWins)
{
    for (const char* lFile : {"portugues_PT.lan", "English_US.lan", "portugues_BR.lan", "Deutsch.lan", "notes.txt"})
        WriteLanguage(lFile, "1=:");
    const QStringList lAvailable = tLanguages::ListLanguages(TestPath());
    EXPECT_THAT(lAvailable, ElementsAre("Deutsch", "English_US", "portugues_BR", "portugues_PT"));

    const std::pair<QStringList, const char*> cCases[] = {{{"pt-PT", "de"}, "portugues_PT"},
                                                          {{"fr-FR", "de-AT", "pt-BR"}, "Deutsch"},
                                                          {{"en-GB", "de"}, "English_US"},
                                                          {{"fi", "nonsense"}, "English_US"},
                                                          {{}, "English_US"}};
    for (const auto& [lPreferred, lName] : cCases)
        EXPECT_EQ(tLanguages::ChooseLanguage(lAvailable, lPreferred), lName);
}
