#include "sound/midi/ports/hw_midi_out.h"

#include "foundation/diagnostics.h"

tHWMidiOut::tHWMidiOut(iMidiBackend& aBackend, const tMidiDeviceInfo& aDeviceInfo)
    : tMidiOut(aDeviceInfo.DeviceID, aDeviceInfo.Index, aDeviceInfo.Name,
               aDeviceInfo.IsSoftSynth ? tMidiOutType::mtDeviceSoftSynth : tMidiOutType::mtDeviceOutport),
      fBackend(aBackend)
{
}

bool tHWMidiOut::Open()
{
    if (Opened())
        Close();
    try {
        fPort = fBackend.OpenOutput({DeviceIndex(), DeviceName()});
    } catch (const std::exception& lError) {
        LogInfo(OSFormat("tHWMidiOut.Open: %s", lError.what()));
        return false;
    }
    BeginTransmitting();
    return true;
}

bool tHWMidiOut::Close()
{
    EndTransmitting();
    if (std::exchange(fPort, nullptr))
        NotifyClosed();
    return true;
}
