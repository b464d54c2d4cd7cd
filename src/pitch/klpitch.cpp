#include "pitch/klpitch.h"

#include "pitch/channel.h"
#include "pitch/core.h"
#include "pitch/stream.h"

#include <array>
#include <cmath>
#include <exception>

namespace {

constexpr int cMajorVersion = 2;
constexpr int cMinorVersion = 0;

constexpr int cOctave = 12;
constexpr std::array cSharpNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array cFlatNames{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// No exception may reach a caller in C, so whatever checks its arguments or allocates goes through these two.

template <class tObject>
tObject* NewOrNull(auto... aArguments)
{
    try {
        return new tObject(aArguments...);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool FalseOnFailure(const auto& aAnalysis)
{
    try {
        return aAnalysis();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

tPitchCore* NewPitchDetector(int aBufferSize, double aSampleRate, int aSlideAmount)
{
    return NewOrNull<tPitchCore>(aBufferSize, aSampleRate, aSlideAmount);
}

void FreePitchDetector(tPitchCore* aCore)
{
    delete aCore;
}

bool hasBeenInit(tPitchCore* aCore)
{
    return aCore->hasBeenInit();
}

bool findFundamentalFreq(tPitchCore* aCore, const float* aInput, double* aFrequency, double* aLevel, float* aClarity)
{
    return FalseOnFailure([&] { return aCore->findFundamentalFreq(aInput, *aFrequency, *aLevel, *aClarity); });
}

double nsdf(tPitchCore* aCore, const float* aInput, float* aOutput)
{
    return aCore->nsdf(aInput, aOutput);
}

double autocorr(tPitchCore* aCore, const float* aInput, float* aOutput)
{
    return aCore->autocorr(aInput, aOutput);
}

double getScaler(tPitchCore* aCore)
{
    return aCore->scaler();
}

float getSubPeakRatioThreshold(tPitchCore* aCore)
{
    return aCore->settings().SubPeakRatioThreshold;
}

void setSubPeakRatioThreshold(tPitchCore* aCore, float aRatio)
{
    aCore->settings().SubPeakRatioThreshold = aRatio;
}

float getConfidenceThreshold(tPitchCore* aCore)
{
    return aCore->settings().ConfidenceThreshold;
}

void setConfidenceThreshold(tPitchCore* aCore, float aClarity)
{
    aCore->settings().ConfidenceThreshold = aClarity;
}

double getNoiseFloor(tPitchCore* aCore)
{
    return aCore->settings().NoiseFloor;
}

void setNoiseFloor(tPitchCore* aCore, double aLevel)
{
    aCore->settings().NoiseFloor = aLevel;
}

bool getAutoNoiseFloor(tPitchCore* aCore)
{
    return aCore->settings().AutoNoiseFloor;
}

void setAutoNoiseFloor(tPitchCore* aCore, bool aAutomatic)
{
    aCore->settings().AutoNoiseFloor = aAutomatic;
}

int getBufferSize(tPitchCore* aCore)
{
    return aCore->bufferSize();
}

int getSlideAmount(tPitchCore* aCore)
{
    return aCore->slideAmount();
}

int getCorrelationSize(tPitchCore* aCore)
{
    return aCore->correlationSize();
}

float* getNsdfBuffer(tPitchCore* aCore)
{
    return aCore->nsdfBuffer().data();
}

tPitchChannel* NewCorvaniChannel(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount)
{
    return NewOrNull<tPitchChannel>(aBufferSize, aStepSize, aSampleRate, aEarFilter, aSlideAmount);
}

void FreeCorvaniChannel(tPitchChannel* aChannel)
{
    delete aChannel;
}

bool hasBeenInitChannel(tPitchChannel* aChannel)
{
    return aChannel->stream().core().hasBeenInit();
}

bool processDataStepChannel(tPitchChannel* aChannel, const float* aSamples, double* aFrequency, double* aLevel,
                            float* aClarity)
{
    return FalseOnFailure([&] { return aChannel->processDataStep(aSamples, *aFrequency, *aLevel, *aClarity); });
}

float* getBufferChannel(tPitchChannel* aChannel)
{
    return aChannel->stream().buffer().data();
}

int getBufferSizeChannel(tPitchChannel* aChannel)
{
    return aChannel->stream().core().bufferSize();
}

int getStepSizeChannel(tPitchChannel* aChannel)
{
    return aChannel->stream().stepSize();
}

tPitchCore* getCorvaniCoreChannel(tPitchChannel* aChannel)
{
    return &aChannel->stream().core();
}

tPitchStream* NewCorvaniStream(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount)
{
    return NewOrNull<tPitchStream>(aBufferSize, aStepSize, aSampleRate, aEarFilter, aSlideAmount);
}

void FreeCorvaniStream(tPitchStream* aStream)
{
    delete aStream;
}

bool hasBeenInitStream(tPitchStream* aStream)
{
    return aStream->core().hasBeenInit();
}

void addDataStream(tPitchStream* aStream, const float* aSamples, int aCount)
{
    aStream->addData(aSamples, aCount);
}

bool processDataStepStream(tPitchStream* aStream, const float* aSamples, double* aFrequency, double* aLevel,
                           float* aClarity)
{
    return FalseOnFailure([&] { return aStream->processDataStep(aSamples, *aFrequency, *aLevel, *aClarity); });
}

bool findFundamentalFreqStream(tPitchStream* aStream, double* aFrequency, double* aLevel, float* aClarity)
{
    return FalseOnFailure([&] { return aStream->findFundamentalFreq(*aFrequency, *aLevel, *aClarity); });
}

float* getBufferStream(tPitchStream* aStream)
{
    return aStream->buffer().data();
}

int getBufferSizeStream(tPitchStream* aStream)
{
    return aStream->core().bufferSize();
}

int getStepSizeStream(tPitchStream* aStream)
{
    return aStream->stepSize();
}

tPitchCore* getCorvaniCoreStream(tPitchStream* aStream)
{
    return &aStream->core();
}

int getMajorVersionNumber()
{
    return cMajorVersion;
}

int getMinorVersionNumber()
{
    return cMinorVersion;
}

const char* getFFTLibName()
{
    return CorvaniLib::Kiss_Wrapper::cLibName;
}

double freqToMidiNote(const void*, double aFrequency)
{
    return CorvaniLib::frequencyToPitch(aFrequency);
}

int freqToNearestMidiNote(const void*, double aFrequency, double* aDeviation)
{
    const double lPitch = aFrequency > 0 && std::isfinite(aFrequency) ? CorvaniLib::frequencyToPitch(aFrequency) : 0;
    const double lNote = std::floor(lPitch + 0.5);
    *aDeviation = lPitch - lNote;
    return static_cast<int>(lNote);
}

int getMidiNoteOctave(const void*, int aNote)
{
    return aNote / cOctave - 1;
}

const char* midiNoteToName(const void*, int aNote, bool aUseFlats)
{
    return (aUseFlats ? cFlatNames : cSharpNames)[(aNote % cOctave + cOctave) % cOctave];
}
