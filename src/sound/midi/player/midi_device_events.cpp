#include "sound/midi/player/midi_device_events.h"

#include "foundation/diagnostics.h"

#include <algorithm>

namespace {

void RemoveDoubleTones(std::vector<tMidiData>& aEvents)
{
    for (auto lEvent = aEvents.begin(); lEvent != aEvents.end();) {
        const auto lIsTwin = [&](tMidiData aOther) {
            return lEvent->IsNoteOn() && aOther.Status() == lEvent->Status() && aOther.Data1() == lEvent->Data1();
        };
        const auto lTwin = std::find_if(lEvent + 1, aEvents.end(), lIsTwin);
        if (lTwin == aEvents.end())
            ++lEvent;
        else if (lTwin->GetVelocity() < lEvent->GetVelocity())
            aEvents.erase(lTwin);
        else
            lEvent = aEvents.erase(lEvent);
    }
}

}  // namespace

void tMidiDeviceEvents::AddEvent(tMidiOut& aMidiOut, tMidiData aMidiEvent)
{
    for (tMidiEventList& lList : fDeviceEventList) {
        if (!lList.MidiOutDevice || lList.MidiOutDevice == &aMidiOut) {
            lList.MidiOutDevice = &aMidiOut;
            lList.Events.push_back(aMidiEvent);
            return;
        }
    }
    WarnInternal("tMidiDeviceEvents.AddEvent: length of fDeviceEventList must be increased");
}

void tMidiDeviceEvents::SendAllEvents()
{
    for (tMidiEventList& lList : fDeviceEventList) {
        RemoveDoubleTones(lList.Events);
        for (const tMidiData lEvent : lList.Events)
            lList.MidiOutDevice->SendMidiEvent(lEvent);
    }
}
