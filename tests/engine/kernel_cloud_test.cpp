#include "cloud/sync/cloud_sync.h"
#include "support/cloud/test_cloud.h"
#include "support/courses/test_courses.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/client_settings.h"

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// What the sign-in screen leaves behind when the student asks to be remembered.
void RememberSignIn(const QString& aPassword, const QString& aUsername = tTestCloud::cStudent)
{
    tClientSettings lSettings;
    lSettings.Load();
    lSettings.SetSaveCloudDefaults(tTestCloud::cAccount, aUsername, aPassword);
    lSettings.SaveCloudDefaults();
}

/// Runs the start-up until the automatic sign-in, and what follows from it, has ended.
void AwaitSignIn()
{
    ASSERT_TRUE(TestClock().AwaitThreads([] { return gLocalUsers->LoginUser() != nullptr; }));
    tTestCloud::Settle();
}

TEST(KernelCloud, SignsInByItselfAndUploadsAtTheEndOfALessonAndOfTheRun)
{
    tCourseWorld lCourses;
    tTestCloud lCloud;
    RememberSignIn(tTestCloud::cPassword);
    tKernelRun lRun;
    EXPECT_FALSE(gLocalUsers->LoginUser());
    AwaitSignIn();
    ASSERT_TRUE(lRun.Kernel().IsUserOnline());
    EXPECT_EQ(gLocalUsers->LoginUser()->CloudUsername(), tTestCloud::cStudent);
    EXPECT_EQ(lRun.Kernel().Exercises().SelectedIndex(), 0);

    // A lesson of a course of the student's choice; its end saves and uploads the result.
    const tCoursePtr lCourse = MakeCourseByExercise("Chords", {{excChordId, {1}}});
    gLocalUsers->LoginUser()->CourseMode().SetSelectedCourseFromPath(SaveTestCourse(*lCourse));
    gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    lRun.Kernel().SetMode(Ord(excChordId), true, true);
    ASSERT_TRUE(lRun.Kernel().TutorMode());
    lRun.Kernel().ApplySetupFromCourse(false);
    lRun.Kernel().Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    tTestExercise& lExercise = lRun.Exercise(excChordId);
    while (!lExercise.LastQuestionIsAnswered())
        tKernelRun::Answer(lExercise, 100);
    lRun.Kernel().Exercises().Action_CtrlBtnExecute(0);
    EXPECT_EQ(lRun.Finished, std::vector{100});
    tTestCloud::Settle();
    EXPECT_EQ(lCloud.Requests("postresults").size(), 1);

    lCloud.ForgetRequests();
    lRun.Stop();
    EXPECT_TRUE(lCloud.Targets().contains("edituser"));
}

TEST(KernelCloud, ARefusedSignInForgetsThePasswordAndLogsTheLocalUserIn)
{
    tTestCloud lCloud;
    RememberSignIn("not the password");
    tKernelRun lRun;
    AwaitSignIn();
    ASSERT_TRUE(gLocalUsers->LoginUser());
    EXPECT_FALSE(lRun.Kernel().IsUserOnline());
    EXPECT_FALSE(lRun.App.Terminated());
    EXPECT_TRUE(gClientSettings->CloudDefaultPassword().isEmpty());
    EXPECT_EQ(gClientSettings->CloudDefaultUsername(), tTestCloud::cStudent);
}

TEST(KernelCloud, ATeachersCachedStudentsGoWithTheTeacher)
{
    tTestCloud lCloud;
    RememberSignIn(tTestCloud::cPassword, tTestCloud::cTeacher);
    tKernelRun lRun;
    AwaitSignIn();
    ASSERT_TRUE(lRun.Kernel().IsUserOnline());
    ASSERT_TRUE(gCloudCacheUsers);
    gCloudCacheUsers->LoadAccountUsers(tTestCloud::cAccount);

    lRun.Kernel().DoPerformLogout(false);
    EXPECT_FALSE(gCloudCacheUsers);
    gLocalUsers->PerformLocalAutoLogin();
    lRun.Kernel().AfterLogin();
    ASSERT_TRUE(gLocalUsers->LoginUser());
    EXPECT_FALSE(gCloudCacheUsers);
}

}  // namespace
