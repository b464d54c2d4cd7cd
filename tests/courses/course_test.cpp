#include "course_test_base.h"
#include "library/scores/stream_score_lib.h"

namespace {

using enum tControlledSetting;

class Course : public tCourseTestBase {
protected:
    static tCourseLessonsChecked AllLessonsOf(const tCourse& aCourse)
    {
        tCourseLessonsChecked lSelection = aCourse.CreateLessonsChecked();
        for (tModulesChecked& lModule : lSelection.Modules[excNone])
            lModule.LessonChecked.flip();
        return lSelection;
    }

    static std::vector<int> LessonCounts(const tCourse& aCourse)
    {
        std::vector<int> lCounts;
        for (const tModulePtr& lModule : aCourse.GetActiveModuleList())
            lCounts.push_back(lModule->Count());
        return lCounts;
    }
};

}  // namespace

TEST_F(Course, StepsOverEmptyModulesAndStopsAtTheLastLesson)
{
    const tCoursePtr lCourse = MakeCourseByExercise("Course", {{excChordId, {2, 0, 1, 0}}});
    const struct {
        tModuleNLesson From;
        std::optional<tModuleNLesson> To;
    } cCases[] = {{{0, 0}, {{0, 1}}}, {{0, 1}, {{2, 0}}}, {{0, -7}, {{0, 0}}}, {{1, -2}, {{2, 0}}},
                  {{2, 0}, {}},       {{-1, 0}, {}},      {{4, 0}, {}}};
    ExpectReport("out of range");
    for (const auto& [lFrom, lTo] : cCases) {
        tModuleNLesson lPlace = lFrom;
        EXPECT_EQ(lCourse->SafeIncrementModuleAndLesson(lPlace), lTo.has_value());
        EXPECT_EQ(lPlace, lTo.value_or(lFrom));
    }
}

TEST_F(Course, OnlyACourseByExerciseHasAnActiveExercise)
{
    const tCoursePtr lMixed = MakeMixedCourse("Course");
    lMixed->SetActiveExerciseID(excChordId);
    EXPECT_EQ(lMixed->GetActiveModuleList().ExerciseID(), excNone);

    ExpectReport("ActiveExerciseID");
    ExpectReport("OrganizeType is not set");
    EXPECT_THROW(MakeCourseByExercise("Course")->SetActiveExerciseID(excNone), eAssertionFailed);
    EXPECT_THROW(MakeCourseByExercise("Course", {})->GetActiveModuleList(), eAssertionFailed);
    EXPECT_THROW(tCourse().GetActiveModuleList(), eAssertionFailed);
}

TEST_F(Course, DecidesHowAMelodyIsAnswered)
{
    const tCoursePtr lCourse = MakeMixedCourse("Course", {{excMelodyRead, excIntvalSing}});
    tCourseLesson& lLesson = LessonAt(*lCourse, 0, 0);
    EXPECT_TRUE(lLesson.ExSetup()->Permissions().ForcedOn(lsWave));
    EXPECT_TRUE(lLesson.ExSetup()->Permissions().ForcedOff(lsMidiIn));

    lCourse->PrepareNewLesson(lLesson, excMelodyDict);
    EXPECT_TRUE(lLesson.ExSetup()->Permissions().Enabled(lsMidiIn));
    EXPECT_TRUE(lLesson.ExSetup()->Permissions().ForcedOff(lsVoiceSoloing));
    EXPECT_EQ(LessonAt(*lCourse, 0, 1).ExSetup()->Permissions().AutoEvaluateType(), tAutoAnswerFileV6::aaToneCount);
}

TEST_F(Course, WorkbookIdsUseAll64Bits)
{
    const tCourseHeader lHeader{.Created = (0x8D944CD2 + 9 * 0x1p32) / 864000, .Serial = 0xD04FCCFB};
    EXPECT_EQ(lHeader.GetWorkbookID(), 0x8D944CD2D04FCCFB);
    EXPECT_EQ(tCourseHeader::LookupWorkbookVersion(lHeader.GetWorkbookID()), tStdCourseIndexId::citTesmolan);
    EXPECT_EQ(tCourseHeader::LookupWorkbookVersion(0), tStdCourseIndexId::citNotStdCourse);
}

TEST_F(Course, ImportsCheckedModulesAfterTheTargetAndOtherLessonsIntoIt)
{
    const tCoursePtr lSource = MakeCourseByExercise("Source", {{excChordId, {3, 2}}, {excScaleId, {1}}});
    tCourseLessonsChecked lSelection = lSource->CreateLessonsChecked();
    lSelection.Modules[excChordId][0] = {true, {true, false, true}};
    lSelection.Modules[excScaleId][0] = {true, {true}};

    const tCoursePtr lEmpty = MakeMixedCourse("Empty", {});
    lEmpty->ImportLessonsFromCourse(*lSource, lSelection, -1);
    EXPECT_EQ(LessonCounts(*lEmpty), (std::vector{2, 1}));

    lSelection.Modules[excChordId][1] = {false, {true, true}};
    const tCoursePtr lTarget = MakeMixedCourse("Target", {{excNone}, {}});
    lTarget->ImportLessonsFromCourse(*lSource, lSelection, 0);
    EXPECT_EQ(LessonCounts(*lTarget), (std::vector{3, 2, 1, 0}));
    EXPECT_EQ(lTarget->GetActiveModuleList()[1]->ExerciseID(), excNone);
    EXPECT_EQ(LessonAt(*lTarget, 2, 0).GetExerciseID(), excScaleId);

    ExpectReport("only supported for mixed");
    EXPECT_THROW(lSource->ImportLessonsFromCourse(*lTarget, AllLessonsOf(*lTarget), -1), eAssertionFailed);
}

TEST_F(Course, ImportRemapsCollidingChordsAndCopiesScores)
{
    const tCoursePtr lTarget = MakeMixedCourse("Target", {{excChordId}});
    const int lID = UseCustomChord(*lTarget, LessonAt(*lTarget, 0, 0), "Mine", {60, 62, 67});
    const tCoursePtr lSource = MakeMixedCourse("Source", {{excChordId, excMelodyDict, excMelodyDict}});
    ASSERT_EQ(UseCustomChord(*lSource, LessonAt(*lSource, 0, 0), "Theirs", {60, 61, 66}), lID);
    UseScore(*lSource, LessonAt(*lSource, 0, 1), *MakeTestScore(7, "Taken"));
    UseScore(*lSource, LessonAt(*lSource, 0, 2), *MakeTestScore(8, "Left"));
    tCourseLessonsChecked lSelection = AllLessonsOf(*lSource);
    lSelection.Modules[excNone][0].LessonChecked[2] = false;

    lTarget->ImportLessonsFromCourse(*lSource, lSelection, -1);
    EXPECT_EQ(AskedChord(LessonAt(*lTarget, 0, 1)), "Theirs");
    EXPECT_EQ(lTarget->ScoreLibrary()->GetTotalCount(), 1);
    EXPECT_EQ((*ScoreReferences(LessonAt(*lTarget, 0, 2)))[0]->GetScore(), lTarget->ScoreLibrary()->Scores()[0]);
    EXPECT_NE(lTarget->ScoreLibrary()->Scores()[0], lSource->ScoreLibrary()->GetScoreByUniqueID(7));

    tCourse lSaved;
    ASSERT_EQ(lSaved.LoadCourseFromStream(StreamOf(*lTarget)), lv71);
    EXPECT_EQ(AskedChord(LessonAt(lSaved, 0, 0)), "Mine");
    EXPECT_EQ(AskedChord(LessonAt(lSaved, 0, 1)), "Theirs");
    EXPECT_EQ(AskedChord(LessonAt(*lSource, 0, 0)), "Theirs");
    EXPECT_EQ(UsersChords().GetCustomCount(), 0);
}

TEST_F(Course, ImportKeepsTheUsersChordsAndSkipsAMissingScore)
{
    const tCoursePtr lSource = MakeMixedCourse("Source", {{excChordId, excMelodyDict}});
    UseCustomChord(*lSource, LessonAt(*lSource, 0, 0), "Theirs");
    UseScore(*MakeMixedCourse("Elsewhere"), LessonAt(*lSource, 0, 1), *MakeTestScore(7));
    const auto lUsers = UsersChords().NewCustomItem();
    lUsers->SetName("Mine");
    lUsers->Tones = {tBasicNote(60), tBasicNote(65)};
    const tCoursePtr lTarget = MakeMixedCourse("Target", {{excChordId}});
    CustomTonesSetup(LessonAt(*lTarget, 0, 0))->SetCheckedIDlist({lUsers->ChordID()});

    ExpectReport("Score not found");
    lTarget->ImportLessonsFromCourse(*lSource, AllLessonsOf(*lSource), 0);
    EXPECT_EQ(AskedChord(LessonAt(*lTarget, 0, 0)), "Mine");
    EXPECT_EQ(AskedChord(LessonAt(*lTarget, 0, 1)), "Theirs");
    EXPECT_EQ(UsersChords().GetCustomCount(), 1);
    EXPECT_FALSE(lTarget->ScoreLibrary());
}
