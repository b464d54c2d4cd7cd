#pragma once

#include "foundation/geometry.h"
#include "music/sheet/sheet_defs.h"

#include <vector>

/// Where one bar lies on the sheet.
struct tStaffBar {
    /// Answers whether the width changed. A changed bar lies at the origin until the rows are laid out again.
    bool SetBarWidth(int aWidth);

    tRect BarRect;  ///< as high as the whole row, margins included
    int RowIndex = 0;
    int StaveLinesTop = 0;     ///< the top line of the first stave
    int StaveLinesBottom = 0;  ///< just below the bottom line of the last stave
    tBarLineType LineType = tBarLineType::blStandard;
    /// The share of their spacing that the notes of a bar wider than a whole row keep, so that it fits the row.
    double Squeeze = 1;
};

/// The bars of a sheet, in order.
class tStaffBars {
public:
    int Count() const { return static_cast<int>(fBars.size()); }
    bool HasIndex(int aBar) const { return aBar >= 0 && aBar < Count(); }
    /// Throws for a bar that does not exist.
    tStaffBar& operator[](int aBar) { return fBars.at(static_cast<size_t>(aBar)); }
    const tStaffBar& operator[](int aBar) const { return fBars.at(static_cast<size_t>(aBar)); }
    auto begin() { return fBars.begin(); }
    auto end() { return fBars.end(); }
    auto begin() const { return fBars.begin(); }
    auto end() const { return fBars.end(); }

    void Clear() { fBars.clear(); }
    /// Adds bars of the initial width or drops the surplus. An empty sheet keeps one blank bar without bar line,
    /// in which the first note can be entered; aRealCountIsZero says that aCount stands for that one.
    void SetBarCount(int aCount, int aInitialWidth, bool aRealCountIsZero = false);

    /// -1 when there is none. The blank stave that runs on after the last bar belongs to that bar.
    int GetBarAtPoint(int aX, int aY) const;
    /// Both are -1 for a row without bars.
    int GetFirstBarInRow(int aRow) const;
    int GetLastBarInRow(int aRow) const;

    /// Where the stave of the last row ends.
    void SetLastRowRight(int aX) { fLastRowRight = aX; }

private:
    std::vector<tStaffBar> fBars;
    int fLastRowRight = 0;
    bool fIsBlank = false;
};
