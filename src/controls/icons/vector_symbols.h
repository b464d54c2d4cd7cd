#pragma once

#include "controls/base/colors.h"
#include "controls/icons/vector_symbol_id.h"

#include <QImage>
#include <QPointF>

class tCanvas;

/// Draws the icons. The scale applies to their shape and not to the thickness of their lines.
/// The canvas keeps its fill and stroke.
class tVectorSymbols {
public:
    /// Draws the icon in its own colours, with its origin at (aX, aY).
    static void Draw(tCanvas& aCanvas, double aX, double aY, double aScale, tVectorSymbolID aSymbol);
    /// Draws it in aColor. A gradient then runs from aColor down to its own lower colour.
    static void DrawColor(tCanvas& aCanvas, double aX, double aY, double aScale, tVectorSymbolID aSymbol,
                          tAlphaColor aColor);
    /// The middle of the icon's outline, unscaled. Some icons stand beside their origin: an offset of minus this,
    /// times the scale, puts their middle there.
    static QPointF Middle(tVectorSymbolID aSymbol);
    /// A transparent picture with the icon's origin at (aX, aY) from its centre.
    static QImage GetRenderedBitmap(int aWidth, int aHeight, double aX, double aY, double aScale,
                                    tVectorSymbolID aSymbol);
};

/// For drawing many icons at one scale.
class tInstVectorSymbols : public tVectorSymbols {
public:
    double Scaling() const { return fScaling; }
    void SetScaling(double aScaling) { fScaling = aScaling; }
    void DrawSymbol(tCanvas& aCanvas, double aX, double aY, tVectorSymbolID aSymbol) const
    {
        Draw(aCanvas, aX, aY, fScaling, aSymbol);
    }

private:
    double fScaling = 1;
};
