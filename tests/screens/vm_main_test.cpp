#include "screens/main/vm_main.h"

#include "foundation/app_state.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "support/engine/test_exercise.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tWindowShowing;

namespace {

class VMMain : public testing::Test {
protected:
    tVMMain fModel{{.SelectedExercise = [this] { return fSelected; },
                    .ReportScreen = [this](const tAppStateInfo& aInfo) { fReports.push_back(aInfo.Screen); }}};
    tExcBase* fSelected = nullptr;
    std::vector<tAppStateInfo::tScreenInfo> fReports;
};

}  // namespace

TEST_F(VMMain, StartsAtHomeAndNeverEmptiesTheMainLayer)
{
    EXPECT_EQ(fModel.WindowShowingMain(), wsHome);
    fModel.SetWindowShowingMain(wsExercise);
    fModel.SetWindowShowingMain(wsNone);
    EXPECT_EQ(fModel.WindowShowingMain(), wsHome);
    fModel.SetWindowShowing(wsResults, true);
    fModel.SetWindowShowing(wsResults, false);
    EXPECT_EQ(fModel.WindowShowingMain(), wsHome);
    EXPECT_EQ(fReports.size(), 4U);
}

TEST_F(VMMain, ReportsEachChangeOnceAndTheOverlayEvenOverTheSameView)
{
    fModel.SetWindowShowingMain(wsExercise);
    fModel.SetWindowShowingMain(wsExercise);
    ASSERT_EQ(fReports.size(), 1U);
    EXPECT_EQ(fReports[0].Current, wsExercise);
    EXPECT_EQ(fReports[0].Previous, wsNone);  // nothing was current before the first change

    fModel.SetWindowShowing(wsHelpOverlay, true);
    fModel.SetWindowShowing(wsHelpOverlay, false);
    ASSERT_EQ(fReports.size(), 3U);
    EXPECT_EQ(fReports[1].Current, wsExercise);
    EXPECT_EQ(fReports[1].Details, "Exercise - Overlay:Help;Previous:Exercise");
    EXPECT_EQ(fReports[2].Details, "Exercise - Previous:Exercise");
}

TEST_F(VMMain, TheFrontLayerIsCurrent)
{
    fModel.SetWindowShowingMain(wsLessonIntro);
    fModel.SetWindowShowing(wsCourseDescription, true);
    fModel.SetWindowShowing(wsMicrophoneWizard, true);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsMicrophoneWizard);
    EXPECT_EQ(fModel.GetScreenDescription(false), "MicWizard");
    EXPECT_EQ(fModel.GetScreenDescription(true), "MicWizard - Popup:MicWizard;Popup2:CourseInfo;Previous:CourseInfo");
    fModel.SetWindowShowing(wsMicrophoneWizard, false);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsCourseDescription);
    // What the reports of failures read
    EXPECT_EQ(GetStateContextTexts({tStateContext::scScreen}), fModel.GetScreenDescription(true));
}

TEST_F(VMMain, AHomeStepIsCurrentOnlyOnTheHomeScreen)
{
    fModel.SetWindowShowing(wsChooseActivity, true);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsChooseActivity);
    fModel.SetWindowShowing(wsCloudLogin, true);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsCloudLogin);
    fModel.SetWindowShowing(wsCloudLogin, false);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsChooseActivity);
    fModel.SetWindowShowingMain(wsExercise);
    EXPECT_EQ(fModel.GetCurrentWindow(), wsExercise);
}

TEST_F(VMMain, TheScreenContextGoesWithTheModel)
{
    {
        tVMMain lOther;
        EXPECT_EQ(GetStateContextTexts({tStateContext::scScreen}), "None - ");
    }
    EXPECT_EQ(GetStateContextTexts({tStateContext::scScreen}), "");
}

TEST_F(VMMain, ToolbarTextsNeedAnExercise)
{
    ExpectReport("tVMMain.GetQuestionResultShort: KelKernel.Exercises.Selected not assigned");
    EXPECT_THROW(fModel.GetQuestionResultShort(), eAssertionFailed);

    tTestExerciseHost lHost;
    auto lExercise = tExcBase::Create<tTestExercise>(lHost);
    fSelected = lExercise.get();
    EXPECT_EQ(fModel.GetQuestionResultShort(), ProgStr(str::QuestionCount, lExercise->QuestionsInLesson()));
}

TEST(VMMainStatic, TheFirstWindowFitsTheScreenWithItsTitleBar)
{
    EXPECT_EQ(tVMMain::CalcFirstRunSize(QSize(1920, 1040)), QSize(972, 643));
    const QSize lSmall = tVMMain::CalcFirstRunSize(QSize(1024, 600));
    EXPECT_EQ(lSmall.width(), 972);
    EXPECT_LE(lSmall.height(), 600 - 30);
    EXPECT_LE(tVMMain::CalcFirstRunSize(QSize(800, 480)).width(), 800 - 10);
    // Without a screen yet the usual size stands.
    EXPECT_EQ(tVMMain::CalcFirstRunSize(QSize()), QSize(972, 643));
}

TEST(VMMainStatic, AWindowWithItsTitleBarStaysOnTheScreen)
{
    const QMargins lFrame(4, 30, 4, 4);
    // A whole small screen asked for: the client area gives way to the title bar and borders.
    EXPECT_EQ(tVMMain::FitWindowBounds(QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600), lFrame),
              QRect(4, 30, 1016, 566));
    // One that fits already stays where it is; one hanging off the bottom right moves back in.
    EXPECT_EQ(tVMMain::FitWindowBounds(QRect(100, 100, 500, 300), QRect(0, 0, 1280, 800), lFrame),
              QRect(100, 100, 500, 300));
    EXPECT_EQ(tVMMain::FitWindowBounds(QRect(900, 700, 500, 300), QRect(0, 0, 1280, 800), lFrame),
              QRect(776, 496, 500, 300));
    // A screen whose work area starts below a panel
    EXPECT_EQ(tVMMain::FitWindowBounds(QRect(0, 0, 500, 300), QRect(0, 28, 1280, 772), lFrame).top(), 58);
}

TEST(VMMainStatic, TheBackgroundCoversTheClientArea)
{
    const QRectF lWide = tVMMain::CalcBackgroundImageBounds(972, 643, 2048, 1496);
    EXPECT_DOUBLE_EQ(lWide.width(), 972);
    EXPECT_NEAR(lWide.height(), 710.0, 0.1);
    EXPECT_NEAR(lWide.top(), -33.5, 0.1);
    EXPECT_DOUBLE_EQ(lWide.left(), 0);
    const QRectF lTall = tVMMain::CalcBackgroundImageBounds(600, 1000, 2048, 1496);
    EXPECT_DOUBLE_EQ(lTall.height(), 1000);
    EXPECT_LT(lTall.left(), 0);
    // Before the first layout the sizes may be 0
    EXPECT_EQ(tVMMain::CalcBackgroundImageBounds(0, 0, 2048, 1496), QRectF());
}
