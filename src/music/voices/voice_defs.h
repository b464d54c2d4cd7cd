#pragma once

#include "foundation/enums.h"

#include <cstdint>
#include <memory>

class tNote;
class tVoiceStaff;
using tNotePtr = std::shared_ptr<tNote>;
using tVoicePtr = std::shared_ptr<tVoiceStaff>;

/// The bar line after a note. A forced one ends the bar even when the bar is not full.
enum class tLastIn : std::uint8_t { liNone, liBar, liDoubleLineBar, liDoubleLineBarForced };

enum class tNoteOption : std::uint8_t {
    opRSnip,           ///< a beam stub on this note points to the right
    opLastInSubGroup,  ///< the second beam breaks after this note
    opVisible,
    opSkipRest,  ///< a rest that takes its time but is not drawn
    opDragNote,
    opSelected,
    opGrayed,  ///< on a rest: an empty slot of an answer
    opHovered,
    opPickupRest,  ///< fills the first bar up to the upbeat
    opFillsBar,
    opOffset  ///< a tonic tone moved aside to clear its neighbour
};

enum class tVoiceRole : std::uint8_t { vrNone, vrQuestion, vrAnswer, vrResult, vrHarmony, vrAccompany, vrStandalone };
using tVoiceRoleSet = tEnumSet<tVoiceRole>;

enum class tVoiceMidiProfile : std::uint8_t { vmpNotSet, vmpVoicesOwn, vmpPrimary, vmpClap, vmpChords };

enum class tStemDirectionSetting : std::uint8_t { sdAutoFromPitch, sdAlwaysUp, sdAlwaysDown };

/// What becomes of the notes that lie in a range's first or last bar but outside the range: `amGrayed` keeps them,
/// grayed; the other modes put rests in their place.
enum class tAssignMode : std::uint8_t { amGrayed, amPreview, amConvert };

/// A note of a voice list.
struct tVoiceNoteIndex {
    int VoiceIndex = -1;
    int NoteIndex = -1;

    constexpr bool IsValid() const { return VoiceIndex >= 0 && NoteIndex >= 0; }
    /// The first note of a voice.
    constexpr bool IsFirstNote() const { return VoiceIndex >= 0 && NoteIndex == 0; }
    constexpr void Clear() { *this = {}; }
    constexpr bool operator==(const tVoiceNoteIndex&) const = default;
};

/// Where the next note goes: on the note at `Index`, replacing it, or before it. `Index` equal to the number of
/// notes is the place after the last one.
struct tInputCursor {
    int Index = -1;
    bool IsBefore = false;
    bool IsBeforeAllowed = false;  ///< the voice takes cursors between its notes

    constexpr bool IsValid() const { return Index >= 0; }
    constexpr bool IsSane(int aCount) const { return Index >= 0 && Index <= aCount && (!IsBefore || IsBeforeAllowed); }
    constexpr bool operator==(const tInputCursor&) const = default;
};
