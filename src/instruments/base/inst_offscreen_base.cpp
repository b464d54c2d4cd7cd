#include "instruments/base/inst_offscreen_base.h"

#include "controls/base/canvas.h"
#include "music/lists/voice_list.h"

#include <QPainter>

tInstOffscreenBase::tInstOffscreenBase(tInstrumentType aType, QWidget* aParent, double aScreenScale)
    : tInstBase(aType, aParent), fScreenScale(aScreenScale)
{
    ResizeOffscreenBitmap({200, 200});
}

int tInstOffscreenBase::ClientXToBitmap(double aX) const
{
    return Round(fViewport.Left + fScreenScale * (aX - FrameRects().frClient.Left));
}

int tInstOffscreenBase::ClientYToBitmap(double aY) const
{
    return Round(fViewport.Top + fScreenScale * (aY - FrameRects().frClient.Top));
}

QPointF tInstOffscreenBase::BitmapToClient(tPoint aPoint) const
{
    return FrameRects().frClient.TopLeft().ToQPoint()
           + QPointF((aPoint - fViewport.TopLeft()).ToQPoint()) / fScreenScale;
}

void tInstOffscreenBase::DrawOffscreen(const std::function<void(tCanvas&)>& aDraw)
{
    if (fOffscreenBitmap.isNull())
        return;
    QPainter lPainter(&fOffscreenBitmap);
    tCanvas lCanvas(lPainter);
    aDraw(lCanvas);
}

void tInstOffscreenBase::ResizeOffscreenBitmap(QSize aSize)
{
    // Never empty, so that the extent along a scrolling axis is remembered.
    const QSize lSize = aSize.expandedTo({1, 1});
    if (lSize == fOffscreenBitmap.size())
        return;
    fOffscreenBitmap = QImage(lSize, QImage::Format_ARGB32_Premultiplied);
    fOffscreenBitmap.fill(Qt::transparent);
}

void tInstOffscreenBase::InvalidateBitmapRect(const tRect& aRect)
{
    if (!aRect.IsEmpty())
        update(QRectF(BitmapToClient(aRect.TopLeft()), BitmapToClient(aRect.BottomRight())).toAlignedRect());
}

void tInstOffscreenBase::Resized()
{
    tInstBase::Resized();
    const tRect& lClient = FrameRects().frClient;
    fViewport = tRect::FromSize(fCanHScroll ? fViewport.Left : 0, fCanVScroll ? fViewport.Top : 0,
                                Round(fScreenScale * lClient.Width()), Round(fScreenScale * lClient.Height()));
    ResizeOffscreenBitmap({fCanHScroll ? fOffscreenBitmap.width() : fViewport.Width(),
                           fCanVScroll ? fOffscreenBitmap.height() : fViewport.Height()});
}

void tInstOffscreenBase::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices) {
        tInstBase::PaintClient(aCanvas, aClientRect);
        return;
    }
    Guarded("tInstOffscreenBase.PaintClient", [&] {
        if (!lVoices->IsUpdating())
            PaintOffscreen(aClientRect);
        // Sized from the viewport, not the client: at a fractional scale the bitmap's pixels must stay the screen's.
        const QRectF lTarget(BitmapToClient(fViewport.TopLeft()), BitmapToClient(fViewport.BottomRight()));
        aCanvas.Painter().drawImage(lTarget, fOffscreenBitmap, fViewport.ToQRectF());
    });
}
