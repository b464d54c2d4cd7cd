#pragma once

#include "controls/base/control_base.h"

/// Shows one picture, centred between its top and bottom contents margins, and smaller when it does not fit there.
class tCtrlImage : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    using tCtrlDoubleBuffer::tCtrlDoubleBuffer;

    const QImage& Image() const { return fBitmapImage; }
    /// It has two pixels to a logical unit.
    void SetImage(const QImage& aImage) { SetAndRepaint(fBitmapImage, aImage); }
    /// Shrinks just as far as needed. Without it, a picture that does not fit is halved.
    bool FluidResize() const { return fFluidResize; }
    void SetFluidResize(bool aValue) { SetAndRepaint(fFluidResize, aValue); }

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    QImage fBitmapImage;
    bool fFluidResize = true;
};
