#pragma once

#include "sound/midi/midi_backend.h"
#include "sound/midi/midi_out.h"

/// An output port of the system.
class tHWMidiOut final : public tMidiOut {
public:
    tHWMidiOut(iMidiBackend& aBackend, const tMidiDeviceInfo& aDeviceInfo);

    /// An open port is closed first.
    bool Open() override;
    bool Close() override;
    std::vector<int> ListBanks() const override { return {0, cPercussionBank}; }

private:
    void Transmit(tMidiData aMessage) override { fPort->Send(aMessage); }

    iMidiBackend& fBackend;
    std::unique_ptr<iMidiOutPort> fPort;
};
