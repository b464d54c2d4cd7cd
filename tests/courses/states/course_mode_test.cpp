#include "courses/states/course_mode.h"

#include "courses/catalog/standard_courses.h"
#include "foundation/storage/os_files.h"
#include "support/courses/assigned_courses.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tCourseType;
using enum tExerciseID;
using enum tExerciseStateType;
using enum tExSetupSource;
using enum tSetModuleAndLessonMode;

namespace {

tAssignmentTypeID Class(int aClassID)
{
    return tAssignmentTypeID::AssignmentClass(aClassID);
}

/// The courses in their order, with "*" after the selected one and "+" after a new one.
QString Listed(const tCourseMode& aMode)
{
    QStringList lNames;
    for (const tCourseStatePtr& lState : aMode) {
        const auto* lClass = dynamic_cast<const tCourseStateClass*>(lState.get());
        lNames << (lClass ? QString::number(lClass->ClassID()) : EnumName(lState->CourseType()).mid(2))
                      + (lState == aMode.SelectedCourse() ? "*" : "")
                      + (lState->StateStatus() == tCourseStateStatus::cssIsNew ? "+" : "");
    }
    return lNames.join(' ');
}

void InstallWithVisibility(tCourseType aType, tDefaultVisibility aVisibility)
{
    tCourseConfigRec lConfig = MakeCourseConfig(aType);
    lConfig.XmlID = lConfig.CoursePrefix = EnumName(aType).mid(2);
    lConfig.DefaultVisibility = aVisibility;
    InstallStandardCourse(lConfig, *MakeMixedCourse(lConfig.XmlID));
}

class CourseMode : public testing::Test {
protected:
    tCourseWorld fWorld;
    tTestCloudAccount fAccount;
};

TEST_F(CourseMode, CoursesAreListedInTheirOrder)
{
    ExpectReport("Could not find this coursetype in list");
    for (const tCourseType lType : {ctJazz, ctStandard, ctTesmo})
        InstallStandardCourse(lType);
    tCourseMode lMode;
    lMode.SetCreateCoursePath("/home/ann/Mine.tut", ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByClass, Class(9));
    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByClass, Class(7));
    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByTeacher, tAssignmentTypeID::AssignmentPersonal("ann"));
    lMode.SetSelectedCourse(ctQuab);
    EXPECT_EQ(Listed(lMode), "Tesmo* Standard Jazz ExternalByTeacher 7 9 ExternalOwnChoice");
    EXPECT_EQ(lMode.CourseOwnChoice()->Path(), "/home/ann/Mine.tut");

    lMode.Delete(0);
    EXPECT_TRUE(lMode.DeleteCourseMode(ctExternalByTeacher, tAssignmentTypeID::AssignmentPersonal("ann")));
    lMode.SetCreateCoursePath({}, ctExternalOwnChoice, {});
    EXPECT_TRUE(lMode.DeleteUnEnrolledClasses({9}));
    EXPECT_FALSE(lMode.DeleteUnEnrolledClasses({9}));
    EXPECT_EQ(Listed(lMode), "Standard* Jazz 9");
    EXPECT_FALSE(lMode.CourseOwnChoice() || lMode.CourseTeacherChosen());
    EXPECT_THROW(lMode.Delete(3), std::out_of_range);
}

TEST_F(CourseMode, ReplacingAnAssignmentReplacesItsState)
{
    InstallStandardCourse(ctJazz);
    tCourseMode lMode;
    fAccount.Assign({"id='1' classid='7' workbookid='11'"});
    gAssignments.Items()[0]->CourseSelected().SetSelectedLesson({1, 0});
    EXPECT_TRUE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    lMode.SetSelectedCourse(ctExternalByClass, Class(7));
    const tCourseStatePtr lFirst = lMode.SelectedCourse();

    fAccount.Assign({"id='1' classid='7' workbookid='11'"});
    EXPECT_FALSE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    EXPECT_EQ(lMode.SelectedCourse(), lFirst);
    EXPECT_EQ(Listed(lMode), "Jazz 7*");

    fAccount.Assign({"id='2' classid='7' workbookid='12'"});
    EXPECT_TRUE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    EXPECT_NE(lMode.SelectedCourse(), lFirst);
    EXPECT_EQ(Listed(lMode), "Jazz 7*+");
    EXPECT_EQ(lMode.SelectedCourse()->SelectedLesson(), tModuleNLesson());

    fAccount.Assign({});
    EXPECT_TRUE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    EXPECT_EQ(Listed(lMode), "Jazz*");
}

TEST_F(CourseMode, EachAssignmentOfAGroupHasItsOwnState)
{
    AllowReport("MultipleAssignments");
    tCourseMode lMode;
    fAccount.Assign({"id='1' classid='7' workbookid='11'", "id='2' classid='7' workbookid='12'"});
    EXPECT_TRUE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    EXPECT_FALSE(lMode.UpdateFromAssignment(ctExternalByClass, Class(7)));
    QStringList lPaths;
    for (const tCourseStatePtr& lState : lMode)
        lPaths << ExtractFileName(lState->Path());
    EXPECT_EQ(lPaths.join(' '), "Intervals.tut Rhythm.tut");
    EXPECT_TRUE(std::ranges::all_of(gAssignments.Items(), &tAssignment::SelectedIngroup));
}

TEST_F(CourseMode, StatesOfInvalidOrMissingAssignmentsAreCleared)
{
    tCourseMode lMode;
    for (const int lClassID : {7, 8, 9})
        lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByClass, Class(lClassID));
    gAssignments.SetValid(false, Class(7));
    gAssignments.Clear(Class(9));
    lMode.ClearInValid(ctExternalByClass, Class(cAnyClassID));
    EXPECT_EQ(Listed(lMode), "8*");
}

TEST_F(CourseMode, EveryKindOfCourseClearsOnlyItsLapsedStates)
{
    using tID = tAssignmentTypeID;
    InstallStandardCourse(ctJazz);
    tCourseMode lMode;
    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByTeacher, tID::AssignmentPersonal("ann"));
    lMode.SetCreateCoursePath("Intervals.tut", ctExternalByTeacher, tID::AssignmentPersonal("bob"));
    lMode.SetCreateCoursePath("/home/ann/Mine.tut", ctExternalOwnChoice, tID::UserChosen());
    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByClass, Class(7));
    gAssignments.SetValid(false, tID::AssignmentPersonal("ann"));

    lMode.ClearInValid(ctJazz, {});
    lMode.ClearInValid(ctExternalOwnChoice, tID::UserChosen());
    EXPECT_EQ(Listed(lMode), "Jazz* ExternalByTeacher ExternalByTeacher 7 ExternalOwnChoice") << "nothing had lapsed";

    lMode.ClearInValid(ctExternalByTeacher, tID::AssignmentPersonal(cAnyUsername));
    EXPECT_FALSE(lMode.GetItemByCourseType(ctExternalByTeacher, tID::AssignmentPersonal("ann")));
    EXPECT_TRUE(lMode.GetItemByCourseType(ctExternalByTeacher, tID::AssignmentPersonal("bob")));

    gAssignments.SetValid(false, tID::UserChosen());
    lMode.ClearInValid(ctExternalOwnChoice, tID::UserChosen());
    EXPECT_EQ(Listed(lMode), "Jazz* ExternalByTeacher 7");
    EXPECT_FALSE(lMode.CourseOwnChoice());
}

TEST_F(CourseMode, BrowsingLeavesTheSavedSetAlone)
{
    InstallStandardCourse(ctJazz);
    tCourseMode lMode;
    tCourseState& lJazz = *lMode.SelectedCourse();
    lJazz.SetCourseID(42);
    lMode.SetCurrentExerciseID(excScaleId);
    EXPECT_EQ(lMode.CurrentExerciseID(), excScaleId);
    EXPECT_EQ(lMode.CustomExerciseID(estSaveState), excIntvalComp);

    lJazz.SetExerciseID(excChordId);
    EXPECT_TRUE(lMode.SetExSetupSourceCourse(smmSelect, excChordId, {0, 1}, false));
    EXPECT_FALSE(lMode.SetExSetupSourceCourse(smmSelect, excChordId, {0, 1}, false));
    EXPECT_EQ(lMode.CurrentExerciseID(), excChordId);
    EXPECT_EQ(lMode.ExSetupSource(estSaveState), ceCustomized);
    EXPECT_EQ(lJazz.GetCourseStateSaveState(false), "0.0");
    EXPECT_EQ(lMode.SelectedCourseID(estSaveState), 0U);

    EXPECT_TRUE(lMode.SetExSetupSourceCourse(smmBegin, excChordId, {0, 1}, false));
    EXPECT_EQ(lMode.ExSetupSource(estSaveState), ceCourse);
    EXPECT_EQ(lJazz.GetCourseStateSaveState(false), "0.1");
    EXPECT_EQ(lMode.SelectedCourseID(estSaveState), 42U);

    EXPECT_TRUE(lMode.SetExSetupSourceCourse(smmBegin, excChordId, {0, 1}, true));
    EXPECT_TRUE(lJazz.GetCourseStateSaveState(true).startsWith("ex0=0/1;"));
    EXPECT_EQ(lMode.CurrentExerciseID(), excNone);
    lMode.SetCurrentExerciseID(excIntvalId);
    EXPECT_EQ(lJazz.CourseSelected().ExerciseID(estSaveState), excIntvalId);
    EXPECT_EQ(lMode.CustomExerciseID(), excScaleId);

    EXPECT_TRUE(lMode.SetExSetupSourceCustomized(smmIntro, excChordInv));
    EXPECT_EQ(lMode.CustomExerciseID(estSaveState), excChordInv);
    EXPECT_EQ(lMode.ExSetupSource(), ceCourse);
}

TEST_F(CourseMode, ACourseIsSelectedByPathWorkbookOrSavedID)
{
    ExpectReport("SetSelectedCourseFromWorkBookID: not supported CourseType:OwnChoice");
    InstallStandardCourse(ctJazz);
    InstallStandardCourse(ctTesmo);
    tCourseMode lMode;

    lMode.SetSelectedCourseFromPath("/home/ann/Mine.tut");
    lMode.SetSelectedCourseFromWorkbookID(5);
    EXPECT_EQ(Listed(lMode), "Tesmo Jazz ExternalOwnChoice*");
    EXPECT_EQ(lMode.ExSetupSource(estSaveState), ceCourse);
    lMode.SetSelectedCourseFromPath("/courses/" + tStandardCourses::GetFilePrefix(ctTesmo) + "English_US.tut");
    EXPECT_EQ(lMode.SelectedCourseIndex(), 0);
    lMode.SetSelectedCourseFromWorkbookID(0x4A533F975CE417D8);
    EXPECT_EQ(lMode.SelectedCourseIndex(), 1);
    EXPECT_EQ(lMode.GetCoursePath(ctJazz), tStandardCourses::GetBestLangFilePath(ctJazz));
    EXPECT_EQ(lMode.GetCourseTitle(ctJazz), CourseTypeName(ctJazz));
    EXPECT_EQ(lMode.GetCoursePath(ctVindrel), "") << "no such state";
    EXPECT_EQ(lMode.GetCourseTitle(ctVindrel), "");

    lMode[2]->SetCourseID(42);
    for (const auto& [lSavedID, lIndex] : {std::pair(41, 1), {42, 2}}) {
        lMode.SetSelectedCourseID(lSavedID);
        lMode.UpdateSelectedCourseFromCourseID();
        EXPECT_EQ(lMode.SelectedCourseIndex(), lIndex);
    }

    lMode.SetSelectedCourseFromPath({});
    EXPECT_EQ(Listed(lMode), "Tesmo Jazz* ExternalOwnChoice");
    EXPECT_EQ(lMode.ExSetupSource(), ceCustomized);
}

TEST_F(CourseMode, VisibleCoursesAreStoredWithThoseNotInstalled)
{
    InstallWithVisibility(ctTesmo, tDefaultVisibility::dfvAlways);
    InstallWithVisibility(ctVindrel, tDefaultVisibility::dfvLanguageMatch);
    InstallWithVisibility(ctQuab, tDefaultVisibility::dfvNever);
    tCourseMode lMode;
    EXPECT_EQ(lMode.VisibleCoursesXML(), "Custom=1;Tesmo=1;Vindrel=1;Quab=0");

    lMode.SetVisibleCoursesXML("Custom=0;Other=1=x;Quab=1;Vindrel=10;Tesmo=01");
    EXPECT_EQ(lMode.VisibleCoursesXML(), "Custom=0;Tesmo=0;Vindrel=1;Quab=0;Other=1=x");

    lMode.VisibleCoursesReset();
    lMode.VisibleCoursesUpdateNotSet("Deutsch");
    EXPECT_EQ(lMode.VisibleCoursesXML(), "Custom=1;Tesmo=1;Vindrel=0;Quab=0;Other=1=x");
    lMode.UpdateAvailableCourses("Deutsch:;", "Dansk:Vindrel,Quab;");
    EXPECT_EQ(lMode.VisibleCoursesXML(), "Custom=1;Tesmo=1;Vindrel=1;Quab=0;Other=1=x");

    const auto lChoices = lMode.VisibleCoursesList();
    ASSERT_EQ(lChoices.size(), 3U);
    EXPECT_EQ(lChoices[1].Text, "Vindrel");
    EXPECT_EQ(lChoices[1].Item, Ord(ctVindrel));
    EXPECT_EQ(lChoices[2].Item, tVisibleCourse::cFreePractice);
}

TEST_F(CourseMode, StatesGoOneByOneOrAllTogether)
{
    InstallStandardCourse(ctJazz);
    InstallStandardCourse(ctTesmo);
    tCourseMode lMode;
    lMode.SetCreateCoursePath("/home/ann/Mine.tut", ctExternalOwnChoice, tAssignmentTypeID::UserChosen());
    lMode.SetSelectedCourse(ctExternalOwnChoice);
    const tCourseStatePtr lOwn = lMode.CourseOwnChoice();
    lMode.Delete(*lOwn);
    EXPECT_EQ(Listed(lMode), "Tesmo* Jazz");
    EXPECT_FALSE(lMode.CourseOwnChoice());
    ExpectReport("tCourseStateList.Delete: Course state not found");
    lMode.Delete(*lOwn);
    EXPECT_EQ(lMode.Count(), 2);

    QStringList lCourses{"Mine.tut"};
    lMode.GetListOfCourses(lCourses);
    EXPECT_EQ(lCourses, QStringList{"Mine.tut"});

    lMode.SetCreateCoursePath("Rhythm.tut", ctExternalByTeacher, tAssignmentTypeID::AssignmentPersonal("ann"));
    lMode.Clear();
    EXPECT_EQ(lMode.Count(), 0);
    EXPECT_FALSE(lMode.SelectedCourse() || lMode.CourseTeacherChosen());
}

TEST_F(CourseMode, EachSourceOfTheSetupIsSetThroughOneStep)
{
    tCourseMode lMode;
    ExpectReport("SetExSetupSourceCommon: unsupported ExSetupSource:7");
    EXPECT_FALSE(lMode.SetExSetupSourceCommon(smmSelect, static_cast<tExSetupSource>(7), excChordId, {}, false));
    ExpectReport("SetExSetupSourceCommon: not supported ExSetupSource:ceCustomized ExerciseId:excNone");
    EXPECT_FALSE(lMode.SetExSetupSourceCustomized(smmSelect, excNone));
    EXPECT_EQ(lMode.CustomExerciseID(), excIntvalComp);

    EXPECT_TRUE(lMode.SetExSetupSourceCommon(smmReset, ceCustomized, excScaleId, cNoLessonPosition, false));
    EXPECT_EQ(lMode.CustomExerciseID(estSaveState), excScaleId);
    EXPECT_EQ(lMode.CustomExerciseID(), excIntvalComp);
    EXPECT_TRUE(lMode.SetExSetupSourceNotSet(smmReset));
    EXPECT_FALSE(lMode.SetExSetupSourceNotSet(smmReset));
    EXPECT_EQ(lMode.ExSetupSource(estSaveState), ceNotSet);
    EXPECT_EQ(lMode.ExSetupSource(), ceCustomized);
}

TEST_F(CourseMode, WorksWithoutAnyCourse)
{
    tCourseMode lMode;
    EXPECT_TRUE(lMode.SetExSetupSourceCourse(smmSelect, excChordId, {0, 0}, false));
    lMode.SetCurrentExerciseID(excChordId);
    EXPECT_EQ(lMode.CurrentExerciseID(), excNone);
    EXPECT_EQ(lMode.SelectedCourseID(), 0U);
    EXPECT_EQ(lMode.SelectedCourseIndex(), -1);
}

}  // namespace
