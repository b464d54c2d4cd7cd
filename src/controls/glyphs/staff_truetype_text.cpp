#include "controls/base/canvas.h"
#include "controls/glyphs/music_font.h"
#include "controls/glyphs/staff_truetype.h"
#include "foundation/prog_str.h"
#include "music/voices/note.h"

#include <QFontMetricsF>

using enum tAccidentalCode;
using enum tChordQuality;

namespace {

constexpr QLatin1StringView cFlatMarker("{b}");

// In font sizes. Both looks set their lines alike, whatever ascent their fonts claim.
constexpr double cAscent = 0.9;
constexpr double cLineSpacing = 1.15;
constexpr double cSignGap = 0.07;

constexpr int cRootSize = 260;
constexpr int cBassSize = 250;
constexpr int cSuffixSize = 210;

/// What follows the root of a chord symbol.
struct tChordSuffix {
    tChordQuality Quality;
    bool IsMinor;
    const char* Extension;
    tAccidentalCode Alteration = acNone;
    const char* AlteredTone = "";
};

constexpr tChordSuffix cSuffixes[] = {
    {cqMi, true, ""},
    {cqMb5, true, "", acFlat, "5"},
    {cqSus2, false, "(sus2)"},
    {cqSus4, false, "(sus4)"},
    {cq7, false, "7"},
    {cqMi7, true, "7"},
    {cqMaj7, false, "maj7"},
    {cqMiMaj7, true, "maj7"},
    {cqDim7, false, "dim7"},
    {cq7b5, false, "7", acFlat, "5"},
    {cqMi7b5, true, "7", acFlat, "5"},
    {cq7s5, false, "7", acSharp, "5"},
    {cqSus47, false, "sus4,7"},
    {cq6, false, "6"},
    {cqMi6, true, "6"},
    {cq7b9, false, "7", acFlat, "9"},
    {cq7s9, false, "7", acSharp, "9"},
    {cq9, false, "9"},
};

tChordSuffix SuffixOf(tChordQuality aQuality)
{
    const auto* lSuffix = std::ranges::find(cSuffixes, aQuality, &tChordSuffix::Quality);
    return lSuffix == std::end(cSuffixes) ? tChordSuffix{aQuality, false, ""} : *lSuffix;
}

/// Some languages have a letter of their own for the B that carries a flat.
QString LetterOf(int aTone, tAccidentalCode aAccidental)
{
    constexpr int cB = 11;
    const int lPitchClass = FloorMod(NotationTone(aTone, aAccidental), cSemitonesPerOctave);
    return tProgStr::ToneNames(lPitchClass == cB && NotationOffset(aAccidental) > 0 ? cB - 1 : lPitchClass);
}

}  // namespace

/// Sets text and music signs one after another on a baseline. Without a colour it only measures.
class tStaffTruetype::tTextLine {
public:
    tTextLine(const tStaffTruetype& aRenderer, QPointF aTopLeft, int aScaledSize, bool aBold,
              std::optional<tAlphaColor> aColor)
        : fRenderer(aRenderer), fFont(aRenderer.TextFont(aScaledSize, aBold)), fLeft(aTopLeft.x()), fX(fLeft),
          fBaseline(aTopLeft.y() + cAscent * fFont.Size)
    {
        if (!aColor)
            return;
        fCanvas = &aRenderer.Target();
        fOldFill = fCanvas->Fill();
        fOldFont = fCanvas->Font();
        fCanvas->SetFill(*aColor);
    }
    tTextLine(const tTextLine&) = delete;
    tTextLine& operator=(const tTextLine&) = delete;
    ~tTextLine()
    {
        if (fCanvas) {
            fCanvas->SetFill(fOldFill);
            fCanvas->SetFont(fOldFont);
        }
    }

    QSizeF Extent() const { return {fX - fLeft, cLineSpacing * fFont.Size}; }

    /// aRaise is in line heights.
    void ChangeSize(int aScaledSize, double aRaise = 0)
    {
        fFont = fRenderer.TextFont(aScaledSize, fFont.Bold);
        fRaise = fRenderer.GetScaledF(aRaise);
    }

    void Text(const QString& aText)
    {
        if (aText.isEmpty())
            return;
        const QFont lFont = fFont.ToQFont();
        const QFontMetricsF lMetrics(lFont);
        const double lScale = fFont.Size / lFont.pixelSize();
        if (fCanvas) {
            fCanvas->SetFont(fFont);
            fCanvas->FillText({fX, fBaseline - fRaise - lMetrics.ascent() * lScale, 0, 0}, aText, tTextWrap::SingleLine,
                              Qt::AlignLeft);
        }
        fX += lMetrics.horizontalAdvance(aText) * lScale;
    }

    void TextWithFlats(const QString& aText)
    {
        const QStringList lRuns = aText.split(cFlatMarker);
        for (qsizetype lRun = 0; lRun < lRuns.size(); ++lRun) {
            if (lRun > 0)
                Accidental(acFlat);
            Text(lRuns[lRun]);
        }
    }

    void Accidental(tAccidentalCode aCode)
    {
        // A flat's bowl stands near the baseline; the other signs are centred on the capitals.
        if (const auto lSign = SelectAccidentalGlyph(aCode))
            Sign(*lSign, 0.38, NotationOffset(aCode) > 0 ? 0.24 : 0.4);
    }

    /// aSize is the sign's line height and aLift the height of its own baseline, both in font sizes.
    void Sign(tGlyph aGlyph, double aSize, double aLift)
    {
        const double lScale = aSize * fFont.Size / fRenderer.GetScaledF(1);
        const double lGap = cSignGap * fFont.Size;
        if (fCanvas)
            fRenderer.DrawGlyph(aGlyph, fX + lGap, fBaseline - fRaise - aLift * fFont.Size, lScale);
        fX += fRenderer.GlyphWidth(aGlyph) * lScale + 2 * lGap;
    }

private:
    const tStaffTruetype& fRenderer;
    tCanvas* fCanvas = nullptr;
    tCanvasFont fFont;
    tCanvasFont fOldFont;
    QBrush fOldFill;
    double fLeft;
    double fX;
    double fBaseline;
    double fRaise = 0;
};

tCanvasFont tStaffTruetype::TextFont(int aScaledSize, bool aBold) const
{
    const double lSize = GetScaledF((aScaledSize < 1 ? cDefaultTextSize : aScaledSize) / 100.0);
    if (fIsJazz)
        return {.Size = lSize * 0.65, .Family = tMusicFont::JazzTextFamily()};
    return {.Size = lSize * 0.6, .Bold = aBold};
}

void tStaffTruetype::DrawText(double aX, double aY, const QString& aText, tAlphaColor aColor, int aScaledSize,
                              bool aBold) const
{
    tTextLine(*this, {aX, aY}, aScaledSize, aBold, aColor).TextWithFlats(aText);
}

QSizeF tStaffTruetype::TextExtent(const QString& aText, int aScaledSize, bool aBold) const
{
    tTextLine lLine(*this, {}, aScaledSize, aBold, std::nullopt);
    lLine.TextWithFlats(aText);
    return lLine.Extent();
}

void tStaffTruetype::DrawChordSymbol(const tNote& aNote, int aRowTop, tAlphaColor aColor) const
{
    const tChordQuality lQuality = aNote.ChordQuality();
    if (lQuality == cqNone || aNote.NoteLabel() || !aNote.HasPitch())
        return;
    const tChordSuffix lSuffix = SuffixOf(lQuality);

    tTextLine lLine(*this, QPointF(aNote.Layout().XPos, aRowTop), cRootSize, false, aColor);
    lLine.Text(LetterOf(aNote.ChordRootTone(), aNote.ChordRootAccidental()));
    lLine.Accidental(aNote.ChordRootAccidental());

    lLine.ChangeSize(cSuffixSize);
    if (fIsJazz && (lSuffix.IsMinor || lQuality == cqPlus))
        lLine.Sign(lSuffix.IsMinor ? tGlyph::ChordMinor : tGlyph::ChordAugmented, 0.3, 0.15);
    else if (lSuffix.IsMinor)
        lLine.Text(lQuality == cqMiMaj7 ? "m," : "m");
    else if (lQuality == cqPlus)
        lLine.Text("aug");

    lLine.ChangeSize(cSuffixSize, 0.27);
    lLine.Text(lSuffix.Extension);
    if (lSuffix.Alteration != acNone) {
        lLine.Text("(");
        lLine.Accidental(lSuffix.Alteration);
        lLine.Text(QString(lSuffix.AlteredTone) + ')');
    }

    if (aNote.IsSlashChord()) {
        lLine.ChangeSize(cBassSize);
        lLine.Text('/' + LetterOf(aNote.Tone(), aNote.AbsoluteAccidental()));
        lLine.Accidental(aNote.AbsoluteAccidental());
    }
}
