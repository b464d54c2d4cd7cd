#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/basic_note.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

/// The tones of a chord quality on middle C: root first, rising, spelled. Empty for `cqNone`.
std::span<const tBasicNote> ChordQualityTones(tChordQuality aQuality);
/// The eight white keys of a mode, from its own key above middle C. `roUnknown` gives the major scale.
std::vector<tBasicNote> ScaleModeTones(tScaleMode aMode);

/// A definition's name writes a flat as "{b}", which only the glyph renderer can draw. This gives a plain "b".
QString FlatMarkersToPlainText(QString aName);

/// An interval, chord, progression or scale as a plain record, with tones about middle C.
struct tChordDefinitionStatic {
    static constexpr int cMaxTones = 13;

    int ChordID = -1;
    std::array<tBasicNote, cMaxTones> Tones{};
    int TonesCount = 0;
    QString Name;

    /// The first `TonesCount` tones.
    std::span<const tBasicNote> UsedTones() const;
    /// Tones beyond `cMaxTones` are left out.
    void SetTones(std::span<const tBasicNote> aTones);

    QString NamePlainText() const { return FlatMarkersToPlainText(Name); }
    tScaleMode DetectScale() const;
    /// The lowest and highest of the used tones; cleared without tones.
    tToneRange GetHighestAndLowestTone() const;
    /// The `Alteration` of the first tone as low byte and of the third as high byte, where an inversion keeps the id
    /// of its base chord; -1 when both are unset or there is no third tone.
    int GetPackedAlterations() const;
    /// Whether the tones divide the octave evenly, so that every inversion sounds like the chord itself.
    bool IsSymmetricChordInversion() const;

    bool operator==(const tChordDefinitionStatic&) const = default;
};

/// The tones of a definition, editable and of any number.
class tChordDefinitionBase {
public:
    std::vector<tBasicNote> Tones;

    tChordDefinitionBase() = default;
    explicit tChordDefinitionBase(std::span<const tBasicNote> aTones) : Tones(aTones.begin(), aTones.end()) {}

    int TonesCount() const { return static_cast<int>(Tones.size()); }
    /// Keeps the first tones.
    void SetTonesCount(int aCount);

    /// With id -1 and no name.
    tChordDefinitionStatic AsChordDefinitionStatic() const;
    void SetAsChordDefinitionStatic(const tChordDefinitionStatic& aDefinition);
    /// The stored form has room for twelve tones.
    tChordItemFileV6 GetAsChordItemFileV6() const;
    /// Throws `eUnsupportedFeature` for an impossible count or tone, and then keeps the old tones.
    void SetAsChordItemFileV6(const tChordItemFileV6& aItem);
    std::vector<int> GetAsArrayOfMidiTones() const;

    /// The true extremes, also of tones relative to a root, which may be 0 or less. Cleared without tones.
    tToneRange GetHighestAndLowestTone() const;
    /// Whether the last tone lies below the first.
    bool IsDescending() const;
    /// The mode that holds most of the tones; on a tie major, then minor. A scale's tonic is its first tone.
    /// A progression's tonic is C, and every tone of its chords counts.
    tScaleMode DetectScale() const;

    bool operator==(const tChordDefinitionBase&) const = default;
};
