#pragma once

#include "controls/base/colors.h"
#include "foundation/geometry.h"

#include <QImage>
#include <QObject>

class tCanvas;

/// The ground of one or more instruments: a picture or, while there is none, a colour.
class tImagesBackground : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Unless `Stretched`, aTarget gets the part of the picture that starts where aSource does; controls that pass
    /// their place in a common parent so share one continuous picture.
    void Draw(tCanvas& aCanvas, const tRect& aSource, const tRect& aTarget) const;
    /// Over the whole control, the picture starting at its top left.
    void Draw(tCanvas& aCanvas, const QWidget& aControl) const;

    QImage Picture;
    tAlphaColor Color = 0xFF00FFFF;
    bool Stretched = false;
};
