#include "controls/lists/column_items.h"

#include "foundation/numeric.h"

#include <QMouseEvent>
#include <QPainterPath>

namespace {

constexpr tAlphaColor cHeaderColor = 0xFF484848;
constexpr tAlphaColor cSortMarkerColor = 0xFFEEEEEE;
constexpr double cSortMarkerInset = 8;
/// A title too wide for its column is set smaller, down to this; only then is it cut short.
constexpr double cSmallestTitleSize = 10;
constexpr double cTitleSizeStep = 0.5;

int MouseX(const QMouseEvent* aEvent)
{
    return Round(aEvent->position().x());
}

}  // namespace

tColumnHeaderListBoxItem::tColumnHeaderListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns,
                                                   const QStringList& aDetailNames, int aExtraHeight)
    : tCustomListBoxItem(aListBox, aColumns)
{
    SetHeight(aColumns.RowHeight() + aExtraHeight);
    SetSelectable(false);
    BackgroundColor = cHeaderColor;
    AllowHover = false;
    for (int lID = 0; lID < aColumns.Count(); ++lID)
        AddTitle(lID, aColumns.GetColumnTitle(lID));
    if (!aDetailNames.isEmpty())
        SetDetailItems(aDetailNames);
}

void tColumnHeaderListBoxItem::AddTitle(int aColumnID, const QString& aTitle)
{
    TextFields.push_back(
        {.Column = aColumnID, .Text = aTitle, .Margins = QMarginsF(0, 0, 0, height() - Columns().RowHeight())});
}

void tColumnHeaderListBoxItem::SetDetailItems(const QStringList& aDetailNames)
{
    int lID = std::max(Columns().Count() - 1, 0);
    TextFields.resize(lID);
    for (const QString& lName : aDetailNames)
        AddTitle(lID++, lName);
    fDetailColumnCount = static_cast<int>(aDetailNames.size());
    FullRepaint();
}

void tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(tListBox* aListBox,
                                                     const std::vector<tListBoxColumns*>& aColumnSets)
{
    const int lListWidth = aListBox->viewport()->width();
    int lWidth = 0;
    for (tListBoxColumns* lColumns : aColumnSets) {
        lColumns->ListBoxWidth = lListWidth;
        lWidth = std::max(lWidth, lColumns->GetMaximumWidth(0));
    }
    for (const tColumnHeaderListBoxItem* lHeader : aListBox->ItemsOfType<tColumnHeaderListBoxItem>()) {
        lHeader->Columns().ListBoxWidth = lListWidth;
        lWidth = std::max(lWidth, lHeader->MaximumWidth());
    }
    aListBox->SetTag(lWidth);
    aListBox->SetItemWidth(lWidth);
    aListBox->widget()->update();
}

int tColumnHeaderListBoxItem::TextWidthNeeded(int aColumnID) const
{
    return FieldsWidthNeeded(aColumnID, cSmallestTitleSize);
}

void tColumnHeaderListBoxItem::FitTitles()
{
    // The columns' widths change with every drag of an edge
    for (tItemTextField& lTitle : TextFields) {
        const double lRoom = Columns().GetColumnRectWithMargins(lTitle.Column, lTitle.Margins).width();
        lTitle.FontSize = tItemTextField{}.FontSize;
        while (lTitle.FontSize > cSmallestTitleSize
               && tCanvasFont{.Size = lTitle.FontSize}.TextWidth(lTitle.Text) > lRoom)
            lTitle.FontSize -= cTitleSizeStep;
    }
}

void tColumnHeaderListBoxItem::InternalPaint(tCanvas& aCanvas)
{
    FitTitles();
    tCustomListBoxItem::InternalPaint(aCanvas);
    PaintDividers(aCanvas);
    PaintSortMarker(aCanvas);
}

void tColumnHeaderListBoxItem::PaintDividers(tCanvas& aCanvas) const
{
    const tListBoxColumns& lColumns = Columns();
    aCanvas.SetStroke(lColumns.RowSeperatorColor, 1);
    for (int lID = lColumns.LeadingLockedColumnCount(); lID < lColumns.Count() - 1 + fDetailColumnCount; ++lID) {
        if (lColumns.GetColumnVisible(lID)) {
            const double lX = lColumns.GetColumnRect(lID).right() - 0.5;
            aCanvas.DrawLine({lX, 0}, QPointF(lX, height() - 2));
        }
    }
}

void tColumnHeaderListBoxItem::PaintSortMarker(tCanvas& aCanvas) const
{
    const int lID = Columns().SortingColumnID();
    if (lID < 0 || !Columns().GetColumnVisible(lID))
        return;
    const double lTip = Columns().SortingReversed() ? -3.5 : 3.5;
    QPainterPath lTriangle;
    lTriangle.addPolygon(QPolygonF({{0, lTip}, {4, -lTip}, {-4, -lTip}}));
    aCanvas.SetFill(cSortMarkerColor);
    aCanvas.FillPath(lTriangle.translated(Columns().GetColumnRect(lID).right() - cSortMarkerInset, height() * 0.5));
}

std::optional<int> tColumnHeaderListBoxItem::TitleAt(int aX) const
{
    return aX <= MaximumWidth() ? Columns().GetClickableColumnAtX(aX) : std::nullopt;
}

void tColumnHeaderListBoxItem::mousePressEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    fIsMouseDown = true;
    fDragColumn = EdgeAt(MouseX(aEvent));
    if (fDragColumn >= 0)
        fMouseDownReferenceX = MouseX(aEvent) - Columns().GetItem(fDragColumn).Width;
}

void tColumnHeaderListBoxItem::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    mousePressEvent(aEvent);
}

void tColumnHeaderListBoxItem::mouseMoveEvent(QMouseEvent* aEvent)
{
    const int lX = MouseX(aEvent);
    if (fDragColumn >= 0) {
        Columns().SetColumnWidth(fDragColumn, lX - fMouseDownReferenceX);
        UpdateListBoxMaxWidth(ListBox());
    } else if (EdgeAt(lX) >= 0) {
        setCursor(Qt::SplitHCursor);
    } else {
        setCursor(TitleAt(lX) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void tColumnHeaderListBoxItem::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const bool lWasDragging = std::exchange(fDragColumn, -1) >= 0;
    if (!std::exchange(fIsMouseDown, false) || lWasDragging)
        return;
    if (const std::optional<int> lColumn = TitleAt(MouseX(aEvent))) {
        FullRepaint();
        Columns().SetSortingColumnID(*lColumn);
    }
}
