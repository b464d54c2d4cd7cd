#pragma once

#include "controls/icons/vector_symbol_id.h"
#include "foundation/geometry.h"
#include "music/music_defs.h"

#include <optional>

class QImage;
class tCanvas;

/// The hit area of a key, a string or a fret.
struct tRectObject {
    tRect Rect;
    int MidiTone = cNoTone;

    int Left() const { return Rect.Left; }
    int Top() const { return Rect.Top; }
    int Width() const { return Rect.Width(); }
    int Height() const { return Rect.Height(); }
    /// These two keep the size.
    void SetLeft(int aLeft) { Rect = Rect.Translated(aLeft - Rect.Left, 0); }
    void SetTop(int aTop) { Rect = Rect.Translated(0, aTop - Rect.Top); }
    /// These two move the right or bottom edge.
    void SetWidth(int aWidth) { Rect.Right = Rect.Left + aWidth; }
    void SetHeight(int aHeight) { Rect.Bottom = Rect.Top + aHeight; }
};

struct tFretRect : tRectObject {};

/// Repeats the picture, unscaled, from the target's top left corner on. The last tiles are cut off.
void TileBitmap(tCanvas& aCanvas, const QRectF& aTarget, const QImage& aBitmap);

// These answer aInner, moved; unmoved when either rectangle is empty.
tRect CenterRectHorz(const tRect& aOuter, const tRect& aInner);
tRect CenterRectVert(const tRect& aOuter, const tRect& aInner);
tRect CenterRectInRect(const tRect& aOuter, const tRect& aInner);
tRect AlignRectBottom(const tRect& aOuter, const tRect& aInner);

/// The mark that an evaluated note shows below it; none for a note that is not evaluated.
std::optional<tVectorSymbolID> EvaluationSymbol(tNoteEvaluation aEvaluation);
