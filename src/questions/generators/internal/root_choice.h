#pragma once

#include "music/theory/chord_definition.h"
#include "questions/setups/chord_ex_setup.h"

#include <bitset>
#include <span>
#include <vector>

// Where an item may stand. Its height is the MIDI tone on which its relative tone 0 is placed.

class tKey;

/// Bit p stands for the heights of pitch class p.
using tPitchClassSet = std::bitset<cSemitonesPerOctave>;

/// The tones that the root rules look at, relative to the height.
struct tRootedTones {
    int RootOffset = 0;
    /// The item's other tones, in the order in which they follow the root.
    std::vector<int> AboveRoot;
};

struct tAcceptedSteps {
    tPitchClassSet Steps;
    tChordRootOptions Rule;  ///< the one that gave them
};

/// A rule that asks for more diatonic tones than the item has, or can have, gives way to the next milder one.
tAcceptedSteps AcceptedStepsInKey(tChordRootOptions aRule, const tRootedTones& aTones, const tKey& aKey);
/// The root is the major tonic of one of the signatures.
tPitchClassSet AcceptedStepsOnRoots(std::span<const int> aSignatures, int aRootOffset);

struct tHeightRange {
    int Low;
    int High;
};

/// The heights that keep the tones in the range, widened so that every root can occur. A sung interval is widened at
/// its first tone, which is only heard, so that the tone to be sung stays within reach.
tHeightRange RootRange(const tChordDefinitionBase& aTones, tToneRange aToneRange, bool aIsSung);
/// Ascending, and without those at which a tone would leave the MIDI range.
std::vector<int> PossibleHeights(const tChordDefinitionBase& aTones, tHeightRange aRange, tPitchClassSet aSteps);
