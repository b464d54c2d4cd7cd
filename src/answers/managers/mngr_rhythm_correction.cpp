#include "answers/managers/mngr_rhythm_correction.h"

#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_edit.h"

tVoiceEditPtr tMngrRhythmCorrection::GetEditVoice() const
{
    const auto* lVoices = dynamic_cast<const tVoiceListEdit*>(Voices());
    return lVoices ? lVoices->EditVoice() : nullptr;
}

void tMngrRhythmCorrection::DoInstrumentStaffCursorUpdate(iInstrument&, const tInputCursorInfo& aInfo)
{
    const tVoiceEditPtr lVoice = GetCursorInfoEditVoice(aInfo);
    if (!lVoice) {
        WarnInternal("tMngrRhythmCorrection.DoInstrumentStaffCursorUpdate: EditVoice not assigned");
        return;
    }
    Guarded("tMngrRhythmCorrection.DoInstrumentStaffCursorUpdate", [&] {
        lVoice->SetInputCursor(aInfo.InputCursor);
        const tNotePtr lNote = lVoice->SelectedItem();
        if (aInfo.InputCursor.IsBefore || !lNote)
            return;
        if (!lVoice->IsReadOnly()) {
            lNote->SetMarked(!lNote->Marked());
            NotifyExercise(tManagerEvent::meUserIsActive);
        }
        NotifyInstruments(tInstEvent::ieStaffCursorUpdate, lNote);
    });
}
