#include "controls/glyphs/staff_truetype.h"

#include "controls/base/canvas.h"
#include "controls/glyphs/music_font.h"
#include "foundation/diagnostics.h"
#include "music/voices/note.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <utility>

using enum tAccidentalCode;
using enum tGlyph;
using enum tNoteheadStyle;
using enum tNoteValue;
using enum tTTFStemStyle;

constinit tStaffTruetype gStaffTrueType(tTTFStyle::ttClassical);

namespace {

// Lengths are in line heights.
constexpr double cMeterDigitGap = 0.2;
/// The offset of the second stroke of a handwritten meter digit.
constexpr QPointF cJazzNib(0.1, 0.04);

struct tAccidentalShape {
    tAccidentalCode Code;
    tGlyph Glyph;
    double Anchor;   ///< from the left of the sign to the point that places it
    double Spacing;  ///< from that point to the head
};

constexpr tAccidentalShape cAccidentals[] = {
    {acFlat, Flat, 0.28, 0.77},   {acDoubleFlat, DoubleFlat, 1.11, 0.70},   {acNatural, Natural, 0.32, 0.59},
    {acSharp, Sharp, 0.53, 0.67}, {acDoubleSharp, DoubleSharp, 0.49, 0.75},
};

const tAccidentalShape* FindAccidental(tAccidentalCode aCode)
{
    const auto* lShape = std::ranges::find(cAccidentals, aCode, &tAccidentalShape::Code);
    return lShape == std::end(cAccidentals) ? nullptr : lShape;
}

std::optional<tGlyph> SelectClefGlyph(tClefType aClefType)
{
    using enum tClefType;
    switch (aClefType) {
    case ctG:
    case ctG_8vb: return ClefG;
    case ctF: return ClefF;
    case ctC: return ClefC;
    case ctPercussionLine:
    case ctPercussionStaff: return ClefPercussion;
    default: return std::nullopt;
    }
}

tGlyph RestGlyph(tNoteValue aValue)
{
    constexpr tEnumArray<tNoteValue, tGlyph> cRests{
        {RestWhole, Rest32nd, Rest16th, RestEighth, RestQuarter, RestHalf, RestWhole}};
    return cRests[aValue];
}

tGlyph HeadGlyph(tNoteValue aValue, tNoteheadStyle aStyle)
{
    constexpr tEnumArray<tNoteheadStyle, tGlyph> cHeads{
        {HeadHalf, HeadBlack, HeadCross, HeadSlash, HeadTriangleWhite, HeadTriangleBlack}};
    return aValue == nvWhole ? HeadWhole : aValue == nvHalf ? HeadHalf : cHeads[aStyle];
}

std::optional<tGlyph> FlagGlyph(tNoteValue aValue, bool aStemUp)
{
    switch (aValue) {
    case nvEighth: return aStemUp ? FlagEighthUp : FlagEighthDown;
    case nv16th: return aStemUp ? Flag16thUp : Flag16thDown;
    case nv32nd: return aStemUp ? Flag32ndUp : Flag32ndDown;
    default: return std::nullopt;
    }
}

std::vector<tGlyph> MeterDigits(int aNumber)
{
    std::vector<tGlyph> lDigits;
    for (const QChar lDigit : QString::number(std::max(aNumber, 0)))
        lDigits.push_back(DigitGlyph(MeterDigit0, lDigit.digitValue()));
    return lDigits;
}

}  // namespace

void SelectStaffTruetype(tTTFStyle aStyle)
{
    // Keeping the renderer of the same look keeps the canvas and line height that a scope has lent it.
    if (gStaffTrueType.TTFStyle() != tStaffTruetype(aStyle).TTFStyle())
        gStaffTrueType = tStaffTruetype(aStyle);
}

tGlyphScope::tGlyphScope(tStaffTruetype& aRenderer, tCanvas& aCanvas, int aLineHeight)
    : fRenderer(aRenderer), fOldCanvas(std::exchange(aRenderer.fCanvas, &aCanvas)),
      fOldLineHeight(std::exchange(aRenderer.fLineHeight, aLineHeight))
{
}

tGlyphScope::~tGlyphScope()
{
    fRenderer.fCanvas = fOldCanvas;
    fRenderer.fLineHeight = fOldLineHeight;
}

tCanvas& tStaffTruetype::Target() const
{
    Assert(fCanvas != nullptr, "tStaffTruetype: drawing outside a tGlyphScope");
    return *fCanvas;
}

const tGlyphOutline& tStaffTruetype::Outline(tGlyph aGlyph) const
{
    return (fIsJazz ? tMusicFont::Jazz() : tMusicFont::Classic())[aGlyph];
}

double tStaffTruetype::GlyphWidth(tGlyph aGlyph) const
{
    return GetScaledF(Outline(aGlyph).Ink.width());
}

void tStaffTruetype::DrawGlyph(tGlyph aGlyph, double aLeft, double aBaseline, double aScale) const
{
    const QPainterPath& lPath = Outline(aGlyph).Path;
    QPainter& lPainter = Target().Painter();
    const QTransform lOld = lPainter.transform();
    const double lSize = GetScaledF(aScale);
    lPainter.setTransform(QTransform(lSize, 0, 0, lSize, aLeft, aBaseline), true);
    Target().FillPath(lPath);
    lPainter.setTransform(lOld);
}

void tStaffTruetype::DrawCentered(tGlyph aGlyph, double aX, double aBaseline) const
{
    DrawGlyph(aGlyph, aX - GlyphWidth(aGlyph) / 2, aBaseline);
}

void tStaffTruetype::DrawNoteWStem(int aNoteX, int aNoteY, tNoteValue aNoteValue, tNoteheadStyle aHeadStyle,
                                   tTTFStemStyle aStemStyle, tPoint aStemOrigin) const
{
    // The head follows its stem onto the pixel grid.
    DrawCentered(HeadGlyph(aNoteValue, aHeadStyle == nsCross ? nsCross : nsNormal),
                 PixelCenter(aNoteX, StemThickness()), OnLine(aNoteY));
    if (aStemStyle != ssNoStem && aNoteValue != nvWhole)
        DrawStemAndFlag(aStemOrigin, aNoteValue, aStemStyle == ssStemUp);
}

void tStaffTruetype::DrawStemAndFlag(tPoint aStemOrigin, tNoteValue aNoteValue, bool aStemUp) const
{
    const int lLength = GetScaled(GetStemLength(aNoteValue, aStemUp));
    const int lTip = aStemOrigin.Y + (aStemUp ? -lLength : lLength);
    DrawStemTo(aStemOrigin, lTip);
    if (const auto lFlag = FlagGlyph(aNoteValue, aStemUp)) {
        const QRectF lInk = Outline(*lFlag).Ink;
        // A flag brings a piece of stem of its own, which has to end where the real one does.
        constexpr double cFlagStemThickness = 0.12;
        const double lStemRight = PixelCenter(aStemOrigin.X, StemThickness()) + StemThickness() / 2.0;
        DrawGlyph(*lFlag, lStemRight - GetScaledF(cFlagStemThickness),
                  lTip - GetScaledF(aStemUp ? lInk.top() : lInk.bottom()));
    }
}

void tStaffTruetype::DrawStemTo(tPoint aStemOrigin, int aPixelTo) const
{
    const int lThickness = StemThickness();
    const int lLeft = aStemOrigin.X - lThickness / 2;  // on whole pixels, however thick
    const auto [lTop, lBottom] = std::minmax(aStemOrigin.Y, aPixelTo);
    Target().FillRect(QRectF(lLeft, lTop, lThickness, lBottom - lTop));
}

void tStaffTruetype::DrawFullNote(const tNote& aNote, tTTFStemStyle aStemStyle, bool aOffsetDot,
                                  tNoteheadStyle aHeadStyle) const
{
    const tNoteLayout& lAt = aNote.Layout();
    const bool lIsBeamed = aNote.BeamGroup() != 0;
    if (lIsBeamed && aNote.NoteValue() > nvEighth) {
        WarnInternal("tStaffTruetype.DrawFullNote: BeamGroup:%d NoteValue:%s", aNote.BeamGroup(),
                     EnumName(aNote.NoteValue()));
    }
    DrawNoteWStem(lAt.XPos, lAt.YPos, lIsBeamed ? nvQuarter : aNote.NoteValue(), aHeadStyle,
                  lIsBeamed ? ssNoStem : aStemStyle, lAt.StemOrigin());

    const tAccidental lSign = aNote.DrawnAccidental();
    DrawAccidental(lAt.NoteRect.Left - GetScaledF(AccidentalSpacing(lSign.Code(), lAt.AccidentalOffset)), lAt.YPos,
                   lSign.Code(), 1, lSign.DrawExtraNatural());

    if (aNote.NoteType() == tNoteType::ntDotted) {
        // A lifted dot would run into the tail of a flag.
        const bool lMeetsFlag = aOffsetDot && !lIsBeamed && aStemStyle == ssStemUp && aNote.NoteValue() <= nvEighth;
        DrawDot(lAt.XPos + GetDotOffsetXToNote(aNote.NoteValue()) + (lMeetsFlag ? GetFlagWidth(true) : 0),
                lAt.YPos - (aOffsetDot ? GetScaledF(0.5) : 0));
    }
}

void tStaffTruetype::DrawDot(double aX, double aY) const
{
    DrawCentered(Dot, aX, OnLine(aY));
}

void tStaffTruetype::DrawRedDot(double aX, double aY) const
{
    Target().Painter().fillRect(QRectF(aX, aY, 1, 1), Qt::red);
}

void tStaffTruetype::DrawRest(double aX, double aY, tNoteValue aNoteValue) const
{
    const tGlyph lRest = RestGlyph(aNoteValue);
    DrawCentered(lRest, aX, OnLine(lRest == RestWhole ? aY - fLineHeight : aY));
}

void tStaffTruetype::DrawFullRest(double aX, double aY, tNoteValue aNoteValue, bool aDotted) const
{
    DrawRest(aX, aY, aNoteValue);
    if (aDotted)
        DrawDot(aX + GetDotOffsetXToRest(aNoteValue), aY - GetScaledF(0.5));
}

std::optional<tGlyph> tStaffTruetype::SelectAccidentalGlyph(tAccidentalCode aCode)
{
    const tAccidentalShape* lShape = FindAccidental(aCode);
    return lShape ? std::optional(lShape->Glyph) : std::nullopt;
}

void tStaffTruetype::DrawAccidental(double aX, double aY, tAccidentalCode aCode, double aScale,
                                    bool aDrawExtraNatural) const
{
    const tAccidentalShape* lShape = FindAccidental(aCode);
    if (!lShape)
        return;
    const double lLeft = aX - GetScaledF(lShape->Anchor * aScale);
    if (aDrawExtraNatural)
        DrawGlyph(Natural, lLeft - NaturalExtraWidth(), OnLine(aY), aScale);
    DrawGlyph(lShape->Glyph, lLeft, OnLine(aY), aScale);
}

void tStaffTruetype::DrawClef(int aX, int aY, tClefType aClefType) const
{
    const auto lClef = SelectClefGlyph(aClefType);
    if (!lClef)
        return;
    DrawCentered(*lClef, aX, OnLine(aY));
    if (aClefType == tClefType::ctG_8vb) {
        constexpr int cOctaveSignSize = 150;
        const double lTail = aY + GetScaledF(Outline(*lClef).Ink.bottom());
        DrawText(aX - GetScaledF(0.3), lTail, "8", colors::cBlack, cOctaveSignSize, true);
    }
}

double tStaffTruetype::MeterDigitWidth(tGlyph aDigit) const
{
    return GlyphWidth(aDigit) + (fIsJazz ? GetScaledF(cJazzNib.x()) : 0);
}

double tStaffTruetype::MeterNumberWidth(int aNumber) const
{
    double lWidth = -GetScaledF(cMeterDigitGap);
    for (const tGlyph lDigit : MeterDigits(aNumber))
        lWidth += MeterDigitWidth(lDigit) + GetScaledF(cMeterDigitGap);
    return lWidth;
}

void tStaffTruetype::DrawMeterNumber(double aX, double aY, int aNumber) const
{
    double lLeft = aX - MeterNumberWidth(aNumber) / 2;
    for (const tGlyph lDigit : MeterDigits(aNumber)) {
        const double lBaseline = OnLine(aY) - GetScaledF(Outline(lDigit).Ink.center().y());
        DrawGlyph(lDigit, lLeft, lBaseline);
        // Shrunk to fit the stave, handwritten digits are spindly; a second stroke gives them a broad nib.
        if (fIsJazz)
            DrawGlyph(lDigit, lLeft + GetScaledF(cJazzNib.x()), lBaseline + GetScaledF(cJazzNib.y()));
        lLeft += MeterDigitWidth(lDigit) + GetScaledF(cMeterDigitGap);
    }
}

void tStaffTruetype::DrawTimeSignature(int aX, int aY, int aUp, int aDown) const
{
    DrawMeterNumber(aX + TimeSignatureAxis(), aY - fLineHeight, aUp);
    DrawMeterNumber(aX + TimeSignatureAxis(), aY + fLineHeight, aDown);
}

void tStaffTruetype::DrawTupletNumber(int aX, int aY, int aNumber) const
{
    DrawCentered(DigitGlyph(TupletDigit0, FloorMod(aNumber, 10)), aX, aY);
}

void tStaffTruetype::DrawTieCurve(int aLeft, int aRight, int aY, tTTFStemStyle aStemDir) const
{
    // Below the heads of stems up, above those of stems down; one curve in the canvas's stroke
    const int lSide = aStemDir == ssStemUp ? 1 : -1;
    const QPointF lStart(aLeft + GetScaled(40), aY + lSide * GetScaled(cTieEndDistance));
    const QPointF lEnd(aRight - GetScaled(40), lStart.y());
    const QPointF lPull(0, lSide * GetScaled(50));
    QPainterPath lTie(lStart);
    lTie.cubicTo(lStart + lPull, lEnd + lPull, lEnd + QPointF(1, -1));
    Target().Painter().strokePath(lTie, Target().Stroke());
}

void tStaffTruetype::DrawParenthesis(int aX, int aTop, int aBottom, bool aStart) const
{
    // One curve in the canvas's stroke, bowing out from the heads and reaching past them at both ends
    const double lX = aStart ? aX : aX - ParenthesisWidth() - Round(GetScaledF(0.2));
    const double lOutward = GetScaledF(aStart ? -0.6 : 0.6);
    const double lOvershoot = GetScaledF(0.8);
    const QPointF lBottom(lX, aBottom + lOvershoot);
    const QPointF lTop(lX, aTop - lOvershoot);
    QPainterPath lBracket(lBottom);
    lBracket.cubicTo(lBottom + QPointF(lOutward, GetScaledF(0.6)), lTop + QPointF(lOutward, -GetScaledF(0.6)),
                     lTop + QPointF(1, -1));
    Target().Painter().strokePath(lBracket, Target().Stroke());
}

int tStaffTruetype::AccidentalWidth(tAccidentalCode aCode) const
{
    const auto lSign = SelectAccidentalGlyph(aCode);
    return lSign ? Round(GlyphWidth(*lSign)) : 0;
}

int tStaffTruetype::ClefWidth(tClefType aClefType) const
{
    const auto lClef = SelectClefGlyph(aClefType);
    return lClef ? Round(GlyphWidth(*lClef)) : 0;
}

int tStaffTruetype::TimeSignatureWidth(int aUp, int) const
{
    return Round(MeterNumberWidth(aUp));
}

double tStaffTruetype::GetNoteHeadWidth(tNoteValue aNoteValue, tNoteheadStyle aHeadStyle, bool aIsRest) const
{
    return GlyphWidth(aIsRest ? RestGlyph(aNoteValue) : HeadGlyph(aNoteValue, aHeadStyle));
}

int tStaffTruetype::GetFlagWidth(bool aStemUp) const
{
    return aStemUp ? Round(GlyphWidth(FlagEighthUp)) : GetScaled(20);
}

int tStaffTruetype::TonicToneWidth() const
{
    return Round(GetNoteHeadWidth(nvWhole, nsNormal, false));
}

int tStaffTruetype::FirstToneWidth() const
{
    return Round(GetNoteHeadWidth(nvQuarter, nsNormal, false));
}

int tStaffTruetype::TonicTonesWidth(bool aDoubleAccidentals) const
{
    return TonicToneWidth() + 2 * ParenthesisWidth() + (aDoubleAccidentals ? fLineHeight : 0);
}

double tStaffTruetype::TonicTonesOffset(const std::optional<tAccidental>& aAccidental) const
{
    if (!aAccidental || aAccidental->Code() == acNone)
        return ParenthesisWidth();
    return ParenthesisWidth() + AccidentalWidth(aAccidental->Code())
           + (aAccidental->DrawExtraNatural() ? NaturalExtraWidth() : 0);
}

double tStaffTruetype::GetDotOffsetXToNote(tNoteValue aNoteValue) const
{
    return GetScaledF(aNoteValue == nvWhole && !fIsJazz ? 1.44 : 1.1);
}

double tStaffTruetype::GetDotOffsetXToRest(tNoteValue aNoteValue) const
{
    constexpr tEnumArray<tNoteValue, double> cClassic{{0, 1.07, 1.15, 1.07, 1.0, 1.15, 1.2}};
    constexpr tEnumArray<tNoteValue, double> cJazz{{0, 0.93, 0.93, 0.93, 1.59, 1.59, 1.75}};
    return GetScaledF((fIsJazz ? cJazz : cClassic)[aNoteValue]);
}

double tStaffTruetype::AccidentalSpacing(tAccidentalCode aCode, double aExtra)
{
    const tAccidentalShape* lShape = FindAccidental(aCode);
    return (lShape ? lShape->Spacing : 0) + aExtra;
}

double tStaffTruetype::NaturalExtraWidth() const
{
    return GetScaledF(AccidentalSpacing(acNatural, 0.4));
}

double tStaffTruetype::AccidentalReach(const tAccidental& aSign) const
{
    const tAccidentalShape* lShape = FindAccidental(aSign.Code());
    if (!lShape)
        return 0;
    return GetScaledF(lShape->Spacing + lShape->Anchor) + (aSign.DrawExtraNatural() ? NaturalExtraWidth() : 0);
}

QRectF tStaffTruetype::AccidentalBox(double aHeadLeft, double aY, const tAccidental& aSign, double aColumn) const
{
    const tAccidentalShape* lShape = FindAccidental(aSign.Code());
    if (!lShape)
        return {};
    const double lLeft = aHeadLeft - GetScaledF(lShape->Spacing + aColumn + lShape->Anchor);
    const auto Box = [&](tGlyph aGlyph, double aGlyphLeft) {
        const QRectF lInk = Outline(aGlyph).Ink;
        return QRectF(aGlyphLeft + GetScaledF(lInk.left()), OnLine(aY) + GetScaledF(lInk.top()),
                      GetScaledF(lInk.width()), GetScaledF(lInk.height()));
    };
    QRectF lBox = Box(lShape->Glyph, lLeft);
    if (aSign.DrawExtraNatural())
        lBox |= Box(Natural, lLeft - NaturalExtraWidth());
    return lBox;
}

int tStaffTruetype::GetStemLength(tNoteValue aNoteValue, bool aStemUp) const
{
    switch (aNoteValue) {
    case nvWhole: return 0;
    case nv32nd: return !aStemUp ? 500 : fIsJazz ? 450 : 400;
    case nv16th: return aStemUp ? 350 : 400;
    default: return 350;
    }
}

tPoint tStaffTruetype::GetStemStartpointOffset(tNoteheadStyle aHeadStyle, tTTFStemStyle aStemStyle) const
{
    if (aStemStyle != ssStemDown)
        return {fIsJazz ? 52 : 60, -10};
    return {fIsJazz && (aHeadStyle == nsNormal || aHeadStyle == nsCross) ? -56 : -63, 10};
}

tPoint tStaffTruetype::GetStemStartpointOffsetScaled(tNoteheadStyle aHeadStyle, tTTFStemStyle aStemStyle) const
{
    const tPoint lOffset = GetStemStartpointOffset(aHeadStyle, aStemStyle);
    return {GetScaled(lOffset.X), GetScaled(lOffset.Y)};
}

int tStaffTruetype::StemThickness() const
{
    return Round(fLineHeight / (fIsJazz ? 10.0 : 12.0)) + 1;
}
