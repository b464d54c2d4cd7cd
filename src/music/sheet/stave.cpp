#include "music/sheet/stave.h"

#include "foundation/numeric.h"
#include "music/theory/diatonic.h"

int TopLineTone(tClefType aClefType)
{
    switch (aClefType) {
    case tClefType::ctF: return 57;
    case tClefType::ctC: return 67;
    case tClefType::ctG_8vb: return 65;
    default: return 77;
    }
}

tStave::tStave(tClefType aClefType, tStaveGroupType aGroupType) : fClefType(aClefType), fGroupType(aGroupType) {}

bool tStave::IsPartOfGrandStaff() const
{
    return fGroupType == tStaveGroupType::sgtGrandStaffBegin || fGroupType == tStaveGroupType::sgtGrandStaffEnd;
}

void tStave::SetGroupType(tStaveGroupType aGroupType)
{
    const bool lIsBracket =
        aGroupType == tStaveGroupType::sgtBracketBegin || aGroupType == tStaveGroupType::sgtBracketEnd;
    if (!lIsBracket || !IsPartOfGrandStaff())
        fGroupType = aGroupType;
}

const tLabelStave* tStave::StaveLabel(tStaveVoiceType aKind) const
{
    const auto& lLabel = fKinds[aKind].Label;
    return lLabel ? &*lLabel : nullptr;
}

tLabelStave& tStave::GetStaveLabelObject(tStaveVoiceType aKind)
{
    auto& lLabel = fKinds[aKind].Label;
    return lLabel ? *lLabel : lLabel.emplace();
}

void tStave::SetStaveLabel(tStaveVoiceType aKind, const QString& aCaption)
{
    if (aCaption.isEmpty())
        fKinds[aKind].Label.reset();
    else
        GetStaveLabelObject(aKind).Caption = aCaption;
}

int tStave::StepsBelowTopLine(int aNotationTone) const
{
    return tDiatonic::DiatonicDistance(aNotationTone, TopLineTone(fClefType));
}

int tStave::CalculateNoteY(int aNotationTone) const
{
    return FloorDiv(StepsBelowTopLine(aNotationTone) * fLineHeight, 2);
}

bool tStave::IsOnAStaveLine(int aNotationTone) const
{
    return StepsBelowTopLine(aNotationTone) % 2 == 0;
}

int tStave::TopMarginPixel() const
{
    return ScaledToPixels(std::max(fTopMarginScaled, fMinimumTopMarginScaled), fLineHeight);
}

int tStave::BottomMarginPixel() const
{
    return ScaledToPixels(std::max(fBottomMarginScaled, fMinimumBottomMarginScaled), fLineHeight);
}

tRect tStave::GetRowRect(int aRow) const
{
    return HasRow(aRow) ? fRowRects[static_cast<size_t>(aRow)] : tRect();
}

tRect tStave::GetRowRectWithMargins(int aRow) const
{
    if (!HasRow(aRow))
        return {};
    tRect lRect = GetRowRect(aRow);
    lRect.Top -= TopMarginPixel();
    lRect.Bottom += BottomMarginPixel();
    return lRect;
}

tRect tStave::MarkingBeside(const tRect& aRect) const
{
    if (aRect.IsEmpty())
        return {};
    return {aRect.Left - ScaledToPixels(cStaveMarkingWidthScaled, fLineHeight), aRect.Top, aRect.Left, aRect.Bottom};
}

tRect tStave::GetRowRectMarkingRect(int aRow) const
{
    return MarkingBeside(GetRowRectWithMargins(aRow));
}

tRect tStave::GetRowRectMarkingShowRect(int aRow) const
{
    return MarkingBeside(GetRowRect(aRow));
}

tRect tStave::GetRowRectMarkingClickRect(int aRow) const
{
    if (!HasRow(aRow) || MarkingType(tStaveVoiceType::svtNormal) == tStaveMarkingType::smtNotSet)
        return {};
    return GetRowRectMarkingShowRect(aRow).Inflated(0, fLineHeight);
}

tRect tStave::GetRowRectTonicTonesShowRect(int aRow) const
{
    // The box around a single tone has no height.
    if (aRow != 0 || fTonicTonesRect.Width() <= 0)
        return {};
    return fTonicTonesRect.Inflated(0, fLineHeight);
}

tRect tStave::GetRowRectTonicTonesClickRect(int aRow) const
{
    const tRect lShown = GetRowRectTonicTonesShowRect(aRow);
    if (lShown.IsEmpty())
        return {};
    const tRect lLines = GetRowRect(aRow);
    return lShown.United({lShown.Left, lLines.Top, lShown.Right, lLines.Bottom});
}
