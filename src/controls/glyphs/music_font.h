#pragma once

#include <QPainterPath>
#include <QString>

#include <span>
#include <unordered_map>
#include <utility>

/// The symbols that the program takes from a music font, by their SMuFL code points.
enum class tGlyph : char16_t {
    ClefG = 0xE050,
    ClefC = 0xE05C,
    ClefF = 0xE062,
    ClefPercussion = 0xE069,
    MeterDigit0 = 0xE080,  ///< 1 to 9 follow
    HeadWhole = 0xE0A2,
    HeadHalf = 0xE0A3,
    HeadBlack = 0xE0A4,
    HeadCross = 0xE0A9,
    HeadTriangleWhite = 0xE0BD,
    HeadTriangleBlack = 0xE0BE,
    HeadSlash = 0xE101,
    Dot = 0xE1E7,
    FlagEighthUp = 0xE240,
    FlagEighthDown = 0xE241,
    Flag16thUp = 0xE242,
    Flag16thDown = 0xE243,
    Flag32ndUp = 0xE244,
    Flag32ndDown = 0xE245,
    Flat = 0xE260,
    Natural = 0xE261,
    Sharp = 0xE262,
    DoubleSharp = 0xE263,
    DoubleFlat = 0xE264,
    RestWhole = 0xE4E3,
    RestHalf = 0xE4E4,
    RestQuarter = 0xE4E5,
    RestEighth = 0xE4E6,
    Rest16th = 0xE4E7,
    Rest32nd = 0xE4E8,
    ChordAugmented = 0xE872,
    ChordMinor = 0xE874,
    TupletDigit0 = 0xE880,  ///< 1 to 9 follow
};

/// The digit of the row that starts at aZero.
constexpr tGlyph DigitGlyph(tGlyph aZero, int aDigit)
{
    return static_cast<tGlyph>(static_cast<int>(aZero) + aDigit);
}

/// A symbol's shape in line heights. Its ink starts at x = 0, and y = 0 is the font's baseline.
struct tGlyphOutline {
    QPainterPath Path;
    QRectF Ink;
};

/// The outlines of one of the program's own music fonts. Filling these, rather than writing text, gives exact
/// fractional sizes, measures without a painter, and never falls back to some font of the system.
class tMusicFont {
public:
    /// Each is loaded at its first use, and throws when its file is missing or damaged.
    static const tMusicFont& Classic();
    static const tMusicFont& Jazz();
    /// The handwriting that goes with the jazz font; it is registered with Qt at the first call.
    static QString JazzTextFamily();

    const tGlyphOutline& operator[](tGlyph aGlyph) const { return fOutlines.at(aGlyph); }

private:
    tMusicFont(const QString& aFileName, std::span<const std::pair<tGlyph, double>> aSizes);
    void Resize(tGlyph aGlyph, double aFactor);

    std::unordered_map<tGlyph, tGlyphOutline> fOutlines;
};
