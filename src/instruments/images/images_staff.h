#pragma once

#include "controls/base/colors.h"
#include "instruments/images/images_frame.h"

/// The staff's paper, input cursor and drag hint.
class tImagesStaff : public tImagesFrame {
    Q_OBJECT

public:
    using tImagesFrame::tImagesFrame;

    /// Tiled from the rectangle's corner on, so the paper must be flat for an erased patch not to show.
    void DrawStaffBackground(tCanvas& aCanvas, const QRectF& aRect) const;
    /// Unscaled, and centred on aXpos.
    void DrawMouseAccidentals(tCanvas& aCanvas, int aXpos, int aTop) const;
    virtual void DrawInputCursor(tCanvas& aCanvas, const tRect& aRect) const;
    /// Loads the program's paper and drag hint, with the exercise screen's cursor colour.
    void LoadProgramImages();

    QImage MouseAccidentals;
    QImage StaffBackground;
    tAlphaColor InputCursorColor = 0xFFFFFF00;
};
