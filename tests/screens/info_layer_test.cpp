#include "controls/help/help_topics.h"
#include "screens/info_layer/info_layer_frame.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/screens/help_rings.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class InfoLayer : public testing::Test {
protected:
    InfoLayer()
    {
        fRoot = fWindow.Add<QWidget>({0, 0});
        fRoot->resize(760, 480);
        for (const QPoint lPosition : {QPoint(40, 40), QPoint(600, 400)}) {
            auto* const lControl = new QWidget(fRoot);
            lControl->setGeometry(QRect(lPosition, QSize(60, 30)));
            lControl->show();
            fControls.push_back(lControl);
        }
        tHelpTopics::Add(fControls[0], QString(200, 'a'), 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fControls[1], QString(201, 'b'), 0, 0, tReferencePoint::rpsCenter);
        ShowAndActivate(&fWindow);
    }
    ~InfoLayer() override { tInfoLayerFrame::Free(); }

    void Show()
    {
        tInfoLayerFrame::CreateShow(
            fRoot,
            [this](tWindowShowing aView, bool aShown, tWindowShowingAction, tNotifyEvent) {
                fReports.emplace_back(aView, aShown);
            },
            nullptr);
    }

    tTestWindow fWindow;
    QWidget* fRoot;
    std::vector<QWidget*> fControls;
    std::vector<std::pair<tWindowShowing, bool>> fReports;
};

}  // namespace

TEST_F(InfoLayer, RingsEachTopicOnceAndReportsItsView)
{
    Show();
    Show();
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    EXPECT_TRUE(lLayer.IsVisible());
    EXPECT_EQ(lLayer.CircleCount(), 2);
    EXPECT_EQ(lLayer.Background()->findChildren<QWidget*>().size(), 2 + 2);  // the rings, the bubble and its text
    lLayer.HideInfoLayer();
    EXPECT_FALSE(lLayer.IsVisible());
    EXPECT_EQ(fReports.back(), std::pair(tWindowShowing::wsHelpOverlay, false));
    EXPECT_EQ(fReports.front(), std::pair(tWindowShowing::wsHelpOverlay, true));
}

TEST_F(InfoLayer, TheBubbleWidensForLongTextsAndOpensTowardsTheRoom)
{
    Show();
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    lLayer.ShowPopupFor(0);
    EXPECT_EQ(lLayer.Popup()->width(), 200);
    EXPECT_GT(lLayer.Popup()->y(), 70);  // near the top: below its ring
    lLayer.ShowPopupFor(1);
    EXPECT_EQ(lLayer.Popup()->width(), 300);
    EXPECT_LT(lLayer.Popup()->x(), 600);  // at the right: to the left of its ring
    EXPECT_LT(lLayer.Popup()->y(), 400);
}

TEST_F(InfoLayer, AResizeOfTheWindowClosesIt)
{
    Show();
    fWindow.resize(700, 450);
    SettleWidgets();
    EXPECT_FALSE(tInfoLayerFrame::Instance().IsVisible());
}

TEST_F(InfoLayer, AClickOnARingKeepsItAndAClickOnTheGroundClosesIt)
{
    Show();
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    QWidget* const lGround = lLayer.Background();
    const QPoint lRing = lGround->mapFromGlobal(fControls[0]->mapToGlobal(fControls[0]->rect().center()));
    QTest::mouseClick(lGround->childAt(lRing), Qt::LeftButton);
    EXPECT_TRUE(lLayer.IsVisible());
    QTest::mouseClick(lGround, Qt::LeftButton, {}, QPoint(380, 240));
    EXPECT_FALSE(lLayer.IsVisible());
}

TEST_F(InfoLayer, TheRingsStandOnTheirControlsWhereverTheRootLies)
{
    fWindow.resize(1400, 700);
    auto* const lFrame = new QWidget(&fWindow);  // a root deeper in the window, as the exercise's panels are
    lFrame->setGeometry(90, 60, 900, 600);
    lFrame->show();
    struct tPlace {
        QWidget* Parent;
        QPoint Position;
    };
    for (const tPlace lPlace : {tPlace{&fWindow, {0, 0}}, tPlace{&fWindow, {260, 40}}, tPlace{lFrame, {30, 20}}}) {
        SCOPED_TRACE(testing::Message() << lPlace.Position.x() << "," << lPlace.Position.y());
        fRoot->setParent(lPlace.Parent);
        fRoot->move(lPlace.Position);
        fRoot->show();
        SettleWidgets();
        Show();
        ExpectRingsOnTheirControls(*fRoot);
        tInfoLayerFrame::Instance().HideInfoLayer();
    }
}
