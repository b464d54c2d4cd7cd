#include "controls/buttons/note_buttons.h"

#include "controls/base/canvas.h"
#include "controls/glyphs/staff_truetype.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <QPainterPath>

using enum tNoteValue;
using enum tNoteType;

namespace {

constexpr int cNoteLineHeight = 9;
constexpr int cMeterLineHeight = 11;
/// Where the heads lie, as a share of the button's height.
constexpr double cHeadLevel = 0.75;
constexpr double cTupletHeadLevel = 0.85;
// At the scale factor 1.
constexpr int cTupletSpread = 20;
constexpr int cBracketOverhang = 3;
constexpr int cBracketHeight = 6;

tPoint StemOffset()
{
    return gStaffTrueType.GetStemStartpointOffsetScaled(tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp);
}

void DrawNoteGlyph(int aX, int aY, tNoteValue aValue, bool aDotted)
{
    const tPoint lOffset = StemOffset();
    gStaffTrueType.DrawNoteWStem(aX, aY, aValue, tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp,
                                 {aX + lOffset.X, aY + lOffset.Y});
    if (aDotted)
        gStaffTrueType.DrawDot(aX + gStaffTrueType.GetDotOffsetXToNote(aValue), aY);
}

void DrawBeamedNotes(tCanvas& aCanvas, int aY, tNoteValue aValue, const std::vector<int>& aPositions)
{
    for (const int lX : aPositions)
        DrawNoteGlyph(lX, aY, aValue == nvHalf ? nvHalf : nvQuarter, false);

    const int lLineHeight = gStaffTrueType.Lineheight();
    const int lBeamHeight = lLineHeight / 2;  // whole pixels, as the stems are
    const tPoint lOffset = StemOffset();
    QRectF lBeam(aPositions.front() + lOffset.X, aY + lOffset.Y - Round(3.5 * lLineHeight),
                 aPositions.back() - aPositions.front() + gStaffTrueType.StemThickness(), lBeamHeight);
    for (int lBeams = Ord(nvQuarter) - Ord(aValue); lBeams > 0; --lBeams) {
        aCanvas.FillRect(lBeam);
        lBeam.translate(0, lBeam.height() + Round(0.25 * lLineHeight));
    }
}

/// The two long rests differ only in how they touch a stave line, so they get a piece of one.
void DrawRestGlyph(tCanvas& aCanvas, int aX, int aY, tNoteValue aValue, bool aDotted)
{
    const bool lOnLine = aValue >= nvHalf;
    const int lY = lOnLine ? aY + 4 : aY;
    gStaffTrueType.DrawFullRest(aX, lY, aValue, aDotted);
    if (lOnLine) {
        const double lLineY = lY + 0.5 - (aValue == nvWhole ? gStaffTrueType.Lineheight() : 0);
        aCanvas.DrawLine({aX - 9.5, lLineY}, {aX + 12.5, lLineY});
    }
}

void DrawTupletBracket(tCanvas& aCanvas, const QRectF& aRect)
{
    const QRectF lRect = aRect.translated(0.5, 0.5);
    QPainterPath lBracket;
    lBracket.addPolygon(QPolygonF({lRect.bottomLeft(), lRect.topLeft(), lRect.topRight(), lRect.bottomRight()}));
    aCanvas.DrawPath(lBracket);
}

int TupletNumber(tNoteType aType)
{
    return aType == ntTriplet ? 3 : aType == ntQuintuplet ? 5 : 7;
}

}  // namespace

tCtrlSkinBtnNoteBase::tCtrlSkinBtnNoteBase(QWidget* aParent, double aScaleFactor, int aLineHeight)
    : tCtrlSkinBtnInternal(aParent), fLineHeight(aLineHeight)
{
    fScaleFactor = aScaleFactor;
}

int tCtrlSkinBtnNoteBase::Scaled(double aLength) const
{
    return Round(aLength * fScaleFactor);
}

void tCtrlSkinBtnNoteBase::InternalPaint(tCanvas& aCanvas)
{
    tCtrlSkinBtnInternal::InternalPaint(aCanvas);
    if (!SkinBtnHost())
        WarnInternal("tCtrlSkinBtnNoteBase.InternalPaint: SkinBtnHost not assigned");
    if (!TextSettings()) {
        WarnInternal("tCtrlSkinBtnNoteBase.InternalPaint: fTextSettings not assigned");
        return;
    }
    aCanvas.SetFill(StateTextColor());
    aCanvas.SetStroke(StateTextColor(), 1);
    const tGlyphScope lScope(gStaffTrueType, aCanvas, Scaled(fLineHeight));
    PaintMusic(aCanvas);
}

tCtrlSkinBtnNote::tCtrlSkinBtnNote(QWidget* aParent, tNoteValue aNoteValue, tNoteType aNoteType, bool aRest,
                                   double aScaleFactor)
    : tCtrlSkinBtnNoteBase(aParent, aScaleFactor, cNoteLineHeight), fNoteValue(aNoteValue), fNoteType(aNoteType),
      fRest(aRest)
{
}

void tCtrlSkinBtnNote::PaintMusic(tCanvas& aCanvas) const
{
    const bool lDotted = fNoteType == ntDotted;
    if (fNoteType != ntNormal && !lDotted)
        fRest ? PaintTupletRest(aCanvas) : PaintTupletNotes(aCanvas);
    else if (fRest)
        DrawRestGlyph(aCanvas, width() / 2, height() / 2, fNoteValue, lDotted);
    else
        DrawNoteGlyph(width() / 2, Trunc(height() * cHeadLevel), fNoteValue, lDotted);
}

void tCtrlSkinBtnNote::PaintTupletRest(tCanvas& aCanvas) const
{
    const int lX = width() / 2;
    const int lY = height() / 2;
    const int lLift = Scaled(10);
    gStaffTrueType.DrawTupletNumber(lX, lY - Round(1.5 * lLift), TupletNumber(fNoteType));
    DrawTupletBracket(aCanvas, QRectF(lX - Scaled(cTupletSpread) - Scaled(cBracketOverhang), lY - lLift, Scaled(45),
                                      Scaled(cBracketHeight) - 1));
    DrawRestGlyph(aCanvas, lX, lY + lLift, fNoteValue, false);
}

void tCtrlSkinBtnNote::PaintTupletNotes(tCanvas& aCanvas) const
{
    const int lX = width() / 2;
    const int lY = Round(height() * cTupletHeadLevel);
    const int lSpread = Scaled(cTupletSpread);
    const int lUnit = Scaled(cBracketOverhang);
    if (fNoteType == ntTriplet) {
        DrawBeamedNotes(aCanvas, lY, fNoteValue, {lX - lSpread, lX, lX + lSpread});
    } else {
        // Dots stand for the notes between the first and the last.
        DrawBeamedNotes(aCanvas, lY, fNoteValue, {lX - lSpread, lX + lSpread});
        for (int lDot = 0; lDot < 5; ++lDot)
            aCanvas.FillEllipse(QRectF(lX - 4 * lUnit + 2 + lDot * (2 * lUnit - 1), lY - 1, lUnit - 1, lUnit - 1));
    }

    const int lTop = lY - 4 * gStaffTrueType.Lineheight();
    gStaffTrueType.DrawTupletNumber(lX, lTop - 1, TupletNumber(fNoteType));
    if (fNoteValue >= nvQuarter)
        DrawTupletBracket(aCanvas, QRectF(lX - lSpread - lUnit, lTop, Scaled(51), Scaled(cBracketHeight) - 1));
}

tCtrlSkinBtnNoteList::tCtrlSkinBtnNoteList(QWidget* aParent, tNoteValueArray aNoteValues, bool aIsBeamed)
    : tCtrlSkinBtnNoteBase(aParent, 1, cNoteLineHeight), fNoteValues(std::move(aNoteValues)), fIsBeamed(aIsBeamed)
{
}

void tCtrlSkinBtnNoteList::PaintMusic(tCanvas& aCanvas) const
{
    const int lCount = static_cast<int>(fNoteValues.size());
    const int lSpacing = 30 - 3 * lCount;
    const int lFirstX = Round((width() - (lCount - 1) * lSpacing) * 0.5);
    const int lY = Round(height() * cHeadLevel);
    std::vector<int> lPositions;
    lPositions.reserve(fNoteValues.size());
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        lPositions.push_back(lFirstX + lIndex * lSpacing);

    if (fIsBeamed && lCount > 0) {
        DrawBeamedNotes(aCanvas, lY, fNoteValues.front(), lPositions);
        return;
    }
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        DrawNoteGlyph(lPositions[lIndex], lY, fNoteValues[lIndex], false);
}

tCtrlSkinBtnTimeSignature::tCtrlSkinBtnTimeSignature(QWidget* aParent, int aTimeSignatureUp, int aTimeSignatureDown,
                                                     double aScaleFactor)
    : tCtrlSkinBtnNoteBase(aParent, aScaleFactor, cMeterLineHeight), fTimeSignatureUp(aTimeSignatureUp),
      fTimeSignatureDown(aTimeSignatureDown)
{
}

void tCtrlSkinBtnTimeSignature::PaintMusic(tCanvas&) const
{
    gStaffTrueType.DrawTimeSignature(Round(width() * 0.4), Round(height() * 0.5), fTimeSignatureUp, fTimeSignatureDown);
}
