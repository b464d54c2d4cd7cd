#pragma once

#include "answers/toolbar/vm_note_toolbar.h"
#include "controls/buttons/note_buttons.h"

#include <QObject>
#include <QPointer>

struct tSkinBtnHost;

/// A button of the note toolbar, which paints the symbol of its tool. It mirrors its tool's action: a click only
/// asks the view model to execute the tool.
class tCtrlSkinBtnNoteTool : public tCtrlSkinBtnNoteBase {
    Q_OBJECT

public:
    tCtrlSkinBtnNoteTool(QWidget* aParent, tNoteToolElement aTool);

    tNoteToolElement NoteToolElement() const { return fNoteToolElement; }
    /// The whole-note tool stands for the plain pointer.
    void SetShowsArrow(bool aValue) { SetAndRepaint(fShowsArrow, aValue); }

protected:
    void PaintMusic(tCanvas& aCanvas) const override;

private:
    tNoteToolElement fNoteToolElement;
    bool fShowsArrow = false;
};

/// The row of tool buttons on the staff. It floats where the staff says (`DoFitFloatingBar`), else it sits at the
/// bottom of its parent, and it narrows its buttons when the row does not fit. Keys that the view model knows as
/// shortcuts, pressed on the parent, execute their tools.
class tNoteToolbar : public QObject {
    Q_OBJECT

public:
    /// aVMNoteToolbar must outlive the view. The buttons are children of aButtonParent and go with the view.
    tNoteToolbar(QWidget* aButtonParent, const tSkinBtnHost* aSkinBtnHost, tVMNoteToolbar& aVMNoteToolbar);
    ~tNoteToolbar() override;

    tCtrlSkinBtnNoteTool* GetNoteToolButton(tNoteToolElement aTool) const { return fToolButtons[aTool]; }
    /// A floating row goes where the staff wants it; a row that does not float stays at the bottom of the staff,
    /// across its whole width.
    bool Floating() const { return fFloatingToolbar; }
    void SetFloating(bool aValue);
    /// Where the staff wants the floating row: its top, -1 for the bottom, and what to leave free at the right.
    void DoFitFloatingBar(int aPosition, int aRightMargin);
    void ArrangeButtons();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    static constexpr int cButtonSize = 60;
    static constexpr int cSmallButtonHeight = 34;

    void MirrorAction(tNoteToolElement aTool);
    int SideMargin() const;
    int VerticalMargin() const { return fIsSmallSize ? 2 : 10; }

    tVMNoteToolbar& fVMNoteToolbar;
    QPointer<QWidget> fParent;
    /// The parent may go first and take the buttons with it.
    tEnumArray<tNoteToolElement, QPointer<tCtrlSkinBtnNoteTool>> fToolButtons{};
    std::vector<tSubscription> fSubscriptions;
    int fLastButtonWidth = cButtonSize;
    int fFloatingToolbarPosition = -1;
    int fFloatingToolbarRightMargin = -1;
    bool fFloatingToolbar = true;
    bool fIsSmallSize = false;
    bool fLeftAligned = true;
};
