#include "questions/generators/internal/root_choice.h"

#include "music/theory/key.h"

#include <algorithm>

using enum tChordRootOptions;

namespace {

constexpr int cFourth = 5;
constexpr int cFifth = 7;
constexpr int cHalfOctave = cSemitonesPerOctave / 2;

/// How many tones besides the root must belong to the key.
int DiatonicTonesAboveRoot(tChordRootOptions aRule)
{
    switch (aRule) {
    case crDiatonicInterval: return 1;
    case crDiatonicTriad: return 2;
    case crDiatonic4Notes: return 3;
    default: return 0;
    }
}

bool IsAccepted(int aHeight, tChordRootOptions aRule, const tRootedTones& aTones, const tKey& aKey)
{
    const int lAboveTonic = aKey.GetRelativeNote(aHeight + aTones.RootOffset);
    switch (aRule) {
    case crAllTones: return true;
    case crRootOfKey: return lAboveTonic == 0;
    case crStep145: return lAboveTonic == 0 || lAboveTonic == cFourth || lAboveTonic == cFifth;
    default: break;
    }
    const auto lIsDiatonic = [&](int aTone) {
        return tDiatonic::IsDiatonicMidiTone(aHeight + aTone - aKey.KeyRootAbsoluteTone());
    };
    const auto lCount = std::min<std::size_t>(DiatonicTonesAboveRoot(aRule), aTones.AboveRoot.size());
    return lIsDiatonic(aTones.RootOffset)
           && std::ranges::all_of(std::span(aTones.AboveRoot).first(lCount), lIsDiatonic);
}

}  // namespace

tAcceptedSteps AcceptedStepsInKey(tChordRootOptions aRule, const tRootedTones& aTones, const tKey& aKey)
{
    tPitchClassSet lSteps;
    for (int lHeight = 0; lHeight < cSemitonesPerOctave; ++lHeight)
        lSteps[lHeight] = IsAccepted(lHeight, aRule, aTones, aKey);

    const bool lAsksTooMuch = lSteps.none() || std::ssize(aTones.AboveRoot) < DiatonicTonesAboveRoot(aRule);
    if (lAsksTooMuch && (aRule == crDiatonic4Notes || aRule == crDiatonicTriad))
        return AcceptedStepsInKey(aRule == crDiatonic4Notes ? crDiatonicTriad : crDiatonicInterval, aTones, aKey);
    return {lSteps, aRule};
}

tPitchClassSet AcceptedStepsOnRoots(std::span<const int> aSignatures, int aRootOffset)
{
    tPitchClassSet lSteps;
    for (const int lSignature : aSignatures)
        lSteps.set(PitchClass(tSpelling(lSignature).PitchClass() - aRootOffset));
    return lSteps;
}

tHeightRange RootRange(const tChordDefinitionBase& aTones, tToneRange aToneRange, bool aIsSung)
{
    const tToneRange lExtent = aTones.GetHighestAndLowestTone();
    int lLow = aToneRange.Lo - lExtent.Lo;
    int lHigh = aToneRange.Hi - lExtent.Hi;

    if (const int lSpan = lHigh - lLow; lSpan < cSemitonesPerOctave) {
        if (aIsSung ? aTones.IsDescending() : lSpan >= cHalfOctave) {
            lHigh = lLow + cSemitonesPerOctave;
        } else if (aIsSung || lSpan >= 0) {
            lHigh += aIsSung ? 0 : cHalfOctave;
            lLow = lHigh - cSemitonesPerOctave;
        } else {
            const int lWidening = (cSemitonesPerOctave - lSpan) / 2;
            lLow -= lWidening;
            lHigh += lWidening;
        }
    }
    return {std::max(lLow, cSemitonesPerOctave), std::max(lHigh, 2 * cSemitonesPerOctave)};
}

std::vector<int> PossibleHeights(const tChordDefinitionBase& aTones, tHeightRange aRange, tPitchClassSet aSteps)
{
    const tToneRange lExtent = aTones.GetHighestAndLowestTone();
    std::vector<int> lHeights;
    for (int lHeight = aRange.Low; lHeight <= aRange.High; ++lHeight) {
        if (aSteps[PitchClass(lHeight)] && lHeight + lExtent.Lo > 0 && lHeight + lExtent.Hi <= cHighestMidiTone)
            lHeights.push_back(lHeight);
    }
    return lHeights;
}
