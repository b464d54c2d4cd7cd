#include "screens/home/vm_home_screen.h"

#include "cloud/strings.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"
#include "courses/model/course_module.h"
#include "courses/states/course_mode.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "screens/strings.h"
#include "support/courses/test_courses.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/users/test_results.h"
#include "users/results/tree/organized_results.h"

#include <gtest/gtest.h>

using enum tExerciseID;

namespace {

/// The home screen model on a course mode of its own, recording what it tells the frame and the kernel.
class VMHomeScreen : public testing::Test {
protected:
    VMHomeScreen()
    {
        fModel.OnUpdateModeList = [this](const tTrainingModeList& aList) { fModeCount = aList.Count(); };
        fModel.OnUpdateExerciselist = [this](tExerciseSet aEnabled, tExerciseID aSelected) {
            fEnabled = aEnabled;
            fListSelected = aSelected;
        };
    }

    tCourseMode fCourseMode;
    /// The life of the user whose course mode it is.
    std::shared_ptr<int> fUser = std::make_shared<int>();
    bool fChanging = false;
    bool fMayResume = false;
    bool fBeginEnabled = false;
    int fSaves = 0;
    int fModeCount = -1;
    tExerciseSet fEnabled;
    tExerciseID fListSelected = excNone;
    std::vector<tExerciseID> fStarted;
    tVMHomeScreen fModel{{.CourseMode = [this] { return std::shared_ptr<tCourseMode>(fUser, &fCourseMode); },
                          .MayResume = [this] { return fMayResume; },
                          .IsChangingExercise = [this] { return fChanging; },
                          .SetMode = [this](tExerciseID aExercise) { fStarted.push_back(aExercise); },
                          .EnableBegin = [this](bool aEnabled) { fBeginEnabled = aEnabled; },
                          .SaveUser = [this] { ++fSaves; }}};
};

}  // namespace

TEST_F(VMHomeScreen, NoVisibleModeGivesAnEmptyListWithoutSelection)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbFalse);
    for (int lState = 0; lState < fCourseMode.Count(); ++lState)
        fCourseMode[lState]->SetVisible(tTriStateBoolean::tsbFalse);
    fModel.RefreshContents(true, true);
    EXPECT_EQ(fModeCount, 0);
    EXPECT_EQ(fModel.TrainingMode().SelectedIndex(), -1);
    AllowReport("SelectedItem not assigned");
    fModel.DoBeginClick();  // nothing selected: the default exercise, as the kernel expects one
    EXPECT_EQ(fStarted, std::vector{excIntvalId});
}

TEST_F(VMHomeScreen, AModeChosenByAUserWhoHasGoneIsNotChosenInTheNextUsersModes)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    fModel.RefreshContents(true, false);
    ASSERT_GE(fModeCount, 1);
    fModel.SetModeClicked(fModeCount - 1);
    EXPECT_TRUE(fModel.ChosenModeIsSelected());

    // The next user's course mode where the last one's was, as the memory of a freed user may be given again
    fUser = std::make_shared<int>();
    fModel.RefreshContents(true, false);
    ASSERT_EQ(fModel.TrainingMode().SelectedIndex(), fModeCount - 1);
    EXPECT_FALSE(fModel.ChosenModeIsSelected());
}

TEST_F(VMHomeScreen, CustomizedPracticeOffersAllFourteenInGroupsAndBeginsTheClickedOne)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    fModel.RefreshContents(true, false);
    ASSERT_GE(fModeCount, 1);
    fModel.SetModeClicked(fModeCount - 1);  // customized practice comes last
    EXPECT_EQ(fEnabled, cAllExercises);
    ASSERT_EQ(fModel.ActivitySectionCount(), 5);
    int lTiles = 0;
    for (int lSection = 0; lSection < fModel.ActivitySectionCount(); ++lSection)
        lTiles += fModel.GetActivitySection(lSection).ActivityCount;
    EXPECT_EQ(lTiles, cExerciseCount);
    EXPECT_EQ(fModel.GetActivitySection(3).GroupID, tExerciseGroup::egRhythms);
    EXPECT_EQ(fModel.GetActivitySection(3).ActivityCount, 4);
    EXPECT_EQ(fModel.GetActivitySection(99).GroupID, tExerciseGroup::egIntervals);
    EXPECT_TRUE(fBeginEnabled);

    fModel.SetExerciseClicked(excRhythmDict);
    int lSection = 0;
    int lActivity = 0;
    fModel.GetSelectedActivity(lSection, lActivity);
    EXPECT_EQ(lSection, 3);
    EXPECT_EQ(lActivity, 2);
    fChanging = true;  // a click while the kernel is changing exercise does nothing
    fModel.DoBeginClick();
    EXPECT_TRUE(fStarted.empty());
    fChanging = false;
    fModel.DoBeginClick();
    EXPECT_EQ(fStarted, std::vector{excRhythmDict});
    EXPECT_EQ(fCourseMode.ExSetupSource(), tExSetupSource::ceCustomized);
}

TEST_F(VMHomeScreen, AStoredExerciseOutsideTheSetFallsBackToTheLowestAndIsStored)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    fCourseMode.SetExSetupSource(tExSetupSource::ceCustomized);
    fCourseMode.SetCustomExerciseID(excNone);
    fModel.RefreshContents(true, false);
    fModel.SetModeClicked(fModeCount - 1);
    EXPECT_EQ(fListSelected, excChordId);
    EXPECT_EQ(fCourseMode.CustomExerciseID(), excChordId);
}

TEST_F(VMHomeScreen, ResumesTheLastModeOnlyWhenAllowed)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    fCourseMode.SetExSetupSource(tExSetupSource::ceCustomized);
    bool lOpened = false;
    fModel.OnSelectedModeChanged = [&](bool, bool) { lOpened = true; };
    fModel.RefreshContents(true, true);
    EXPECT_FALSE(lOpened);
    fMayResume = true;
    fModel.RefreshContents(true, true);
    EXPECT_TRUE(lOpened);
}

TEST_F(VMHomeScreen, TheModeFoundOnOpeningIsResumedOnlyWithItsSourceSet)
{
    using enum tExSetupSource;
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    for (const auto& [lSource, lMayResume, lResumes] :
         {std::tuple(ceCustomized, true, true), {ceCustomized, false, false}, {ceNotSet, true, false}}) {
        fCourseMode.SetExSetupSource(lSource);
        fMayResume = lMayResume;
        fModel.RefreshContents(true, false);
        EXPECT_EQ(fModel.ResumeSelectedActivityInitial(), lResumes) << qPrintable(EnumName(lSource)) << lMayResume;
    }
}

TEST_F(VMHomeScreen, ANegativeModeDisablesBeginAndGoingBackResetsTheSourceOnce)
{
    fCourseMode.SetCustomIsVisible(tTriStateBoolean::tsbTrue);
    fModel.RefreshContents(true, false);
    fModel.SetModeClicked(fModeCount - 1);
    EXPECT_TRUE(fBeginEnabled);
    fModel.SetModeClicked(-1);
    EXPECT_FALSE(fBeginEnabled);
    AllowReport("SetModeClicked");
    fModel.SetModeClicked(fModeCount + 5);  // beyond the list: reported, nothing else changes
    fModel.ResetSelectedActivity();
    fModel.ResetSelectedActivity();
    EXPECT_EQ(fSaves, 1);
}

namespace {

/// The same with a course file of the user's own choice.
class VMHomeScreenWithOwnCourse : public VMHomeScreen {
protected:
    VMHomeScreenWithOwnCourse()
    {
        fCourse = MakeCourseByExercise("Ears first", {{excChordId, {2, 1}}, {excIntvalId, {2}}});
        fPath = SaveTestCourse(*fCourse);
        for (const tCourseStatePtr& lState : fCourseMode)
            lState->SetVisible(tTriStateBoolean::tsbFalse);  // no standard course is installed here
        fCourseMode.SetSelectedCourseFromPath(fPath);
        fModel.OnUpdateLessonList = [this](int aModule, int aLesson, const tCourse*) {
            fLessonList = {aModule, aLesson};
        };
    }

    int OwnCourseIndex() const
    {
        for (int lIndex = 0; lIndex < fModel.TrainingMode().Count(); ++lIndex)
            if (fModel.TrainingMode().Item(lIndex).CourseType == tCourseType::ctExternalOwnChoice)
                return lIndex;
        return -1;
    }

    tCourseWorld fWorld;
    tCoursePtr fCourse;
    QString fPath;
    tModuleNLesson fLessonList{-2, -2};
};

}  // namespace

TEST_F(VMHomeScreenWithOwnCourse, TheOwnCourseIsQuotedOffersItsExercisesAndCanBeRemoved)
{
    fModel.RefreshContents(true, false);
    const int lIndex = OwnCourseIndex();
    ASSERT_GE(lIndex, 0);
    const tTrainingModeItem& lItem = fModel.TrainingMode().Item(lIndex);
    EXPECT_TRUE(lItem.Title.contains("\"Ears first\"")) << lItem.Title.toStdString();
    EXPECT_EQ(lItem.AttachedFunctionType, tTrainingModeAttachedType::atClearCourse);
    EXPECT_EQ(fModel.TrainingMode().SelectedIndex(), lIndex);  // the course mode had selected it
    EXPECT_EQ(lItem.LessonOrganizing(),
              (tLessonSelectionSteps{tLessonSelectionStep::lsActivity, tLessonSelectionStep::lsLesson}));
    EXPECT_EQ(lItem.EnabledExercises(), (tExerciseSet{excIntvalId, excChordId}));

    fModel.SetModeClicked(lIndex);
    EXPECT_EQ(fListSelected, excChordId);  // the lowest enabled id
    EXPECT_EQ(fLessonList.Module, 0);
    EXPECT_TRUE(fBeginEnabled);

    fModel.CourseClearedClicked(lItem);
    EXPECT_EQ(OwnCourseIndex(), lIndex);  // the list follows 10 ms later
    TestClock().Advance(20);
    EXPECT_EQ(OwnCourseIndex(), -1);
}

TEST(TrainingModeItem, ShowsTheAssetsOfItsOwnCourseAndKnowsAStandardOne)
{
    const auto lHeader = std::make_shared<tCourseHeader>();
    lHeader->Assets = std::make_shared<tCourseAssets>();
    lHeader->Assets->Add({.Name = tCourseAssets::AssetName(tCourseAssetImgIndex::caiHomeScreenIcon),
                          .DataType = tAssetDataType::atPNG,
                          .Data = "picture"});
    struct tCase {
        tExSetupSource Source;
        tCourseType Type;
        tCourseCategory Category;  // of the header
        bool WithHeader, HasIcon, IsStandard;
    };
    using enum tCourseType;
    using enum tCourseCategory;
    for (const tCase& lCase : {
             tCase{tExSetupSource::ceCourse, ctJazz, ccNotSet, true, true, true},
             tCase{tExSetupSource::ceCourse, ctExternalOwnChoice, ccNotSet, true, false, false},
             tCase{tExSetupSource::ceCourse, ctExternalByTeacher, ccFree, true, false, true},
             tCase{tExSetupSource::ceCourse, ctJazz, ccNotSet, false, false, true},
             tCase{tExSetupSource::ceCustomized, ctStandard, ccNotSet, true, false, true},
         }) {
        tTrainingModeItem lItem;
        lItem.ExSetupSource = lCase.Source;
        lItem.CourseType = lCase.Type;
        lHeader->CourseCategory = lCase.Category;
        if (lCase.WithHeader)
            lItem.CourseHeader = lHeader;
        SCOPED_TRACE(static_cast<int>(lCase.Type));
        EXPECT_EQ(lItem.HasAssetImage(tCourseAssetImgIndex::caiHomeScreenIcon), lCase.HasIcon);
        EXPECT_FALSE(lItem.HasAssetImage(tCourseAssetImgIndex::caiCourseBackground));
        EXPECT_EQ(lItem.IsStandardCourse(), lCase.IsStandard);
    }
}

TEST_F(VMHomeScreenWithOwnCourse, AnOwnCourseThatCannotBeReadStaysNamedByItsFile)
{
    WriteTestFile(fPath, "damaged");
    AllowReport("LoadCourseFromStream failed");
    fModel.RefreshContents(true, false);
    const int lIndex = OwnCourseIndex();
    ASSERT_GE(lIndex, 0);
    const tTrainingModeItem& lItem = fModel.TrainingMode().Item(lIndex);
    EXPECT_FALSE(lItem.Enabled);
    EXPECT_EQ(lItem.CourseHeader, nullptr);
    EXPECT_EQ(lItem.AttachedFunctionType, tTrainingModeAttachedType::atClearCourse);
    EXPECT_EQ(lItem.Title, ProgStr(str::OwnCourseTitle, "\"" + ExtractFileName(fPath) + "\""));
    EXPECT_EQ(lItem.TitleSub, ProgStr(str::CloudCourseGone, fPath));
}

TEST_F(VMHomeScreenWithOwnCourse, PassMarksComeFromTheOrganizedResults)
{
    tOrganizedResults lResults;
    lResults.AddStructureFromCourse(fCourse.get(), true);
    const tWorkbookID lID = fCourse->Header()->GetWorkbookID();
    lResults.AddResult(MakeResult({.Course = lID, .Exercise = excChordId, .Module = 0, .Lesson = 1, .Correct = 8}));
    lResults.AddResult(MakeResult({.Course = lID, .Exercise = excChordId, .Module = 0, .Lesson = 2, .Correct = 2}));
    lResults.CalculateAllSums();
    tVMHomeScreen lModel({.OrganizedResults = [&] { return &lResults; }});
    const tCourseModule& lModule = *fCourse->GetModuleList(excChordId)[0];

    const tPassInfo lPassed = lModel.GetPassState(lID, lModule, 0, 0);
    EXPECT_EQ(lPassed.State, tPassState::pstPassed);
    EXPECT_EQ(lPassed.ScorePercent, 80);
    EXPECT_EQ(tVMHomeScreen::GetPassStateSymbol(lPassed.State), tVectorSymbolID::vsCorrect);
    EXPECT_EQ(tVMHomeScreen::GetPassStateDetails(true, lPassed), "Score: 80 %");

    const tPassInfo lFailed = lModel.GetPassState(lID, lModule, 0, 1);
    EXPECT_EQ(lFailed.State, tPassState::pstInProgress);
    EXPECT_EQ(tVMHomeScreen::GetPassStateSymbol(lFailed.State), tVectorSymbolID::vsArrowRight);

    const tPassInfo lModulePass = lModel.GetPassState(lID, lModule, 0, -1);
    EXPECT_EQ(lModulePass.State, tPassState::pstInProgress);
    EXPECT_EQ(lModulePass.CompletedPercent, 100);
    EXPECT_EQ(lModel.GetPassState(lID, *fCourse->GetModuleList(excChordId)[1], 1, 0).State, tPassState::pstNotSet);
    EXPECT_EQ(lModel.GetPassState(lID + 1, lModule, 0, 0).State, tPassState::pstNotSet);  // another course
}
