#include "music/lists/pitch_item.h"

using enum tPitchItemOption;

tPitchItem::tPitchItem(int aMidiTone, int aTimeBegin, int aDuration)
    : MidiTone(aMidiTone > 0 ? aMidiTone : -1), TimeBegin(aTimeBegin), Options{pioIsMIDI}
{
    if (aDuration > 0)
        SetDuration(aDuration);
    Options.Set(pioAudioTriggerOpen, aMidiTone > 0);
}

tPitchItem::tPitchItem(const tPitchData& aData, int aDuration) : tPitchItem(aData.Tone, aData.Timestamp, aDuration)
{
    Intonation = MidiTone > 0 ? aData.Precision : 0;
    Frequency = aData.Frequency;
    VolumeDB = aData.LogPower;
    Confidence = aData.Confidence;
    Audio = aData.Audio;
    Options.Clear();
    Options.Set(pioAudioTriggerOpen, aData.TriggerIsOpen);
}
