#include "instruments/base/inst_globals.h"

#include "controls/base/canvas.h"

#include <QImage>
#include <QPainter>

namespace {

tRect MovedWithin(const tRect& aOuter, const tRect& aInner, int aDx, int aDy)
{
    return aOuter.IsEmpty() || aInner.IsEmpty() ? aInner : aInner.Translated(aDx, aDy);
}

}  // namespace

void TileBitmap(tCanvas& aCanvas, const QRectF& aTarget, const QImage& aBitmap)
{
    if (aBitmap.isNull())
        return;
    QBrush lTiles(aBitmap);
    lTiles.setTransform(QTransform::fromTranslate(aTarget.left(), aTarget.top()));
    aCanvas.Painter().fillRect(aTarget, lTiles);
}

tRect CenterRectHorz(const tRect& aOuter, const tRect& aInner)
{
    return MovedWithin(aOuter, aInner, aOuter.Left + (aOuter.Width() - aInner.Width()) / 2 - aInner.Left, 0);
}

tRect CenterRectVert(const tRect& aOuter, const tRect& aInner)
{
    return MovedWithin(aOuter, aInner, 0, aOuter.Top + (aOuter.Height() - aInner.Height()) / 2 - aInner.Top);
}

tRect CenterRectInRect(const tRect& aOuter, const tRect& aInner)
{
    return CenterRectVert(aOuter, CenterRectHorz(aOuter, aInner));
}

tRect AlignRectBottom(const tRect& aOuter, const tRect& aInner)
{
    return MovedWithin(aOuter, aInner, 0, aOuter.Bottom - aInner.Bottom);
}

std::optional<tVectorSymbolID> EvaluationSymbol(tNoteEvaluation aEvaluation)
{
    using enum tNoteEvaluation;
    using enum tVectorSymbolID;
    switch (aEvaluation) {
    case neLate: return vsArrowRight;
    case neEarly: return vsArrowLeft;
    case neHigh: return vsArrowUpYellow;
    case neLow: return vsArrowDownYellow;
    case neTooHigh: return vsArrowUpWrong;
    case neTooLow: return vsArrowDownWrong;
    case neWrong: return vsWrong;
    case neCorrect: return vsCorrect;
    default: return std::nullopt;
    }
}
