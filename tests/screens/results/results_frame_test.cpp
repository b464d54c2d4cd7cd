#include "screens/results/results_frame.h"

#include "teacher_students.h"

#include "controls/buttons/skin_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/list_box.h"
#include "courses/model/course_header.h"
#include "engine/settings/vm_results.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "screens/strings.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/results/tree/organized_results.h"
#include "users/settings/file_common.h"
#include "users/strings.h"

#include <QLabel>
#include <QScrollBar>
#include <QUrl>

#include <gtest/gtest.h>

using enum tExerciseID;
using namespace result_rows;

namespace {

/// A student with a mixed course of two modules and some free practice, shown as the teacher's screen shows it.
class ResultsFrame : public testing::Test {
protected:
    ResultsFrame()
    {
        fCourse = MakeMixedCourse("Ears first", {{excIntvalId, excChordId}, {excIntvalId}});
        const tWorkbookID lID = fCourse->Header()->GetWorkbookID();
        std::vector<tResultPtr> lResults{
            MakeResult({.Course = lID, .Exercise = excIntvalId, .Module = 0, .Lesson = 1, .Correct = 3}),
            MakeResult({.Course = lID, .Exercise = excIntvalId, .Module = 0, .Lesson = 1, .Correct = 9}),
            MakeResult({.Course = lID, .Exercise = excChordId, .Module = 0, .Lesson = 2, .Correct = 6}),
            MakeResult({.Course = 0, .Exercise = excChordId, .Details = {NamedDetail("Tristan", 1, 2)}}),
            MakeResult({.Course = 0, .Exercise = excIntvalId, .Correct = 2, .Time = Now() - 0.1})};
        fAll = MakeResultList(lResults);
        tOrganizedResults& lTree = fUser->GetOrganizedResults();
        lTree.AddMasterItemStatistics();
        lTree.AddMasterItemAllResults(fAll);
        lTree.AddMasterItemCustomized();
        lTree.AddStructureFromCourse(fCourse.get(), true);
        lTree.AddResults(*fAll);
        lTree.CalculateAllSums();
        fUser->SetFirstLastName("Dora Diaz");
        fWindow.resize(1200, 700);
        fFrame = new tResultsFrame(&fWindow);
        fFrame->setGeometry(0, 0, 1200, 700);
        fWindow.show();
        fFrame->show();
        fFrame->ShowResults(&fSpecific);
    }

    template <class T>
    std::vector<T*> Rows() const
    {
        return fFrame->List()->ItemsOfType<T>();
    }
    tListBoxItemModule* ModuleRow(const QString& aTitle) const
    {
        for (tListBoxItemModule* lRow : Rows<tListBoxItemModule>())
            if (lRow->ResultSumList()->Title() == aTitle)
                return lRow;
        return nullptr;
    }
    void Click(tListBoxItem* aRow)
    {
        ASSERT_NE(aRow, nullptr);
        fFrame->ClickRow(aRow);
        TestClock().Advance(20);
        SettleWidgets();
    }
    int Count() const { return fFrame->List()->Count(); }

    tCourseWorld fWorld;
    tCoursePtr fCourse;
    std::shared_ptr<tResultMemoryList> fAll;
    std::shared_ptr<tUserInfo> fUser = std::make_shared<tUserInfo>(true);
    /// A course that the student lacks: the overview shows.
    tShowSpecificUserResults fSpecific{.User = fUser, .SelectedItem = {tResultContentType::rctIsMixedMode, 999}};
    QWidget fWindow;
    tResultsFrame* fFrame = nullptr;
};

TEST_F(ResultsFrame, ModuleRowsFitTheListOfASmallWindowWithTheirScoresInView)
{
    // The main window leaves the list 962 wide at 1024 by 600: narrower than the module rows' columns.
    fWindow.resize(962, 600);
    fFrame->setGeometry(0, 0, 962, 600);
    const auto lCheckFits = [this](const char* aWhere) {
        SettleWidgets();
        const tListBox& lList = *fFrame->List();
        EXPECT_FALSE(lList.horizontalScrollBar()->isVisible()) << aWhere;
        const std::vector<tListBoxItemModule*> lRows = Rows<tListBoxItemModule>();
        ASSERT_FALSE(lRows.empty()) << aWhere;
        for (const tListBoxItemModule* lRow : lRows) {
            const tListBoxColumns& lColumns = lRow->Columns();
            EXPECT_LE(lColumns.GetColumnRect(lColumns.Count() - 1).right(), lList.viewport()->width()) << aWhere;
            EXPECT_LE(lRow->width(), lList.viewport()->width()) << aWhere;
        }
    };
    lCheckFits("overview");
    Click(ModuleRow("Ears first"));
    lCheckFits("course");
    SaveSnapshot(fFrame->grab().toImage(), "results_course_962");

    // Given room again, the title column takes back its own width.
    fWindow.resize(1200, 700);
    fFrame->setGeometry(0, 0, 1200, 700);
    SettleWidgets();
    EXPECT_EQ(Rows<tListBoxItemModule>()[0]->Columns().GetItem(1).Width, 500);
}

TEST_F(ResultsFrame, DrillsDownFromTheOverviewToSingleAttemptsAndBackTheWayItCame)
{
    EXPECT_EQ(fFrame->Title(), tProgStr::LineNoAccel(str::ResultsButton) + " - Dora Diaz");
    EXPECT_EQ(fFrame->NavigationLevel(), 0);
    EXPECT_FALSE(fFrame->Filters()->isVisible());
    ASSERT_TRUE(ModuleRow("Ears first"));
    EXPECT_EQ(Rows<tListBoxItemModule>().size(), 4u);  // statistics, all results, free practice, the course

    Click(ModuleRow("Ears first"));
    EXPECT_EQ(fFrame->NavigationLevel(), 1);
    EXPECT_EQ(fFrame->TitleLabel()->text(), "Ears first");
    EXPECT_TRUE(fFrame->NavigationButton(1)->isVisible());
    EXPECT_FALSE(fFrame->NavigationButton(1)->isEnabled());
    const std::vector<tListBoxItemModule*> lModules = Rows<tListBoxItemModule>();
    ASSERT_EQ(lModules.size(), 2u);
    const int lCollapsed = Count();

    Click(lModules[0]);
    ASSERT_TRUE(lModules[0]->IsExpanded());
    const std::vector<tListBoxItemLesson*> lLessons = Rows<tListBoxItemLesson>();
    ASSERT_EQ(lLessons.size(), 2u);
    EXPECT_EQ(Count(), lCollapsed + 1 + 2);  // a row of titles, then the lessons
    EXPECT_EQ(lLessons[0]->ResultType(), tResultType::retLesson);
    EXPECT_EQ(lLessons[0]->PassStatus(), tPassStatus::pasPassed);
    EXPECT_EQ(lLessons[0]->Result()->CorrectAnswers, 9);  // the best attempt stands for the lesson
    ASSERT_TRUE(lLessons[0]->CanExpand());

    Click(lLessons[0]);
    const std::vector<tListBoxItemLesson*> lWithAttempts = Rows<tListBoxItemLesson>();
    ASSERT_EQ(lWithAttempts.size(), 4u);
    EXPECT_EQ(lWithAttempts[1]->ResultType(), tResultType::retAttempt);
    EXPECT_EQ(lWithAttempts[2]->ResultType(), tResultType::retBestAttempt);
    EXPECT_EQ(lWithAttempts[1]->PassStatus(), tPassStatus::pasFailed);
    EXPECT_EQ(lWithAttempts[3], lLessons[1]);
    SettleWidgets();
    SaveSnapshot(fFrame->grab().toImage(), "results_attempts");

    // Collapsing the module takes away exactly what opening it brought, attempts included.
    Click(lModules[0]);
    SettleWidgets();
    EXPECT_EQ(Count(), lCollapsed);
    EXPECT_FALSE(lModules[0]->IsExpanded());

    ASSERT_TRUE(fFrame->NavigationButton(0)->isEnabled());
    fFrame->NavigationButton(0)->Click();
    EXPECT_EQ(fFrame->NavigationLevel(), 0);
    EXPECT_EQ(Rows<tListBoxItemModule>().size(), 4u);
}

TEST_F(ResultsFrame, TheFiltersChangeTheSumsAndTheRowsOfAllResults)
{
    Click(ModuleRow(ProgStr(str::AllResults)));
    EXPECT_TRUE(fFrame->Filters()->isVisible());
    EXPECT_TRUE(fFrame->ActivityBox()->isVisible());
    EXPECT_TRUE(fFrame->ReportButton()->isVisible());
    EXPECT_EQ(Rows<tListBoxItemLesson>().size(), 5u);
    const QString lAllScore = fFrame->TitleResults()->ScoreLabel()->text();

    // Only today's result is left, and the sums follow it.
    fFrame->DateRangeBox()->SelectItemByID(0);
    fFrame->DateRangeBox()->SetItemIndex(fFrame->DateRangeBox()->ItemIndex());
    ASSERT_EQ(fFrame->Filter().DaysBack(), 0);
    EXPECT_EQ(Rows<tListBoxItemLesson>().size(), 1u);
    EXPECT_NE(fFrame->TitleResults()->ScoreLabel()->text(), lAllScore);
    EXPECT_EQ(fFrame->TitleResults()->ScoreLabel()->text(), tResultSumBase::GetScorePercentStr(20));

    // All time again, for one exercise: its detail columns appear.
    fFrame->DateRangeBox()->SetItemIndex(0);
    fFrame->ActivityBox()->SelectItemByID(Ord(excChordId));
    fFrame->ActivityBox()->SetItemIndex(fFrame->ActivityBox()->ItemIndex());
    EXPECT_EQ(fFrame->Filter().ExerciseID(), excChordId);
    const std::vector<tListBoxItemLesson*> lChords = Rows<tListBoxItemLesson>();
    ASSERT_EQ(lChords.size(), 2u);
    EXPECT_EQ(lChords[0]->DetailedResultIDs().Count(), 1);

    // Tomorrow is a picture.
    fFrame->DateRangeBox()->SelectItemByID(tResultsFrame::cTomorrowID);
    fFrame->DateRangeBox()->SetItemIndex(fFrame->DateRangeBox()->ItemIndex());
    EXPECT_TRUE(fFrame->TomorrowImage()->isVisible());
    EXPECT_FALSE(fFrame->TopBar()->isVisible());
    EXPECT_EQ(Count(), 0);
    SettleWidgets();
    SaveSnapshot(fFrame->grab().toImage(), "results_tomorrow");
    fFrame->DateRangeBox()->SetItemIndex(0);
    EXPECT_FALSE(fFrame->TomorrowImage()->isVisible());
    EXPECT_TRUE(fFrame->TopBar()->isVisible());
    EXPECT_EQ(Rows<tListBoxItemLesson>().size(), 2u);

    // The overview drops the filter.
    fFrame->NavigationButton(0)->Click();
    EXPECT_EQ(ModuleRow(ProgStr(str::AllResults))->ResultSumList()->SumQuestionsAnswered(), 5 * 10);
}

TEST_F(ResultsFrame, TheFiltersGoWithTheResultsWhenTheScreenIsLeft)
{
    Click(ModuleRow(ProgStr(str::AllResults)));
    ASSERT_TRUE(fFrame->ActivityBox()->isVisible());
    // The screen still shows while it slides away, and no choice in it may reach the results it let go.
    fFrame->AfterShow();
    EXPECT_FALSE(fFrame->ActivityBox()->isVisible());
    EXPECT_FALSE(fFrame->DateRangeBox()->isVisible());
    // Nor may a report be asked for a user who is no longer shown.
    EXPECT_FALSE(fFrame->ReportButton()->isVisible());
}

TEST_F(ResultsFrame, OfTwoQuickClicksOnTheOverviewOnlyTheFirstOpens)
{
    // The first click rebuilds the list before the second is carried out: that row no longer shows.
    fFrame->ClickRow(ModuleRow(ProgStr(str::ResultStatistics)));
    fFrame->ClickRow(ModuleRow(ProgStr(str::AllResults)));
    TestClock().Advance(20);
    SettleWidgets();
    EXPECT_EQ(fFrame->NavigationLevel(), 1);
    ASSERT_TRUE(fFrame->ShownNode());
    EXPECT_EQ(fFrame->ShownNode()->ContentType(), tResultContentType::rctStatistics);
    // The activity belongs to all results alone.
    EXPECT_FALSE(fFrame->ActivityBox()->isVisible());
}

TEST_F(ResultsFrame, TheTeachersSelectionOpensTheCourseWithItsModuleExpanded)
{
    const tShowSpecificUserResults lSelection{
        .User = fUser,
        .SelectedItem = {tResultContentType::rctIsMixedMode,
                         static_cast<std::int64_t>(fCourse->Header()->GetWorkbookID())},
        .SelectedSubItem = tEncodedIDsHelper(excNone, 0)};
    fFrame->ShowResults(&lSelection);
    EXPECT_EQ(fFrame->NavigationLevel(), 1);
    ASSERT_EQ(Rows<tListBoxItemModule>().size(), 2u);
    EXPECT_TRUE(Rows<tListBoxItemModule>()[0]->IsExpanded());
    EXPECT_EQ(Rows<tListBoxItemLesson>().size(), 2u);
}

TEST_F(ResultsFrame, ANodeWithoutAnsweredQuestionsSaysSoAndDrawsNoScoreBar)
{
    Click(ModuleRow("Ears first"));
    tListBoxItemModule* lEmpty = Rows<tListBoxItemModule>().at(1);
    EXPECT_EQ(lEmpty->ResultSumList()->SumQuestionsAnswered(), 0);
    const auto& lTexts = lEmpty->TextFields;
    EXPECT_TRUE(std::ranges::any_of(lTexts, [](const tItemTextField& aField) {
        return aField.Column == 4 && aField.Text == ProgStr(str::NoResults);
    }));
    EXPECT_FALSE(std::ranges::any_of(lEmpty->ProcentBars,
                                     [](const tItemProcentBar& aBar) { return aBar.Column == 4 && aBar.Value >= 0; }));
}

TEST_F(ResultsFrame, ACoursesShareOfLessonsCompletedShowsAsItsBareFigures)
{
    // A row and the title give the share of lessons completed as its bare figures.
    const auto lColumnText = [](const tListBoxItemModule& aRow, int aColumn) {
        for (const tItemTextField& lField : aRow.TextFields)
            if (lField.Column == aColumn)
                return lField.Text;
        return QString();
    };
    ASSERT_TRUE(ModuleRow("Ears first"));
    EXPECT_EQ(lColumnText(*ModuleRow("Ears first"), 2), "66 % (2/3)");
    Click(ModuleRow("Ears first"));
    EXPECT_EQ(fFrame->TitleResults()->ProgressLabel()->text(), "66 % (2/3)");
    EXPECT_EQ(lColumnText(*Rows<tListBoxItemModule>().at(1), 2), "0 % (0/1)");
}

TEST_F(ResultsFrame, StatisticsShowTheirScoresBelowTheOverviewButNoTrainingTime)
{
    const auto lColumnTexts = [](const tListBoxItemModule& aRow, int aColumn) {
        QStringList lTexts;
        for (const tItemTextField& lField : aRow.TextFields)
            if (lField.Column == aColumn)
                lTexts << lField.Text;
        return lTexts;
    };
    // Among the result groups the statistics are a title to open.
    const tListBoxItemModule* lRoot = ModuleRow(ProgStr(str::ResultStatistics));
    ASSERT_TRUE(lRoot);
    EXPECT_EQ(lRoot->TextFields.size(), 1u);
    EXPECT_TRUE(lRoot->ProcentBars.empty());

    Click(ModuleRow(ProgStr(str::ResultStatistics)));
    Click(ModuleRow(ProgStr(str::TypeChords)));
    const tListBoxItemModule* lChord = ModuleRow("Tristan");
    ASSERT_TRUE(lChord);
    ASSERT_EQ(lChord->ResultSumList()->SumQuestionsAnswered(), 2);
    EXPECT_EQ(lColumnTexts(*lChord, 4), QStringList{lChord->ResultSumList()->GetScoreValues().Text});
    EXPECT_TRUE(std::ranges::any_of(lChord->ProcentBars,
                                    [](const tItemProcentBar& aBar) { return aBar.Column == 4 && aBar.Value == 50; }));
    EXPECT_TRUE(lColumnTexts(*lChord, 3).isEmpty()) << "time goes to exercises, not to a chord";
}

TEST_F(ResultsFrame, TheResultColumnWidthsAreTheLoginUsersAndOutliveTheScreen)
{
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    ASSERT_TRUE(gLocalUsers->LogUserIn({}, "dora", {}, false));
    fFrame->ResultColumns().SetColumnWidth(1, 222);
    fFrame->AfterShow();
    EXPECT_EQ(gLocalUsers->LoginUser()->Preferences().ResultColumnWidths().at(1), 222);

    tResultsFrame lOther;
    lOther.ShowResults(&fSpecific);
    EXPECT_EQ(lOther.ResultColumns().GetItem(1).Width, 222);
    gLocalUsers.reset();
}

}  // namespace

namespace {

TEST(ResultsScreen, TheLoginUsersOwnResultsAreReadAnewAndTheirReportOpensWithoutGaps)
{
    gFileCommon = tFileCommonV7();
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    ASSERT_TRUE(gLocalUsers->LogUserIn({}, "dora", {}, false));
    gVMResults = std::make_unique<tVMResults>();
    const int lUser = gLocalUsers->LoginUser()->UserID();
    for (const int lCorrect : {4, 9}) {
        tResultPtr lResult = MakeResult({.User = lUser, .Course = 0, .Correct = lCorrect});
        ASSERT_TRUE(tResultsLoginUser::SaveResult(*lResult));
    }

    QWidget lWindow;
    lWindow.resize(1200, 700);
    lWindow.show();
    tResultsScreen lScreen;
    lScreen.Panel()->setParent(&lWindow);
    lScreen.Show({});
    tResultsFrame& lFrame = lScreen.Frame();
    EXPECT_EQ(lScreen.Title(), tProgStr::LineNoAccel(str::ResultsButton));
    const tResultNodePtr lAll = gVMResults->OrganizedResults()->GetItemByContentType(tResultContentType::rctAllResults);
    ASSERT_TRUE(lAll);
    EXPECT_EQ(lAll->SumQuestionsAnswered(), 20);

    for (tListBoxItemModule* lRow : lFrame.List()->ItemsOfType<tListBoxItemModule>())
        if (lRow->ResultSumList() == lAll)
            lFrame.ClickRow(lRow);
    TestClock().Advance(20);
    ASSERT_EQ(lFrame.ShownNode(), lAll);
    lFrame.ReportButton()->Click();
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    const QString lPage = QString::fromUtf8(OSReadFile(QUrl(TestDialogs().Opened[0]).toLocalFile()).value_or(""));
    EXPECT_FALSE(lPage.contains("[["));
    EXPECT_EQ(lPage.count("<td class=\"number\">10</td>"), 2);

    lScreen.AfterShow();
    gVMResults.reset();
    gLocalUsers.reset();
    gResultsLoginUser.reset();
}

}  // namespace

namespace {

/// A user whose all results are these, oldest first.
std::shared_ptr<tUserInfo> UserWithResults(const std::vector<tResultPtr>& aResults)
{
    const std::shared_ptr<tResultMemoryList> lAll = MakeResultList(aResults);
    auto lUser = std::make_shared<tUserInfo>(true);
    tOrganizedResults& lTree = lUser->GetOrganizedResults();
    lTree.AddMasterItemAllResults(lAll);
    lTree.AddResults(*lAll);
    lTree.CalculateAllSums();
    return lUser;
}

std::vector<tResultPtr> ResultsOldestFirst(int aCount)
{
    std::vector<tResultPtr> lResults;
    lResults.reserve(static_cast<std::size_t>(aCount));
    for (int lIndex = 0; lIndex < aCount; ++lIndex)
        lResults.push_back(MakeResult({.Course = 0, .Correct = lIndex % 10, .Time = Now() - 1 + lIndex / 1000.0}));
    return lResults;
}

/// A results screen of its own window, of this height, showing all results of the user.
tResultsFrame* ShowAllResults(QWidget& aWindow, int aHeight, const std::shared_ptr<tUserInfo>& aUser)
{
    aWindow.resize(1200, aHeight);
    auto* lFrame = new tResultsFrame(&aWindow);
    lFrame->setGeometry(0, 0, 1200, aHeight);
    aWindow.show();
    lFrame->show();
    const tShowSpecificUserResults lSpecific{.User = aUser, .SelectedItem = {tResultContentType::rctAllResults, 0}};
    lFrame->ShowResults(&lSpecific);
    return lFrame;
}

TEST(ResultsScreen, AllResultsGetTheirRowsAsFarAsTheListIsScrolledNewestFirst)
{
    const std::vector<tResultPtr> lResults = ResultsOldestFirst(300);
    QWidget lWindow;
    tResultsFrame* const lFrame = ShowAllResults(lWindow, 700, UserWithResults(lResults));
    tListBox& lList = *lFrame->List();
    const auto lRows = [&] { return lList.ItemsOfType<tListBoxItemLesson>(); };
    const auto lScrollTo = [&](double aShare) {
        QScrollBar& lBar = *lList.verticalScrollBar();
        lBar.setValue(static_cast<int>(lBar.maximum() * aShare));
        SettleWidgets();
    };
    const std::size_t lFirstPage = lRows().size();
    ASSERT_GT(lFirstPage * cResultRowHeight, 2u * 700);
    EXPECT_LT(lFirstPage, lResults.size());

    // Shown anew, by another date range, from the end of what was made: the list starts again at its top with its
    // first rows, and no row joins those that it let go.
    lScrollTo(1);
    ASSERT_LT(lRows().size(), lResults.size());
    lFrame->DateRangeBox()->SelectItemByID(-365);
    lFrame->DateRangeBox()->SetItemIndex(lFrame->DateRangeBox()->ItemIndex());
    SettleWidgets();
    EXPECT_NE(dynamic_cast<tColumnHeaderListBoxItem*>(lList.Item(0)), nullptr);
    EXPECT_EQ(lRows().size(), lFirstPage);
    EXPECT_EQ(lRows().front()->Result(), lResults.back());

    // Scrolling down brings the rest, newest first, below the one row of titles.
    for (std::size_t lMade = 0; lMade != lRows().size();) {
        lMade = lRows().size();
        lScrollTo(1);
    }
    const std::vector<tListBoxItemLesson*> lMade = lRows();
    ASSERT_EQ(lMade.size(), lResults.size());
    for (std::size_t lIndex = 0; lIndex < lMade.size(); ++lIndex)
        ASSERT_EQ(lMade[lIndex]->Result(), lResults[lResults.size() - 1 - lIndex]) << lIndex;
    EXPECT_EQ(lList.ItemsOfType<tColumnHeaderListBoxItem>().size(), 1u);
    EXPECT_NE(dynamic_cast<tColumnHeaderListBoxItem*>(lList.Item(0)), nullptr);

    // The overview has no rows of results, however the list scrolled on its way there.
    lFrame->NavigationButton(0)->Click();
    SettleWidgets();
    EXPECT_TRUE(lRows().empty());
    lFrame->AfterShow();
}

TEST(ResultsScreen, AListTallerThanItsRowsIsFilledWhenShownAndWhenItGrows)
{
    const std::shared_ptr<tUserInfo> lUser = UserWithResults(ResultsOldestFirst(300));
    const auto lFilled = [](tResultsFrame& aFrame) {
        SettleWidgets();
        const tListBox& lList = *aFrame.List();
        const std::size_t lRows = lList.ItemsOfType<tListBoxItemLesson>().size();
        return lRows == 300 || static_cast<int>(lRows) * cResultRowHeight > 2 * lList.viewport()->height();
    };
    {
        QWidget lWindow;
        tResultsFrame* const lFrame = ShowAllResults(lWindow, 2600, lUser);
        EXPECT_TRUE(lFilled(*lFrame)) << "no scroll bar would ever bring the rest";
        lFrame->AfterShow();
    }
    QWidget lWindow;
    tResultsFrame* const lFrame = ShowAllResults(lWindow, 700, lUser);
    lWindow.resize(1200, 2600);
    lFrame->setGeometry(0, 0, 1200, 2600);
    EXPECT_TRUE(lFilled(*lFrame)) << "made taller";
    lFrame->AfterShow();
}

TEST(ResultsScreen, AStudentOpensWhereTheTeachersScreenHasSelected)
{
    tTeacherStudents lTeacher;
    lTeacher.SelectRoot(tResultContentType::rctGuessMixedMode);
    lTeacher.Students.SelectResultSub(tEncodedIDsHelper(excNone, 0));
    ASSERT_TRUE(lTeacher.Students[0]->SelectedResultSub());

    tResultsScreen lScreen;
    lScreen.Show({.UserName = "anna"});
    tResultsFrame& lFrame = lScreen.Frame();
    EXPECT_TRUE(lScreen.Title().endsWith(" - Anna <b> Smith & Co"));
    EXPECT_EQ(lFrame.NavigationLevel(), 1);
    EXPECT_EQ(lFrame.ShownNode(), lTeacher.Students[0]->SelectedResultRoot());
    const std::vector<tListBoxItemModule*> lModules = lFrame.List()->ItemsOfType<tListBoxItemModule>();
    ASSERT_FALSE(lModules.empty());
    EXPECT_TRUE(lModules[0]->IsExpanded());
    EXPECT_EQ(lFrame.List()->ItemsOfType<tListBoxItemLesson>().size(), 1u);
    lScreen.AfterShow();
}

}  // namespace
