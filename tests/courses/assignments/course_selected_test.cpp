#include "courses/assignments/course_selected.h"

#include "foundation/diagnostics.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExerciseStateType;

namespace {

TEST(CourseSelected, TheTwoSetsAreKeptApart)
{
    tCourseSelected lSelected;
    EXPECT_TRUE(lSelected.GetStateStr().endsWith(";ex14=0/0"));
    ASSERT_TRUE(lSelected.SetStateStr("ex3=1/2;cu=3"));
    lSelected.SetSelectedLesson(estCurrent, {4, 5});

    EXPECT_EQ(lSelected.GetStateStr(estSaveState), "ex0=0/0;ex1=0/0;ex2=0/0;ex3=1/2;ex4=0/0;ex5=0/0;ex6=0/0;ex7=0/0;"
                                                   "ex8=0/0;ex9=0/0;ex10=0/0;ex11=0/0;ex12=0/0;ex13=0/0;ex14=0/0;cu=3");
    EXPECT_EQ(lSelected.GetSelectedLessonStr(), "4.5");
    EXPECT_FALSE(lSelected.IsValid());

    EXPECT_EQ(lSelected.ExAreaLesson(estSaveState)[excIntvalComp], (tModuleNLesson{1, 2}));
    EXPECT_EQ(lSelected.ExAreaLesson()[excIntvalComp], (tModuleNLesson{4, 5})) << "the current set by default";
    EXPECT_EQ(lSelected.ExAreaLesson()[excChordId], (tModuleNLesson{0, 0}));

    lSelected.SetSelectedLesson({6, 7});
    EXPECT_EQ(lSelected.GetSelectedLessonStr(estSaveState), "6.7");
    EXPECT_TRUE(lSelected.IsValid());
    tExAreaLessonV6 lPositions{};
    lPositions[excScaleId] = {2, 3};
    lSelected.SetExAreaLesson(estCurrent, lPositions);
    EXPECT_EQ(lSelected.ExAreaLesson(), lPositions);
    EXPECT_EQ(lSelected.ExAreaLesson(estSaveState)[excIntvalComp], (tModuleNLesson{6, 7}));
}

TEST(CourseSelected, AMalformedStateLeavesThePositions)
{
    const struct {
        QString State;
        bool IsRead;
        tExerciseID Exercise;
        tModuleNLesson OfExercise3;
    } cCases[] = {{"", true, excChordId, {0, 0}},
                  {";foo=7;;ex3=", true, excChordId, {0, 0}},
                  {"ex15=x/2;ex-1=1/2;cu=20;ex3=1/2", true, excChordId, {1, 2}},
                  {"ex3=1/2;ex4", false, excChordId, {8, 9}},
                  {"ex3=1", false, excChordId, {8, 9}},
                  {"exx=1/2", false, excChordId, {8, 9}},
                  {"cu=x", false, excChordId, {8, 9}},
                  {"cu=3;ex3=x/2", false, excIntvalComp, {8, 9}}};
    for (const auto& lCase : cCases) {
        tCourseSelected lSelected;
        lSelected.SetStateStr("ex3=8/9;cu=1");
        EXPECT_EQ(lSelected.SetStateStr(lCase.State), lCase.IsRead) << lCase.State.toStdString();
        EXPECT_EQ(lSelected.ExerciseID(estSaveState), lCase.Exercise);
        EXPECT_EQ(lSelected.GetModuleAndLesson(estSaveState, excIntvalComp), lCase.OfExercise3);
    }
}

TEST(CourseSelected, ALessonTextNeedsBothNumbers)
{
    tCourseSelected lSelected;
    for (const char* lText : {"3.1", "4", "-1.4", "5.", ""}) {
        lSelected.SetSelectedLessonStr(lText);
        EXPECT_EQ(lSelected.SelectedLesson(estSaveState), (tModuleNLesson{3, 1})) << lText;
    }
    EXPECT_THROW(lSelected.SetSelectedLessonStr("4.x"), eError);
    EXPECT_EQ(lSelected.GetSelectedLessonStr(), "3.1");
}

}  // namespace
