#include "controls/buttons/icon_button.h"
#include "controls/buttons/segmented_list.h"
#include "controls/skins/styling.h"
#include "support/controls/widget_test.h"

#include <gmock/gmock.h>

#include <map>

using enum tButtonNavigation;
using enum tSkinState;
using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr tAlphaColor cEdge = 0xFFFF0000;

tAlphaColor FrameColor(int aFrame)
{
    return 0xFF000010 + 0x20 * aFrame;
}

QImage Strip(int aFrames, int aFrameWidth)
{
    QImage lStrip(aFrames * aFrameWidth, 40, QImage::Format_ARGB32);
    for (int lX = 0; lX < lStrip.width(); ++lX) {
        for (int lY = 0; lY < lStrip.height(); ++lY)
            lStrip.setPixel(lX, lY, FrameColor(lX / aFrameWidth));
    }
    return lStrip;
}

class SkinButton : public testing::Test {
protected:
    SkinButton()
    {
        fSkin.StateFill = {ToQColor(FrameColor(0)), ToQColor(FrameColor(1)), ToQColor(FrameColor(2)),
                           ToQColor(FrameColor(3))};
        fSkin.StateStroke = tPerSkinState<tSkinStroke>::All({ToQColor(cEdge), 2});
    }

    tSkinBtnHost fSkin;
    tTestWindow fWindow;
    tCtrlSkinBtnInternal* fButton = fWindow.Add<tCtrlSkinBtnInternal>({20, 20});
};

}  // namespace

TEST_F(SkinButton, PaintsEdgeFillAndTheCornersOfItsPlaceInAGroup)
{
    EXPECT_EQ(PixelAt(fButton, {0, 0}), 0xFF00BFFF);

    fButton->SetSkinBtnHost(&fSkin);
    const QImage lSharp = RenderWidget(fButton, 2);
    EXPECT_EQ(lSharp.pixel(80, 3), cEdge);
    EXPECT_EQ(lSharp.pixel(80, 4), FrameColor(0));

    using enum tButtonPosInGroup;
    const std::pair<tButtonPosInGroup, const char*> lCases[] = {
        {pigAlone, "oooo"}, {pigLeft, "o##o"},       {pigMiddleHoriz, "####"}, {pigRight, "#oo#"},
        {pigTop, "oo##"},   {pigMiddleVert, "####"}, {pigBottom, "##oo"}};
    for (const auto& [lPosition, lExpected] : lCases) {
        fButton->SetButtonPosInGroup(lPosition);
        std::string lCorners;
        for (const QPoint lCorner : {QPoint(0, 0), QPoint(79, 0), QPoint(79, 29), QPoint(0, 29)})
            lCorners += PixelAt(fButton, lCorner) == cEdge ? '#' : 'o';
        EXPECT_EQ(lCorners, lExpected);
    }
}

TEST_F(SkinButton, EdgeDoesNotShowThroughATranslucentFill)
{
    fButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExSetupMain);
    const tAlphaColor lInside = PixelAt(fButton, {40, 15});
    fButton->SetCurrentState(bsHover);
    EXPECT_EQ(PixelAt(fButton, {40, 15}), lInside);
    EXPECT_EQ(PixelAt(fButton, {40, 0}), colors::cWhite);
}

TEST_F(SkinButton, StripFrameFollowsStateAndCheck)
{
    auto* lToggle = fWindow.Add<tCtrlSkinBtn5State>({200, 20});
    fButton->SetImage(Strip(4, 100));
    lToggle->SetImage(Strip(5, 100));
    const std::tuple<tSkinState, bool, int, int> lCases[] = {{bsNormal, false, 0, 0}, {bsNormal, true, 1, 1},
                                                             {bsDown, false, 1, 1},   {bsHover, false, 2, 3},
                                                             {bsHover, true, 2, 2},   {bsDisabled, true, 3, 4}};
    for (const auto& [lState, lChecked, lOfFour, lOfFive] : lCases) {
        for (tCtrlSkinBtnBase* lButton : std::initializer_list<tCtrlSkinBtnBase*>{fButton, lToggle}) {
            lButton->SetChecked(lChecked);
            lButton->SetCurrentState(lState);
            EXPECT_EQ(PixelAt(lButton, {25, 10}), FrameColor(lButton == fButton ? lOfFour : lOfFive));
        }
    }
    EXPECT_EQ(InkBounds(RenderWidget(fButton)), QRect(0, 0, 50, 20));
    fButton->SetButtonSizeFromImage(6, 2);
    EXPECT_EQ(fButton->size(), QSize(56, 22));

    fButton->SetImage(Strip(4, 48));
    fButton->SetStretchImage(true);
    EXPECT_EQ(CountPixels(RenderWidget(fButton), FrameColor(3)), 56 * 22);
}

TEST_F(SkinButton, TextsNeedSettingsAndTheFirstSkinKeepsThem)
{
    const QImage lBare = RenderWidget(fButton);
    fButton->SetText("A long caption on one line");
    fButton->SetTextAdditional("more");
    EXPECT_EQ(RenderWidget(fButton), lBare);

    fButton->SetSkinBtnHost(&fSkin);
    fButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Transparent);
    EXPECT_EQ(fButton->TextSettings(), &fSkin.TextSettings);

    fButton->SetTextAdditional({});
    fButton->SetButtonWidthFromText(10);
    EXPECT_GT(InkBounds(RenderWidget(fButton)).width(), fButton->width() - 14);
    fButton->SetButtonWidthFromText(400);
    EXPECT_EQ(fButton->width(), 400);
}

TEST_F(SkinButton, HeldSpaceClicksOnceOnRelease)
{
    tSignalCount lClicks(fButton, &tCtrlBase::OnClick);
    fButton->setFocus();
    KeyPress(Qt::Key_Space);
    KeyAutoRepeat(Qt::Key_Space, 3);
    EXPECT_EQ(fButton->CurrentState(), bsDown);
    EXPECT_EQ(lClicks.Take(), 0);
    KeyRelease(Qt::Key_Space);
    EXPECT_EQ(lClicks.Take(), 1);

    KeyPress(Qt::Key_Space);
    fButton->clearFocus();
    EXPECT_EQ(fButton->CurrentState(), bsNormal);
    fButton->setFocus();
    KeyRelease(Qt::Key_Space);
    MousePress(fButton);
    KeyClick(Qt::Key_Space);
    EXPECT_EQ(lClicks.Take(), 0);
    MouseRelease(fButton);
}

TEST_F(SkinButton, NavigationKeysGoToTheListener)
{
    auto* lOther = fWindow.Add<tCtrlSkinBtnInternal>({200, 20});
    fButton->setFocus();
    KeyClick(Qt::Key_Tab);
    EXPECT_TRUE(lOther->hasFocus()) << "without a listener, Tab must not be trapped";

    std::vector<std::pair<tButtonNavigation, bool>> lSeen;
    lOther->SetTag(7);
    QObject::connect(lOther, &tCtrlSkinBtnBase::OnButtonNavigation, [&](int aID, tButtonNavigation aKey, bool aDown) {
        EXPECT_EQ(aID, 7);
        lSeen.emplace_back(aKey, aDown);
    });
    KeyClick(Qt::Key_Left, Qt::ShiftModifier);
    KeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    KeyClick(Qt::Key_Down);
    EXPECT_THAT(lSeen, ElementsAre(Pair(bnTabBwd, true), Pair(bnTabBwd, false), Pair(bnDownArrow, true),
                                   Pair(bnDownArrow, false)));
    EXPECT_TRUE(lOther->hasFocus());
}

TEST_F(SkinButton, FocusShowsOnlyForTheKeyboard)
{
    fButton->SetSkinBtnHost(&fSkin);
    const QImage lPlain = RenderWidget(fButton);
    MouseClick(fButton);
    EXPECT_EQ(RenderWidget(fButton), lPlain);
    KeyClick(Qt::Key_Left);
    EXPECT_NE(RenderWidget(fButton), lPlain);
}

TEST_F(SkinButton, FollowsItsAction)
{
    QAction lAction("&Undo");
    lAction.setCheckable(true);
    fButton->SetAction(&lAction);
    EXPECT_EQ(fButton->Text(), "Undo");
    MouseClick(fButton);
    EXPECT_TRUE(fButton->Checked());

    fButton->SetActionTextLinksToHint(true);
    lAction.setText("Redo");
    EXPECT_EQ(fButton->toolTip(), "Redo");
    EXPECT_EQ(fButton->Text(), "");
    lAction.setEnabled(false);
    EXPECT_EQ(fButton->CurrentState(), bsDisabled);
    lAction.setVisible(false);
    EXPECT_TRUE(fButton->isHidden());
}

TEST_F(SkinButton, IconLiesWhereItsAlignmentSays)
{
    auto* lIcon = fWindow.Add<tCtrlSkinBtnIcon>({200, 20}, DataModule_Styling().SkinBtnHost_Transparent,
                                                tVectorSymbolID::vsStopSquare);
    using enum tVectorSymbolAlign;
    const std::tuple<tVectorSymbolAlign, int, int> lCases[] = {
        {vsaCenter, 0, 37}, {vsaLeading, 10, 7}, {vsaTrailing, -10, 67}};
    for (const auto& [lAlign, lOffset, lLeft] : lCases) {
        lIcon->SetVectorSymbolHorizAlign(lAlign);
        lIcon->SetVectorSymbolOffset(QPointF(lOffset, 2));
        EXPECT_EQ(InkBounds(RenderWidget(lIcon)), QRect(lLeft, 14, 6, 6));
    }
}

TEST_F(SkinButton, AToolIconStandsInTheMiddleAndAnArrowIsNotSmallBesideTheBin)
{
    // The arrows are drawn above their origin and smaller than the bin, which is drawn about it
    auto* lIcon =
        fWindow.Add<tCtrlSkinBtnIcon>({200, 20}, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsBin);
    lIcon->resize(80, 40);
    std::map<tVectorSymbolID, QRectF> lInks;
    for (const tVectorSymbolID lSymbol :
         {tVectorSymbolID::vsArrowUp, tVectorSymbolID::vsArrowDown, tVectorSymbolID::vsBin}) {
        lIcon->SetVectorSymbolID(lSymbol);
        lIcon->SetToolSymbolScale(1);
        const QRectF lInk = lInks[lSymbol] = InkBounds(RenderWidget(lIcon));
        EXPECT_NEAR(lInk.center().x(), 40, 1) << static_cast<int>(lSymbol);
        EXPECT_NEAR(lInk.center().y(), 20, 1) << static_cast<int>(lSymbol);
    }
    const double lBin = lInks[tVectorSymbolID::vsBin].height();
    for (const tVectorSymbolID lArrow : {tVectorSymbolID::vsArrowUp, tVectorSymbolID::vsArrowDown})
        EXPECT_GT(lInks[lArrow].height(), lBin / 2) << static_cast<int>(lArrow);
}

TEST_F(SkinButton, SegmentedListIsOneChoice)
{
    auto* lList = fWindow.Add<tCtrlSkinBtnSegmentedList>({20, 100}, 3);
    lList->resize(100, 24);
    tSignalCount lChanges(lList, &tCtrlSkinBtnSegmentedList::OnChanged);
    EXPECT_EQ(lList->GetButton(2)->geometry(), QRect(66, 0, 33, 24));

    MouseClick(lList->GetButton(0));
    MouseClick(lList->GetButton(2));
    lList->SetItemIndex(2);
    lList->SetItemIndex(3);
    EXPECT_EQ(lChanges.Take(), 2);
    EXPECT_FALSE(lList->GetButton(0)->Checked());
    EXPECT_TRUE(lList->GetButton(2)->Checked());

    lList->SetButtonCount(2);
    lList->SetItemIndex(-5);
    EXPECT_EQ(lList->ItemIndex(), -1);
    EXPECT_EQ(lChanges.Take(), 1);
    EXPECT_EQ(lList->GetButton(1)->ButtonPosInGroup(), tButtonPosInGroup::pigRight);
}

TEST_F(SkinButton, AWhiteIconStaysInViewOnTheResultsButtonsInEveryState)
{
    auto* lButton = fWindow.Add<tCtrlSkinBtn>({44, 30});
    lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    QImage lIcon(24, 24, QImage::Format_ARGB32);
    lIcon.fill(Qt::white);
    lButton->SetIconImage(lIcon);
    const QPoint lGround(3, 15);  // beside the icon, inside the rounded edge
    for (const bool lChecked : {false, true}) {
        lButton->SetChecked(lChecked);
        EXPECT_LT(QColor::fromRgba(PixelAt(lButton, lGround)).lightness(), 160) << "checked: " << lChecked;
        EXPECT_EQ(PixelAt(lButton, lButton->rect().center()), 0xFFFFFFFF);
    }
}
