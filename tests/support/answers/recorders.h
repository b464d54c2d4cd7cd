#pragma once

#include "answers/inst_core.h"

#include <functional>
#include <vector>

struct tRecordedEvent {
    tInstEvent Event;
    tInstMsgData Data;
    int Tone;  ///< of the data's note at that moment; `cNoTone` without one
};

/// Events in the order in which they came.
class tEventRecord : public std::vector<tRecordedEvent> {
public:
    void Add(tInstEvent aEvent, const tInstMsgData& aData);
    int Count(tInstEvent aEvent) const;
    /// The latest of that kind. Throws when there is none.
    const tRecordedEvent& Last(tInstEvent aEvent) const;
    /// Empties the record and answers it as "InstrumentEnter(60) ToneEnter(60) InstrumentLeave".
    QString Take();
};

/// A manager for tests of instruments: it records what they post, changes nothing, and answers as `State` says.
class tRecordingManager : public tMngrBaseGlobal {
public:
    struct tState {
        std::shared_ptr<tVoiceListStaff> Voices;
        bool IsEditManager = false;
        tDragState DragState = tDragState::dsOff;
        tNotePtr HoverTone;
        tAccidentalCode CursorAccidental = tAccidentalCode::acNone;
        tVMNoteToolbar* Toolbar = nullptr;
        bool IsAnswered = false;
        bool IsReadOnly = false;
        bool AudioRecordingEnabled = false;
    };

    ~tRecordingManager() override;

    tState State;
    tEventRecord Posted;
    std::vector<iInstrument*> Instruments;

    /// To every registered instrument.
    void Send(tInstEvent aEvent, const tInstMsgData& aData = {});
    void SetMidiMode(tMidiMode aMode) { fMidiMode = aMode; }
    void SetAudioInMode(tAudioProcessingMode aMode) { fAudioProcessingType = aMode; }

    void PostInstEvent(iInstrument&, tInstEvent aEvent, const tInstMsgData& aData) override
    {
        Posted.Add(aEvent, aData);
    }
    void RegisterInstrument(iInstrument& aInstrument) override { Instruments.push_back(&aInstrument); }
    void UnRegisterInstrument(iInstrument& aInstrument) override { std::erase(Instruments, &aInstrument); }
    tVoiceListStaff* Voices() const override { return State.Voices.get(); }
    bool IsEditManager() const override { return State.IsEditManager; }
    tDragState DragState() const override { return State.DragState; }
    tNotePtr HoverTone() const override { return State.HoverTone; }
    tAccidental CursorAccidental() const override
    {
        return tAccidental(tAccidentalUse::auCursor, State.CursorAccidental);
    }
    tVMNoteToolbar* VMNoteToolbar() const override { return State.Toolbar; }
    bool IsAnswered() const override { return State.IsAnswered; }
    bool IsReadOnly() const override { return State.IsReadOnly; }
    bool AudioRecordingEnabled() const override { return State.AudioRecordingEnabled; }
};

/// An instrument of any type for tests of managers and exercises: it plays as a student would, and records what it
/// is sent.
class tRecordingInstrument : public tInstCore {
public:
    explicit tRecordingInstrument(tInstrumentType aType, tMngrBaseGlobal* aManager = nullptr);

    tEventRecord Received;
    /// Called with each event as it comes, to see what the instrument would show then.
    std::function<void(tInstEvent)> OnReceived;

    void ProcessManagerEvent(tMngrBaseGlobal*, tInstEvent aEvent, const tInstMsgData& aData) override;

    /// Moves onto the tone and presses it. Slide on with `SetHoverMidiTone`.
    void Press(int aTone);
    void Release();
    /// Presses, releases and leaves the instrument.
    void Click(int aTone);
    /// As the staff: puts the cursor on a note of the selected voice, or before it.
    void SelectNote(int aIndex, bool aIsBefore = false);
    /// As the staff: selects that note and presses it at the height of aTone.
    void PressNote(int aIndex, int aTone);
    /// `PressNote`, then releases and leaves the instrument.
    void ClickNote(int aIndex, int aTone);
};
