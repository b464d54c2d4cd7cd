#include "screens/main/program_screens.h"

#include "screens/assignments/assignment_manager_frame.h"
#include "screens/cloud_courses/cloud_course_list.h"
#include "screens/cloud_login/login_frame.h"
#include "screens/course_editor/course_editor_screen.h"
#include "screens/home/home_screen_frame.h"
#include "screens/lesson_finish/lesson_finish_frame.h"
#include "screens/lesson_intro/lesson_intro_frame.h"
#include "screens/mic_wizard/mic_tuning_frame.h"
#include "screens/music_library/music_library_form.h"
#include "screens/preferences/preferences_screen.h"
#include "screens/results/results_frame.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "screens/students/users_results_frame.h"

void RegisterProgramScreens()
{
    RegisterSetupScreens();
    RegisterHomeScreen();
    RegisterLessonFinishScreen();
    RegisterLessonIntroScreen();
    RegisterMusicLibraryScreen();
    RegisterPreferencesScreen();
    RegisterMicWizardScreen();
    RegisterCloudLoginScreen();
    RegisterResultsScreen();
    RegisterCourseEditorScreen();
    RegisterUsersResultsScreen();
    RegisterAssignmentManagerScreen();
    RegisterCloudCourseListScreen();
}
