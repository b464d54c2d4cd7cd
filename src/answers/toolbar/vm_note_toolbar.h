#pragma once

#include "answers/toolbar/note_tool.h"
#include "foundation/basic_defs.h"
#include "foundation/events.h"

/// The state of one tool. Buttons and menu items only mirror it: they call `tVMNoteToolbar::Execute`, and never
/// toggle themselves.
struct tNoteToolAction {
    bool Checked = false;
    bool Enabled = false;
    bool Visible = false;
    QString Hint;
    std::vector<QKeyCombination> ShortCuts;  ///< the main one first
};

/// Which note tools there are, and which of them are chosen: what the next click on the staff writes.
/// It starts with all tools hidden. An edit manager configures it for each question, and follows it.
class tVMNoteToolbar {
public:
    /// Where the student's choices go.
    struct tManagerEvents {
        std::function<void(tNoteValue)> OnNoteValueChanged;
        std::function<void(tNoteType)> OnNoteTypeChanged;
        tBooleanNotifyEvent OnRestChanged;
        tBooleanNotifyEvent OnTiedChanged;
        /// Gets the `Value` of a cursor accidental: +1 for a sharp, 10 for the natural, 0 for none.
        /// The handler checks the tool, with `SetSelectedAccidental`.
        tIntegerNotifyEvent OnAccidentalChanged;
        tBooleanNotifyEvent OnEraserChanged;
        tBooleanNotifyEvent OnPlayCursorSet;
        tNotifyEvent OnPlayCursorRewind;
        tNotifyEvent OnClearStaff;
    };

    tVMNoteToolbar();
    ~tVMNoteToolbar();

    /// Replaces those of the previous manager.
    void SetManagerEvents(tManagerEvents aEvents) { fEvents = std::move(aEvents); }
    void SetOnUndoEvent(tNotifyEvent aHandler) { fOnUndo = std::move(aHandler); }
    /// Answers whether so many buttons fit into the row. `EndUpdate` throws without it, so where there is no view
    /// the owner sets it.
    void SetOnCanFitToolCount(std::function<bool(int aCount)> aHandler) { fOnCanFitToolCount = std::move(aHandler); }

    /// Something in the tool's action has changed.
    tEvent<tNoteToolElement> OnActionChanged;
    /// After an update that changed which tools are visible: first for the row of buttons, then for the menus.
    tEvent<> OnButtonsChanged;
    tEvent<> OnNoteToolVisibleChanged;
    /// A tool gets the program string with this number as its help topic.
    tEvent<tNoteToolElement, int> OnSetHelpHint;
    tEvent<> OnDestroy;

    // The tools
    const tNoteToolAction& GetNoteToolAction(tNoteToolElement aTool) const { return fNoteToolAction[aTool]; }
    const tNoteToolAction& operator[](tNoteToolElement aTool) const { return fNoteToolAction[aTool]; }
    /// With "&" accelerator marks; empty for the rests.
    static QString GetNoteToolText(tNoteToolElement aTool) { return tNoteToolElementHelper::Text(aTool); }
    tNoteToolElementSet VisibleNoteTools() const;
    /// What a click on the tool does. A disabled tool does nothing, and answers false.
    bool Execute(tNoteToolElement aTool);
    /// Executes the enabled tool with this shortcut, and answers whether there is one. aKey is a `Qt::Key`.
    bool ProcessShortCut(int aKey, Qt::KeyboardModifiers aShift);
    void SetHelpHint(tNoteToolElement aTool, int aProgStrID) const { OnSetHelpHint.Notify(aTool, aProgStrID); }

    // The configuration. Its setters belong inside an update, and updates do not nest.
    /// A major update decides anew whether notes and rests must share one row. Set `IsRestSelected` after it.
    void BeginUpdate(bool aMajorUpdate);
    void EndUpdate(bool aMajorUpdate);
    /// Opens an update of its own unless aInBeginEndUpdate.
    void HideAllNotetools(bool aInBeginEndUpdate = false);

    tNoteValueSet AllowedNoteValues() const { return fAllowedNoteValues; }
    void SetAllowedNoteValues(tNoteValueSet aValues);
    tNoteTypeSet AllowedNoteTypes() const { return fAllowedNoteTypes; }
    void SetAllowedNoteTypes(tNoteTypeSet aTypes);
    /// Rests, dots, tuplets and ties. It may be set at any time, and shows with the next `SetAllowedNoteValues`.
    bool AllowAdvancedNoteTypes() const { return fAllowAdvancedNoteTypes; }
    void SetAllowAdvancedNoteTypes(bool aValue) { fAllowAdvancedNoteTypes = aValue; }
    /// A second click on the chosen value chooses none: the notes then change their pitch and keep their rhythm.
    bool AllowNoNoteValue() const { return fAllowNoNoteValue; }
    void SetAllowNoNoteValue(bool aValue);
    bool AccidentalsAllowed() const { return fNoteToolAction[tNoteToolElement::nteFlat].Visible; }
    void SetAccidentalsAllowed(bool aValue);
    void SetAccidentalsEnabled(bool aValue);
    bool AllowEraser() const { return fAllowedTools.Contains(tNoteToolElement::nteEraser); }
    void SetAllowEraser(bool aValue);
    bool AllowClearStaff() const { return fAllowedTools.Contains(tNoteToolElement::nteClearStaff); }
    void SetAllowClearStaff(bool aValue);
    bool AllowUndo() const { return fAllowedTools.Contains(tNoteToolElement::nteUndo); }
    void SetAllowUndo(bool aValue);
    bool AllowPlayCursor() const { return fAllowedTools.Contains(tNoteToolElement::ntePlayCursorSet); }
    void SetAllowPlayCursor(bool aValue);
    /// The play-cursor tool can be neither checked nor unchecked.
    bool LockPlayCursor() const { return fLockPlayCursor; }
    void SetLockPlayCursor(bool aValue);
    /// The whole-note tool stands for the plain pointer.
    bool UseArrowOnWholeNote() const { return fUseArrowOnWholeNote; }
    void SetUseArrowOnWholeNote(bool aValue) { fUseArrowOnWholeNote = aValue; }
    /// Notes and rests share one row of values, which the rest toggle switches.
    bool CombineNotesAndRests() const { return fCombineNotesAndRests; }
    void SetCombineNotesAndRests(bool aValue);

    // The selection
    tNoteValue SelectedNoteValue() const { return fSelectedNoteValue; }
    /// A value that cannot be chosen now gives the next one that can.
    void SetSelectedNoteValue(tNoteValue aValue);
    bool IsNoteValueSelected() const { return fSelectedNoteValue != tNoteValue::nvNotSet; }
    /// Pitch-only entry.
    bool IsNoNoteSelected() const { return fAllowNoNoteValue && !IsNoteValueSelected(); }
    /// The next shorter value that can be chosen now; after the shortest, the longest.
    tNoteValue GetNextNoteValue(tNoteValue aNoteValue) const;
    bool CanCycleNoteValue() const { return !fEnabledNoteValues.IsEmpty(); }
    /// Selects the next value, and answers whether there is one.
    bool RotateSelection();

    // These two setters raise their event also when nothing changes.
    tNoteType SelectedNoteType() const;
    void SetSelectedNoteType(tNoteType aType);
    bool IsRestSelected() const { return IsChecked(tNoteToolElement::nteRestNoteToggle); }
    void SetIsRestSelected(bool aValue);

    // Each of these three disables the other two, and all values, while it is on.
    bool IsTiedSelected() const { return IsChecked(tNoteToolElement::nteTied); }
    void SetIsTiedSelected(bool aValue);
    bool IsEraserSelected() const { return IsChecked(tNoteToolElement::nteEraser); }
    void SetIsEraserSelected(bool aValue);
    bool IsPlayCursorSetSelected() const { return IsChecked(tNoteToolElement::ntePlayCursorSet); }
    void SetIsPlayCursorSetSelected(bool aValue);

    /// Checks that accidental's tool and no other; none for `acNone`.
    void SetSelectedAccidental(tAccidentalCode aAccidental);

private:
    bool IsChecked(tNoteToolElement aTool) const { return fNoteToolAction[aTool].Checked; }
    template <class T>
    void Set(tNoteToolElementSet aTools, T tNoteToolAction::*aField, const T& aValue);
    void ExpectUpdate(const char* aProperty) const;
    void AllowTools(const char* aProperty, tNoteToolElementSet aTools, bool aAllow);
    void ExecuteValueTool(tNoteToolElement aTool);
    void ExecuteSwitch(tNoteToolElement aTool);
    void SwitchExclusiveTool(tNoteToolElement aTool, bool aValue, const tBooleanNotifyEvent& aOnChanged);
    void ShowValueRows();
    void ShowValueRowsInUpdate();
    void UpdateValueTools();
    void UpdateEnabledTools();
    void SetEnabledNoteValues(tNoteValueSet aValues);
    void UpdateHints();

    tEnumArray<tNoteToolElement, tNoteToolAction> fNoteToolAction;
    tManagerEvents fEvents;
    tNotifyEvent fOnUndo;
    std::function<bool(int)> fOnCanFitToolCount;
    tNoteValueSet fAllowedNoteValues;
    tNoteValueSet fEnabledNoteValues;
    tNoteTypeSet fAllowedNoteTypes;
    tNoteToolElementSet fAllowedTools;      ///< of those that are allowed one by one
    tNoteToolElementSet fVisibleNoteTools;  ///< after the last update
    tNoteValue fSelectedNoteValue = tNoteValue::nvNotSet;
    bool fAllowAdvancedNoteTypes = false;
    bool fAllowNoNoteValue = false;
    bool fLockPlayCursor = false;
    bool fUseArrowOnWholeNote = false;
    bool fCombineNotesAndRests = false;
    bool fIsBetweenBeginEnd = false;
    tSubscription fLanguageLoaded;
};
