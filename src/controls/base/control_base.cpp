#include "controls/base/control_base.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

using enum tSkinState;

tCtrlDoubleBuffer::tCtrlDoubleBuffer(QWidget* aParent) : QWidget(aParent)
{
    setMouseTracking(true);
}

void tCtrlDoubleBuffer::SetDoubleBufferEnabled(bool aEnabled)
{
    SetAndRepaint(fDoubleBufferEnabled, aEnabled);
}

void tCtrlDoubleBuffer::FullRepaint()
{
    fNeedsRender = true;
    update();
}

QRectF tCtrlDoubleBuffer::TargetRect() const
{
    return rect() - (QMargins() + fTouchTargetExpansion);
}

void tCtrlDoubleBuffer::SetTouchTargetExpansion(int aBorder)
{
    SetAndRepaint(fTouchTargetExpansion, aBorder);
}

void tCtrlDoubleBuffer::SetPreferredSize(QSize aSize)
{
    fPreferredSize = aSize;
    resize(aSize);
    updateGeometry();
}

void tCtrlDoubleBuffer::SetDisableFocusEffect(bool aDisable)
{
    SetAndRepaint(fDisableFocusEffect, aDisable);
}

void tCtrlDoubleBuffer::InternalPaint(tCanvas&) {}

bool tCtrlDoubleBuffer::IsTabPress(const QEvent& aEvent)
{
    if (aEvent.type() != QEvent::KeyPress)
        return false;
    const int lKey = static_cast<const QKeyEvent&>(aEvent).key();
    return lKey == Qt::Key_Tab || lKey == Qt::Key_Backtab;
}

bool tCtrlDoubleBuffer::event(QEvent* aEvent)
{
    return Guarded(metaObject()->className(), [&] { return QWidget::event(aEvent); }).value_or(true);
}

void tCtrlDoubleBuffer::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    if (!fDoubleBufferEnabled) {
        PaintWith(lPainter);
        return;
    }

    const double lScale = lPainter.deviceTransform().m22();
    const QSize lPixels(Round(width() * lScale), Round(height() * lScale));
    if (lPixels.isEmpty())
        return;
    if (fNeedsRender || fBufferBitmap.size() != lPixels)
        RenderBuffer(lPixels);
    lPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    lPainter.drawImage(QRectF(rect()), fBufferBitmap);
}

void tCtrlDoubleBuffer::PaintWith(QPainter& aPainter)
{
    tCanvas lCanvas(aPainter);
    Guarded(QByteArray(metaObject()->className()) + ".Paint", [&] { InternalPaint(lCanvas); });
}

void tCtrlDoubleBuffer::RenderBuffer(QSize aPixels)
{
    fNeedsRender = false;
    if (fBufferBitmap.size() != aPixels)
        fBufferBitmap = QImage(aPixels, QImage::Format_ARGB32_Premultiplied);
    fBufferBitmap.fill(Qt::transparent);

    QPainter lPainter(&fBufferBitmap);
    const double lTargetScale = static_cast<double>(aPixels.height()) / height();
    lPainter.scale(lTargetScale, lTargetScale);
    PaintWith(lPainter);
}

void tCtrlDoubleBuffer::resizeEvent(QResizeEvent*)
{
    fNeedsRender = true;
}

void tCtrlDoubleBuffer::focusInEvent(QFocusEvent*)
{
    FullRepaint();
}

void tCtrlDoubleBuffer::focusOutEvent(QFocusEvent* aEvent)
{
    const bool lComesBack = aEvent->reason() == Qt::ActiveWindowFocusReason || aEvent->reason() == Qt::PopupFocusReason;
    if (!lComesBack)
        fDisableFocusEffect = false;
    FullRepaint();
}

tCtrlBase::tCtrlBase(QWidget* aParent) : tCtrlDoubleBuffer(aParent), fCurrentState(RestingState()) {}

tSkinState tCtrlBase::RestingState() const
{
    return isEnabled() ? bsNormal : bsDisabled;
}

void tCtrlBase::SetCurrentState(tSkinState aState)
{
    if (std::exchange(fCurrentState, aState) != aState)
        StateChanged();
}

void tCtrlBase::StateChanged()
{
    FullRepaint();
    emit OnStateChange(fCurrentState);
}

void tCtrlBase::Click()
{
    if (isEnabled())
        emit OnClick();
}

void tCtrlBase::CancelPress()
{
    fMouseIsDown = false;
    SetCurrentState(RestingState());
}

void tCtrlBase::mousePressEvent(QMouseEvent* aEvent)
{
    SetDisableFocusEffect(true);
    if (aEvent->button() == Qt::LeftButton) {
        fMouseIsDown = true;
        SetCurrentState(bsDown);
    }
}

void tCtrlBase::mouseMoveEvent(QMouseEvent* aEvent)
{
    aEvent->setAccepted(fMouseIsDown);
    // While the button is held, Qt sends moves in place of leave and enter events.
    if (!rect().contains(aEvent->position().toPoint()))
        SetCurrentState(RestingState());
    else if (fCurrentState == bsNormal)
        SetCurrentState(fMouseIsDown ? bsDown : bsHover);
}

void tCtrlBase::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    const bool lClicked = fMouseIsDown && rect().contains(aEvent->position().toPoint());
    const QPointer lAlive(this);
    CancelPress();
    if (lClicked && lAlive)
        Click();
}

void tCtrlBase::enterEvent(QEnterEvent*)
{
    emit OnMouseEnter();
}

void tCtrlBase::leaveEvent(QEvent*)
{
    SetCurrentState(RestingState());
    emit OnMouseLeave();
}

void tCtrlBase::hideEvent(QHideEvent*)
{
    CancelPress();  // its release will never come
}

void tCtrlBase::changeEvent(QEvent* aEvent)
{
    tCtrlDoubleBuffer::changeEvent(aEvent);
    if (aEvent->type() == QEvent::EnabledChange)
        CancelPress();
}
