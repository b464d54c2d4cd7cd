#pragma once

#include "answers/mngr_events.h"

class tInstMsgData;
class tMngrBaseGlobal;

enum class tInstrumentType : std::uint8_t {
    instNotSet,
    instStaff,
    instPiano,
    instGuitar,
    instSolfege,
    instToneNames,
    instToneLadder,
    instMultipleChoice,
    instChordQuality,
    instMidiInput,
    instAudioInput
};

/// An instrument as its manager knows it. `tInstCore` implements it.
class iInstrument {
public:
    virtual ~iInstrument() = default;

    virtual tInstrumentType InstrumentType() const = 0;
    /// aSender is null when the manager is gone.
    virtual void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) = 0;
    /// The manager is being destroyed and must not be called any more.
    virtual void ManagerIsGone() = 0;

    bool IsInstrument(tInstrumentType aType) const { return InstrumentType() == aType; }
    /// Keys, frets and buttons: they offer a limited range of sounding tones.
    bool IsLimited() const
    {
        using enum tInstrumentType;
        return tEnumSet{instPiano, instGuitar, instSolfege, instMultipleChoice, instChordQuality}.Contains(
            InstrumentType());
    }
    /// The MIDI keyboard and the microphone.
    bool IsExternal() const
    {
        return IsInstrument(tInstrumentType::instMidiInput) || IsInstrument(tInstrumentType::instAudioInput);
    }

    /// For the log: "Staff", "MidiInput".
    QString InstrumentTypeStr() const { return EnumName(InstrumentType()).mid(4); }
    /// The same, and "nil" for no instrument.
    static QString GetDebugInfo(const iInstrument* aInstrument)
    {
        return aInstrument ? aInstrument->InstrumentTypeStr() : QStringLiteral("nil");
    }
};
