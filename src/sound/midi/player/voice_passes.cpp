#include "sound/midi/player/voice_passes.h"

#include "music/chords/voice_chords.h"
#include "music/lists/play_type.h"
#include "sound/midi/player/track_writer.h"

#include <algorithm>

namespace {

using enum tNoteArticulationFileV6;
using enum tPlayMethodFileV6;
using enum tPlayCombinationFileV6;

/// Between two passes or two broken chords; also how long a sustained chord rings on.
constexpr int cPause = cTicksPerWhole;
constexpr int cLongestArticulationPause = 210;
/// Up to this tempo the pause after a note grows, the more the slower the music is.
constexpr int cUnstretchedTempo = 300;

/// The notes up to one that closes a block chord, or to the end of the range.
struct tNoteGroup {
    int First;
    int Last;
    bool IsBlockChord;
};

/// The buffer takes what comes one after another. The event list takes positions: a pass that follows another starts
/// after it, and the tones of a rising or falling pass follow each other from the start of their pass.
class tVoicePasses : private tAddVoiceParams {
public:
    tVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams)
        : tAddVoiceParams(aParams), fTrack(aTrack), fRangeStart(Voice.GetNoteAbsolutePosition(StartNoteIndex)),
          fPassStart(aParams.ListStart.value_or(fRangeStart)), fPassEnd(fPassStart)
    {
    }

    void AddAll()
    {
        AddPasses();
        // The last note's full length, as in the buffer, so that what is added next follows it there.
        fTrack.Reach(fPassEnd);
    }

private:
    void AddPasses()
    {
        if (PlayType.NoteArticulation == naMelodic)
            return dynamic_cast<const tVoiceHarmony*>(&Voice) ? AddHarmonic() : AddMelodic();
        switch (PlayType.PlayChoice) {
        case pcHarmonic: return AddHarmonic();
        case pcAscending: return AddInTurn(PlayType.AscOrder, &tVoicePasses::AddForward, &tVoicePasses::AddBackward);
        case pcDescending: return AddInTurn(PlayType.DescOrder, &tVoicePasses::AddBackward, &tVoicePasses::AddForward);
        case pcRandom: return AddForward();
        }
    }

    using tPass = void (tVoicePasses::*)();

    void AddInTurn(tPlayCombinationFileV6 aOrder, tPass aThere, tPass aBack)
    {
        const tPass lHarmonic = &tVoicePasses::AddHarmonic;
        (this->*(aOrder == poHarmForw ? lHarmonic : aThere))();
        if (aOrder == poForw)
            return;
        fTrack.PutRest(cPause);
        fPassStart = fPassEnd + cPause;
        fPassEnd = fPassStart;
        (this->*(aOrder == poHarmForw ? aThere : aOrder == poForwHarm ? lHarmonic : aBack))();
    }

    /// Where a note that the voice places there lies in the current pass.
    int Placed(int aVoicePosition) const { return aVoicePosition - fRangeStart + fPassStart; }

    void AddMelodic()
    {
        const int lEnd = Voice.GetNoteEndAbsolutePosition(EndNoteIndex);
        for (int lIndex = StartNoteIndex; lIndex <= EndNoteIndex; ++lIndex) {
            const tNote& lNote = *Voice[lIndex];
            if (lIndex > StartNoteIndex && lNote.IsTied())
                continue;
            int lTiedTicks = 0;
            for (tNotePtr lNext = lNote.TiedNoteNext(); lNext && Voice.GetNoteEndAbsolutePosition(*lNext) <= lEnd;
                 lNext = lNext->TiedNoteNext())
                lTiedTicks += lNext->PlayedLength();
            CalculateNoteAndPause(lNote, lTiedTicks, Placed(Voice.GetNoteAbsolutePlayedPosition(lNote)));
        }
    }

    void AddHarmonic()
    {
        for (const tNoteGroup& lGroup : Groups(Voice)) {
            std::vector<tPlacedNote> lChord;
            for (int lIndex = lGroup.First; lIndex <= lGroup.Last; ++lIndex) {
                // In the buffer the note that closes the chord times all of it.
                const tNote& lTimed = *Voice[fTrack.UsesEventList() ? lIndex : lGroup.Last];
                if (const tNote& lNote = *Voice[lIndex]; !lNote.IsARest()) {
                    lChord.push_back({NoteOn(lNote, fTrack.AttackOffset()),
                                      Placed(Voice.GetNoteAbsolutePosition(lTimed)), lTimed.PlayedLength()});
                    Reached(lChord.back().Position + lChord.back().Length);
                }
            }
            fTrack.AddNotes(lChord);
            const tNote& lClosing = *Voice[lGroup.Last];
            if (lChord.empty())
                fTrack.AddRest(lClosing.PlayedLength());
            Reached(Placed(Voice.GetNoteAbsolutePosition(lClosing)) + lClosing.PlayedLength());
        }
    }

    void AddForward()
    {
        const std::vector<int> lOrder = PlayType.GetOrderIndexes(EndNoteIndex - StartNoteIndex + 1);
        const bool lPausesAfterChords = PlayType.PlayChoice != pcRandom || PlayType.NoteArticulation == naSustained;
        int lPosition = fPassStart;
        for (const tNoteGroup& lGroup : Groups(Voice)) {
            tNoteList lNotes;
            for (int lPlace = lGroup.First; lPlace <= lGroup.Last; ++lPlace)
                lNotes.push_back(Voice[StartNoteIndex + lOrder[lPlace - StartNoteIndex]]);
            lPosition = AddOneByOne(lNotes, false, lPosition);
            if (lGroup.IsBlockChord && lPausesAfterChords)
                lPosition = Pause(lPosition);
        }
    }

    /// The chords keep their order; each is played from its last note to its first.
    void AddBackward()
    {
        int lPosition = fPassStart;
        for (const tNoteGroup& lGroup : Groups(BackwardVoice)) {
            tNoteList lNotes;
            for (int lIndex = lGroup.Last; lIndex >= lGroup.First; --lIndex)
                lNotes.push_back(BackwardVoice[lIndex]);
            lPosition = AddOneByOne(lNotes, true, lPosition);
            if (lGroup.IsBlockChord)
                lPosition = Pause(lPosition);
        }
    }

    /// Answers where the next note follows.
    int AddOneByOne(const tNoteList& aNotes, bool aReleaseLastFirst, int aPosition)
    {
        if (PlayType.NoteArticulation != naSustained) {
            for (const tNotePtr& lNote : aNotes) {
                CalculateNoteAndPause(*lNote, 0, aPosition);
                aPosition += lNote->PlayedLength();
            }
            return aPosition;
        }
        // Each tone sounds on until the last one has rung for a while.
        std::vector<tPlacedNote> lSounding;
        int lEnd = aPosition;
        for (const tNotePtr& lNote : aNotes) {
            if (!lNote->IsARest())
                lSounding.push_back({NoteOn(*lNote, 0), lEnd, 0});
            lEnd += lNote->PlayedLength();
        }
        lEnd += cPause;
        for (tPlacedNote& lNote : lSounding)
            lNote.Length = lEnd - lNote.Position;
        if (aReleaseLastFirst)
            std::ranges::reverse(lSounding);
        // Leading rests: the buffer starts the notes where the first of them lies.
        fTrack.AddRest((lSounding.empty() ? lEnd : std::ranges::min(lSounding, {}, &tPlacedNote::Position).Position)
                       - aPosition);
        fTrack.AddNotes(lSounding);
        Reached(lEnd);
        return lEnd;
    }

    int Pause(int aPosition)
    {
        fTrack.PutRest(cPause);
        Reached(aPosition + cPause);
        return aPosition + cPause;
    }

    /// One note at that position, ended early by what its articulation asks.
    void CalculateNoteAndPause(const tNote& aNote, int aTiedTicks, int aPosition)
    {
        const int lTotal = aNote.PlayedLength() + aTiedTicks;
        const int lPause = ArticulationPause(lTotal);
        if (!aNote.IsARest())
            fTrack.AddNote(NoteOn(aNote, fTrack.AttackOffset()), aPosition, lTotal - lPause);
        fTrack.AddRest(aNote.IsARest() ? lTotal : lPause);
        Reached(aPosition + lTotal);
    }

    void Reached(int aPosition) { fPassEnd = std::max(fPassEnd, aPosition); }

    int ArticulationPause(int aNoteTicks) const
    {
        int lPause = 0;
        switch (PlayType.NoteArticulation) {
        case naLegato: break;
        case naStaccato: lPause = aNoteTicks / 2; break;
        case naMelodic: lPause = aNoteTicks / 12; break;
        default:
            WarnInternal("CalculateNoteAndPause should only be called with note articulation values of melodic, "
                         "staccato or legato");
        }
        const int lSlowness = cUnstretchedTempo / Tempo;
        if (lSlowness == 0)
            return lPause;
        return std::min(2 * lPause - lPause / lSlowness, cLongestArticulationPause);
    }

    std::vector<tNoteGroup> Groups(const tVoiceStaff& aVoice) const
    {
        std::vector<tNoteGroup> lGroups;
        for (int lFirst = StartNoteIndex, lIndex = lFirst; lIndex <= EndNoteIndex; ++lIndex) {
            if (const bool lCloses = aVoice[lIndex]->LastInBlockChord(); lCloses || lIndex == EndNoteIndex)
                lGroups.push_back({std::exchange(lFirst, lIndex + 1), lIndex, lCloses});
        }
        return lGroups;
    }

    tMidiData NoteOn(const tNote& aNote, int aAttackOffset) const
    {
        return tMidiData(Profile.GetMidiNoteOn(&aNote, aAttackOffset));
    }

    const tTrackWriter& fTrack;
    /// The voice's position of the range's first note.
    const int fRangeStart;
    int fPassStart;
    /// The end of what the current pass has placed.
    int fPassEnd;
};

}  // namespace

void AddVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams)
{
    const tTrackWriter lVoiceTrack = aTrack.ForVoice(aParams.Voice.VoiceId());
    tVoicePasses(lVoiceTrack, aParams).AddAll();
}
