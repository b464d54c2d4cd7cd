#include "music/chords/voice_leading.h"

#include "foundation/numeric.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using enum tChordProgVoicingFileV5;

namespace {

/// How far the top voice may stray. It keeps a long progression from drifting out of the register.
constexpr int cTopToneRange = 7;

void Shift(tBasicNote& aNote, int aSemitones)
{
    aNote.Tone = static_cast<std::int8_t>(aNote.Tone + aSemitones);
}

/// The chord in every permitted inversion and octave.
std::vector<tChordTones> Candidates(const tChordTones& aChord, bool aRootPositionOnly, int aTopTone)
{
    const int lLowestTop = aTopTone - cTopToneRange;
    std::vector<tChordTones> lCandidates;
    for (int lInversion = 0; lInversion < (aRootPositionOnly ? 1 : std::ssize(aChord)); ++lInversion) {
        tChordTones lChord = InvertChord(aChord, lInversion);
        for (int lTop = lLowestTop + FloorMod(lChord.back().Tone - lLowestTop, cSemitonesPerOctave);
             lTop <= aTopTone + cTopToneRange; lTop += cSemitonesPerOctave) {
            const int lShift = lTop - lChord.back().Tone;
            for (tBasicNote& lNote : lChord)
                Shift(lNote, lShift);
            lCandidates.push_back(lChord);
        }
    }
    return lCandidates;
}

/// The semitones by which the tones of aFrom move when each goes to the nearest tone of aTo.
int Motion(const tChordTones& aFrom, const tChordTones& aTo)
{
    int lSum = 0;
    for (const tBasicNote& lFrom : aFrom) {
        int lNearest = std::numeric_limits<int>::max();
        for (const tBasicNote& lTo : aTo)
            lNearest = std::min(lNearest, std::abs(lFrom.Tone - lTo.Tone));
        lSum += lNearest;
    }
    return lSum;
}

}  // namespace

tChordTones InvertChord(tChordTones aChord, int aCount)
{
    for (int lIndex = 0; lIndex < aCount; ++lIndex)
        Shift(aChord.at(static_cast<size_t>(lIndex)), cSemitonesPerOctave);
    std::ranges::sort(aChord, {}, &tBasicNote::Tone);
    return aChord;
}

void LeadVoices(std::vector<tChordTones>& aChords, tChordProgVoicingFileV5 aVoicing, int aTopTone)
{
    // Backwards, because it is the last chord whose position is prescribed.
    const tChordTones* lNext = nullptr;
    for (auto lChord = aChords.rbegin(); lChord != aChords.rend(); ++lChord) {
        if (lChord->empty())
            continue;
        const auto Cost = [&](const tChordTones& aCandidate) {
            return std::pair(lNext ? Motion(aCandidate, *lNext) + Motion(*lNext, aCandidate) : 0,
                             std::abs(aCandidate.back().Tone - aTopTone));
        };
        const bool lRootPosition = aVoicing == cpvAllRoot || (aVoicing == cpvLastIsRoot && lChord == aChords.rbegin());
        *lChord = std::ranges::min(Candidates(*lChord, lRootPosition, aTopTone), {}, Cost);
        lNext = &*lChord;
    }
}
