#pragma once

#include "answers/mngr_base_global.h"

class tKey;
class tVoiceListChordProg;
class tVoiceListEdit;
class tVoiceListQuestion;

/// What every instrument has that needs no screen: its link to one manager, and the tone that it points at.
/// The instrument and the manager may be destroyed in either order.
class tInstCore : public iInstrument {
public:
    /// Throws for `instNotSet`.
    explicit tInstCore(tInstrumentType aType);
    Q_DISABLE_COPY_MOVE(tInstCore)
    ~tInstCore() override;

    tInstrumentType InstrumentType() const final { return fInstrumentType; }
    void ProcessManagerEvent(tMngrBaseGlobal*, tInstEvent, const tInstMsgData&) override {}
    /// Forgets the manager, and gives itself an `ieCompleteRefresh` without sender.
    void ManagerIsGone() final;

    tMngrBaseGlobal* InstrumentManager() const { return fInstrumentManager; }
    /// Leaves the old manager and registers with the new one, if any.
    virtual void SetInstrumentManager(tMngrBaseGlobal* aManager);
    /// Dropped without a manager.
    virtual void PostInstEvent(tInstEvent aEvent, const tInstMsgData& aData = {});

    /// The tone that this instrument points at; null for none. It never has a note value of its own.
    const tNotePtr& InstrumentsHoverTone() const { return fInstrumentsHoverTone; }
    /// `cNoTone` for none.
    virtual int GetHoverMidiTone() const;
    /// Posts the entering and leaving of the instrument and of its tones that this change means.
    void SetHoverMidiTone(int aMidiTone);

    // The manager's; `dsOff`, false or null without one.
    tDragState GetDragState() const;
    bool IsManagerDragging() const;
    tNotePtr ManagersDragTone() const;
    tVoiceListStaff* GetVoiceList() const;
    /// These three are also null for a list of another class.
    tVoiceListQuestion* GetQuestionVoiceList() const;
    tVoiceListEdit* GetEditVoiceList() const;
    tVoiceListChordProg* GetChordProgVoiceList() const;
    tKey* GetKey() const;
    /// Empty without a key.
    QString GetToneName(int aMidiTone, tAccidentalCode aAccidental) const;

private:
    tInstrumentType fInstrumentType;
    tMngrBaseGlobal* fInstrumentManager = nullptr;
    tNotePtr fInstrumentsHoverTone;
};
