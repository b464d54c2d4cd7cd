#include "answers/managers/mngr_base.h"

#include "music/lists/voice_list.h"
#include "sound/midi/midi_player.h"

#include <QScopeGuard>

using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;

tMngrBase::~tMngrBase()
{
    Guarded("tMngrBase.Destroy", [this] { NotifyExercise(meManagerUnregister); });
    for (iInstrument* lInstrument : std::exchange(fInstList, {}))
        Guarded("tMngrBase.Destroy", [lInstrument] { lInstrument->ManagerIsGone(); });
}

void tMngrBase::RegisterInstrument(iInstrument& aInstrument)
{
    fInstList.push_back(&aInstrument);
}

void tMngrBase::UnRegisterInstrument(iInstrument& aInstrument)
{
    if (const auto lEntry = std::ranges::find(fInstList, &aInstrument); lEntry != fInstList.end())
        fInstList.erase(lEntry);
    const bool lWasPressed = fMouseDownLocker == &aInstrument;
    if (lWasPressed)
        fMouseDownLocker = nullptr;
    InstrumentRemoved(aInstrument, lWasPressed);
}

bool tMngrBase::IsRegistered(const iInstrument* aInstrument) const
{
    return std::ranges::count(fInstList, aInstrument) > 0;
}

iInstrument* tMngrBase::InstrumentOfType(tInstrumentType aType) const
{
    const auto lFound = std::ranges::find(fInstList.rbegin(), fInstList.rend(), aType, &iInstrument::InstrumentType);
    return lFound == fInstList.rend() ? nullptr : *lFound;
}

void tMngrBase::NotifyInstruments(tInstEvent aEvent, const tInstMsgData& aData)
{
    NotifyInstrumentsOfTypes(tEnumSet<tInstrumentType>::All(), aEvent, aData);
}

void tMngrBase::NotifyInstrumentsOfTypes(tEnumSet<tInstrumentType> aTypes, tInstEvent aEvent, const tInstMsgData& aData)
{
    // One instrument's reaction may destroy another.
    for (iInstrument* lInstrument : std::vector(fInstList)) {
        if (IsRegistered(lInstrument) && aTypes.Contains(lInstrument->InstrumentType()))
            NotifyInstrument(aEvent, *lInstrument, aData);
    }
}

void tMngrBase::NotifyInstrument(tInstEvent aEvent, iInstrument& aReceiver, const tInstMsgData& aData)
{
    const bool lIsPercussive = aData.Note() && aData.Note()->IsPercussive();
    if (lIsPercussive && aReceiver.IsLimited() && aEvent != ieStaffCursorUpdate)
        return;
    try {
        aReceiver.ProcessManagerEvent(this, aEvent, aData);
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("tMngrBase.NotifyInstrument: aEvent=%s, aReceiver=%s", InstEventName(aEvent),
                                       aReceiver.InstrumentTypeStr()));
    }
}

void tMngrBase::Refresh(bool aShowEvaluationAnimation)
{
    if (!IsInUpdate())
        NotifyInstruments(ieCompleteRefresh);
    if (aShowEvaluationAnimation)
        NotifyInstruments(ieEvaluationAnimation);
}

void tMngrBase::EndUpdate()
{
    tMngrBaseGlobal::EndUpdate();
    if (!IsInUpdate())
        Refresh();
}

void tMngrBase::SetBarPlaying(int aBarNum)
{
    if (!fVoices || fVoices->BarPlaying() == aBarNum)
        return;
    fVoices->SetBarPlaying(aBarNum);
    NotifyInstrumentsOfTypes({instStaff, instToneNames, instToneLadder}, ieBarPlayingUpdated);
}

bool tMngrBase::ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift)
{
    tHandledKeyboardShortCut lShortCut;
    lShortCut.SetValues(aKey, aKeyChar.unicode(), aShift.setFlag(Qt::KeypadModifier, false).toInt());
    if (lShortCut.IsSet())
        NotifyInstruments(ieKeyboardShortcut, &lShortCut);
    return lShortCut.IsHandled;
}

void tMngrBase::RegisterExercise(const void* aSender, tExerciseProc aExerciseProc,
                                 std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    Assert(aSender && aExerciseProc && aVoiceList, "tMngrBase.RegisterExercise: parameters not assigned");
    if (fRegisteredExercise)
        UnregisterExercise(fRegisteredExercise);
    fRegisteredExercise = aSender;
    fExerciseProc = std::move(aExerciseProc);
    SetVoiceList(std::move(aVoiceList));
    NotifyInstruments(ieExerciseAssigned);
    Refresh();
}

void tMngrBase::UnregisterExercise(const void* aSender)
{
    Assert(aSender != nullptr, "tMngrBase.UnregisterExercise: aSender not assigned");
    NotifyExercise(meManagerUnregister);
    fRegisteredExercise = nullptr;
    fExerciseProc = {};
    SetVoiceList(nullptr);
}

void tMngrBase::NotifyExercise(tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    // A copy, since the exercise may unregister from within the call.
    if (const tExerciseProc lProc = fExerciseProc)
        lProc(*this, aEvent, aData, aDataInteger);
    else if (aEvent != meManagerUnregister && NeedsExercise())
        WarnInternal("tMngrBase.NotifyExercise: Sending message to exercise, but none is assigned");
}

tMainProfileID tMngrBase::GetMainProfileID(const iInstrument* aSender)
{
    using enum tMainProfileID;
    if (!aSender) {
        WarnInternal("tMngrBase.GetMainProfileID: aSender not assigned");
        return ptPrimary;
    }
    return aSender->IsInstrument(instPiano) ? ptPiano : aSender->IsInstrument(instGuitar) ? ptStrings : ptPrimary;
}

tVoicePtr tMngrBase::GetCursorInfoVoice(const tInputCursorInfo& aInfo) const
{
    return fVoices ? fVoices->GetVoiceIndexVoice(aInfo.VoiceIndex) : nullptr;
}

tVoiceEditPtr tMngrBase::GetCursorInfoEditVoice(const tInputCursorInfo& aInfo) const
{
    return fVoices ? fVoices->GetVoiceIndexEditVoice(aInfo.VoiceIndex) : nullptr;
}

void tMngrBase::DoInstrumentSetPlayCursorPosition(iInstrument&, const tPlayCursorInfo& aInfo)
{
    if (gMidiPlayer && gMidiPlayer->PlayCursorEnabled())
        gMidiPlayer->SetPlayCursor(aInfo);
}

void tMngrBase::DoInstrumentMultipleChoiceClick(iInstrument&, tInstEvent aEvent,
                                                const tMultipleChoiceOptionPtr& aOption)
{
    if (fMultipleChoiceDoEvaluate && fMultipleChoiceEvaluateEvents.Contains(aEvent))
        NotifyExercise(meRequestEvaluate, aOption);
    else if (fPlayTones)
        PlayMultipleChoiceOption(*aOption);
}

void tMngrBase::PlayMultipleChoiceOption(const tMultipleChoiceOption& aOption)
{
    tVoiceStandAlone lVoice;
    aOption.ConvertToVoice(lVoice);
    tVoiceStandAlone lBackwardVoice;
    lBackwardVoice.SetAutoCalculateEnabled(false);
    if (aOption.BackwardPlaying)
        aOption.BackwardPlaying->ConvertToVoice(lBackwardVoice);
    PlayVoiceAlone(lVoice, aOption.BackwardPlaying ? &lBackwardVoice : &lVoice);
}

void tMngrBase::PlayVoiceAlone(const tVoiceStaff& aVoice, const tVoiceStaff* aBackwardVoice) const
{
    if (!gMidiPlayer)
        return;
    const auto lRestore =
        qScopeGuard([lExercise = gMidiPlayer->CallingExerciseID()] { gMidiPlayer->SetCallingExerciseID(lExercise); });
    gMidiPlayer->SetCallingExerciseID(tExerciseID::excNone);
    gMidiPlayer->PlaySingleVoiceOnly(aVoice, fVoices ? &fVoices->PlayType() : nullptr, aBackwardVoice);
}

void tMngrStandalone::RegisterExercise(const void*, tExerciseProc, std::shared_ptr<tVoiceListStaff>)
{
    WarnInternal("RegisterExercise should not be used in tMngrStandalone");
}

void tMngrStandalone::UnregisterExercise(const void*)
{
    WarnInternal("UnregisterExercise should not be used in tMngrStandalone");
}
