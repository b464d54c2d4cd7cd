#include "controls/lists/mode_list_item.h"

#include "controls/buttons/icon_button.h"

namespace {

constexpr tAlphaColor cActiveErrorColor = 0xFFFF0000;
constexpr tAlphaColor cErrorColor = 0x7FC0C0C0;
constexpr int cLabelRightMargin = 3;
constexpr int cBitmapGap = 14;

}  // namespace

tListBoxItemModeList::tListBoxItemModeList(tListBox* aListBox) : tListBoxItem(aListBox)
{
    setCursor(Qt::PointingHandCursor);
}

tAlphaColor tListBoxItemModeList::LabelColor() const
{
    if (fActive)
        return fErrorMode ? cActiveErrorColor : colors::cOrange;
    return fErrorMode ? cErrorColor : colors::cWhite;
}

void tListBoxItemModeList::SetBitmap(const QImage& aBitmap)
{
    fBitmap = aBitmap;
    FullRepaint();
}

tCtrlSkinBtnIcon* tListBoxItemModeList::CreateCustomButton(QPointF aOffset, double aScale, tVectorSymbolID aSymbol,
                                                           const tSkinBtnHost* aSkin)
{
    delete fButton;
    fButton = new tCtrlSkinBtnIcon(this);
    if (aSkin)
        fButton->SetSkinBtnHost(aSkin);
    fButton->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fButton->SetVectorSymbolID(aSymbol);
    fDefaultVectorSymbolOffset = aOffset;
    fDefaultVectorSymbolScale = aScale;
    fCustomButtonScale = 1;
    ApplyCustomButtonScale();
    SetCustomButtonWidth(height());
    // The button is no part of the label.
    connect(fButton, &tCtrlBase::OnMouseEnter, this, [this] { SetActive(false); });
    connect(fButton, &tCtrlBase::OnMouseLeave, this, [this] { SetActive(underMouse()); });
    fButton->show();
    return fButton;
}

void tListBoxItemModeList::SetCustomButtonWidth(int aWidth)
{
    if (!fButton)
        return;
    fButton->setGeometry(width() - aWidth, 0, aWidth, height());
    FullRepaint();
}

void tListBoxItemModeList::SetCustomButtonScale(double aScale)
{
    if (aScale == fCustomButtonScale)
        return;
    fCustomButtonScale = aScale;
    ApplyCustomButtonScale();
}

void tListBoxItemModeList::ApplyCustomButtonScale()
{
    if (!fButton)
        return;
    const double lScale = fCustomButtonScale;
    fButton->SetVectorSymbolOffset({fDefaultVectorSymbolOffset.x(), fDefaultVectorSymbolOffset.y() * lScale});
    fButton->SetVectorSymbolScale(fDefaultVectorSymbolScale * lScale);
}

void tListBoxItemModeList::InternalPaint(tCanvas& aCanvas)
{
    PaintBitmap(aCanvas);
    const int lRight = (fButton ? fButton->x() : width()) - cLabelRightMargin;
    const QRectF lRect(fLabelLeftMargin, 0, lRight - fLabelLeftMargin, height());
    aCanvas.SetFont(LabelFont());
    aCanvas.SetFill(LabelColor());
    aCanvas.FillText(lRect, aCanvas.Font().Elided(Text(), lRect.width()), tTextWrap::SingleLine,
                     Qt::AlignLeft | Qt::AlignVCenter);
}

void tListBoxItemModeList::PaintBitmap(tCanvas& aCanvas) const
{
    const QRectF lRoom(0, 1, fLabelLeftMargin - cBitmapGap, height() - 2);
    QRectF lTarget(QPointF(), QSizeF(fBitmap.size()).scaled(lRoom.size(), Qt::KeepAspectRatio));
    lTarget.moveCenter(lRoom.center());
    aCanvas.DrawBitmap(fBitmap, lTarget);
}

void tListBoxItemModeList::resizeEvent(QResizeEvent* aEvent)
{
    tListBoxItem::resizeEvent(aEvent);
    if (fButton)
        SetCustomButtonWidth(fButton->width());
}

void tListBoxItemModeList::enterEvent(QEnterEvent* aEvent)
{
    tListBoxItem::enterEvent(aEvent);
    SetActive(true);
}

void tListBoxItemModeList::leaveEvent(QEvent* aEvent)
{
    tListBoxItem::leaveEvent(aEvent);
    SetActive(false);
}
