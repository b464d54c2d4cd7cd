#include "sound/midi/midi_backend.h"

#include "foundation/storage/hashes.h"

tMidiDeviceInfo::tMidiDeviceInfo(int aIndex, const QString& aName, bool aIsSoftSynth)
    : DeviceID(static_cast<int>(StrCrc32(aName))), Index(aIndex), Name(aName), IsSoftSynth(aIsSoftSynth)
{
}
