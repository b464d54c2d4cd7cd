#include "screens/assignments/assignment_manager_frame.h"
#include "screens/cloud_courses/cloud_course_list.h"
#include "screens/home/home_screen_frame.h"
#include "screens/students/users_results_frame.h"
#include "support/foundation/test_environment.h"
#include "support/screens/program_fixture.h"

#include <gtest/gtest.h>

namespace {

class TeacherAccess : public tProgramTest {
protected:
    TeacherAccess()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterUsersResultsScreen();
              RegisterAssignmentManagerScreen();
              RegisterCloudCourseListScreen();
          })
    {
    }
};

}  // namespace

TEST_F(TeacherAccess, ALocalUserReachesNoneOfTheTeachersScreens)
{
    ExpectReport("tMainForm.ShowUsersResultsOnClick: not a Cloud Teacher");
    ExpectReport("tMainForm.ShowAssignmentManagerOnClick: not a Cloud Teacher");
    ExpectReport("tMainForm.ShowCloudCoursesOnClick: not a Cloud Teacher");
    fMain->ShowUsersResultsOnClick();
    fMain->ShowAssignmentManagerOnClick();
    fMain->ShowCloudCoursesOnClick();
    Settle();
    for (const tHostedScreen lScreen :
         {tHostedScreen::hsUsersResults, tHostedScreen::hsAssignmentManager, tHostedScreen::hsCloudCourseList})
        EXPECT_FALSE(fMain->Screen(lScreen)) << static_cast<int>(lScreen);
    EXPECT_FALSE(fMain->MenuAction("Menu_TeacherTools")->isVisible());
}
