#include "cloud/protocol/web_connector.h"
#include "cloud/sync/sync_world.h"
#include "controls/buttons/skin_button.h"
#include "controls/inputs/combo_box.h"
#include "courses/assignments/assignments.h"
#include "foundation/clock.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/registry.h"
#include "screens/assignments/assignment_manager_frame.h"
#include "screens/cloud_courses/cloud_course_list.h"
#include "screens/home/vm_home_screen.h"
#include "screens/results/report_generator.h"
#include "screens/results/results_frame.h"
#include "screens/strings.h"
#include "screens/students/users_results_frame.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/users/test_results.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/login_user.h"
#include "users/results/result_file_list.h"
#include "users/strings.h"

#include <QDir>
#include <QFile>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

using enum tWebConnectResult;

bool WasShown(const QString& aText)
{
    return std::ranges::any_of(TestDialogs().Shown,
                               [&](const tDialogRequest& aShown) { return aShown.FullText().contains(aText); });
}

/// The main window as the teacher's screens see it: it shows at once, and runs what is to follow the showing.
tShowWindowAction ShowAtOnce(std::vector<std::pair<tWindowShowing, bool>>* aLog = nullptr)
{
    return [aLog](tWindowShowing aView, bool aShown, tWindowShowingAction, tNotifyEvent aEvent) {
        if (aLog)
            aLog->emplace_back(aView, aShown);
        if (aEvent)
            Clock().Schedule(0, aEvent);
    };
}

/// A school with one class, Choir, of the teacher and both students; each student has uploaded results of a
/// course. The teacher then signs in on a computer of her own.
class TeacherScreens : public testing::Test {
protected:
    TeacherScreens()
    {
        fClassID = fWorld.Cloud.AddClass("Choir");
        for (const char* lUser : {tTestCloud::cTeacher, tTestCloud::cStudent, tTestCloud::cOtherStudent})
            fWorld.Cloud.Enroll(lUser, fClassID);
        UploadResults(tTestCloud::cStudent, {9, 7});
        UploadResults(tTestCloud::cOtherStudent, {4});
        MoveToComputer("teacher's computer/");
        EXPECT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    }

    void MoveToComputer(const QString& aFolder)
    {
        fWorld.EndProgram();
        gPath.Initialize(gPath.ProgramFolder(), TestPath(aFolder));
        fWorld.Cloud.UseAsCloud();
        fWorld.StartProgram();
    }

    /// Results of one lesson with that many correct answers out of ten, a day apart.
    void UploadResults(const QString& aStudent, const std::vector<int>& aCorrect, std::uint64_t aCourse = 7)
    {
        MoveToComputer(aStudent + "'s computer/");
        ASSERT_TRUE(fWorld.SignIn(aStudent));
        tDateTime lTime = EncodeDateTime(2024, 3, 10, 10);
        for (const int lCorrect : aCorrect) {
            auto lResult = MakeResult({.User = gLocalUsers->LoginUser()->UserID(),
                                       .Course = aCourse,
                                       .Correct = lCorrect,
                                       .Time = lTime,
                                       .Options = {tResultOption::roUploadable, tResultOption::roDoUpload}});
            ASSERT_TRUE(tResultsLoginUser::SaveResult(*lResult));
            lTime += 1;
        }
        gCloudSync->UploadResultsSync("test");
        tTestCloud::Settle();
        ASSERT_EQ(gCloudSync->CountResultsToUpload(), 0);
    }

    /// The screen shows, and then loads what it shows.
    template <class F>
    static void Shown(F&& aShow)
    {
        aShow();
        TestClock().RunPending();
        tTestCloud::Settle();
    }

    const tCourseWorld fCourses;
    tSyncWorld fWorld;
    int fClassID = 0;
};

QStringList RowNames(const tUsersResultsFrame& aFrame)
{
    QStringList lNames;
    for (const tUserListBoxItem* lRow : aFrame.Rows())
        lNames << lRow->CloudCacheUser()->CloudUsername();
    return lNames;
}

QString StatisticsText(const tUsersResultsFrame& aFrame, tUserColumnID aColumn)
{
    QStringList lTexts;
    for (const tItemTextField& lField : aFrame.StatisticsRow()->TextFields)
        if (lField.Column == static_cast<int>(aColumn))
            lTexts << lField.Text;
    return lTexts.join(" | ");
}

}  // namespace

TEST_F(TeacherScreens, TheClassShowsItsStudentsSummedAndAClassChangeAsksForNoResultsAgainSoon)
{
    tUsersResultsFrame lFrame;
    lFrame.resize(1280, 740);
    lFrame.show();
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    EXPECT_EQ(lFrame.ClassBox()->Text(), "Choir");
    EXPECT_EQ(RowNames(lFrame), QStringList({"anna", "ben"}));
    ASSERT_TRUE(lFrame.Merged().GetSelectedRootItem());
    EXPECT_EQ(lFrame.Merged().SelectedContentType(), tResultContentType::rctAllResults);
    // Anna scored 90 % and 70 %, Ben 40 %: the averages of the students are 80 and 40.
    EXPECT_EQ(StatisticsText(lFrame, tUserColumnID::uclScoreAll),
              ProgStr(str::StatisticsAverage) + ": 60.0% | " + ProgStr(str::StatisticsMedian) + ": 60.0%");
    EXPECT_TRUE(StatisticsText(lFrame, tUserColumnID::uclAttempts).isEmpty() == false);
    EXPECT_FALSE(lFrame.Columns().GetColumnVisible(static_cast<int>(tUserColumnID::uclScoreBest)));
    EXPECT_TRUE(lFrame.DateRangeBox()->isVisibleTo(&lFrame));
    // The columns past the first few are reached by scrolling sideways, on a light ground.
    EXPECT_LT(lFrame.List()->horizontalScrollBar()->palette().color(QPalette::WindowText).lightness(), 128);

    // The class choice waits a moment, and students asked for a minute ago are not asked again.
    const auto lAsked = fWorld.Cloud.Requests("getresults").size();
    lFrame.ClassBox()->SetItemIndex(0);
    EXPECT_EQ(RowNames(lFrame).size(), 2) << "nothing changes before the delay";
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    EXPECT_TRUE(RowNames(lFrame).isEmpty());
    lFrame.ClassBox()->SetItemIndex(1);
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    tTestCloud::Settle();
    EXPECT_EQ(RowNames(lFrame).size(), 2);
    EXPECT_EQ(fWorld.Cloud.Requests("getresults").size(), lAsked);

    // Ten minutes on, the same change asks again.
    TestClock().SetUtcNow(Now() + 601.0 / cSecondsPerDay);
    lFrame.ClassBox()->SetItemIndex(0);
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    lFrame.ClassBox()->SetItemIndex(1);
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    tTestCloud::Settle();
    EXPECT_GT(fWorld.Cloud.Requests("getresults").size(), lAsked);
}

TEST_F(TeacherScreens, AFailedResultDownloadIsTriedOnceMoreThenNamesTheStudent)
{
    tUsersResultsFrame lFrame;
    lFrame.show();
    fWorld.Cloud.FailNext("getresults", weUserNotExists, "anna");
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    EXPECT_FALSE(WasShown("Failing user: ")) << "the second try succeeded";
    EXPECT_EQ(RowNames(lFrame).size(), 2);

    TestDialogs().Shown.clear();
    fWorld.Cloud.FailNext("getresults", weUserNotExists, "anna");
    fWorld.Cloud.FailNext("getresults", weUserNotExists, "anna");
    AllowReport();
    lFrame.RefreshClicked(false);
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    tTestCloud::Settle();
    EXPECT_TRUE(WasShown("Failing user: "));
}

TEST_F(TeacherScreens, OfflineTheStudentsComeFromTheCache)
{
    {
        tUsersResultsFrame lFrame;
        Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
        ASSERT_EQ(RowNames(lFrame).size(), 2);
    }
    fWorld.Cloud.Stop();
    AllowReport();
    {
        // The connection goes while the screen shows: the refresh says so in the title.
        tUsersResultsFrame lFrame;
        Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
        lFrame.RefreshClicked(false);
        TestClock().Advance(tUsersResultsFrame::cDelayMs);
        tTestCloud::Settle();
        EXPECT_TRUE(lFrame.TitleLabel()->text().endsWith("[" + ProgStr(str::CloudOffline).toUpper() + "]"));
        EXPECT_EQ(RowNames(lFrame).size(), 2);
    }
    gLocalUsers->LoginUser()->SetUserAuthentication(tUserAuthentication::uaCloudOffline);
    const auto lAsked = fWorld.Cloud.Requests("getresults").size();
    tUsersResultsFrame lFrame;
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    EXPECT_EQ(RowNames(lFrame), QStringList({"anna", "ben"}));
    EXPECT_TRUE(lFrame.TitleLabel()->text().endsWith("[" + ProgStr(str::CloudOffline).toUpper() + "]"));
    EXPECT_FALSE(lFrame.RefreshButton()->isVisibleTo(&lFrame));
    EXPECT_EQ(StatisticsText(lFrame, tUserColumnID::uclScoreAll),
              ProgStr(str::StatisticsAverage) + ": 60.0% | " + ProgStr(str::StatisticsMedian) + ": 60.0%");
    EXPECT_EQ(fWorld.Cloud.Requests("getresults").size(), lAsked);
    fWorld.Cloud.Start();
}

TEST_F(TeacherScreens, ARefreshAskedForJustBeforeTheScreenIsLeftOrTheTeacherSignsOffDoesNotRunAfterIt)
{
    const std::pair<const char*, std::function<void(tUsersResultsFrame&)>> lLeavings[] = {
        {"home", [](tUsersResultsFrame& aFrame) { aFrame.HomeClicked(); }},
        // The window closes over the screen: signing off then waits for the cloud, and a refresh run inside that
        // wait would start a wait of its own
        {"signing off", [](tUsersResultsFrame&) { tGUINotify::NotifyAll(tGUINotifyEventType::gnyBeforeLogOut); }}};
    for (const auto& [lName, lLeave] : lLeavings) {
        SCOPED_TRACE(lName);
        tUsersResultsFrame lFrame;
        Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
        const auto lAsked = fWorld.Cloud.Requests("listusers").size();
        lFrame.RefreshClicked(false);
        lLeave(lFrame);
        TestClock().Advance(tUsersResultsFrame::cDelayMs);
        tTestCloud::Settle();
        EXPECT_EQ(fWorld.Cloud.Requests("listusers").size(), lAsked);
    }
}

TEST_F(TeacherScreens, AFullRefreshRebuildsTheRowsFromTheService)
{
    tUsersResultsFrame lFrame;
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    ASSERT_EQ(RowNames(lFrame).size(), 2);
    const QPointer<tUserListBoxItem> lOldRow = lFrame.Rows().front();
    lFrame.RefreshClicked(true);
    lFrame.RefreshClicked(true);  // a second click within the delay is the same job
    TestClock().Advance(tUsersResultsFrame::cDelayMs);
    tTestCloud::Settle();
    TestClock().RunPending();
    EXPECT_EQ(RowNames(lFrame), QStringList({"anna", "ben"}));
    EXPECT_NE(lFrame.Rows().front(), lOldRow.data());
    EXPECT_EQ(fWorld.Cloud.Requests("getresults").size() > 0, true);
}

namespace {

/// The teacher's course "Ear Training" on the service.
class TeacherCourses : public TeacherScreens {
protected:
    TeacherCourses()
    {
        fPath = SaveTestCourse(*MakeMixedCourse("Ear Training"), "Ear.tut");
        EXPECT_TRUE(gCloudSync->PublishTutorSync(fPath));
        gCloudSync->ListTutorsSync();
    }

    QTreeWidgetItem* TreeItem(const tAssignmentManagerFrame& aFrame, const QString& aText)
    {
        const QList<QTreeWidgetItem*> lItems =
            aFrame.Tree()->findItems(aText, Qt::MatchStartsWith | Qt::MatchRecursive);
        return lItems.isEmpty() ? nullptr : lItems.front();
    }
    /// Opens the course list from the Add button, and chooses the first course.
    void AssignFirstCourse(tAssignmentManagerFrame& aFrame)
    {
        aFrame.AddButton()->click();
        ASSERT_TRUE(aFrame.CourseList() && !aFrame.CourseList()->isHidden());
        aFrame.CourseList()->Grid()->selectRow(0);
        aFrame.CourseList()->OkButton()->click();
        tTestCloud::Settle();
    }

    /// Deletes the course of that row, and agrees when asked.
    static void DeleteAgreed(tCloudCourseList& aList, int aRow)
    {
        aList.Grid()->selectRow(aRow);
        TestDialogs().Answers.push_back(tModalResult::mrOk);
        aList.DeleteClicked();
        TestClock().RunPending();
        tTestCloud::Settle();
    }

    QString fPath;
};

}  // namespace

TEST_F(TeacherCourses, AClassGetsACourseAndARefusedRemovalKeepsIt)
{
    tAssignmentManagerFrame lFrame;
    Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
    QTreeWidgetItem* const lChoir = TreeItem(lFrame, "Choir");
    ASSERT_TRUE(lChoir);
    EXPECT_EQ(lChoir->childCount(), 2);
    ASSERT_TRUE(TreeItem(lFrame, tClasses::GetStudentsNotInClassStr()));
    lFrame.Tree()->setCurrentItem(lChoir);
    EXPECT_EQ(lFrame.ItemTitle()->text(), "Choir");
    EXPECT_FALSE(lFrame.AddButton()->isHidden());

    AssignFirstCourse(lFrame);
    const tAssignmentTypeID lKey = tAssignmentTypeID::AssignmentClass(fClassID);
    EXPECT_EQ(gAssignments.Count(lKey), 1);
    EXPECT_EQ(lFrame.AssignedCourseTitle()->text(), "Ear Training");
    EXPECT_TRUE(lFrame.AddButton()->isHidden());
    EXPECT_TRUE(TreeItem(lFrame, "Choir (1)"));

    // A student of the class sees the class's course below an empty personal assignment.
    lFrame.Tree()->setCurrentItem(TreeItem(lFrame, "Choir (1)")->child(0));
    EXPECT_GE(lFrame.SelectedUserID(), 0);
    EXPECT_EQ(lFrame.ClassAssignments()->text(), "Ear Training (Choir)");
    EXPECT_FALSE(lFrame.AddButton()->isHidden());

    lFrame.Tree()->setCurrentItem(TreeItem(lFrame, "Choir (1)"));
    fWorld.Cloud.FailNext("removeassignment", weInternalServerError);
    AllowReport();
    TestDialogs().Answers.push_back(tModalResult::mrYes);
    lFrame.ClearAssignmentClicked();
    TestClock().RunPending();
    tTestCloud::Settle();
    EXPECT_EQ(gAssignments.Count(lKey), 1) << "the service still has it";
    EXPECT_FALSE(lFrame.AssignmentPanel()->isHidden());

    TestDialogs().Answers.push_back(tModalResult::mrYes);
    lFrame.ClearAssignmentClicked();
    TestClock().RunPending();
    tTestCloud::Settle();
    EXPECT_EQ(gAssignments.Count(lKey), 0);
    EXPECT_TRUE(lFrame.AssignmentPanel()->isHidden());
}

TEST_F(TeacherCourses, AStudentFindsHerClassCourseOnTheHomeScreenAfterSigningIn)
{
    {
        tAssignmentManagerFrame lFrame;
        Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
        QTreeWidgetItem* const lChoir = TreeItem(lFrame, "Choir");
        ASSERT_TRUE(lChoir);
        lFrame.Tree()->setCurrentItem(lChoir);
        AssignFirstCourse(lFrame);
        ASSERT_EQ(gAssignments.Count(tAssignmentTypeID::AssignmentClass(fClassID)), 1);
    }
    // Her computer has never seen the account.
    fWorld.LogOut();
    fWorld.EndProgram();
    gAssignments = {};
    MoveToComputer("anna's new computer/");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_EQ(ReadTestFile(gPath.CloudCacheFile("Ear.tut")), ReadTestFile(fPath)) << "the course came with the sign-in";
    tTrainingModeList lModes;
    lModes.UpdateFromUserMode(gLocalUsers->LoginUser()->CourseMode(), true);
    const tTrainingModeItem* lClassCourse = nullptr;
    for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
        if (lModes.Item(lIndex).CourseType == tCourseType::ctExternalByClass)
            lClassCourse = &lModes.Item(lIndex);
    ASSERT_TRUE(lClassCourse) << "the class course is offered";
    EXPECT_EQ(lClassCourse->Title, "Class course: Choir");
    EXPECT_EQ(lClassCourse->TitleSub, "Ear Training");
    EXPECT_TRUE(lClassCourse->Enabled);
}

TEST_F(TeacherCourses, ACourseListThatFailsAtSignInHoldsBackNoAssignedCourse)
{
    {
        tAssignmentManagerFrame lFrame;
        Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
        lFrame.Tree()->setCurrentItem(TreeItem(lFrame, "Choir"));
        AssignFirstCourse(lFrame);
    }
    fWorld.LogOut();
    MoveToComputer("anna's computer/");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    const QString lCached = gPath.CloudCacheFile("Ear.tut");
    ASSERT_TRUE(QFile::exists(lCached));
    fWorld.LogOut();
    QFile::remove(lCached);

    fWorld.Cloud.FailNext("listtutors", weInternalServerError);
    AllowReport();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cStudent));
    EXPECT_TRUE(QFile::exists(lCached)) << "the course came by the name known from before";
}

TEST_F(TeacherCourses, OnTheOlderInterfaceAFailedProfileUploadPutsTheAssignmentsBack)
{
    fWorld.Cloud.SetApiVersion(tCloudApiVersion::cavApi11);
    fWorld.LogOut();
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    gCloudSync->ListTutorsSync();
    tAssignmentManagerFrame lFrame;
    Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
    QTreeWidgetItem* const lChoir = TreeItem(lFrame, "Choir");
    ASSERT_TRUE(lChoir && lChoir->childCount() > 0);
    lFrame.Tree()->setCurrentItem(lChoir->child(0));
    const tCloudCacheUserPtr lStudent = gCloudCacheUsers->FindUserID(lFrame.SelectedUserID());
    ASSERT_TRUE(lStudent);
    const tAssignmentTypeID lKey = tAssignmentTypeID::AssignmentPersonal(lStudent->CloudUsername());

    fWorld.Cloud.FailNext("edituser", weInternalServerError);
    AllowReport();
    AssignFirstCourse(lFrame);
    EXPECT_EQ(gAssignments.Count(lKey), 0) << "the service did not take it";

    AssignFirstCourse(lFrame);
    EXPECT_EQ(gAssignments.Count(lKey), 1);
    EXPECT_EQ(lFrame.AssignedCourseTitle()->text(), "Ear Training");
}

TEST_F(TeacherCourses, TheCourseListChoosesUploadsAndRefusesToDeleteACourseInUse)
{
    QWidget lParent;
    tCloudCourseList lList;
    lParent.resize(1024, 600);
    std::vector<std::pair<tWindowShowing, bool>> lLog;
    lList.CreateShow(&lParent, tCloudCourseListMode::clmOpen, ShowAtOnce(&lLog));
    ASSERT_EQ(lList.Grid()->rowCount(), 1);
    EXPECT_FALSE(lList.CancelButton()->isHidden());
    EXPECT_FALSE(lList.OkButton()->isEnabled());
    lList.OkClicked(true);
    EXPECT_FALSE(lList.isHidden()) << "OK without a course keeps the list";
    lList.CancelButton()->click();
    EXPECT_TRUE(lList.isHidden());
    EXPECT_TRUE(lList.SelectedWorkbook().isEmpty());
    EXPECT_EQ(lLog.back(), std::make_pair(tWindowShowing::wsCloudfileManager, false));

    // Managing: a file whose name the cloud cannot take goes up under the cleaned name.
    lList.CreateShow(&lParent, tCloudCourseListMode::clmManage, ShowAtOnce());
    EXPECT_TRUE(lList.CancelButton()->isHidden());
    EXPECT_TRUE(lList.OkButton()->isEnabled());
    const QString lOdd = SaveTestCourse(*MakeMixedCourse("Rhythm"), "Rhythm?.tut");
    lList.AskFileName = [&](QWidget*, bool aSave, QString& aFile, const QString&, const QString&, const QString&) {
        aFile = aSave ? TestPath("saved/Ear copy.tut") : lOdd;
        return true;
    };
    lList.UploadClicked();
    tTestCloud::Settle();
    ASSERT_EQ(lList.Grid()->rowCount(), 2);
    EXPECT_EQ(lList.Grid()->item(lList.Grid()->currentRow(), 1)->text(), "Rhythm.tut");

    // A download that fails copies nothing, not even the older copy in the cache.
    lList.SortBy(tCourseProperty::cpoFilename);
    lList.Grid()->selectRow(0);
    ASSERT_EQ(lList.Grid()->item(0, 1)->text(), "Ear.tut");
    QDir().mkpath(TestPath("saved"));
    fWorld.Cloud.FailNext("gettutor", weInternalServerError);
    AllowReport();
    lList.DownloadClicked();
    EXPECT_FALSE(QFile::exists(TestPath("saved/Ear copy.tut")));
    lList.DownloadClicked();
    EXPECT_TRUE(QFile::exists(TestPath("saved/Ear copy.tut")));

    // In use by a class, the course stays.
    gCloudSync->ListClassesAsync(false);
    tTestCloud::Settle();
    tAssignment lAssignment(tAssignmentTypeID::AssignmentClass(fClassID),
                            gCloudCourseCache->OnlineList().GetCourse("Ear.tut")->CourseID);
    ASSERT_TRUE(gCloudSync->AddAssignmentSync(lAssignment));
    gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
    TestDialogs().Shown.clear();
    lList.DeleteClicked();
    tTestCloud::Settle();
    EXPECT_TRUE(WasShown(ProgStr(str::CourseInUse)));
    EXPECT_TRUE(WasShown("Choir"));
    EXPECT_TRUE(fWorld.Cloud.Requests("deletetutor").isEmpty());

    // A course nobody uses goes once the teacher agrees.
    lList.SortBy(tCourseProperty::cpoFilename);
    DeleteAgreed(lList, 1);
    EXPECT_EQ(fWorld.Cloud.Requests("deletetutor").size(), 1);
    EXPECT_EQ(lList.Grid()->rowCount(), 1);
}

TEST_F(TeacherCourses, StudentsWithoutACourseOfTheirOwnLetTheCourseGoWithoutAFault)
{
    ASSERT_TRUE(gCloudSync->DownloadAllModifiedUsersSync());
    ASSERT_FALSE(gCloudCacheUsers->Items().empty());
    QWidget lParent;
    tCloudCourseList lList;
    lParent.resize(1024, 600);
    lList.CreateShow(&lParent, tCloudCourseListMode::clmManage, ShowAtOnce());
    DeleteAgreed(lList, 0);
    EXPECT_EQ(fWorld.Cloud.Requests("deletetutor").size(), 1);
    EXPECT_EQ(lList.Grid()->rowCount(), 0);
}

TEST_F(TeacherCourses, ARefusedOrUnreachableChangeLeavesTheComputerAsItWasAndSaysSo)
{
    tAssignmentManagerFrame lFrame;
    Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
    lFrame.Tree()->setCurrentItem(TreeItem(lFrame, "Choir"));
    const tAssignmentTypeID lKey = tAssignmentTypeID::AssignmentClass(fClassID);
    AllowReport();
    QWidget lParent;
    tCloudCourseList lList;
    lParent.resize(1024, 600);
    const QString lNew = SaveTestCourse(*MakeMixedCourse("Rhythm"), "Rhythm.tut");
    lList.AskFileName = [&](QWidget*, bool, QString& aFile, const QString&, const QString&, const QString&) {
        aFile = lNew;
        return true;
    };
    const auto lExpectUnchanged = [&](const char* aCase, std::size_t aQuestions = 0) {
        EXPECT_GT(TestDialogs().Shown.size(), aQuestions) << aCase << ": the teacher hears of it";
        EXPECT_EQ(gAssignments.Count(lKey), 0) << aCase;
        EXPECT_EQ(gCloudCourseCache->OnlineList().Count(), 1) << aCase;
        EXPECT_TRUE(QFile::exists(fPath)) << aCase;
        TestDialogs().Shown.clear();
    };
    for (const tWebConnectResult lFailure : {weInternalServerError, weNoConnection}) {
        TestDialogs().Shown.clear();
        fWorld.Cloud.FailNext("addassignment", lFailure);
        AssignFirstCourse(lFrame);
        lExpectUnchanged("assigning");

        lList.CreateShow(&lParent, tCloudCourseListMode::clmManage, ShowAtOnce());
        fWorld.Cloud.FailNext("posttutor", lFailure);
        lList.UploadClicked();
        tTestCloud::Settle();
        EXPECT_EQ(lList.Grid()->rowCount(), 1);
        lExpectUnchanged("uploading");

        fWorld.Cloud.FailNext("deletetutor", lFailure);
        DeleteAgreed(lList, 0);
        EXPECT_EQ(lList.Grid()->rowCount(), 1);
        lExpectUnchanged("deleting", 1);
        lList.OkClicked(true);
        gLocalUsers->LoginUser()->SetUserAuthentication(tUserAuthentication::uaCloudOnline);
    }
    // With the service gone for good, the screen says that it is offline.
    fWorld.Cloud.Stop();
    lFrame.RefreshClicked();
    tTestCloud::Settle();
    EXPECT_TRUE(lFrame.TitleLabel()->text().endsWith("[" + ProgStr(str::CloudOffline).toUpper() + "]"));
    EXPECT_FALSE(lFrame.RefreshButton()->isEnabled());
    fWorld.Cloud.Start();
}

TEST_F(TeacherCourses, WithoutTheLatestStudentsNoCourseIsDeleted)
{
    QWidget lParent;
    tCloudCourseList lList;
    lParent.resize(1024, 600);
    lList.CreateShow(&lParent, tCloudCourseListMode::clmManage, ShowAtOnce());
    lList.Grid()->selectRow(0);
    fWorld.Cloud.FailNext("listusers", weInternalServerError);
    AllowReport();
    TestDialogs().Shown.clear();
    TestDialogs().Answers.push_back(tModalResult::mrOk);
    lList.DeleteClicked();
    TestClock().RunPending();
    tTestCloud::Settle();
    EXPECT_FALSE(WasShown("from the cloud?")) << "no question while it is unknown who uses the course";
    EXPECT_TRUE(fWorld.Cloud.Requests("deletetutor").isEmpty());
    EXPECT_EQ(lList.Grid()->rowCount(), 1);
}

TEST_F(TeacherCourses, AStudentGoneFromTheCacheChangesNoAssignment)
{
    tAssignmentManagerFrame lFrame;
    Shown([&] { lFrame.CreateShow(ShowAtOnce()); });
    QTreeWidgetItem* const lChoir = TreeItem(lFrame, "Choir");
    ASSERT_TRUE(lChoir && lChoir->childCount() > 0);
    lFrame.Tree()->setCurrentItem(lChoir->child(0));
    ASSERT_GE(lFrame.SelectedUserID(), 0);
    gCloudCacheUsers->ClearAccountCache();
    const auto lAsked = fWorld.Cloud.Requests("addassignment").size();
    AssignFirstCourse(lFrame);
    EXPECT_EQ(gAssignments.Count(tAssignmentTypeID::AssignmentClass(fClassID)), 0) << "the class keeps what it had";
    EXPECT_EQ(fWorld.Cloud.Requests("addassignment").size(), lAsked);
}

TEST_F(TeacherCourses, DraggingTheEdgeKeepsTheWindowWithinItsLimits)
{
    QWidget lParent;
    tCloudCourseList lList;
    lParent.resize(1024, 600);
    lList.CreateShow(&lParent, tCloudCourseListMode::clmManage, ShowAtOnce());
    const QRect lStart = lList.Window()->geometry();
    const QPoint lEdge(lStart.right(), lStart.center().y());
    lList.DragEdge(true, lEdge, lEdge + QPoint(40, 0));
    EXPECT_EQ(lList.Window()->width(), lStart.width() + 80);
    EXPECT_EQ(lList.Window()->geometry().center().x(), lStart.center().x()) << "the window keeps its centre";
    for (const int lTo : {-200, 400}) {
        const int lWidth = lList.Window()->width();
        const QPoint lFrom(lList.Window()->geometry().right(), lEdge.y());
        lList.DragEdge(true, lFrom, lFrom + QPoint(lTo, 0));
        EXPECT_EQ(lList.Window()->width(), lWidth) << lTo;
    }
}

TEST_F(TeacherScreens, ADoubleClickedStudentsResultsOpenAtTheSelectedCourseAndLesson)
{
    tUsersResultsFrame lFrame;
    lFrame.resize(1280, 740);
    lFrame.show();
    std::shared_ptr<const tShowSpecificUserResults> lOpened;
    int lOpenCount = 0;
    lFrame.SetShowUserDataEvent([&](const tCloudCacheUserPtr&,
                                    std::shared_ptr<const tShowSpecificUserResults> aSelection, std::function<void()>) {
        lOpened = std::move(aSelection);
        ++lOpenCount;
    });
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    for (int lIndex = 0; lIndex < lFrame.RootBox()->ItemCount(); ++lIndex) {
        lFrame.RootBox()->SetItemIndex(lIndex);
        if (IsCourseTree(lFrame.Merged().SelectedContentType()))
            break;
    }
    ASSERT_EQ(lFrame.Merged().SelectedItemIDs().CourseID, 7);
    QTreeWidgetItem* lLesson = nullptr;
    for (QTreeWidgetItemIterator lItem(lFrame.LessonTree()); *lItem && !lLesson; ++lItem)
        if (tEncodedIDsHelper::FromInteger((*lItem)->data(0, Qt::UserRole).toInt()).Lesson() >= 0)
            lLesson = *lItem;
    ASSERT_TRUE(lLesson);
    lFrame.LessonTree()->setCurrentItem(lLesson);
    ASSERT_GE(lFrame.Merged().SelectedSubItem().Lesson(), 0);

    // The report of the lesson gives each student's attempts, without brackets around nothing.
    const QString lReport =
        tReportGenerator::FromText(
            QString::fromUtf8(ReadTestFile(QStringLiteral(KELVORANE_PROGRAM_DIR) + "/ReportTemplates/Default.html")))
            ->GetHTMLReport({.CloudUserList = &lFrame.Students(), .MergedStructure = &lFrame.Merged()})
            .join("\r\n");
    EXPECT_TRUE(lReport.contains(ProgStr(str::ResultAttempts)));
    EXPECT_FALSE(lReport.contains("()"));

    tUserListBoxItem* const lAnna = lFrame.Rows().at(0);
    emit lAnna->OnDblClick(lAnna);
    ASSERT_EQ(lOpenCount, 1);
    ASSERT_TRUE(lOpened);
    EXPECT_EQ(lOpened->User, lAnna->CloudCacheUser());
    EXPECT_TRUE(IsCourseTree(lOpened->SelectedItem.ContentType));
    EXPECT_EQ(lOpened->SelectedItem.CourseID, 7);
    EXPECT_EQ(lOpened->SelectedSubItem.AsInteger(), lFrame.Merged().SelectedSubItem().AsInteger());

    // The results screen opens there, below the overview, with the student's own results.
    tResultsScreen lResults;
    lResults.Show({.UserName = lAnna->CloudCacheUser()->CloudUsername(), .SpecificResults = lOpened});
    EXPECT_GT(lResults.Frame().NavigationLevel(), 0);
    EXPECT_TRUE(lResults.Frame().Title().contains(lAnna->CloudCacheUser()->FirstLastName()));
}

TEST_F(TeacherScreens, ACoursesFiguresFitBesideTheLessonTreeOfASmallScreenWithoutASidewaysScroll)
{
    // The main window leaves the screen 1022 by 553 at 1024 by 600.
    tUsersResultsFrame lFrame;
    lFrame.resize(1022, 553);
    lFrame.show();
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    for (int lIndex = 0; lIndex < lFrame.RootBox()->ItemCount(); ++lIndex) {
        lFrame.RootBox()->SetItemIndex(lIndex);
        if (IsCourseTree(lFrame.Merged().SelectedContentType()))
            break;
    }
    ASSERT_TRUE(lFrame.LessonPanel()->isVisible());
    constexpr int cFigureColumns = static_cast<int>(tUserColumnID::uclDetailResults);
    tListBoxDetailColumns& lColumns = lFrame.Columns();
    const auto lCheckFits = [&](const char* aWhere) {
        SettleWidgets();
        std::ignore = lFrame.grab();
        const tListBox& lList = *lFrame.List();
        EXPECT_FALSE(lList.horizontalScrollBar()->isVisible()) << aWhere;
        std::vector<const tCustomListBoxItem*> lRows{lFrame.StatisticsRow()};
        for (const tUserListBoxItem* lRow : lFrame.Rows())
            lRows.push_back(lRow);
        for (const tColumnHeaderListBoxItem* lHeader : lList.ItemsOfType<tColumnHeaderListBoxItem>())
            lRows.push_back(lHeader);
        for (int lColumn = 0; lColumn < cFigureColumns; ++lColumn) {
            if (!lColumns.GetColumnVisible(lColumn))
                continue;
            const QRectF lCell = lColumns.GetColumnRect(lColumn);
            EXPECT_LE(lCell.right(), lList.viewport()->width()) << aWhere << " column " << lColumn;
            // A text cut short offers itself as the hint.
            for (const tCustomListBoxItem* lRow : lRows)
                EXPECT_EQ(lRow->HintAt(lCell.center()), "") << aWhere << " column " << lColumn;
        }
    };
    lCheckFits("course");
    SaveSnapshot(lFrame.grab().toImage(), "students_course_1022");
    // A course whose structure is known shows the lessons completed and passed as well: all seven still fit.
    for (const tUserColumnID lColumn : {tUserColumnID::uclCompletedLessons, tUserColumnID::uclPassedLessons})
        lColumns.SetColumnVisible(static_cast<int>(lColumn), true);
    lFrame.resize(1022, 552);
    lCheckFits("course of a known structure");
    SaveSnapshot(lFrame.grab().toImage(), "students_known_course_1022");

    // Given room, the columns take their own widths again, and one that the teacher dragged keeps its width.
    lFrame.resize(1700, 740);
    SettleWidgets();
    for (int lColumn = 0; lColumn < cFigureColumns; ++lColumn) {
        if (lColumns.GetColumnVisible(lColumn)) {
            EXPECT_EQ(lColumns.GetItem(lColumn).Width, (std::vector{260, 180, 180, 100, 170, 100, 170})[lColumn]);
        }
    }
    lColumns.SetColumnWidth(static_cast<int>(tUserColumnID::uclTrainingTime), 150);
    lFrame.RootBox()->SetItemIndex(lFrame.RootBox()->ItemIndex());
    lFrame.resize(1022, 553);
    lCheckFits("course after a drag");
    lFrame.resize(1700, 740);
    SettleWidgets();
    EXPECT_EQ(lColumns.GetItem(static_cast<int>(tUserColumnID::uclTrainingTime)).Width, 150);
}

TEST_F(TeacherScreens, TheLessonTreeWidensByItsLeftEdgeWithinLimits)
{
    tUsersResultsFrame lFrame;
    lFrame.resize(1280, 740);
    lFrame.show();
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    QWidget* const lPanel = lFrame.LessonPanel();
    lPanel->show();
    const int lStart = lPanel->width();
    const auto lSend = [&](QEvent::Type aType, QPoint aLocal) {
        QMouseEvent lEvent(aType, aLocal, lPanel->mapToGlobal(aLocal), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lPanel, &lEvent);
    };
    const std::pair<int, int> lDrags[] = {{-100, lStart + 100}, {lStart + 80, 120}, {-2000, 640}};
    for (const auto& [lTo, lWidth] : lDrags) {
        lSend(QEvent::MouseButtonPress, {2, 50});
        lSend(QEvent::MouseMove, {lTo, 50});
        lSend(QEvent::MouseButtonRelease, {lTo, 50});
        EXPECT_EQ(lPanel->width(), lWidth) << lTo;
    }
    // Away from the edge, a drag moves nothing.
    lSend(QEvent::MouseButtonPress, {40, 50});
    lSend(QEvent::MouseMove, {-300, 50});
    EXPECT_EQ(lPanel->width(), 640);
}

TEST_F(TeacherScreens, TheOnlineLinkOpensTheServiceOrSaysThatItHasNoAddress)
{
    tAssignmentManagerFrame lFrame;
    lFrame.GoOnlineClicked();
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    EXPECT_TRUE(TestDialogs().Opened.front().startsWith(fWorld.Cloud.Address()));

    tOSregAccess(cAddressesKey).WriteString("CloudServer", {});
    ASSERT_TRUE(gContactInfo.UrlCloudServerFront().isEmpty());
    lFrame.GoOnlineClicked();
    TestClock().RunPending();
    EXPECT_TRUE(WasShown(ProgStr(str::CloudWebAddressMissing)));
    EXPECT_EQ(TestDialogs().Opened.size(), 1);
    fWorld.Cloud.UseAsCloud();
}

namespace {

/// Another copy of the program, signed in as the teacher elsewhere: what it changes on the service, this one learns
/// only by asking.
class tOtherCopy {
public:
    tOtherCopy()
    {
        fConnector.SetAccount(tTestCloud::cAccount);
        fConnector.SetUsername(tTestCloud::cTeacher);
        fConnector.SetPassword(tTestCloud::cPassword);
        fConnector.SetApiVersion(tCloudApiVersion::cavApi12);
        fConnector.OnAddAssignment = [this](const QByteArray& aAssignment) {
            const QRegularExpressionMatch lID =
                QRegularExpression(R"re(\bid="(\d+)")re").match(QString::fromUtf8(aAssignment));
            fAssignmentID = lID.hasMatch() ? lID.captured(1).toLongLong() : 0;
        };
    }
    void Publish(const tCourse& aCourse, const QString& aPath)
    {
        fConnector.PostTutor({.Title = aCourse.Header()->GetTitle(),
                              .Filename = QFileInfo(aPath).fileName(),
                              .Author = "Tess",
                              .TutorID = aCourse.Header()->GetWorkbookID(),
                              .DataBin = ReadTestFile(aPath)},
                             false);
        tTestCloud::Settle();
    }
    void AssignToClass(const tCourse& aCourse, int aClassID)
    {
        fConnector.AddAssignment(
            {.WorkbookID = aCourse.Header()->GetWorkbookID(), .IsClass = true, .ClassID = aClassID});
        tTestCloud::Settle();
        ASSERT_GT(fAssignmentID, 0);
    }
    void RemoveAssignment()
    {
        fConnector.RemoveAssignment(fAssignmentID);
        tTestCloud::Settle();
    }

private:
    tWebConnector fConnector;
    std::int64_t fAssignmentID = 0;
};

/// The entries of the root choice, headers included.
QStringList RootEntries(const tUsersResultsFrame& aFrame)
{
    QStringList lEntries;
    for (int lIndex = 0; lIndex < aFrame.RootBox()->ItemCount(); ++lIndex)
        lEntries << aFrame.RootBox()->GetItem(lIndex).Text;
    return lEntries;
}

}  // namespace

TEST_F(TeacherScreens, WhatAnotherCopyPublishesAndAssignsShowsAfterARefresh)
{
    const tCoursePtr lCourse = MakeMixedCourse("Ear Training");
    const QString lPath = SaveTestCourse(*lCourse, "Ear.tut");
    UploadResults(tTestCloud::cStudent, {9}, lCourse->Header()->GetWorkbookID());
    // This copy signed in before the course was on the service.
    MoveToComputer("teacher's computer/");
    ASSERT_TRUE(fWorld.SignIn(tTestCloud::cTeacher));
    tOtherCopy lElsewhere;
    lElsewhere.Publish(*lCourse, lPath);
    lElsewhere.AssignToClass(*lCourse, fClassID);

    tUsersResultsFrame lFrame;
    lFrame.resize(1280, 740);
    lFrame.show();
    Shown([&] { lFrame.PrepareToShow(ShowAtOnce()); });
    const auto lCourseShows = [&](int aSection, const char* aWhen) {
        SCOPED_TRACE(aWhen);
        const QStringList lEntries = RootEntries(lFrame);
        const int lIndex = static_cast<int>(lEntries.indexOf("Ear Training"));
        ASSERT_GT(lIndex, 0);
        const QString lHeader =
            "*** " + ProgStr(aSection == 1 ? str::ActiveCoursesSection : str::OtherCoursesSection).toUpper() + " ***";
        EXPECT_EQ(lEntries.lastIndexOf(QRegularExpression(R"(\*\*\* .* \*\*\*)"), lIndex), lEntries.indexOf(lHeader));
        lFrame.RootBox()->SetItemIndex(lIndex);
        EXPECT_EQ(lFrame.Merged().GetSelectedRootItem()->GUISection(), aSection);
        // Its lessons are known: the lessons completed and passed are shown.
        EXPECT_EQ(lFrame.Merged().SelectedContentType(), tResultContentType::rctIsMixedMode);
        for (const tUserColumnID lColumn : {tUserColumnID::uclCompletedLessons, tUserColumnID::uclPassedLessons})
            EXPECT_TRUE(lFrame.Columns().GetColumnVisible(static_cast<int>(lColumn)));
    };
    const auto lRefresh = [&] {
        lFrame.RefreshClicked(false);
        TestClock().Advance(tUsersResultsFrame::cDelayMs);
        tTestCloud::Settle();
    };
    lRefresh();
    lCourseShows(1, "assigned");

    lElsewhere.RemoveAssignment();
    lRefresh();
    lCourseShows(2, "no longer assigned");
}
