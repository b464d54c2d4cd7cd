#include "music/sheet/staff_bars.h"

bool tStaffBar::SetBarWidth(int aWidth)
{
    if (BarRect.Width() == aWidth)
        return false;
    BarRect = {0, 0, aWidth, 0};
    return true;
}

void tStaffBars::SetBarCount(int aCount, int aInitialWidth, bool aRealCountIsZero)
{
    // The blank bar has nothing in common with the bars that it replaces, or that replace it.
    const bool lIsBlank = aRealCountIsZero || aCount < 1;
    if (lIsBlank || fIsBlank)
        fBars.clear();
    fIsBlank = lIsBlank;

    tStaffBar lNewBar;
    lNewBar.SetBarWidth(aInitialWidth);
    lNewBar.LineType = lIsBlank ? tBarLineType::blNone : tBarLineType::blStandard;
    fBars.resize(static_cast<size_t>(std::max(aCount, 1)), lNewBar);
}

int tStaffBars::GetBarAtPoint(int aX, int aY) const
{
    for (int lBar = 0; lBar < Count(); ++lBar) {
        tRect lRect = (*this)[lBar].BarRect;
        if (lBar == Count() - 1)
            lRect.Right = std::max(lRect.Right, fLastRowRight);
        if (lRect.Contains({aX, aY}))
            return lBar;
    }
    return -1;
}

int tStaffBars::GetFirstBarInRow(int aRow) const
{
    const auto lBar = std::ranges::find(fBars, aRow, &tStaffBar::RowIndex);
    return lBar == fBars.end() ? -1 : static_cast<int>(lBar - fBars.begin());
}

int tStaffBars::GetLastBarInRow(int aRow) const
{
    const auto lBar = std::ranges::find(fBars.rbegin(), fBars.rend(), aRow, &tStaffBar::RowIndex);
    return static_cast<int>(fBars.rend() - lBar) - 1;
}
