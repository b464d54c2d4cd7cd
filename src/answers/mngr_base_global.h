#pragma once

#include "answers/inst_msg_data.h"
#include "answers/instrument.h"

class tVMNoteToolbar;
class tVoiceListStaff;

/// How the MIDI keyboard is understood.
enum class tMidiMode { mmNone, mmMelody, mmChordScale, mmChordProg, mmRhythm };
/// How the microphone is understood.
enum class tAudioProcessingMode { apmNone, apmClaps, apmPitchRealTime, apmPitchSlow };

enum class tDragState {
    dsHover,        ///< a tone is under the pointer, and nothing is pressed
    dsOff,          ///< no tone
    dsDragOn,       ///< pressed: the hover tone is being placed in the answer
    dsDragPlay,     ///< pressed: the tone only sounds
    dsDragOut,      ///< placing, and the pointer has left the instrument
    dsDragDiscard,  ///< placing, and the sung tone ended too early to count
    dsDragOutPlay   ///< sounding, and the pointer has left the instrument
};

/// Device pixels to a logical unit, for the managers, which know no screen. Set at start-up.
inline constinit double MngrScreenScale = 1;

/// A manager as its instruments know it. An instrument never edits an answer: it posts what the student did, and the
/// manager sends back what changed. All of it happens on the main thread before the post returns, and may nest.
class tMngrBaseGlobal {
public:
    tMngrBaseGlobal() = default;
    Q_DISABLE_COPY_MOVE(tMngrBaseGlobal)
    virtual ~tMngrBaseGlobal() = default;

    /// Null while there is none.
    virtual tVoiceListStaff* Voices() const = 0;
    virtual void PostInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData) = 0;
    /// An instrument that is still registered when the manager is destroyed gets `ManagerIsGone`.
    virtual void RegisterInstrument(iInstrument& aInstrument) = 0;
    virtual void UnRegisterInstrument(iInstrument& aInstrument) = 0;

    tMidiMode MidiMode() const { return fMidiMode; }
    tAudioProcessingMode AudioInMode() const { return fAudioProcessingType; }

    /// Updates nest, and hold complete refreshes back until the last one ends. `tUpdateScope` pairs the two calls.
    void BeginUpdate() { ++fBeginUpdateCount; }
    virtual void EndUpdate();
    bool IsInUpdate() const { return fBeginUpdateCount > 0; }

    // What only some managers have.
    /// Whether the student writes notes into an edit voice through this manager.
    virtual bool IsEditManager() const { return false; }
    virtual tDragState DragState() const { return tDragState::dsOff; }
    /// The tone that is being pointed at, pressed or sung on any instrument. During a drag it is a note of the answer.
    virtual tNotePtr HoverTone() const { return nullptr; }
    /// The accidental tool that is chosen.
    virtual tAccidental CursorAccidental() const { return tAccidental(tAccidentalUse::auCursor); }
    virtual tVMNoteToolbar* VMNoteToolbar() const { return nullptr; }
    /// The answer has been evaluated.
    virtual bool IsAnswered() const { return false; }
    virtual bool IsReadOnly() const { return false; }
    virtual bool AudioRecordingEnabled() const { return false; }

    /// A tone is pressed, and the pointer is on its instrument.
    bool IsDragging() const { return DragState() == tDragState::dsDragOn || DragState() == tDragState::dsDragPlay; }

protected:
    tMidiMode fMidiMode = tMidiMode::mmNone;
    tAudioProcessingMode fAudioProcessingType = tAudioProcessingMode::apmNone;

private:
    int fBeginUpdateCount = 0;
};
