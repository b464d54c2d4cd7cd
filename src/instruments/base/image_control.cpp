#include "instruments/base/image_control.h"

#include "controls/base/canvas.h"

void tCtrlImage::InternalPaint(tCanvas& aCanvas)
{
    if (fBitmapImage.isNull())
        return;
    const QRectF lRoom = contentsRect();
    const double lFitting = lRoom.height() / fBitmapImage.height();
    const double lScale = lFitting >= cPictureScale ? cPictureScale : fFluidResize ? lFitting : cPictureScale / 2;
    QRectF lTarget(QPointF(), QSizeF(fBitmapImage.size()) * lScale);
    lTarget.moveCenter({width() / 2.0, lRoom.center().y()});
    aCanvas.DrawBitmap(fBitmapImage, lTarget);
}
