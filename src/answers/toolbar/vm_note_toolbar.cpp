#include "answers/toolbar/vm_note_toolbar.h"

#include "foundation/prog_str.h"

using enum tNoteToolElement;
using enum tNoteToolGroup;
using enum tNoteValue;

namespace {

using tTools = tNoteToolElementSet;
using tTool = tNoteToolElementHelper;

constexpr auto cChecked = &tNoteToolAction::Checked;
constexpr auto cEnabled = &tNoteToolAction::Enabled;
constexpr auto cVisible = &tNoteToolAction::Visible;

tTools ValueTools()
{
    return tTool::ToolsOfGroup(ntgNoteValue) | tTool::ToolsOfGroup(ntgRestValue);
}

bool IsRestTool(tNoteToolElement aTool)
{
    return tTool::GetGroup(aTool) == ntgRestValue;
}

/// The values that cannot be written with this type.
tNoteValueSet ValuesExcludedBy(tNoteType aType)
{
    switch (aType) {
    case tNoteType::ntNormal: return {};
    case tNoteType::ntDotted: return {nv32nd};
    case tNoteType::ntTriplet: return {nv32nd, nvWhole};
    default: return {nv32nd, nvHalf, nvWhole};
    }
}

}  // namespace

template <class T>
void tVMNoteToolbar::Set(tNoteToolElementSet aTools, T tNoteToolAction::*aField, const T& aValue)
{
    for (const tNoteToolElement lTool : aTools) {
        if (std::exchange(fNoteToolAction[lTool].*aField, aValue) != aValue)
            OnActionChanged.Notify(lTool);
    }
}

tVMNoteToolbar::tVMNoteToolbar()
{
    for (const tNoteToolElement lTool : tTools::All() - ValueTools())
        fNoteToolAction[lTool].ShortCuts = tTool::ShortCuts(lTool);
    UpdateValueTools();
    fLanguageLoaded = tProgStr::AddNotifyMeOnLoad([this] { UpdateHints(); }, "tVMNoteToolbar.Create");
}

tVMNoteToolbar::~tVMNoteToolbar()
{
    OnDestroy.Notify();
}

void tVMNoteToolbar::UpdateHints()
{
    for (const tNoteToolElement lTool : tTools::All())
        Set({lTool}, &tNoteToolAction::Hint, tProgStr::RemoveAmp(GetNoteToolText(lTool)));
}

tNoteToolElementSet tVMNoteToolbar::VisibleNoteTools() const
{
    tTools lVisible;
    for (const tNoteToolElement lTool : tTools::All())
        lVisible.Set(lTool, fNoteToolAction[lTool].Visible);
    return lVisible;
}

bool tVMNoteToolbar::ProcessShortCut(int aKey, Qt::KeyboardModifiers aShift)
{
    const QKeyCombination lKey = tTool::NormalizeKey(aKey, aShift);
    for (const tNoteToolElement lTool : tTools::All()) {
        if (std::ranges::count(fNoteToolAction[lTool].ShortCuts, lKey) > 0)
            return Execute(lTool);
    }
    return false;
}

bool tVMNoteToolbar::Execute(tNoteToolElement aTool)
{
    if (!fNoteToolAction[aTool].Enabled)
        return false;
    switch (tTool::GetGroup(aTool)) {
    case ntgNoteValue:
    case ntgRestValue: ExecuteValueTool(aTool); break;
    case ntgNoteType: SetSelectedNoteType(IsChecked(aTool) ? tNoteType::ntNormal : tTool::AsNoteType(aTool)); break;
    case ntgAccidental:
        CallIfSet(fEvents.OnAccidentalChanged,
                  IsChecked(aTool) ? 0 : tAccidental(tAccidentalUse::auCursor, tTool::AsAccidental(aTool)).Value());
        break;
    default: ExecuteSwitch(aTool);
    }
    return true;
}

void tVMNoteToolbar::ExecuteValueTool(tNoteToolElement aTool)
{
    const bool lRest = fCombineNotesAndRests ? IsRestSelected() : IsRestTool(aTool);
    const bool lWasNoNote = IsNoNoteSelected();
    const tNoteValue lValue = tTool::AsNoteValue(aTool);
    const bool lDeselects = fAllowNoNoteValue && lValue == fSelectedNoteValue && lRest == IsRestSelected();
    SetSelectedNoteValue(lDeselects ? nvNotSet : lValue);
    if (lRest != IsRestSelected() || lWasNoNote != IsNoNoteSelected())
        SetIsRestSelected(lRest);
}

void tVMNoteToolbar::ExecuteSwitch(tNoteToolElement aTool)
{
    switch (aTool) {
    case nteRestNoteToggle: return SetIsRestSelected(!IsChecked(aTool));
    case nteTied: return SetIsTiedSelected(!IsChecked(aTool));
    case nteEraser: return SetIsEraserSelected(!IsChecked(aTool));
    case ntePlayCursorSet: return SetIsPlayCursorSetSelected(!IsChecked(aTool));
    case ntePlayCursorRewind: return CallIfSet(fEvents.OnPlayCursorRewind);
    case nteClearStaff: return CallIfSet(fEvents.OnClearStaff);
    case nteUndo: return CallIfSet(fOnUndo);
    default: return;
    }
}

void tVMNoteToolbar::BeginUpdate(bool aMajorUpdate)
{
    if (std::exchange(fIsBetweenBeginEnd, true))
        WarnInternal("tVMNoteToolbar.BeginUpdate");
    if (aMajorUpdate)
        SetCombineNotesAndRests(false);
}

void tVMNoteToolbar::EndUpdate(bool aMajorUpdate)
{
    Assert(fOnCanFitToolCount != nullptr, "tVMNoteToolbar.EndUpdate");
    const tTools lWanted = VisibleNoteTools();
    const bool lHasRestsToFold = lWanted.Intersects(tTool::ToolsOfGroup(ntgRestValue));
    if (aMajorUpdate && !fOnCanFitToolCount(lWanted.Count()) && lHasRestsToFold)
        SetCombineNotesAndRests(true);

    if (std::exchange(fVisibleNoteTools, VisibleNoteTools()) != VisibleNoteTools()) {
        OnButtonsChanged.Notify();
        OnNoteToolVisibleChanged.Notify();
    }
    fIsBetweenBeginEnd = false;
}

void tVMNoteToolbar::HideAllNotetools(bool aInBeginEndUpdate)
{
    if (!aInBeginEndUpdate)
        BeginUpdate(false);
    Set(tTools::All(), cVisible, false);
    if (!aInBeginEndUpdate)
        EndUpdate(false);
}

void tVMNoteToolbar::ExpectUpdate(const char* aProperty) const
{
    if (!fIsBetweenBeginEnd)
        WarnInternal("tVMNoteToolbar.Set%s: not IsBetweenBeginEnd", aProperty);
}

void tVMNoteToolbar::AllowTools(const char* aProperty, tNoteToolElementSet aTools, bool aAllow)
{
    ExpectUpdate(aProperty);
    fAllowedTools = aAllow ? fAllowedTools | aTools : fAllowedTools - aTools;
    Set(aTools, cVisible, aAllow);
    Set(aTools, cEnabled, aAllow);
}

void tVMNoteToolbar::SetAccidentalsAllowed(bool aValue)
{
    AllowTools("AccidentalsAllowed", tTool::ToolsOfGroup(ntgAccidental), aValue);
}

void tVMNoteToolbar::SetAccidentalsEnabled(bool aValue)
{
    Set(tTool::ToolsOfGroup(ntgAccidental), cEnabled, aValue);
}

void tVMNoteToolbar::SetAllowEraser(bool aValue)
{
    AllowTools("AllowEraser", {nteEraser}, aValue);
}

void tVMNoteToolbar::SetAllowClearStaff(bool aValue)
{
    AllowTools("AllowClearStaff", {nteClearStaff}, aValue);
}

void tVMNoteToolbar::SetAllowUndo(bool aValue)
{
    AllowTools("AllowUndo", {nteUndo}, aValue);
}

void tVMNoteToolbar::SetAllowPlayCursor(bool aValue)
{
    AllowTools("AllowPlayCursor", tTool::ToolsOfGroup(ntgPlayCursor), aValue);
}

void tVMNoteToolbar::SetAllowNoNoteValue(bool aValue)
{
    ExpectUpdate("AllowNoNoteValue");
    fAllowNoNoteValue = aValue;
}

void tVMNoteToolbar::SetLockPlayCursor(bool aValue)
{
    ExpectUpdate("LockPlayCursor");
    fLockPlayCursor = aValue;
}

void tVMNoteToolbar::SetAllowedNoteTypes(tNoteTypeSet aTypes)
{
    ExpectUpdate("AllowedNoteTypes");
    fAllowedNoteTypes = aTypes;
    for (const tNoteToolElement lTool : tTool::ToolsOfGroup(ntgNoteType)) {
        Set({lTool}, cChecked, false);
        Set({lTool}, cVisible, aTypes.Contains(tTool::AsNoteType(lTool)));
    }
}

void tVMNoteToolbar::SetAllowedNoteValues(tNoteValueSet aValues)
{
    ExpectUpdate("AllowedNoteValues");
    fAllowedNoteValues = aValues - tNoteValueSet{nvNotSet};
    Set({nteRestNoteToggle, nteTied}, cChecked, false);
    Set({nteRestNoteToggle}, cVisible, fAllowAdvancedNoteTypes && fCombineNotesAndRests);
    Set({nteTied}, cVisible, fAllowAdvancedNoteTypes);
    ShowValueRows();
    UpdateValueTools();
    UpdateEnabledTools();
}

void tVMNoteToolbar::SetCombineNotesAndRests(bool aValue)
{
    fCombineNotesAndRests = aValue;
    Set({nteRestNoteToggle}, cVisible, aValue);
    if (!fIsBetweenBeginEnd)
        ShowValueRowsInUpdate();
}

void tVMNoteToolbar::ShowValueRows()
{
    for (const tNoteToolElement lTool : ValueTools()) {
        const bool lIsRest = IsRestTool(lTool);
        const bool lRowShows =
            (!lIsRest || fAllowAdvancedNoteTypes) && (!fCombineNotesAndRests || lIsRest == IsRestSelected());
        Set({lTool}, cVisible, lRowShows && fAllowedNoteValues.Contains(tTool::AsNoteValue(lTool)));
    }
}

void tVMNoteToolbar::ShowValueRowsInUpdate()
{
    BeginUpdate(false);
    ShowValueRows();
    EndUpdate(false);
}

/// The check mark and the digit keys belong to the row of the notes or to that of the rests.
void tVMNoteToolbar::UpdateValueTools()
{
    for (const tNoteToolElement lTool : ValueTools()) {
        const bool lRowIsChosen = IsRestTool(lTool) == IsRestSelected();
        Set({lTool}, cChecked, lRowIsChosen && tTool::AsNoteValue(lTool) == fSelectedNoteValue);
        Set({lTool}, &tNoteToolAction::ShortCuts,
            lRowIsChosen ? tTool::ShortCuts(lTool) : std::vector<QKeyCombination>());
    }
}

void tVMNoteToolbar::UpdateEnabledTools()
{
    const bool lPoints = IsEraserSelected() || IsPlayCursorSetSelected();
    const bool lWrites = !lPoints && !IsTiedSelected();
    SetAccidentalsEnabled(lWrites && AccidentalsAllowed());
    SetEnabledNoteValues(lWrites ? fAllowedNoteValues - ValuesExcludedBy(SelectedNoteType()) : tNoteValueSet());

    const bool lHasRhythm = lWrites && fAllowAdvancedNoteTypes;
    for (const tNoteToolElement lTool : tTool::ToolsOfGroup(ntgNoteType)) {
        const bool lIsFree = SelectedNoteType() == tNoteType::ntNormal || IsChecked(lTool);
        Set({lTool}, cEnabled, lHasRhythm && lIsFree && fNoteToolAction[lTool].Visible);
    }
    Set({nteRestNoteToggle}, cEnabled, lHasRhythm);
    Set({nteTied}, cEnabled, fAllowAdvancedNoteTypes && !lPoints);
}

void tVMNoteToolbar::SetEnabledNoteValues(tNoteValueSet aValues)
{
    Guarded("tVMNoteToolbar.SetEnabledNoteValues", [&] {
        fEnabledNoteValues = aValues;
        for (const tNoteToolElement lTool : ValueTools())
            Set({lTool}, cEnabled, aValues.Contains(tTool::AsNoteValue(lTool)));
        SetSelectedNoteValue(fSelectedNoteValue);
    });
}

void tVMNoteToolbar::SetSelectedNoteValue(tNoteValue aValue)
{
    const bool lNeedsValue = aValue != nvNotSet || !fAllowNoNoteValue;
    const bool lMovesOn = lNeedsValue && CanCycleNoteValue() && !fEnabledNoteValues.Contains(aValue);
    const tNoteValue lValue = lMovesOn ? GetNextNoteValue(aValue) : aValue;
    if (std::exchange(fSelectedNoteValue, lValue) == lValue)
        return;
    UpdateValueTools();
    CallIfSet(fEvents.OnNoteValueChanged, lValue);
}

tNoteValue tVMNoteToolbar::GetNextNoteValue(tNoteValue aNoteValue) const
{
    if (fAllowedNoteValues.IsEmpty() || fEnabledNoteValues.IsEmpty()) {
        WarnInternal("tVMNoteToolbar.GetNextNoteValue: %s = []",
                     fAllowedNoteValues.IsEmpty() ? "fAllowedNoteValues" : "fEnabledNoteValues");
        return nvNotSet;
    }
    tNoteValue lValue = aNoteValue;
    do
        lValue = lValue <= nv32nd ? nvWhole : static_cast<tNoteValue>(Ord(lValue) - 1);
    while (!fEnabledNoteValues.Contains(lValue));
    return lValue;
}

bool tVMNoteToolbar::RotateSelection()
{
    if (!CanCycleNoteValue())
        return false;
    SetSelectedNoteValue(GetNextNoteValue(fSelectedNoteValue));
    return true;
}

tNoteType tVMNoteToolbar::SelectedNoteType() const
{
    for (const tNoteToolElement lTool : tTool::ToolsOfGroup(ntgNoteType)) {
        if (IsChecked(lTool))
            return tTool::AsNoteType(lTool);
    }
    return tNoteType::ntNormal;
}

void tVMNoteToolbar::SetSelectedNoteType(tNoteType aType)
{
    for (const tNoteToolElement lTool : tTool::ToolsOfGroup(ntgNoteType))
        Set({lTool}, cChecked, tTool::AsNoteType(lTool) == aType);
    UpdateEnabledTools();
    CallIfSet(fEvents.OnNoteTypeChanged, aType);
}

void tVMNoteToolbar::SetIsRestSelected(bool aValue)
{
    Set({nteRestNoteToggle}, cChecked, aValue);
    if (fCombineNotesAndRests)
        ShowValueRowsInUpdate();
    UpdateValueTools();
    CallIfSet(fEvents.OnRestChanged, aValue);
}

void tVMNoteToolbar::SwitchExclusiveTool(tNoteToolElement aTool, bool aValue, const tBooleanNotifyEvent& aOnChanged)
{
    if (IsChecked(aTool) == aValue)
        return;
    Set({aTool}, cChecked, aValue);
    // The tie follows with the other tools. One that is not allowed stays disabled, or its shortcut would work.
    Set((tTools{nteEraser, ntePlayCursorSet} & fAllowedTools) - tTools{aTool}, cEnabled, !aValue);
    if (aTool == nteTied && aValue) {
        SetSelectedNoteType(tNoteType::ntNormal);
        SetIsRestSelected(false);
    }
    UpdateEnabledTools();
    CallIfSet(aOnChanged, aValue);
}

void tVMNoteToolbar::SetIsTiedSelected(bool aValue)
{
    SwitchExclusiveTool(nteTied, aValue, fEvents.OnTiedChanged);
}

void tVMNoteToolbar::SetIsEraserSelected(bool aValue)
{
    SwitchExclusiveTool(nteEraser, aValue, fEvents.OnEraserChanged);
}

void tVMNoteToolbar::SetIsPlayCursorSetSelected(bool aValue)
{
    if (!fLockPlayCursor)
        SwitchExclusiveTool(ntePlayCursorSet, aValue, fEvents.OnPlayCursorSet);
}

void tVMNoteToolbar::SetSelectedAccidental(tAccidentalCode aAccidental)
{
    for (const tNoteToolElement lTool : tTool::ToolsOfGroup(ntgAccidental))
        Set({lTool}, cChecked, tTool::AsAccidental(lTool) == aAccidental);
}
