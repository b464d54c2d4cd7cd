#pragma once

#include "foundation/screen_metrics.h"
#include "instruments/base/inst_base.h"

/// An instrument that renders into a bitmap of device pixels, and shows a viewport of it in its client area.
class tInstOffscreenBase : public tInstBase {
    Q_OBJECT

public:
    explicit tInstOffscreenBase(tInstrumentType aType, QWidget* aParent = nullptr,
                                double aScreenScale = ScreenMetrics().ScreenScale);

    /// Bitmap pixels to a logical unit.
    double ScreenScale() const { return fScreenScale; }
    const QImage& OffscreenBitmap() const { return fOffscreenBitmap; }
    /// The part of the bitmap that is shown.
    const tRect& Viewport() const { return fViewport; }

    int ClientXToBitmap(double aX) const;
    int ClientYToBitmap(double aY) const;
    tPoint ClientToBitmap(QPointF aPoint) const { return {ClientXToBitmap(aPoint.x()), ClientYToBitmap(aPoint.y())}; }
    QPointF BitmapToClient(tPoint aPoint) const;

protected:
    /// Brings the bitmap up to date before it is shown. Not called without a voice list, nor while that is updating.
    virtual void PaintOffscreen(const tRect& /*aClientRect*/) {}

    /// Runs aDraw on a canvas of the bitmap, in its pixels. The bitmap must keep its size meanwhile.
    void DrawOffscreen(const std::function<void(tCanvas&)>& aDraw);
    /// A change of size leaves the bitmap transparent.
    void ResizeOffscreenBitmap(QSize aSize);
    /// Repaints the place where that part of the bitmap is shown.
    void InvalidateBitmapRect(const tRect& aRect);

    void Resized() override;
    void PaintClient(tCanvas& aCanvas, const tRect& aClientRect) override;

    /// Along these axes the subclass sizes the bitmap and moves the viewport; along the others both fit the client.
    bool fCanVScroll = false;
    bool fCanHScroll = false;
    tRect fViewport{0, 0, -1, 0};

private:
    double fScreenScale;
    QImage fOffscreenBitmap;
};
