#include "music/theory/tonic_tones.h"

#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/note.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

using enum tTonicType;

struct tTonicTone {
    int Tone;
    int Degree;
};
/// Tones that start together.
using tTonicEvent = std::vector<tTonicTone>;
using tSteps = std::array<int, 4>;

/// Steps from the tonic. The cadence has its roots in the bass and leads the upper voices by step.
constexpr tSteps cTonicChord{0, 2, 4, 7};
constexpr std::array<tSteps, 4> cCadence{cTonicChord, {-4, 3, 5, 7}, {-3, 1, 4, 6}, cTonicChord};
constexpr tSteps cCadenceRoots{0, 3, 4, 0};
constexpr std::array cFiveUpAndDown{0, 1, 2, 3, 4, 3, 2, 1, 0};
constexpr int cLeadingStep = 6;

constexpr int cShownBar = -1;

/// The scale root, in an octave that leaves room for the tones around it.
int PlayableRoot(const tKey& aKey)
{
    constexpr int cRoom = 2 * cSemitonesPerOctave;
    int lRoot = aKey.ScaleRootMidiTone();
    while (!InRange(lRoot, cRoom, cHighestMidiTone - cRoom))
        lRoot += lRoot < cRoom ? cSemitonesPerOctave : -cSemitonesPerOctave;
    return lRoot;
}

/// A tone of the key's mode. In minor the seventh is raised, for a major dominant.
tTonicTone ChordTone(const tKey& aKey, int aStep)
{
    const int lModeRoot = tDiatonic::ScaleModeToMidiTone(aKey.Scale());
    const int lRaise = aKey.Scale() == tScaleMode::roMinor && aStep == cLeadingStep ? 1 : 0;
    return {PlayableRoot(aKey) + tDiatonic::MidiAddDiatonic(lModeRoot, aStep) - lModeRoot + lRaise, aStep};
}

tTonicEvent Chord(const tKey& aKey, const tSteps& aSteps)
{
    tTonicEvent lChord;
    for (const int lStep : aSteps)
        lChord.push_back(ChordTone(aKey, lStep));
    return lChord;
}

tTonicEvent Scale(const tKey& aKey, const std::vector<tBasicNote>& aScale)
{
    tTonicEvent lTones;
    for (const tBasicNote& lNote : aScale) {
        const int lTone = PlayableRoot(aKey) + lNote.Tone - aScale.front().Tone;
        lTones.push_back({Clamp(lTone, 1, cHighestMidiTone), lNote.GetDefinedStep() - aScale.front().GetDefinedStep()});
    }
    return lTones;
}

tTonicEvent FiveUpAndDown(const tKey& aKey)
{
    tTonicEvent lScale = Scale(aKey, aKey.ScaleTones().Tones);
    if (std::ssize(lScale) <= std::ranges::max(cFiveUpAndDown))
        lScale = Scale(aKey, ScaleModeTones(aKey.Scale()));
    tTonicEvent lTones;
    for (const int lIndex : cFiveUpAndDown)
        lTones.push_back(lScale[lIndex]);
    return lTones;
}

std::vector<tTonicEvent> OneByOne(const tTonicEvent& aTones)
{
    std::vector<tTonicEvent> lEvents;
    for (const tTonicTone& lTone : aTones)
        lEvents.push_back({lTone});
    return lEvents;
}

std::vector<tTonicEvent> Events(const tKey& aKey)
{
    switch (aKey.TonicType()) {
    case tncRootTones: return OneByOne(Chord(aKey, cCadenceRoots));
    case tncCadence: {
        std::vector<tTonicEvent> lChords;
        lChords.reserve(std::size(cCadence));
        for (const tSteps& lSteps : cCadence)
            lChords.push_back(Chord(aKey, lSteps));
        return lChords;
    }
    case tncChord: return {Chord(aKey, cTonicChord)};
    case tncAscDesc: return OneByOne(FiveUpAndDown(aKey));
    case tncAscendingChord: return OneByOne(Chord(aKey, cTonicChord));
    case tncScale: return OneByOne(Scale(aKey, aKey.ScaleTones().Tones));
    default: return {};
    }
}

/// Ticks from each event to the next, and from the last to the bar line.
std::vector<int> EventLengths(tTonicType aType, const tTimeSignature& aMeter, int aCount)
{
    const bool lIsHarmony = aType == tncCadence || aType == tncRootTones;
    std::vector<int> lLengths = lIsHarmony ? aMeter.GetChordLengths(aCount) : aMeter.GetScaleToneLengths(aCount);
    lLengths.resize(aCount);
    for (int& lLength : lLengths)
        lLength *= NoteTicks(aMeter.GetTempoBaseBeat()) / aMeter.BeatLength();
    return lLengths;
}

tNotePtr MakeNote(const tKey& aKey, const tTonicTone& aTone, tNotePosition aPosition)
{
    auto lNote = std::make_shared<tNote>(aTone.Tone, aKey.AccidentalOnDegree(aTone.Tone, aTone.Degree));
    lNote->SetScaleDegree(FloorMod(aTone.Degree, cStepsPerOctave));
    lNote->SetNoteValue(tNoteValue::nvQuarter);
    lNote->SetPosition(aPosition);
    return lNote;
}

/// What stands for the key while nothing plays: the tonic chord where chords are played, else the tonic.
std::set<int> RestingTones(const tKey& aKey)
{
    const tTonicType lType = aKey.TonicType();
    if (lType != tncCadence && lType != tncChord && lType != tncAscendingChord)
        return {PlayableRoot(aKey)};
    std::set<int> lTones;
    for (const tTonicTone& lTone : Chord(aKey, cTonicChord))
        lTones.insert(lTone.Tone);
    return lTones;
}

void Show(const tNoteList& aNotes, const std::set<int>& aVisible, const std::set<int>& aSelected)
{
    for (const tNotePtr& lNote : aNotes) {
        lNote->SetOption(tNoteOption::opSelected, aSelected.contains(lNote->Tone()));
        lNote->SetOption(tNoteOption::opVisible, aSelected.contains(lNote->Tone()) || aVisible.contains(lNote->Tone()));
    }
}

}  // namespace

tTonicTones::tTonicTones() : fShown(std::make_unique<tNoteList>()), fPlayed(std::make_unique<tNoteList>()) {}

tTonicTones::tTonicTones(const tTonicTones&) : tTonicTones() {}

tTonicTones& tTonicTones::operator=(const tTonicTones&)
{
    fPlayed->clear();
    fIsCurrent = false;
    fIsPlaying = false;
    fIsHidden = false;
    return *this;
}

tTonicTones::~tTonicTones() = default;

tNoteList& tTonicTones::Shown(const tKey& aKey)
{
    if (fIsCurrent)
        return *fShown;
    fShown->clear();
    for (const tTonicEvent& lEvent : Events(aKey)) {
        for (const tTonicTone& lTone : lEvent) {
            if (std::ranges::count(*fShown, lTone.Tone, &tNote::Tone) == 0)
                fShown->push_back(MakeNote(aKey, lTone, {cShownBar, 0}));
        }
    }
    std::ranges::sort(*fShown, {}, &tNote::Tone);
    for (const tNotePtr& lNote : *fShown)
        lNote->CalculateDrawnAccidental(aKey.FixedAccidentalAtTone(lNote->NotationMidiTone()), false);
    Show(*fShown, fIsHidden ? std::set<int>() : RestingTones(aKey), {});
    fIsCurrent = true;
    return *fShown;
}

int tTonicTones::Place(const tKey& aKey, const tTimeSignature& aMeter, int aFirstBar)
{
    const std::vector<tTonicEvent> lEvents = Events(aKey);
    const std::vector<int> lLengths = EventLengths(aKey.TonicType(), aMeter, static_cast<int>(lEvents.size()));
    const int lTotal = std::accumulate(lLengths.begin(), lLengths.end(), 0);
    const bool lRingsOn = aKey.TonicType() == tncAscendingChord;
    const int lBarLength = aMeter.BarLength();

    fPlayed->clear();
    int lStart = 0;
    for (std::size_t lIndex = 0; lIndex < lEvents.size(); lStart += lLengths[lIndex++]) {
        for (const tTonicTone& lTone : lEvents[lIndex]) {
            fPlayed->push_back(MakeNote(aKey, lTone, {aFirstBar + lStart / lBarLength, lStart % lBarLength}));
            fPlayed->back()->SetPlayedLength(lRingsOn ? lTotal - lStart : lLengths[lIndex]);
        }
    }
    return lTotal / lBarLength;
}

void tTonicTones::MoveByBars(int aBars)
{
    for (const tNotePtr& lNote : *fPlayed)
        lNote->SetPosition({lNote->Position().BarNum + aBars, lNote->Position().PositionInBar});
}

void tTonicTones::ShowSounding(const tKey& aKey, int aPosition, int aBarLength)
{
    std::set<int> lSounding;
    for (const tNotePtr& lNote : *fPlayed) {
        if (InRange(aPosition - lNote->Position().AbsolutePosition(aBarLength), 0, lNote->PlayedLength() - 1))
            lSounding.insert(lNote->Tone());
    }
    // The chords of a cadence take each other's place; everything else is heard against the tonic.
    const bool lStandsAlone = aKey.TonicType() == tncCadence && !lSounding.empty();
    fIsHidden = false;
    Show(Shown(aKey), lStandsAlone ? lSounding : RestingTones(aKey), lSounding);
    fIsPlaying = true;
}

void tTonicTones::ShowResting(const tKey& aKey, bool aIsPlaying)
{
    fIsHidden = false;
    Show(Shown(aKey), RestingTones(aKey), {});
    fIsPlaying = aIsPlaying;
}

void tTonicTones::SetHidden(const tKey& aKey, bool aHidden)
{
    fIsHidden = aHidden;
    Show(Shown(aKey), aHidden ? std::set<int>() : RestingTones(aKey), {});
}
