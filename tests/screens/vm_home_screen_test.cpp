#include "screens/home/vm_home_screen.h"

#include "courses/states/course_mode.h"
#include "support/foundation/test_environment.h"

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
    bool fChanging = false;
    bool fMayResume = false;
    bool fBeginEnabled = false;
    int fSaves = 0;
    int fModeCount = -1;
    tExerciseSet fEnabled;
    tExerciseID fListSelected = excNone;
    std::vector<tExerciseID> fStarted;
    tVMHomeScreen fModel{{.CourseMode = [this] { return &fCourseMode; },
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
