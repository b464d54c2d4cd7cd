#pragma once

/// KLpitch64, the pitch-detection library: its whole interface, for C and C++.
///
/// A core analyses single buffers. A stream slides a buffer over the audio for its core. A channel does the same
/// and also follows notes. Each is made by a New function and lives until the Free function of its family, the
/// only one that accepts null. An object serves one thread at a time; there is no global state.
///
/// The slide amount is the longest period looked for, in samples; -1 means half the buffer. A New function answers
/// null unless the slide amount lies in 1..buffer size, the sum of the two is even, and step and rate are positive.
/// Frequencies are in Hz and levels in dB, -120..0. Clarity reaches 1 for a perfectly periodic sound.

#ifdef __cplusplus
namespace CorvaniLib {
class CorvaniCore;
class CorvaniChannel;
class CorvaniStream;
}  // namespace CorvaniLib
using tPitchCore = CorvaniLib::CorvaniCore;
using tPitchChannel = CorvaniLib::CorvaniChannel;
using tPitchStream = CorvaniLib::CorvaniStream;
#define KLPITCH_API extern "C" __attribute__((visibility("default")))
#else
#include <stdbool.h>
typedef struct CorvaniCore tPitchCore;
typedef struct CorvaniChannel tPitchChannel;
typedef struct CorvaniStream tPitchStream;
#define KLPITCH_API
#endif

// Cores. An input holds getBufferSize() samples, an output getSlideAmount() values, for the lags from 1 on.

KLPITCH_API tPitchCore* NewPitchDetector(int aBufferSize, double aSampleRate, int aSlideAmount);
KLPITCH_API void FreePitchDetector(tPitchCore* aCore);
KLPITCH_API bool hasBeenInit(tPitchCore* aCore);
/// True when the buffer is louder than the noise floor and clear enough. The level is always written, frequency
/// and clarity only when there is a period at all.
KLPITCH_API bool findFundamentalFreq(tPitchCore* aCore, const float* aInput, double* aFrequency, double* aLevel,
                                     float* aClarity);
/// Writes the normalised square difference function and answers the sum of the squared samples.
KLPITCH_API double nsdf(tPitchCore* aCore, const float* aInput, float* aOutput);
/// Writes the autocorrelation and answers its value at lag 0, all multiplied by getScaler().
KLPITCH_API double autocorr(tPitchCore* aCore, const float* aInput, float* aOutput);
KLPITCH_API double getScaler(tPitchCore* aCore);
KLPITCH_API float getSubPeakRatioThreshold(tPitchCore* aCore);
KLPITCH_API void setSubPeakRatioThreshold(tPitchCore* aCore, float aRatio);
KLPITCH_API float getConfidenceThreshold(tPitchCore* aCore);
KLPITCH_API void setConfidenceThreshold(tPitchCore* aCore, float aClarity);
/// The noise floor starts at 0 dB: until it is set, or has followed a quiet buffer down, nothing has a pitch.
KLPITCH_API double getNoiseFloor(tPitchCore* aCore);
KLPITCH_API void setNoiseFloor(tPitchCore* aCore, double aLevel);
KLPITCH_API bool getAutoNoiseFloor(tPitchCore* aCore);
KLPITCH_API void setAutoNoiseFloor(tPitchCore* aCore, bool aAutomatic);
KLPITCH_API int getBufferSize(tPitchCore* aCore);
KLPITCH_API int getSlideAmount(tPitchCore* aCore);
KLPITCH_API int getCorrelationSize(tPitchCore* aCore);
/// The NSDF of the last analysis. Like the sliding buffers, it stays in place for the life of its owner.
KLPITCH_API float* getNsdfBuffer(tPitchCore* aCore);

// Channels. The buffer is enlarged to hold at least one step.

KLPITCH_API tPitchChannel* NewCorvaniChannel(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter,
                                             int aSlideAmount);
KLPITCH_API void FreeCorvaniChannel(tPitchChannel* aChannel);
KLPITCH_API bool hasBeenInitChannel(tPitchChannel* aChannel);
/// Takes one step of samples, writes all three results and answers whether a note is sounding.
/// The noise floor plays no part in the answer.
KLPITCH_API bool processDataStepChannel(tPitchChannel* aChannel, const float* aSamples, double* aFrequency,
                                        double* aLevel, float* aClarity);
KLPITCH_API float* getBufferChannel(tPitchChannel* aChannel);
KLPITCH_API int getBufferSizeChannel(tPitchChannel* aChannel);
KLPITCH_API int getStepSizeChannel(tPitchChannel* aChannel);
/// The core stays the channel's; do not free it.
KLPITCH_API tPitchCore* getCorvaniCoreChannel(tPitchChannel* aChannel);

// Streams. Their results are those of findFundamentalFreq() on the sliding buffer.

KLPITCH_API tPitchStream* NewCorvaniStream(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter,
                                           int aSlideAmount);
KLPITCH_API void FreeCorvaniStream(tPitchStream* aStream);
KLPITCH_API bool hasBeenInitStream(tPitchStream* aStream);
/// Anything but exactly one step of samples is ignored.
KLPITCH_API void addDataStream(tPitchStream* aStream, const float* aSamples, int aCount);
KLPITCH_API bool processDataStepStream(tPitchStream* aStream, const float* aSamples, double* aFrequency, double* aLevel,
                                       float* aClarity);
KLPITCH_API bool findFundamentalFreqStream(tPitchStream* aStream, double* aFrequency, double* aLevel, float* aClarity);
KLPITCH_API float* getBufferStream(tPitchStream* aStream);
KLPITCH_API int getBufferSizeStream(tPitchStream* aStream);
KLPITCH_API int getStepSizeStream(tPitchStream* aStream);
KLPITCH_API tPitchCore* getCorvaniCoreStream(tPitchStream* aStream);

// Helpers. Texts belong to the library. aIgnored may be any handle, or null.

KLPITCH_API int getMajorVersionNumber(void);
KLPITCH_API int getMinorVersionNumber(void);
KLPITCH_API const char* getFFTLibName(void);
KLPITCH_API double freqToMidiNote(const void* aIgnored, double aFrequency);
/// The deviation is in semitones, -0.5..0.5. Both are 0 for a frequency that is not positive and finite.
KLPITCH_API int freqToNearestMidiNote(const void* aIgnored, double aFrequency, double* aDeviation);
/// Note 60 is in octave 4.
KLPITCH_API int getMidiNoteOctave(const void* aIgnored, int aNote);
KLPITCH_API const char* midiNoteToName(const void* aIgnored, int aNote, bool aUseFlats);
