#pragma once

#include "foundation/enums.h"
#include "foundation/geometry.h"

#include <QImage>
#include <QObject>

class tCanvas;

enum class tFrameHorzParts { fhLeft, fhMid, fhRight, fhUnion };
enum class tFrameVertParts { fvTop, fvMid, fvBottom, fvUnion };
using tFrameHorzRects = tEnumArray<tFrameHorzParts, tRect>;
using tFrameVertRects = tEnumArray<tFrameVertParts, tRect>;

/// A frame around a client area. Each side has a piece that stretches between two that keep their size; the corners
/// belong to the top and the bottom.
struct tFrameRects {
    tRect frClient;
    tFrameVertRects frLeft{};
    tFrameHorzRects frTop{};
    tFrameVertRects frRight{};
    tFrameHorzRects frBottom{};

    /// No frame at all.
    void ResetToClient(const tRect& aClient) { *this = {aClient}; }
    /// With every coordinate halved.
    tFrameRects GetNonRetina() const;
};

/// A frame cut from one picture, whose interior is painted magenta (FF00FF). On each side of the interior a run of
/// cyan (00FFFF) marks the piece that stretches.
class tImagesFrame : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The picture has two pixels to a logical unit.
    bool IsRetina() const { return fIsRetina; }
    void SetIsRetina(bool aValue) { fIsRetina = aValue; }
    const QImage& FrameImage() const { return fFrameBitmap; }
    /// Set it before the frame is given to a control.
    void SetFrameImage(const QImage& aPicture);

    int TopHeight() const { return Logical(fFrameRects.frTop[tFrameHorzParts::fhUnion].Height()); }
    int BottomHeight() const { return Logical(fFrameRects.frBottom[tFrameHorzParts::fhUnion].Height()); }
    int LeftWidth() const { return Logical(fFrameRects.frLeft[tFrameVertParts::fvUnion].Width()); }
    int RightWidth() const { return Logical(fFrameRects.frRight[tFrameVertParts::fvUnion].Width()); }
    virtual int HeightMax() const { return 10000; }
    virtual int WidthMin() const { return LeftWidth() + RightWidth(); }

    /// The frame's pieces for a control of that size, in its own coordinates.
    tFrameRects FindClientRect(const tRect& aBounds) const;
    void Draw(tCanvas& aCanvas, const tFrameRects& aTarget) const;

signals:
    /// A control that uses the set lays itself out again on either.
    void OnClientChanged();
    void OnFrameChanged();

private:
    int Logical(int aPixels) const { return fIsRetina ? aPixels / 2 : aPixels; }

    QImage fFrameBitmap;
    tFrameRects fFrameRects;  ///< in the picture's pixels
    bool fIsRetina = false;
};
