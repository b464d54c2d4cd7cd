#include "screens/common/rectangle.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor ColorOf(tAlphaColor aColor)
{
    return QColor::fromRgba(aColor);
}

}  // namespace

tRectangle::tRectangle(QWidget* aParent, tAlphaColor aFill, tAlphaColor aStroke, double aStrokeThickness,
                       double aCornerRadius)
    : QWidget(aParent), fFill(aFill), fStroke(aStroke), fStrokeThickness(aStrokeThickness), fCornerRadius(aCornerRadius)
{
}

void tRectangle::SetFill(tAlphaColor aFill)
{
    fFill = aFill;
    update();
}

void tRectangle::SetStroke(tAlphaColor aStroke, double aThickness)
{
    fStroke = aStroke;
    fStrokeThickness = aThickness;
    update();
}

void tRectangle::SetClientAligned(bool aAligned)
{
    if (aAligned == fClientAligned)
        return;
    fClientAligned = aAligned;
    if (QWidget* const lParent = parentWidget()) {
        if (aAligned) {
            lParent->installEventFilter(this);
            setGeometry(lParent->rect());
        } else {
            lParent->removeEventFilter(this);
        }
    }
}

bool tRectangle::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (fClientAligned && aWatched == parentWidget() && aEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(aWatched, aEvent);
}

void tRectangle::paintEvent(QPaintEvent* /*aEvent*/)
{
    if (qAlpha(fFill) == 0 && (qAlpha(fStroke) == 0 || fStrokeThickness <= 0))
        return;
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::Antialiasing);
    const double lInset = fStrokeThickness > 0 ? fStrokeThickness / 2 : 0;
    const QRectF lRect = QRectF(rect()).adjusted(lInset, lInset, -lInset, -lInset);
    lPainter.setPen(fStrokeThickness > 0 && qAlpha(fStroke) ? QPen(ColorOf(fStroke), fStrokeThickness) : Qt::NoPen);
    lPainter.setBrush(qAlpha(fFill) ? QBrush(ColorOf(fFill)) : Qt::NoBrush);
    lPainter.drawRoundedRect(lRect, fCornerRadius, fCornerRadius);
}

void tRectangle::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    emit OnResize();
}

void tRectangle::mousePressEvent(QMouseEvent* aEvent)
{
    fPressed = aEvent->button() == Qt::LeftButton;
    aEvent->accept();
}

void tRectangle::mouseReleaseEvent(QMouseEvent* aEvent)
{
    aEvent->accept();
    if (fPressed && aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint())) {
        fPressed = false;
        emit OnClick();
    }
    fPressed = false;
}
