#include "sound/audio/sound_object.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/streams.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int cPcmFormat = 1;
constexpr int cBitsPerSample = 16;
constexpr int cFormatChunkSize = 16;
constexpr int cFormTypeSize = 4;

/// Recorders that were cut short leave sizes that the file does not hold.
qsizetype AtMostRest(const tStreamReader& aFile, qint64 aSize)
{
    return Clamp<qint64>(aSize, 0, aFile.BytesLeft());
}

/// Moves to the first chunk of the WAVE form.
bool EnterWaveForm(tStreamReader& aFile)
{
    while (const std::optional<tChunkHeader> lHeader = aFile.TryReadChunkHeader()) {
        if (aFile.TryRead<std::uint32_t>() == ChunkId("WAVE") && lHeader->Id == ChunkId("RIFF"))
            return true;
        aFile.Skip(AtMostRest(aFile, qint64{lHeader->Length} - cFormTypeSize));
    }
    return false;
}

/// Moves past the next chunk with that id, and answers its contents.
std::optional<tStreamReader> FindChunk(tStreamReader& aFile, std::uint32_t aId)
{
    while (const std::optional<tChunkHeader> lHeader = aFile.TryReadChunkHeader()) {
        tStreamReader lChunk = aFile.ReadBlock(AtMostRest(aFile, lHeader->Length));
        aFile.Skip(AtMostRest(aFile, lHeader->Length % 2));  // chunks are padded to an even size
        if (lHeader->Id == aId)
            return lChunk;
    }
    return std::nullopt;
}

/// 0 for a format that cannot be played.
int ReadChannelCount(tStreamReader& aFormat)
{
    if (aFormat.Size() < cFormatChunkSize)
        return 0;
    const int lAudioFormat = aFormat.ReadWord();
    const int lChannels = aFormat.ReadWord();
    aFormat.ReadCardinal();  // sample rate
    aFormat.ReadCardinal();  // byte rate
    aFormat.ReadWord();      // block alignment
    const int lBits = aFormat.ReadWord();

    if (lAudioFormat != cPcmFormat)
        WarnInternal("tSoundObject.Create: lWaveFormatHeader.AudioFormat:%d <> pcm:%d", lAudioFormat, cPcmFormat);
    else if (lBits != cBitsPerSample)
        WarnInternal("tSoundObject.Create: lWaveFormatHeader.BitsPerSample:%d <> %d", lBits, cBitsPerSample);
    else
        return lChannels;
    return 0;
}

tSoundBufferInt16 DecodeWave(tStreamReader aFile)
{
    std::optional<tStreamReader> lFormat = EnterWaveForm(aFile) ? FindChunk(aFile, ChunkId("fmt ")) : std::nullopt;
    const int lChannelCount = lFormat ? ReadChannelCount(*lFormat) : 0;
    std::optional<tStreamReader> lData = FindChunk(aFile, ChunkId("data"));
    if (lChannelCount == 0 || !lData)
        return {};

    const std::size_t lSampleCount = lData->Size() / lChannelCount / sizeof(std::int16_t);
    tSoundBufferInt16 lChannels(lChannelCount, std::vector<std::int16_t>(lSampleCount));
    for (std::size_t lIndex = 0; lIndex < lSampleCount; ++lIndex) {
        for (std::vector<std::int16_t>& lChannel : lChannels)
            lChannel[lIndex] = lData->Read<std::int16_t>();
    }
    return lChannels;
}

}  // namespace

tSoundObject::tSoundObject(tSoundBufferInt16 aChannels)
    : fValidData(!aChannels.empty()), fSoundBuffer(fValidData ? std::move(aChannels) : tSoundBufferInt16{{0}})
{
}

tSoundObject tSoundObject::FromWave(const QByteArray& aFile)
{
    return tSoundObject(
        Guarded("tSoundObject.Create", [&] { return DecodeWave(tStreamReader(aFile)); }).value_or(tSoundBufferInt16()));
}

tSoundObject tSoundObject::FromRaw(std::span<const float> aSamples)
{
    tSoundBufferInt16 lChannels(aSamples.empty() ? 0 : 1);
    // Round takes "not a number" to 0.
    for (const double lSample : aSamples)
        lChannels.front().push_back(
            Round<std::int16_t>(Clamp(lSample, -1, 1) * std::numeric_limits<std::int16_t>::max()));
    return tSoundObject(std::move(lChannels));
}
