#include "answers/managers/placed_tone.h"

#include <ranges>

tFormerPitches SyncTiedNotes(const tNote& aNote)
{
    tFormerPitches lFormer;
    if (!aNote.HasPitch())
        return lFormer;
    for (const auto lStep : {&tNote::TiedNotePrev, &tNote::TiedNoteNext}) {
        // The tie tool ties the hover tone to itself.
        for (tNotePtr lTied = (aNote.*lStep)(); lTied && lTied.get() != &aNote; lTied = (*lTied.*lStep)()) {
            if (lTied->Tone() == aNote.Tone() && lTied->AbsoluteAccidental() == aNote.AbsoluteAccidental())
                continue;
            lFormer.push_back({lTied, lTied->Tone(), lTied->AbsoluteAccidental(), lTied->ScaleDegree()});
            lTied->SetTone(aNote.Tone(), aNote.AbsoluteAccidental());
            lTied->SetScaleDegree(aNote.ScaleDegree());
        }
    }
    return lFormer;
}

tPlacedTone::tPlacedTone(std::shared_ptr<tVoiceEdit> aVoice, tNotePtr aNote)
    : fVoice(std::move(aVoice)), fNote(std::move(aNote)), fCursor(fVoice->InputCursor()),
      fChanges(fVoice->InsertNoteAtCursor(fCursor, fNote))
{
    if (IsInVoice())
        PitchChanged();
}

tPlacedTone::~tPlacedTone()
{
    if (IsInVoice())
        Guarded("tPlacedTone.Destroy", [this] { Restore(); });
}

void tPlacedTone::PitchChanged()
{
    std::ranges::copy(SyncTiedNotes(*fNote), std::back_inserter(fFormerPitches));
    fVoice->CalculateStaffProperties();
}

void tPlacedTone::Restore()
{
    const tUpdateScope lUpdate(*fVoice);
    for (const tFormerPitch& lFormer : std::views::reverse(fFormerPitches)) {
        lFormer.Note->SetTone(lFormer.Tone, lFormer.Accidental);
        lFormer.Note->SetScaleDegree(lFormer.ScaleDegree);
    }
    // An exercise that has rewritten the voice meanwhile must not get the old notes back.
    const bool lIsAsPlaced = std::ranges::all_of(
        fChanges.Inserted, [this](const tIndexedNote& aPut) { return fVoice->NoteAt(aPut.Index) == aPut.Note; });
    if (lIsAsPlaced) {
        fVoice->Revert(fChanges);
        fVoice->SetInputCursor(fCursor);
    } else {
        fVoice->RemoveNote(fNote);
    }
}
