#pragma once

#include "controls/base/colors.h"
#include "foundation/geometry.h"
#include "music/music_defs.h"
#include "music/sheet/sheet_defs.h"
#include "music/theory/accidental.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class tCanvas;
class tNote;
enum class tGlyph : char16_t;
struct tCanvasFont;
struct tGlyphOutline;

enum class tTTFStyle { ttNone, ttClassical, ttJazz };

/// Draws the symbols of the staff in the classic or the jazz look. Every size follows from the line height (lh), the
/// distance between two stave lines. Measuring needs no canvas; drawing needs a `tGlyphScope`.
///
/// Symbols take the canvas's fill, ties and parentheses its stroke, and nothing changes the canvas's state.
/// A y is that of a stave line or space: the pixel row of a thin line, the middle of a thick one.
class tStaffTruetype {
public:
    static constexpr int cDefaultTextSize = 180;

    /// Anything but `ttJazz` gives the classic look.
    constexpr explicit tStaffTruetype(tTTFStyle aStyle) : fIsJazz(aStyle == tTTFStyle::ttJazz) {}

    tTTFStyle TTFStyle() const { return fIsJazz ? tTTFStyle::ttJazz : tTTFStyle::ttClassical; }
    int Lineheight() const { return fLineHeight; }
    void SetLineheight(int aLineHeight) { fLineHeight = aLineHeight; }
    /// Null outside a `tGlyphScope`.
    tCanvas* Canvas() const { return fCanvas; }

    /// Hundredths of the line height, in whole pixels.
    int GetScaled(int aPercent) const { return ScaledToPixels(aPercent, fLineHeight); }
    double GetScaledF(double aScale) const { return aScale * fLineHeight; }
    /// Of the stave lines that the symbols are centred on.
    int LineThickness() const { return fLineHeight < cThickLinesFrom ? 1 : 2; }
    /// Where to draw a line of that thickness so that it covers whole pixels.
    static double PixelCenter(double aCoordinate, int aThickness) { return aCoordinate + 0.5 * (aThickness % 2); }

    /// The head is centred on the point. A whole note and `ssNoStem` get no stem and no flags.
    void DrawNoteWStem(int aNoteX, int aNoteY, tNoteValue aNoteValue, tNoteheadStyle aHeadStyle,
                       tTTFStemStyle aStemStyle, tPoint aStemOrigin) const;
    /// A note that the staff has laid out, with accidental and dot; only the head for a beamed one.
    /// aOffsetDot lifts the dot off a stave line.
    void DrawFullNote(const tNote& aNote, tTTFStemStyle aStemStyle, bool aOffsetDot,
                      tNoteheadStyle aHeadStyle = tNoteheadStyle::nsNormal) const;
    void DrawStemTo(tPoint aStemOrigin, int aPixelTo) const;
    /// A stem of its value's length from aStemOrigin, with the flags the value has.
    void DrawStemAndFlag(tPoint aStemOrigin, tNoteValue aNoteValue, bool aStemUp) const;
    void DrawDot(double aX, double aY) const;
    /// One red pixel, for checking positions.
    void DrawRedDot(double aX, double aY) const;
    /// aY is the stave's middle line: a half rest sits on it, a whole rest hangs from the line above.
    void DrawRest(double aX, double aY, tNoteValue aNoteValue) const;
    void DrawFullRest(double aX, double aY, tNoteValue aNoteValue, bool aDotted) const;
    /// aX is about the middle of the sign; of a double flat, the middle of its second half.
    void DrawAccidental(double aX, double aY, tAccidentalCode aCode, double aScale = 1,
                        bool aDrawExtraNatural = false) const;
    /// Centred on aX. aY is the line that the clef names, and the middle line for a percussion clef.
    void DrawClef(int aX, int aY, tClefType aClefType) const;
    /// aY is the stave's middle line. Both numbers are centred `TimeSignatureAxis` to the right of aX.
    void DrawTimeSignature(int aX, int aY, int aUp, int aDown) const;
    /// The last digit of aNumber, centred on aX and standing on aY.
    void DrawTupletNumber(int aX, int aY, int aNumber) const;
    /// Between the heads at aLeft and aRight, on the side away from the stem.
    /// How far, in hundredths of the line height, a tie's ends stand from aY, below for stems up and above else.
    static constexpr int cTieEndDistance = 80;
    void DrawTieCurve(int aLeft, int aRight, int aY, tTTFStemStyle aStemDir) const;
    /// A bracket beside the heads from aTop to aBottom. A closing one is drawn `ParenthesisWidth` before aX.
    void DrawParenthesis(int aX, int aTop, int aBottom, bool aStart) const;

    /// One line of text from its top left corner, in which "{b}" is a flat. The size is in hundredths of the line
    /// height; below 1 it is the default. Only the classic look has a bold face.
    void DrawText(double aX, double aY, const QString& aText, tAlphaColor aColor, int aScaledSize = cDefaultTextSize,
                  bool aBold = false) const;
    QSizeF TextExtent(const QString& aText, int aScaledSize = cDefaultTextSize, bool aBold = false) const;
    /// At the note's x, below aRowTop. A note without chord quality, or with a label, shows nothing.
    void DrawChordSymbol(const tNote& aNote, int aRowTop, tAlphaColor aColor) const;

    int AccidentalWidth(tAccidentalCode aCode) const;
    int ClefWidth(tClefType aClefType) const;
    /// Of the upper number, which is never the one with fewer digits.
    int TimeSignatureWidth(int aUp, int aDown) const;
    double TimeSignatureAxis() const { return GetScaledF(0.7); }
    int ParenthesisWidth() const { return fLineHeight; }
    double GetNoteHeadWidth(tNoteValue aNoteValue, tNoteheadStyle aHeadStyle, bool aIsRest) const;
    int GetFlagWidth(bool aStemUp) const;
    int TonicToneWidth() const;
    int FirstToneWidth() const;
    /// The room for the tonic tones with their parentheses.
    int TonicTonesWidth(bool aDoubleAccidentals) const;
    /// From the opening parenthesis to a tone with that sign before it.
    double TonicTonesOffset(const std::optional<tAccidental>& aAccidental) const;
    double GetDotOffsetXToNote(tNoteValue aNoteValue) const;
    double GetDotOffsetXToRest(tNoteValue aNoteValue) const;
    /// In line heights, from the left of a head to its accidental in column aExtra.
    static double AccidentalSpacing(tAccidentalCode aCode, double aExtra);
    double NaturalExtraWidth() const;
    /// How far aSign, in the first column, reaches to the left of its note's head.
    double AccidentalReach(const tAccidental& aSign) const;
    /// The ink of aSign as `DrawFullNote` draws it in column aColumn before a head whose left edge is at aHeadLeft;
    /// empty for none.
    QRectF AccidentalBox(double aHeadLeft, double aY, const tAccidental& aSign, double aColumn) const;
    /// In hundredths of the line height.
    int GetStemLength(tNoteValue aNoteValue, bool aStemUp) const;
    /// From the centre of the head to the foot of the stem, in hundredths of the line height and in pixels.
    tPoint GetStemStartpointOffset(tNoteheadStyle aHeadStyle, tTTFStemStyle aStemStyle) const;
    tPoint GetStemStartpointOffsetScaled(tNoteheadStyle aHeadStyle, tTTFStemStyle aStemStyle) const;
    int StemThickness() const;

private:
    friend class tGlyphScope;
    class tTextLine;

    static constexpr int cThickLinesFrom = 20;

    tCanvas& Target() const;
    const tGlyphOutline& Outline(tGlyph aGlyph) const;
    double GlyphWidth(tGlyph aGlyph) const;
    double OnLine(double aY) const { return PixelCenter(aY, LineThickness()); }
    void DrawGlyph(tGlyph aGlyph, double aLeft, double aBaseline, double aScale = 1) const;
    void DrawCentered(tGlyph aGlyph, double aX, double aBaseline) const;
    /// With the second stroke of a handwritten digit.
    double MeterDigitWidth(tGlyph aDigit) const;
    double MeterNumberWidth(int aNumber) const;
    void DrawMeterNumber(double aX, double aY, int aNumber) const;
    tCanvasFont TextFont(int aScaledSize, bool aBold) const;
    static std::optional<tGlyph> SelectAccidentalGlyph(tAccidentalCode aCode);

    tCanvas* fCanvas = nullptr;
    int fLineHeight = cDefaultLineHeight;
    bool fIsJazz;
};

/// Lends a renderer a canvas and a line height, and gives it back the former ones at the end of the block:
/// `const tGlyphScope lScope(gStaffTrueType, aCanvas, 9);`
class [[nodiscard]] tGlyphScope {
public:
    tGlyphScope(tStaffTruetype& aRenderer, tCanvas& aCanvas, int aLineHeight);
    tGlyphScope(const tGlyphScope&) = delete;
    tGlyphScope& operator=(const tGlyphScope&) = delete;
    ~tGlyphScope();

private:
    tStaffTruetype& fRenderer;
    tCanvas* fOldCanvas;
    int fOldLineHeight;
};

/// The renderer of the small controls that show notes. It starts in the classic look.
extern constinit tStaffTruetype gStaffTrueType;
void SelectStaffTruetype(tTTFStyle aStyle);
