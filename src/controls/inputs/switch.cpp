#include "controls/inputs/switch.h"

#include "controls/base/canvas.h"

#include <QKeyEvent>

namespace {

constexpr QSize cSwitchSize(50, 22);
constexpr int cSlideTicks = 5;
constexpr int cTickMs = 40;

constexpr double cCornerRadius = 10;
constexpr double cKnobInset = 5;
constexpr double cEdgeThickness = 2;
constexpr tAlphaColor cDisabledKnob = 0xFFA0A0A0;

}  // namespace

tCtrlSwitch::tCtrlSwitch(QWidget* aParent) : tCtrlBase(aParent), fTimer([this] { AnimationTick(); })
{
    SetPreferredSize(cSwitchSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void tCtrlSwitch::SetIsChecked(bool aChecked)
{
    SetAndRepaint(fIsChecked, aChecked);
}

void tCtrlSwitch::SetColors(const tSwitchColors& aColors)
{
    fColors = aColors;
    FullRepaint();
}

void tCtrlSwitch::SetDrawNewApproach(bool aNewApproach)
{
    SetAndRepaint(fDrawNewApproach, aNewApproach);
}

void tCtrlSwitch::Click()
{
    if (isEnabled())
        DoSwitch(!fIsChecked);
}

void tCtrlSwitch::DoSwitch(bool aChecked)
{
    if (aChecked == fIsChecked)
        return;
    SetIsChecked(aChecked);
    StartAnimation();
    emit OnSwitch();
}

void tCtrlSwitch::StartAnimation()
{
    fTicksLeft = cSlideTicks;
    fTimer.Start(cTickMs);
}

void tCtrlSwitch::AnimationTick()
{
    if (--fTicksLeft <= 0)
        fTimer.Stop();
    FullRepaint();
}

double tCtrlSwitch::KnobPosition() const
{
    const double lWayLeft = static_cast<double>(fTicksLeft) / cSlideTicks;
    return fIsChecked ? 1 - lWayLeft : lWayLeft;
}

void tCtrlSwitch::InternalPaint(tCanvas& aCanvas)
{
    const tSkinState lState = CurrentState();
    const bool lSolid = fIsChecked || lState == tSkinState::bsDown;
    QRectF lRect = TargetRect();
    if (lSolid || fDrawNewApproach) {
        aCanvas.SetFill((fIsChecked ? fColors.Checked : fColors.Unchecked)[lState]);
        aCanvas.FillRoundRect(lRect, cCornerRadius);
    }
    if (!lSolid || fDrawNewApproach) {
        lRect -= QMarginsF() + cEdgeThickness / 2;
        aCanvas.SetStroke(fColors.Edge[lState], cEdgeThickness);
        aCanvas.DrawRoundRect(lRect, cCornerRadius - 1);
    }

    const QRectF lTrack = lRect - (QMarginsF() + cKnobInset);
    const double lSide = lTrack.height();
    aCanvas.SetFill(ShowsFocusEffect() ? fColors.Focus : isEnabled() ? colors::cWhite : cDisabledKnob);
    aCanvas.FillRoundRect({lTrack.left() + KnobPosition() * (lTrack.width() - lSide), lTrack.top(), lSide, lSide},
                          cKnobInset);
}

void tCtrlSwitch::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (!aEvent->isAutoRepeat())
            DoSwitch(!fIsChecked);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up: DoSwitch(false); break;
    case Qt::Key_Right:
    case Qt::Key_Down: DoSwitch(true); break;
    default: aEvent->ignore();
    }
}
