#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/combo_popup.h"
#include "controls/inputs/date_edit.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/skins/styling.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ComboBox : public testing::Test {
protected:
    ComboBox()
    {
        for (const char* lText : {"Major", "Natural minor", "Dorian", "Mixolydian"})
            fCombo->AddItem(lText, 10 + fCombo->ItemCount());
        fCombo->setFocus();
    }

    QListWidget* List() const { return fCombo->findChild<QListWidget*>(); }
    QPoint ItemCenter(int aIndex) const { return List()->visualItemRect(List()->item(aIndex)).center(); }

    tTestWindow fWindow;
    tCtrlComboBox* fCombo = fWindow.Add<tCtrlComboBox>({200, 200});
    tSignalCount fChanges{fCombo, &tCtrlComboBox::OnSelectionChanged};
};

}  // namespace

TEST_F(ComboBox, SelectsByIdSilentlyAndByIndexLoudly)
{
    EXPECT_TRUE(fCombo->SelectItemByID(12));
    EXPECT_EQ(fCombo->Text(), "Dorian");
    EXPECT_FALSE(fCombo->SelectItemByID(99));
    EXPECT_EQ(fCombo->Text(), "");
    EXPECT_EQ(fCombo->GetSelectedID(), -1);
    EXPECT_EQ(fChanges.Take(), 0);

    fCombo->SetItemIndex(1);
    fCombo->SetItemIndex(1);
    EXPECT_EQ(fChanges.Take(), 2);

    ExpectReport("tCtrlComboBox.");
    EXPECT_THROW(fCombo->SetItemIndex(4), eAssertionFailed);
    EXPECT_THROW(fCombo->GetItem(-1), eAssertionFailed);
    EXPECT_EQ(fCombo->GetSelectedID(), 11);
}

TEST_F(ComboBox, OpensWithTheSelectedItemOverItAndTakesAClick)
{
    fCombo->SetIsFramed(true);
    fCombo->SelectItemByID(12);
    MouseClick(fCombo);
    ASSERT_TRUE(fCombo->DroppedDown());
    QWidget* lItems = List()->viewport();
    EXPECT_EQ(lItems->mapToGlobal(ItemCenter(2)).y(), fCombo->mapToGlobal(fCombo->rect().center()).y());
    EXPECT_EQ(List()->window()->geometry().right(), fCombo->mapToGlobal(fCombo->rect().topRight()).x());
    SaveSnapshot(RenderWidget(List()->window(), 2), "combo_popup");

    MouseDrag(lItems, ItemCenter(0), ItemCenter(3));
    EXPECT_TRUE(fCombo->DroppedDown());
    EXPECT_EQ(fChanges.Take(), 0);

    MouseClick(lItems, ItemCenter(1));
    EXPECT_FALSE(fCombo->DroppedDown());
    EXPECT_EQ(fCombo->GetSelectedID(), 11);
    EXPECT_EQ(fChanges.Take(), 1);

    // The item that is chosen already, chosen again
    MouseClick(fCombo);
    MouseClick(List()->viewport(), ItemCenter(1));
    EXPECT_FALSE(fCombo->DroppedDown());
    EXPECT_EQ(fChanges.Take(), 0);
}

TEST_F(ComboBox, AClickBesideTheOpenListClosesItAndReachesWhatItWasAimedAt)
{
    auto* lButton = fWindow.Add<tCtrlSkinBtn>({20, 20});
    lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    lButton->resize(100, 30);
    tSignalCount lClicks(lButton, &tCtrlBase::OnClick);
    MouseClick(fCombo);
    ASSERT_TRUE(fCombo->DroppedDown());
    MouseClick(lButton);
    EXPECT_FALSE(fCombo->DroppedDown());
    EXPECT_EQ(lClicks.Take(), 1);

    // On the box itself it only closes the list
    MouseClick(fCombo);
    ASSERT_TRUE(fCombo->DroppedDown());
    MouseClick(fCombo);
    EXPECT_FALSE(fCombo->DroppedDown());
    EXPECT_EQ(fChanges.Take(), 0);
}

TEST_F(ComboBox, WorksByKeysAndTellsOnlyOfAnotherChoice)
{
    // key, selected index, open, changes reported
    const std::tuple<Qt::Key, int, bool, int> lSteps[] = {
        {Qt::Key_Up, 0, false, 1},     {Qt::Key_Right, 1, false, 1},  {Qt::Key_End, 3, false, 1},
        {Qt::Key_Down, 3, false, 0},   {Qt::Key_Space, 3, true, 0},   {Qt::Key_Home, 3, true, 0},
        {Qt::Key_Escape, 3, false, 0}, {Qt::Key_F4, 3, true, 0},      {Qt::Key_Left, 3, true, 0},
        {Qt::Key_Tab, 3, true, 0},     {Qt::Key_Return, 2, false, 1}, {Qt::Key_Home, 0, false, 1},
        {Qt::Key_Home, 0, false, 0},   {Qt::Key_Tab, 0, false, 0},    {Qt::Key_Space, 0, true, 0},
        {Qt::Key_Return, 0, false, 0}};
    for (const auto& [lKey, lIndex, lOpen, lChanges] : lSteps) {
        KeyClick(lKey);
        EXPECT_EQ(std::tuple(fCombo->ItemIndex(), fCombo->DroppedDown(), fChanges.Take()),
                  std::tuple(lIndex, lOpen, lChanges))
            << std::hex << lKey;
    }
    KeyClick(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(fCombo->DroppedDown());
}

TEST_F(ComboBox, EmptyOneNeitherOpensNorSelects)
{
    fCombo->Clear();
    EXPECT_EQ(fChanges.Take(), 1);
    for (const Qt::Key lKey : {Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_End, Qt::Key_F4})
        KeyClick(lKey);
    EXPECT_EQ(fCombo->ItemIndex(), -1);
    EXPECT_FALSE(fCombo->DroppedDown());
}

TEST_F(ComboBox, LongListStaysOnTheScreenAndShowsTheSelection)
{
    for (int i = 0; i < 200; ++i)
        fCombo->AddItem("Instrument", 100 + i);
    fCombo->SelectItemByID(250);
    fCombo->DropDown();
    SettleWidgets();
    EXPECT_TRUE(fCombo->screen()->availableGeometry().contains(List()->window()->geometry()));
    EXPECT_TRUE(List()->viewport()->rect().contains(ItemCenter(fCombo->ItemIndex())));
}

TEST_F(ComboBox, WithNothingChosenTheListOpensBesideTheBoxAndStaysOnTheScreen)
{
    const QRect lScreen = fCombo->screen()->availableGeometry();
    // items, where the box stands from the screen's top, whether the list opens under it, whether it must scroll
    const std::tuple<int, int, bool, bool> lCases[] = {{14, 40, true, false},
                                                       {14, lScreen.height() - 60, false, false},
                                                       {60, lScreen.height() / 2 - 40, true, true},
                                                       {60, lScreen.height() / 2 + 40, false, true}};
    for (const auto& [lItems, lTop, lUnder, lScrolls] : lCases) {
        while (fCombo->ItemCount() < lItems)
            fCombo->AddItem("Exercise", 100 + fCombo->ItemCount());
        fWindow.move(lScreen.x(), lScreen.y() + lTop - fCombo->y());
        SettleWidgets();
        fCombo->DropDown();
        SettleWidgets();
        ASSERT_TRUE(fCombo->DroppedDown());
        const QRect lBox(fCombo->mapToGlobal(QPoint()), fCombo->size());
        const QRect lPopup = List()->window()->geometry();
        EXPECT_TRUE(lScreen.contains(lPopup)) << lTop;
        EXPECT_FALSE(lPopup.intersects(lBox)) << lTop;
        EXPECT_EQ(lPopup.top() >= lBox.bottom(), lUnder) << lTop;
        EXPECT_EQ(List()->verticalScrollBar()->isVisible(), lScrolls) << lTop;
        fCombo->DropDown();
    }
}

TEST(Stepper, KeepsItsValueInRangeAndLabelsIt)
{
    tCtrlStepper lStepper;
    tSignalCount lChanges(&lStepper, &tCtrlStepper::OnValueChanged);
    lStepper.SetValue(500);
    lStepper.SetValue(100);
    lStepper.SetValueMax(80);
    lStepper.SetValueMin(90);
    EXPECT_EQ(lStepper.Value(), 90);
    EXPECT_EQ(lChanges.Take(), 3);

    lStepper.SetOnCustomText([](int, QString& aText) { aText += '!'; });
    EXPECT_EQ(lStepper.LabelText(), "90!");
    lStepper.SetFormatString("%d bpm");
    EXPECT_EQ(lStepper.LabelText(), "90 bpm");
}

TEST(Stepper, FollowsKeysClicksAndDrags)
{
    tTestWindow lWindow;
    auto* lStepper = lWindow.Add<tCtrlStepper>({100, 300});
    lStepper->SetValueMin(30);
    lStepper->SetValueMax(300);
    MouseDrag(lStepper, {50, 12}, {50, -88});
    EXPECT_EQ(lStepper->Value(), 50 + 108);

    lStepper->SetValueStep(10);
    KeyClick(Qt::Key_Up);
    EXPECT_EQ(lStepper->Value(), 148);
    MouseClick(lStepper->PlusButton());
    KeyClick(Qt::Key_Right);
    TestClock().Advance(2000);
    EXPECT_EQ(lStepper->Value(), 168);

    lStepper->SetValueStep(0);
    MouseDrag(lStepper, {50, 12}, {50, 40});
    MousePress(lStepper->MinusButton());
    TestClock().Advance(600);
    MouseRelease(lStepper->MinusButton());
    EXPECT_EQ(lStepper->Value(), 168);
}

TEST(Stepper, HeldButtonRepeatsEverFaster)
{
    tTestWindow lWindow;
    auto* lStepper = lWindow.Add<tCtrlStepperCustom>({100, 100});
    lStepper->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExerciseSettings_Stepper);
    lStepper->SetValueMax(1000);
    lStepper->SetValue(150);
    std::vector<int> lPauses;
    QObject::connect(lStepper, &tCtrlStepper::OnValueChanged, [&, lLast = OSGetTickCount()]() mutable {
        lPauses.push_back(OSGetTickCount() - std::exchange(lLast, OSGetTickCount()));
    });

    MousePress(lStepper, QPoint(81, 11));  // just beside the plus button
    TestClock().Advance(1355);
    EXPECT_THAT(lPauses, ElementsAre(0, 500, 450, 405));
    EXPECT_EQ(lStepper->Value(), 157);
    TestClock().Advance(5000);
    EXPECT_NEAR(lPauses.back(), 100, 10);

    lStepper->setEnabled(false);
    lPauses.clear();
    TestClock().Advance(1000);
    EXPECT_THAT(lPauses, ElementsAre());
    MouseRelease(lStepper);
}

TEST(Stepper, AFocusedValueStaysVisibleOnAnOrangeGround)
{
    tTestWindow lWindow;
    auto* lStepper = lWindow.Add<tCtrlStepperCustom>({100, 100});
    lStepper->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ScoreRefEditor_TrimStepper);
    lStepper->SetButtonStyle(tStepperButtonStyle::sbsPosInGroup);
    lStepper->SetBackgroundColor(colors::cOrange);
    lStepper->SetValue(88);
    lStepper->setFocus();
    ASSERT_TRUE(lStepper->hasFocus());
    const QImage lFocused = RenderWidget(lStepper);
    int lDark = 0;  // between the buttons
    for (int y = 0; y < lFocused.height(); ++y)
        for (int x = lFocused.width() / 2 - 15; x < lFocused.width() / 2 + 15; ++x)
            lDark += qGray(lFocused.pixel(x, y)) < 64;
    EXPECT_GT(lDark, 10) << "the digits";
    SaveSnapshot(lFocused, "stepper_orange_focused");
}

TEST(Switch, SlidesInFiveTicksWhenTheUserSwitchesIt)
{
    tTestWindow lWindow;
    auto* lSwitch = lWindow.Add<tCtrlSwitch>({100, 100});
    tSignalCount lSwitches(lSwitch, &tCtrlSwitch::OnSwitch);
    const auto lKnobLeft = [&] {
        const QImage lImage = RenderWidget(lSwitch);
        int lX = 0;
        while (lX < lImage.width() && qGreen(lImage.pixel(lX, 11)) < 128)
            ++lX;
        return lX;
    };

    MouseClick(lSwitch);
    std::vector<int> lPositions;
    for (int i = 0; i < 7; ++i) {
        lPositions.push_back(lKnobLeft());
        TestClock().Advance(40);
    }
    EXPECT_THAT(lPositions, ElementsAre(5, 11, 16, 22, 27, 33, 33));
    EXPECT_EQ(lSwitches.Take(), 1);

    lSwitch->SetIsChecked(false);
    const std::pair<Qt::Key, int> lKeys[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Down, 1}, {Qt::Key_Right, 0}, {Qt::Key_Space, 1}};
    for (const auto& [lKey, lExpected] : lKeys) {
        KeyClick(lKey);
        EXPECT_EQ(lSwitches.Take(), lExpected);
    }
    EXPECT_FALSE(lSwitch->IsChecked());
}

/// Counts the keys that reach a widget.
class tKeyCounter final : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        Count += aEvent->type() == QEvent::KeyPress ? 1 : 0;
        return QObject::eventFilter(aWatched, aEvent);
    }
};

TEST(DateEdit, ADateHalfTypedIntoTheCalendarEndsOnRequestAndGoesWithTheField)
{
    auto lEdit = std::make_unique<tCtrlDateEdit>();
    const QDate lShown(2026, 3, 14);
    lEdit->setDate(lShown);
    QCalendarWidget* const lCalendar = lEdit->calendarWidget();
    ASSERT_NE(lCalendar, nullptr);
    lCalendar->show();
    auto* const lDays = lCalendar->findChild<QAbstractItemView*>();
    ASSERT_NE(lDays, nullptr);
    for (const bool lEnded : {false, true}) {
        SCOPED_TRACE(lEnded ? "ended" : "kept");
        lCalendar->setSelectedDate(lShown);
        QTest::keyClick(lDays, Qt::Key_2);
        if (lEnded)
            EndTypedDate(*lCalendar);
        QTest::keyClick(lDays, Qt::Key_Return);
        EXPECT_EQ(lCalendar->selectedDate() == lShown, lEnded);
    }
    // With nothing typed, the Escape closes nothing around the calendar.
    tKeyCounter lAround;
    lCalendar->window()->installEventFilter(&lAround);
    EndTypedDate(*lCalendar);
    lCalendar->window()->removeEventFilter(&lAround);
    EXPECT_EQ(lAround.Count, 0);
    // The sanitizers' run finds what the calendar would keep of a date still being typed as it goes
    QTest::keyClick(lDays, Qt::Key_2);
    lEdit.reset();
}
