#include "controls/icons/vector_symbol_control.h"

#include "controls/icons/vector_symbols.h"

void tCtrlVectorSymbol::InternalPaint(tCanvas& aCanvas)
{
    const QPointF lOrigin = TargetRect().center() + fVectorSymbolOffset;
    tVectorSymbols::DrawColor(aCanvas, lOrigin.x(), lOrigin.y(), fVectorSymbolScale, fVectorSymbolID,
                              fVectorSymbolColor);
}
