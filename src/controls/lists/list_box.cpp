#include "controls/lists/list_box.h"

#include "foundation/diagnostics.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int cScrollStep = 20;

}  // namespace

tListBox::tListBox(QWidget* aParent) : QScrollArea(aParent)
{
    setFrameShape(QFrame::NoFrame);
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(cScrollStep);
    horizontalScrollBar()->setSingleStep(cScrollStep);
    ArrangeFrom(0);
}

tListBox::~tListBox()
{
    // The rows refer to their list, so they must go while it is whole.
    blockSignals(true);
    fItems.clear();
    fRadioGroups.clear();
    delete takeWidget();
}

int tListBox::IndexOf(const tListBoxItem* aItem) const
{
    // From the end, where a list that is being built has the row in question.
    const auto lFound = std::find(fItems.rbegin(), fItems.rend(), aItem);
    return static_cast<int>(fItems.rend() - lFound) - 1;
}

tListBoxItem* tListBox::AddItem(const QString& aText, int aTag)
{
    auto* lItem = new tListBoxItem(this);
    lItem->SetText(aText);
    lItem->SetTag(aTag);
    return lItem;
}

void tListBox::Append(tListBoxItem* aItem)
{
    fItems.push_back(aItem);
    ArrangeFrom(Count() - 1);
}

void tListBox::MoveItem(tListBoxItem* aItem, int aIndex)
{
    const int lOldIndex = IndexOf(aItem);
    if (lOldIndex < 0)
        return;
    fItems.erase(fItems.begin() + lOldIndex);
    const int lNewIndex = std::clamp(aIndex, 0, Count());
    fItems.insert(fItems.begin() + lNewIndex, aItem);
    ArrangeFrom(std::min(lOldIndex, lNewIndex));
}

void tListBox::DeleteItem(tListBoxItem* aItem)
{
    const int lIndex = IndexOf(aItem);
    if (lIndex < 0)
        return;
    fItems.erase(fItems.begin() + lIndex);
    if (fSelected == aItem)
        fSelected = nullptr;
    if (fHoverItem == aItem)
        fHoverItem = nullptr;
    aItem->hide();
    aItem->deleteLater();
    ArrangeFrom(lIndex);
}

void tListBox::Clear()
{
    fRadioGroups.clear();
    fSelected = nullptr;
    fHoverItem = nullptr;
    for (tListBoxItem* lItem : std::exchange(fItems, {})) {
        lItem->hide();
        lItem->deleteLater();
    }
    ArrangeFrom(0);
}

void tListBox::SetItemIndex(int aIndex)
{
    SetSelected(aIndex >= 0 && aIndex < Count() ? fItems[aIndex] : nullptr);
}

void tListBox::SetSelected(tListBoxItem* aItem)
{
    if (aItem == fSelected || (aItem && IndexOf(aItem) < 0))
        return;
    for (tListBoxItem* lChanged : {fSelected.data(), aItem}) {
        if (lChanged)
            lChanged->FullRepaint();
    }
    fSelected = aItem;
    emit OnChange();
}

void tListBox::SetHoverItem(tListBoxItem* aItem)
{
    for (tListBoxItem* lChanged : {fHoverItem.data(), aItem}) {
        if (lChanged)
            lChanged->FullRepaint();
    }
    fHoverItem = aItem;
    if (fSelectOnHover && aItem)
        SetSelected(aItem->Selectable() ? aItem : nullptr);
    emit OnHoverChange(fHoverItem);
}

void tListBox::ScrollToItem(const tListBoxItem* aItem)
{
    if (!aItem)
        return;
    QScrollBar& lBar = *verticalScrollBar();
    const int lLowest = aItem->y() + aItem->height() - viewport()->height();
    lBar.setValue(std::min(std::max(lBar.value(), lLowest), aItem->y()));
}

bool tListBox::NearsEnd() const
{
    const QScrollBar& lBar = *verticalScrollBar();
    return lBar.value() + 2 * viewport()->height() >= lBar.maximum();
}

void tListBox::SetItemHeight(int aHeight)
{
    fItemHeight = aHeight;
    for (tListBoxItem* lItem : fItems)
        lItem->resize(lItem->width(), aHeight);
    ArrangeFrom(0);
}

void tListBox::SetItemWidth(int aWidth)
{
    fItemWidth = aWidth;
    ArrangeFrom(0);
}

QButtonGroup& tListBox::RadioGroup(int aTag)
{
    std::unique_ptr<QButtonGroup>& lGroup = fRadioGroups[aTag];
    if (!lGroup)
        lGroup = std::make_unique<QButtonGroup>();
    return *lGroup;
}

void tListBox::ArrangeFrom(int aIndex)
{
    if (aIndex < 0 || !widget())
        return;
    const auto lBottomOf = [](const QWidget* aRow) { return aRow->y() + (aRow->isHidden() ? 0 : aRow->height()); };
    const int lWidth = std::max(viewport()->width(), fItemWidth);
    int lTop = aIndex > 0 ? lBottomOf(fItems[aIndex - 1]) : 0;
    for (int lIndex = aIndex; lIndex < Count(); ++lIndex) {
        tListBoxItem* lItem = fItems[lIndex];
        lItem->setGeometry(0, lTop, lWidth, lItem->height());
        lTop = lBottomOf(lItem);
    }
    widget()->resize(lWidth, lTop);
}

bool tListBox::event(QEvent* aEvent)
{
    const auto lHandled = Guarded("tListBox.event", [&] {
        if (aEvent->type() == QEvent::Leave)
            emit OnMouseLeave();
        return QScrollArea::event(aEvent);
    });
    return lHandled.value_or(true);
}

bool tListBox::viewportEvent(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Resize) {
        ArrangeFrom(0);
        Guarded("tListBox.OnResize", [this] { emit OnResize(); });
    }
    return QScrollArea::viewportEvent(aEvent);
}

void tListBox::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Up: return SelectNext(fSelected ? ItemIndex() : Count(), -1);
    case Qt::Key_Down: return SelectNext(ItemIndex(), 1);
    case Qt::Key_Home: return SelectNext(-1, 1);
    case Qt::Key_End: return SelectNext(Count(), -1);
    default: QScrollArea::keyPressEvent(aEvent);
    }
}

void tListBox::SelectNext(int aFrom, int aDirection)
{
    for (int lIndex = aFrom + aDirection; lIndex >= 0 && lIndex < Count(); lIndex += aDirection) {
        tListBoxItem* lItem = fItems[lIndex];
        if (lItem->Selectable() && lItem->isEnabled() && !lItem->isHidden()) {
            ScrollToItem(lItem);
            SetSelected(lItem);
            return;
        }
    }
}
