#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "sound/audio/audio_def.h"

#include <atomic>
#include <memory>
#include <span>

struct kiss_fftr_state;

/// Finds claps in recorded buffers: a clap is a short section whose upper frequencies are much louder than those
/// of the quietest section so far.
class tAudioRhythmDetect {
public:
    static constexpr int cMaxClapSensitivity = 6;

    tAudioRhythmDetect();

    /// From 0, for loud claps only, to `cMaxClapSensitivity`.
    int ClapSensitivity() const { return fClapSensitivity; }
    void SetClapSensitivity(int aSensitivity);

    // Both listeners get the tick count of each clap, on the main thread.
    void SetOnClapDetected1(tIntegerNotifyEvent aHandler) { fOnClapDetected1 = std::move(aHandler); }
    void SetOnClapDetected2(tIntegerNotifyEvent aHandler) { fOnClapDetected2 = std::move(aHandler); }

    /// Forgets how quiet the room was. Not while `Findclap` runs.
    void StartStream();
    /// Searches the next buffer, which was complete at `aTimestamp`. For the recording thread.
    void Findclap(const TRecBuf& aRecBuf, int aTimestamp);

private:
    static constexpr int cNothingRecorded = 65535;

    int SectionStrength(std::span<const std::int16_t> aSection) const;
    bool BeginsClap(int aStrength);
    void SendClap(int aTime);

    std::unique_ptr<kiss_fftr_state, void (*)(kiss_fftr_state*)> fFft;
    std::atomic<int> fClapSensitivity = 2;
    bool fNewClapsAllowed = true;
    int fBuffersBelowSquelch = 0;  ///< quiet sections in a row since the last clap
    int fMinRecordedSum = cNothingRecorded;
    tIntegerNotifyEvent fOnClapDetected1;
    tIntegerNotifyEvent fOnClapDetected2;
    tDeferredCalls fPosted;
};
