#pragma once

#include "music/theory/chord_definition.h"

#include <vector>

/// The voicings of one definition, with tones relative to middle C. Variant 0 is the definition as stored.
/// In the others the root is still pitch class 0, no tone lies below -12, and no two have the same intervals.
class tVariantChord {
public:
    virtual ~tVariantChord() = default;

    /// Leaves one variant.
    virtual void UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition);
    /// Replaces the variants from 1 on: by the inversions for `cvClosed`, by spread forms for `cvOpen`.
    /// Only chords of three to seven tones get any.
    void SetChordVoicing(tChordVoicingFileV6 aVoicing);

    int VariantCount() const { return static_cast<int>(fVariants.size()); }
    /// Throws for a variant that does not exist.
    const tChordDefinitionBase& GetChordVariant(int aIndex) const { return fVariants.at(aIndex); }
    tChordDefinitionBase& GetChordVariant(int aIndex) { return fVariants.at(aIndex); }

private:
    void AddIfNew(std::vector<tBasicNote> aTones);

    std::vector<tChordDefinitionBase> fVariants;
};
