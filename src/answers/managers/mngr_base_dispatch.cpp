// The way of an instrument's event to its handler.

#include "answers/managers/mngr_base.h"
#include "foundation/diagnostics.h"

using enum tInstEvent;
using enum tManagerEvent;

namespace {

constexpr tInstEventSet cPresses{ieMouseDown, ieTonePlay, ieMouseDownOnNote};
constexpr tInstEventSet cReleases{ieMouseUp, ieToneStop};
constexpr tInstEventSet cPassedOn{ieMouseDown, ieMouseUp, ieMouseMoveOnNote, ieSelectedVoiceChanged};

}  // namespace

struct tMngrBase::tPosted {
    iInstrument& Sender;
    tInstEvent Event;
    const tInstMsgData& Data;

    QString LogText(const QString& aDetail = {}) const
    {
        return OSFormat("tMngrBase.ProcessInstEvent(aSender%s aEvent: %s%s)%s", Sender.InstrumentTypeStr(),
                        InstEventName(Event), Data.IsEmpty() ? " aData:nil" : "",
                        aDetail.isEmpty() ? QString() : ": " + aDetail);
    }

    void Warn(const QString& aDetail) const { WarnInternal(LogText(aDetail)); }

    /// The payload that the event must have; null, with a warning, when it has none or another.
    template <class T>
    const T* Required(const char* aExpected) const
    {
        if (!Data.As<T>())
            Warn(Data.IsEmpty() ? "aData not assigned" : QString("aData not ") + aExpected);
        return Data.As<T>();
    }

    bool IsNoteOrNothing() const { return Data.IsEmpty() || Required<tNotePtr>("tNote"); }
};

void tMngrBase::PostInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    if (CheckMouseDownLocker(aSender, aEvent))
        ProcessInstEvent(aSender, aEvent, aData);
}

bool tMngrBase::CheckMouseDownLocker(iInstrument& aSender, tInstEvent aEvent)
{
    if (fMouseDownLocker && fMouseDownLocker != &aSender)
        return false;
    if (cReleases.Contains(aEvent))
        fMouseDownLocker = nullptr;
    else if (cPresses.Contains(aEvent))
        fMouseDownLocker = &aSender;
    return true;
}

void tMngrBase::ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    const tPosted lPosted{aSender, aEvent, aData};
    if (!IsRegistered(&aSender))
        lPosted.Warn("Message from non-registered instrument.");
    try {
        DispatchEvent(lPosted);
        if (cPassedOn.Contains(aEvent))
            NotifyInstruments(aEvent, aData);
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException, lPosted.LogText());
    }
}

template <class T>
void tMngrBase::Dispatch(const tPosted& aPosted, void (tMngrBase::*aHandler)(iInstrument&, const T&),
                         const char* aExpected)
{
    if (const T* lPayload = aPosted.Required<T>(aExpected))
        (this->*aHandler)(aPosted.Sender, *lPayload);
}

void tMngrBase::DispatchEvent(const tPosted& aPosted)
{
    switch (aPosted.Event) {
    case ieStaffCursorUpdate: return Dispatch(aPosted, &tMngrBase::DoInstrumentStaffCursorUpdate, "tInputCursorInfo");
    case ieChordQualityUpdate:
        return Dispatch(aPosted, &tMngrBase::DoInstrumentChordQualityUpdate, "tChordQualityInfo");
    case iePitchData: return Dispatch(aPosted, &tMngrBase::DoInstrumentPitchData, "tListOfPitch");
    case ieMidiNoteOn: return Dispatch(aPosted, &tMngrBase::DoInstrumentMidiNoteOn, "tMidiInputInfo");
    case ieMidiNoteOff: return Dispatch(aPosted, &tMngrBase::DoInstrumentMidiNoteOff, "tMidiInputInfo");
    case ieCursorAccidentalChanged: return Dispatch(aPosted, &tMngrBase::DoInstrumentAccidentalChange, "tAccidental");
    case ieSetPlayCursorPosition:
        return Dispatch(aPosted, &tMngrBase::DoInstrumentSetPlayCursorPosition, "tPlayCursorInfo");
    case iePlaySelected: return Dispatch(aPosted, &tMngrBase::DoInstrumentPlaySelected, "IsPlaySelectedInfo");
    case ieMultipleChoiceClickPrimary:
    case ieMultipleChoiceClickSecondary:
        if (const auto* lOption = aPosted.Required<tMultipleChoiceOptionPtr>("tMultipleChoiceOption"))
            DoInstrumentMultipleChoiceClick(aPosted.Sender, aPosted.Event, *lOption);
        return;
    case ieSelectedVoiceChanged: return DoInstrumentSelectedVoiceChanged(aPosted.Sender);
    case ieNoteValueChange: return DoInstrumentNoteValueChange(aPosted.Sender);
    case ieSoloSelectedVoiceChanged: return NotifyExercise(meSoloSelectedVoiceChanged);
    case ieStopPlaybackAnswer: return NotifyExercise(meStopPlaybackAnswer);
    case iePlayLeadIn: return NotifyExercise(mePlayLeadIn, aPosted.Data);
    default: return DispatchPointerEvent(aPosted);
    }
}

void tMngrBase::DispatchPointerEvent(const tPosted& aPosted)
{
    const tNotePtr lNote = aPosted.Data.Note();
    switch (aPosted.Event) {
    case ieInstrumentEnter:
        return lNote ? DoInstrumentEnter(aPosted.Sender, lNote) : aPosted.Warn("lNote not assigned");
    case ieInstrumentLeave: return DoInstrumentLeave(aPosted.Sender);
    case ieToneEnter: return Dispatch(aPosted, &tMngrBase::DoInstrumentToneEnter, "tNote");
    case ieToneLeave: return Dispatch(aPosted, &tMngrBase::DoInstrumentToneLeave, "tNote");
    case ieMouseDownOnNote: return Dispatch(aPosted, &tMngrBase::DoInstrumentMouseDownOnNote, "tNote");
    case ieMouseMoveOnNote:
        return DoInstrumentMouseMoveOnNote(aPosted.Sender, aPosted.IsNoteOrNothing() ? lNote : nullptr);
    case ieMouseDown:
    case ieTonePlay:
        if (aPosted.IsNoteOrNothing() && lNote)
            DoInstrumentMouseDown(aPosted.Sender, lNote, aPosted.Event == ieTonePlay);
        return;
    case ieMouseUp:
    case ieToneStop:
        if (aPosted.IsNoteOrNothing())
            DoInstrumentMouseUp(aPosted.Sender, lNote, aPosted.Event == ieToneStop);
        return;
    default: return;
    }
}
