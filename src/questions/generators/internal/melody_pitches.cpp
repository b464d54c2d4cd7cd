#include "questions/generators/internal/melody_pitches.h"

#include "foundation/random.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_staff.h"
#include "questions/generators/internal/melody_scale.h"
#include "questions/setups/melody_ex_setup.h"

#include <algorithm>

using enum tFirstLastToneLimits;
using enum tNoteValue;

namespace {

constexpr int cTonicDegree = 0;
constexpr int cLeadingDegree = 6;
constexpr int cWidestFastChromaticLeap = 5;
constexpr int cMostCandidates = 99;

// How likely a leap is, by its scale steps: the quicker the notes, the smaller the leaps.
constexpr std::array cSlowLeapWeights{0, 3, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array cEighthLeapWeights{0, 7, 4, 2, 1};
constexpr std::array cFastLeapWeights{0, 6, 2};
constexpr double cFavoured = 2;
constexpr double cSlightlyFavoured = 1.5;

/// A note that needs a pitch.
struct tMelodyNote {
    tNote* Note;
    int Chord = 0;
    /// Its chord began earlier in the bar, and so has been heard already.
    bool IsInsideChord = false;
};

/// The semitones of so many steps of the major scale; 0 steps stand for no limit.
int SemitonesOfLimit(int aSteps)
{
    return aSteps == 0 ? 2 * cSemitonesPerOctave : tDiatonic::StepToMidiTone(aSteps);
}

bool IsTriadDegree(int aDegree)
{
    return aDegree == 0 || aDegree == 2 || aDegree == 4;
}

bool OpensBar(const tVoiceStaff& aVoice, int aIndex)
{
    const tTimeSignature& lMeter = aVoice.TimeSignature();
    return lMeter.HasRhythm() && lMeter.IsBeginningOfBar(aVoice.GetNoteAbsolutePosition(aIndex));
}

/// The progression is laid out from its end, so that the melody always closes on its last chord. Chords change at bar
/// lines, the more readily the fewer notes are left for those before them.
std::vector<int> AssignChords(const tVoiceStaff& aVoice, int aChordCount)
{
    constexpr int cCountingPeriod = 2688;
    constexpr int cReluctance = 3;

    std::vector<int> lChords(aVoice.Count());
    int lChordsLeft = std::max(aChordCount, 1);
    int lNotesLeft = aVoice.Count();
    for (int lIndex = aVoice.Count() - 1, lTicks = 0; lIndex >= 0; --lIndex) {
        lChords[lIndex] = lChordsLeft - 1;
        lTicks += NoteTicks(aVoice[lIndex]->NoteValue());
        if (lTicks % cCountingPeriod / cTicksPerQuarter != 1)
            --lNotesLeft;
        if (lChordsLeft == 1 || !OpensBar(aVoice, lIndex))
            continue;
        const int lOdds = (lIndex + 1 < aVoice.Count() ? cReluctance : 0) + lNotesLeft / lChordsLeft + 1;
        if (lChordsLeft >= lNotesLeft || Random(lOdds) == 1)
            --lChordsLeft;
    }
    return lChords;
}

/// Rests are passed over, so that the limits hold between the tones that are heard.
std::vector<tMelodyNote> SoundingNotes(const tVoiceStaff& aVoice, int aChordCount)
{
    const std::vector<int> lChords = AssignChords(aVoice, aChordCount);
    std::vector<tMelodyNote> lNotes;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        if (!aVoice[lIndex]->IsARest())
            lNotes.push_back({aVoice[lIndex].get(), lChords[lIndex], lIndex > 0 && !OpensBar(aVoice, lIndex)});
    }
    return lNotes;
}

/// Walks the scale, one note at a time.
class tMelodyWalk {
public:
    tMelodyWalk(const tMelodyExSetup& aSetup, const tMelodyScale& aScale)
        : fSetup(aSetup), fScale(aScale), fRange(aSetup.GetToneRange()),
          fMaxInterval(SemitonesOfLimit(aSetup.MaxInterval())), fMaxAmbit(SemitonesOfLimit(aSetup.MaxAmbitus())),
          fIsBackwards(aSetup.FirstLastToneLimits() == fltLastToneRoot
                       || aSetup.FirstLastToneLimits() == fltLastTone135)
    {
    }

    bool Pitch(std::vector<tMelodyNote> aNotes)
    {
        if (aNotes.empty())
            return false;
        if (fIsBackwards)
            std::ranges::reverse(aNotes);
        const std::vector<int> lStarts = StartPositions(aNotes.front(), aNotes.size() == 1);
        if (lStarts.empty())
            return false;
        Place(aNotes.front(), RandomItem(lStarts));

        for (const tMelodyNote& lNote : std::span(aNotes).subspan(1)) {
            std::vector<int> lCandidates = WeightedPositions(lNote);
            if (!fIsBackwards && &lNote == &aNotes.back())
                PreferTriadTones(lCandidates);
            const int lPosition = lCandidates.empty() ? fPosition : RandomItem(lCandidates);
            fLastDirection = Sign(lPosition - fPosition);
            Place(lNote, lPosition);
        }
        return true;
    }

private:
    int ToneAt(int aPosition) const { return fScale[aPosition].Tone; }

    void Place(const tMelodyNote& aNote, int aPosition)
    {
        aNote.Note->SetSimplePitchNote(fScale[aPosition]);
        fAmbit.ExtendWithTone(ToneAt(aPosition));
        fPosition = aPosition;
        fPrevious = aNote.Note;
    }

    bool IsAllowedEndTone(int aPosition) const
    {
        const int lIndex = FloorMod(aPosition, fScale.ToneCount());
        const tFirstLastToneLimits lLimits = fSetup.FirstLastToneLimits();
        if (lLimits == fltFirstToneRoot || lLimits == fltLastToneRoot)
            return lIndex == 0;
        return fScale.ToneCount() <= 2 || IsTriadDegree(lIndex);
    }

    bool CanStep(int aFrom, int aTo) const
    {
        return fRange.Contains(ToneAt(aTo)) && std::abs(ToneAt(aTo) - ToneAt(aFrom)) <= fMaxInterval;
    }

    std::vector<int> StartPositions(const tMelodyNote& aNote, bool aIsOnlyNote) const
    {
        const int lCount = fScale.ToneCount() + (fScale.IsClosedByOctave() ? 1 : 0);
        const int lLowest = std::max(-lCount, tMelodyScale::cLowestPosition);
        const int lHighest = std::min(2 * lCount - 1, tMelodyScale::cHighestPosition);
        const auto lIsStart = [&](int aPosition) {
            if (fScale.ChordCount() > 0)
                return fScale.IsChordTone(aPosition, aNote.Chord);
            if (aIsOnlyNote || !fSetup.CanChooseLastTone())
                return true;
            return IsAllowedEndTone(aPosition)
                   && ((aPosition < lHighest && CanStep(aPosition, aPosition + 1))
                       || (aPosition > lLowest && CanStep(aPosition, aPosition - 1)));
        };
        std::vector<int> lPositions;
        for (int lPosition = lLowest; lPosition <= lHighest; ++lPosition) {
            if (fRange.Contains(ToneAt(lPosition)) && lIsStart(lPosition))
                lPositions.push_back(lPosition);
        }
        return lPositions;
    }

    int LeapWeight(const tNote& aNote, int aSteps) const
    {
        if (fScale.IsChromatic())
            return aNote.NoteValue() <= nv16th && aSteps > cWidestFastChromaticLeap ? 0 : 1;
        if (aSteps == 0)
            return fLastDirection == 0 ? 0 : 1;
        const tNoteValue lLonger = std::max(aNote.NoteValue(), fPrevious->NoteValue());
        std::span<const int> lWeights = cSlowLeapWeights;
        if (lLonger == nvEighth)
            lWeights = cEighthLeapWeights;
        else if (lLonger < nvEighth)
            lWeights = cFastLeapWeights;
        return aSteps < std::ssize(lWeights) ? lWeights[aSteps] : 0;
    }

    /// Favours a leading tone, and the step that resolves it.
    double LeadingToneFactor(int aPosition) const
    {
        const int lTone = ToneAt(aPosition);
        const int lLastTone = ToneAt(fPosition);
        if (fIsBackwards)
            return lTone == lLastTone - 1 ? cFavoured : 1;
        if (fScale[aPosition].ScaleDegree == cTonicDegree)
            return lTone == lLastTone + 1 ? cFavoured : 1;
        const bool lLeads = fScale[aPosition].ScaleDegree == cLeadingDegree
                            && aPosition < tMelodyScale::cHighestPosition && ToneAt(aPosition + 1) == lTone + 1;
        return lLeads && lLastTone != lTone + 1 ? cSlightlyFavoured : 1;
    }

    int Weight(const tMelodyNote& aNote, int aPosition) const
    {
        const int lTone = ToneAt(aPosition);
        if (!CanStep(fPosition, aPosition) || lTone - fAmbit.Lo > fMaxAmbit || fAmbit.Hi - lTone > fMaxAmbit)
            return 0;
        double lWeight = LeapWeight(*aNote.Note, std::abs(aPosition - fPosition)) * LeadingToneFactor(aPosition);
        if (fScale.IsChordTone(aPosition, aNote.Chord))
            lWeight *= aNote.IsInsideChord ? cSlightlyFavoured : cFavoured;
        if (aPosition != fPosition && fLastDirection == Sign(aPosition - fPosition))
            lWeight *= cFavoured;
        return Round(lWeight);
    }

    /// Each position as many times as it weighs.
    std::vector<int> WeightedPositions(const tMelodyNote& aNote) const
    {
        std::vector<int> lPositions;
        bool lIsFull = false;
        for (int lPosition = tMelodyScale::cLowestPosition; lPosition <= tMelodyScale::cHighestPosition; ++lPosition) {
            const int lWeight = Weight(aNote, lPosition);
            const auto lCount = std::ssize(lPositions) + lWeight;
            lIsFull |= lCount >= cMostCandidates;
            if (lCount <= cMostCandidates)
                lPositions.insert(lPositions.end(), lWeight, lPosition);
        }
        if (lIsFull)
            OSShowMessageStr(tOSMessageType::omtAlert,
                             "tVGMelodyGenerator.GeneratePitchTones: AddPossibleNewStep: Error: buffer full");
        return lPositions;
    }

    void PreferTriadTones(std::vector<int>& aPositions) const
    {
        const auto lIsOther = [this](int aPosition) { return !IsTriadDegree(fScale[aPosition].ScaleDegree); };
        if (!std::ranges::all_of(aPositions, lIsOther))
            std::erase_if(aPositions, lIsOther);
    }

    const tMelodyExSetup& fSetup;
    const tMelodyScale& fScale;
    const tToneRange fRange;
    const int fMaxInterval;
    const int fMaxAmbit;
    const bool fIsBackwards;

    int fPosition = 0;
    const tNote* fPrevious = nullptr;
    std::optional<int> fLastDirection;  ///< 0 after a repeated tone; none before the first step
    tToneRange fAmbit;
};

}  // namespace

bool GeneratePitchTones(tVoiceStaff& aVoice, const tMelodyExSetup& aSetup, tKey& aKey)
{
    const tMelodyScale lScale(aSetup, aKey);
    if (!tMelodyWalk(aSetup, lScale).Pitch(SoundingNotes(aVoice, lScale.ChordCount())))
        return false;
    aKey.CalculateAccidentals(aVoice.Notes());
    return true;
}
