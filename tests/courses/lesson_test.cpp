#include "course_test_base.h"

#include <gmock/gmock.h>

namespace {

using enum tControlledSetting;
using enum tLessonSettingID;
using testing::ElementsAre;

class Lesson : public tCourseTestBase {};

}  // namespace

TEST_F(Lesson, ACopyIsEqualAndHasASetupOfItsOwn)
{
    tCourseLesson lLesson(excChordId);
    EXPECT_EQ(lLesson.ExSetup()->QuestionCount(), 10);
    lLesson.SetLessonIndex(4);
    lLesson.SetQuestionsInLesson(25);
    CustomTonesSetup(lLesson)->SetCheckedIDlist({3, 5});

    tCourseLesson lCopy(lLesson);
    EXPECT_TRUE(lCopy.IsEqual(lLesson));
    EXPECT_EQ(lCopy.LessonIndex(), -1);
    EXPECT_EQ(lCopy.ExSetup()->QuestionCount(), 25);
    CustomTonesSetup(lLesson)->SetCheckedID(7, true);
    EXPECT_THAT(CustomTonesSetup(lCopy)->CheckedIDlist(), ElementsAre(3, 5));

    lCopy.SetOption(tLessonOption{16}, true);
    EXPECT_TRUE(lCopy.IsEqual(lLesson));
    lCopy.SetOption(tLessonOption::loHideExamples, true);
    EXPECT_FALSE(lCopy.IsEqual(lLesson));
}

TEST_F(Lesson, AnotherExerciseKeepsTheScoresAndTheQuestionCount)
{
    const tCoursePtr lCourse = MakeMixedCourse("Course", {{excMelodyDict}});
    tCourseLesson& lLesson = LessonAt(*lCourse, 0, 0);
    UseScore(*lCourse, lLesson, *MakeTestScore(7));
    lLesson.SetQuestionsInLesson(3);

    for (const tExerciseID lExercise : {excMelodyRead, excRhythmCorr}) {
        lLesson.SetExerciseID(lExercise);
        EXPECT_EQ(lLesson.GetExerciseID(), lExercise);
        EXPECT_EQ(lCourse->CollectScoreIDs(), tScoreIDSet{7});
        EXPECT_EQ(lLesson.ExSetup()->QuestionCount(), 3);
    }
    lLesson.SetExerciseID(excNone);
    EXPECT_FALSE(lLesson.ExSetup());
}

TEST_F(Lesson, TextsFallBackOnAutomaticOnes)
{
    const tCoursePtr lCourse = MakeMixedCourse("Course", {{}, {excIntvalId, excNone}});
    EXPECT_EQ(lCourse->GetActiveModuleList()[1]->GetTitle(), "Module 2");
    EXPECT_EQ(LessonAt(*lCourse, 1, 1).GetNumberAndTitle(), "2.2 Lesson 2");
    EXPECT_EQ(LessonAt(*lCourse, 1, 1).GetDescriptionHtml(), "");

    tCourseLesson& lLesson = LessonAt(*lCourse, 1, 0);
    const QString lAutomatic = lLesson.ExSetup()->GetAutoDescription();
    ASSERT_FALSE(lAutomatic.isEmpty());
    EXPECT_EQ(lLesson.GetDescriptionHtml(), lAutomatic);
    lLesson.SetDescription("One\r\nTwo");
    EXPECT_EQ(lLesson.GetDescriptionHtml(), "One<br>Two");
    lLesson.SetOption(tLessonOption::loAppendAutoDescription, true);
    EXPECT_EQ(lLesson.GetDescriptionHtml(), "One<br>Two<br><br>" + lAutomatic);

    const tCoursePtr lByExercise = MakeCourseByExercise("Course", {{excIntvalId, {1, 0}}});
    const tCourseModuleList& lList = lByExercise->GetActiveModuleList();
    EXPECT_EQ(lList[0]->GetTitle(), (*lList[0])[0]->ExSetup()->AsChord()->GetAutoTitleMain());
    EXPECT_EQ(lList[1]->GetTitle(), "Module 2");
}

TEST_F(Lesson, SettingsReachTheLessonOrItsPermissions)
{
    tCourseLesson lLesson(excChordId);
    const tExPermissions& lPermissions = lLesson.ExSetup()->Permissions();

    lLesson.SetSettingInteger(lsiQuestionsInLesson, 30);
    lLesson.SetSettingInteger(lsiMaxPlayQuestion, 1);
    lLesson.SetSettingInteger(lsiMaxPlayQuestionValue, 3);
    lLesson.SetSettingChecked(lsiPlayToneOnClick, true);
    lLesson.SetSettingChecked(lsiAdaptiveQuestions, true);
    EXPECT_EQ(lLesson.ExSetup()->QuestionCount(), 30);
    EXPECT_FALSE(lPermissions.Enabled(lsMaxPlayQuestion));
    EXPECT_EQ(lPermissions.MaxPlayQuestion(), 3);
    EXPECT_FALSE(lPermissions.Checked(lsPlayToneOnClick));
    EXPECT_TRUE(lLesson.GetSettingChecked(lsiPlayToneOnClick));
    EXPECT_TRUE(lLesson.IsOptionSet(tLessonOption::loAdaptiveQuestions));
    EXPECT_EQ(lLesson.GetSettingInteger(lsiMaxPlayQuestion), 1);
    EXPECT_EQ(lLesson.GetSettingInteger(lsiDowngradeScore), 70);
    EXPECT_EQ(lLesson.GetSettingIntegerMin(lsiPriorLesson), -1);

    EXPECT_TRUE(lLesson.IsFeatureUsed(lsiAdaptiveQuestions));
    EXPECT_TRUE(lLesson.IsFeatureUsed(lsiPiano));
    EXPECT_FALSE(lLesson.IsFeatureUsed(lsiShowClaps));
    EXPECT_FALSE(lLesson.IsFeatureUsed(tLessonSettingID{5}));
    EXPECT_FALSE(tCourseLesson(excRhythmImit).IsFeatureUsed(lsiAdaptiveQuestions));
    EXPECT_EQ(tCourseLesson(excNone).GetUsedSettings().Count(), 1);

    ExpectReport("Unknown ID");
    EXPECT_THROW(lLesson.GetSettingIntegerMax(lsiPriorLesson), eAssertionFailed);
    EXPECT_THROW(lLesson.GetSettingChecked(lsiUpgradeScore), eAssertionFailed);
}

TEST_F(Lesson, IndexesFollowEveryEditOfModulesAndLessons)
{
    const tCoursePtr lCourse = MakeMixedCourse("Course", {{excChordId, excIntvalId, excScaleId}, {excRhythmRead}});
    tCourseModuleList& lList = lCourse->GetActiveModuleList();
    const auto lPlaces = [&] {
        QStringList lTexts;
        for (const tLessonPtr& lLesson : lCourse->Lessons())
            lTexts += lLesson->GetNumberStr() + ExerciseShortName(lLesson->GetExerciseID()).left(1);
        return lTexts.join(' ');
    };

    lList[0]->MoveLesson(0, 2);
    EXPECT_EQ(lPlaces(), "1.1I 1.2S 1.3C 2.1R");
    lList[1]->InsertLesson(0, lList[0]->ExtractLesson(LessonAt(*lCourse, 0, 0)));
    EXPECT_EQ(lPlaces(), "1.1S 1.2C 2.1I 2.2R");
    lList.MoveModule(1, 0);
    lList.InsertModule(0, lList[1]->CreateCopy());
    EXPECT_EQ(lPlaces(), "1.1S 1.2C 2.1I 2.2R 3.1S 3.2C");
    EXPECT_EQ(lList.RemoveModule(*lList[1]), 1);
    EXPECT_EQ(lList[0]->RemoveLesson(LessonAt(*lCourse, 0, 0)), 0);
    EXPECT_EQ(lPlaces(), "1.1C 2.1S 2.2C");
    EXPECT_FALSE(lList.FindLesson({0, 1}));

    ExpectReport("cannot set exerciseID");
    EXPECT_THROW(lCourse->GetModuleList(excChordId).AddModule(lList[1]->CreateCopy()), eAssertionFailed);
    EXPECT_EQ(lCourse->GetModuleList(excChordId).Count(), 0);
}
