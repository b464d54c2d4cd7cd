#include "instruments/images/images_background.h"

#include "controls/base/canvas.h"

#include <QPainter>
#include <QWidget>

void tImagesBackground::Draw(tCanvas& aCanvas, const tRect& aSource, const tRect& aTarget) const
{
    if (Picture.isNull())
        aCanvas.Painter().fillRect(aTarget.ToQRect(), ToQColor(Color));
    else if (Stretched)
        aCanvas.DrawBitmap(Picture, aTarget.ToQRectF());
    else
        aCanvas.DrawBitmap(Picture, QRectF(aSource.Left, aSource.Top, aTarget.Width(), aTarget.Height()),
                           aTarget.ToQRectF());
}

void tImagesBackground::Draw(tCanvas& aCanvas, const QWidget& aControl) const
{
    const tRect lRect = tRect::From(aControl.rect());
    Draw(aCanvas, lRect, lRect);
}
