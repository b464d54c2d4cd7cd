#include "screens/results/report_options_frame.h"

#include "teacher_students.h"

#include "controls/inputs/switch.h"
#include "foundation/storage/os_files.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

/// The page that the last report opened.
QString OpenedPage()
{
    if (TestDialogs().Opened.isEmpty())
        return {};
    return QString::fromUtf8(OSReadFile(QUrl(TestDialogs().Opened.back()).toLocalFile()).value_or(""));
}

class ReportOptions : public testing::Test {
protected:
    ReportOptions()
    {
        fWindow.resize(400, 300);
        fWindow.show();
        fPanel.CreateShow(&fWindow, fStudents.Data(false));
    }

    tTeacherStudents fStudents;
    QWidget fWindow;
    tResultReportFrame fPanel;
};

TEST_F(ReportOptions, TheSwitchDecidesWhetherSingleResultsAreListedAndNothingElse)
{
    EXPECT_TRUE(fPanel.IncludeAllResultsSwitch()->isVisible());
    ASSERT_TRUE(fPanel.HtmlRadio()->isChecked());
    fPanel.GenerateButton()->click();
    const QString lShort = OpenedPage();
    fPanel.IncludeAllResultsSwitch()->SetIsChecked(true);
    fPanel.GenerateButton()->click();
    const QString lFull = OpenedPage();
    ASSERT_EQ(TestDialogs().Opened.size(), 2);
    EXPECT_FALSE(lShort.contains("<table class=\"results\">"));
    EXPECT_EQ(lFull.count("<table class=\"results\">"), 3);
    EXPECT_FALSE(lFull.contains("[["));

    // Take the result tables away, and the rest is the same.
    QString lStripped = lFull;
    lStripped.remove(
        QRegularExpression("\\s*<table class=\"results\">.*?</table>", QRegularExpression::DotMatchesEverythingOption));
    EXPECT_EQ(lStripped, lShort);
}

TEST_F(ReportOptions, ACourseSelectionHidesTheSwitchAndListsNoResults)
{
    fStudents.SelectRoot(tResultContentType::rctGuessMixedMode);
    fPanel.PrepareToShow(fStudents.Data(true));
    EXPECT_FALSE(fPanel.IncludeAllResultsSwitch()->isVisible());
    EXPECT_FALSE(fPanel.IncludeAllResultsLabel()->isVisible());
    fPanel.IncludeAllResultsSwitch()->SetIsChecked(true);
    fPanel.GenerateButton()->click();
    const QString lPage = OpenedPage();
    EXPECT_EQ(lPage.count("class=\"student\""), 3);
    EXPECT_FALSE(lPage.contains("<table class=\"results\">"));
    EXPECT_FALSE(lPage.contains("[["));
}

TEST_F(ReportOptions, CsvFilesGoToTheDesktopFolderThatTheDestinationLineNames)
{
    EXPECT_FALSE(fPanel.DestinationLabel()->isVisible());
    fPanel.CsvRadio()->click();
    EXPECT_TRUE(fPanel.DestinationLabel()->isVisible());
    EXPECT_TRUE(fPanel.DestinationLabel()->text().endsWith(QString("KelvoraneCSV") + QDir::separator()));
    fPanel.IncludeAllResultsSwitch()->SetIsChecked(true);
    fPanel.GenerateButton()->click();
    EXPECT_EQ(QDir(tResultReportFrame::CsvFolder()).entryList({"*.csv"}, QDir::Files).size(), 4);
    EXPECT_TRUE(TestDialogs().Opened.isEmpty());
    // Nothing opens the files, so the user is told where they are.
    ASSERT_EQ(TestDialogs().Shown.size(), 1);
    EXPECT_TRUE(TestDialogs().Shown[0].FullText().contains(QDir::toNativeSeparators(tResultReportFrame::CsvFolder())));

    SettleWidgets();
    SaveSnapshot(fPanel.grab().toImage(), "report_options_csv");
    fPanel.HtmlRadio()->click();
    EXPECT_FALSE(fPanel.DestinationLabel()->isVisible());
}

TEST_F(ReportOptions, TheDestinationLineNamesTheFolderThatIsWritten)
{
    const QString lDesktop = QDir::homePath() + "/Desktop";
    ASSERT_FALSE(QFileInfo::exists(lDesktop));
    fPanel.CsvRadio()->click();
    EXPECT_EQ(fPanel.DestinationLabel()->text(), "Save to: ~/KelvoraneCSV/");
    EXPECT_EQ(tResultReportFrame::CsvFolder(), QDir::homePath() + "/KelvoraneCSV");

    ASSERT_TRUE(QDir().mkpath(lDesktop));
    fPanel.PrepareToShow(fStudents.Data(false));
    EXPECT_EQ(fPanel.DestinationLabel()->text(), "Save to: Desktop/KelvoraneCSV/");
    EXPECT_TRUE(tResultReportFrame::CsvFolder().startsWith(lDesktop));
    QDir(lDesktop).removeRecursively();
}

}  // namespace
