#include "users/settings/window_position.h"

#include "foundation/numeric.h"

#include <algorithm>

using enum tWindowIDs;

namespace {

/// In 64 bits, since stored bounds can be anything.
void KeepSpanWithin(int& aLow, int& aHigh, int aLimit)
{
    const std::int64_t lLength = Clamp(std::int64_t{aHigh} - aLow, 0, aLimit);
    aLow = static_cast<int>(Clamp<std::int64_t>(aLow, 0, aLimit - lLength));
    aHigh = static_cast<int>(aLow + lLength);
}

QSize MainWindowSize(QSizeF aArea)
{
    constexpr double cShareOfLargeScreen = 0.9;
    constexpr double cSmallScreenHeight = 850;
    constexpr double cLargeScreenWidth = 1280;
    constexpr int cMaxWidth = 1200;
    constexpr double cMaxHeightToWidth = 0.75;

    const int lWidth = aArea.width() < cLargeScreenWidth
                           ? Round(aArea.width())
                           : std::min(Round(aArea.width() * cShareOfLargeScreen), cMaxWidth);
    const int lHeight = Round(aArea.height() * (aArea.height() > cSmallScreenHeight ? cShareOfLargeScreen : 1));
    return {lWidth, std::min(lHeight, Round(lWidth * cMaxHeightToWidth))};
}

tRect CentredBounds(tWindowIDs aWindow, const QRectF& aArea)
{
    constexpr QSize cSmallerThanMain(40, 40);
    constexpr int cMaxCourseEditorWidth = 1400;

    QSize lSize = MainWindowSize(aArea.size());
    if (aWindow != wniMain)
        lSize -= cSmallerThanMain;
    if (aWindow == wniCourseEditor)
        lSize.setWidth(std::min(Round(aArea.width()), cMaxCourseEditorWidth));
    return tRect::FromSize(Round(aArea.left() + (aArea.width() - lSize.width()) / 2),
                           Round(aArea.top() + (aArea.height() - lSize.height()) / 2), lSize.width(), lSize.height());
}

tRect FixedBounds(tWindowIDs aWindow)
{
    if (aWindow == wni_ScoreEditor)
        return {0, 0, 760, 600};
    return aWindow == wni_NOTUSED_ScoreDatabase ? tRect{0, 0, 800, 600} : tRect{0, 0, 640, 480};
}

}  // namespace

void tWindowPosition::KeepWithin(int aScreenWidth, int aScreenHeight)
{
    KeepSpanWithin(BoundsRect.Top, BoundsRect.Bottom, aScreenHeight);
    KeepSpanWithin(BoundsRect.Left, BoundsRect.Right, aScreenWidth);
}

void tWindowPosition::GetFromForm(tWindowState aState, const tRect& aBounds)
{
    WindowState = aState;
    if (aState == tWindowState::wsNormal)
        BoundsRect = aBounds;
}

tWindowPositions DefaultWindowPositions(const QRectF& aWorkArea)
{
    tWindowPositions lPositions{};
    for (const tWindowIDs lWindow : cEnumMembers<tWindowIDs>)
        lPositions[lWindow].BoundsRect = aWorkArea.isEmpty() ? FixedBounds(lWindow) : CentredBounds(lWindow, aWorkArea);
    return lPositions;
}
