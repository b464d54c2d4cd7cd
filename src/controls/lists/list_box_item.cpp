#include "controls/lists/list_box.h"

#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace {

struct tItemLook {
    double FontSize;
    bool Bold;
    Qt::AlignmentFlag Vertical;
    double TextOpacity;
    bool LightsUp;
    bool HasSeparator;
};

constexpr std::array<tItemLook, 6> cLooks{{
    {14, false, Qt::AlignVCenter, 1, true, false},    // Default
    {14, false, Qt::AlignVCenter, 1, true, true},     // Separated
    {14, false, Qt::AlignVCenter, 1, false, false},   // Transparent
    {13, true, Qt::AlignBottom, 0.65, false, false},  // Header
    {12, false, Qt::AlignTop, 0.65, false, false},    // Footer
    {15, false, Qt::AlignVCenter, 1, true, true},     // BottomDetail
}};

constexpr QMargins cTextMargins(15, 4, 10, 4);
constexpr double cDetailFontSize = 12;
constexpr double cDetailOpacity = 0.65;
constexpr double cDisabledOpacity = 0.4;
constexpr double cSelectedOpacity = 0.16;
constexpr double cHoverOpacity = 0.07;
constexpr double cSeparatorOpacity = 0.1;

const tItemLook& LookOf(tListItemStyle aStyle)
{
    return cLooks.at(static_cast<std::size_t>(aStyle));
}

}  // namespace

tListBoxItem::tListBoxItem(tListBox* aListBox) : tCtrlDoubleBuffer(aListBox->widget()), fListBox(aListBox)
{
    SetStyle(aListBox->DefaultItemStyle());
    resize(aListBox->widget()->width(), aListBox->ItemHeight());
    QWidget::setVisible(true);
    aListBox->Append(this);
}

int tListBoxItem::Index() const
{
    return fListBox->IndexOf(this);
}

void tListBoxItem::SetHeight(int aHeight)
{
    resize(width(), aHeight);
    fListBox->ArrangeFrom(Index());
}

void tListBoxItem::setVisible(bool aVisible)
{
    const bool lWasHidden = isHidden();
    tCtrlDoubleBuffer::setVisible(aVisible);
    if (lWasHidden != isHidden())
        fListBox->ArrangeFrom(Index());
}

void tListBoxItem::SetText(const QString& aText)
{
    SetAndRepaint(fText, aText);
    setAccessibleName(aText);
}

void tListBoxItem::SetDetail(const QString& aDetail)
{
    SetAndRepaint(fDetail, aDetail);
}

void tListBoxItem::SetStyle(tListItemStyle aStyle)
{
    const tItemLook& lLook = LookOf(aStyle);
    fStyle = aStyle;
    fAlignment = Qt::AlignLeft | lLook.Vertical;
    SetTextFont(lLook.FontSize, lLook.Bold);
}

void tListBoxItem::SetTextFont(double aSize, bool aBold)
{
    fFont = {.Size = aSize, .Bold = aBold};
    FullRepaint();
}

bool tListBoxItem::IsSelected() const
{
    return fListBox->Selected() == this;
}

void tListBoxItem::Select()
{
    if (fSelectable)
        fListBox->SetSelected(this);
}

void tListBoxItem::AnchorRight(QWidget* aChild, int aMargin, int aY)
{
    std::erase_if(fAnchors, [aChild](const tAnchor& aAnchor) { return !aAnchor.Child || aAnchor.Child == aChild; });
    fAnchors.push_back({aChild, aMargin});
    aChild->move(aChild->x(), aY);
    PlaceAnchored();
}

void tListBoxItem::AnchorSpan(QWidget* aChild, int aLeft, bool aLeftFromRight, int aMargin, int aY)
{
    std::erase_if(fAnchors, [aChild](const tAnchor& aAnchor) { return !aAnchor.Child || aAnchor.Child == aChild; });
    fAnchors.push_back({aChild, aMargin, aLeft, aLeftFromRight});
    aChild->move(aChild->x(), aY);
    PlaceAnchored();
}

void tListBoxItem::PlaceAnchored()
{
    for (const tAnchor& lAnchor : fAnchors) {
        QWidget* const lChild = lAnchor.Child;
        if (!lChild || lChild->parentWidget() != this)
            continue;
        const int lRight = width() - lAnchor.Margin;
        if (!lAnchor.Left) {
            lChild->move(lRight - lChild->width(), lChild->y());
            continue;
        }
        const int lLeft = lAnchor.LeftFromRight ? width() - *lAnchor.Left : *lAnchor.Left;
        lChild->setGeometry(lLeft, lChild->y(), std::max(0, lRight - lLeft), lChild->height());
    }
}

tAlphaColor tListBoxItem::InkColor(double aOpacity) const
{
    return ColorWithOpacity(palette().color(QPalette::Active, QPalette::WindowText).rgb(), aOpacity);
}

void tListBoxItem::InternalPaint(tCanvas& aCanvas)
{
    PaintGround(aCanvas);
    PaintTexts(aCanvas);
}

void tListBoxItem::PaintGround(tCanvas& aCanvas) const
{
    const tItemLook& lLook = LookOf(fStyle);
    const bool lHovered = fListBox->HoverItem() == this && fSelectable && isEnabled();
    if (lLook.LightsUp && (IsSelected() || lHovered)) {
        aCanvas.SetFill(InkColor(IsSelected() ? cSelectedOpacity : cHoverOpacity));
        aCanvas.FillRect(rect());
    }
    if (lLook.HasSeparator) {
        aCanvas.SetFill(InkColor(cSeparatorOpacity));
        aCanvas.FillRect(QRectF(0, height() - 1, width(), 1));
    }
}

void tListBoxItem::PaintTexts(tCanvas& aCanvas) const
{
    const double lFade = isEnabled() ? 1 : cDisabledOpacity;
    const tAlphaColor lColor =
        fTextColor != 0 && isEnabled() ? fTextColor : InkColor(LookOf(fStyle).TextOpacity * lFade);
    QRectF lArea = rect().marginsRemoved(cTextMargins);

    if (fStyle == tListItemStyle::BottomDetail && !fDetail.isEmpty()) {
        const tCanvasFont lDetailFont{.Size = cDetailFontSize};
        const double lDetailHeight = lDetailFont.TextHeight(" ") + 1;
        const double lBottom = lArea.center().y() + (fFont.TextHeight(" ") + lDetailHeight) / 2;
        aCanvas.SetFont(lDetailFont);
        aCanvas.SetFill(InkColor(cDetailOpacity * lFade));
        aCanvas.FillText(QRectF(lArea.left(), lBottom - lDetailHeight, lArea.width(), lDetailHeight),
                         lDetailFont.Elided(fDetail.simplified(), lArea.width()), tTextWrap::SingleLine,
                         Qt::AlignLeft | Qt::AlignBottom);
        lArea.setBottom(lArea.bottom() - lDetailHeight);
    }

    const bool lWraps = fStyle == tListItemStyle::Footer;
    aCanvas.SetFont(fFont);
    aCanvas.SetFill(lColor);
    aCanvas.FillText(lArea, lWraps ? fText : fFont.Elided(fText, lArea.width()),
                     lWraps ? tTextWrap::Words : tTextWrap::SingleLine, fAlignment);
}

void tListBoxItem::resizeEvent(QResizeEvent* aEvent)
{
    tCtrlDoubleBuffer::resizeEvent(aEvent);
    PlaceAnchored();
}

void tListBoxItem::mousePressEvent(QMouseEvent* aEvent)
{
    fPressed = aEvent->button() == Qt::LeftButton;
    Select();
}

void tListBoxItem::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (!std::exchange(fPressed, false) || !rect().contains(aEvent->position().toPoint()) || Index() < 0)
        return;
    const QPointer<tListBoxItem> lAlive = this;
    emit OnClick();
    if (lAlive && fSelectable && Index() >= 0)
        emit fListBox->OnItemClick(this);
}

void tListBoxItem::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    fPressed = false;
    if (aEvent->button() != Qt::LeftButton)
        return;
    const QPointer<tListBoxItem> lAlive = this;
    emit OnDblClick();
    if (lAlive && fSelectable && Index() >= 0)
        emit fListBox->OnItemDblClick(this);
}

void tListBoxItem::enterEvent(QEnterEvent*)
{
    fListBox->SetHoverItem(this);
}

void tListBoxItem::leaveEvent(QEvent*)
{
    if (fListBox->HoverItem() == this)
        fListBox->SetHoverItem(nullptr);
}
