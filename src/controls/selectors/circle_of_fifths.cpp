#include "controls/selectors/circle_of_fifths.h"

#include "controls/base/canvas.h"
#include "controls/glyphs/staff_truetype.h"
#include "foundation/numeric.h"

#include <QMouseEvent>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr std::array<const char*, 12> cMajorNames{"C", "G", "D", "A", "E", "B", "Gb", "Db", "Ab", "Eb", "Bb", "F"};
constexpr std::array<const char*, 12> cMinorNames{"am",  "em",  "bm", "f#m", "c#m", "g#m",
                                                  "ebm", "Bbm", "fm", "cm",  "gm",  "dm"};

constexpr double cSectionDegrees = 30;
// Shares of the outer radius: the names lie in the inner ring, the staves in the outer.
constexpr double cInnerRadius = 1.0 / 3;
constexpr double cMiddleRadius = 2.0 / 3;
constexpr double cMinorRadius = cInnerRadius + 0.25 / 3;
constexpr double cMajorRadius = cInnerRadius + 0.75 / 3;
constexpr double cStaffRadius = cMiddleRadius + 0.5 / 3;

constexpr int cStaffLineHeight = 4;
/// In line heights below the top line.
constexpr std::array<double, 6> cSharpPlaces{0, 1.5, -0.5, 1, 2.5, 0.5};
constexpr std::array<double, 6> cFlatPlaces{2, 0.5, 2.5, 1, 3, 1.5};

constexpr tAlphaColor cCheckedFill = 0xFFD5AC42;
constexpr tAlphaColor cUncheckedFill = 0x32366252;
constexpr tAlphaColor cDisabledUncheckedFill = 0xFF606060;
constexpr tAlphaColor cRingColor = 0xFF808080;

/// Clockwise from the top.
QPointF Direction(double aDegrees)
{
    const double lAngle = qDegreesToRadians(aDegrees);
    return {std::sin(lAngle), -std::cos(lAngle)};
}

void DrawKeySignature(tCanvas& aCanvas, int aKeySignature, QPointF aCenter)
{
    const int lSpace = cStaffLineHeight;
    const int lLeft = Round(aCenter.x()) - 4 * lSpace;
    const int lTop = Round(aCenter.y()) - 2 * lSpace;
    for (int lLine = 0; lLine < 5; ++lLine) {
        const QPointF lStart(lLeft + 0.5, lTop + lLine * lSpace + 0.5);
        aCanvas.DrawLine(lStart, lStart + QPointF(8 * lSpace, 0));
    }
    gStaffTrueType.DrawClef(lLeft + Round(1.5 * lSpace), lTop + 3 * lSpace, tClefType::ctG);

    const bool lSharps = aKeySignature > 0;
    const int lCount = std::abs(aKeySignature);
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        gStaffTrueType.DrawAccidental(aCenter.x() + (0.5 + lIndex) * lSpace - lCount,
                                      lTop + (lSharps ? cSharpPlaces : cFlatPlaces)[lIndex] * lSpace,
                                      lSharps ? tAccidentalCode::acSharp : tAccidentalCode::acFlat);
    }
}

}  // namespace

tCtrlCircleOfFifths::tCtrlCircleOfFifths(QWidget* aParent) : tCtrlDoubleBuffer(aParent)
{
    SetPreferredSize({251, 220});
    setContentsMargins(0, 5, 0, 5);
    for (int lSection = 0; lSection < cSectionCount; ++lSection)
        fKeySections[lSection] = {cMajorNames[lSection], cMinorNames[lSection]};
}

const tKeySection& tCtrlCircleOfFifths::KeySection(int aKeySignature) const
{
    return fKeySections[FloorMod(aKeySignature, cSectionCount)];
}

void tCtrlCircleOfFifths::SetKeySignatures(int aKeySignature, bool aChecked)
{
    SetAndRepaint(fKeySections[FloorMod(aKeySignature, cSectionCount)].Checked, aChecked);
}

void tCtrlCircleOfFifths::SetKeySignatureTextMajor(int aKeySignature, const QString& aText)
{
    SetAndRepaint(fKeySections[FloorMod(aKeySignature, cSectionCount)].TextMajor, aText);
}

void tCtrlCircleOfFifths::SetKeySignatureTextMinor(int aKeySignature, const QString& aText)
{
    SetAndRepaint(fKeySections[FloorMod(aKeySignature, cSectionCount)].TextMinor, aText);
}

double tCtrlCircleOfFifths::RadiusOuter() const
{
    return std::min(contentsRect().width(), contentsRect().height()) / 2.0;
}

QPointF tCtrlCircleOfFifths::PointInSection(int aSection, double aRadiusShare) const
{
    return Center() + Direction(aSection * cSectionDegrees) * aRadiusShare * RadiusOuter();
}

QPainterPath tCtrlCircleOfFifths::SectionPath(int aSection) const
{
    // Each straight side lies a pixel inside the section.
    const double lRadius = RadiusOuter();
    const double lStart = (aSection - 0.5) * cSectionDegrees;
    const double lEnd = lStart + cSectionDegrees;
    const double lGap = qRadiansToDegrees(std::atan2(1, lRadius));
    const QRectF lOuter(Center() - QPointF(lRadius, lRadius), Center() + QPointF(lRadius, lRadius));

    QPainterPath lPath(Center() + Direction(lStart) * lRadius * cInnerRadius + Direction(lStart + 90));
    lPath.arcTo(lOuter, 90 - lStart - lGap, 2 * lGap - cSectionDegrees);
    lPath.lineTo(Center() + Direction(lEnd) * lRadius * cInnerRadius + Direction(lEnd - 90));
    lPath.closeSubpath();
    return lPath;
}

int tCtrlCircleOfFifths::SectionAt(QPointF aPoint) const
{
    const QPointF lOffset = aPoint - Center();
    if (!InRange(std::hypot(lOffset.x(), lOffset.y()), RadiusOuter() * cInnerRadius, RadiusOuter()))
        return -1;
    return FloorMod(Round(qRadiansToDegrees(std::atan2(lOffset.x(), -lOffset.y())) / cSectionDegrees), cSectionCount);
}

void tCtrlCircleOfFifths::InternalPaint(tCanvas& aCanvas)
{
    const tGlyphScope lScope(gStaffTrueType, aCanvas, cStaffLineHeight);
    aCanvas.SetFontSize(10);
    for (int lSection = 0; lSection < cSectionCount; ++lSection)
        PaintSection(aCanvas, lSection);

    aCanvas.SetStroke(cRingColor, 1);
    for (const double lShare : {cInnerRadius, cMiddleRadius, 1.0}) {
        const QPointF lCorner = QPointF(1, 1) * lShare * RadiusOuter();
        aCanvas.DrawEllipse(QRectF(Center() - lCorner, Center() + lCorner));
    }
    if (fHoverSection >= 0) {
        aCanvas.SetStroke(colors::cWhite, 2);
        aCanvas.DrawPath(SectionPath(fHoverSection));
    }
}

void tCtrlCircleOfFifths::PaintSection(tCanvas& aCanvas, int aSection) const
{
    const tKeySection& lKey = fKeySections[aSection];
    if (isEnabled())
        aCanvas.SetFill(lKey.Checked ? cCheckedFill : cUncheckedFill);
    else
        aCanvas.SetFill(lKey.Checked ? colors::cSilver : cDisabledUncheckedFill);
    aCanvas.FillPath(SectionPath(aSection));

    const tAlphaColor lInk = !isEnabled() ? colors::cBlack : lKey.Checked ? colors::cWhite : colors::cSilver;
    aCanvas.SetFill(lInk);
    aCanvas.SetStroke(lInk, 1);
    for (const auto& [lText, lRadius] : {std::pair(lKey.TextMajor, cMajorRadius), {lKey.TextMinor, cMinorRadius}}) {
        aCanvas.FillText(QRectF(-30, -20, 60, 40).translated(PointInSection(aSection, lRadius)), lText,
                         tTextWrap::SingleLine, Qt::AlignCenter);
    }
    DrawKeySignature(aCanvas, aSection < cSectionCount / 2 ? aSection : aSection - cSectionCount,
                     PointInSection(aSection, cStaffRadius));
}

void tCtrlCircleOfFifths::mouseMoveEvent(QMouseEvent* aEvent)
{
    SetAndRepaint(fHoverSection, SectionAt(aEvent->position()));
}

void tCtrlCircleOfFifths::mousePressEvent(QMouseEvent* aEvent)
{
    fMouseDownSection = SectionAt(aEvent->position());
}

void tCtrlCircleOfFifths::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const int lSection = std::exchange(fMouseDownSection, -1);
    if (lSection < 0 || lSection != SectionAt(aEvent->position()))
        return;
    SetKeySignatures(lSection, !fKeySections[lSection].Checked);
    emit OnChanged();
}
