#pragma once

#include "controls/icons/vector_symbol_id.h"
#include "controls/lists/columns.h"
#include "controls/lists/sub_control_item.h"

#include <QStringList>

#include <optional>

class tCtrlSkinBtnIcon;

struct tItemTextField {
    int Column = 0;
    QString Text;
    tAlphaColor Color = colors::cWhite;
    double FontSize = 12;
    Qt::Alignment HorizAlign = Qt::AlignLeft;
    QMarginsF Margins{};  ///< as for GetColumnRectWithMargins
};

struct tItemProcentBar {
    int Column = 0;
    int Value = -1;              ///< in percent; a negative one hides the bar
    tAlphaColor FrontColor = 0;  ///< 0 is the colour of the value's grade
    QMarginsF Margins{};         ///< inwards

    void SetPercent(int aValue) { Value = aValue; }
    tAlphaColor ShownColor() const;
};

struct tItemVectorSymbol {
    int Column = 0;
    tVectorSymbolID VectorSymbolID = tVectorSymbolID::vsNone;
    double Scale = 1;
    Qt::Alignment Align = Qt::AlignCenter;  ///< the edge of the cell on which the icon's origin lies
    QPointF Offset{};

    QPointF GetSymbolPoint(const QRectF& aCell) const;
};

/// A row that paints cells in the columns of its list.
class tCustomListBoxItem : public tCustomListBoxItemSubCtrl {
    Q_OBJECT

public:
    tCustomListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns);

    // Call FullRepaint after changing these on a row that is showing.
    std::vector<tItemTextField> TextFields;
    std::vector<tItemProcentBar> ProcentBars;
    std::vector<tItemVectorSymbol> VectorSymbols;
    tAlphaColor BackgroundColor = colors::cTransparent;
    /// The column at whose left edge the line under the row begins.
    int DividerLineColumnLeft = 0;
    /// The first text turns orange while the row is selected.
    bool AllowHover = true;
    /// The rows that this one opens into. They belong to the list.
    std::vector<QPointer<tCustomListBoxItem>> SubItems;

    tListBoxColumns& Columns() const { return fColumns; }
    bool IsMarked() const { return fIsMarked; }
    void SetIsMarked(bool aMarked) { SetAndRepaint(fIsMarked, aMarked); }
    void RepaintWithSubItems();
    /// The whole text of the cell at aPoint when the cell shows it cut short, else nothing: the row's hint there.
    QString HintAt(QPointF aPoint) const;
    /// How wide the column must be for this row's texts in it to show whole; 0 when it has none there.
    virtual int TextWidthNeeded(int aColumnID) const;

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    bool event(QEvent* aEvent) override;
    /// As TextWidthNeeded, with every text set in aFontSize where that is given.
    int FieldsWidthNeeded(int aColumnID, std::optional<double> aFontSize) const;

private:
    void PaintGround(tCanvas& aCanvas) const;
    void PaintBar(tCanvas& aCanvas, const tItemProcentBar& aBar) const;
    void PaintText(tCanvas& aCanvas, const tItemTextField& aField, bool aHighlighted) const;

    tListBoxColumns& fColumns;
    bool fIsMarked = false;
};

enum class tExpandValue { evaNone, evaCollapsed, evaExpanded };

/// A triangle that points right when collapsed, and else down.
void DrawExpandMarker(tCanvas& aCanvas, tExpandValue aValue, QPointF aCenter);

/// A row with a triangle at the end of its first column.
class tCustomExpandListBoxItem : public tCustomListBoxItem {
    Q_OBJECT

public:
    using tCustomListBoxItem::tCustomListBoxItem;

    void SetExpandValue(tExpandValue aValue) { SetAndRepaint(fExpandValue, aValue); }
    bool CanExpand() const { return fExpandValue != tExpandValue::evaNone; }
    bool IsExpanded() const { return fExpandValue == tExpandValue::evaExpanded; }
    void SetIsExpanded(bool aExpanded);

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    tExpandValue fExpandValue = tExpandValue::evaNone;
};

enum class tPlayButtonState { pbsHidden, pbsPlayTriangle, pbsStopSquare };

/// A row with a play and stop button at its right end.
class tCustomPlayListBoxItem : public tCustomListBoxItem {
    Q_OBJECT

public:
    using tCustomListBoxItem::tCustomListBoxItem;

    /// Without its handler a click on the button does nothing.
    std::function<void()> OnPlayClick;
    std::function<void()> OnStopClick;

    tPlayButtonState PlayButtonState() const { return fPlayButtonState; }
    void SetPlayButtonState(tPlayButtonState aState);
    /// Null until the row first shows it.
    tCtrlSkinBtnIcon* PlayButton() const { return fPlayButton; }

    /// Makes the list select the row under the mouse, and show the play button there. Call it once.
    static void FollowMouse(tListBox* aListBox);
    /// Shows the play button on the selected row and takes it from the others, but leaves a playing row alone.
    static void ListBoxChange(const tListBox* aListBox);
    /// To be called when the playback has ended.
    static void PlayingStop(const tListBox* aListBox);

private:
    void CreatePlayButton();
    void PlayButtonClick();

    tCtrlSkinBtnIcon* fPlayButton = nullptr;
    tPlayButtonState fPlayButtonState = tPlayButtonState::pbsHidden;
};

/// The row of titles: dragging an edge resizes its column, and clicking a title sorts by it.
class tColumnHeaderListBoxItem : public tCustomListBoxItem, public iMultiHelpTopic {
    Q_OBJECT

public:
    /// With aDetailNames the last column repeats, once under each of them.
    tColumnHeaderListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns, const QStringList& aDetailNames = {},
                             int aExtraHeight = 0);

    /// Without names the last column has no title.
    void SetDetailItems(const QStringList& aDetailNames);
    int MaximumWidth() const { return Columns().GetMaximumWidth(fDetailColumnCount); }

    /// Makes the rows as wide as the list's headers and these sets need, and stores that width in the list's tag.
    static void UpdateListBoxMaxWidth(tListBox* aListBox, const std::vector<tListBoxColumns*>& aColumnSets = {});
    /// A title may be set smaller to fit its column: this is the room it needs at its smallest.
    int TextWidthNeeded(int aColumnID) const override;

    tHelpTopicDataArray GetHelpTopics() const override { return Columns().GetHelpTopics(); }

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void AddTitle(int aColumnID, const QString& aTitle);
    /// Each title at the largest size up to the usual one at which it fits its column.
    void FitTitles();
    void PaintDividers(tCanvas& aCanvas) const;
    void PaintSortMarker(tCanvas& aCanvas) const;
    int EdgeAt(int aX) const { return aX <= MaximumWidth() ? Columns().GetColumnEdgeAtX(aX) : -1; }
    std::optional<int> TitleAt(int aX) const;

    int fDetailColumnCount = 0;
    int fDragColumn = -1;
    int fMouseDownReferenceX = 0;
    bool fIsMouseDown = false;
};
