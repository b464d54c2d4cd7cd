#pragma once

#include "sound/midi/midi_backend.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>

// The synthesizer library's own names, so that its header stays out of ours.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct _fluid_audio_driver_t;
struct _fluid_hashtable_t;
struct _fluid_synth_t;
// NOLINTEND(bugprone-reserved-identifier)

/// The instrument of a channel.
struct tSynthProgram {
    int SFontID;  ///< as `LoadSoundFont` gave it; 0 for a SoundFont that was not loaded through it
    int BankNum;
    int PresetNum;

    bool operator==(const tSynthProgram&) const = default;
};

/// The FluidSynth synthesizer. Samples are read from a SoundFont when their instrument is first selected.
class tSoundFonts final : public iSoundFonts {
public:
    enum class tOutput {
        soLoudspeakers,
        soOffline  ///< the owner calls `Render`
    };

    explicit tSoundFonts(tOutput aOutput = tOutput::soLoudspeakers);
    ~tSoundFonts() override;

    bool Open() override;
    /// Lets the synthesizer and its audio output go, with every SoundFont in it.
    void Close();
    int AudioPeriodSize() const override { return fAudioPeriodSize; }
    void SetAudioPeriodSize(int aFrames) override;
    /// The next frames, left and right interleaved.
    void Render(std::span<std::int16_t> aSamples);

    int LoadSoundFont(const QString& aFileName) override;
    bool UnloadSoundFont(const QString& aFileName) override { return fLoadedSFonts.removeOne(aFileName); }
    std::vector<int> ListBanks(int aSFontID) const override;
    tMidiInstrumentNames ListInstruments(int aSFontID, int aBankNum) const override;
    QString InstrumentNameByProgram(int aSFontID, int aBank, int aProgram) const override;

    /// The SoundFonts that the synthesizer holds. One that was unloaded stays there, for the lists.
    int GetSoundFontCount() const;

    // The settings that a synthesizer or an audio output is made with. A value that the library refuses leaves the
    // one before.
    int AudioPeriods() const { return fAudioPeriods; }
    void SetAudioPeriods(int aPeriods);
    double SampleRate() const { return fSampleRate; }
    void SetSampleRate(double aRate);
    double SynthGain() const { return fSynthGain; }
    void SetSynthGain(double aGain);
    void SetReverb(double aDamp, double aLevel, double aRoomSize, double aWidth);

    // Without a synthesizer these do nothing.
    void Send(tMidiData aMessage) override;
    void NoteOn(int aChannel, int aTone, int aVelocity);
    void NoteOff(int aChannel, int aTone);
    void ControlChange(int aChannel, int aKey, int aValue);
    /// 0 to 16383, the note as it stands at 8192.
    void PitchBend(int aChannel, int aValue);
    void ProgramChange(int aChannel, int aProgram);
    void ProgramSelect(int aChannel, int aSFontID, int aBankNum, int aPresetNum) override;
    /// None without a synthesizer, and for a channel that it does not have.
    std::optional<tSynthProgram> GetProgram(int aChannel) const;

private:
    template <class T>
    using tOwned = std::unique_ptr<T, void (*)(T*)>;

    bool OpenAudioDriver();
    /// Waits until the SoundFonts asked for are loaded and their instruments are on the channels.
    void AwaitPresets() const;
    /// The synthesizer's id of one of ours, once it is loaded; FLUID_FAILED for a SoundFont that it refused.
    int SynthSFontID(int aSFontID) const;

    const tOutput fOutput;
    int fAudioPeriods = 0;
    int fAudioPeriodSize = cDefaultAudioPeriodSize;
    double fSampleRate = 0;
    double fSynthGain = 0;
    QStringList fLoadedSFonts;
    /// Notes that nothing renders never end, and use up the synthesizer's voices.
    std::atomic<bool> fIsRendered = false;
    // Each needs the one before it.
    tOwned<_fluid_hashtable_t> fSettings;
    tOwned<_fluid_synth_t> fSynth;
    tOwned<_fluid_audio_driver_t> fAudioDriver;
    /// Loading a SoundFont and selecting its instruments, which reads their samples, is left to a worker: the start
    /// need not wait for it. The synthesizer takes one call at a time, so a note played meanwhile sounds once they
    /// are read. Each load waits for the one before; the last gives the synthesizer's id, as do those of `fSFontIDs`
    /// for the ids that `LoadSoundFont` handed out.
    mutable std::mutex fLoadingLock;
    std::shared_future<int> fLoading;
    std::map<int, std::shared_future<int>> fSFontIDs;
    int fNextSFontID = 1;
};
