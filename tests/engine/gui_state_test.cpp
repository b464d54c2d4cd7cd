#include "engine/exercises/base/gui_state.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tExcGuiProperty;

namespace {

class GuiState : public testing::Test {
protected:
    GuiState()
    {
        State.SetOnPropertyChanged(
            [this](const tExGuiState&, tExcGuiProperty aProperty) { Heard.push_back(aProperty); });
        Heard.clear();
    }

    tExGuiState State;
    std::vector<tExcGuiProperty> Heard;
};

TEST_F(GuiState, AWriteOfTheRightKindNotifiesEvenWithoutChange)
{
    State.SetBooleanValue(egpCanPlayTonic, false);
    State.SetIntegerValue(egpStarRating, 3);
    State.SetIntegerValue(egpStarRating, 3);
    State.SetStringValue(egpInfoText, "Ready");
    State.NotifyGUI(egpStaffScrollToStart);
    EXPECT_EQ(Heard, (std::vector{egpCanPlayTonic, egpStarRating, egpStarRating, egpInfoText, egpStaffScrollToStart}));
    EXPECT_EQ(State.GetIntegerValue(egpStarRating), 3);
    EXPECT_EQ(State.GetStringValue(egpInfoText), "Ready");
    EXPECT_EQ(State.GetIntegerValue(egpPlayingButtonIndex), tExGuiState::cNoButton);
}

TEST_F(GuiState, AccessOfTheWrongKindWarnsAndChangesNothing)
{
    ExpectReport("not in cExcGuiInteger");
    ExpectReport("not in cExcGuiBoolean");
    ExpectReport("not in cExcGuiString");
    ExpectReport("Property:InfoText not in cExcGuiNotify");
    EXPECT_EQ(State.GetIntegerValue(egpInfoText), -1);
    State.SetIntegerValue(egpInfoText, 5);
    State.SetBooleanValue(egpStarRating, true);
    State.SetStringValue(egpCanPlayTonic, "x");
    State.NotifyGUI(egpInfoText);
    EXPECT_FALSE(State.GetBooleanValue(egpStarRating));
    EXPECT_EQ(State.GetStringValue(egpInfoText), "");
    EXPECT_TRUE(Heard.empty());
}

TEST_F(GuiState, HookingAScreenHandsItTheButtonsAtOnce)
{
    std::vector<tExcGuiProperty> lOther;
    State.SetOnPropertyChanged([&](const tExGuiState&, tExcGuiProperty aProperty) { lOther.push_back(aProperty); });
    EXPECT_EQ(lOther, std::vector{egpAssigned});
    State.SetOnPropertyChanged({});
    State.SetIntegerValue(egpStarRating, 1);
    EXPECT_EQ(lOther.size(), 1u);
    EXPECT_TRUE(Heard.empty());
}

TEST_F(GuiState, TheHighlightedBarCountsFromTheStartOfTheLights)
{
    const std::pair<tExcGuiProperty, int> cBars[] = {{egpFlowBarsTonality, 1},
                                                     {egpFlowBarsFirstTone, 1},
                                                     {egpFlowBarsCountInQuestion, 2},
                                                     {egpFlowBarsQuestion, 4},
                                                     {egpFlowBarsCountInAnswer, 2}};
    for (const auto& [lProperty, lCount] : cBars)
        State.SetIntegerValue(lProperty, lCount);
    const std::pair<tPlayingSection, int> cCases[] = {{tPlayingSection::psTonicTones, 0},
                                                      {tPlayingSection::psFirstTone, 1},
                                                      {tPlayingSection::psQuestion, 4 + 1},
                                                      {tPlayingSection::psCountInAnswer, 8},
                                                      {tPlayingSection::psAnswer, 10}};
    for (const auto& [lSection, lExpected] : cCases) {
        const int lBar = lSection == tPlayingSection::psQuestion ? 1 : 0;
        State.SetBarHighlightBySection(lSection, lBar);
        EXPECT_EQ(State.GetIntegerValue(egpFlowBarHighlight), lExpected) << EnumName(lSection).toStdString();
    }
}

TEST_F(GuiState, OnlyAnEnabledButtonTakesTheFocus)
{
    EXPECT_FALSE(State.SetCtrlBtnFocus(4));
    EXPECT_FALSE(State.SetCtrlBtnFocus(2));
    State.SetCtrlBtnEnabled(2, true);
    EXPECT_TRUE(State.SetCtrlBtnFocus(2));
    EXPECT_EQ(State.CtrlBtnSettings().FocusedButtonIndex, 2);
    EXPECT_EQ(Heard, (std::vector{egpUpdateCtrlBtn, egpSetButtonFocus}));

    State.SetCtrlBtnPlaying(-1, true);
    EXPECT_EQ(State.GetIntegerValue(egpPlayingButtonIndex), -1);
    EXPECT_EQ(State.CtrlBtnSettings().FocusedButtonIndex, 2);
}

TEST_F(GuiState, TheTemporaryGroupShowsOnlyWhenAskedFor)
{
    using enum tVisibleElement;
    State.UpperElementOrder = {ewStaff};
    State.LowerElementOrder = {ewPiano};
    State.SetVisibleElementsRaw({ewStaff, ewPiano, ewBarLights});
    State.TempHiddenGroup = {ewStaff};

    EXPECT_FALSE(State.IsVisible(ewStaff));
    EXPECT_TRUE(State.IsVisible(ewStaff, true));
    EXPECT_TRUE(State.IsVisible(ewQuestionProgress));
    EXPECT_FALSE(State.IsVisible(ewChordQuality, true));
    EXPECT_EQ(State.GetVisibleOrder(false),
              (tVisibleElementList{ewQuestionProgress, ewBarLights, ewControlButtons, ewPiano}));

    State.SetBooleanValue(egpTempGroupVisible, true);
    EXPECT_TRUE(State.IsVisible(ewStaff));
    EXPECT_EQ(State.GetElementOrder(), (tVisibleElementList{ewQuestionProgress, ewStaff, ewBarLights, ewControlButtons,
                                                            ewPiano, ewChordQuality}));
}

}  // namespace
