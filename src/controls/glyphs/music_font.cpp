#include "controls/glyphs/music_font.h"

#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTransform>

using enum tGlyph;

namespace {

constexpr double cLoadSize = 1000;
constexpr double cLineHeightsPerEm = 4;
constexpr int cDigits = 10;
constexpr double cMeterDigitHeight = 2;
constexpr double cTupletDigitHeight = 1.15;

constexpr std::pair<tGlyph, tGlyph> cUsedRanges[] = {
    {ClefG, ClefG},
    {ClefC, ClefC},
    {ClefF, ClefF},
    {ClefPercussion, ClefPercussion},
    {MeterDigit0, DigitGlyph(MeterDigit0, cDigits - 1)},
    {HeadWhole, HeadBlack},
    {HeadCross, HeadCross},
    {HeadTriangleWhite, HeadTriangleBlack},
    {HeadSlash, HeadSlash},
    {Dot, Dot},
    {FlagEighthUp, Flag32ndDown},
    {Flat, DoubleFlat},
    {RestWhole, Rest32nd},
    {ChordAugmented, ChordAugmented},
    {ChordMinor, ChordMinor},
    {TupletDigit0, DigitGlyph(TupletDigit0, cDigits - 1)},
};

// These bring each font's symbols to the stem offsets, accidental columns and key spacing of the staff.
constexpr std::pair<tGlyph, double> cClassicSizes[] = {{HeadHalf, 1.06}, {HeadBlack, 1.06}, {HeadCross, 1.06}};
constexpr std::pair<tGlyph, double> cJazzSizes[] = {
    {HeadWhole, 0.91}, {HeadHalf, 0.85}, {HeadBlack, 0.9}, {Natural, 0.75}, {Sharp, 0.68}, {DoubleSharp, 0.87},
};

tGlyphOutline Transformed(const QPainterPath& aPath, double aFactor)
{
    QPainterPath lPath = QTransform::fromScale(aFactor, aFactor).map(aPath);
    lPath.translate(-lPath.boundingRect().left(), 0);
    lPath.setFillRule(Qt::WindingFill);
    return {lPath, lPath.boundingRect()};
}

[[noreturn]] void FailToLoad(const QString& aFile)
{
    throw eError(OSFormat("The font %s is missing or damaged.", aFile));
}

}  // namespace

tMusicFont::tMusicFont(const QString& aFileName, std::span<const std::pair<tGlyph, double>> aSizes)
{
    const QString lFile = gPath.FontsFolder() + aFileName;
    const QRawFont lFont(lFile, cLoadSize, QFont::PreferNoHinting);
    for (const auto& [lFirst, lLast] : cUsedRanges) {
        for (auto lCode = static_cast<char16_t>(lFirst); lCode <= static_cast<char16_t>(lLast); ++lCode) {
            const quint32 lIndex = lFont.glyphIndexesForString(QChar(lCode)).value(0);
            if (lIndex == 0)
                FailToLoad(lFile);
            fOutlines[tGlyph{lCode}] = Transformed(lFont.pathForGlyph(lIndex), cLineHeightsPerEm / cLoadSize);
        }
    }
    for (const auto& [lGlyph, lFactor] : aSizes)
        Resize(lGlyph, lFactor);

    // Handwritten digits differ in height; each must fill exactly its half of the stave.
    for (const auto& [lZero, lHeight] :
         {std::pair(MeterDigit0, cMeterDigitHeight), {TupletDigit0, cTupletDigitHeight}}) {
        for (int lDigit = 0; lDigit < cDigits; ++lDigit) {
            const tGlyph lGlyph = DigitGlyph(lZero, lDigit);
            Resize(lGlyph, lHeight / (*this)[lGlyph].Ink.height());
        }
    }
}

void tMusicFont::Resize(tGlyph aGlyph, double aFactor)
{
    fOutlines[aGlyph] = Transformed((*this)[aGlyph].Path, aFactor);
}

const tMusicFont& tMusicFont::Classic()
{
    static const tMusicFont cFont("bravura.otf", cClassicSizes);
    return cFont;
}

const tMusicFont& tMusicFont::Jazz()
{
    static const tMusicFont cFont("petaluma.otf", cJazzSizes);
    return cFont;
}

QString tMusicFont::JazzTextFamily()
{
    static const QString cFamily = [] {
        const QString lFile = gPath.FontsFolder() + "petalumascript.otf";
        const QStringList lFamilies = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(lFile));
        if (lFamilies.isEmpty())
            FailToLoad(lFile);
        return lFamilies.first();
    }();
    return cFamily;
}
