#pragma once

#include "instruments/buttons/inst_button.h"
#include "music/lists/multiple_choice.h"

#include <bitset>

/// The button of one option. It knows the option by its index in the question's list, which the question rebuilds.
class tCtrlSkinBtnMultipleChoice : public tCtrlSkinBtnFramed {
    Q_OBJECT

public:
    using tCtrlSkinBtnFramed::tCtrlSkinBtnFramed;

    /// Null once the question has fewer options.
    tMultipleChoiceOptionPtr MultipleChoiceOption() const;
    void SetMultipleChoiceOption(const tMultipleChoiceOptionList* aList, int aIndex);
    /// The option's id; -1 without an option.
    int GetChoiceID() const;
    /// The group that the button is shown in: its own, when it has one, else its option's.
    tGroupId GUIGroupID() const;
    void SetGUIGroupID(tGroupId aGroup) { fGUIGroupID = Ord(aGroup); }
    void ClearGroupID() { fGUIGroupID = -1; }

private:
    const tMultipleChoiceOptionList* fList = nullptr;
    int fOptionIndex = -1;
    int fGUIGroupID = -1;
};

/// The buttons of one group, which the instrument owns.
class tButtonGroup : public std::vector<tCtrlSkinBtnMultipleChoice*> {
public:
    explicit tButtonGroup(tGroupId aGroup) : GroupID(aGroup) {}

    int GetRowCount() const { return (Count() - 1) / Columns + 1; }
    bool WouldLikeAnotherColumn() const { return Columns < 2 || Columns < Count(); }
    int Count() const { return static_cast<int>(size()); }

    tGroupId GroupID;
    int Columns = 1;
    int GroupX = 0;
    int GroupWidth = 0;
    int GroupY = 0;
    int GroupHeight = 0;
};

/// The groups, in the order of their ids.
class tListOfButtonGroups : public std::vector<tButtonGroup> {
public:
    void AddButton(tCtrlSkinBtnMultipleChoice* aButton);
    /// Shares the columns out, first to the groups with the most rows.
    void DistributeColumns(int aMaxPossibleColumns, bool aIsSmallSize);
    int GetMaxRows() const;
    /// Of the first non-empty group with the most rows; -1 when all are empty.
    int IndexOfTallestGroup() const;
    /// The last group of a single column; -1 for none.
    int FindLastSingleColumnGroup() const;
    int Count() const { return static_cast<int>(size()); }
};

/// The options of a multiple-choice question: in a plain grid, in titled groups side by side, or placed like the
/// keys of an octave, one double row for each group.
class tInstMultipleChoice : public tInstButton {
    Q_OBJECT

public:
    explicit tInstMultipleChoice(QWidget* aParent = nullptr);

    /// Between the groups of a grouped layout; a small screen with many options squeezes it to the frame.
    int GroupSpacing() const { return fGroupSpacing; }
    void SetGroupSpacing(int aValue);
    const tListOfButtonGroups& ButtonGroups() const { return fListOfButtonGroups; }
    tCtrlSkinBtnMultipleChoice* ChoiceButton(int aIndex) const;

    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    bool ShowCaption() const override;
    void LayoutButtons() override;
    void BuildButtons() override;
    void UpdateQuestionRelations() override;
    tCtrlSkinBtnFramed* CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton) override;
    void ButtonMouseDown(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift,
                         QPointF aPosition) override;
    void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent) override;
    void PaintClient(tCanvas& aCanvas, const tRect& aClientRect) override;

    // A press between the buttons does nothing; its release is passed on.
    void mousePressEvent(QMouseEvent*) override {}

private:
    const tMultipleChoiceOptionList* OptionList() const;
    tMultipleChoiceLayout Layout() const;
    void LayoutGroups();
    void LayoutPiano();
    void GroupButtonsForPiano();
    tRect PianoButtonRect(int aPosition) const;
    /// The nearest button in the direction, on the same row or column.
    tCtrlSkinBtnFramed* FindNeighbour(const tCtrlSkinBtnFramed& aFrom, tButtonNavigation aNavigation) const;
    void PaintGroupTitles(tCanvas& aCanvas) const;
    void PaintPianoGroups(tCanvas& aCanvas) const;

    tListOfButtonGroups fListOfButtonGroups;
    std::bitset<256> fActiveButtonIDs;
    int fGroupSpacing = 20;
    int fButtonWidth = 0;
};
