#include "controls/buttons/skin_button.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

using enum tButtonNavigation;
using enum tSkinState;

namespace {

constexpr QSize cDefaultSize(80, 30);
constexpr tAlphaColor cUnskinnedColor = 0xFF00BFFF;
constexpr tAlphaColor cFocusColor = 0x90FFFFFF;

// The parts of a stretched frame, in pixels.
constexpr int cStretchCap = 20;
constexpr int cStretchMiddle = 8;

/// Names the part that was being painted in the report of a failure.
enum class tPaintStep { Skin = 1, Strip = 2, Unskinned = 3, Icon = 5, Texts = 6, Focus = 7 };

tRoundCorners CornersOf(tButtonPosInGroup aPosition)
{
    using enum tButtonPosInGroup;
    const auto lRound = [aPosition](tButtonPosInGroup aSide, tButtonPosInGroup aOtherSide) {
        return aPosition == pigAlone || aPosition == aSide || aPosition == aOtherSide;
    };
    return {lRound(pigTop, pigLeft), lRound(pigTop, pigRight), lRound(pigBottom, pigRight), lRound(pigBottom, pigLeft)};
}

}  // namespace

tCtrlSkinBtnBase::tCtrlSkinBtnBase(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlBase(aParent), fTextSettings(aTextSettings)
{
    SetButtonSizeFromImage(0, 0);
}

void tCtrlSkinBtnBase::SetSkinBtnHost(const tSkinBtnHost* aHost)
{
    fSkinBtnHost = aHost;
    if (aHost && !fTextSettings)
        fTextSettings = &aHost->TextSettings;
}

void tCtrlSkinBtnBase::SetText(const QString& aText)
{
    SetAndRepaint(fText, aText);
}

void tCtrlSkinBtnBase::SetTextAdditional(const QString& aText)
{
    SetAndRepaint(fTextAdditional, aText);
}

void tCtrlSkinBtnBase::SetTextAdditionalYpos(int aY)
{
    SetAndRepaint(fTextAddY, aY);
}

void tCtrlSkinBtnBase::SetTextElideWidth(double aWidth)
{
    SetAndRepaint(fTextElideWidth, aWidth);
}

QString tCtrlSkinBtnBase::ShownText() const
{
    if (fTextElideWidth <= 0 || !fTextSettings)
        return fText;
    return tCanvasFont{fTextSettings->FontSize}.Elided(fText, fTextElideWidth);
}

QString tCtrlSkinBtnBase::Hint() const
{
    return toolTip().isEmpty() && ShownText() != fText ? fText : toolTip();
}

void tCtrlSkinBtnBase::SetChecked(bool aChecked)
{
    SetAndRepaint(fChecked, aChecked);
}

void tCtrlSkinBtnBase::SetImage(const QImage& aStrip)
{
    fButtonImage = aStrip;
    FullRepaint();
}

void tCtrlSkinBtnBase::SetImageScaling(double aScaling)
{
    SetAndRepaint(fImageScaling, aScaling);
}

void tCtrlSkinBtnBase::SetStretchImage(bool aStretch)
{
    SetAndRepaint(fStretchButtonImage, aStretch);
}

void tCtrlSkinBtnBase::SetIconImage(const QImage& aIcon)
{
    fIconImage = aIcon;
    FullRepaint();
}

void tCtrlSkinBtnBase::SetIconImageOffset(QPointF aOffset)
{
    SetAndRepaint(fIconImageOffset, aOffset);
}

void tCtrlSkinBtnBase::SetButtonPosInGroup(tButtonPosInGroup aPosition)
{
    SetAndRepaint(fButtonPosInGroup, aPosition);
}

void tCtrlSkinBtnBase::SetFocusRectIndent(const QMarginsF& aIndent)
{
    SetAndRepaint(fFocusRectIndent, aIndent);
}

void tCtrlSkinBtnBase::SetAction(QAction* aAction)
{
    if (fAction)
        disconnect(fAction, &QAction::changed, this, &tCtrlSkinBtnBase::FollowAction);
    fAction = aAction;
    if (fAction)
        connect(fAction, &QAction::changed, this, &tCtrlSkinBtnBase::FollowAction);
    FollowAction();
}

void tCtrlSkinBtnBase::SetActionTextLinksToHint(bool aLinksToHint)
{
    fActionTextLinksToHint = aLinksToHint;
    if (fAction && aLinksToHint)
        SetText({});
    FollowAction();
}

void tCtrlSkinBtnBase::FollowAction()
{
    if (!fAction)
        return;
    const QString lCaption = tProgStr::RemoveAmp(fAction->text());
    if (fActionTextLinksToHint) {
        setToolTip(lCaption);
    } else {
        SetText(lCaption);
        // An action without a tool tip of its own answers with its text.
        setToolTip(fAction->toolTip() == fAction->iconText() ? QString() : fAction->toolTip());
    }
    SetChecked(fAction->isChecked());
    setEnabled(fAction->isEnabled());
    if (parentWidget())
        setVisible(fAction->isVisible());
}

void tCtrlSkinBtnBase::SetButtonSizeFromImage(double aWidthOffset, double aHeightOffset)
{
    const QSize lFrame(fButtonImage.width() / 8, fButtonImage.height() / 2);
    SetPreferredSize(fButtonImage.isNull() ? cDefaultSize : lFrame + QSize(Round(aWidthOffset), Round(aHeightOffset)));
}

void tCtrlSkinBtnBase::SetButtonWidthFromText(int aMinWidth)
{
    if (fText.isEmpty() || !fTextSettings)
        return;
    const QMarginsF& lIndent = fTextSettings->TextRectIndent;
    const double lWidth = tCanvasFont{fTextSettings->FontSize}.TextWidth(fText) + lIndent.left() + lIndent.right();
    SetPreferredSize({std::max(aMinWidth, Trunc(std::ceil(lWidth))), height()});
}

void tCtrlSkinBtnBase::Click()
{
    const QPointer<QAction> lAction = isEnabled() ? fAction : nullptr;  // a listener may delete the button
    tCtrlBase::Click();
    if (lAction)
        lAction->trigger();
}

Qt::Alignment tCtrlSkinBtnBase::GetTextHorizAlign() const
{
    return fTextSettings ? fTextSettings->HorizAlign : Qt::AlignHCenter;
}

tCtrlSkinBtnBase::tStripFrame tCtrlSkinBtnBase::GetButtonImageOffset(tSkinState aState) const
{
    constexpr tPerSkinState<int> cFrame{.Normal = 0, .Down = 1, .Disabled = 3, .Hover = 2};
    const int lWidth = fButtonImage.width() / 4;
    return {lWidth, cFrame[aState] * lWidth};
}

tSkinState tCtrlSkinBtnBase::EffectiveState() const
{
    return fChecked && CurrentState() == bsNormal ? bsDown : CurrentState();
}

tAlphaColor tCtrlSkinBtnBase::StateTextColor() const
{
    return fTextSettings ? fTextSettings->StateColors[EffectiveState()] : colors::cBlack;
}

QRectF tCtrlSkinBtnBase::GetTextRect() const
{
    return fTextSettings ? TargetRect() - fTextSettings->TextRectIndent : TargetRect();
}

QRectF tCtrlSkinBtnBase::MeasureTextRect() const
{
    if (!fTextSettings)
        return GetTextRect();
    return tCanvasFont{fTextSettings->FontSize}.MeasureText(GetTextRect(), ShownText(), tTextWrap::Words,
                                                            GetTextHorizAlign() | fTextSettings->VertAlign);
}

void tCtrlSkinBtnBase::InternalPaint(tCanvas& aCanvas)
{
    using enum tPaintStep;
    tPaintStep lStep = fSkinBtnHost ? Skin : fButtonImage.isNull() ? Unskinned : Strip;
    try {
        PaintBackground(aCanvas);
        lStep = Icon;
        PaintIcon(aCanvas);
        lStep = Texts;
        PaintTexts(aCanvas);
        lStep = Focus;
        PaintFocusRect(aCanvas);
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("tCtrlSkinBtnBase.InternalPaint: Step:%d failed", lStep));
    }
}

void tCtrlSkinBtnBase::PaintBackground(tCanvas& aCanvas) const
{
    if (fSkinBtnHost) {
        fSkinBtnHost->Paint(aCanvas, TargetRect(), EffectiveState(), CornersOf(fButtonPosInGroup));
    } else if (!fButtonImage.isNull()) {
        PaintStripFrame(aCanvas);
    } else {
        aCanvas.SetFill(cUnskinnedColor);
        aCanvas.FillRect(TargetRect());
    }
}

void tCtrlSkinBtnBase::PaintStripFrame(tCanvas& aCanvas) const
{
    const tStripFrame lFrame = GetButtonImageOffset(EffectiveState());
    const QRectF lTarget = TargetRect();
    const double lScale = fImageScaling * cPictureScale;
    if (!fStretchButtonImage) {
        const QRectF lSource(lFrame.Offset, 0, lFrame.Width, fButtonImage.height());
        aCanvas.DrawBitmap(fButtonImage, lSource, {lTarget.topLeft(), lSource.size() * lScale});
        return;
    }

    const auto lDrawPart = [&](int aSourceX, int aSourceWidth, double aX, double aWidth) {
        aCanvas.DrawBitmap(fButtonImage, QRectF(lFrame.Offset + aSourceX, 0, aSourceWidth, fButtonImage.height()),
                           {aX, lTarget.top(), aWidth, lTarget.height()});
    };
    const double lCap = cStretchCap * lScale;
    lDrawPart(0, cStretchCap, lTarget.left(), lCap);
    lDrawPart(cStretchCap, cStretchMiddle, lTarget.left() + lCap, lTarget.width() - 2 * lCap);
    lDrawPart(cStretchCap + cStretchMiddle, cStretchCap, lTarget.right() - lCap, lCap);
}

void tCtrlSkinBtnBase::PaintIcon(tCanvas& aCanvas) const
{
    // The icon is drawn at twice its size, and at half of that in whole pixels.
    const int lWidth = fIconImage.width() / 2;
    const int lHeight = fIconImage.height() / 2;
    QRectF lTarget(0, 0, lWidth, lHeight);
    lTarget.moveCenter(TargetRect().center() + fIconImageOffset);
    aCanvas.DrawBitmap(fIconImage, lTarget);
}

void tCtrlSkinBtnBase::PaintTexts(tCanvas& aCanvas) const
{
    if (!fTextSettings)
        return;
    aCanvas.SetFont({fTextSettings->FontSize});
    aCanvas.SetFill(StateTextColor());
    aCanvas.FillText(GetTextRect(), ShownText(), tTextWrap::Words, GetTextHorizAlign() | fTextSettings->VertAlign);
    aCanvas.SetFill(fTextSettings->StateColors.Normal);
    aCanvas.FillText(GetTextRect().translated(0, fTextAddY), fTextAdditional, tTextWrap::Words,
                     GetTextHorizAlign() | Qt::AlignTop);
}

void tCtrlSkinBtnBase::PaintFocusRect(tCanvas& aCanvas) const
{
    if (!ShowsFocusEffect() || EffectiveState() == bsDown)
        return;
    aCanvas.SetStroke(cFocusColor, 1, Qt::DashLine);
    aCanvas.DrawRect(TargetRect() - (fFocusRectIndent - 0.5));  // on the centres of pixels
    aCanvas.SetStroke(cFocusColor, 1);
}

tButtonNavigation tCtrlSkinBtnBase::NavigationOf(const QKeyEvent& aEvent) const
{
    const bool lPlain = !(aEvent.modifiers() & ~Qt::KeypadModifier);
    switch (aEvent.key()) {
    case Qt::Key_Space: return MouseIsDown() ? bnNone : bnSpace;
    case Qt::Key_Backtab: return bnTabBwd;
    case Qt::Key_Tab: return aEvent.modifiers().testFlag(Qt::ShiftModifier) ? bnTabBwd : bnTabFwd;
    case Qt::Key_Left: return lPlain ? bnLeftArrow : bnNone;
    case Qt::Key_Right: return lPlain ? bnRightArrow : bnNone;
    case Qt::Key_Up: return lPlain ? bnUpArrow : bnNone;
    case Qt::Key_Down: return lPlain ? bnDownArrow : bnNone;
    default: return bnNone;
    }
}

void tCtrlSkinBtnBase::keyPressEvent(QKeyEvent* aEvent)
{
    aEvent->ignore();
    if (!hasFocus())
        return;
    SetDisableFocusEffect(false);
    const tButtonNavigation lNavigation = NavigationOf(*aEvent);
    if (lNavigation == bnNone)
        return;

    aEvent->accept();
    if (lNavigation == bnSpace) {
        if (aEvent->isAutoRepeat())
            return;
        fSpaceIsDown = true;
        SetCurrentState(bsDown);
    }
    emit OnButtonNavigation(Tag(), lNavigation, true);
}

void tCtrlSkinBtnBase::keyReleaseEvent(QKeyEvent* aEvent)
{
    aEvent->ignore();
    const tButtonNavigation lNavigation = NavigationOf(*aEvent);
    if (lNavigation == bnNone || aEvent->isAutoRepeat())
        return;

    const QPointer lAlive(this);
    // A space that went down elsewhere, before the focus came here, is no click.
    if (lNavigation == bnSpace && std::exchange(fSpaceIsDown, false)) {
        CancelPress();
        Click();
    }
    if (lAlive)
        emit OnButtonNavigation(Tag(), lNavigation, false);
    else
        aEvent->accept();  // Qt must not look for the parent of a deleted widget
}

void tCtrlSkinBtnBase::focusOutEvent(QFocusEvent* aEvent)
{
    fSpaceIsDown = false;
    if (CurrentState() == bsDown)
        CancelPress();
    tCtrlBase::focusOutEvent(aEvent);
}

bool tCtrlSkinBtnBase::event(QEvent* aEvent)
{
    static const auto cNavigationSignal = QMetaMethod::fromSignal(&tCtrlSkinBtnBase::OnButtonNavigation);
    if (IsTabPress(*aEvent) && isSignalConnected(cNavigationSignal)) {
        Guarded("tCtrlSkinBtnBase.KeyDown", [&] { keyPressEvent(static_cast<QKeyEvent*>(aEvent)); });
        return true;
    }
    if (aEvent->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (const QString lHint = Hint(); !lHint.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(aEvent)->globalPos(), lHint, this);
            return true;
        }
    }
    return tCtrlBase::event(aEvent);
}

tCtrlSkinBtnInternal::tCtrlSkinBtnInternal(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlSkinBtnBase(aParent, aTextSettings)
{
    setFocusPolicy(Qt::StrongFocus);
}

tCtrlSkinBtnBase::tStripFrame tCtrlSkinBtn5State::GetButtonImageOffset(tSkinState aState) const
{
    const tPerSkinState<int> lFrame{.Normal = 0, .Down = 1, .Disabled = 4, .Hover = Checked() ? 2 : 3};
    const int lWidth = Image().width() / 5;
    return {lWidth, lFrame[aState] * lWidth};
}
