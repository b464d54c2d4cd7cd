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

class tVoicePasses : private tAddVoiceParams {
public:
    tVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams) : tAddVoiceParams(aParams), fTrack(aTrack)
    {
    }

    void AddAll() const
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

private:
    using tPass = void (tVoicePasses::*)() const;

    void AddInTurn(tPlayCombinationFileV6 aOrder, tPass aThere, tPass aBack) const
    {
        const tPass lHarmonic = &tVoicePasses::AddHarmonic;
        (this->*(aOrder == poHarmForw ? lHarmonic : aThere))();
        if (aOrder == poForw)
            return;
        WarnInEventListMode("AddPause");
        fTrack.PutRest(cPause);
        (this->*(aOrder == poHarmForw ? aThere : aOrder == poForwHarm ? lHarmonic : aBack))();
    }

    void AddMelodic() const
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
            CalculateNoteAndPause(lNote, lTiedTicks);
        }
    }

    void AddHarmonic() const
    {
        for (const tNoteGroup& lGroup : Groups(Voice)) {
            std::vector<tPlacedNote> lChord;
            for (int lIndex = lGroup.First; lIndex <= lGroup.Last; ++lIndex) {
                // In the buffer the note that closes the chord times all of it.
                const tNote& lTimed = *Voice[fTrack.UsesEventList() ? lIndex : lGroup.Last];
                if (const tNote& lNote = *Voice[lIndex]; !lNote.IsARest()) {
                    lChord.push_back({NoteOn(lNote, fTrack.AttackOffset()), Voice.GetNoteAbsolutePosition(lTimed),
                                      lTimed.PlayedLength()});
                }
            }
            fTrack.AddNotes(lChord);
            if (lChord.empty())
                fTrack.AddRest(Voice[lGroup.Last]->PlayedLength());
        }
    }

    void AddForward() const
    {
        WarnInEventListMode("AddForward");
        const std::vector<int> lOrder = PlayType.GetOrderIndexes(EndNoteIndex - StartNoteIndex + 1);
        const bool lPausesAfterChords = PlayType.PlayChoice != pcRandom || PlayType.NoteArticulation == naSustained;
        for (const tNoteGroup& lGroup : Groups(Voice)) {
            tNoteList lNotes;
            for (int lPlace = lGroup.First; lPlace <= lGroup.Last; ++lPlace)
                lNotes.push_back(Voice[StartNoteIndex + lOrder[lPlace - StartNoteIndex]]);
            AddOneByOne(lNotes, false);
            if (lGroup.IsBlockChord && lPausesAfterChords)
                fTrack.PutRest(cPause);
        }
    }

    /// The chords keep their order; each is played from its last note to its first.
    void AddBackward() const
    {
        WarnInEventListMode("AddBackward");
        for (const tNoteGroup& lGroup : Groups(BackwardVoice)) {
            tNoteList lNotes;
            for (int lIndex = lGroup.Last; lIndex >= lGroup.First; --lIndex)
                lNotes.push_back(BackwardVoice[lIndex]);
            AddOneByOne(lNotes, true);
            if (lGroup.IsBlockChord)
                fTrack.PutRest(cPause);
        }
    }

    void AddOneByOne(const tNoteList& aNotes, bool aReleaseLastFirst) const
    {
        if (PlayType.NoteArticulation != naSustained) {
            for (const tNotePtr& lNote : aNotes)
                CalculateNoteAndPause(*lNote, 0);
            return;
        }
        std::vector<tMidiData> lSounding;
        for (const tNotePtr& lNote : aNotes) {
            if (!lNote->IsARest())
                fTrack.Put(lSounding.emplace_back(NoteOn(*lNote, 0)));
            fTrack.PutRest(lNote->PlayedLength());
        }
        if (aReleaseLastFirst)
            std::ranges::reverse(lSounding);
        fTrack.PutRest(cPause);
        for (const tMidiData lNoteOn : lSounding)
            fTrack.PutNoteOff(lNoteOn);
    }

    /// One note, ended early by what its articulation asks.
    void CalculateNoteAndPause(const tNote& aNote, int aTiedTicks) const
    {
        const int lTotal = aNote.PlayedLength() + aTiedTicks;
        const int lPause = ArticulationPause(lTotal);
        if (!aNote.IsARest())
            fTrack.AddNote(NoteOn(aNote, fTrack.AttackOffset()), Voice.GetNoteAbsolutePlayedPosition(aNote),
                           lTotal - lPause);
        fTrack.AddRest(aNote.IsARest() ? lTotal : lPause);
    }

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

    void WarnInEventListMode(const char* aPass) const
    {
        if (fTrack.UsesEventList())
            WarnInternal("tMidiPlayer.%s: UseEventList not implemented", aPass);
    }

    const tTrackWriter& fTrack;
};

}  // namespace

void AddVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams)
{
    tVoicePasses(aTrack, aParams).AddAll();
}
