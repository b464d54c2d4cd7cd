#include "answers/toolbar/vm_note_toolbar.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tNoteToolElement;
using enum tNoteValue;

namespace {

using tTools = tNoteToolElementSet;

class NoteToolbar : public testing::Test {
protected:
    NoteToolbar()
    {
        Toolbar.SetOnCanFitToolCount([this](int aCount) { return aCount <= Room; });
        Configure();
    }

    void Configure()
    {
        Toolbar.BeginUpdate(true);
        Toolbar.SetAllowAdvancedNoteTypes(true);
        for (const auto lAllow : {&tVMNoteToolbar::SetAllowEraser, &tVMNoteToolbar::SetAllowPlayCursor,
                                  &tVMNoteToolbar::SetAllowClearStaff, &tVMNoteToolbar::SetAllowUndo,
                                  &tVMNoteToolbar::SetAllowNoNoteValue, &tVMNoteToolbar::SetAccidentalsAllowed})
            (Toolbar.*lAllow)(true);
        Toolbar.SetAllowedNoteTypes(tNoteTypeSet::All());
        Toolbar.SetAllowedNoteValues(tNoteValueSet::All());
        Toolbar.EndUpdate(true);
        Toolbar.SetIsRestSelected(false);
        Toolbar.SetSelectedNoteValue(nvWhole);
    }

    void Change(void (tVMNoteToolbar::*aSetter)(bool), bool aValue)
    {
        Toolbar.BeginUpdate(false);
        (Toolbar.*aSetter)(aValue);
        Toolbar.EndUpdate(false);
    }

    tTools Where(bool tNoteToolAction::*aState) const
    {
        tTools lTools;
        for (const tNoteToolElement lTool : tTools::All())
            lTools.Set(lTool, Toolbar[lTool].*aState);
        return lTools;
    }
    tTools Checked() const { return Where(&tNoteToolAction::Checked); }
    tTools Disabled() const { return tTools::All() - Where(&tNoteToolAction::Enabled); }

    int Room = 100;
    tVMNoteToolbar Toolbar;
};

TEST_F(NoteToolbar, ASecondClickOnAValueChoosesPitchOnlyEntryWhereThatIsAllowed)
{
    for (const tNoteToolElement lTool : {nteQuarter, nteRestQuarter})
        Toolbar.Execute(lTool);
    EXPECT_EQ(Checked(), (tTools{nteRestQuarter, nteRestNoteToggle}));
    Toolbar.Execute(nteQuarter);
    Toolbar.Execute(nteQuarter);
    EXPECT_TRUE(Toolbar.IsNoNoteSelected());
    EXPECT_EQ(Checked(), tTools());

    Change(&tVMNoteToolbar::SetAllowNoNoteValue, false);
    Toolbar.Execute(nteQuarter);
    Toolbar.Execute(nteQuarter);
    EXPECT_EQ(Checked(), tTools{nteQuarter});
}

TEST_F(NoteToolbar, ANoteTypeRulesOutTheValuesThatItCannotWrite)
{
    Toolbar.Execute(nteTriplet);
    EXPECT_EQ(Checked(), (tTools{nteHalf, nteTriplet}));
    EXPECT_EQ(Disabled(),
              (tTools{nteWhole, nte32nd, nteRestWhole, nteRest32nd, nteDotted, nteQuintuplet, nteSeptuplet}));

    Toolbar.Execute(nteTriplet);
    Toolbar.Execute(nteSeptuplet);
    for (const tNoteValue lNext : {nvEighth, nv16th, nvQuarter}) {
        EXPECT_TRUE(Toolbar.RotateSelection());
        EXPECT_EQ(Toolbar.SelectedNoteValue(), lNext);
    }
}

TEST_F(NoteToolbar, TieEraserAndPlayCursorEachDisableAllWritingTools)
{
    const tTools lAlways{nteUndo, nteClearStaff, ntePlayCursorRewind};
    for (const tNoteToolElement lTool : {nteTied, nteEraser, ntePlayCursorSet}) {
        Toolbar.Execute(lTool);
        EXPECT_EQ(Disabled(), tTools::All() - lAlways - tTools{lTool}) << Ord(lTool);
        EXPECT_FALSE(Toolbar.RotateSelection());
        Toolbar.Execute(lTool);
        EXPECT_EQ(Disabled(), tTools());
    }

    for (const tNoteToolElement lTool : {nteRestHalf, nteDotted, nteTied})
        Toolbar.Execute(lTool);
    EXPECT_EQ(Checked(), (tTools{nteHalf, nteTied}));
}

TEST_F(NoteToolbar, ALockedOrForbiddenPlayCursorCannotBeChosen)
{
    Change(&tVMNoteToolbar::SetLockPlayCursor, true);
    Toolbar.Execute(ntePlayCursorSet);
    EXPECT_FALSE(Toolbar.IsPlayCursorSetSelected());

    Change(&tVMNoteToolbar::SetLockPlayCursor, false);
    Toolbar.Execute(ntePlayCursorSet);
    ASSERT_TRUE(Toolbar.IsPlayCursorSetSelected());
    Change(&tVMNoteToolbar::SetLockPlayCursor, true);
    Toolbar.SetIsPlayCursorSetSelected(false);
    EXPECT_TRUE(Toolbar.IsPlayCursorSetSelected()) << "nor, once chosen, given up";
    Change(&tVMNoteToolbar::SetLockPlayCursor, false);
    Toolbar.SetIsPlayCursorSetSelected(false);

    Change(&tVMNoteToolbar::SetAllowPlayCursor, false);
    Toolbar.Execute(nteEraser);
    Toolbar.Execute(nteEraser);
    EXPECT_FALSE(Toolbar.Execute(ntePlayCursorSet));
}

TEST_F(NoteToolbar, ANarrowStaffFoldsTheRestsIntoTheRowOfNotes)
{
    const tTools lNotes = tTools::Range(nteWhole, nte32nd);
    const tTools lRests = tTools::Range(nteRestWhole, nteRest32nd);
    EXPECT_EQ(Toolbar.VisibleNoteTools(), tTools::All() - tTools{nteRestNoteToggle});

    tTools lSeenByView;
    const tSubscription lView = Toolbar.OnButtonsChanged.Subscribe([&] { lSeenByView = Toolbar.VisibleNoteTools(); });
    Room = 26;
    Configure();
    EXPECT_EQ(lSeenByView, tTools::All() - lRests);
    Toolbar.Execute(nteRestNoteToggle);
    EXPECT_EQ(lSeenByView, tTools::All() - lNotes);

    Room = 27;
    Configure();
    EXPECT_EQ(lSeenByView, tTools::All() - tTools{nteRestNoteToggle});
}

TEST_F(NoteToolbar, ShortcutsChooseTools)
{
    constexpr auto cCtrl = Qt::ControlModifier;
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, tTools> cPresses[] = {
        {Qt::Key_4, cCtrl, {nteQuarter}},
        {Qt::Key_R, Qt::AltModifier, {nteRestQuarter, nteRestNoteToggle}},
        {Qt::Key_3, cCtrl | Qt::KeypadModifier, {nteRestEighth, nteRestNoteToggle}},
        {Qt::Key_0, cCtrl, {nteEighth}},
        {Qt::Key_NumberSign, cCtrl | Qt::ShiftModifier, {nteEighth, nteTriplet}},
        {Qt::Key_Asterisk, cCtrl | Qt::KeypadModifier, {nteEighth}},
        {Qt::Key_Comma, cCtrl | Qt::KeypadModifier, {nteEighth, nteDotted}},
        {Qt::Key_Backspace, cCtrl, {nteEighth, nteDotted, nteEraser}}};
    for (const auto& [lKey, lShift, lChecked] : cPresses) {
        EXPECT_TRUE(Toolbar.ProcessShortCut(lKey, lShift)) << lKey;
        EXPECT_EQ(Checked(), lChecked) << lKey;
    }
    EXPECT_FALSE(Toolbar.ProcessShortCut(Qt::Key_4, cCtrl)) << "disabled by the eraser";
    EXPECT_FALSE(Toolbar.ProcessShortCut(Qt::Key_Z, {}));

    int lUndone = 0;
    Toolbar.SetOnUndoEvent([&] { ++lUndone; });
    Toolbar.ProcessShortCut(Qt::Key_Z, cCtrl);
    EXPECT_EQ(lUndone, 1);
}

TEST_F(NoteToolbar, AnAccidentalIsReportedAndCheckedOnlyByTheManager)
{
    std::vector<int> lValues;
    Toolbar.SetManagerEvents({.OnAccidentalChanged = [&](int aValue) { lValues.push_back(aValue); }});
    for (const tNoteToolElement lTool : tTools::Range(nteDoubleFlat, nteDoubleSharp))
        Toolbar.Execute(lTool);
    EXPECT_EQ(Checked(), tTools{nteWhole});

    tTools lChanged;
    const tSubscription lView =
        Toolbar.OnActionChanged.Subscribe([&](tNoteToolElement aTool) { lChanged.Include(aTool); });
    Toolbar.SetSelectedAccidental(tAccidentalCode::acSharp);
    EXPECT_EQ(lChanged, tTools{nteSharp});
    Toolbar.Execute(nteSharp);
    EXPECT_EQ(lValues, (std::vector{-2, -1, 10, 1, 2, 0}));
}

TEST_F(NoteToolbar, EveryToolButTheRestsHasAHintWithoutAcceleratorMark)
{
    for (const tNoteToolElement lTool : tTools::All()) {
        EXPECT_EQ(Toolbar[lTool].Hint.isEmpty(), InRange(lTool, nteRestWhole, nteRest32nd)) << Ord(lTool);
        EXPECT_FALSE(Toolbar[lTool].Hint.contains('&'));
    }
}

TEST_F(NoteToolbar, MisuseIsReported)
{
    ExpectReport("tVMNoteToolbar.SetAllowEraser: not IsBetweenBeginEnd");
    Toolbar.SetAllowEraser(false);
    EXPECT_FALSE(Toolbar[nteEraser].Visible);

    ExpectReport("tVMNoteToolbar.EndUpdate");
    EXPECT_THROW(tVMNoteToolbar().HideAllNotetools(), eAssertionFailed);
    ExpectReport("GetNextNoteValue: fAllowedNoteValues = []");
    EXPECT_EQ(tVMNoteToolbar().GetNextNoteValue(nvHalf), nvNotSet);
}

}  // namespace
