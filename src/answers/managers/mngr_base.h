#pragma once

#include "answers/mngr_base_global.h"
#include "users/settings/profiles.h"

#include <QChar>

#include <functional>

class tMngrBase;
class tVoiceEdit;

using tExerciseProc =
    std::function<void(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)>;

/// The manager that joins any number of instruments to one exercise. By itself it edits nothing and only serves the
/// answer buttons; every other manager derives from it.
///
/// From a press to its release the pressing instrument holds the mouse lock, and all others' events are dropped.
class tMngrBase : public tMngrBaseGlobal {
public:
    tMngrBase() = default;
    /// The exercise gets `meManagerUnregister`, and the instruments `ManagerIsGone`.
    ~tMngrBase() override;

    // The instruments

    void RegisterInstrument(iInstrument& aInstrument) override;
    /// A press that the instrument holds ends without changing the answer.
    void UnRegisterInstrument(iInstrument& aInstrument) override;
    void PostInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData) override;
    const std::vector<iInstrument*>& InstList() const { return fInstList; }
    iInstrument* MouseDownLocker() const { return fMouseDownLocker; }

    /// Has the instruments draw everything anew; inside an update, at its end.
    virtual void Refresh(bool aShowEvaluationAnimation = false);
    void EndUpdate() override;
    void RegenerateChordQualityInstrument() { NotifyInstruments(tInstEvent::ieChordQualityListChange); }
    void RegenerateMultipleChoiceInstrument() { NotifyInstruments(tInstEvent::ieMultipleChoiceListChange); }
    void NotifyToneRangeChanged() { NotifyInstruments(tInstEvent::ieToneRangeChanged); }
    /// -1 for none.
    void SetBarPlaying(int aBarNum);
    /// Answers whether the key was used. aKey is a `Qt::Key` or 0. The instruments get it as `Key`, the character's
    /// code as `KeyChar`, and as `Shift` the modifiers without `Qt::KeypadModifier`.
    virtual bool ProcessKeyboardShortCut(int aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift);

    // The exercise

    /// Unregisters the previous one. aSender only identifies the exercise, which must unregister before it is
    /// destroyed, unless it has had `meManagerUnregister`.
    virtual void RegisterExercise(const void* aSender, tExerciseProc aExerciseProc,
                                  std::shared_ptr<tVoiceListStaff> aVoiceList);
    virtual void UnregisterExercise(const void* aSender);
    const void* RegisteredExercise() const { return fRegisteredExercise; }
    tVoiceListStaff* Voices() const override { return fVoices.get(); }

    /// A manager starts read-only.
    bool IsReadOnly() const override { return fReadOnly; }
    virtual void SetReadOnly(bool aValue) { fReadOnly = aValue; }
    bool IsAnswered() const override { return fIsAnswered; }
    void SetIsAnswered(bool aValue) { fIsAnswered = aValue; }
    /// The tones that the student touches are heard.
    bool PlayTones() const { return fPlayTones; }
    void SetPlayTones(bool aValue) { fPlayTones = aValue; }
    /// The clicks on an answer button that ask for its evaluation; any other click plays it. An edit manager
    /// overwrites this in `SetReadOnly`, so there a preference goes into `MultipleChoiceEvaluateEvents_Stored` too.
    tInstEventSet MultipleChoiceEvaluateEvents() const { return fMultipleChoiceEvaluateEvents; }
    void SetMultipleChoiceEvaluateEvents(tInstEventSet aEvents) { fMultipleChoiceEvaluateEvents = aEvents; }
    /// Without it no click asks for evaluation.
    bool MultipleChoiceDoEvaluate() const { return fMultipleChoiceDoEvaluate; }
    void SetMultipleChoiceDoEvaluate(bool aValue) { fMultipleChoiceDoEvaluate = aValue; }

    virtual bool UndoEnabled() const { return false; }
    virtual void SetUndoEnabled(bool) {}
    /// Answers whether something was undone.
    virtual bool DoUndo() { return false; }
    /// Call it after changing the notes of the answer by any other way than this manager.
    virtual void ClearUndo() {}

protected:
    virtual void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList) { fVoices = std::move(aVoiceList); }
    /// Hands an event that has passed the mouse lock to its handler.
    virtual void ProcessInstEvent(iInstrument& aSender, tInstEvent aEvent, const tInstMsgData& aData);
    /// The instrument has been unregistered, and may be half destroyed. Whatever it began must end.
    virtual void InstrumentRemoved(iInstrument&, bool /*aWasPressed*/) {}

    virtual void NotifyInstruments(tInstEvent aEvent, const tInstMsgData& aData = {});
    void NotifyInstrumentsOfTypes(tEnumSet<tInstrumentType> aTypes, tInstEvent aEvent, const tInstMsgData& aData = {});
    /// The last one registered; null for none.
    iInstrument* InstrumentOfType(tInstrumentType aType) const;
    void NotifyExercise(tManagerEvent aEvent, const tInstMsgData& aData = {}, int aDataInteger = 0);
    void SetExerciseProc(tExerciseProc aExerciseProc) { fExerciseProc = std::move(aExerciseProc); }
    /// Whether an event that nobody listens to is a fault.
    virtual bool NeedsExercise() const { return true; }

    /// The sound that goes with an instrument.
    static tMainProfileID GetMainProfileID(const iInstrument* aSender);
    tVoicePtr GetCursorInfoVoice(const tInputCursorInfo& aInfo) const;
    std::shared_ptr<tVoiceEdit> GetCursorInfoEditVoice(const tInputCursorInfo& aInfo) const;
    virtual void PlayMultipleChoiceOption(const tMultipleChoiceOption& aOption);
    /// In the manner of the voice list, and without the exercise hearing of its beats.
    void PlayVoiceAlone(const tVoiceStaff& aVoice, const tVoiceStaff* aBackwardVoice) const;

    // One handler for each event of an instrument. Only the notes of a release and of a move may be null.
    virtual void DoInstrumentEnter(iInstrument&, const tNotePtr&) {}
    virtual void DoInstrumentLeave(iInstrument&) {}
    virtual void DoInstrumentToneEnter(iInstrument&, const tNotePtr&) {}
    virtual void DoInstrumentToneLeave(iInstrument&, const tNotePtr&) {}
    virtual void DoInstrumentMouseDown(iInstrument&, const tNotePtr&, bool /*aIsTonePlay*/) {}
    virtual void DoInstrumentMouseUp(iInstrument&, const tNotePtr&, bool /*aIsToneStop*/) {}
    virtual void DoInstrumentMouseDownOnNote(iInstrument&, const tNotePtr&) {}
    virtual void DoInstrumentMouseMoveOnNote(iInstrument&, const tNotePtr&) {}
    virtual void DoInstrumentStaffCursorUpdate(iInstrument&, const tInputCursorInfo&) {}
    virtual void DoInstrumentSelectedVoiceChanged(iInstrument&) {}
    virtual void DoInstrumentNoteValueChange(iInstrument&) {}
    virtual void DoInstrumentAccidentalChange(iInstrument&, const tAccidental&) {}
    virtual void DoInstrumentPlaySelected(iInstrument&, const tPlaySelectedInfo&) {}
    virtual void DoInstrumentMidiNoteOn(iInstrument&, const tMidiInputInfo&) {}
    virtual void DoInstrumentMidiNoteOff(iInstrument&, const tMidiInputInfo&) {}
    virtual void DoInstrumentChordQualityUpdate(iInstrument&, const tChordQualityInfo&) {}
    virtual void DoInstrumentPitchData(iInstrument&, const tListOfPitch&) {}
    virtual void DoInstrumentMultipleChoiceClick(iInstrument& aSender, tInstEvent aEvent,
                                                 const tMultipleChoiceOptionPtr& aOption);

private:
    struct tPosted;

    bool IsRegistered(const iInstrument* aInstrument) const;
    bool CheckMouseDownLocker(iInstrument& aSender, tInstEvent aEvent);
    void DispatchPointerEvent(const tPosted& aPosted);
    void DispatchEvent(const tPosted& aPosted);
    template <class T>
    void Dispatch(const tPosted& aPosted, void (tMngrBase::*aHandler)(iInstrument&, const T&), const char* aExpected);
    void DoInstrumentSetPlayCursorPosition(iInstrument& aSender, const tPlayCursorInfo& aInfo);
    void NotifyInstrument(tInstEvent aEvent, iInstrument& aReceiver, const tInstMsgData& aData);

    std::vector<iInstrument*> fInstList;
    iInstrument* fMouseDownLocker = nullptr;
    const void* fRegisteredExercise = nullptr;
    tExerciseProc fExerciseProc;
    std::shared_ptr<tVoiceListStaff> fVoices;
    tInstEventSet fMultipleChoiceEvaluateEvents{tInstEvent::ieMultipleChoiceClickPrimary,
                                                tInstEvent::ieMultipleChoiceClickSecondary};
    bool fMultipleChoiceDoEvaluate = true;
    bool fPlayTones = true;
    bool fReadOnly = true;
    bool fIsAnswered = false;
};

/// Shows a voice list on a screen that has no exercise, and never edits it.
class tMngrStandalone final : public tMngrBase {
public:
    using tMngrBase::SetVoiceList;
    /// These two only warn.
    void RegisterExercise(const void*, tExerciseProc, std::shared_ptr<tVoiceListStaff>) override;
    void UnregisterExercise(const void*) override;

    iInstrument* InstStaff() const { return InstrumentOfType(tInstrumentType::instStaff); }
    iInstrument* InstToneLadder() const { return InstrumentOfType(tInstrumentType::instToneLadder); }
};
