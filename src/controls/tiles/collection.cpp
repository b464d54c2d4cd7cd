#include "controls/tiles/collection.h"

#include "controls/base/canvas.h"
#include "foundation/numeric.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cScrollBarWidth = 20;
constexpr int cScrollStep = 20;
constexpr int cLeftMargin = 1;
/// A shorter drag is still a click.
constexpr double cDragThreshold = 10;

constexpr tAlphaColor cScrollBarBackground = 0x40FFFFFF;
constexpr tAlphaColor cFrameColor = 0x10FFFFFF;

}  // namespace

tCtrlCollection::tCtrlCollection(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent), fPaneControl(new QWidget(this)), fVScrollBar(new QScrollBar(Qt::Vertical, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fVScrollBar->setSingleStep(cScrollStep);
    fVScrollBar->setRange(0, 0);
    fVScrollBar->hide();
    connect(fVScrollBar, &QScrollBar::valueChanged, this, [this](int aValue) { fPaneControl->move(0, -aValue); });
}

tCtrlCollectionSection& tCtrlCollection::AddSection()
{
    return *fSections.emplace_back(std::make_unique<tCtrlCollectionSection>(
        fPaneControl, fOptions, SectionCount(), std::bind_front(&tCtrlCollection::ItemClicked, this),
        std::bind_front(&tCtrlCollection::OnItemDblClick, this)));
}

void tCtrlCollection::Clear()
{
    fSelectedSection = fSelectedItem = -1;
    fSections.clear();
    fVScrollBar->setValue(0);  // new tiles begin at the top, not where the old ones were scrolled to
}

void tCtrlCollection::UpdateControls()
{
    int lWidth = width() - cLeftMargin;
    int lHeight = LayOutSections(lWidth);
    const bool lScrolls = lHeight > height();
    if (lScrolls) {
        lWidth -= cScrollBarWidth;
        lHeight = LayOutSections(lWidth);
    }

    fPaneControl->resize(cLeftMargin + lWidth, lHeight);
    fVScrollBar->setGeometry(width() - cScrollBarWidth, 0, cScrollBarWidth, height());
    fVScrollBar->setPageStep(height());
    fVScrollBar->setMaximum(std::max(0, lHeight - height()));
    fVScrollBar->setVisible(lScrolls);
    FullRepaint();
}

int tCtrlCollection::LayOutSections(int aWidth)
{
    int lY = 0;
    for (const auto& lSection : fSections)
        lY = lSection->Layout(cLeftMargin, lY, aWidth);
    return lY;
}

int tCtrlCollection::GetMinItemWidth(int aColumnCount) const
{
    const int lColumns = std::max(aColumnCount, 1);
    const int lGaps = tCtrlCollectionSection::cMinColumnGap * (lColumns - 1);
    return (width() - cScrollBarWidth - lGaps - cLeftMargin) / lColumns;
}

void tCtrlCollection::SelectItem(int aSectionIndex, int aItemIndex)
{
    fClickScroll.CancelAll();
    Select(aSectionIndex, aItemIndex, true);
}

int tCtrlCollection::ClickScrollDelayMs()
{
    return QApplication::doubleClickInterval();
}

void tCtrlCollection::Select(int aSectionIndex, int aItemIndex, bool aScroll)
{
    int lSection = std::min(aSectionIndex, SectionCount() - 1);
    int lItem = lSection < 0 ? -1 : std::min(aItemIndex, Section(lSection).Count() - 1);
    if (lItem < 0)
        lSection = lItem = -1;
    if (lSection == fSelectedSection && lItem == fSelectedItem)
        return;

    if (tCtrlCollectionItem* lOld = SelectedTile())
        lOld->SetIsSelected(false);
    fSelectedSection = lSection;
    fSelectedItem = lItem;
    if (tCtrlCollectionItem* lNew = SelectedTile())
        lNew->SetIsSelected(true);
    if (aScroll)
        ScrollSelectionIntoView();
}

tCtrlCollectionItem* tCtrlCollection::SelectedTile() const
{
    return fSelectedSection < 0 ? nullptr : Section(fSelectedSection).Item(fSelectedItem);
}

void tCtrlCollection::ScrollSelectionIntoView()
{
    const tCtrlCollectionItem* lTile = SelectedTile();
    if (!lTile)
        return;
    // Its section's heading comes to the top, unless the tile would then reach the bottom edge.
    fVScrollBar->setValue(std::max(Section(fSelectedSection).Header()->y(), lTile->y() + lTile->height() - height()));
}

void tCtrlCollection::ItemClicked(int aSectionIndex, int aItemIndex)
{
    if (fIsDragging)
        return;
    Select(aSectionIndex, aItemIndex, false);
    // Scrolled at once, the tile would move away from under the second click of a double click, which would then
    // meet another tile and begin that one
    fClickScroll.CancelAll();
    fClickScroll.After(ClickScrollDelayMs(), [this] { ScrollSelectionIntoView(); });
    emit OnItemSelected(aSectionIndex, aItemIndex);
}

void tCtrlCollection::InternalPaint(tCanvas& aCanvas)
{
    aCanvas.SetFill(fOptions.BackgroundColor);
    aCanvas.FillRect(TargetRect());
    aCanvas.SetStroke(cFrameColor, 2);
    aCanvas.DrawRect(TargetRect());
    if (!fVScrollBar->isHidden()) {
        aCanvas.SetFill(cScrollBarBackground);
        aCanvas.FillRect(fVScrollBar->geometry());
    }
}

void tCtrlCollection::resizeEvent(QResizeEvent* aEvent)
{
    tCtrlDoubleBuffer::resizeEvent(aEvent);
    UpdateControls();
    ScrollSelectionIntoView();
}

void tCtrlCollection::wheelEvent(QWheelEvent* aEvent)
{
    aEvent->setAccepted(!fVScrollBar->isHidden());
    const double lNotches = static_cast<double>(aEvent->angleDelta().y()) / int{QWheelEvent::DefaultDeltasPerStep};
    fVScrollBar->setValue(fVScrollBar->value() - Round(cScrollStep * lNotches));
}

void tCtrlCollection::mousePressEvent(QMouseEvent*)
{
    EndDrag();
}

void tCtrlCollection::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (aEvent->buttons().testFlag(Qt::LeftButton))
        DragScroll(aEvent->globalPosition().y());
    else
        EndDrag();
}

void tCtrlCollection::DragScroll(double aGlobalY)
{
    if (!fDragStart)
        fDragStart = {fVScrollBar->value(), aGlobalY};
    const double lDistance = aGlobalY - fDragStart->GlobalY;
    fIsDragging = fIsDragging || std::abs(lDistance) > cDragThreshold;
    fVScrollBar->setValue(fDragStart->ScrollValue - Round(lDistance));
}

void tCtrlCollection::EndDrag()
{
    fDragStart.reset();
    fIsDragging = false;
}
