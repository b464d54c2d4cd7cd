#include "sound/midi/player/track_writer.h"

#include <algorithm>
#include <map>

using enum tEventListEventType;

namespace {

tMidiData NoteOffFor(tMidiData aNoteOn)
{
    aNoteOn.SetDataType(tMidiDataType::mtNoteOff);
    return aNoteOn;
}

}  // namespace

tTrackWriter::tTrackWriter(tBufferPlayer& aBuffer, tMidiPlayerEventList* aEventList, int aTrackIndex,
                           tMidiOutPtr aMidiOut)
    : fBuffer(aBuffer), fEventList(aEventList), fTrackIndex(aTrackIndex), fMidiOut(std::move(aMidiOut))
{
}

tTrackWriter tTrackWriter::ForVoice(int aVoiceId) const
{
    tTrackWriter lWriter = *this;
    lWriter.fVoiceId = aVoiceId;
    return lWriter;
}

void tTrackWriter::AddBeat(std::int32_t aBeatWord, int aPosition) const
{
    if (fEventList)
        fEventList->Add({fTrackIndex, aPosition, eetCallback, static_cast<std::uint32_t>(aBeatWord)});
    else
        fBuffer.PutBeat(fTrackIndex, aBeatWord);
}

void tTrackWriter::AddNote(tMidiData aNoteOn, int aPosition, int aLength) const
{
    AddNotes(std::array{tPlacedNote{aNoteOn, aPosition, aLength}});
}

void tTrackWriter::AddNotes(std::span<const tPlacedNote> aNotes) const
{
    // Equal positions keep their order, so a note ends before the next one starts.
    std::multimap<int, tMidiData> lMessages;
    for (const tPlacedNote& lNote : aNotes) {
        lMessages.emplace(lNote.Position, lNote.NoteOn);
        lMessages.emplace(lNote.Position + lNote.Length, NoteOffFor(lNote.NoteOn));
    }
    int lReached = aNotes.empty() ? 0 : std::ranges::min(aNotes, {}, &tPlacedNote::Position).Position;
    for (const auto& [lPosition, lMessage] : lMessages) {
        AddRest(lPosition - std::exchange(lReached, lPosition));
        if (fEventList)
            fEventList->Add({fTrackIndex, lPosition, fTrackIndex == cMetronomeTrack ? eetMetronome : eetEvent,
                             lMessage.Word(), fVoiceId});
        else
            fBuffer.PutMidi(fTrackIndex, fMidiOut, lMessage);
    }
}

void tTrackWriter::AddRest(int aTicks) const
{
    if (!fEventList)
        PutRest(aTicks);
}

void tTrackWriter::Reach(int aPosition) const
{
    if (fEventList)
        fEventList->Reach(fTrackIndex, aPosition);
}

int tTrackWriter::End() const
{
    return fEventList ? fEventList->TrackEnd(fTrackIndex) : fBuffer.TrackTime(fTrackIndex);
}

void tTrackWriter::Put(tMidiData aMessage) const
{
    if (fEventList)
        fEventList->Add(
            {fTrackIndex, End(), fTrackIndex == cMetronomeTrack ? eetMetronome : eetEvent, aMessage.Word(), fVoiceId});
    else
        fBuffer.PutMidi(fTrackIndex, fMidiOut, aMessage);
}

void tTrackWriter::PutRest(int aTicks) const
{
    if (aTicks <= 0)
        return;
    if (fEventList)
        fEventList->Reach(fTrackIndex, End() + aTicks);
    else
        fBuffer.PutWait(fTrackIndex, aTicks);
}

bool tTrackWriter::RemoveTime(int aTicks) const
{
    return fEventList ? fEventList->TakeBack(fTrackIndex, aTicks) : fBuffer.RemoveTime(fTrackIndex, aTicks);
}
