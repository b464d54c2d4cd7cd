#include "controls/help/help_topics.h"
#include "controls/strings.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gmock/gmock.h>

using enum tReferencePoint;
using testing::ElementsAre;

namespace {

constexpr int cLine = str::HelpSilentMode;
constexpr int cEmptyLine = 7100;

QWidget* Child(QWidget* aParent, QRect aBounds)
{
    auto* lChild = new QWidget(aParent);
    lChild->setGeometry(aBounds);
    return lChild;
}

std::vector<QPointF> Markers(const QWidget* aRoot, QPointF aOrigin = {})
{
    std::vector<QPointF> lCenters;
    tHelpTopics::SearchTopicControls(aRoot, aOrigin,
                                     [&](const tHelpTopicData&, QPointF aCenter) { lCenters.push_back(aCenter); });
    return lCenters;
}

/// Works out one topic of its own, at its top left corner.
class tCountingControl final : public QWidget, public iMultiHelpTopic {
public:
    using QWidget::QWidget;
    tHelpTopicDataArray GetHelpTopics() const override { return {tHelpTopicData{cLine, {}, 0, 0, rpsTopLeft}}; }
};

}  // namespace

TEST(HelpTopics, AControlWithTopicsOfItsOwnKeepsTheOneItsScreenGaveIt)
{
    QWidget lRoot;
    auto* lControl = new tCountingControl(&lRoot);
    lControl->setGeometry(10, 10, 100, 50);
    EXPECT_THAT(Markers(&lRoot), ElementsAre(QPointF(10, 10)));
    tHelpTopics::Add(lControl, cLine, 0, 0, rpsCenter);
    EXPECT_THAT(Markers(&lRoot), ElementsAre(QPointF(10, 10), QPointF(60, 35)));
}

TEST(HelpTopics, TagForm)
{
    EXPECT_EQ(tHelpTopicData{6720}.ToTagString(), "$0000001A40");
    const QString lTag = tHelpTopicData{12, "a;b", -12, 7, rpsTopLeft, 1}.ToTagString();
    EXPECT_EQ(lTag, "$050080A00C;a;b");
    EXPECT_EQ(tHelpTopicData::FromTagString(lTag), (tHelpTopicData{12, "a;b", -10, 5, rpsTopLeft, 1}));

    const tHelpTopicData lRelative{5, {}, 101, -50, rpsIsRelative};
    EXPECT_EQ(tHelpTopicData::FromTagString(lRelative.ToTagString()), lRelative);
    EXPECT_EQ((tHelpTopicData{5, {}, 100, -50, rpsIsRelative}.AsDebugString()),
              "Ref:IsRelative x:  0.50 y: -0.25 Str:5");
}

TEST(HelpTopics, OwnTextIsPlainAndShort)
{
    const QString lLong(200, 'x');
    const std::pair<QString, QString> lCases[] = {{"<b>a|b</b>", "a b"},
                                                  {lLong + ". y " + lLong, lLong},
                                                  {"a.<p>" + lLong + "<br>" + lLong, "a.\r\n" + lLong},
                                                  {lLong + ' ' + lLong, lLong},
                                                  {lLong + lLong, QString(300, 'x')}};
    for (const auto& [lGiven, lKept] : lCases) {
        QWidget lRoot;
        QWidget* lControl = Child(&lRoot, {});
        tHelpTopics::Add(lControl, "  ", 0, 0, rpsCenter);
        tHelpTopics::Add(lControl, lGiven, 0, 0, rpsCenter);
        tShowHelpList lList;
        lList.AddTopics(&lRoot, {});
        ASSERT_EQ(lList.Count(), 1);
        EXPECT_EQ(lList[0].HelpTopicData.GetHelpHintStr(), lKept);
    }
}

TEST(HelpTopics, SearchPlacesTheMarkersOfVisibleControls)
{
    QWidget lWindow;
    QWidget* lRoot = Child(&lWindow, {1000, 0, 500, 500});
    QWidget* lPanel = Child(lRoot, {100, 100, 300, 300});
    QWidget* lControl = Child(lPanel, {10, 20, 100, 40});
    tHelpTopics::Add(lPanel, cEmptyLine, 0, 0, rpsCenter);
    for (const tReferencePoint lPoint : {rpsCenter, rpsCenterLeft, rpsTopLeft, rpsTopRight})
        tHelpTopics::Add(lControl, cLine, 5, -5, lPoint);
    tHelpTopics::Add(lControl, cLine, 0.5, -0.25, 0);
    tHelpTopics::ModifyPosition(lControl, 0, 0, rpsCenter);  // one of several is not told apart: all stay
    EXPECT_THAT(Markers(lRoot, {-1000, 0}), ElementsAre(QPointF(165, 135), QPointF(115, 135), QPointF(115, 115),
                                                        QPointF(215, 115), QPointF(210, 130)));

    tHelpTopics::Clear(lControl);
    tHelpTopics::ModifyStringID(lPanel, cLine);
    tHelpTopics::ModifyPosition(lPanel, 10, 0, rpsTopLeft);
    EXPECT_THAT(Markers(lRoot), ElementsAre(QPointF(1110, 100)));
    tHelpTopics::ModifyPosition(lPanel, 0.5, -0.25);
    EXPECT_THAT(Markers(lRoot), ElementsAre(QPointF(1400, 175)));
    lPanel->hide();
    EXPECT_THAT(Markers(lRoot), ElementsAre());
}

TEST(HelpTopics, RowsScrolledOutOfViewHaveNoMarkers)
{
    tTestWindow lWindow;
    auto* lArea = lWindow.Add<QScrollArea>({});
    lArea->setFrameShape(QFrame::NoFrame);
    lArea->resize(200, 100);
    QWidget* lRows = Child(nullptr, {0, 0, 100, 400});
    for (int i = 0; i < 10; ++i)
        tHelpTopics::Add(Child(lRows, {0, 40 * i, 100, 40}), cLine, 0, 0, rpsCenter);
    lArea->setWidget(lRows);
    lArea->verticalScrollBar()->setValue(110);
    EXPECT_THAT(Markers(&lWindow), ElementsAre(QPointF(50, 30), QPointF(50, 70)));
}

TEST(HelpTopics, BubbleOpensWhereThereIsRoom)
{
    const std::tuple<QPointF, double, QPoint> lCases[] = {{{10, 299}, 0, {1, 1}},
                                                          {{700, 299}, 0, {-1, 1}},
                                                          {{699, 300}, 0, {1, -1}},
                                                          {{700, 300}, 0, {-1, -1}},
                                                          {{10, 400}, 400, {1, 1}}};
    for (const auto& [lCenter, lHeight, lSigns] : lCases)
        EXPECT_EQ(tHelpTopics::GetDirectionSigns(tHelpTopics::GetPopUpDirection(lCenter, {1000, 1000}, lHeight)),
                  lSigns);
}

TEST(HelpTopics, ListFindsMarkersAndGaps)
{
    QWidget lRoot;
    tShowHelpList lList;
    EXPECT_EQ(lList.GetYposForText(50), 20);
    for (const int lY : {400, 0, 100, 130})
        tHelpTopics::Add(Child(&lRoot, {0, lY, 10, 10}), cLine, 0, 0, rpsTopLeft);
    lList.AddTopics(&lRoot, {});
    lList.Sort();
    EXPECT_EQ(lList.GetClickedIndex({0, 115}), 1);
    EXPECT_EQ(lList.GetClickedIndex({24, 0}), -1);
    EXPECT_EQ(lList.GetYposForText(50), 25);
    EXPECT_EQ(lList.GetYposForText(76), 227);
    EXPECT_EQ(lList.GetYposForText(300), 115);

    const QPointer<QWidget> lMarker = lList[0].Control = Child(&lRoot, {});
    lList.Clear();
    EXPECT_TRUE(lMarker.isNull());
}
