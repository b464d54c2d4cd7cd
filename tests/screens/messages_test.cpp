#include "controls/buttons/skin_button.h"
#include "controls/windows/html_panel.h"
#include "foundation/dialogs.h"
#include "screens/messages/message_box_frame.h"
#include "screens/messages/progress_frame.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Messages : public testing::Test {
protected:
    Messages()
    {
        InstallMessageBoxes();
        fMenu = new QMenuBar(&fWindow);
        fFile = fMenu->addMenu("File")->menuAction();
        fTools = fMenu->addMenu("Tools")->menuAction();
        fTools->setEnabled(false);
        ShowAndActivate(&fWindow);
    }
    ~Messages() override
    {
        UninstallMessageBoxes();
        SettleWidgets();
    }

    tTestWindow fWindow;
    QMenuBar* fMenu;
    QAction* fFile;
    QAction* fTools;
};

}  // namespace

TEST(MessageBox, SharesTheWidthEvenlyAndByTitleLength)
{
    EXPECT_EQ(tCustomMessageBoxFrame::CalcButtonWidths(378, {"No", "Remind me later", "OK"}),
              (std::vector<int>{91, 193, 91}));
}

TEST_F(Messages, AnAnswerGoesToTheCallerAndGivesBackTheMenusThatWereEnabled)
{
    int lAnswer = -1;
    OSCustomMessageBoxHtml("<p>A new version</p>", {"Never", "Later", "OK"}, [&](int aButton) { lAnswer = aButton; });
    auto* const lBox = fWindow.findChild<tCustomMessageBoxFrame*>();
    ASSERT_NE(lBox, nullptr);
    EXPECT_GE(lBox->height(), 100 + 48 + 20);  // little text still makes a box of the least height
    EXPECT_FALSE(fFile->isEnabled());
    SaveSnapshot(fWindow.grab().toImage(), "message_box");

    lBox->Button(1)->Click();
    lBox->Button(2)->Click();  // the box answers once
    EXPECT_EQ(lAnswer, 1);
    EXPECT_TRUE(fFile->isEnabled());
    EXPECT_FALSE(fTools->isEnabled());
    TestClock().Advance(200);
    SettleWidgets();
    EXPECT_EQ(fWindow.findChild<tCustomMessageBoxFrame*>(), nullptr);
}

TEST_F(Messages, ATitleAndATextShowAsAHeadingAboveTheText)
{
    int lAnswer = -1;
    OSCustomMessageBox("Version 7.1", "is ready.", {"Never", "Later", "OK"}, [&](int aButton) { lAnswer = aButton; });
    auto* const lBox = fWindow.findChild<tCustomMessageBoxFrame*>();
    ASSERT_NE(lBox, nullptr);
    EXPECT_EQ(lBox->Message()->toPlainText().simplified(), "Version 7.1 is ready.");
    const QTextBlock lTitle = lBox->Message()->document()->firstBlock();
    EXPECT_EQ(lTitle.text(), "Version 7.1");
    EXPECT_EQ(lTitle.blockFormat().headingLevel(), 2);
    lBox->Button(2)->Click();
    EXPECT_EQ(lAnswer, 2);
    TestClock().Advance(200);
    SettleWidgets();
}

TEST_F(Messages, TheProgressShowsUntilItIsClosedOnce)
{
    tProgressFrame& lProgress = ProgressFrame();
    EXPECT_EQ(&ProgressGUI(), &lProgress);
    lProgress.SetCancelClickEvent([&] { lProgress.SetModalResult(tModalResult::mrCancel); });
    lProgress.ShowProgress();
    lProgress.ShowProgress();
    EXPECT_TRUE(lProgress.IsVisible());
    EXPECT_TRUE(lProgress.isVisible());
    lProgress.SetIsIndeterminate(true);
    SaveSnapshot(fWindow.grab().toImage(), "progress_indeterminate");
    lProgress.SetIsIndeterminate(false);
    lProgress.SetMaxValue(10);
    lProgress.SetValue(4);
    SaveSnapshot(fWindow.grab().toImage(), "progress_bar");
    lProgress.CloseProgress();
    EXPECT_FALSE(lProgress.IsVisible());
    EXPECT_FALSE(lProgress.isVisible());

    lProgress.SetIsIndeterminate(true);
    EXPECT_TRUE(lProgress.IsIndeterminate());
    lProgress.SetIsIndeterminate(false);
    EXPECT_FALSE(lProgress.IsIndeterminate());
}

TEST_F(Messages, AModalWaitEndsWithTheResult)
{
    tProgressFrame& lProgress = ProgressFrame();
    std::vector<bool> lShowing;
    lProgress.OnShowingChanged = [&](bool aShowing) { lShowing.push_back(aShowing); };
    lProgress.SetCancelClickEvent([&] { lProgress.SetModalResult(tModalResult::mrCancel); });
    QTimer::singleShot(0, lProgress.CancelButton(), [&] { lProgress.CancelButton()->click(); });
    EXPECT_EQ(lProgress.ShowModal(), tModalResult::mrCancel);
    EXPECT_EQ(lShowing, (std::vector<bool>{true, false}));
    EXPECT_FALSE(lProgress.IsVisible());
}
