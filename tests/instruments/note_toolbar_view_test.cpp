#include "controls/skins/styling.h"
#include "instruments/toolbar/note_toolbar.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QPainter>
#include <gmock/gmock.h>

using enum tNoteToolElement;
using enum tNoteValue;

namespace {

/// The staff that holds the row, taking the keys.
class tHolder : public QWidget {
public:
    explicit tHolder(QWidget* aParent) : QWidget(aParent) { setFocusPolicy(Qt::StrongFocus); }
};

class NoteToolbarView : public testing::Test {
protected:
    void Show(int aWidth, tNoteToolElementSet aTools = tNoteToolElementSet::All())
    {
        Window.resize(aWidth + 20, 300);
        ShowAndActivate(&Window);
        Holder = Window.Add<tHolder>({10, 10});
        Holder->resize(aWidth, 280);
        View = std::make_unique<tNoteToolbar>(Holder, &DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar,
                                              Model);
        Model.BeginUpdate(true);
        Model.SetAllowAdvancedNoteTypes(aTools.Contains(nteRestNoteToggle));
        Model.SetAllowEraser(aTools.Contains(nteEraser));
        Model.SetAllowPlayCursor(aTools.Contains(ntePlayCursorSet));
        Model.SetAllowClearStaff(aTools.Contains(nteClearStaff));
        Model.SetAllowUndo(aTools.Contains(nteUndo));
        Model.SetAccidentalsAllowed(aTools.Contains(nteFlat));
        Model.SetAllowedNoteTypes(aTools.Contains(nteDotted) ? tNoteTypeSet::All() : tNoteTypeSet{});
        tNoteValueSet lValues;
        for (const tNoteToolElement lTool : tNoteToolElementHelper::ToolsOfGroup(tNoteToolGroup::ntgNoteValue)) {
            if (aTools.Contains(lTool))
                lValues.Include(tNoteToolElementHelper::AsNoteValue(lTool));
        }
        Model.SetAllowedNoteValues(lValues);
        Model.EndUpdate(true);
        Model.SetIsRestSelected(false);
        Model.SetSelectedNoteValue(nvQuarter);
        Holder->setFocus();
        SettleWidgets();
    }

    std::vector<tCtrlSkinBtnNoteTool*> VisibleButtons() const
    {
        std::vector<tCtrlSkinBtnNoteTool*> lButtons;
        for (const tNoteToolElement lTool : cEnumMembers<tNoteToolElement>) {
            if (View->GetNoteToolButton(lTool)->isVisible())
                lButtons.push_back(View->GetNoteToolButton(lTool));
        }
        return lButtons;
    }

    tVMNoteToolbar Model;
    tTestWindow Window;
    tHolder* Holder = nullptr;
    std::unique_ptr<tNoteToolbar> View;
};

TEST_F(NoteToolbarView, EveryToolPaintsASymbolOfItsOwn)
{
    Show(1900);
    QList<QImage> lPictures;
    QImage lSheet(7 * 60, 4 * 60, QImage::Format_ARGB32);
    lSheet.fill(Qt::white);
    QPainter lSheetPainter(&lSheet);
    for (const tNoteToolElement lTool : cEnumMembers<tNoteToolElement>) {
        tCtrlSkinBtnNoteTool* lButton = View->GetNoteToolButton(lTool);
        lButton->setEnabled(true);
        lButton->SetChecked(false);
        const QImage lPicture = RenderWidget(lButton);
        lSheetPainter.drawImage(60 * (Ord(lTool) % 7), 60 * (Ord(lTool) / 7), lPicture);
        EXPECT_GT(CountPixels(lPicture, 0xFF4D4D4D), 0) << EnumName(lTool).toStdString();
        EXPECT_FALSE(lPictures.contains(lPicture)) << EnumName(lTool).toStdString();
        lPictures.push_back(lPicture);
    }
    lSheetPainter.end();
    SaveSnapshot(lSheet, "note_tools");
}

TEST_F(NoteToolbarView, ButtonsMirrorTheModelAndClicksExecuteTheirTool)
{
    Show(1900);
    tCtrlSkinBtnNoteTool* lEighth = View->GetNoteToolButton(nteEighth);
    EXPECT_TRUE(View->GetNoteToolButton(nteQuarter)->Checked());
    MouseClick(lEighth);
    EXPECT_EQ(Model.SelectedNoteValue(), nvEighth);
    EXPECT_TRUE(lEighth->Checked());
    EXPECT_FALSE(View->GetNoteToolButton(nteQuarter)->Checked());

    MouseClick(View->GetNoteToolButton(nteEraser));
    EXPECT_TRUE(Model.IsEraserSelected());
    EXPECT_TRUE(View->GetNoteToolButton(nteEraser)->Checked());
    EXPECT_FALSE(lEighth->isEnabled()) << "the eraser disables the values";
    MouseClick(View->GetNoteToolButton(nteEraser));
    EXPECT_FALSE(Model.IsEraserSelected());
    EXPECT_TRUE(lEighth->isEnabled());
}

TEST_F(NoteToolbarView, ShortcutsOnTheStaffChooseTheirTools)
{
    Show(1900);
    struct tCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<bool()> Holds;
    };
    const std::vector<tCase> lCases{
        {Qt::Key_3, Qt::ControlModifier, [&] { return Model.SelectedNoteValue() == nvEighth; }},
        {Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier, [&] { return Model.SelectedNoteValue() == nvQuarter; }},
        {Qt::Key_Period, Qt::ControlModifier, [&] { return Model.SelectedNoteType() == tNoteType::ntDotted; }},
        // While one type is chosen the others are disabled.
        {Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier,
         [&] { return Model.SelectedNoteType() == tNoteType::ntDotted; }},
        {Qt::Key_Period, Qt::ControlModifier, [&] { return Model.SelectedNoteType() == tNoteType::ntNormal; }},
        {Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier,
         [&] { return Model.SelectedNoteType() == tNoteType::ntTriplet; }},
        {Qt::Key_Minus, Qt::ControlModifier, [&] { return Model.IsTiedSelected(); }},
        {Qt::Key_Minus, Qt::ControlModifier, [&] { return !Model.IsTiedSelected(); }},
        {Qt::Key_Delete, Qt::ControlModifier, [&] { return Model.IsEraserSelected(); }},
    };
    for (const tCase& lCase : lCases) {
        KeyClick(lCase.Key, lCase.Modifiers);
        EXPECT_TRUE(lCase.Holds()) << QKeySequence(lCase.Key | lCase.Modifiers).toString().toStdString();
    }
}

TEST_F(NoteToolbarView, ANarrowStaffFoldsTheRestsIntoTheNoteRow)
{
    Show(1000);
    ASSERT_TRUE(Model.CombineNotesAndRests());
    const auto Shown = [&](tNoteToolElement aTool) { return View->GetNoteToolButton(aTool)->isVisible(); };
    EXPECT_TRUE(Shown(nteQuarter));
    EXPECT_FALSE(Shown(nteRestQuarter));
    EXPECT_TRUE(Shown(nteRestNoteToggle));
    MouseClick(View->GetNoteToolButton(nteRestNoteToggle));
    SettleWidgets();
    EXPECT_FALSE(Shown(nteQuarter));
    EXPECT_TRUE(Shown(nteRestQuarter));
    for (const tCtrlSkinBtnNoteTool* lButton : VisibleButtons()) {
        EXPECT_GE(lButton->width(), 40);
        EXPECT_LE(lButton->geometry().right(), Holder->width());
    }
}

TEST_F(NoteToolbarView, AFullRowNarrowsItsButtonsAndKeepsTheGroupsApart)
{
    // Ten buttons in three groups on 500 pixels: 476 are left for them.
    Show(500, {nteDoubleFlat, nteFlat, nteNatural, nteSharp, nteDoubleSharp, nteWhole, nteHalf, nteQuarter, nteEighth,
               nteEraser});
    const std::vector<tCtrlSkinBtnNoteTool*> lButtons = VisibleButtons();
    ASSERT_EQ(lButtons.size(), 10U);
    for (const tCtrlSkinBtnNoteTool* lButton : lButtons)
        EXPECT_EQ(lButton->width(), 47);
    EXPECT_EQ(lButtons.front()->x(), 10);
    EXPECT_EQ(lButtons[5]->x(), lButtons[4]->geometry().right() + 1 + 2) << "a gap before each new group";
    EXPECT_EQ(lButtons.front()->ButtonPosInGroup(), tButtonPosInGroup::pigLeft);
    EXPECT_EQ(lButtons.back()->ButtonPosInGroup(), tButtonPosInGroup::pigRight);
    EXPECT_EQ(lButtons.front()->y(), Holder->height() - 60 - 10) << "at the bottom until the staff says where";

    View->DoFitFloatingBar(100, 0);
    EXPECT_EQ(lButtons.front()->y(), 100);

    // A row that does not float keeps to the bottom across the whole staff, wherever the staff would have it.
    View->SetFloating(false);
    EXPECT_EQ(lButtons.front()->y(), Holder->height() - 60 - 10);
    View->DoFitFloatingBar(120, 100);
    EXPECT_EQ(lButtons.front()->y(), Holder->height() - 60 - 10);
    EXPECT_EQ(lButtons.front()->width(), 47);
    View->SetFloating(true);
    EXPECT_EQ(lButtons.front()->y(), 120);
    EXPECT_EQ(lButtons.front()->width(), 40) << "the right margin narrows the row to its minimum";
}

}  // namespace
