#pragma once

#include "music/lists/keyboard_shortcut.h"
#include "music/lists/multiple_choice.h"
#include "music/lists/pitch_item.h"
#include "music/theory/accidental.h"
#include "music/voices/note.h"
#include "sound/midi/play_cursor.h"

#include <variant>

struct tInputCursorInfo {
    tInputCursor InputCursor;
    int VoiceIndex = -1;
};

struct tChordQualityInfo {
    int RootTone = cNoTone;  ///< `cNoTone` keeps the chord's root
    tChordQuality ChordQuality = tChordQuality::cqNone;
};

enum class tToolbarEventType { tetNote, tetEraser, tetPlayCursorSet, tetPlayCursorRewind };

struct tToolbarInfo {
    tToolbarEventType Event = tToolbarEventType::tetNote;
    /// What the next click writes. It has no value in pitch-only entry, and is tied while the tie tool is on.
    tNotePtr Note;
};

struct tPlaySelectedInfo {
    tVoiceNoteIndex VoiceNoteIndex;
};

struct tMidiInputInfo {
    /// Makes a note of the tone. A velocity above 6 becomes its accentuation.
    tMidiInputInfo(bool aIsNoteOn, int aTone, int aVelocity, int aNoteOnCount);

    bool IsNoteOn;
    tNotePtr Note;
    int NoteOnCount;  ///< the keys that are held
};

/// What travels with an event: nothing, or one payload, from which it converts. A null pointer counts as nothing.
/// It lives only for the call, and the sender goes on changing a note that it sent: copy what you need later.
class tInstMsgData {
public:
    using tPayload = std::variant<std::monostate, tNotePtr, tInputCursorInfo, tChordQualityInfo, tPlayCursorInfo,
                                  tToolbarInfo, tPlayLeadInInfo, tPlaySelectedInfo, tMidiInputInfo, tListOfPitch,
                                  tMultipleChoiceOptionPtr, tAccidental, tHandledKeyboardShortCut*>;

    tInstMsgData() = default;
    template <class T>
    requires std::constructible_from<tPayload, T> tInstMsgData(T aPayload)
    {
        if constexpr (requires { aPayload == nullptr; }) {
            if (aPayload == nullptr)
                return;
        }
        fPayload = std::move(aPayload);
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(fPayload); }
    /// Null for a payload of another type: `if (const auto* lInfo = aData.As<tToolbarInfo>())`.
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(&fPayload);
    }

    // The payloads that are pointers themselves; null for any other.
    tNotePtr Note() const { return Pointer<tNotePtr>(); }
    tMultipleChoiceOptionPtr Option() const { return Pointer<tMultipleChoiceOptionPtr>(); }
    /// An instrument that uses the key sets its `IsHandled`.
    tHandledKeyboardShortCut* ShortCut() const { return Pointer<tHandledKeyboardShortCut*>(); }

private:
    template <class T>
    T Pointer() const
    {
        return As<T>() ? *As<T>() : nullptr;
    }

    tPayload fPayload;
};
