#include "instruments/images/images_frame.h"

#include "controls/base/canvas.h"

using enum tFrameHorzParts;
using enum tFrameVertParts;

namespace {

constexpr QRgb cFixedMarker = 0xFF00FF;
constexpr QRgb cStretchMarker = 0x00FFFF;

/// From `First` up to but not including `End`.
struct tRun {
    int First;
    int End;
};

/// The first run of matches from aFrom on. Without one it is empty, at aFrom.
template <class F>
tRun FindRun(int aFrom, int aEnd, F aMatches)
{
    int lFirst = aFrom;
    while (lFirst < aEnd && !aMatches(lFirst))
        ++lFirst;
    int lEnd = lFirst;
    while (lEnd < aEnd && aMatches(lEnd))
        ++lEnd;
    return lFirst == aEnd ? tRun{aFrom, aFrom} : tRun{lFirst, lEnd};
}

tFrameHorzRects Strip(int aTop, int aBottom, tRun aMiddle, int aWidth)
{
    return {{tRect{0, aTop, aMiddle.First, aBottom}, tRect{aMiddle.First, aTop, aMiddle.End, aBottom},
             tRect{aMiddle.End, aTop, aWidth, aBottom}, tRect{0, aTop, aWidth, aBottom}}};
}

tFrameVertRects Column(int aLeft, int aRight, tRun aMiddle, tRun aRows)
{
    return {{tRect{aLeft, aRows.First, aRight, aMiddle.First}, tRect{aLeft, aMiddle.First, aRight, aMiddle.End},
             tRect{aLeft, aMiddle.End, aRight, aRows.End}, tRect{aLeft, aRows.First, aRight, aRows.End}}};
}

tFrameRects Analyse(const QImage& aPicture)
{
    const auto ColorAt = [&](int aX, int aY) { return aPicture.valid(aX, aY) ? aPicture.pixel(aX, aY) & RGB_MASK : 0; };
    const auto IsMarker = [&](int aX, int aY) {
        return ColorAt(aX, aY) == cFixedMarker || ColorAt(aX, aY) == cStretchMarker;
    };
    const int lWidth = aPicture.width();
    const tRun lRows = FindRun(0, aPicture.height(), [&](int aY) { return IsMarker(lWidth / 2, aY); });
    const tRun lColumns = FindRun(0, lWidth, [&](int aX) { return IsMarker(aX, lRows.First); });

    // A run that does not stop before the end of its side marks nothing.
    const auto Stretching = [](tRun aSide, auto aColorAt) {
        const tRun lRun = FindRun(aSide.First, aSide.End, [&](int aAt) { return aColorAt(aAt) == cStretchMarker; });
        return lRun.End == aSide.End ? tRun{lRun.First, lRun.First} : lRun;
    };
    const auto InRow = [&](int aY) { return Stretching(lColumns, [&](int aX) { return ColorAt(aX, aY); }); };
    const auto InColumn = [&](int aX) { return Stretching(lRows, [&](int aY) { return ColorAt(aX, aY); }); };

    return {.frClient = {lColumns.First, lRows.First, lColumns.End, lRows.End},
            .frLeft = Column(0, lColumns.First, InColumn(lColumns.First), lRows),
            .frTop = Strip(0, lRows.First, InRow(lRows.First), lWidth),
            .frRight = Column(lColumns.End, lWidth, InColumn(lColumns.End - 1), lRows),
            .frBottom = Strip(lRows.End, aPicture.height(), InRow(lRows.End - 1), lWidth)};
}

tFrameHorzRects Stretched(const tFrameHorzRects& aStrip, int aMoreWidth, int aDown)
{
    const tRect lAll = aStrip[fhUnion].Translated(0, aDown);
    return Strip(lAll.Top, lAll.Bottom, {aStrip[fhMid].Left, aStrip[fhMid].Right + aMoreWidth},
                 lAll.Right + aMoreWidth);
}

tFrameVertRects Stretched(const tFrameVertRects& aColumn, int aMoreHeight, int aRight)
{
    const tRect lAll = aColumn[fvUnion].Translated(aRight, 0);
    return Column(lAll.Left, lAll.Right, {aColumn[fvMid].Top, aColumn[fvMid].Bottom + aMoreHeight},
                  {lAll.Top, lAll.Bottom + aMoreHeight});
}

}  // namespace

tFrameRects tFrameRects::GetNonRetina() const
{
    const auto Halve = [](tRect& aRect) { aRect = {aRect.Left / 2, aRect.Top / 2, aRect.Right / 2, aRect.Bottom / 2}; };
    tFrameRects lHalf = *this;
    Halve(lHalf.frClient);
    std::ranges::for_each(lHalf.frLeft, Halve);
    std::ranges::for_each(lHalf.frTop, Halve);
    std::ranges::for_each(lHalf.frRight, Halve);
    std::ranges::for_each(lHalf.frBottom, Halve);
    return lHalf;
}

void tImagesFrame::SetFrameImage(const QImage& aPicture)
{
    fFrameBitmap = aPicture;
    fFrameRects = Analyse(aPicture);
}

tFrameRects tImagesFrame::FindClientRect(const tRect& aBounds) const
{
    const tFrameRects lOwn = fIsRetina ? fFrameRects.GetNonRetina() : fFrameRects;
    const int lDx = aBounds.Width() - Logical(fFrameBitmap.width());
    const int lDy = aBounds.Height() - Logical(fFrameBitmap.height());
    return {.frClient = {lOwn.frClient.Left, lOwn.frClient.Top, lOwn.frClient.Right + lDx, lOwn.frClient.Bottom + lDy},
            .frLeft = Stretched(lOwn.frLeft, lDy, 0),
            .frTop = Stretched(lOwn.frTop, lDx, 0),
            .frRight = Stretched(lOwn.frRight, lDy, lDx),
            .frBottom = Stretched(lOwn.frBottom, lDx, lDy)};
}

void tImagesFrame::Draw(tCanvas& aCanvas, const tFrameRects& aTarget) const
{
    // Each piece is cut out first: smooth scaling would otherwise blend in the marker colours beside it.
    const auto DrawPiece = [&](const tRect& aFrom, const tRect& aTo) {
        if (!aFrom.IsEmpty())
            aCanvas.DrawBitmap(fFrameBitmap.copy(aFrom.ToQRect()), aTo.ToQRectF());
    };
    for (const tFrameHorzParts lPart : {fhLeft, fhMid, fhRight}) {
        DrawPiece(fFrameRects.frTop[lPart], aTarget.frTop[lPart]);
        DrawPiece(fFrameRects.frBottom[lPart], aTarget.frBottom[lPart]);
    }
    for (const tFrameVertParts lPart : {fvTop, fvMid, fvBottom}) {
        DrawPiece(fFrameRects.frLeft[lPart], aTarget.frLeft[lPart]);
        DrawPiece(fFrameRects.frRight[lPart], aTarget.frRight[lPart]);
    }
}
