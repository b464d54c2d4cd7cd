#include "support/answers/recorders.h"

#include "music/lists/voice_list_edit.h"

#include <ranges>

using enum tInstEvent;

void tEventRecord::Add(tInstEvent aEvent, const tInstMsgData& aData)
{
    push_back({aEvent, aData, aData.Note() ? aData.Note()->Tone() : cNoTone});
}

int tEventRecord::Count(tInstEvent aEvent) const
{
    return static_cast<int>(std::ranges::count(*this, aEvent, &tRecordedEvent::Event));
}

const tRecordedEvent& tEventRecord::Last(tInstEvent aEvent) const
{
    const auto lFound = std::ranges::find(rbegin(), rend(), aEvent, &tRecordedEvent::Event);
    if (lFound == rend())
        throw eError("No event " + InstEventName(aEvent));
    return *lFound;
}

QString tEventRecord::Take()
{
    QStringList lWords;
    for (const tRecordedEvent& lEvent : *this)
        lWords << InstEventName(lEvent.Event) + (lEvent.Data.Note() ? QString("(%1)").arg(lEvent.Tone) : QString());
    clear();
    return lWords.join(' ');
}

tRecordingManager::~tRecordingManager()
{
    for (iInstrument* lInstrument : std::exchange(Instruments, {}))
        lInstrument->ManagerIsGone();
}

void tRecordingManager::Send(tInstEvent aEvent, const tInstMsgData& aData)
{
    for (iInstrument* lInstrument : std::vector(Instruments))
        lInstrument->ProcessManagerEvent(this, aEvent, aData);
}

tRecordingInstrument::tRecordingInstrument(tInstrumentType aType, tMngrBaseGlobal* aManager) : tInstCore(aType)
{
    tInstCore::SetInstrumentManager(aManager);
}

void tRecordingInstrument::ProcessManagerEvent(tMngrBaseGlobal*, tInstEvent aEvent, const tInstMsgData& aData)
{
    Received.Add(aEvent, aData);
    if (OnReceived)
        OnReceived(aEvent);
}

void tRecordingInstrument::Press(int aTone)
{
    SetHoverMidiTone(aTone);
    PostInstEvent(ieMouseDown, InstrumentsHoverTone());
}

void tRecordingInstrument::Release()
{
    PostInstEvent(ieMouseUp, InstrumentsHoverTone());
}

void tRecordingInstrument::Click(int aTone)
{
    Press(aTone);
    Release();
    SetHoverMidiTone(cNoTone);
}

void tRecordingInstrument::SelectNote(int aIndex, bool aIsBefore)
{
    const tVoiceEditPtr lVoice = GetEditVoiceList()->EditVoice();
    const tInputCursor lCursor{aIndex, aIsBefore, lVoice && lVoice->InputCursorIsBeforeAllowed()};
    PostInstEvent(ieStaffCursorUpdate, tInputCursorInfo{lCursor, GetVoiceList()->SelectedVoiceIndex()});
}

void tRecordingInstrument::PressNote(int aIndex, int aTone)
{
    SetHoverMidiTone(aTone);
    SelectNote(aIndex);
    PostInstEvent(ieMouseDownOnNote, (*GetVoiceList()->SelectedVoice())[aIndex]);
}

void tRecordingInstrument::ClickNote(int aIndex, int aTone)
{
    PressNote(aIndex, aTone);
    Release();
    SetHoverMidiTone(cNoTone);
}
