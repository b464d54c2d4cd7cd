#pragma once

#include "controls/base/colors.h"
#include "foundation/basic_defs.h"
#include "foundation/geometry.h"

#include <QObject>
#include <QString>

class tCanvas;

/// The marks that instruments put on their tones: the tone under the mouse, a dragged tone, the first tone of a
/// question, and the tiles of an answer with their evaluation.
class tImagesTone : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void DrawHover(tCanvas& aCanvas, const tRect& aRect) const;
    virtual void DrawDrag(tCanvas& aCanvas, const tRect& aRect) const;
    /// A tile for a tone of the answer; an unselected one is only a cross.
    virtual void DrawToneIcon(tCanvas& aCanvas, const tRect& aRect, tQuestionRelation aIconType) const;
    /// Centred in aRect; aBold and aItalic add to the plain face.
    virtual void DrawToneName(tCanvas& aCanvas, const tRect& aRect, const QString& aToneName, tAlphaColor aFontColor,
                              bool aBold = false, bool aItalic = false) const;
    /// A circled "1", as large as aRect is high.
    static void DrawFirstTone(tCanvas& aCanvas, const tRect& aRect);

    tAlphaColor HoverColor = 0xFF0000FF;
    tAlphaColor DragColor = 0xFF0000FF;
    /// For the name that an instrument writes on a dragged tone.
    tAlphaColor DragFontColor = colors::cTransparent;
};
