#pragma once

#include "controls/base/canvas.h"
#include "controls/base/control_base.h"

#include <QPointer>
#include <QScrollArea>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class tListBox;

/// How a row draws its ground and its own texts. Colours follow the palette, so each works on dark and on light.
enum class tListItemStyle {
    Default,       ///< one line of text; lights up under the mouse and when selected
    Separated,     ///< the same above a thin line, for rows of settings
    Transparent,   ///< text only, whatever its state
    Header,        ///< a small caption that stands on the row's lower edge
    Footer,        ///< a small wrapped remark that hangs from the row's upper edge
    BottomDetail,  ///< the text above a smaller detail text
};

/// A row of a tListBox. It joins the end of its list when it is created, and belongs to it.
class tListBoxItem : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tListBoxItem(tListBox* aListBox);

    tListBox* ListBox() const { return fListBox; }
    /// -1 once the row has been removed.
    int Index() const;

    void SetHeight(int aHeight);
    /// A hidden row takes no room.
    void setVisible(bool aVisible) override;

    const QString& Text() const { return fText; }
    void SetText(const QString& aText);
    const QString& Detail() const { return fDetail; }
    void SetDetail(const QString& aDetail);
    /// Also resets the font and the alignment to the style's.
    void SetStyle(tListItemStyle aStyle);
    void SetTextFont(double aSize, bool aBold = false);
    /// 0 is the palette's text colour.
    void SetTextColor(tAlphaColor aColor) { SetAndRepaint(fTextColor, aColor); }
    void SetTextAlignment(Qt::Alignment aAlignment) { SetAndRepaint(fAlignment, aAlignment); }

    bool Selectable() const { return fSelectable; }
    void SetSelectable(bool aSelectable) { fSelectable = aSelectable; }
    bool IsSelected() const;
    /// Selects the row, unless it is selected already or cannot be.
    void Select();

    /// Places a child that is in no layout at aY, and keeps it aMargin from the row's right edge.
    void AnchorRight(QWidget* aChild, int aMargin, int aY);
    /// The same for a child that stretches with the row: its left edge stays aLeft from the row's left edge, or
    /// from its right edge when aLeftFromRight, and its right edge aMargin from the row's right edge.
    void AnchorSpan(QWidget* aChild, int aLeft, bool aLeftFromRight, int aMargin, int aY);

signals:
    void OnClick();
    void OnDblClick();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    struct tAnchor {
        QPointer<QWidget> Child;
        int Margin;
        /// Only for a child that stretches.
        std::optional<int> Left;
        bool LeftFromRight = false;
    };

    tAlphaColor InkColor(double aOpacity) const;
    void PaintGround(tCanvas& aCanvas) const;
    void PaintTexts(tCanvas& aCanvas) const;
    void PlaceAnchored();

    tListBox* fListBox;
    std::vector<tAnchor> fAnchors;
    QString fText;
    QString fDetail;
    tCanvasFont fFont;
    tListItemStyle fStyle = tListItemStyle::Default;
    Qt::Alignment fAlignment;
    tAlphaColor fTextColor = 0;
    bool fSelectable = true;
    bool fPressed = false;
};

/// A scrolling list whose rows are live widgets of any height. It has no ground of its own.
/// A row has its final place and width as soon as it is created or resized.
class tListBox : public QScrollArea {
    Q_OBJECT

public:
    explicit tListBox(QWidget* aParent = nullptr);
    ~tListBox() override;

    int Count() const { return static_cast<int>(fItems.size()); }
    tListBoxItem* Item(int aIndex) const { return fItems.at(aIndex); }
    const std::vector<tListBoxItem*>& Items() const { return fItems; }
    int IndexOf(const tListBoxItem* aItem) const;
    /// The rows of one class, in order.
    template <class T>
    std::vector<T*> ItemsOfType() const
    {
        std::vector<T*> lResult;
        for (tListBoxItem* lItem : fItems) {
            if (auto* lTyped = dynamic_cast<T*>(lItem))
                lResult.push_back(lTyped);
        }
        return lResult;
    }

    tListBoxItem* AddItem(const QString& aText, int aTag = 0);
    void MoveItem(tListBoxItem* aItem, int aIndex);
    /// Removed rows are deleted later, so a row's own handler may remove it. Neither raises OnChange.
    void DeleteItem(tListBoxItem* aItem);
    void Clear();

    /// -1 when nothing is selected.
    int ItemIndex() const { return IndexOf(fSelected); }
    /// An index without a row selects none.
    void SetItemIndex(int aIndex);
    tListBoxItem* Selected() const { return fSelected; }
    void SetSelected(tListBoxItem* aItem);
    /// The row under the mouse, if any.
    tListBoxItem* HoverItem() const { return fHoverItem; }
    /// Makes the selection follow the mouse; over a row that cannot be selected there is none.
    void SetSelectOnHover(bool aSelect) { fSelectOnHover = aSelect; }
    void ScrollToItem(const tListBoxItem* aItem);
    /// Less than two pages are left below what shows: a list that makes its rows as far as scrolled makes more.
    bool NearsEnd() const;

    /// What new rows start with.
    tListItemStyle DefaultItemStyle() const { return fDefaultItemStyle; }
    void SetDefaultItemStyle(tListItemStyle aStyle) { fDefaultItemStyle = aStyle; }
    int ItemHeight() const { return fItemHeight; }
    /// Also for the rows that exist.
    void SetItemHeight(int aHeight);
    /// Rows are at least this wide; the list scrolls sideways when it is narrower.
    void SetItemWidth(int aWidth);
    int ContentHeight() const { return widget()->height(); }

    /// A number for the owner's use.
    int Tag() const { return fTag; }
    void SetTag(int aTag) { fTag = aTag; }

    /// Makes radio buttons of different rows one choice. The groups end with Clear.
    QButtonGroup& RadioGroup(int aTag);

signals:
    /// Another row, or none, has been selected.
    void OnChange();
    void OnItemClick(tListBoxItem* aItem);
    void OnItemDblClick(tListBoxItem* aItem);
    /// The mouse has entered a row, or has left it: then aItem is null.
    void OnHoverChange(tListBoxItem* aItem);
    void OnMouseLeave();
    /// The room for the rows has changed.
    void OnResize();

protected:
    bool event(QEvent* aEvent) override;
    bool viewportEvent(QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    friend class tListBoxItem;

    void Append(tListBoxItem* aItem);
    void SetHoverItem(tListBoxItem* aItem);
    void ArrangeFrom(int aIndex);
    void SelectNext(int aFrom, int aDirection);

    std::vector<tListBoxItem*> fItems;
    std::map<int, std::unique_ptr<QButtonGroup>> fRadioGroups;
    QPointer<tListBoxItem> fSelected;
    QPointer<tListBoxItem> fHoverItem;
    tListItemStyle fDefaultItemStyle = tListItemStyle::Default;
    int fItemHeight = 32;
    int fItemWidth = 0;
    int fTag = 0;
    bool fSelectOnHover = false;
};
