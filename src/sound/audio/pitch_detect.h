#pragma once

#include "foundation/basic_defs.h"
#include "sound/audio/audio_def.h"

#include <QString>

#include <array>
#include <atomic>
#include <mutex>
#include <optional>

/// Turns recorded buffers into pitch items. This base holds what does not depend on the method of detection:
/// the tuning, the note trigger and the summary of slow mode. Every member may be called from any thread.
class tAudioPitchDetect {
public:
    /// The frequencies of the buffers that make one item in slow mode; 0 where no note sounded.
    using tToneHistory = std::array<double, 4>;

    virtual ~tAudioPitchDetect() = default;

    /// The frequency of tone 69.
    double ConcertPitch() const { return fConcertPitch; }
    void SetConcertPitch(double aFrequency) { fConcertPitch = aFrequency; }
    /// The nearest tone, and the cents from it. Both are 0 for a frequency that is no tone.
    int FreqToMidi(double aFrequency, int& aCents) const;
    float MidiToFreq(int aMidiTone) const;

    bool LowRangeDetection() const { return fLowRangeDetection; }
    virtual void SetLowRangeDetection(bool aValue) { fLowRangeDetection = aValue; }
    /// Real time gives two items for each buffer, with their audio; slow mode gives one for every four buffers.
    bool RealTimeDetection() const { return fRealTime; }
    virtual void SetRealTimeDetection(bool aValue) { fRealTime = aValue; }

    virtual void InitAudio() = 0;
    /// Forgets everything that was heard.
    virtual void StartStream();
    virtual void StopStream() {}
    /// Analyses the next buffer, which was complete at `aTimeStamp`. Answers whether it yielded items.
    virtual bool GetMidiTone(const TRecBuf& aRecBuf, int aTimeStamp, tArrayOfPitchData& aPitchData) = 0;
    /// Forgets that a note is on, so that only a loud one opens the trigger again.
    void ResetTrigger() { fNoteIsOn = false; }
    /// For error reports.
    virtual QString GetDebugInfo() const { return {}; }

    /// The mean of the history when at least two frequencies agree within a semitone, else an item with tone 0.
    tPitchData AverageToneHistory(const tToneHistory& aHistory) const;

protected:
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(fCriticalSection); }
    /// Answers whether a note is on. It takes a loud sound to begin one, and much less to keep it.
    bool UpdateTrigger(double aFrequency, double aLevel);
    /// Answers the summary when this completes the history. Hold the lock.
    std::optional<tPitchData> AddToHistory(double aFrequency);

private:
    mutable std::recursive_mutex fCriticalSection;
    std::atomic<double> fConcertPitch = 440;
    std::atomic<bool> fLowRangeDetection = false;
    std::atomic<bool> fRealTime = false;
    std::atomic<bool> fNoteIsOn = false;
    tToneHistory fToneHistory{};
    std::size_t fNextHistoryBuffer = 0;
};
