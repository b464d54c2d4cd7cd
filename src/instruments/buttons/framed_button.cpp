#include "instruments/buttons/framed_button.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr tAlphaColor cUnselectedFrame = colors::cSilver;
constexpr double cFrameXRadius = 6;
constexpr double cFrameYRadius = 4;

}  // namespace

tButtonFrame::tButtonFrame(QWidget* aParent) : QWidget(aParent), fFillColor(cUnselectedFrame)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void tButtonFrame::SetFillColor(tAlphaColor aColor)
{
    if (std::exchange(fFillColor, aColor) != aColor)
        update();
}

void tButtonFrame::SetOutlineColor(tAlphaColor aColor)
{
    if (std::exchange(fOutlineColor, aColor) != aColor)
        update();
}

void tButtonFrame::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(Qt::NoPen);
    lPainter.setBrush(ToQColor(fFillColor));
    lPainter.drawRoundedRect(QRectF(rect()), cFrameXRadius, cFrameYRadius);
    if (qAlpha(fOutlineColor) != 0) {
        lPainter.setPen(QPen(ToQColor(fOutlineColor), 2));
        lPainter.setBrush(Qt::NoBrush);
        lPainter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cFrameXRadius, cFrameYRadius);
    }
}

tCtrlSkinBtnFramed::tCtrlSkinBtnFramed(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlSkinBtnInternal(aParent, aTextSettings), fFrame(new tButtonFrame(aParent)),
      fBlinkTimer([this] { Guarded("tCtrlSkinBtnFramed.BlinkTimerOnTimer", [this] { BlinkTimerOnTimer(); }); })
{
    PlaceFrame();
}

tCtrlSkinBtnFramed::~tCtrlSkinBtnFramed()
{
    delete fFrame;
}

void tCtrlSkinBtnFramed::SetBounds(const QRect& aBounds)
{
    setGeometry(aBounds);
    PlaceFrame();
}

void tCtrlSkinBtnFramed::SetFrameThickness(int aValue)
{
    fFrameThickness = aValue;
    PlaceFrame();
}

void tCtrlSkinBtnFramed::SetQuestionRelation(tQuestionRelation aValue)
{
    if (aValue == fQuestionRelation)
        return;
    fBlinkTimer.Stop();
    fQuestionRelation = aValue;
    if (fFrame)
        fFrame->SetFillColor(aValue == tQuestionRelation::qrNotSelected ? cUnselectedFrame
                                                                        : QuestionRelationColor(aValue));
    UpdateFrameVisibility();
    raise();
}

void tCtrlSkinBtnFramed::Blink()
{
    if (!isVisible() || !fFrame)
        return;
    fFrame->show();
    fBlinkTimer.Start(cBlinkIntervalMs);
}

void tCtrlSkinBtnFramed::BlinkTimerOnTimer()
{
    if (isVisible() && fFrame)
        fFrame->setVisible(fFrame->isHidden());
    if (++fBlinkTicks % 4 == 0) {
        fBlinkTimer.Stop();
        UpdateFrameVisibility();
    }
}

void tCtrlSkinBtnFramed::UpdateFrameVisibility()
{
    if (fFrame)
        fFrame->setVisible(!isHidden() && fQuestionRelation != tQuestionRelation::qrNotSelected);
}

void tCtrlSkinBtnFramed::PlaceFrame()
{
    if (!fFrame)
        return;
    fFrame->setGeometry(geometry().adjusted(-fFrameThickness, -fFrameThickness, fFrameThickness, fFrameThickness));
    fFrame->stackUnder(this);
}

void tCtrlSkinBtnFramed::mousePressEvent(QMouseEvent* aEvent)
{
    const QPointer lAlive(this);
    emit OnMouseDown(this, aEvent->button(), aEvent->modifiers(), aEvent->position());
    if (lAlive)
        tCtrlSkinBtnInternal::mousePressEvent(aEvent);
}

void tCtrlSkinBtnFramed::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const QPointer lAlive(this);
    tCtrlSkinBtnInternal::mouseReleaseEvent(aEvent);
    if (lAlive)
        emit OnMouseUp(this, aEvent->button(), aEvent->modifiers(), aEvent->position());
}

void tCtrlSkinBtnFramed::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    // The second click of a double click is a press of its own.
    mousePressEvent(aEvent);
}

void tCtrlSkinBtnFramed::moveEvent(QMoveEvent* aEvent)
{
    tCtrlSkinBtnInternal::moveEvent(aEvent);
    PlaceFrame();
}

void tCtrlSkinBtnFramed::resizeEvent(QResizeEvent* aEvent)
{
    tCtrlSkinBtnInternal::resizeEvent(aEvent);
    PlaceFrame();
}

void tCtrlSkinBtnFramed::showEvent(QShowEvent* aEvent)
{
    tCtrlSkinBtnInternal::showEvent(aEvent);
    UpdateFrameVisibility();
}

void tCtrlSkinBtnFramed::hideEvent(QHideEvent* aEvent)
{
    tCtrlSkinBtnInternal::hideEvent(aEvent);
    UpdateFrameVisibility();
}
