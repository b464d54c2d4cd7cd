// The edit manager and the note toolbar: which tools there are, and what they make of the hover tone.

#include "answers/managers/mngr_edit_voice.h"
#include "answers/strings.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "music/voices/voice_edit_rhythm.h"

using enum tAccidentalCode;
using enum tInstEvent;
using enum tNoteValue;
using enum tToolbarEventType;

/// A tool may be chosen by its shortcut in the middle of a drag. A note must not change its rhythm or its ties
/// inside a voice, so the preview is lifted out meanwhile.
template <class... A>
auto tMngrEditVoice::ToolHandler(void (tMngrEditVoice::*aHandler)(A...))
{
    return fToolHandlers.Bind([this, aHandler](A... aArguments) {
        const bool lWasPlaced = IsTonePlaced();
        TakeBackHoverTone();
        (this->*aHandler)(aArguments...);
        if (lWasPlaced)
            PlaceHoverTone();
    });
}

void tMngrEditVoice::SetVMNoteToolbar(tVMNoteToolbar* aToolbar)
{
    fToolHandlers.CancelAll();
    fToolbarDestroyed.Reset();
    fVMNoteToolbar = aToolbar;
    if (!aToolbar)
        return;
    fToolbarDestroyed = aToolbar->OnDestroy.Subscribe([this] { SetVMNoteToolbar(nullptr); });
    aToolbar->SetManagerEvents({
        .OnNoteValueChanged = ToolHandler(&tMngrEditVoice::DragToneNoteValueChanged),
        .OnNoteTypeChanged = ToolHandler(&tMngrEditVoice::DragToneNoteTypeChanged),
        .OnRestChanged = ToolHandler(&tMngrEditVoice::DragToneIsARestChanged),
        .OnTiedChanged = ToolHandler(&tMngrEditVoice::DragToneTiedChanged),
        .OnAccidentalChanged = fToolHandlers.Bind([this](int aValue) { AccidentalChanged(aValue); }),
        .OnEraserChanged = ToolHandler(&tMngrEditVoice::EraserChanged),
        .OnPlayCursorSet = ToolHandler(&tMngrEditVoice::PlayCursorSet),
        .OnPlayCursorRewind = ToolHandler(&tMngrEditVoice::PlayCursorRewind),
        .OnClearStaff = fToolHandlers.Bind([this] { DoClearStaff(); }),
    });
}

bool tMngrEditVoice::IsToolOn(bool (tVMNoteToolbar::*aIsSelected)() const) const
{
    return fVMNoteToolbar && (fVMNoteToolbar->*aIsSelected)();
}

bool tMngrEditVoice::ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift)
{
    return tMngrDragTone::ProcessKeyboardShortCut(aKey, aKeyChar, aShift)
           || (fVMNoteToolbar && fVMNoteToolbar->ProcessShortCut(aKey, aShift));
}

void tMngrEditVoice::SendToolbarEvent(tToolbarEventType aEvent)
{
    const tNotePtr& lHoverTone = GetHoverTone();
    if (IsToolOn(&tVMNoteToolbar::IsNoNoteSelected))
        lHoverTone->SetNoteValue(nvNotSet);
    NotifyInstruments(ieNoteToolbarChanged, tToolbarInfo{aEvent, lHoverTone});
}

void tMngrEditVoice::DragToneNoteValueChanged(tNoteValue aValue)
{
    fHoverTone->SetNoteValue(aValue);
    fHoverTone->SetNoteType(fVMNoteToolbar->SelectedNoteType());
    SendToolbarEvent(tetNote);
}

void tMngrEditVoice::DragToneNoteTypeChanged(tNoteType aType)
{
    fHoverTone->SetNoteType(aType);
}

void tMngrEditVoice::DragToneIsARestChanged(bool aIsRest)
{
    if (fHoverTone->IsARest() == aIsRest)
        return;
    fHoverTone->SetIsARest(aIsRest);
    SendToolbarEvent(tetNote);
}

void tMngrEditVoice::DragToneTiedChanged(bool aTied)
{
    // Tied to itself, the hover tone shows a tie that has no partner yet.
    fHoverTone->SetTiedNotePrev(aTied ? fHoverTone : nullptr);
    if (std::exchange(fTiedMode, aTied) != aTied)
        SendToolbarEvent(tetNote);
}

void tMngrEditVoice::EraserChanged(bool aIsOn)
{
    SendToolbarEvent(aIsOn ? tetEraser : tetNote);
}

void tMngrEditVoice::PlayCursorSet(bool)
{
    SendToolbarEvent(tetPlayCursorSet);
}

void tMngrEditVoice::PlayCursorRewind()
{
    SendToolbarEvent(tetPlayCursorRewind);
}

void tMngrEditVoice::ResetNotetoolbarSettings(const tNotePtr& aNote, tNoteValue aNoteValue)
{
    if (aNote && aNoteValue != nvNotSet)
        WarnInternal("tMngrEditVoice.ResetNotetoolbarSettings: Both aNote and aNoteValue set at the same time");
    const tNoteValue lValue = aNote ? aNote->NoteValue() : aNoteValue != nvNotSet ? aNoteValue : LongestNoteValue();
    if (!IsTonePlaced() && fHoverTone->BeamGroup() != 0) {
        WarnInternal("tMngrEditVoice.ResetNotetoolbarSettings: HoverTone.BeamGroup:%d", fHoverTone->BeamGroup());
        ClearHoverToneMarks();
    }

    if (fVMNoteToolbar) {
        ResetToolbar(aNote, lValue);
        fVMNoteToolbar->SetHelpHint(tNoteToolElement::nteHalf,
                                    AnswerIsPercussive() ? str::HelpNoteToolPercussive : str::HelpNoteToolPitched);
    } else {
        fHoverTone->SetRhythmProperties(lValue, tNoteType::ntNormal, false);
        fHoverTone->ClearAllTies();
        fTiedMode = false;
    }
}

tNoteValue tMngrEditVoice::LongestNoteValue() const
{
    const auto lVoice = std::dynamic_pointer_cast<tVoiceEditRhythm>(GetEditVoice());
    tNoteValue lValue = nvWhole;
    while (lVoice && lValue > nv32nd && !lVoice->NoteValueFitsInBar(lValue, tNoteType::ntNormal))
        lValue = static_cast<tNoteValue>(Ord(lValue) - 1);
    return lValue;
}

void tMngrEditVoice::ResetToolbar(const tNotePtr& aNote, tNoteValue aNoteValue)
{
    tVMNoteToolbar& lToolbar = *fVMNoteToolbar;
    // First, since the update would uncheck the tie without telling the manager and the staff.
    lToolbar.SetIsTiedSelected(false);
    lToolbar.SetIsEraserSelected(false);
    lToolbar.SetIsPlayCursorSetSelected(false);
    fTiedMode = false;

    const tVoiceEditPtr lVoice = GetEditVoice();
    const bool lOnlyPlays = IsAnswered() && lVoice && lVoice->AllowedTools().PlayCursor;
    lToolbar.BeginUpdate(true);
    if (lOnlyPlays || !lVoice || lVoice->IsReadOnly())
        lToolbar.HideAllNotetools(true);
    else
        OfferTools(*lVoice);
    if (lOnlyPlays)
        lToolbar.SetAllowPlayCursor(true);
    lToolbar.EndUpdate(true);
    if (lOnlyPlays)
        return;

    lToolbar.SetIsRestSelected(aNote && aNote->IsARest());
    lToolbar.SetSelectedNoteType(aNote ? aNote->NoteType() : tNoteType::ntNormal);
    lToolbar.SetSelectedNoteValue(aNoteValue);
    // The toolbar reports only a change, and it may have got this value while it served another manager.
    if (!IsTonePlaced() && fHoverTone->NoteValue() != lToolbar.SelectedNoteValue())
        DragToneNoteValueChanged(lToolbar.SelectedNoteValue());
}

void tMngrEditVoice::OfferTools(const tVoiceEdit& aVoice)
{
    tVMNoteToolbar& lToolbar = *fVMNoteToolbar;
    const tVoiceAllowedInputTools& lTools = aVoice.AllowedTools();
    lToolbar.SetAllowAdvancedNoteTypes(aVoice.HasRhythm());
    lToolbar.SetAllowNoNoteValue(aVoice.HasPitch() && aVoice.HasRhythm());
    lToolbar.SetAllowEraser(lTools.Eraser);
    lToolbar.SetAllowPlayCursor(lTools.PlayCursor);
    lToolbar.SetAllowClearStaff(lTools.ClearStaff);
    lToolbar.SetAllowUndo(lTools.Undo);
    lToolbar.SetAllowedNoteTypes(lTools.NoteTypes);
    lToolbar.SetAllowedNoteValues(lTools.NoteValues);
    lToolbar.SetUseArrowOnWholeNote(fEditVoiceList->SheetParams().Option(tSheetParamsOption::soUseArrowCursor));
    lToolbar.SetAccidentalsAllowed(fEditVoiceList->EditVoiceAccidentalsAllowed());
}

const tNotePtr& tMngrEditVoice::GetHoverTone()
{
    const tNotePtr lSelected = GetSelectedVoice() ? GetSelectedVoice()->SelectedItem() : nullptr;
    if (IsToolOn(&tVMNoteToolbar::IsNoNoteSelected) && lSelected && !lSelected->IsARest())
        fHoverTone->SetRhythmProperties(lSelected->NoteValue(), lSelected->NoteType(), false);
    return fHoverTone;
}

bool tMngrEditVoice::HoverIsARest() const
{
    const tVoiceEditPtr lVoice = GetEditVoice();
    if (lVoice && IsToolOn(&tVMNoteToolbar::IsNoNoteSelected))
        return lVoice->SelectedItem() && lVoice->SelectedItem()->IsARest();
    return fHoverTone->IsARest();
}

bool tMngrEditVoice::AnswerIsPercussive() const
{
    const tVoicePtr lVoice = GetSelectedVoice();
    if (!lVoice && fEditVoiceList && !fEditVoiceList->NewVoiceListMode())
        WarnInternal("tMngrEditVoice.AnswerIsPercussive: SelectedVoice not assigned");
    return lVoice && lVoice->Stave() && lVoice->Stave()->IsPercussive();
}

void tMngrEditVoice::AccidentalChanged(int aValue)
{
    tAccidental lAccidental(tAccidentalUse::auCursor);
    lAccidental.SetValue(aValue);
    if (!IsDragging()) {
        SetCursorAccidental(lAccidental);
        return;
    }
    const iInstrument* lHolder = MouseDownLocker();
    if (!lHolder || fHoverTone->IsARest() || IsToolOn(&tVMNoteToolbar::IsEraserSelected))
        return;
    NotifyInstruments(ieToneLeave, fHoverTone);
    StopHovertone();
    SetCursorAccidental(lAccidental);
    NotifyInstruments(ieToneEnter, fHoverTone);
    PlayHovertone(*lHolder);
}

void tMngrEditVoice::DoInstrumentAccidentalChange(iInstrument& aSender, const tAccidental& aAccidental)
{
    if (!MouseDownLocker()) {
        WarnInternal("tMngrEditVoice.DoInstrumentAccidentalChange: MouseDownLocker=nil");
        return;
    }
    if (MouseDownLocker() != &aSender)
        WarnInternal("tMngrEditVoice.DoInstrumentAccidentalChange: MouseDownLocker<>aSender");
    AccidentalChanged(aAccidental.Value());
}

void tMngrEditVoice::SetCursorAccidental(const tAccidental& aAccidental)
{
    fCursorAccidental.Assign(aAccidental);
    SetHoverToneAccidental(nullptr);
    if (fVMNoteToolbar)
        fVMNoteToolbar->SetSelectedAccidental(fCursorAccidental.Code());
}

void tMngrEditVoice::ResetCursorAccidental()
{
    fCursorAccidental.SetValueDirect(acNone);
    if (fVMNoteToolbar)
        fVMNoteToolbar->SetSelectedAccidental(acNone);
}

void tMngrEditVoice::SetHoverTone(const tNote& aNote, const iInstrument& aSender)
{
    fHoverToneSource = aSender.InstrumentType();
    tMngrDragTone::SetHoverTone(aNote, aSender);
}

void tMngrEditVoice::SetHoverToneAccidental(const iInstrument* aSender)
{
    if (!Voices()) {
        WarnInternal("tMngrEditVoice.SetHoverToneAccidental: Voices not assigned");
        return;
    }
    // Keys, frets and voices give a sounding tone; the staff gives a line or a space.
    if (!fHoverTone->HasPitch() || (aSender && (aSender->IsLimited() || aSender->IsExternal())))
        SetLimitedAbsoluteAccidental(*fHoverTone);
    else
        SpellHoverStep(aSender ? fHoverTone->Tone() : fHoverTone->NotationMidiTone());
    if (fPlacedTone)
        fPlacedTone->PitchChanged();
}

void tMngrEditVoice::SpellHoverStep(int aStep)
{
    const tKey& lKey = Voices()->Key();
    const tAccidentalCode lChosen = fCursorAccidental.Code();
    tAccidental lAccidental(tAccidentalUse::auAbsolute,
                            lChosen != acNone ? lChosen : lKey.FixedAccidentalAtTone(aStep));
    if (!tDiatonic::IsDiatonicMidiTone(aStep))
        lAccidental.Diminish();
    fHoverTone->SetTone(aStep - NotationOffset(lAccidental.Code()), lAccidental.Code());
    lKey.CalculateScaleDegree(*fHoverTone);
}

void tMngrEditVoice::SetLimitedAbsoluteAccidental(tNote& aNote) const
{
    if (!aNote.HasPitch()) {
        aNote.SetAbsoluteAccidental(acNone);
        return;
    }
    const tKey& lKey = Voices()->Key();
    tAccidental lAccidental(tAccidentalUse::auAbsolute, fCursorAccidental.Code());
    if (lAccidental.Code() == acNone)
        lAccidental.SetValueDirect(lKey.GetPreferredAccidental(aNote.Tone()));
    else if (!tDiatonic::IsSpelled(aNote.Tone(), lAccidental.Code()))
        lAccidental.Diminish();
    aNote.SetAbsoluteAccidental(lAccidental.Code());
    lKey.CalculateScaleDegree(aNote);
}
