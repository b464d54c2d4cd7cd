#include "controls/skins/skin.h"

#include <QPainterPath>

namespace {

/// How much a corner's radius shrinks for each unit of the edge's thickness.
constexpr double cRadiusInset = 0.4;

}  // namespace

void tSkinBtnHost::Paint(tCanvas& aCanvas, const QRectF& aRect, tSkinState aState, tRoundCorners aCorners) const
{
    const auto& [lEdge, lThickness] = StateStroke[aState];
    const double lShrink = cRadiusInset * lThickness;
    const QPainterPath lInside =
        RoundRectPath(aRect - (QMarginsF() + lThickness), XRadius - lShrink, YRadius - lShrink, aCorners);
    if (lThickness > 0) {
        QPainterPath lOutside = RoundRectPath(aRect, XRadius, YRadius, aCorners);
        if (!StateFill[aState].isOpaque())
            lOutside.addPath(lInside);  // leaves a hole, or the edge's colour would show through the fill
        aCanvas.SetFill(lEdge);
        aCanvas.FillPath(lOutside);
    }
    aCanvas.SetFill(StateFill[aState]);
    aCanvas.FillPath(lInside);
}
