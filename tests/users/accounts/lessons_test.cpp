#include "courses/catalog/course_cache.h"
#include "foundation/system/contact.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "user_world.h"
#include "users/settings/user_settings.h"

#include <gmock/gmock.h>

namespace {

/// The user works in a course of its own with modules of 3, 1 and 2 lessons.
class tCourseUser {
public:
    tCourseUser()
    {
        fUser = LogIn("anna");
        const auto lCourse =
            MakeMixedCourse("Mine", {{tExerciseID::excChordId, tExerciseID::excChordId, tExerciseID::excIntvalId},
                                     {tExerciseID::excChordId},
                                     {tExerciseID::excScaleId, tExerciseID::excChordId}});
        const QString lPath = SaveTestCourse(*lCourse, "Mine.tut");
        tCourseMode& lMode = fUser->CourseMode();
        lMode.SetCreateCoursePath(lPath, tCourseType::ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
        lMode.SetSelectedCourse(tCourseType::ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
        fCourse = lMode.SelectedCourse()->FullCourse();
    }

    tModuleNLesson Position() const { return fUser->CourseMode().SelectedCourse()->SelectedLesson(); }
    void Select(tModuleNLesson aPosition) { fUser->CourseMode().SelectedCourse()->SetSelectedLesson(aPosition); }

    tCourseWorld fCourses;
    tUserWorld fUsers;
    std::shared_ptr<tLoginUser> fUser;
    std::shared_ptr<tCourse> fCourse;
};

}  // namespace

TEST(CourseLessons, StepsBackAndForthStayInsideTheCourse)
{
    tCourseUser lWorld;
    ASSERT_TRUE(lWorld.fCourse);
    const struct {
        tModuleNLesson From;
        int Prior;
        bool Moved;
        tModuleNLesson To;
    } cPriorCases[] = {{{2, 0}, -1, true, {1, 0}}, {{0, 0}, -1, false, {0, 0}}, {{0, 2}, -1, true, {0, 1}},
                       {{0, 1}, 2, true, {0, 2}},  {{0, 1}, 7, true, {0, 1}},   {{2, 1}, -2, true, {1, 0}}};
    for (const auto& lCase : cPriorCases) {
        lWorld.Select(lCase.From);
        EXPECT_EQ(lWorld.fUser->SafePriorSelectedLesson(lWorld.fCourse, lCase.Prior), lCase.Moved);
        EXPECT_EQ(lWorld.Position(), lCase.To) << lCase.From.Module << "." << lCase.From.Lesson << " " << lCase.Prior;
    }

    lWorld.Select({0, 2});
    EXPECT_TRUE(lWorld.fUser->SafeIncrementSelectedLesson(lWorld.fCourse));
    EXPECT_EQ(lWorld.Position(), (tModuleNLesson{1, 0}));
    lWorld.Select({2, 1});
    EXPECT_FALSE(lWorld.fUser->SafeIncrementSelectedLesson(lWorld.fCourse));
    EXPECT_EQ(lWorld.Position(), (tModuleNLesson{2, 1}));

    lWorld.Select({1, 5});
    EXPECT_EQ(lWorld.fUser->GetSafeSelectedLesson(lWorld.fCourse), (tModuleNLesson{1, 0}));
    lWorld.Select({9, 1});
    EXPECT_EQ(lWorld.fUser->GetSafeSelectedLesson(lWorld.fCourse), (tModuleNLesson{0, 0}));
    lWorld.Select({2, 0});
    EXPECT_EQ(lWorld.fUser->GetSelectedLesson(lWorld.fCourse, tExerciseID::excChordId)->GetExerciseID(),
              tExerciseID::excScaleId);

    ExpectReport("tLoginUser.SafeIncrementSelectedLesson: aCourse not assigned");
    EXPECT_FALSE(lWorld.fUser->SafeIncrementSelectedLesson(nullptr));
}

TEST(CourseLessons, TheTitleNamesTheLessonOrTheFreePractice)
{
    tCourseUser lWorld;
    tCourseMode& lMode = lWorld.fUser->CourseMode();
    lMode.SetExSetupSource(tExSetupSource::ceCustomized);
    lMode.SetCustomExerciseID(tExerciseID::excScaleId);
    EXPECT_EQ(lWorld.fUser->GetSelectedLessonTitle(), "Scale Identification (Customized practice)");
    lMode.SetExSetupSource(tExSetupSource::ceNotSet);
    EXPECT_EQ(lWorld.fUser->GetSelectedLessonTitle(), "Mixed Exercises (Customized practice)");

    lMode.SetExSetupSource(tExSetupSource::ceCourse);
    lWorld.Select({1, 0});
    const QString lTitle = lWorld.fUser->GetSelectedLessonTitle();
    EXPECT_TRUE(lTitle.startsWith("2.1 ")) << lTitle.toStdString();

    // Without a course there is no title.
    const auto lNewcomer = LogIn("bert");
    lNewcomer->CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    ExpectReport("GetSelectedLessonTitle: SelectedCourse not assigned");
    EXPECT_EQ(lNewcomer->GetSelectedLessonTitle(), "");
}

TEST(LoginUser, TheLanguageSetsTheToneNamesAndOnceTheRegionalServers)
{
    tUserWorld lWorld;
    const auto lUser = LogIn("anna");
    gSettings = std::make_unique<tUserSettings>();
    lUser->Preferences().SetLanguage("Espanol");
    EXPECT_EQ(gSettings->D.ToneNaming, tToneNamingFileV6::tnFixedDo);
    EXPECT_EQ(gSettings->D.ToneNamingSinging, tToneNamingFileV6::tnFixedDo);
    EXPECT_FALSE(gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers));

    lUser->Preferences().SetLanguage("Chinese_Simplified");
    EXPECT_TRUE(gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers));
    EXPECT_TRUE(gContactInfo.InsideFirewallChina());
    gContactInfo.SetInsideFirewallChina(false);
    lUser->Preferences().SetLanguage("Chinese_Traditional");
    EXPECT_FALSE(gContactInfo.InsideFirewallChina());
    gSettings.reset();
}

TEST(LoginUser, SchoolStudentsAreThoseOfASchoolOrOfAClass)
{
    tUserWorld lWorld;
    const struct {
        const char* Account;
        tUserAccess Access;
        bool InClass;
        bool SchoolStudent;
    } cCases[] = {{"school", tUserAccess::xsStudent, false, true},
                  {cDefaultCloudAccount, tUserAccess::xsStudent, false, false},
                  {cDefaultCloudAccount, tUserAccess::xsStudent, true, true},
                  {"school", tUserAccess::xsTeacher, true, false}};
    for (const auto& lCase : cCases) {
        gPath.SetCloudAccountLoggedIn(true, lCase.Account);
        const auto lUser = std::make_shared<tLoginUser>(true, nullptr);
        lUser->SetUserAuthentication(tUserAuthentication::uaCloudOnline);
        lUser->SetCloudAccess(lCase.Access);
        if (lCase.InClass)
            lUser->Classes().Enroll(5);
        gLocalUsers->SetLoginUser(lUser);
        EXPECT_EQ(lUser->IsSchoolStudent(), lCase.SchoolStudent) << lCase.Account;
        EXPECT_EQ(gLocalUsers->IsUserTeacher(), lCase.Access == tUserAccess::xsTeacher);
    }
    gLocalUsers->SetLoginUser(nullptr);
}
