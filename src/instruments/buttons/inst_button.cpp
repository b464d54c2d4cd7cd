#include "instruments/buttons/inst_button.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"

#include <cmath>

namespace {

constexpr int cUnitHeight = 30;
constexpr int cSmallUnitHeight = 16;
constexpr int cCaptionRoom = 10;
constexpr int cCaptionMinX = 5;

}  // namespace

tInstButton::tInstButton(tInstrumentType aType, QWidget* aParent) : tInstLimited(aType, aParent)
{
    fButtonTextSettings.StateColors = {
        .Normal = 0xFFEEEEEE, .Down = 0xFFC0C0C0, .Disabled = 0xFF808080, .Hover = 0xFFEEFFEE};
    fButtonHeight = UnitsToHeight(1.5);
    fForcedHeight = fButtonHeight + 2 * fBtnBorderSpacing;
    setFocusPolicy(Qt::TabFocus);
}

double tInstButton::SmallFontSize(double aSize)
{
    return aSize > 12 ? Trunc(std::sqrt(aSize / 10) * 10) : aSize - 2;
}

int tInstButton::UnitsToHeight(double aUnits) const
{
    return Round(aUnits * (IsSmallSize() ? cSmallUnitHeight : cUnitHeight));
}

void tInstButton::SetButtonCount(int aCount)
{
    while (ButtonCount() < aCount) {
        tCtrlSkinBtnFramed* lButton = CreateButton(ButtonCount(), nullptr);
        fBtnList.push_back(lButton);
    }
    while (ButtonCount() > std::max(aCount, 0)) {
        // The button may be the one whose click is being handled.
        tCtrlSkinBtnFramed* lButton = fBtnList.back();
        fBtnList.pop_back();
        lButton->disconnect(this);
        lButton->hide();
        lButton->deleteLater();
    }
    if (aCount <= 0)
        fForcedHeight = 2 * fBtnBorderSpacing + fButtonHeight;
}

tCtrlSkinBtnFramed* tInstButton::CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton)
{
    // A button follows its instrument's enabled state as a child widget does. Setting it here would disable it for
    // good when it is made while the instrument, or a screen around it, is disabled.
    tCtrlSkinBtnFramed* lButton = aButton ? aButton : new tCtrlSkinBtnFramed(this, &fButtonTextSettings);
    lButton->SetTag(aIndex);
    lButton->SetStretchImage(true);
    lButton->SetSkinBtnHost(fButtonLayoutHost);
    lButton->SetFrameThickness(fFrameThickness);
    ConnectButton(lButton);
    lButton->show();
    return lButton;
}

void tInstButton::ConnectButton(tCtrlSkinBtnFramed* aButton)
{
    ConnectGuarded(aButton, &tCtrlSkinBtnBase::OnButtonNavigation, this, "tInstButton.DoButtonNavigation",
                   [this](int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent) {
                       DoButtonNavigation(aButtonID, aNavigation, aIsKeyDownEvent);
                   });
    ConnectGuarded(aButton, &tCtrlBase::OnClick, this, "tInstButton.ButtonClick",
                   [this, aButton] { ButtonClick(aButton); });
    ConnectGuarded(aButton, &tCtrlSkinBtnFramed::OnMouseDown, this, "tInstButton.ButtonMouseDown",
                   [this](tCtrlSkinBtnFramed* aSender, Qt::MouseButton aWhich, Qt::KeyboardModifiers aShift,
                          QPointF aAt) { ButtonMouseDown(aSender, aWhich, aShift, aAt); });
    ConnectGuarded(aButton, &tCtrlSkinBtnFramed::OnMouseUp, this, "tInstButton.ButtonMouseUp",
                   [this](tCtrlSkinBtnFramed* aSender, Qt::MouseButton aWhich, Qt::KeyboardModifiers aShift,
                          QPointF aAt) { ButtonMouseUp(aSender, aWhich, aShift, aAt); });
}

void tInstButton::SetFocusedButton(int aIndex)
{
    const int lIndex = std::max(aIndex, 0);
    if (lIndex < ButtonCount() && Button(lIndex)->isVisible())
        Button(lIndex)->setFocus(Qt::OtherFocusReason);
}

bool tInstButton::ProcessKeyboardShortcut(const tKeyboardShortCut& aShortcut)
{
    if (!aShortcut.IsSet()) {
        WarnInternal("tInstButton.ProcessKeyboardShortcut: ShortCut not set");
        return false;
    }
    for (tCtrlSkinBtnFramed* lButton : std::vector(fBtnList)) {
        // A button that the student cannot see cannot be pressed, neither are its keys.
        if (lButton->isVisible() && lButton->KeyboardShortcut().IsSame(aShortcut)) {
            ButtonMouseDown(lButton, Qt::LeftButton, {}, {});
            return true;
        }
    }
    return false;
}

void tInstButton::SetBounds(const QRect& aBounds)
{
    const QRect lBounds(aBounds.topLeft(), QSize(aBounds.width(), Round(fForcedHeight)));
    const bool lSameSize = lBounds.size() == size();
    const bool lNewHeight = lBounds.height() != height();
    setGeometry(lBounds);
    // A hidden control hears of its new size only when it is shown, and its owner may ask for its height before.
    if (!isVisible() && !lSameSize)
        Resized();
    if (lNewHeight && fOnHeightChange)
        fOnHeightChange();
}

void tInstButton::ApplyForcedHeight(double aHeightBefore)
{
    if (fForcedHeight != aHeightBefore)
        SetBounds(geometry());
}

void tInstButton::SetFrameThickness(int aValue)
{
    fFrameThickness = aValue;
    for (tCtrlSkinBtnFramed* lButton : fBtnList)
        lButton->SetFrameThickness(aValue);
}

void tInstButton::SetButtonBorderSpacing(int aValue)
{
    if (aValue == fBtnBorderSpacing)
        return;
    fBtnBorderSpacing = aValue;
    fActualButtonSpacing = aValue;
    LayoutButtons();
}

void tInstButton::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstLimited::SetScreenSizeAdaption(aValue);
    if (!IsSmallSize())
        return;
    fButtonTextSettings.TextRectIndent.setTop(0);
    fButtonTextSettings.TextRectIndent.setBottom(0);
    QMargins lMargins = contentsMargins();
    lMargins.setLeft(lMargins.left() / 2);
    lMargins.setRight(lMargins.right() / 2);
    setContentsMargins(lMargins);
}

void tInstButton::SetInstrumentManager(tMngrBaseGlobal* aManager)
{
    if (aManager == InstrumentManager())
        return;
    tInstLimited::SetInstrumentManager(aManager);
    if (!aManager)
        SetButtonCount(0);
}

void tInstButton::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstLimited::ProcessManagerEvent(aSender, aEvent, aData);
    // The manager is gone: as after a detach, there is nothing to offer.
    if (!aSender && !InstrumentManager())
        SetButtonCount(0);
    if (aEvent != tInstEvent::ieKeyboardShortcut)
        return;
    tHandledKeyboardShortCut* lShortCut = aData.ShortCut();
    Assert(lShortCut != nullptr, "tInstButton.ProcessManagerEvent");
    if (!lShortCut->IsHandled)
        lShortCut->IsHandled = ProcessKeyboardShortcut(*lShortCut);
}

int tInstButton::GetMaxTextLength() const
{
    qsizetype lLongest = 0;
    for (const tCtrlSkinBtnFramed* lButton : fBtnList)
        lLongest = std::max(lLongest, lButton->Text().length());
    return static_cast<int>(lLongest);
}

double tInstButton::WidestText() const
{
    const tCanvasFont lFont{.Size = FontSize()};
    double lWidest = 0;
    for (const tCtrlSkinBtnFramed* lButton : fBtnList)
        lWidest = std::max(lWidest, lFont.TextWidth(lButton->Text()));
    return lWidest;
}

void tInstButton::CalcFontSize(bool aNarrow)
{
    const int lCount = ButtonCount();
    const int lLongest = GetMaxTextLength();
    double lSize = 0;
    if (lCount <= 3)
        lSize = lLongest <= 2 ? 80 : 30;
    else if (lLongest <= 14)
        lSize = 25;
    else if (IsSmallSize())
        lSize = lLongest > 15 && lCount > 20 ? 9 : 11;
    else
        lSize = aNarrow && lCount > 30 ? 15 : 16;
    SetFontSize(IsSmallSize() ? SmallFontSize(lSize) : lSize);
}

int tInstButton::CalcButtonWidth(bool aNarrow)
{
    const int lPadding = IsSmallSize() ? 8 : aNarrow ? 16 : 30;
    int lLeast = 120;
    if (ScreenSizeAdaption() == tScreenSizeAdaption::ssaSmall)
        lLeast = 90;
    else if (ScreenSizeAdaption() == tScreenSizeAdaption::ssaVerySmall)
        lLeast = ButtonCount() < 18 ? 90 : 60;
    const int lText = std::max(lLeast - lPadding, Round(WidestText()));
    if (lText <= fMaxButtonWidth)
        return lPadding + lText;
    // Too wide: the font shrinks until the widest text fits the widest button.
    SetFontSize(FontSize() * fMaxButtonWidth / lText);
    return lPadding + Round(WidestText());
}

void tInstButton::CalcButtonHeight(int aRows)
{
    const double lUnits = aRows <= 1 ? 4 : aRows == 2 ? 2 : aRows == 3 ? 1.5 : 1;
    fButtonHeight = UnitsToHeight(lUnits);
    if (aRows >= 2) {
        const double lCap = IsSmallSize() ? SmallFontSize(20) : 20;
        SetFontSize(std::min(FontSize(), lCap));
    }
}

int tInstButton::GetFirstRowTop() const
{
    if (!ShowCaption() || Caption().isEmpty())
        return fBtnBorderSpacing;
    return (IsSmallSize() ? fFrameThickness : fBtnBorderSpacing) + cCaptionRoom;
}

void tInstButton::LayoutButtons()
{
    LayoutDefaultGrid();
}

void tInstButton::LayoutDefaultGrid()
{
    const int lCount = ButtonCount();
    if (lCount == 0)
        return;
    const QMargins lMargins = contentsMargins();
    const int lWidth = width() - lMargins.left() - lMargins.right();
    const bool lNarrow = lWidth < 1000;
    CalcFontSize(lNarrow);
    const int lLeast = CalcButtonWidth(lNarrow);

    const int lSpacing = IsSmallSize() && lCount > 6 ? 2 * fFrameThickness : fBtnBorderSpacing;
    fActualButtonSpacing = lSpacing;
    const int lColumns = std::max((lWidth + lSpacing) / (lLeast + lSpacing), 1);
    const int lRows = (lCount - 1) / lColumns + 1;
    CalcButtonHeight(lRows);

    int lButtonWidth = 0;
    if (lRows > 1) {
        lButtonWidth = (lWidth - (lColumns - 1) * lSpacing) / lColumns;
    } else {
        lButtonWidth = std::min((lWidth - (lCount - 1) * lSpacing) / lCount, fMaxButtonWidth);
        if (lButtonWidth > 5 * fButtonHeight)
            lButtonWidth = std::max(5 * fButtonHeight, lLeast);
    }
    int lLeft = lMargins.left();
    if (fButtonAlignCenter && lRows == 1)
        lLeft += (lWidth + lSpacing - (lButtonWidth + lSpacing) * lCount) / 2;

    int lTop = GetFirstRowTop();
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const int lColumn = lIndex % lColumns;
        if (lColumn == 0 && lIndex > 0)
            lTop += fButtonHeight + lSpacing;
        Button(lIndex)->SetBounds({lLeft + lColumn * (lButtonWidth + lSpacing), lTop, lButtonWidth, fButtonHeight});
    }
    lTop += fButtonHeight + lSpacing;
    if (IsSmallSize())
        fForcedHeight = lTop;
    else
        fForcedHeight = lTop + 5;
    fMinWidth = 0;
    RepaintButtons();
}

void tInstButton::RepaintButtons()
{
    for (tCtrlSkinBtnFramed* lButton : fBtnList)
        lButton->FullRepaint();
}

void tInstButton::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    tInstLimited::PaintClient(aCanvas, aClientRect);
    if (ShowCaption())
        DrawCaption(aCanvas, cCaptionMinX, 1);
}

void tInstButton::focusInEvent(QFocusEvent* aEvent)
{
    tInstLimited::focusInEvent(aEvent);
    SetFocusedButton(0);
}

void tInstButton::Resized()
{
    tInstLimited::Resized();
    LayoutButtons();
}

void tInstButton::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    if (!aIsKeyDownEvent || aButtonID < 0 || aButtonID >= ButtonCount())
        return;
    const int lRowTop = Button(aButtonID)->y();
    const auto FocusIfOnRow = [&](int aIndex) {
        if (aIndex >= 0 && aIndex < ButtonCount() && Button(aIndex)->y() == lRowTop)
            SetFocusedButton(aIndex);
    };
    switch (aNavigation) {
    case tButtonNavigation::bnLeftArrow: FocusIfOnRow(aButtonID - 1); break;
    case tButtonNavigation::bnRightArrow: FocusIfOnRow(aButtonID + 1); break;
    case tButtonNavigation::bnUpArrow:
        if (aButtonID + 1 < ButtonCount())
            SetFocusedButton(aButtonID + 1);
        break;
    case tButtonNavigation::bnDownArrow:
        if (aButtonID > 0)
            SetFocusedButton(aButtonID - 1);
        break;
    default: break;
    }
}
