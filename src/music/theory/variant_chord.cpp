#include "music/theory/variant_chord.h"

#include <algorithm>

namespace {

using tTones = std::vector<tBasicNote>;

constexpr int cFewestVoicedTones = 3;
constexpr int cMostVoicedTones = 7;

void SortByTone(tTones& aTones)
{
    std::ranges::sort(aTones, {}, &tBasicNote::Tone);
}

/// Moves one tone by octaves in a direction, past any place that a doubling of it already holds.
tTones WithToneMoved(tTones aTones, std::size_t aIndex, int aDirection)
{
    tBasicNote lMoved = aTones[aIndex].MovedByOctaves(aDirection);
    while (std::ranges::count(aTones, lMoved.Tone, &tBasicNote::Tone) > 0)
        lMoved = lMoved.MovedByOctaves(aDirection);
    aTones[aIndex] = lMoved;
    SortByTone(aTones);
    return aTones;
}

/// Transposes by octaves, so that the bass lies in the octave below the root.
tTones WithBassBelowRoot(tTones aTones)
{
    const int lOctaves = -1 - FloorDiv(aTones.front().Tone, cSemitonesPerOctave);
    for (tBasicNote& lNote : aTones)
        lNote = lNote.MovedByOctaves(lOctaves);
    return aTones;
}

tTones NextInversion(const tTones& aTones)
{
    return WithBassBelowRoot(WithToneMoved(aTones, 0, 1));
}

/// The usual way to open a chord: its second tone from the top drops by an octave.
tTones Spread(const tTones& aTones)
{
    return WithBassBelowRoot(WithToneMoved(aTones, aTones.size() - 2, -1));
}

bool HaveSameIntervals(const tTones& aLeft, const tTones& aRight)
{
    return std::ranges::equal(aLeft, aRight, [&](const tBasicNote& aOne, const tBasicNote& aOther) {
        return aOne.Tone - aLeft.front().Tone == aOther.Tone - aRight.front().Tone;
    });
}

}  // namespace

void tVariantChord::UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition)
{
    tChordDefinitionBase lRelative(aDefinition.UsedTones());
    for (tBasicNote& lNote : lRelative.Tones)
        lNote = lNote.MovedByOctaves(-cMiddleC / cSemitonesPerOctave);
    fVariants = {lRelative};
}

void tVariantChord::SetChordVoicing(tChordVoicingFileV6 aVoicing)
{
    if (fVariants.empty())
        return;
    fVariants.resize(1);
    const int lCount = fVariants.front().TonesCount();
    if (aVoicing == tChordVoicingFileV6::cvRoot || !InRange(lCount, cFewestVoicedTones, cMostVoicedTones))
        return;

    tTones lInversion = fVariants.front().Tones;
    SortByTone(lInversion);
    for (int lNumber = 1; lNumber <= lCount; ++lNumber) {
        lInversion = NextInversion(lInversion);
        if (aVoicing == tChordVoicingFileV6::cvOpen)
            AddIfNew(Spread(lInversion));
        else if (lNumber < lCount)
            AddIfNew(lInversion);
    }
}

void tVariantChord::AddIfNew(std::vector<tBasicNote> aTones)
{
    const auto lIsSame = [&](const tChordDefinitionBase& aKnown) { return HaveSameIntervals(aKnown.Tones, aTones); };
    if (std::ranges::none_of(fVariants, lIsSame))
        fVariants.emplace_back().Tones = std::move(aTones);
}
