#include "answers/undo/undo_commands.h"

#include "music/lists/voice_list_edit.h"

tVoicePtr tUndoVoiceCommand::GetVoice() const
{
    const auto [lVoices, lVoiceIndex, lIndex] = fPlace;
    if (!lVoices) {
        WarnInternal("tUndoStack.GetVoice: Caller:%s Voices is not assigned", fCaller);
        return nullptr;
    }
    tVoicePtr lVoice = lVoices->GetVoiceIndexVoice(lVoiceIndex);
    if (!lVoice) {
        WarnInternal("tUndoStack.GetVoice: Caller:%s error fVoicesIndex:%d Count:%d", fCaller, lVoiceIndex,
                     lVoices->Count());
        return nullptr;
    }
    if (!InRange(lIndex, 0, lVoice->Count())) {
        WarnInternal("tUndoStack.GetVoice: Caller:%s fVoicesIndex:%d Index:%d Count:%d", fCaller, lVoiceIndex, lIndex,
                     lVoice->Count());
        return nullptr;
    }
    return lVoice;
}

bool tUndoVoiceCommand::Undo()
{
    const auto lUndo = [this] {
        const tVoicePtr lVoice = GetVoice();
        if (!lVoice)
            return false;
        const tUpdateScope lUpdate(*lVoice);
        const bool lUndone = UndoIn(*lVoice, fPlace.Index);
        fPlace.Voices->SetSelectedVoice(lVoice);
        return lUndone;
    };
    return GuardedInternal(fCaller, lUndo).value_or(false);
}

bool tUndoInputCursor::UndoIn(tVoiceStaff& aVoice, int)
{
    auto* lVoice = dynamic_cast<tVoiceEdit*>(&aVoice);
    const bool lIsVisible = lVoice && lVoice->InputCursorVisible();
    const bool lAllowsBefore = lVoice && lVoice->InputCursorIsBeforeAllowed();
    const bool lIsSane = fInputCursor.IsSane(aVoice.Count());
    if (lIsVisible && aVoice.NewNotationInputMode() && lIsSane && (lAllowsBefore || !fInputCursor.IsBefore)) {
        lVoice->SetInputCursor(fInputCursor);
        return true;
    }
    WarnInternal("tUndoInputCursor.Undo: EditVoice:%d NewNotationInputMode:%d InputCursorVisible:%d "
                 "InputCursor.IsSane:%d Index:%d IsBefore:%d Voice Allowed:%d Count:%d",
                 lVoice != nullptr, aVoice.NewNotationInputMode(), lIsVisible, lIsSane, fInputCursor.Index,
                 fInputCursor.IsBefore, lAllowsBefore, aVoice.Count());
    return false;
}

bool tUndoNoteInsert::UndoIn(tVoiceStaff& aVoice, int aIndex)
{
    if (!aVoice.HasIndex(aIndex)) {
        WarnInternal("tUndoNoteInsert.Undo: aIndex:%d Count:%d", aIndex, aVoice.Count());
        return false;
    }
    aVoice.DeleteNote(aIndex);
    return true;
}

bool tUndoNoteRemove::UndoIn(tVoiceStaff& aVoice, int aIndex)
{
    aVoice.InsertNote(aIndex, std::move(fNote));
    return true;
}

bool tUndoPitchChange::UndoIn(tVoiceStaff& aVoice, int aIndex)
{
    aVoice[aIndex]->SetTone(fTone, fAccidental);
    aVoice.Key().CalculateScaleDegree(*aVoice[aIndex]);
    return true;
}

bool tUndoOnStringChange::UndoIn(tVoiceStaff& aVoice, int aIndex)
{
    aVoice[aIndex]->SetOnString(fOnString);
    return true;
}

bool tUndoTieNotes::UndoIn(tVoiceStaff& aVoice, int aIndex)
{
    aVoice[aIndex]->SetTiedNotePrev(fTied ? aVoice[aIndex - 1] : nullptr);
    return true;
}
