#pragma once

#include "pitch/filters.h"
#include "pitch/maxima.h"
#include "pitch/note.h"
#include "pitch/stream.h"

#include <optional>
#include <vector>

namespace CorvaniLib {

/// Gives one pitch for each step of a stream, and groups the voiced steps into notes. Within a note it prefers
/// the period that the note has had so far, which keeps the pitch from jumping between octaves.
/// A note ends when the sound is no longer voiced, and is split when its pitch moves.
class CorvaniChannel {
public:
    /// Takes and refuses what CorvaniStream does.
    CorvaniChannel(int aBufferSize, int aStepSize, double aSampleRate, bool aEarFilter, int aSlideAmount);

    CorvaniStream& stream() { return fStream; }

    /// Takes one step of samples and answers whether a note is sounding. Always writes all three results;
    /// frequency and clarity are 0 when the sound has no period.
    bool processDataStep(const float* aSamples, double& aFrequency, double& aLevel, float& aClarity);

private:
    /// The mean pitch of a stretch of a note, and how far from it the pitch may stray, in semitones.
    struct PitchBand {
        double Avg = 0;
        double Band = 0;

        bool isApartFrom(const PitchBand& aOther) const;
    };

    /// A stretch of time to average over, and how its band follows from the standard deviation.
    struct Window {
        int Steps;
        double BandPerDeviation;
        double LeastBand;
    };

    /// What is known of one step.
    struct Frame {
        InterpolatedMaxima Maxima;
        float Period = 0;
        float Frequency = 0;
        float Pitch = 0;
        float Clarity = 0;
        bool IsVoiced = false;
        double PitchSum = 0;  ///< over the note, up to and including this frame
        double PitchSqSum = 0;
        PitchBand Long;
        PitchBand Short;
    };

    int newest() const { return static_cast<int>(fFrames.size()) - 1; }
    float subPeakRatio() { return fStream.core().settings().SubPeakRatioThreshold; }

    float lagChange(const InterpolatedMaxima& aMaxima) const;
    void addFrame(InterpolatedMaxima aMaxima, double aLevel);
    void applyMaximum(int aFrame, int aIndex);
    PitchBand bandOf(int aFrame, const Window& aWindow) const;

    void startNote(int aFrame);
    bool pitchHasLeftNote() const;
    int findSplitFrame() const;
    void splitNote();
    void chooseAgain(const Note& aNote);

    CorvaniStream fStream;
    double fSampleRate;
    Window fLongWindow;
    Window fShortWindow;
    GrowingAverageFilter fShortSmoothing;
    FastSmoothedAveragingFilter fLongSmoothing;
    std::optional<Note> fNote;
    /// The frames of the sounding note from its first on; outside a note, only the newest. Nothing older is ever read.
    std::vector<Frame> fFrames;
};

}  // namespace CorvaniLib
