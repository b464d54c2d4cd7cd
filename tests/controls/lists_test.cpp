#include "controls/buttons/icon_button.h"
#include "controls/buttons/segmented_list.h"
#include "controls/inputs/stepper.h"
#include "controls/lists/column_items.h"
#include "controls/lists/master_detail.h"
#include "controls/lists/mode_list_item.h"
#include "controls/lists/sub_control_item.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <gmock/gmock.h>

#include <stdexcept>

using enum tPlayButtonState;
using testing::ElementsAre;

namespace {

class Lists : public testing::Test {
protected:
    tListBox* AddList(QRect aPlace)
    {
        auto* lList = fWindow.Add<tListBox>(aPlace.topLeft());
        lList->resize(aPlace.size());
        return lList;
    }
    tListBoxItemSubControls* AddRow(int aTag = 0)
    {
        auto* lRow = new tListBoxItemSubControls(fList, true, false);
        lRow->SetTag(aTag);
        return lRow;
    }

    tListBoxDetailColumns fColumns{{100, 140, 60}, 30, 1, true};
    tTestWindow fWindow;
    tListBox* fList = AddList({0, 0, 400, 300});
};

TEST(ListColumns, EdgesFollowWidthsAndVisibility)
{
    tListBoxColumns lColumns({100, 50, 80}, 20, 1, true);
    EXPECT_EQ(lColumns.GetColumnEdgeAtX(148), 1);
    EXPECT_EQ(lColumns.GetColumnEdgeAtX(99), -1) << "locked";
    lColumns.SetColumnVisible(1, false);
    EXPECT_EQ(lColumns.GetClickableColumnAtX(120), 2);
    lColumns.SetColumnWidthArray({0, 70, 90, 999});
    lColumns.SetColumnWidth(0, 0);
    EXPECT_THAT(lColumns.GetColumnWidthArray(), ElementsAre(100, 70, 90));
    lColumns.LastColumnFloats = true;
    lColumns.ListBoxWidth = 400;
    EXPECT_EQ(lColumns.GetColumnRect(2), QRectF(100, 0, 300, 20));

    ExpectReport("tListBoxColumns.GetColumnRect");
    EXPECT_THROW(lColumns.GetColumnRect(3), eAssertionFailed);
}

TEST_F(Lists, RowsStackAndKeysSkipWhatCannotBeSelected)
{
    for (const char* lText : {"a", "header", "hidden", "b"})
        fList->AddItem(lText);
    fList->Item(1)->SetSelectable(false);
    fList->Item(0)->SetHeight(400);
    fList->Item(2)->hide();
    EXPECT_EQ(fList->Item(3)->y(), 432);

    MouseClick(fList->Item(0), QPoint(5, 5));
    KeyClick(Qt::Key_Down);
    EXPECT_EQ(fList->ItemIndex(), 3);
    EXPECT_GT(fList->verticalScrollBar()->value(), 0);

    fList->MoveItem(fList->Selected(), 0);
    EXPECT_EQ(fList->Selected()->y(), 0);
    fList->DeleteItem(fList->Selected());
    EXPECT_EQ(fList->ItemIndex(), -1);
    EXPECT_EQ(fList->ContentHeight(), 432);
}

TEST_F(Lists, TitleClicksSortAndMayRefillTheList)
{
    const auto lFill = [&](int) {
        fList->Clear();
        new tColumnHeaderListBoxItem(fList, fColumns);
    };
    fColumns.OnColumnClicked = lFill;
    lFill(0);
    for (const auto& [lX, lColumn, lReversed] : {std::tuple(150, 1, false), {150, 1, true}, {20, 0, false}}) {
        MouseClick(fList->Item(0), QPoint(lX, 10));
        SettleWidgets();
        EXPECT_EQ(fColumns.SortingColumnID(), lColumn);
        EXPECT_EQ(fColumns.SortingReversed(), lReversed);
    }
}

TEST_F(Lists, DraggingADetailEdgeResizesAllDetailColumns)
{
    auto* lHeader = new tColumnHeaderListBoxItem(fList, fColumns, {"Major", "Minor", "Dim"});
    EXPECT_EQ(lHeader->MaximumWidth(), 420);
    MouseDrag(lHeader, {361, 10}, {371, 10});
    EXPECT_EQ(fColumns.GetColumnRect(4), QRectF(380, 0, 70, 30));
    EXPECT_EQ(fColumns.SortingColumnID(), -1);
    EXPECT_EQ(lHeader->width(), 450) << "the list scrolls sideways";
}

TEST_F(Lists, ATitleTooWideForItsColumnIsSetSmallerAndCutOnlyWhenThatIsNotEnough)
{
    tListBoxColumns lColumns{{40, 70, 30}, 30, 0, false};
    const QStringList lTitles{"Date", "Answer time", "Duration of the whole attempt"};
    for (int i = 0; i < lTitles.size(); ++i)
        lColumns.SetColumnTitle(i, lTitles[i]);
    auto* lHeader = new tColumnHeaderListBoxItem(fList, lColumns);
    RenderWidget(lHeader);
    for (const tItemTextField& lTitle : lHeader->TextFields) {
        const double lRoom = lColumns.GetColumnRectWithMargins(lTitle.Column, lTitle.Margins).width();
        const bool lFits = tCanvasFont{.Size = lTitle.FontSize}.TextWidth(lTitle.Text) <= lRoom;
        EXPECT_EQ(lFits, lTitle.Column < 2) << lTitle.Text.toStdString();
        // Only a title that needs it is set smaller
        const bool lSmaller = lTitle.FontSize < tItemTextField{}.FontSize;
        EXPECT_EQ(lSmaller, lTitle.Column > 0) << lTitle.Text.toStdString();
        EXPECT_EQ(lHeader->HintAt(lColumns.GetColumnRect(lTitle.Column).center()), lFits ? QString() : lTitle.Text);
    }
    // A row's cell cut short has its whole text as the hint there
    auto* lRow = new tCustomListBoxItem(fList, lColumns);
    lRow->TextFields = {{.Column = 0, .Text = "1.1 Major 3rd, Perfect 5th & Octave"}, {.Column = 1, .Text = "2.0s"}};
    EXPECT_EQ(lRow->HintAt({20, 15}), "1.1 Major 3rd, Perfect 5th & Octave");
    EXPECT_EQ(lRow->HintAt({60, 15}), "");
}

TEST_F(Lists, PercentBarsTakeTheGradesColour)
{
    fColumns.SetColumnTitle(0, "Lesson");
    fColumns.SetColumnTitle(1, "Score");
    new tColumnHeaderListBoxItem(fList, fColumns, {"Major", "Minor"});
    fColumns.SetSortingColumnID(1);
    for (const auto& [lValue, lLeft, lRight] : {std::tuple<int, tAlphaColor, tAlphaColor>(75, 0xFF8EC400, 0xFFD9D9D9),
                                                {0, 0xFFD9D9D9, 0xFFD9D9D9},
                                                {100, 0xFF00FF00, 0xFF00FF00},
                                                {-1, 0, 0}}) {
        auto* lRow = new tCustomExpandListBoxItem(fList, fColumns);
        lRow->SetIsExpanded(lValue == 0);
        lRow->SetIsMarked(lValue == 75);
        lRow->TextFields.push_back({.Text = "Intervals"});
        lRow->ProcentBars.push_back({.Column = 1, .Value = lValue, .Margins = {4, 8, 4, 8}});
        EXPECT_EQ(PixelAt(lRow, {110, 15}), lLeft) << lValue;
        EXPECT_EQ(PixelAt(lRow, {230, 15}), lRight) << lValue;
    }
    SaveSnapshot(RenderWidget(&fWindow), "list_columns");
}

TEST_F(Lists, ThePlayButtonFollowsTheMouseButStaysOnAPlayingRow)
{
    tCustomPlayListBoxItem::FollowMouse(fList);
    auto* lFirst = new tCustomPlayListBoxItem(fList, fColumns);
    auto* lSecond = new tCustomPlayListBoxItem(fList, fColumns);
    lFirst->OnPlayClick = [] {};
    const auto lStates = [&] { return std::pair(lFirst->PlayButtonState(), lSecond->PlayButtonState()); };

    MouseMove(lSecond);
    MouseMove(lFirst);
    ASSERT_EQ(lStates(), std::pair(pbsPlayTriangle, pbsHidden));
    MouseClick(lFirst->PlayButton());
    MouseMove(lSecond);
    EXPECT_EQ(lStates(), std::pair(pbsStopSquare, pbsPlayTriangle));
    tCustomPlayListBoxItem::PlayingStop(fList);
    EXPECT_EQ(lStates(), std::pair(pbsHidden, pbsPlayTriangle));
}

TEST_F(Lists, RadioButtonsAreGroupedByTheRowsTag)
{
    std::vector<QRadioButton*> lButtons;
    for (const int lTag : {3, 3, 4}) {
        lButtons.push_back(AddRow(lTag)->AddRadioButton(true));
        lButtons.back()->setText("Option");
        SettleWidgets();
        MouseClick(lButtons.back(), QPoint(8, 14));
    }
    EXPECT_FALSE(lButtons[0]->isChecked());
    EXPECT_TRUE(lButtons[1]->isChecked() && lButtons[2]->isChecked());
    MouseMove(lButtons[0]);
    EXPECT_EQ(fList->ItemIndex(), 0);
}

TEST_F(Lists, AClickAnywhereOnARowTogglesTheBoxOfItsColumn)
{
    tListBoxItemSubControls* lRow = AddRow();
    QCheckBox* lLeft = lRow->AddCheckBox(true);
    lLeft->setText("Third");
    auto* lRight = lRow->Adopt(new QCheckBox("Sixth", lRow));
    lRight->move(200, 4);
    lRow->SetHeight(34);
    SettleWidgets();

    // Past the left box's text, beside the right one's, and on the row's margin left of both
    const struct {
        QPoint At;
        QCheckBox* Toggled;
    } cCases[]{{{150, 17}, lLeft}, {{390, 17}, lRight}, {{4, 32}, lLeft}};
    for (const auto& lCase : cCases) {
        const bool lLeftAfter = lLeft->isChecked() != (lCase.Toggled == lLeft);
        const bool lRightAfter = lRight->isChecked() != (lCase.Toggled == lRight);
        MouseClick(lRow, lCase.At);
        EXPECT_EQ(lLeft->isChecked(), lLeftAfter) << lCase.At.x();
        EXPECT_EQ(lRight->isChecked(), lRightAfter) << lCase.At.x();
    }
    lRight->setEnabled(false);
    MouseClick(lRow, QPoint(390, 17));
    EXPECT_TRUE(lRight->isChecked());
}

TEST_F(Lists, AClickBesideAStepperOrAChoiceListOfARowChoosesNothing)
{
    // A choice on its own line above two steppers, and a box beside a choice list
    tListBoxItemSubControls* lRange = AddRow();
    QRadioButton* lCustom = lRange->AddRadioButton(true);
    lCustom->setText("Custom range:");
    lRange->AddToneRangeSteppers({60, 74}, 10);
    lRange->SetHeight(87);
    tListBoxItemSubControls* lListed = AddRow();
    QCheckBox* lBox = lListed->AddCheckBox(true);
    lBox->setText("Prog");
    lListed->AddComboBox()->addItem("Channel 10");
    lListed->SetHeight(34);
    SettleWidgets();

    const QRect lLow = lRange->Stepper()->geometry();
    const QRect lCombo = lListed->ComboBox()->geometry();
    const struct {
        QAbstractButton* Choice;
        QPoint At;
        bool Chosen;
    } cCases[]{
        {lCustom, {lLow.left() - 8, lLow.center().y()}, false},
        {lCustom, {lLow.right() + 12, lLow.center().y()}, false},
        {lBox, {lCombo.left() - 8, lCombo.center().y()}, false},
        {lCustom, {lLow.left() - 8, 12}, true},
        {lBox, {8, lCombo.center().y()}, true},
    };
    for (const auto& lCase : cCases) {
        lCase.Choice->setChecked(false);
        MouseClick(lCase.Choice->parentWidget(), lCase.At);
        EXPECT_EQ(lCase.Choice->isChecked(), lCase.Chosen)
            << lCase.Choice->text().toStdString() << " at " << lCase.At.x() << "," << lCase.At.y();
    }
}

TEST_F(Lists, ToneRangeSteppersTakeWhatTheHandlerLeaves)
{
    tListBoxItemSubControls* lRow = AddRow();
    lRow->AddToneRangeSteppers({60, 62}, 10);
    int lCalls = 0;
    lRow->OnToneRangeChanged = [&](tToneRange& aRange) {
        ++lCalls;
        aRange = {aRange.Lo, aRange.Lo + 12};
    };
    lRow->Stepper()->SetValue(0);
    EXPECT_EQ(lRow->Stepper()->LabelText(), "C0");
    EXPECT_EQ(lRow->StepperHigh()->LabelText(), "C1");
    EXPECT_EQ(lCalls, 1);

    const tStepperInterchange lPair{lRow->StepperHigh(), lRow->Stepper(), 20};
    lRow->OnToneRangeChanged = {};
    lPair.StepperChanged(lRow->Stepper());
    EXPECT_EQ(lRow->StepperHigh()->Value(), 32);
}

TEST_F(Lists, ARowOfCaptionedSteppersShowsAndMeasuresItsPairs)
{
    auto* lRow = new tListBoxItemSubControlList(fList, true, false);
    lRow->resize(400, 200);
    for (const char* lCaption : {"Low", "High", "Step"}) {
        const tSubControlItem lItem = lRow->AddSubLabelStepper(lCaption);
        EXPECT_EQ(lItem.TxtLabel->text(), lCaption);
        EXPECT_EQ(lItem.Stepper->parentWidget(), lRow);
    }
    const std::vector<tSubControlItem>& lItems = lRow->SubControlItems();
    ASSERT_EQ(lItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        lItems[i].TxtLabel->setGeometry(0, 10 + 40 * i, 50, 20);
        lItems[i].Stepper->setGeometry(60, 10 + 40 * i, 80, 30);
        lItems[i].Stepper->SetTag(7 + i);
    }
    lRow->AddSubSegmentButtons(2)->setGeometry(0, 150, 100, 20);
    const auto lVisible = [&] {
        std::vector<bool> lShown;
        for (const tSubControlItem& lItem : lItems)
            lShown.push_back(!lItem.TxtLabel->isHidden() && !lItem.Stepper->isHidden());
        return lShown;
    };

    EXPECT_EQ(lRow->GetBottomControlEdge(0), 170) << "the segmented buttons lie lowest";
    EXPECT_EQ(lRow->GetBottomControlEdge(300), 300);
    lRow->SegmentButtons()->move(0, 0);
    EXPECT_EQ(lRow->GetBottomControlEdge(0), 120);

    lRow->SetSubControlIndexVisible(2, false);
    EXPECT_EQ(lRow->GetBottomControlEdge(0), 80) << "a hidden pair does not count";
    for (const int lOutside : {-1, 3})
        lRow->SetSubControlIndexVisible(lOutside, false);
    EXPECT_THAT(lVisible(), ElementsAre(true, true, false));

    lRow->SetSubControlIdVisible(8, false);
    lRow->SetSubControlIdVisible(42, false);
    EXPECT_THAT(lVisible(), ElementsAre(true, false, false));
    lRow->SetSubControlsVisible(true);
    EXPECT_THAT(lVisible(), ElementsAre(true, true, true));
    lRow->SetSubControlsVisible(false);
    EXPECT_THAT(lVisible(), ElementsAre(false, false, false));
    EXPECT_EQ(lRow->GetBottomControlEdge(5), 20);

    // A pair that lacks its caption or its stepper shows what it has.
    tSubControlItem{nullptr, lItems[0].Stepper}.SetVisible(true);
    tSubControlItem{lItems[1].TxtLabel, nullptr}.SetVisible(true);
    tSubControlItem{}.SetVisible(true);
    EXPECT_FALSE(lItems[0].Stepper->isHidden());
    EXPECT_TRUE(lItems[0].TxtLabel->isHidden());
    EXPECT_FALSE(lItems[1].TxtLabel->isHidden());
    EXPECT_TRUE(lItems[1].Stepper->isHidden());
}

TEST_F(Lists, OnlyTheActiveSetBuildsTheDetailList)
{
    tListBox* lMaster = AddList({420, 0, 300, 300});
    tMasterDetailListBoxSet lSet(lMaster, fList);
    tMasterDetailListBoxSet lOther(lMaster, fList);
    lOther.OnBuildDetailList = [](int) { ADD_FAILURE(); };
    std::vector<int> lBuilt;
    lSet.OnBuildDetailList = [&](int aCategory) {
        lBuilt.push_back(aCategory);
        EXPECT_FALSE(fList->updatesEnabled()) << "the list shows only once it is complete";
        fList->Clear();
        lSet.AddDetailHeaderItem("How the tones are played");
        AddRow()->AddCheckBox(true)->setText("Ascending");
        AddRow()->AddStepper("Tempo");
        AddRow()->AddComboBox("Key")->addItem("C major");
    };
    lSet.SetActive();
    lSet.AddMasterHeaderItem("Questions");
    tListBoxItem* lCategory = lSet.AddMasterItem();
    lCategory->SetTag(7);
    lCategory->SetText("Playing");
    lCategory->SetDetail("Ascending, descending");
    auto* lMode = new tListBoxItemModeList(lMaster);
    lMode->SetHeight(70);
    lMode->SetText("Courses");
    lMode->CreateCustomButton({20, 0}, 1, tVectorSymbolID::vsCircleInfo, &DataModule_Styling().SkinBtnHost_Transparent);

    MouseClick(lMaster->Item(0));
    MouseClick(lCategory);
    EXPECT_THAT(lBuilt, ElementsAre(7));
    SettleWidgets();
    SaveSnapshot(RenderWidget(&fWindow), "list_master_detail");

    MouseMove(static_cast<tListBoxItemSubControls*>(fList->Item(1))->CheckBox());
    EXPECT_EQ(fList->ItemIndex(), 1);
    MouseMove(lMode);
    EXPECT_EQ(fList->ItemIndex(), -1);
    EXPECT_EQ(lMode->LabelColor(), colors::cOrange);
    lMode->SetCustomButtonScale(0.5);
    EXPECT_EQ(lMode->CustomButton()->VectorSymbolScale(), 0.5) << "relative to the scale the button was made with";

    lSet.OnBuildDetailList = [](int) { throw std::runtime_error("no settings"); };
    EXPECT_THROW(lSet.ReBuildDetailList(), std::runtime_error);
    EXPECT_TRUE(fList->updatesEnabled()) << "a failed build must not leave the list frozen";
}

}  // namespace
