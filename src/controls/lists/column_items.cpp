#include "controls/lists/column_items.h"

#include "controls/buttons/icon_button.h"
#include "controls/icons/vector_symbols.h"
#include "controls/skins/styling.h"
#include "foundation/numeric.h"
#include "users/results/result_info.h"

#include <QHelpEvent>
#include <QPainterPath>
#include <QToolTip>

#include <array>
#include <cmath>

using enum tPlayButtonState;

namespace {

constexpr std::array<tAlphaColor, 6> cGradeColors{0xFFFF0000, 0xFFFF0000, 0xFFFFA500,
                                                  0xFF8EC400, 0xFF32BD20, 0xFF00FF00};
constexpr tAlphaColor cBarGround = 0xFFD9D9D9;
constexpr double cBarRadius = 2;
constexpr tRoundCorners cLeftCorners{.TopRight = false, .BottomRight = false};
constexpr tRoundCorners cRightCorners{.TopLeft = false, .BottomLeft = false};

constexpr tAlphaColor cMarkTint = 0x181E90FF;
constexpr tAlphaColor cMarkColor = 0xFF1E90FF;
constexpr int cMarkWidth = 6;

constexpr int cExpandMarkerInset = 8;
constexpr QSize cPlayButtonSize(20, 18);
constexpr int cPlayButtonMargin = 10;

}  // namespace

tAlphaColor tItemProcentBar::ShownColor() const
{
    return FrontColor != 0 ? FrontColor : cGradeColors.at(ScorePercentToGrade(Value) - 1);
}

QPointF tItemVectorSymbol::GetSymbolPoint(const QRectF& aCell) const
{
    QPointF lPoint = aCell.center();
    if (Align & (Qt::AlignLeft | Qt::AlignRight))
        lPoint.setX(Align & Qt::AlignLeft ? aCell.left() : aCell.right());
    if (Align & (Qt::AlignTop | Qt::AlignBottom))
        lPoint.setY(Align & Qt::AlignTop ? aCell.top() : aCell.bottom());
    return lPoint + Offset;
}

tCustomListBoxItem::tCustomListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns)
    : tCustomListBoxItemSubCtrl(aListBox), fColumns(aColumns)
{
    SetHeight(aColumns.RowHeight());
}

void tCustomListBoxItem::RepaintWithSubItems()
{
    FullRepaint();
    for (tCustomListBoxItem* lSubItem : SubItems) {
        if (lSubItem)
            lSubItem->RepaintWithSubItems();
    }
}

void tCustomListBoxItem::InternalPaint(tCanvas& aCanvas)
{
    PaintGround(aCanvas);
    for (const tItemProcentBar& lBar : ProcentBars) {
        if (lBar.Value >= 0 && fColumns.GetColumnVisible(lBar.Column))
            PaintBar(aCanvas, lBar);
    }
    for (const tItemTextField& lField : TextFields) {
        if (!lField.Text.isEmpty() && fColumns.GetColumnVisible(lField.Column))
            PaintText(aCanvas, lField, &lField == TextFields.data() && AllowHover && IsSelected());
    }
    for (const tItemVectorSymbol& lSymbol : VectorSymbols) {
        const QPointF lPoint = lSymbol.GetSymbolPoint(fColumns.GetColumnRect(lSymbol.Column));
        tVectorSymbols::Draw(aCanvas, lPoint.x(), lPoint.y(), lSymbol.Scale, lSymbol.VectorSymbolID);
    }
}

QString tCustomListBoxItem::HintAt(QPointF aPoint) const
{
    for (const tItemTextField& lField : TextFields) {
        if (lField.Text.isEmpty() || !fColumns.GetColumnVisible(lField.Column))
            continue;
        const QRectF lRect = fColumns.GetColumnRectWithMargins(lField.Column, lField.Margins);
        if (aPoint.x() < lRect.left() || aPoint.x() >= lRect.right())
            continue;
        const tCanvasFont lFont{.Size = lField.FontSize};
        for (const QString& lLine : lField.Text.split('\n')) {
            if (lFont.TextWidth(QString(lLine).remove('\r')) > lRect.width())
                return lField.Text;
        }
    }
    return {};
}

int tCustomListBoxItem::TextWidthNeeded(int aColumnID) const
{
    return FieldsWidthNeeded(aColumnID, std::nullopt);
}

int tCustomListBoxItem::FieldsWidthNeeded(int aColumnID, std::optional<double> aFontSize) const
{
    double lNeeded = 0;
    for (const tItemTextField& lField : TextFields) {
        if (lField.Column != aColumnID || lField.Text.isEmpty())
            continue;
        // What the margins take from the cell, whatever its width
        const double lMargins = fColumns.GetColumnRect(aColumnID).width()
                                - fColumns.GetColumnRectWithMargins(aColumnID, lField.Margins).width();
        const tCanvasFont lFont{.Size = aFontSize.value_or(lField.FontSize)};
        for (const QString& lLine : lField.Text.split('\n'))
            lNeeded = std::max(lNeeded, lFont.TextWidth(QString(lLine).remove('\r')) + lMargins);
    }
    return static_cast<int>(std::ceil(lNeeded));
}

bool tCustomListBoxItem::event(QEvent* aEvent)
{
    if (aEvent->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return tCustomListBoxItemSubCtrl::event(aEvent);
    const auto* lHelp = static_cast<QHelpEvent*>(aEvent);
    if (const QString lHint = HintAt(lHelp->pos()); !lHint.isEmpty())
        QToolTip::showText(lHelp->globalPos(), lHint, this);
    else
        QToolTip::hideText();
    return true;
}

void tCustomListBoxItem::PaintGround(tCanvas& aCanvas) const
{
    aCanvas.SetFill(BackgroundColor);
    aCanvas.FillRect(rect());

    const double lLineY = height() - 0.5;
    aCanvas.SetStroke(fColumns.RowSeperatorColor, 1);
    aCanvas.DrawLine({fColumns.GetColumnRect(DividerLineColumnLeft).left(), lLineY}, QPointF(width(), lLineY));

    if (fIsMarked) {
        aCanvas.SetFill(cMarkTint);
        aCanvas.FillRect(rect());
        aCanvas.SetFill(cMarkColor);
        aCanvas.FillRect(QRectF(0, 0, cMarkWidth, height() - 1));
    }
}

void tCustomListBoxItem::PaintBar(tCanvas& aCanvas, const tItemProcentBar& aBar) const
{
    const QRectF lRect = fColumns.GetColumnRect(aBar.Column).marginsRemoved(aBar.Margins);
    if (lRect.isEmpty())
        return;
    const int lPercent = std::min(aBar.Value, 100);
    const int lFrontWidth = Round(lPercent * 0.01 * lRect.width());
    if (lPercent < 100) {
        aCanvas.SetFill(cBarGround);
        aCanvas.FillRoundRect(lRect.adjusted(lFrontWidth, 0, 0, 0), cBarRadius,
                              lPercent == 0 ? tRoundCorners{} : cRightCorners);
    }
    if (lFrontWidth > 0) {
        aCanvas.SetFill(aBar.ShownColor());
        aCanvas.FillRoundRect(QRectF(lRect.topLeft(), QSizeF(lFrontWidth, lRect.height())), cBarRadius,
                              lPercent == 100 ? tRoundCorners{} : cLeftCorners);
    }
}

void tCustomListBoxItem::PaintText(tCanvas& aCanvas, const tItemTextField& aField, bool aHighlighted) const
{
    const QRectF lRect = fColumns.GetColumnRectWithMargins(aField.Column, aField.Margins);
    const tCanvasFont lFont{.Size = aField.FontSize};
    QStringList lLines = aField.Text.split('\n');
    for (QString& lLine : lLines)
        lLine = lFont.Elided(lLine.remove('\r'), lRect.width());
    aCanvas.SetFont(lFont);
    aCanvas.SetFill(aHighlighted ? colors::cOrange : aField.Color);
    aCanvas.FillText(lRect, lLines.join('\n'), tTextWrap::SingleLine, aField.HorizAlign | Qt::AlignVCenter);
}

void DrawExpandMarker(tCanvas& aCanvas, tExpandValue aValue, QPointF aCenter)
{
    QPainterPath lTriangle;
    lTriangle.addPolygon(aValue == tExpandValue::evaCollapsed ? QPolygonF({{3, 0}, {-3, 6}, {-3, -6}})
                                                              : QPolygonF({{0, 3}, {6, -3}, {-6, -3}}));
    aCanvas.SetFill(colors::cSilver);
    aCanvas.FillPath(lTriangle.translated(aCenter));
}

void tCustomExpandListBoxItem::SetIsExpanded(bool aExpanded)
{
    SetExpandValue(aExpanded ? tExpandValue::evaExpanded : tExpandValue::evaCollapsed);
}

void tCustomExpandListBoxItem::InternalPaint(tCanvas& aCanvas)
{
    tCustomListBoxItem::InternalPaint(aCanvas);
    if (CanExpand()) {
        const QRectF lCell = Columns().GetColumnRect(0);
        DrawExpandMarker(aCanvas, fExpandValue, {lCell.right() - cExpandMarkerInset, lCell.center().y()});
    }
}

void tCustomPlayListBoxItem::SetPlayButtonState(tPlayButtonState aState)
{
    if (aState == fPlayButtonState)
        return;
    if (!fPlayButton)
        CreatePlayButton();
    fPlayButtonState = aState;
    fPlayButton->SetVectorSymbolID(aState == pbsStopSquare ? tVectorSymbolID::vsStopSquare
                                                           : tVectorSymbolID::vsPlayTriangle);
    fPlayButton->setVisible(aState != pbsHidden);
}

void tCustomPlayListBoxItem::CreatePlayButton()
{
    fPlayButton =
        Adopt(new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsPlayTriangle));
    fPlayButton->SetPreferredSize(cPlayButtonSize);
    AnchorRight(fPlayButton, cPlayButtonMargin, (height() - cPlayButtonSize.height()) / 2);
    connect(fPlayButton, &tCtrlBase::OnClick, this, &tCustomPlayListBoxItem::PlayButtonClick);
}

void tCustomPlayListBoxItem::PlayButtonClick()
{
    if (fPlayButtonState == pbsPlayTriangle && OnPlayClick) {
        // First, so that stopping what was playing does not reset this row.
        OnPlayClick();
        SetPlayButtonState(pbsStopSquare);
    } else if (fPlayButtonState == pbsStopSquare && OnStopClick) {
        SetPlayButtonState(pbsPlayTriangle);
        OnStopClick();
    }
}

void tCustomPlayListBoxItem::FollowMouse(tListBox* aListBox)
{
    aListBox->SetSelectOnHover(true);
    connect(aListBox, &tListBox::OnChange, aListBox, [aListBox] { ListBoxChange(aListBox); });
}

void tCustomPlayListBoxItem::ListBoxChange(const tListBox* aListBox)
{
    for (tCustomPlayListBoxItem* lRow : aListBox->ItemsOfType<tCustomPlayListBoxItem>()) {
        if (lRow->fPlayButtonState == pbsStopSquare)
            continue;
        if (lRow->IsSelected())
            lRow->SetPlayButtonState(pbsPlayTriangle);
        else if (lRow != aListBox->HoverItem())
            lRow->SetPlayButtonState(pbsHidden);
    }
}

void tCustomPlayListBoxItem::PlayingStop(const tListBox* aListBox)
{
    for (tCustomPlayListBoxItem* lRow : aListBox->ItemsOfType<tCustomPlayListBoxItem>()) {
        if (lRow->fPlayButtonState == pbsStopSquare)
            lRow->SetPlayButtonState(lRow == aListBox->HoverItem() ? pbsPlayTriangle : pbsHidden);
    }
}
