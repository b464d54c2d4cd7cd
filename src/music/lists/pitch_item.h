#pragma once

#include "foundation/basic_defs.h"

#include <memory>
#include <vector>

enum class tPitchItemOption {
    pioAudioTriggerOpen,  ///< there is sound
    pioIsMIDI,            ///< a held key, not a measurement
    pioAudioCurveStart    ///< the curve does not join this point to the one before
};

/// One segment of a sung or played answer. Times are tick counts in ms.
struct tPitchItem {
    /// A held key. Without a duration above 0 it stays open.
    tPitchItem(int aMidiTone, int aTimeBegin, int aDuration);
    /// One step of pitch detection.
    tPitchItem(const tPitchData& aData, int aDuration);

    /// 0 while open.
    int Duration() const { return TimeEnd > 0 ? TimeEnd - TimeBegin : 0; }
    void SetDuration(int aDuration) { TimeEnd = TimeBegin + aDuration; }
    bool GetOption(tPitchItemOption aOption) const { return Options.Contains(aOption); }
    /// There is sound, and it has a pitch.
    bool IsSounding() const { return MidiTone > 0 && GetOption(tPitchItemOption::pioAudioTriggerOpen); }
    /// The MIDI tone with the intonation as its fraction.
    double ExactTone() const { return MidiTone + Intonation / 100.0; }

    int MidiTone = -1;   ///< -1 without a pitch
    int Intonation = 0;  ///< cents
    int TimeBegin = 0;
    int TimeEnd = 0;      ///< 0 while open
    float Frequency = 0;  ///< Hz; 0 for a held key
    float VolumeDB = 0;
    float Confidence = 0;
    tEnumSet<tPitchItemOption> Options;
    std::vector<float> Audio;  ///< empty for a held key

    // Written by tVoiceListPitch::CalculatePitchList.
    int TimeBeginRelative = 0;
    int TimeEndRelative = 0;
    int BeginNoteVoiceIndex = -1;
    int EndNoteVoiceIndex = -1;
};
using tPitchItemPtr = std::shared_ptr<tPitchItem>;

/// Pitch items in order of time. They are shared: the newest of an answer also wait in a queue to be drawn.
struct tListOfPitch : std::vector<tPitchItemPtr> {
    using vector::vector;

    /// From the beginning of the first item to the beginning of the last.
    int GetTimeSpan() const { return empty() ? 0 : back()->TimeBegin - front()->TimeBegin; }
};
