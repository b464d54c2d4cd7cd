#pragma once

#include "music/sheet/staff_bars.h"
#include "music/sheet/system.h"

class tNote;

/// The left edges, in pixels, of what precedes the first bar of a row. The staff measures them with its font.
struct tFirstBarElements {
    int ClefLeft = 0;
    int KeySignatureLeft = 0;
    int KeySignWidth = 0;  ///< of one sharp or flat
    int TonicTonesLeft = 0;
    int TimeSignatureLeft = 0;
    int TimeSignatureWidth = 0;
    int FirstBarLeft = 0;
};

/// A stave in one row; both indexes are -1 for none.
struct tStaveAndRow {
    bool IsValid() const { return Stave >= 0; }
    bool operator==(const tStaveAndRow&) const = default;

    int Stave = -1;
    int Row = -1;
};

/// The settings of a sheet and its layout: staves, bars, and the rows into which the bars are broken.
///
/// The staff writes the line height, the first-bar elements, the bar widths and the stave margins, and then calls
/// CalculateBarsAndRows; every rectangle and hit test answers from that layout.
class tSheetParams {
public:
    tSheetParams();

    /// Resets options, margins and spacing. Staves and what the staff has set stay.
    void SetDefaultValues();

    bool Option(tSheetParamsOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tSheetParamsOption aOption, bool aValue) { fOptions.Set(aOption, aValue); }
    tSheetParamsOptions Options() const { return fOptions; }
    void SetOptions(tSheetParamsOptions aOptions) { fOptions = aOptions; }

    tSystem& Staves() { return fStaves; }
    const tSystem& Staves() const { return fStaves; }
    tStaffBars& Bars() { return fBars; }
    const tStaffBars& Bars() const { return fBars; }
    tFirstBarElements& FirstBarElements() { return fFirstBarElements; }
    const tFirstBarElements& FirstBarElements() const { return fFirstBarElements; }

    /// Drives the horizontal spacing, together with ContainsAccidentals.
    tNoteValue ShortestNoteValue() const { return fShortestNoteValue; }
    void SetShortestNoteValue(tNoteValue aValue) { fShortestNoteValue = aValue; }
    bool ContainsAccidentals() const { return fContainsAccidentals; }
    void SetContainsAccidentals(bool aValue) { fContainsAccidentals = aValue; }

    /// The stave on which the tonic tones were painted, -1 for none.
    int ShowsTonicOnStave() const { return fShowsTonicOnStave; }
    void SetShowsTonicOnStave(int aStave) { fShowsTonicOnStave = aStave; }

    /// An empty caption removes the label; a stave that does not exist is ignored.
    void SetStaveLabel(int aStave, const QString& aCaption);
    void SetStaveLabel(tStaveVoiceType aKind, int aStave, const QString& aCaption);

    int LineHeight() const { return fStaves.LineHeight(); }
    void SetLineHeight(int aLineHeight) { fStaves.SetLineHeight(aLineHeight); }

    void SetBarMarginLeftScaled(int aValue) { fBarMarginLeftScaled = aValue; }
    void SetBarMarginRightScaled(int aValue) { fBarMarginRightScaled = aValue; }
    int BarMarginLeftPixel() const { return Pixels(fBarMarginLeftScaled); }
    int BarMarginRightPixel() const { return Pixels(fBarMarginRightScaled); }

    /// The four sides of aMargins are distances from the sheet's edges; -1 keeps a side.
    void SetSystemMarginsScaled(const tRect& aMargins);
    /// Like SetSystemMarginsScaled, but lower limits in pixels, which the zoom does not change.
    void SetMinimumSystemMargins(const tRect& aMargins);
    /// The margins in force. The left one makes room for stave markings when these are shown.
    tRect SystemMarginsPixels() const;

    /// Breaks the bars into rows that fit aStaffWidth, with at least one bar in each, and places staves and bars.
    void CalculateBarsAndRows(int aStaffWidth);

    int RowCount() const { return static_cast<int>(fSystemRowRects.size()); }
    /// Of all staves with their margins.
    int RowHeight() const;
    const std::vector<tRect>& SystemRowRects() const { return fSystemRowRects; }
    /// The whole sheet, system margins included.
    const tRect& ScoreRect() const { return fScoreRect; }

    /// The stave whose rectangle with margins holds the point. With aX = -1 only the height counts.
    tStaveAndRow GetStaveAndRow(int aX, int aY, bool aIncludeMarkingRects = false) const;
    /// The note's stave in the row of its bar; row 0 for the tones before the first bar. Empty, with a warning
    /// that names aCaller, when stave or bar do not exist.
    tRect GetStaveRectOfNote(const tNote& aNote, const QString& aCaller) const;
    /// The bar's extent for the play cursor, whose marker stands on the bottom edge. Empty when there is no such bar.
    tRect GetPlayCursorRect(int aBar) const;
    /// The strip at the foot of the row that lights up while the bar plays. With aAllowBeyondCount, bars after the
    /// last are imagined as wide as it, as far as the stave reaches. Empty when there is none.
    tRect GetBarPlayingRect(int aBar, bool aAllowBeyondCount) const;
    /// The marking of the chord symbols above a stave.
    tRect GetRowRectMarkingChordsShowRect(int aStave, int aRow) const;

private:
    int Pixels(int aScaled) const { return ScaledToPixels(aScaled, LineHeight()); }
    /// Gives each bar its row and its left edge; answers the right edge of each row.
    std::vector<int> BreakIntoRows(int aRight);
    void PlaceStaves();
    void PlaceBarsInRows();

    tSheetParamsOptions fOptions;
    tSystem fStaves;
    tStaffBars fBars;
    tFirstBarElements fFirstBarElements;
    tNoteValue fShortestNoteValue{};
    bool fContainsAccidentals{};
    int fShowsTonicOnStave = -1;
    int fBarMarginLeftScaled{};
    int fBarMarginRightScaled{};
    tRect fSystemMarginsScaled;
    tRect fMinimumSystemMargins;
    std::vector<tRect> fSystemRowRects;
    tRect fScoreRect;
};
