#include "support/screens/help_rings.h"

#include "controls/help/help_topics.h"
#include "screens/info_layer/info_layer_frame.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

void ExpectRingsOnTheirControls(const QWidget& aRoot)
{
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    ASSERT_TRUE(lLayer.IsVisible());
    // The search counts from the widget in which the root lies, and from a window's own corner
    const QPoint lParentOnScreen =
        aRoot.isWindow() ? aRoot.mapToGlobal(QPoint(0, 0)) : aRoot.parentWidget()->mapToGlobal(QPoint(0, 0));
    std::vector<QPoint> lTopics;
    tHelpTopics::SearchTopicControls(
        &aRoot, lParentOnScreen, [&](const tHelpTopicData&, QPointF aCenter) { lTopics.push_back(aCenter.toPoint()); });
    std::vector<QPoint> lRings;
    for (const QWidget* const lChild : lLayer.Background()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (lChild != lLayer.Popup())
            lRings.push_back(lChild->mapToGlobal(lChild->rect().center()) + QPoint(1, 1));
    ASSERT_FALSE(lRings.empty());
    for (const QPoint lRing : lRings) {
        const bool lOnATopic =
            std::ranges::any_of(lTopics, [lRing](QPoint aTopic) { return (aTopic - lRing).manhattanLength() <= 1; });
        EXPECT_TRUE(lOnATopic) << "no topic under the ring at " << lRing.x() << "," << lRing.y() << " of the screen";
    }
}

const std::vector<QSize>& ScreenSizes()
{
    static const std::vector<QSize> cSizes{{1024, 600}, {1280, 800}, {1920, 1080}};
    return cSizes;
}
