#pragma once

#include "controls/base/control_base.h"

#include <vector>

class tComboPopup;

struct tTextWithID {
    QString Text;
    int ID = 0;
};

/// A text with a chevron that opens a list of choices, each with an id.
class tCtrlComboBox : public tCtrlBase {
    Q_OBJECT

public:
    explicit tCtrlComboBox(QWidget* aParent = nullptr);

    /// Also selects none, which raises OnSelectionChanged.
    void Clear();
    void AddItem(const QString& aText, int aID);
    int ItemCount() const { return static_cast<int>(fItems.size()); }
    const tTextWithID& GetItem(int aIndex) const;
    /// Ignores an index without an item. The shown text follows only with the next selection.
    void SetItemText(int aIndex, const QString& aText);

    /// -1 when nothing is selected.
    int ItemIndex() const { return fItemIndex; }
    /// Raises OnSelectionChanged, also for the index that is already selected.
    void SetItemIndex(int aIndex);
    /// -1 when nothing is selected.
    int GetSelectedID() const;
    /// Selects the first item with that id, or else none, without raising OnSelectionChanged.
    bool SelectItemByID(int aID);
    void SetAllowFireOnChanged(bool aAllow) { fAllowFireOnChanged = aAllow; }

    const QString& Text() const { return fText; }
    /// How much of its width, from the right, the box paints: its text and its chevron.
    double ContentWidth() const;
    /// The width at which the widest item shows whole: a box no wider leaves no empty room left of its text.
    int ItemsWidth() const;
    double FontSize() const { return fFontSize; }
    void SetFontSize(double aSize);
    void SetIsFramed(bool aFramed);
    /// Dark text is for a light ground.
    void SetStyleIsDark(bool aStyleIsDark);

    bool DroppedDown() const;
    /// Opens the list, or closes it when it is open.
    void DropDown();

signals:
    /// Raised by SetItemIndex and Clear, and when the user chooses another item by mouse or keys.
    void OnSelectionChanged();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    bool event(QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    void Select(int aIndex);
    /// The user's choice: raises OnSelectionChanged only when it is another item.
    void Choose(int aIndex);
    void EnsurePopup();
    void FillPopup();
    void ClosePopup();
    int WorkingIndex() const;
    void ApplyWorkingIndex(int aIndex);

    std::vector<tTextWithID> fItems;
    tComboPopup* fPopup = nullptr;
    tSkinStateColorArray fStateColors;
    QString fText;
    double fFontSize = 13;
    int fItemIndex = -1;
    bool fIsFramed = false;
    bool fAllowFireOnChanged = true;
};
