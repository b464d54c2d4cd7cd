#pragma once

#include "foundation/enums.h"

#include <QString>

/// What an instrument posts to its manager, and what a manager sends to its instruments. The comments name the data.
enum class tInstEvent : std::uint8_t {
    ieToneEnter,  ///< a note; from the manager, its hover tone
    ieToneLeave,  ///< likewise
    // The manager passes these four on to all its instruments.
    ieMouseDown,        ///< a note or nothing
    ieMouseUp,          ///< a note or nothing
    ieMouseMoveOnNote,  ///< a note of the answer or nothing
    ieSelectedVoiceChanged,
    ieStaffCursorUpdate,   ///< `tInputCursorInfo`; from the manager, the selected note or nothing
    ieChordQualityUpdate,  ///< `tChordQualityInfo`; from the manager, nothing
    iePitchData,           ///< `tListOfPitch`
    ieNoteValueChange,
    // Only posted by instruments.
    ieInstrumentEnter,  ///< a note
    ieInstrumentLeave,
    ieTonePlay,                      ///< a press that only sounds; a note or nothing
    ieToneStop,                      ///< a note or nothing
    ieMultipleChoiceClickPrimary,    ///< `tMultipleChoiceOptionPtr`
    ieMultipleChoiceClickSecondary,  ///< likewise
    ieMidiNoteOn,                    ///< `tMidiInputInfo`
    ieMidiNoteOff,                   ///< likewise
    ieMouseDownOnNote,               ///< a note of the answer
    ieCursorAccidentalChanged,       ///< a `tAccidental` of the use `auCursor`
    ieSoloSelectedVoiceChanged,
    ieStopPlaybackAnswer,
    ieSetPlayCursorPosition,  ///< `tPlayCursorInfo`
    iePlayLeadIn,             ///< `tPlayLeadInInfo`
    iePlaySelected,           ///< `tPlaySelectedInfo`
    // Only sent by managers.
    ieCompleteRefresh,
    ieSelectedAdd,  ///< a note that has come into the answer, or moved to another string
    ieSelectedDel,  ///< a note that may be about to go, or the hover tone when a drag begins or ends
    ieEvaluationAnimation,
    ieBarPlayingUpdated,
    ieMultipleChoiceListChange,
    ieChordQualityListChange,
    ieToneRangeChanged,
    ieNoteToolbarChanged,  ///< `tToolbarInfo`
    ieKeyboardShortcut,    ///< `tHandledKeyboardShortCut*`
    ieExerciseAssigned,
    ieClapDown,
    ieClapUp
};
using tInstEventSet = tEnumSet<tInstEvent>;

/// For the log: "ToneEnter".
inline QString InstEventName(tInstEvent aEvent)
{
    return EnumName(aEvent).mid(2);
}

/// What a manager tells its exercise. The comments name the data and the integer, where there are any.
enum class tManagerEvent : std::uint8_t {
    meManagerUnregister,  ///< the exercise must forget the manager, which may be half destroyed
    meVoiceChanged,
    meVoiceCleared,  ///< never sent
    meChordQualityChange,
    meRequestEvaluate,  ///< the `tMultipleChoiceOptionPtr` that was clicked
    meDragStart,        ///< a note began on the MIDI keyboard or in the microphone
    meDragStop,
    meClapDown,         ///< the clap's time stamp
    meClapUp,           ///< never sent
    meFirstPitchAudio,  ///< the time at which the answer's first pitch began
    meFirstPitchMidi,   ///< likewise
    meAudioPlaybackEnd,
    meUserIsActive,
    meSoloSelectedVoiceChanged,
    meStopPlaybackAnswer,
    mePlayLeadIn  ///< `tPlayLeadInInfo`
};
