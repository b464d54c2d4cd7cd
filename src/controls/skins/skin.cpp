#include "controls/skins/skin.h"

#include <QPainterPath>

namespace {

/// How much a corner's radius shrinks for each unit of the edge's thickness.
constexpr double cRadiusInset = 0.4;

}  // namespace

void tSkinBtnHost::Paint(tCanvas& aCanvas, const QRectF& aRect, tSkinState aState, tRoundCorners aCorners) const
{
    const auto& [lEdge, lThickness] = StateStroke[aState];
    if (lThickness > 0) {
        aCanvas.SetFill(lEdge);
        aCanvas.FillPath(RoundRectPath(aRect, XRadius, YRadius, aCorners));
    }
    const double lShrink = cRadiusInset * lThickness;
    aCanvas.SetFill(StateFill[aState]);
    aCanvas.FillPath(RoundRectPath(aRect - (QMarginsF() + lThickness), XRadius - lShrink, YRadius - lShrink, aCorners));
}
