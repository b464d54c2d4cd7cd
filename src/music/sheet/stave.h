#pragma once

#include "foundation/geometry.h"
#include "music/music_defs.h"
#include "music/sheet/sheet_defs.h"
#include "music/voices/label.h"

#include <optional>
#include <vector>

/// What the voices put on a stave; its margins and its automatic clef follow from this. Tones are notation
/// tones, -1 when there is none.
struct tStaveContents {
    int HighestNotationMidiTone = -1;
    int LowestNotationMidiTone = -1;
    int HighestNotationToneStemUp = -1;
    int LowestNotationToneStemDown = -1;
    int FirstNotationMidiTone = -1;  ///< the highest tone at the start, which the stave's label must clear
    bool FirstNotationMidiToneHasAccidental = false;
    bool HasLeadSheetChords = false;
    bool HasLabelsAbove = false;
    bool HasLabelsBelow = false;
    bool HasSymbols = false;  ///< evaluation symbols or marks below the notes
    bool HasTuplets = false;
};

/// One stave of the system, with the rectangle that it takes in each row.
class tStave {
public:
    explicit tStave(tClefType aClefType, tStaveGroupType aGroupType = tStaveGroupType::sgtNone);

    tClefType ClefType() const { return fClefType; }
    void SetClefType(tClefType aClefType) { fClefType = aClefType; }
    bool IsPercussive() const { return IsPercussionClef(fClefType); }
    tStaveGroupType GroupType() const { return fGroupType; }
    /// A bracket never breaks up a grand staff: such a request is ignored.
    void SetGroupType(tStaveGroupType aGroupType);
    bool IsPartOfGrandStaff() const;

    const tStaveContents& Contents() const { return fContents; }
    tStaveContents& Contents() { return fContents; }

    tStaveMarkingType MarkingType(tStaveVoiceType aKind) const { return fKinds[aKind].Marking; }
    void SetMarkingType(tStaveVoiceType aKind, tStaveMarkingType aType) { fKinds[aKind].Marking = aType; }
    bool IsMarkingDimmed(tStaveVoiceType aKind) const { return fKinds[aKind].IsDimmed; }
    void SetIsMarkingDimmed(tStaveVoiceType aKind, bool aValue) { fKinds[aKind].IsDimmed = aValue; }

    /// The label of that kind, or null.
    const tLabelStave* StaveLabel(tStaveVoiceType aKind = tStaveVoiceType::svtNormal) const;
    /// The label of that kind, created when there is none.
    tLabelStave& GetStaveLabelObject(tStaveVoiceType aKind = tStaveVoiceType::svtNormal);
    /// An empty caption removes the label.
    void SetStaveLabel(tStaveVoiceType aKind, const QString& aCaption);

    int LineHeight() const { return fLineHeight; }
    void SetLineHeight(int aLineHeight) { fLineHeight = aLineHeight; }
    /// From the top line to just below the bottom line.
    int StaveHeight() const { return 4 * fLineHeight + 1; }
    int GetUnScaled(int aPixels) const { return (aPixels * 100 - 50) / fLineHeight; }
    /// The distance of a tone below the top line; negative above it.
    int CalculateNoteY(int aNotationTone) const;
    /// True for ledger lines too.
    bool IsOnAStaveLine(int aNotationTone) const;

    /// The room above and below the lines that the notes ask for, in hundredths of the line height.
    int TopMarginScaled() const { return fTopMarginScaled; }
    void SetTopMarginScaled(int aValue) { fTopMarginScaled = aValue; }
    int BottomMarginScaled() const { return fBottomMarginScaled; }
    void SetBottomMarginScaled(int aValue) { fBottomMarginScaled = aValue; }
    int MinimumTopMarginScaled() const { return fMinimumTopMarginScaled; }
    void SetMinimumTopMarginScaled(int aValue) { fMinimumTopMarginScaled = aValue; }
    int MinimumBottomMarginScaled() const { return fMinimumBottomMarginScaled; }
    void SetMinimumBottomMarginScaled(int aValue) { fMinimumBottomMarginScaled = aValue; }
    /// The margins in pixels, never less than their minimum.
    int TopMarginPixel() const;
    int BottomMarginPixel() const;

    /// For each row, the rectangle of the five lines.
    const std::vector<tRect>& RowRects() const { return fRowRects; }
    void SetRowRects(std::vector<tRect> aRects) { fRowRects = std::move(aRects); }

    /// The box between the centres of the highest and the lowest tonic tone; written by the painting.
    const tRect& TonicTonesRect() const { return fTonicTonesRect; }
    void SetTonicTonesRect(const tRect& aRect) { fTonicTonesRect = aRect; }

    // The rectangles below are empty for a row that does not exist.
    tRect GetRowRect(int aRow) const;
    tRect GetRowRectWithMargins(int aRow) const;
    /// The column left of the stave, margins included, in which its marking lies.
    tRect GetRowRectMarkingRect(int aRow) const;
    tRect GetRowRectMarkingShowRect(int aRow) const;
    /// A little larger than what is shown; empty while the stave has no marking.
    tRect GetRowRectMarkingClickRect(int aRow) const;
    tRect GetRowRectTonicTonesShowRect(int aRow) const;
    tRect GetRowRectTonicTonesClickRect(int aRow) const;

private:
    static constexpr int cDefaultTopMarginScaled = 300;
    static constexpr int cDefaultBottomMarginScaled = 260;

    struct tKindState {
        tStaveMarkingType Marking = tStaveMarkingType::smtNotSet;
        bool IsDimmed = false;
        std::optional<tLabelStave> Label;
    };

    bool HasRow(int aRow) const { return aRow >= 0 && aRow < std::ssize(fRowRects); }
    int StepsBelowTopLine(int aNotationTone) const;
    tRect MarkingBeside(const tRect& aRect) const;

    tClefType fClefType;
    tStaveGroupType fGroupType;
    tStaveContents fContents;
    tEnumArray<tStaveVoiceType, tKindState> fKinds{};
    int fLineHeight = cDefaultLineHeight;
    int fTopMarginScaled = 0;
    int fBottomMarginScaled = 0;
    int fMinimumTopMarginScaled = cDefaultTopMarginScaled;
    int fMinimumBottomMarginScaled = cDefaultBottomMarginScaled;
    std::vector<tRect> fRowRects;
    tRect fTonicTonesRect;
};

/// The tone on the top line of a stave with that clef. Clefs without pitch count as treble clefs.
int TopLineTone(tClefType aClefType);
