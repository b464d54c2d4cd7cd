#include "answers/inst_core.h"

#include "foundation/diagnostics.h"
#include "music/lists/voice_list_edit.h"

using enum tInstEvent;

tInstCore::tInstCore(tInstrumentType aType) : fInstrumentType(aType)
{
    Assert(aType != tInstrumentType::instNotSet,
           "tInstBase.Create: fInstrumentType must be set before calling inherited create");
}

tInstCore::~tInstCore()
{
    Guarded("tInstCore.Destroy", [this] { tInstCore::SetInstrumentManager(nullptr); });
}

void tInstCore::ManagerIsGone()
{
    fInstrumentManager = nullptr;
    ProcessManagerEvent(nullptr, ieCompleteRefresh, {});
}

void tInstCore::SetInstrumentManager(tMngrBaseGlobal* aManager)
{
    if (aManager == fInstrumentManager)
        return;
    if (fInstrumentManager)
        fInstrumentManager->UnRegisterInstrument(*this);
    fInstrumentManager = aManager;
    if (fInstrumentManager)
        fInstrumentManager->RegisterInstrument(*this);
}

void tInstCore::PostInstEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    if (fInstrumentManager)
        fInstrumentManager->PostInstEvent(*this, aEvent, aData);
}

int tInstCore::GetHoverMidiTone() const
{
    return fInstrumentsHoverTone ? fInstrumentsHoverTone->Tone() : cNoTone;
}

void tInstCore::SetHoverMidiTone(int aMidiTone)
{
    if (aMidiTone == GetHoverMidiTone())
        return;
    // Held here, since the handling of each post may move the hover tone again.
    tNotePtr lNote = fInstrumentsHoverTone;
    if (lNote)
        PostInstEvent(ieToneLeave, lNote);

    if (aMidiTone == cNoTone) {
        fInstrumentsHoverTone.reset();
        PostInstEvent(ieInstrumentLeave);
        return;
    }
    if (lNote) {
        lNote->SetIsPercussive(false);
        lNote->SetTone(aMidiTone);
    } else {
        fInstrumentsHoverTone = lNote = std::make_shared<tNote>(aMidiTone);
        PostInstEvent(ieInstrumentEnter, lNote);
    }
    PostInstEvent(ieToneEnter, lNote);
}

tDragState tInstCore::GetDragState() const
{
    return fInstrumentManager ? fInstrumentManager->DragState() : tDragState::dsOff;
}

bool tInstCore::IsManagerDragging() const
{
    return fInstrumentManager && fInstrumentManager->IsDragging();
}

tNotePtr tInstCore::ManagersDragTone() const
{
    return fInstrumentManager ? fInstrumentManager->HoverTone() : nullptr;
}

tVoiceListStaff* tInstCore::GetVoiceList() const
{
    return fInstrumentManager ? fInstrumentManager->Voices() : nullptr;
}

tVoiceListQuestion* tInstCore::GetQuestionVoiceList() const
{
    return dynamic_cast<tVoiceListQuestion*>(GetVoiceList());
}

tVoiceListEdit* tInstCore::GetEditVoiceList() const
{
    return dynamic_cast<tVoiceListEdit*>(GetVoiceList());
}

tVoiceListChordProg* tInstCore::GetChordProgVoiceList() const
{
    return dynamic_cast<tVoiceListChordProg*>(GetVoiceList());
}

tKey* tInstCore::GetKey() const
{
    return GetVoiceList() ? &GetVoiceList()->Key() : nullptr;
}

QString tInstCore::GetToneName(int aMidiTone, tAccidentalCode aAccidental) const
{
    return GetKey() ? GetKey()->GetToneName(aMidiTone, aAccidental) : QString();
}
