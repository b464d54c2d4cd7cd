// Uses every export from plain C.
#include "pitch/klpitch.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

enum { cBuffer = 2048, cStep = 1024, cRate = 44100 };

static int gFailures;
static float gTone[cBuffer];
static double gFrequency, gLevel;
static float gClarity;

#define CHECK(aCondition) ((aCondition) ? 0 : (++gFailures, printf("line %d: %s\n", __LINE__, #aCondition)))

static void UseCore(void)
{
    tPitchCore* lCore = NewPitchDetector(cBuffer, cRate, -1);
    CHECK(hasBeenInit(lCore));
    CHECK(getBufferSize(lCore) == 2048 && getSlideAmount(lCore) == 1024);
    CHECK(getCorrelationSize(lCore) == 3072 && getScaler(lCore) == 3072);
    CHECK(getSubPeakRatioThreshold(lCore) == 0.9F && getConfidenceThreshold(lCore) == 0.6F);
    CHECK(getAutoNoiseFloor(lCore) && getNoiseFloor(lCore) == 0);

    setSubPeakRatioThreshold(lCore, 0.8F);
    setConfidenceThreshold(lCore, 0.7F);
    setAutoNoiseFloor(lCore, false);
    setNoiseFloor(lCore, -50);
    CHECK(getSubPeakRatioThreshold(lCore) == 0.8F && getConfidenceThreshold(lCore) == 0.7F);
    CHECK(!getAutoNoiseFloor(lCore) && getNoiseFloor(lCore) == -50);
    CHECK(findFundamentalFreq(lCore, gTone, &gFrequency, &gLevel, &gClarity) && fabs(gFrequency - 440) < 2);

    float lValues[cBuffer / 2];
    const double lAtLagZero = autocorr(lCore, gTone, lValues);
    CHECK(nsdf(lCore, gTone, lValues) == lAtLagZero / getScaler(lCore));
    CHECK(memcmp(lValues, getNsdfBuffer(lCore), sizeof lValues) == 0);
    FreePitchDetector(lCore);
    FreePitchDetector(NULL);
}

static void UseChannel(void)
{
    tPitchChannel* lChannel = NewCorvaniChannel(cStep, cBuffer, cRate, false, -1);
    CHECK(hasBeenInitChannel(lChannel));
    CHECK(getBufferSizeChannel(lChannel) == cBuffer && getStepSizeChannel(lChannel) == cBuffer);
    CHECK(getSlideAmount(getCorvaniCoreChannel(lChannel)) == cBuffer / 2);
    CHECK(processDataStepChannel(lChannel, gTone, &gFrequency, &gLevel, &gClarity) && fabs(gFrequency - 440) < 2);
    CHECK(memcmp(getBufferChannel(lChannel), gTone, sizeof gTone) == 0);
    FreeCorvaniChannel(lChannel);
    FreeCorvaniChannel(NULL);
}

static void UseStream(void)
{
    tPitchStream* lStream = NewCorvaniStream(cBuffer, cStep, cRate, false, -1);
    CHECK(hasBeenInitStream(lStream));
    CHECK(getBufferSizeStream(lStream) == cBuffer && getStepSizeStream(lStream) == cStep);
    setNoiseFloor(getCorvaniCoreStream(lStream), -100);
    addDataStream(lStream, gTone, cStep);
    CHECK(processDataStepStream(lStream, gTone + cStep, &gFrequency, &gLevel, &gClarity));
    addDataStream(lStream, gTone, cStep - 1);
    CHECK(memcmp(getBufferStream(lStream), gTone, sizeof gTone) == 0);
    gFrequency = 0;
    CHECK(findFundamentalFreqStream(lStream, &gFrequency, &gLevel, &gClarity) && fabs(gFrequency - 440) < 2);
    FreeCorvaniStream(lStream);
    FreeCorvaniStream(NULL);
}

static void UseHelpers(void)
{
    CHECK(getMajorVersionNumber() == 2 && getMinorVersionNumber() == 0 && strcmp(getFFTLibName(), "KISS") == 0);
    CHECK(fabs(freqToMidiNote(NULL, 220) - 57) < 1e-9);
    CHECK(getMidiNoteOctave(NULL, 60) == 4 && getMidiNoteOctave(NULL, -1) == -1);
    CHECK(strcmp(midiNoteToName(NULL, -1, false), "B") == 0);
    CHECK(strcmp(midiNoteToName(NULL, 61, false), "C#") == 0 && strcmp(midiNoteToName(NULL, 61, true), "Db") == 0);

    double lDeviation;
    CHECK(freqToNearestMidiNote(NULL, 452, &lDeviation) == 69 && fabs(lDeviation - 0.466) < 0.001);
    const double cNoFrequencies[] = {0, -440, INFINITY, NAN};
    for (int i = 0; i < 4; ++i)
        CHECK(freqToNearestMidiNote(NULL, cNoFrequencies[i], &lDeviation) == 0 && lDeviation == 0);
}

int main(void)
{
    for (int i = 0; i < cBuffer; ++i)
        gTone[i] = (float)(0.3 * sin(2 * M_PI * 440 * i / cRate));
    UseCore();
    UseChannel();
    UseStream();
    UseHelpers();
    return gFailures != 0;
}
