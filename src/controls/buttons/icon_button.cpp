#include "controls/buttons/icon_button.h"

#include "controls/icons/vector_symbols.h"
#include "foundation/diagnostics.h"

using enum tVectorSymbolAlign;

tCtrlSkinBtnIcon::tCtrlSkinBtnIcon(QWidget* aParent) : tCtrlSkinBtn(aParent) {}

tCtrlSkinBtnIcon::tCtrlSkinBtnIcon(QWidget* aParent, const tSkinBtnHost& aSkin, tVectorSymbolID aSymbol, double aScale)
    : tCtrlSkinBtn(aParent), fVectorSymbolID(aSymbol), fVectorSymbolScale(aScale)
{
    SetSkinBtnHost(&aSkin);
}

void tCtrlSkinBtnIcon::SetVectorSymbolID(tVectorSymbolID aSymbol)
{
    SetAndRepaint(fVectorSymbolID, aSymbol);
}

void tCtrlSkinBtnIcon::SetVectorSymbolScale(double aScale)
{
    SetAndRepaint(fVectorSymbolScale, aScale);
}

void tCtrlSkinBtnIcon::SetVectorSymbolOffset(QPointF aOffset)
{
    SetAndRepaint(fVectorSymbolOffset, aOffset);
}

void tCtrlSkinBtnIcon::CentreVectorSymbol()
{
    SetVectorSymbolOffset(-tVectorSymbols::Middle(fVectorSymbolID) * fVectorSymbolScale);
}

void tCtrlSkinBtnIcon::SetToolSymbolScale(double aScale)
{
    constexpr double cArrowScale = 1.6;
    const bool lArrow =
        fVectorSymbolID == tVectorSymbolID::vsArrowUp || fVectorSymbolID == tVectorSymbolID::vsArrowDown;
    SetVectorSymbolScale(lArrow ? cArrowScale : aScale);
    CentreVectorSymbol();
}

void tCtrlSkinBtnIcon::SetVectorSymbolHorizAlign(tVectorSymbolAlign aAlign)
{
    SetAndRepaint(fVectorSymbolHorizAlign, aAlign);
}

void tCtrlSkinBtnIcon::SetVectorSymbolVisible(bool aVisible)
{
    SetAndRepaint(fVectorSymbolVisible, aVisible);
}

Qt::Alignment tCtrlSkinBtnIcon::GetTextHorizAlign() const
{
    return fVectorSymbolHorizAlign == vsaLeading ? Qt::AlignLeft : tCtrlSkinBtn::GetTextHorizAlign();
}

void tCtrlSkinBtnIcon::InternalPaint(tCanvas& aCanvas)
{
    tCtrlSkinBtn::InternalPaint(aCanvas);
    if (!TextSettings()) {
        WarnInternal("tCtrlSkinBtnIcon.InternalPaint: fTextSettings not assigned");
    } else if (fVectorSymbolVisible) {
        const QPointF lOrigin = QPointF(SymbolAnchorX(), TargetRect().center().y()) + fVectorSymbolOffset;
        tVectorSymbols::DrawColor(aCanvas, lOrigin.x(), lOrigin.y(), fVectorSymbolScale, fVectorSymbolID,
                                  StateTextColor());
    }
}

double tCtrlSkinBtnIcon::SymbolAnchorX() const
{
    switch (fVectorSymbolHorizAlign) {
    case vsaLeading: return TargetRect().left();
    case vsaTrailing: return TargetRect().right();
    case vsaTextLeading: return MeasureTextRect().left();
    case vsaTextTrailing: return MeasureTextRect().right();
    default: return TargetRect().center().x();
    }
}
