#include "instruments/base/framed_control.h"

#include "controls/base/canvas.h"

tCtrlBackground::tCtrlBackground(QWidget* aParent) : tCtrlDoubleBuffer(aParent) {}

void tCtrlBackground::SetBackground(const tImagesBackground* aBackground)
{
    if (aBackground == fBackground)
        return;
    if (fBackground)
        fBackground->disconnect(this);
    fBackground = aBackground;
    if (fBackground)
        connect(fBackground, &QObject::destroyed, this, qOverload<>(&QWidget::update));
    InvalidateAll();
}

void tCtrlBackground::InternalPaint(tCanvas& aCanvas)
{
    if (fBackground) {
        fBackground->Draw(aCanvas, *this);
    } else {
        aCanvas.SetFill(colors::cBlack);
        aCanvas.FillRect(rect());
    }
    emit OnPaint(aCanvas);
}

void tCtrlBackground::resizeEvent(QResizeEvent* aEvent)
{
    tCtrlDoubleBuffer::resizeEvent(aEvent);
    Resized();
}

void tCtrlBackground::enterEvent(QEnterEvent*)
{
    fMouseEntered = true;
}

void tCtrlBackground::leaveEvent(QEvent*)
{
    fMouseEntered = false;
}

tCtrlFramed::tCtrlFramed(QWidget* aParent) : tCtrlBackground(aParent) {}

void tCtrlFramed::SetFrames(tImagesFrame* aFrames)
{
    if (aFrames == fFrames)
        return;
    if (fFrames)
        fFrames->disconnect(this);
    fFrames = aFrames;
    if (fFrames) {
        connect(fFrames, &tImagesFrame::OnClientChanged, this, &tCtrlFramed::FramesChanged);
        connect(fFrames, &tImagesFrame::OnFrameChanged, this, &tCtrlFramed::FramesChanged);
        // Queued: the set may be going down together with the control.
        connect(fFrames, &QObject::destroyed, this, &tCtrlFramed::FramesChanged, Qt::QueuedConnection);
    }
    FramesChanged();
}

void tCtrlFramed::FramesChanged()
{
    Resized();
    InvalidateAll();
}

bool tCtrlFramed::HasFramePicture() const
{
    return fFrames && !fFrames->FrameImage().isNull();
}

void tCtrlFramed::Resized()
{
    if (HasFramePicture())
        fFrameRects = fFrames->FindClientRect(tRect::From(rect()));
    else
        fFrameRects.ResetToClient(tRect::From(rect()));
}

void tCtrlFramed::InternalPaint(tCanvas& aCanvas)
{
    if (!HasFramePicture()) {
        tCtrlBackground::InternalPaint(aCanvas);
        PaintClient(aCanvas, tRect::From(rect()));
        return;
    }
    if (Background()) {
        using enum tFrameHorzParts;
        using enum tFrameVertParts;
        // What shows around the frame continues the parent's background.
        for (const tRect& lSide : {fFrameRects.frTop[fhUnion], fFrameRects.frLeft[fvUnion],
                                   fFrameRects.frBottom[fhUnion], fFrameRects.frRight[fvUnion]})
            Background()->Draw(aCanvas, lSide.Translated(x(), y()), lSide);
    }
    fFrames->Draw(aCanvas, fFrameRects);
    PaintClient(aCanvas, fFrameRects.frClient);
}

void tCtrlFramed::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    if (fBackgroundInterior)
        fBackgroundInterior->Draw(aCanvas, {}, aClientRect);
}
