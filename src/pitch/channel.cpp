#include "pitch/channel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace CorvaniLib {
namespace {

constexpr double cLongSeconds = 0.8;
constexpr double cShortSeconds = 0.08;
constexpr double cShortSmoothingSeconds = 1.0 / 64;
constexpr double cLongSmoothingSeconds = 1.0 / 16;

constexpr double cHighestPitch = 128;
/// A period that moves by more samples than this in one step has jumped, not glided.
constexpr float cLargestLagChange = 8;
constexpr double cLargestPitchJump = 2;  // semitones
/// How many frames a note must have before it is tested for a jump, and for a drift.
constexpr int cFramesBeforeJump = 2;
constexpr int cFramesBeforeDrift = 5;
/// The bands, in semitones, of the frames that a split cuts off.
constexpr float cShortBandAfterSplit = 0.2F;
constexpr float cLongBandAfterSplit = 0.05F;

int StepsIn(double aSeconds, int aStepSize, double aSampleRate)
{
    return static_cast<int>(std::ceil(aSeconds / (aStepSize / aSampleRate)));
}

/// 0 up to aFrom, rising evenly to 1 at aTo.
double Ramp(double aValue, double aFrom, double aTo)
{
    return std::clamp((aValue - aFrom) / (aTo - aFrom), 0.0, 1.0);
}

/// A faint sound must be clear to count as a voice, and an unclear one loud.
bool IsVoiced(float aClarity, double aLevel)
{
    constexpr double cLeastClarity = 0.4;
    constexpr double cLeastLevel = -85;
    constexpr double cLeastVoicing = 0.03;
    return static_cast<float>(Ramp(aClarity, cLeastClarity, 1) * Ramp(aLevel, cLeastLevel, 0)) >= cLeastVoicing;
}

}  // namespace

bool CorvaniChannel::PitchBand::isApartFrom(const PitchBand& aOther) const
{
    return std::abs(Avg - aOther.Avg) > Band + aOther.Band;
}

CorvaniChannel::CorvaniChannel(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount)
    : fStream(aBufferSize, aStepSize, aSampleRate, aEarFilter, aSlideAmount),
      fSampleRate(aSampleRate), fLongWindow{.Steps = StepsIn(cLongSeconds, aStepSize, aSampleRate),
                                            .BandPerDeviation = 0.2,
                                            .LeastBand = 0.02},
      fShortWindow{.Steps = StepsIn(cShortSeconds, aStepSize, aSampleRate), .BandPerDeviation = 1.5, .LeastBand = 0.1},
      fShortSmoothing(static_cast<int>(aSampleRate * cShortSmoothingSeconds)),
      fLongSmoothing(static_cast<int>(aSampleRate * cLongSmoothingSeconds))
{
}

bool CorvaniChannel::processDataStep(const float* aSamples, double& aFrequency, double& aLevel, float& aClarity)
{
    CorvaniCore& lCore = fStream.core();
    fStream.addData(aSamples, fStream.stepSize());
    aLevel = lCore.analyse(fStream.buffer().data());

    InterpolatedMaxima lMaxima(lCore.nsdfBuffer(), cMaximumThreshold);
    const float lLagChange = fNote ? lagChange(lMaxima) : 0;
    addFrame(std::move(lMaxima), aLevel);

    if (!fFrames.back().IsVoiced)
        fNote.reset();
    else if (!fNote)
        startNote(newest());
    else if (pitchHasLeftNote())
        splitNote();

    if (fNote) {
        fNote->extend(lCore.nsdfBuffer(), aLevel, lLagChange, subPeakRatio());
        chooseAgain(*fNote);
    }
    aFrequency = fFrames.back().Frequency;
    aClarity = fFrames.back().Clarity;
    return fNote.has_value();
}

/// How far the best maximum of the last frame has glided to become one of aMaxima.
float CorvaniChannel::lagChange(const InterpolatedMaxima& aMaxima) const
{
    const InterpolatedMaxima& lPrevious = fFrames.back().Maxima;
    const std::optional<int> lBest = lPrevious.best();
    if (!lBest)
        return 0;
    const float lLag = lPrevious[*lBest].Lag;
    const std::optional<int> lNearest = aMaxima.nearest(lLag);
    const float lChange = lNearest ? aMaxima[*lNearest].Lag - lLag : 0;
    return std::abs(lChange) > cLargestLagChange ? 0 : lChange;
}

void CorvaniChannel::addFrame(InterpolatedMaxima aMaxima, double aLevel)
{
    if (!fNote)
        fFrames.clear();
    const std::optional<int> lChosen = fNote ? aMaxima.nearest(fNote->period()) : aMaxima.firstNearBest(subPeakRatio());
    fFrames.push_back({.Maxima = std::move(aMaxima)});
    if (lChosen)
        applyMaximum(newest(), *lChosen);
    fFrames.back().IsVoiced = IsVoiced(fFrames.back().Clarity, aLevel);
}

void CorvaniChannel::applyMaximum(int aFrame, int aIndex)
{
    Frame& lFrame = fFrames[aFrame];
    lFrame.Clarity = lFrame.Maxima[aIndex].Height;
    lFrame.Period = lFrame.Maxima[aIndex].Lag;
    lFrame.Frequency = static_cast<float>(fSampleRate / lFrame.Period);
    lFrame.Pitch = static_cast<float>(std::clamp(frequencyToPitch(lFrame.Frequency), 0.0, cHighestPitch));
    lFrame.PitchSum = lFrame.Pitch;
    lFrame.PitchSqSum = lFrame.PitchSum * lFrame.PitchSum;
    if (aFrame == 0)
        return;

    lFrame.PitchSum += fFrames[aFrame - 1].PitchSum;
    lFrame.PitchSqSum += fFrames[aFrame - 1].PitchSqSum;
    lFrame.Long = bandOf(aFrame, fLongWindow);
    lFrame.Short = bandOf(aFrame, fShortWindow);
}

/// The band of the window that ends at aFrame, which is not the note's first.
CorvaniChannel::PitchBand CorvaniChannel::bandOf(int aFrame, const Window& aWindow) const
{
    const int lCount = std::min(aFrame, aWindow.Steps);
    const Frame& lLast = fFrames[aFrame];
    const Frame& lBefore = fFrames[aFrame - lCount];
    const double lMean = (lLast.PitchSum - lBefore.PitchSum) / lCount;
    const double lDeviation = std::sqrt(std::abs((lLast.PitchSqSum - lBefore.PitchSqSum) / lCount - lMean * lMean));
    return {lMean, aWindow.BandPerDeviation * lDeviation + aWindow.LeastBand};
}

void CorvaniChannel::startNote(int aFrame)
{
    fFrames.erase(fFrames.begin(), fFrames.begin() + aFrame);
    fNote.emplace(fFrames.front().Period, fStream.core().slideAmount());
    fShortSmoothing.reset();
    fLongSmoothing.reset();
}

bool CorvaniChannel::pitchHasLeftNote() const
{
    const int lLength = newest();
    const Frame& lNow = fFrames.back();
    const Frame& lEarlier = fFrames[std::max(lLength - fShortWindow.Steps, 0)];
    const bool lHasDrifted = lLength >= cFramesBeforeDrift && lNow.Short.isApartFrom(lNow.Long);
    const bool lHasLeftEarlierBand = lLength >= fLongWindow.Steps / 2 && lNow.Short.isApartFrom(lEarlier.Long);
    const bool lHasJumped = lLength >= cFramesBeforeJump && std::abs(lNow.Pitch - lNow.Short.Avg) > cLargestPitchJump;
    return lHasDrifted || lHasLeftEarlierBand || lHasJumped;
}

/// The recent frame at which the pitch moved fastest.
int CorvaniChannel::findSplitFrame() const
{
    int lSplit = std::max(newest() - fLongWindow.Steps, 0);
    double lLargest = 0;
    for (int i = lSplit + 1; i <= newest(); ++i) {
        const double lDistance = std::abs(fFrames[i].Pitch - fFrames[i].Short.Avg);
        if (lDistance > lLargest) {
            lLargest = lDistance;
            lSplit = i;
        }
    }
    return lSplit;
}

/// Ends the note where its pitch moved. If the new pitch has sounded for a while already, it is the next note.
void CorvaniChannel::splitNote()
{
    fNote.reset();
    const int lSplit = findSplitFrame();
    for (Frame& lFrame : std::span(fFrames).subspan(lSplit)) {
        lFrame.Short = {lFrame.Pitch, cShortBandAfterSplit};
        lFrame.Long = {lFrame.Pitch, cLongBandAfterSplit};
    }
    // An unvoiced frame would have ended the note, so the one after the split is fit to start on.
    if (lSplit + 1 < newest())
        startNote(lSplit + 1);
}

/// Revises the note's frames by what is now known of its period. This only ever moves a frame to a later
/// maximum than its first: it is there to undo readings that were an octave too high.
void CorvaniChannel::chooseAgain(const Note& aNote)
{
    const float lPeriod = aNote.period() * aNote.ratio();
    for (int i = 0; i <= newest(); ++i) {
        if (const int lIndex = fFrames[i].Maxima.nearest(lPeriod).value_or(0); lIndex > 0)
            applyMaximum(i, lIndex);
    }
}

}  // namespace CorvaniLib
