#pragma once

#include "controls/base/colors.h"
#include "controls/base/control_base.h"
#include "controls/icons/vector_symbol_id.h"

/// Shows one icon, with its origin in the middle of the control plus the offset.
class tCtrlVectorSymbol : public tCtrlBase {
    Q_OBJECT

public:
    explicit tCtrlVectorSymbol(QWidget* aParent = nullptr, tVectorSymbolID aSymbol = tVectorSymbolID::vsNone)
        : tCtrlBase(aParent), fVectorSymbolID(aSymbol)
    {
    }

    tVectorSymbolID VectorSymbolID() const { return fVectorSymbolID; }
    void SetVectorSymbolID(tVectorSymbolID aSymbol) { SetAndRepaint(fVectorSymbolID, aSymbol); }
    void SetVectorSymbolScale(double aScale) { SetAndRepaint(fVectorSymbolScale, aScale); }
    void SetVectorSymbolOffset(QPointF aOffset) { SetAndRepaint(fVectorSymbolOffset, aOffset); }

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    tVectorSymbolID fVectorSymbolID;
    double fVectorSymbolScale = 1;
    QPointF fVectorSymbolOffset;
    tAlphaColor fVectorSymbolColor = colors::cBlack;
};
