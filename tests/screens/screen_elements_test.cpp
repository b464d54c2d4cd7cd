#include "controls/exercise/clap.h"
#include "engine/exercises/base/gui_state.h"
#include "instruments/base/inst_base.h"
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

namespace {

/// An instrument that grows as far as it may, up to its preference, and never below its minimum.
class tGrowingInstrument : public tInstBase {
public:
    tGrowingInstrument(QWidget* aParent, double aMinimum, double aPreferred)
        : tInstBase(tInstrumentType::instPiano, aParent), fMinimum(aMinimum), fPreferred(aPreferred)
    {
    }
    double GetMinimumHeight() const override { return fMinimum; }
    double GetPreferredHeight(double aRequestedHeight) const override
    {
        return std::clamp(aRequestedHeight, 0.0, fPreferred);
    }

private:
    double fMinimum;
    double fPreferred;
};

}  // namespace

TEST_F(ScreenElements, TheStaffTakesWhatThePianoLeavesAndNeverLessThanItsMinimum)
{
    auto* const lStaff = fWindow.Add<tGrowingInstrument>({}, 100.0, 1000.0);
    auto* const lPiano = fWindow.Add<tGrowingInstrument>({}, 0.0, 150.0);
    fElements.Add(std::make_unique<tInstScreenElement>(
        ewStaff, lStaff, tScreenElementOptions{seoAutoAdjustHeight, seoAllowSpaceAbove, seoAllowSpaceBelow}));
    fElements.Add(std::make_unique<tInstScreenElement>(
        ewPiano, lPiano, tScreenElementOptions{seoAutoAdjustHeight, seoAllowSpaceAbove, seoAllowSpaceBelow}));
    fState.UpperElementOrder = {ewStaff};
    fState.LowerElementOrder = {ewPiano, ewMultipleChoice};
    fState.SetVisibleElement(ewStaff, true);
    fState.SetVisibleElement(ewPiano, true);
    struct tCase {
        double Height;  ///< 200 of it is fixed
        bool LargeStaff;
        int Staff;
        int Piano;
    };
    // The staff reserves 310, or 420 when a large one is asked for, before the piano gets what is left
    for (const tCase& lCase : {tCase{800, false, 450, 150}, tCase{620, false, 310, 110}, tCase{620, true, 420, 0},
                               tCase{250, false, 100, 0}}) {
        lPiano->resize(10, 0);
        fState.LargeStaffRequested = lCase.LargeStaff;
        fElements.SetWorkArea({0, 0, 400, lCase.Height});
        fElements.UpdateAll(fState);
        EXPECT_EQ(lStaff->height(), lCase.Staff) << lCase.Height << " " << lCase.LargeStaff;
        EXPECT_EQ(lPiano->height(), lCase.Piano) << lCase.Height << " " << lCase.LargeStaff;
    }
    // Without room for the staff's minimum the column runs over the bottom, without gaps
    EXPECT_EQ(Top(ewBarLights), Top(ewStaff) + 100);
}

TEST_F(ScreenElements, AClapPadThatWouldRunOverTheBottomTakesItsLowestForm)
{
    tScreenElements lElements;
    const auto lAdd = [&](tVisibleElement aType, QWidget* aControl, tScreenElementOptions aOptions) {
        lElements.Add(std::make_unique<tScreenElement>(aType, aControl, aOptions));
    };
    auto* const lProgress = fWindow.Add<QWidget>({0, 0});
    lProgress->resize(10, 20);
    lAdd(ewQuestionProgress, lProgress, {});
    auto* const lStaff = fWindow.Add<tGrowingInstrument>({}, 100.0, 1000.0);
    lElements.Add(std::make_unique<tInstScreenElement>(ewStaff, lStaff, tScreenElementOptions{seoAutoAdjustHeight}));
    auto* const lButtons = fWindow.Add<QWidget>({0, 0});
    lButtons->resize(10, 100);
    lAdd(ewControlButtons, lButtons, {});
    auto* const lClap = fWindow.Add<tCtrlClap>({});
    lAdd(ewClap, lClap, {seoCanReduceFixedHeight});
    tExGuiState lState;
    lState.UpperElementOrder = {ewStaff};
    lState.LowerElementOrder = {ewClap};
    lState.SetVisibleElement(ewStaff, true);
    lState.SetVisibleElement(ewClap, true);
    struct tCase {
        double Height;  ///< 120 of it is fixed beside the pad, and the staff needs 100
        int Clap;
    };
    // Room for the staff's 310 keeps the pad whole; less makes it small, and a column still too long makes it lowest
    for (const tCase& lCase : {tCase{700, 245}, tCase{400, 132}, tCase{330, 98}}) {
        lElements.SetWorkArea({0, 0, 400, lCase.Height});
        lElements.UpdateAll(lState);
        EXPECT_EQ(lClap->height(), lCase.Clap) << lCase.Height;
        EXPECT_LE(lClap->geometry().bottom() + 1, lCase.Height) << lCase.Height;
    }
    // Given room again, the pad is whole again
    lElements.SetWorkArea({0, 0, 400, 700});
    lElements.UpdateAll(lState);
    EXPECT_EQ(lClap->height(), 245);
}
