#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

/// The samples of each channel.
using tSoundBufferInt16 = std::vector<std::vector<std::int16_t>>;

/// A decoded sound. What cannot be decoded becomes one silent sample, so every sound can be played.
class tSoundObject {
public:
    /// From a WAV file of 16-bit PCM. Its sample rate is ignored: all sounds play at the program's.
    static tSoundObject FromWave(const QByteArray& aFile);
    /// From mono samples between -1 and 1.
    static tSoundObject FromRaw(std::span<const float> aSamples);

    bool ValidData() const { return fValidData; }
    int ChannelCount() const { return static_cast<int>(fSoundBuffer.size()); }
    int SampleCount() const { return static_cast<int>(fSoundBuffer.front().size()); }
    const tSoundBufferInt16& SoundBuffer() const { return fSoundBuffer; }

private:
    explicit tSoundObject(tSoundBufferInt16 aChannels);

    bool fValidData;
    tSoundBufferInt16 fSoundBuffer;
};
