#pragma once

#include "sound/midi/midi_out.h"

#include <array>
#include <vector>

/// The messages that fall due at one moment, for the pitch device and the percussion device.
class tMidiDeviceEvents {
public:
    /// A message for a third device is reported and dropped.
    void AddEvent(tMidiOut& aMidiOut, tMidiData aMidiEvent);
    /// In their order. Of a note that two voices strike, only the louder is sent.
    void SendAllEvents();

private:
    struct tMidiEventList {
        tMidiOut* MidiOutDevice = nullptr;
        std::vector<tMidiData> Events;
    };

    std::array<tMidiEventList, 2> fDeviceEventList;
};
