#include "answers/managers/mngr_timed_chord_prog.h"

#include "music/chords/voice_chords.h"
#include "sound/midi/midi_player.h"

#include <QScopeGuard>

using enum tInstrumentType;
using enum tManagerEvent;

namespace {

bool HasQuality(const tNote& aChord)
{
    return aChord.ChordQuality() != tChordQuality::cqNone;
}

bool IsComplete(const tNote& aChord)
{
    return aChord.HasPitch() && HasQuality(aChord);
}

}  // namespace

void tMngrTimedChordProg::SetShowGrayedRests(bool aValue)
{
    if (aValue)
        WarnInternal("tMngrTimedChordProg.SetShowGrayedRests: should not show grayed rests");
    tMngrTimedCursor::SetShowGrayedRests(aValue);
}

std::shared_ptr<tVoiceChordQuality> tMngrTimedChordProg::ChordVoice() const
{
    return std::dynamic_pointer_cast<tVoiceChordQuality>(GetEditVoice());
}

/// Sliding to another root keeps the chord's quality.
void tMngrTimedChordProg::SetHoverTone(const tNote& aNote, const iInstrument& aSender)
{
    tNote lChord = aNote;
    if (IsTonePlaced())
        lChord.SetChordQuality(fHoverTone->ChordQuality());
    tMngrTimedCursor::SetHoverTone(lChord, aSender);
}

void tMngrTimedChordProg::DoInstrumentMouseDown(iInstrument& aSender, const tNotePtr& aNote, bool aIsTonePlay)
{
    if (aSender.IsInstrument(instStaff))
        return;
    if (const auto lVoice = ChordVoice(); lVoice && lVoice->SelectedItemValid())
        fHoverTone->SetChordQuality(lVoice->SelectedItem()->ChordQuality());
    tMngrTimedCursor::DoInstrumentMouseDown(aSender, aNote, aIsTonePlay);
}

void tMngrTimedChordProg::DoInstrumentMouseUp(iInstrument& aSender, const tNotePtr& aNote, bool aIsToneStop)
{
    if (aSender.IsInstrument(instStaff))
        return;
    // Pressing the chord's own root again empties its place.
    if (ToneInsertionFor(aIsToneStop) == tToneInsertion::tiToggleOne && DragState() == tDragState::dsDragOn
        && fDragDoToggle && ChordVoice()) {
        SetDragState(tDragState::dsHover);
        const tNotePtr lEmpty = fHoverTone->Copy();
        lEmpty->SetIsARest(true);
        WriteChord(lEmpty);
    }
    tMngrTimedCursor::DoInstrumentMouseUp(aSender, aNote, aIsToneStop);
}

/// Replaces the selected chord. One without a root stays an empty slot, whatever its quality.
void tMngrTimedChordProg::WriteChord(const tNotePtr& aChord)
{
    {
        const auto lVoice = ChordVoice();
        const tUpdateScope lUpdate(*lVoice);
        const tNotePtr lWritten = NoteInsert(aChord, false, false);
        if (!lWritten)
            return;
        lWritten->SetOption(tNoteOption::opGrayed, lWritten->IsARest());
    }
    NotifyExercise(meVoiceChanged);
}

void tMngrTimedChordProg::DoInstrumentChordQualityUpdate(iInstrument& aSender, const tChordQualityInfo& aInfo)
{
    const auto lVoice = std::dynamic_pointer_cast<tVoiceChordProg>(GetEditVoice());
    if (!lVoice) {
        WarnInternal("tMngrTimedChordProg.SetChordQuality: EditVoice not %s",
                     GetEditVoice() ? "tVoiceChordProg" : "assigned");
        return;
    }
    if (IsNoteInputAllowed() && lVoice->SelectedItemValid()) {
        const tNotePtr lChord = lVoice->SelectedItem()->Copy();
        lChord->SetChordQuality(aInfo.ChordQuality);
        if (aInfo.RootTone > 0) {
            lChord->SetIsARest(false);
            lChord->SetTone(aInfo.RootTone, lVoice->Key().GetPreferredAccidental(aInfo.RootTone));
            lVoice->Key().CalculateScaleDegree(*lChord);
        }
        WriteChord(lChord);
        NotifyExercise(meChordQualityChange);
        NotifyInstruments(tInstEvent::ieChordQualityUpdate);
        if (PlayTones())
            PlaySelectedChord(*lVoice, &aSender);
    }
    // The MIDI keyboard moves on when its last key is released.
    if (!aSender.IsInstrument(instMidiInput))
        MoveInputCursorAfterNoteInsert(aSender);
}

void tMngrTimedChordProg::MoveInputCursorAfterNoteInsert(const iInstrument& aSender)
{
    const auto lVoice = ChordVoice();
    if (!lVoice) {
        WarnInternal("tMngrTimedChordProg.MoveInputCursorAfterNoteInsert: EditVoice not assigned");
        return;
    }
    const tNotePtr lChord = lVoice->SelectedItem();
    const tNotePtr lNext = lVoice->NoteAt(lVoice->SelectedItemIndex() + 1);
    const bool lAwaitsRoot = lChord && HasQuality(*lChord) && !lChord->HasPitch();
    if (lChord && lNext && IsComplete(*lChord) && !IsComplete(*lNext))
        MoveInputCursor(1);
    else if (!lAwaitsRoot)
        tMngrTimedCursor::MoveInputCursorAfterNoteInsert(aSender);
}

void tMngrTimedChordProg::DoInstrumentStaffCursorUpdate(iInstrument& aSender, const tInputCursorInfo& aInfo)
{
    tMngrTimedCursor::DoInstrumentStaffCursorUpdate(aSender, aInfo);
    const tVoicePtr lVoice = GetCursorInfoVoice(aInfo);
    if (!lVoice)
        WarnInternal("tMngrTimedChordProg.DoInstrumentStaffCursorUpdate: SelectedVoice not assigned");
    const auto lChords = std::dynamic_pointer_cast<tVoiceChordQuality>(lVoice);
    if (lChords && lChords->Visible() && PlayTones())
        PlaySelectedChord(*lChords, &aSender);
}

void tMngrTimedChordProg::DoInstrumentMidiNoteOn(iInstrument& aSender, const tMidiInputInfo& aInfo)
{
    {
        // The whole chord sounds instead of the key.
        const auto lRestore = qScopeGuard([this, lPlayTones = PlayTones()] { SetPlayTones(lPlayTones); });
        SetPlayTones(false);
        tMngrTimedCursor::DoInstrumentMidiNoteOn(aSender, aInfo);
    }
    if (const auto lVoice = ChordVoice())
        PlaySelectedChord(*lVoice, &aSender);
}

void tMngrTimedChordProg::DoInstrumentMidiNoteOff(iInstrument&, const tMidiInputInfo& aInfo)
{
    const auto lVoice = ChordVoice();
    if (aInfo.NoteOnCount == 0 && lVoice && lVoice->HasIndex(lVoice->SelectedItemIndex() + 1) && IsNoteInputAllowed())
        MoveInputCursor(1);
}

void tMngrTimedChordProg::PlaySelectedItem(const tVoiceStaff& aVoice)
{
    if (const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(&aVoice))
        PlaySelectedChord(*lChords, nullptr);
}

/// With the sound of the instrument, when one is given.
void tMngrTimedChordProg::PlaySelectedChord(const tVoiceChordQuality& aVoice, const iInstrument* aSender)
{
    if (!gMidiPlayer || !aVoice.SelectedItemValid())
        return;
    tVoiceHarmony& lHarmony = *aVoice.HarmonyVoice();
    const auto lRestore = qScopeGuard([&lHarmony, lMute = lHarmony.Mute()] { lHarmony.SetMute(lMute); });
    lHarmony.SetMute(false);
    if (aSender)
        gMidiPlayer->SetDefaultMainProfile(GetMainProfileID(aSender));
    const int lBar = aVoice.GetNoteBarNum(aVoice.SelectedItemIndex());
    gMidiPlayer->PlayVoiceBarsOnly(lHarmony, &Voices()->PlayType(), lBar, lBar);
}

void tMngrTimedChordProg::PlayMultipleChoiceOption(const tMultipleChoiceOption& aOption)
{
    tVoiceChordQuality lChords(tVoiceRole::vrNone, "ChordQualityVoice(MultipleChoice)");
    {
        const tUpdateScope lUpdate(lChords);
        if (const auto lAnswer = ChordVoice()) {
            lChords.SetToneToMatch(lAnswer->ToneToMatch());
            lChords.SetDeepRoot(lAnswer->DeepRoot());
            lChords.SetRemove5th(lAnswer->Remove5th());
            lChords.SetVoicing(lAnswer->Voicing());
        }
        if (Voices()) {
            lChords.SetKey(Voices()->SharedKey());
            lChords.ShareTimeSignature(Voices()->SharedTimeSignature());
        }
        aOption.ConvertToVoice(lChords);
    }
    PlayVoiceAlone(*lChords.HarmonyVoice(), nullptr);
}
