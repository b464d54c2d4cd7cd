#pragma once

#include "controls/base/canvas.h"
#include "controls/base/skin_state.h"

#include <QMarginsF>

/// How a skinned button writes its caption.
struct tSBTextSettings {
    tSkinStateColorArray StateColors = tSkinStateColorArray::All(colors::cBlack);
    double FontSize = 15;
    QMarginsF TextRectIndent{4, 2, 4, 2};
    Qt::Alignment HorizAlign = Qt::AlignHCenter;
    Qt::Alignment VertAlign = Qt::AlignVCenter;
};

/// The edge of a skin. It lies inside the button, and insets the fill even when it has no brush.
struct tSkinStroke {
    QBrush Brush;
    double Thickness = 0;
};

/// A skin definition. Buttons refer to it, so it must outlive them; a change shows at their next repaint.
/// To vary a skin, copy it.
struct tSkinBtnHost {
    double XRadius = 6;
    double YRadius = 6;
    tPerSkinState<QBrush> StateFill = tPerSkinState<QBrush>::All(VerticalGradient(colors::cBlack, colors::cWhite));
    tPerSkinState<tSkinStroke> StateStroke = tPerSkinState<tSkinStroke>::All({Qt::black, 1});
    tSBTextSettings TextSettings;

    /// Paints the edge and the fill of one state.
    void Paint(tCanvas& aCanvas, const QRectF& aRect, tSkinState aState, tRoundCorners aCorners = {}) const;
};
