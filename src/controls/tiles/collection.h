#pragma once

#include "controls/tiles/collection_section.h"
#include "foundation/deferred.h"

#include <memory>
#include <optional>

class QScrollBar;

/// Sections of tiles that scroll by the bar, the wheel or a drag. One tile can be selected.
class tCtrlCollection : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlCollection(QWidget* aParent = nullptr);

    /// Set them before adding sections.
    tCtrlCollectionOptions& Options() { return fOptions; }

    tCtrlCollectionSection& AddSection();
    int SectionCount() const { return static_cast<int>(fSections.size()); }
    tCtrlCollectionSection& Section(int aIndex) const { return *fSections.at(aIndex); }
    void Clear();
    /// Lays the sections out; call it after filling them.
    void UpdateControls();
    /// The tile width with which that many columns fit beside the scroll bar.
    int GetMinItemWidth(int aColumnCount) const;

    /// Both are -1 when nothing is selected.
    int SelectedSection() const { return fSelectedSection; }
    int SelectedItem() const { return fSelectedItem; }
    /// Selects a tile and scrolls to it. An index beyond the end means the last, a negative one none.
    void SelectItem(int aSectionIndex, int aItemIndex);
    /// A tile that a click selects scrolls this much later, so that the second click of a double click still finds
    /// it under the mouse.
    static int ClickScrollDelayMs();

signals:
    /// A click has selected a tile.
    void OnItemSelected(int aSectionIndex, int aItemIndex);
    void OnItemDblClick(int aSectionIndex, int aItemIndex);

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    struct tDragStart {
        int ScrollValue;
        double GlobalY;
    };

    void Select(int aSectionIndex, int aItemIndex, bool aScroll);
    tCtrlCollectionItem* SelectedTile() const;
    int LayOutSections(int aWidth);
    void ScrollSelectionIntoView();
    void ItemClicked(int aSectionIndex, int aItemIndex);
    void DragScroll(double aGlobalY);
    void EndDrag();

    tCtrlCollectionOptions fOptions;
    QWidget* fPaneControl;
    QScrollBar* fVScrollBar;
    std::vector<std::unique_ptr<tCtrlCollectionSection>> fSections;
    std::optional<tDragStart> fDragStart;
    int fSelectedSection = -1;
    int fSelectedItem = -1;
    bool fIsDragging = false;
    tDeferredCalls fClickScroll;
};
