#pragma once

#include "answers/managers/mngr_base.h"
#include "foundation/basic_defs.h"

#include <optional>

/// Called whenever a manager is told to record audio. The exercise screen checks the microphone permission here.
extern tProc gOnRecordingEnabled;

/// A manager with a hover tone: one note, shared by all instruments, for the tone that is pointed at, pressed or sung.
/// It sounds while it is pressed. What a press means for the answer is left to the derived managers.
class tMngrDragTone : public tMngrBase {
public:
    ~tMngrDragTone() override;

    tNotePtr HoverTone() const final { return fHoverTone; }
    tDragState DragState() const final { return fDragState; }
    /// A tone is under the pointer, pressed or not.
    bool IsDragStateActive() const { return fDragState == tDragState::dsHover || IsDragging(); }
    /// A tone is pressed, wherever the pointer is.
    bool IsDragRunning() const { return fDragState != tDragState::dsHover && fDragState != tDragState::dsOff; }
    /// The hover tone sounds.
    bool NoteIsDown() const { return fSounding.has_value(); }

    bool AudioRecordingEnabled() const final { return fAudioRecording; }
    /// Switching it off ends a drag.
    virtual void SetAudioRecordingEnabled(bool aValue);

protected:
    tMngrDragTone() = default;

    virtual void SetDragState(tDragState aState) { fDragState = aState; }
    /// After a release: hovering, unless the pointer has left.
    void EndPress() { SetDragState(IsDragStateActive() ? tDragState::dsHover : tDragState::dsOff); }
    virtual bool AnswerIsPercussive() const { return false; }
    /// Takes the note's pitch, string and chord quality. The rhythm stays as the note toolbar has set it.
    virtual void SetHoverTone(const tNote& aNote, const iInstrument& aSender);
    void SetHoverTone(int aMidiTone);
    /// Spells the hover tone, which has just come from that instrument, if any.
    virtual void SetHoverToneAccidental(const iInstrument* aSender);

    /// Sounds the hover tone or, when that is a rest, aNote, in place of the tone that is sounding.
    void PlayHovertone(const iInstrument& aSender, const tNotePtr& aNote = nullptr);
    /// Silences what `PlayHovertone` started, whatever has changed since.
    void StopHovertone();

    void InstrumentRemoved(iInstrument& aInstrument, bool aWasPressed) override;
    void DoInstrumentEnter(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentLeave(iInstrument& aSender) override;
    void DoInstrumentToneEnter(iInstrument& aSender, const tNotePtr& aNote) override;
    void DoInstrumentToneLeave(iInstrument& aSender, const tNotePtr& aNote) override;

    const tNotePtr fHoverTone = std::make_shared<tNote>();
    /// The press may take away the note of its tone instead of adding one. Sliding to another tone ends that.
    bool fDragDoToggle = false;

private:
    struct tSoundingTone {
        tNote Note;
        tMainProfileID Profile;
    };

    void CompleteHoverTone(const iInstrument* aSender);

    std::optional<tSoundingTone> fSounding;
    tDragState fDragState = tDragState::dsOff;
    bool fAudioRecording = false;
};
