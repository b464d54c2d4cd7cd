#include "courses/states/course_state.h"

#include "foundation/system/paths.h"
#include "support/courses/assigned_courses.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tCourseType;
using enum tExerciseID;
using enum tExerciseStateType;

namespace {

class CourseState : public testing::Test {
protected:
    tCourseWorld fWorld;
    tTestCloudAccount fAccount;
};

TEST_F(CourseState, APositionThatTheCourseLacksIsCorrected)
{
    InstallStandardCourse(MakeCourseConfig(ctJazz), *MakeCourseByExercise("Jazz", {{excChordId, {0, 3, 1}}}));
    const struct {
        tModuleNLesson Stored, Corrected, Saved;
    } cCases[] = {{{1, 2}, {1, 2}, {1, 2}},
                  {{2, 1}, {2, 0}, {2, 1}},
                  {{4, 2}, {1, 2}, {1, 2}},
                  {{0, 3}, {1, 0}, {1, 3}},
                  {{-1, -1}, {1, 0}, {1, -1}}};
    tCourseStateStandard lState(ctJazz);
    lState.SetExerciseID(excChordId);
    for (const auto& lCase : cCases) {
        lState.SetSelectedLesson(lCase.Stored);
        EXPECT_EQ(lState.GetModuleAndLesson(excChordId), lCase.Corrected);
        EXPECT_EQ(lState.GetModuleAndLesson(estSaveState), lCase.Saved);
        EXPECT_EQ(lState.GetModuleAndLesson(estCurrent), lCase.Stored);
    }
    EXPECT_EQ(lState.GetModuleAndLesson(excScaleId), cNoLessonPosition);
}

TEST_F(CourseState, AMixedCourseHasOnePositionForAllExercises)
{
    InstallStandardCourse(ctTesmo);
    tCourseStateStandard lState(ctTesmo);
    lState.SetAsXmlState("broken");
    EXPECT_FALSE(lState.HasBeenSetFromXML());
    lState.SetAsXmlState("ex0=0/1;ex1=1/0");
    EXPECT_TRUE(lState.HasBeenSetFromXML());
    EXPECT_EQ(lState.GetModuleAndLesson(excChordId), (tModuleNLesson{0, 1}));
}

TEST_F(CourseState, TheTitleNamesAForeignLanguage)
{
    const tCourseStateUserChosen lState;
    const std::pair<QString, QString> cTitles[] = {
        {"Xtut_English_US.tut", "Ears"}, {"Xtut_Portuguese_BR.tut", "Ears (Portuguese)"}, {"Plain.tut", "Ears"}};
    for (const auto& [lFile, lTitle] : cTitles) {
        gAssignments.CreateSingleInstance(lState.AssignmentTypeID(), SaveTestCourse(*MakeMixedCourse("Ears"), lFile),
                                          {});
        EXPECT_EQ(lState.TitleWithLanguage(), lTitle);
    }
}

TEST_F(CourseState, AnAssignedCourseKeepsItsPositionInTheAssignment)
{
    SaveTestCourse(*MakeMixedCourse("Intervals"), gPath.CloudCacheFile("Intervals.tut"));
    fAccount.Assign({"id='1' username='ann' workbookid='11'"});
    const auto lAnn = tAssignmentTypeID::AssignmentPersonal("ann");
    const auto lState = tCourseState::CreateType(ctExternalByTeacher, lAnn);
    lState->SetModuleAndLesson(estSaveState, {1, 0}, true);

    EXPECT_EQ(lState->Title(), "Intervals");
    EXPECT_EQ(lState->CourseID(), 11U);
    EXPECT_EQ(lState->CourseIDStr(), QString(18, ' ') + "11");
    EXPECT_EQ(lState->AsXmlState(), gAssignments.Items()[0]->CourseSelected().GetStateStr());
    EXPECT_EQ(gAssignments.Items()[0]->GetCourseStateSaveState(), "1.0");
    EXPECT_TRUE(gAssignments.Items()[0]->SelectedIngroup());
    EXPECT_TRUE(lState->IsSameCourseState(ctExternalByTeacher, lAnn));
    EXPECT_FALSE(lState->IsSameCourseState(ctExternalByTeacher, tAssignmentTypeID::AssignmentPersonal("ANN")));

    gAssignments.Clear();
    lState->SetAsXmlState("ex1=1/1;cu=1");
    EXPECT_FALSE(lState->IsValid());
    EXPECT_EQ(lState->Path(), "");
    EXPECT_EQ(lState->AsXmlState(), "");
    EXPECT_EQ(lState->GetModuleAndLesson(excChordId), cNoLessonPosition);
}

TEST_F(CourseState, TheExerciseAndTheClearingReachTheAssignment)
{
    fAccount.Assign({"id='1' username='ann' workbookid='11'"});
    const auto lState = tCourseState::CreateType(ctExternalByTeacher, tAssignmentTypeID::AssignmentPersonal("ann"));
    lState->SetExerciseID(excScaleId);
    lState->SetSelectedLesson({2, 3});
    const tCourseSelected& lAssigned = gAssignments.Items()[0]->CourseSelected();
    EXPECT_EQ(lState->ExerciseID(), excScaleId);
    EXPECT_EQ(lAssigned.ExerciseID(estSaveState), excScaleId);

    lState->Clear();
    for (const auto lSet : {estCurrent, estSaveState})
        EXPECT_EQ(lAssigned.SelectedLesson(lSet), tModuleNLesson());
    EXPECT_EQ(lState->ExerciseID(), excScaleId) << "the exercise stays";

    gAssignments.Clear();
    EXPECT_EQ(lState->ExerciseID(), excNone);
    lState->Clear();

    tCourseStateStandard lStandard(ctJazz);
    lStandard.SetExerciseID(excChordId);
    lStandard.SetSelectedLesson({1, 1});
    lStandard.Clear();
    EXPECT_EQ(lStandard.GetModuleAndLesson(estSaveState), tModuleNLesson());
    EXPECT_EQ(lStandard.ExerciseID(), excChordId);
}

TEST_F(CourseState, AStateTakesOnlyFromAStateOfItsKind)
{
    fAccount.Assign({"id='1' classid='7' workbookid='21'", "id='2' username='ann' workbookid='22'"});
    tCourseStateClass lClass(7);
    tCourseStatePersonal lPersonal("ann");
    tCourseStateStandard lStandard(ctJazz);
    const struct {
        tCourseState& Target;
        const tCourseState& Source;
        const char* Refusal;
    } cCases[] = {{lPersonal, lClass, "tCourseStatePersonal.Assign: Cannot assign"},
                  {lClass, lPersonal, "tCourseStateClass.Assign: Cannot assign"},
                  {lClass, lStandard, "tCourseStateExternal.Assign: Cannot assign"}};
    for (const auto& lCase : cCases) {
        ExpectReport(lCase.Refusal);
        lCase.Target.Assign(lCase.Source);
    }
    EXPECT_EQ(lPersonal.Username(), "ann");
    EXPECT_EQ(lClass.ClassID(), 7);
}

TEST_F(CourseState, TheIndexStaysWithinTheGroup)
{
    AllowReport("MultipleAssignments");
    ExpectReport("SetSelectedAssignmentIndex: error Index:3 Count:3");
    ExpectReport("SetSelectedAssignmentIndex: error Index:-1 Count:3");
    fAccount.Assign({"id='1' classid='7' workbookid='21'", "id='2' classid='7' workbookid='22'",
                     "id='3' classid='7' workbookid='23'"});
    tCourseStateClass lState(7);
    lState.SetSelectedAssignmentIndex(2);
    for (const int lOutside : {3, -1})
        lState.SetSelectedAssignmentIndex(lOutside);
    EXPECT_EQ(lState.WorkbookID(), 23U);
    EXPECT_EQ(lState.SelectedAssignmentIndex(), 2);
    EXPECT_FALSE(gAssignments.Items()[0]->SelectedIngroup());
    lState.SetSelectedAssignmentIndex(0);
    EXPECT_EQ(lState.WorkbookID(), 21U);
    EXPECT_FALSE(gAssignments.Matching(lState.AssignmentTypeID())[2]->SelectedIngroup()) << "the one left";

    // The index that was stored is answered; the flag it lacked is mended, with a warning.
    ExpectReport("GetSelectedAssignmentIndex: error AssignmentIndex:0 SelectedIngroup:0");
    gAssignments.Matching(lState.AssignmentTypeID())[0]->SetSelectedIngroup(false);
    EXPECT_EQ(lState.SelectedAssignmentIndex(), 0);
    EXPECT_TRUE(gAssignments.Matching(lState.AssignmentTypeID())[0]->SelectedIngroup());

    lState.SetSelectedAssignmentIndex(2);
    gAssignments.Remove(*gAssignments.Matching(lState.AssignmentTypeID())[0]);
    EXPECT_EQ(lState.WorkbookID(), 23U);
    EXPECT_EQ(lState.SelectedAssignmentIndex(), 1);
}

}  // namespace
