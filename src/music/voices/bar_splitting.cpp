#include "music/voices/bar_splitting.h"

#include "music/theory/time_signature.h"

#include <algorithm>

namespace {

using enum tNoteValue;
using enum tNoteType;
using enum tSplitStyle;

constexpr int cShortestLength = NoteTicks(nv32nd);
/// The dot of a 32nd: every writable length is a multiple of it.
constexpr int cFinestStep = cShortestLength / 2;
constexpr int cCompoundBeat = NoteTicks(nvQuarter, ntDotted);

bool SuitsAcrossGroups(const tTimeSignature& aMeter, int aPosition, int aLength, tSplitStyle aStyle)
{
    if (aStyle == ssSlots || !aMeter.IsBeginningOfGroup(aPosition))
        return false;
    const bool lEndsOnGroup = aMeter.IsBeginningOfGroup(aPosition + aLength);
    if (aStyle == ssRests)
        return lEndsOnGroup && aPosition % aLength == 0 && aMeter.BarLength() % aLength == 0;
    const int lGroup = aMeter.GetCurrentGroupLength(aPosition);
    const bool lIsDottedStrongBeat = 2 * aLength == 3 * lGroup && aPosition % (2 * lGroup) == 0;
    return lEndsOnGroup || lIsDottedStrongBeat;
}

/// Whether a reader still sees the beat when the value is written at that position of the bar.
bool Suits(const tTimeSignature& aMeter, int aPosition, tNoteValueAndType aValue, tSplitStyle aStyle)
{
    const int lLength = NoteTicks(aValue.Value, aValue.Type);
    const int lGroup = aMeter.GetCurrentGroupLength(aPosition);
    const int lOffset = aPosition - aMeter.GetGroupStart(aPosition);
    if (lOffset + lLength > lGroup)
        return SuitsAcrossGroups(aMeter, aPosition, lLength, aStyle);
    if (lLength == lGroup)
        return true;
    if (aValue.Type == ntDotted) {
        const int lNextLonger = 2 * NoteTicks(aValue.Value);
        return aStyle == ssNotes && (lOffset % lNextLonger == 0 || (lOffset + lLength) % lNextLonger == 0);
    }
    const bool lEndsCompoundBeat = lGroup == cCompoundBeat && lOffset + lLength == lGroup;
    return lOffset % lLength == 0 || (aStyle == ssNotes && lEndsCompoundBeat);
}

/// The longest suitable value to begin a writable span with, such that what remains is writable too.
tNoteValueAndType NextValue(const tTimeSignature& aMeter, int aPosition, int aLength, tSplitStyle aStyle)
{
    for (const tNoteValue lValue : {nvWhole, nvHalf, nvQuarter, nvEighth, nv16th, nv32nd}) {
        for (const tNoteType lType : {ntDotted, ntNormal}) {
            if (IsWritableLength(aLength - NoteTicks(lValue, lType))
                && Suits(aMeter, aPosition, {lValue, lType}, aStyle))
                return {lValue, lType};
        }
    }
    // Only next to a dotted 32nd does nothing suit; a second one leads back onto the grid.
    const bool lOffGrid = aPosition % cShortestLength == cFinestStep || aLength % cShortestLength == cFinestStep;
    return {nv32nd, lOffGrid && IsWritableLength(aLength - NoteTicks(nv32nd, ntDotted)) ? ntDotted : ntNormal};
}

}  // namespace

bool IsWritableLength(int aTicks)
{
    return aTicks == 0 || (aTicks >= cShortestLength && aTicks % cFinestStep == 0);
}

std::vector<tNoteValueAndType> SplitSpan(const tTimeSignature& aMeter, int aStart, int aLength, tSplitStyle aStyle)
{
    std::vector<tNoteValueAndType> lValues;
    const int lBarLength = aMeter.BarLength();
    for (int lTime = aStart; lTime < aStart + aLength;) {
        const int lPosition = FloorMod(lTime, lBarLength);
        const int lInBar = std::min(aStart + aLength - lTime, lBarLength - lPosition);
        if (!IsWritableLength(lInBar))
            return {};
        const tNoteValueAndType lValue = lValues.emplace_back(NextValue(aMeter, lPosition, lInBar, aStyle));
        lTime += NoteTicks(lValue.Value, lValue.Type);
    }
    return lValues;
}

tNoteList MakeSpanNotes(const tTimeSignature& aMeter, int aStart, int aLength, const tNote& aModel)
{
    const tSplitStyle lRestStyle = aModel.IsGrayed() ? ssSlots : ssRests;
    tNoteList lNotes;
    for (const auto [lValue, lType] : SplitSpan(aMeter, aStart, aLength, aModel.IsARest() ? lRestStyle : ssNotes)) {
        const tNotePtr lNote = aModel.Copy();
        lNote->SetRhythmProperties(lValue, lType, aModel.IsARest());
        lNote->SetLastIn(tLastIn::liNone);
        if (!lNotes.empty() && !aModel.IsARest())
            lNote->SetTiedNotePrev(lNotes.back());
        lNotes.push_back(lNote);
    }
    return lNotes;
}
