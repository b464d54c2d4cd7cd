#include "screens/results/report_generator.h"

#include "teacher_students.h"

#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "screens/strings.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/merged_structure.h"
#include "users/settings/file_common.h"
#include "users/strings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QUrl>

namespace {

/// Counts the cells of a CSV line as a spreadsheet reads them.
int CsvColumns(const QString& aLine)
{
    int lColumns = 1;
    bool lQuoted = false;
    for (const QChar lChar : aLine) {
        if (lChar == '"')
            lQuoted = !lQuoted;
        else if (lChar == ',' && !lQuoted)
            ++lColumns;
    }
    return lQuoted ? -1 : lColumns;
}

QStringList CsvFileLines(const QString& aFile)
{
    const QByteArray lBytes = OSReadFile(aFile).value_or("");
    EXPECT_TRUE(lBytes.startsWith("\xEF\xBB\xBF")) << aFile.toStdString();
    EXPECT_TRUE(lBytes.endsWith("\r\n"));
    QStringList lLines = QString::fromUtf8(lBytes.mid(3)).split("\r\n");
    lLines.removeLast();
    return lLines;
}

TEST(ReportTemplate, FieldsMatchWithoutCaseAndUnknownOnesAreDroppedWithAnAlert)
{
    tReportSection lSection;
    ExpectReport("Unknown variable: nobody");
    lSection.ParseSection("  <p>[[StudentName]][[studentname]]|[[STUDENTNAME]][[Nobody]][[UserCount]]</p>\r\n");
    tReportVariables lValues;
    lValues[tReportVariableID::rpvStudentName] = "A";
    lValues[tReportVariableID::rpvUserCount] = "3";
    EXPECT_EQ(lSection.GetFilledSection(lValues), "<p>AA|A3</p>");

    ExpectReport("tReportSection.ParseSection");
    for (const char* lBroken : {"a ]] b [[UserCount]]", "a [[UserCount", "only ]]"}) {
        tReportSection lBad;
        EXPECT_THROW(lBad.ParseSection(lBroken), eAssertionFailed) << lBroken;
    }
}

TEST(ReportTemplate, TheShippedOneHasEveryFieldNameKnownAndAllNineSections)
{
    const QString lText = ShippedTemplate();
    ASSERT_FALSE(lText.isEmpty());
    tReportTemplate lTemplate;
    lTemplate.LoadFromText(lText);
    EXPECT_EQ(lTemplate.MissingSections(), "");

    // A template without some sections makes no report, and says what it lacks.
    const auto lPartial =
        tReportGenerator::FromText("<!--TEMPLATE_SECTION_BEGIN ReportHeader-->x<!--TEMPLATE_SECTION_END-->");
    ExpectReport("lacks these sections: ReportFooter, UserHeaderAllResults");
    tTeacherStudents lTeacher;
    EXPECT_TRUE(lPartial->GetHTMLReport(lTeacher.Data(true)).isEmpty());
    EXPECT_FALSE(lPartial->GenerateCSVReport(TestPath("csv"), lTeacher.Data(true)));
    EXPECT_FALSE(QDir(TestPath("csv")).exists());
}

TEST(ReportGenerator, TheTeachersAllResultsReportEscapesNamesAndListsResultsOnlyWhenAskedTo)
{
    tTeacherStudents lTeacher;
    const auto lGenerator = tReportGenerator::FromText(ShippedTemplate());
    const QString lPage = lGenerator->GetHTMLReport(lTeacher.Data(true)).join("\r\n");
    EXPECT_FALSE(lPage.contains("[["));
    EXPECT_TRUE(lPage.contains("Anna &lt;b&gt; Smith &amp; Co"));
    EXPECT_FALSE(lPage.contains("<b> Smith"));
    EXPECT_TRUE(lPage.contains("\"=Quotes &quot;q&quot;, &lt;and&gt; commas\""));
    EXPECT_TRUE(lPage.contains("<span style=\"white-space: nowrap\">"));
    EXPECT_EQ(lPage.count("class=\"student\""), 3);
    EXPECT_EQ(lPage.count("<td class=\"number\">10</td>"), 3 * 2);
    // The result with no answers has an average answer time of 0.
    EXPECT_TRUE(lPage.contains("0.0s"));

    const QString lWithout = lGenerator->GetHTMLReport(lTeacher.Data(false)).join("\r\n");
    EXPECT_FALSE(lWithout.contains("<table class=\"results\">"));
    EXPECT_EQ(lWithout.count("class=\"student\""), 3);

    // The file has a byte-order mark and CR LF line ends.
    ASSERT_TRUE(lGenerator->GenerateHTMLReport(TestPath("r.html"), lTeacher.Data(true)));
    EXPECT_TRUE(OSReadFile(TestPath("r.html")).value_or("").startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
}

TEST(ReportGenerator, ACourseSelectionGivesTheWorkbookSectionsWithTheirFigures)
{
    tTeacherStudents lTeacher;
    lTeacher.SelectRoot(tResultContentType::rctGuessMixedMode);
    const auto lGenerator = tReportGenerator::FromText(ShippedTemplate());
    const tResultReportData lData = lTeacher.Data(true);
    EXPECT_FALSE(lData.IsAllResults());
    const QString lPage = lGenerator->GetHTMLReport(lData).join("\r\n");
    EXPECT_FALSE(lPage.contains("[["));
    EXPECT_FALSE(lPage.contains("<table class=\"results\">"));
    EXPECT_EQ(lPage.count("class=\"student\""), 3);
    EXPECT_TRUE(lPage.contains(ProgStr(str::ScoreAllAttempts) + ": "));
}

TEST(ReportGenerator, EveryCsvLineHasTheColumnsOfItsHeaderAlsoWithADecimalComma)
{
    for (const char* lLocale : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(lLocale));
        tTeacherStudents lTeacher;
        const auto lGenerator = tReportGenerator::FromText(ShippedTemplate());
        const QString lFolder = TestPath(QString("csv_") + lLocale);
        ASSERT_TRUE(lGenerator->GenerateCSVReport(lFolder, lTeacher.Data(true)));
        const QStringList lFiles = QDir(lFolder).entryList({"*.csv"}, QDir::Files, QDir::Name);
        // A user name is no path.
        EXPECT_EQ(lFiles, (QStringList{"KelvoraneCSV_Results_anna.csv", "KelvoraneCSV_Results_bert.csv",
                                       "KelvoraneCSV_Results_carl.csv", "KelvoraneCSV_Students.csv"}));
        for (const QString& lFile : lFiles) {
            const QStringList lLines = CsvFileLines(lFolder + '/' + lFile);
            ASSERT_GE(lLines.size(), 4);
            for (const QString& lLine : lLines)
                EXPECT_EQ(CsvColumns(lLine), CsvColumns(lLines[0])) << lLocale << ' ' << lLine.toStdString();
        }
        const QStringList lResults = CsvFileLines(lFolder + "/KelvoraneCSV_Results_anna.csv");
        EXPECT_EQ(lResults.size(), 4);
        EXPECT_TRUE(lResults[1].contains(",\"'=Quotes \"\"q\"\", <and> commas\",\"'+Course, \"\"one\"\"\","))
            << lResults[1].toStdString();
        EXPECT_TRUE(lResults[1].contains(QString(lLocale) == "de_DE" ? ",\"3661,25\"," : ",3661.25,"));
        const QStringList lStudents = CsvFileLines(lFolder + "/KelvoraneCSV_Students.csv");
        EXPECT_TRUE(lStudents.join('\n').contains("\"'=Bert Lee, Jr\",b/ert,"));
        EXPECT_FALSE(lStudents.join('\n').contains("&lt;"));
        EXPECT_EQ(CsvFileLines(lFolder + "/KelvoraneCSV_Info.txt").size(), 5);
    }
    QLocale::setDefault(QLocale("en_US"));
}

TEST(ReportGenerator, WithoutEveryResultNoResultFilesAreWritten)
{
    tTeacherStudents lTeacher;
    const auto lGenerator = tReportGenerator::FromText(ShippedTemplate());
    ASSERT_TRUE(lGenerator->GenerateCSVReport(TestPath("short"), lTeacher.Data(false)));
    EXPECT_EQ(QDir(TestPath("short")).entryList({"*.csv"}, QDir::Files), QStringList{"KelvoraneCSV_Students.csv"});
}

TEST(ReportGenerator, TheUsersOwnReportOpensFromThisUsersTemporaryFolder)
{
    tTeacherStudents lTeacher;
    const auto lGenerator = tReportGenerator::FromText(ShippedTemplate());
    tResultReportData lData{.SingleUser = lTeacher.Students[0], .IncludeAllResults = true};
    ASSERT_TRUE(lGenerator->GenerateShowHTMLReport(lData));
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    const QString lFile = QUrl(TestDialogs().Opened[0]).toLocalFile();
    EXPECT_TRUE(lFile.endsWith("/KelvoraneReport.html"));
    EXPECT_EQ(QFileInfo(QFileInfo(lFile).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    const QByteArray lBytes = OSReadFile(lFile).value_or("");
    EXPECT_TRUE(lBytes.startsWith("\xEF\xBB\xBF"));
    const QString lPage = QString::fromUtf8(lBytes);
    EXPECT_FALSE(lPage.contains("[["));
    EXPECT_EQ(lPage.count("\r\n"), lPage.count('\n'));
    EXPECT_EQ(lPage.count("class=\"student\""), 1);
    EXPECT_EQ(lPage.count("<td class=\"number\">"), 3 * 4);
}

}  // namespace
