#include "engine/exercises/base/gui_state.h"
#include "screens/exercise/screen_elements.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tVisibleElement;
using enum tScreenElementOption;

namespace {

/// Plain fixed-height elements: the progress dots, the bar lights, the button bar and the multiple choice.
class ScreenElements : public testing::Test {
protected:
    ScreenElements()
    {
        Add(ewQuestionProgress, 20, {seoAllowSpaceBelow});
        Add(ewBarLights, 30, {seoAllowSpaceAbove});
        Add(ewControlButtons, 100, {});
        Add(ewMultipleChoice, 50, {seoAllowSpaceAbove, seoAllowSpaceBelow}, Qt::TabFocus);
        Add(ewClap, 60, {seoCanReduceFixedHeight}, Qt::TabFocus);
        fState.LowerElementOrder = {ewMultipleChoice};
        fState.SetVisibleElement(ewMultipleChoice, true);
        fState.SetVisibleElement(ewBarLights, true);
    }

    QWidget* Add(tVisibleElement aType, int aHeight, tScreenElementOptions aOptions,
                 Qt::FocusPolicy aFocus = Qt::NoFocus)
    {
        auto* const lControl = fWindow.Add<QWidget>({0, 0});
        lControl->resize(10, aHeight);
        lControl->setFocusPolicy(aFocus);
        fElements.Add(std::make_unique<tScreenElement>(aType, lControl, aOptions));
        return lControl;
    }
    int Top(tVisibleElement aType) const { return fElements.Find(aType)->ScreenControl()->y(); }

    tTestWindow fWindow;
    tScreenElements fElements;
    tExGuiState fState;
};

}  // namespace

TEST_F(ScreenElements, SpareHeightBecomesGapsWhereTheElementsAllowThem)
{
    // 200 fixed: a spare of 2 gives no gaps; more is shared by the two slots, above the bar lights and at the end
    struct tCase {
        double Height;
        std::vector<int> Tops;
    };
    for (const tCase& lCase : {tCase{202, {0, 20, 50, 150}}, tCase{210, {0, 25, 55, 155}}}) {
        fElements.SetWorkArea({0, 0, 400, lCase.Height});
        fElements.UpdateAll(fState);
        EXPECT_EQ(
            (std::vector{Top(ewQuestionProgress), Top(ewBarLights), Top(ewControlButtons), Top(ewMultipleChoice)}),
            lCase.Tops)
            << lCase.Height;
    }
    EXPECT_EQ(fElements.VisibleOrder(),
              (tVisibleElementList{ewQuestionProgress, ewBarLights, ewControlButtons, ewMultipleChoice}));
    EXPECT_EQ(fElements.Find(ewControlButtons)->ScreenControl()->width(), 400);
}

TEST_F(ScreenElements, TabWrapsAroundTheElementsThatTakeTheFocus)
{
    fState.UpperElementOrder = {ewClap};
    fState.SetVisibleElement(ewClap, true);
    fElements.SetWorkArea({0, 0, 400, 400});
    fElements.UpdateAll(fState);
    ShowAndActivate(&fWindow);
    QWidget* const lClap = fElements.Find(ewClap)->ScreenControl();
    QWidget* const lChoice = fElements.Find(ewMultipleChoice)->ScreenControl();
    fElements.DoMainTabAction(fState, ewNone, true, -1);
    EXPECT_TRUE(lClap->hasFocus());
    fElements.DoMainTabAction(fState, ewMultipleChoice, true, -1);
    EXPECT_TRUE(lClap->hasFocus());
    lChoice->setFocusPolicy(Qt::NoFocus);
    fElements.DoMainTabAction(fState, ewClap, true, -1);  // the only element that takes the focus keeps it
    EXPECT_TRUE(lClap->hasFocus());
    fElements.DoMainTabAction(fState, ewMultipleChoice, false, 3);
    EXPECT_EQ(fState.MultipleChoiceBtnIndex, 3);
}

TEST_F(ScreenElements, APlaceholderFillsTheSpaceOfItsHiddenGroup)
{
    QWidget* const lMark = Add(ewQuestionMark, 10, {seoAllowSpaceAbove, seoAllowSpaceBelow});
    fState.TempHiddenGroup = {ewStaff};
    fState.TempHiddenGroupPlaceholder = ewQuestionMark;
    fElements.SetWorkArea({0, 0, 400, 400});
    fElements.UpdateAll(fState);
    // No member of the group shows: it takes the room between the dots and the bar lights
    EXPECT_EQ(lMark->y(), 20);
    EXPECT_EQ(lMark->height(), Top(ewBarLights) - 20);
}
