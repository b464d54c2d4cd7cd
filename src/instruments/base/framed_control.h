#pragma once

#include "controls/base/control_base.h"
#include "instruments/images/images_background.h"
#include "instruments/images/images_frame.h"

#include <QPointer>

/// A control that paints a background set, or black, under what it draws. Image sets are never owned, and may be
/// destroyed first.
class tCtrlBackground : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlBackground(QWidget* aParent = nullptr);

    const tImagesBackground* Background() const { return fBackground; }
    /// Repaints when it changes.
    void SetBackground(const tImagesBackground* aBackground);
    bool MouseEntered() const { return fMouseEntered; }
    void InvalidateAll() { FullRepaint(); }

signals:
    /// The background has been painted.
    void OnPaint(tCanvas& aCanvas);

protected:
    /// After every change of size. Qt tells a hidden control only when it is shown.
    virtual void Resized() {}
    /// For a leave that Qt does not report: it sends none while a mouse button is held.
    void SetMouseEntered(bool aValue) { fMouseEntered = aValue; }

    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    QPointer<const tImagesBackground> fBackground;
    bool fMouseEntered = false;
};

/// A client area inside a frame; without a frame picture it is the whole control.
class tCtrlFramed : public tCtrlBackground {
    Q_OBJECT

public:
    explicit tCtrlFramed(QWidget* aParent = nullptr);

    const tImagesBackground* BackgroundInterior() const { return fBackgroundInterior; }
    void SetBackgroundInterior(const tImagesBackground* aBackground) { fBackgroundInterior = aBackground; }
    tImagesFrame* Frames() const { return fFrames; }
    virtual void SetFrames(tImagesFrame* aFrames);
    const tFrameRects& FrameRects() const { return fFrameRects; }

protected:
    /// The frame set was replaced, changed or destroyed.
    virtual void FramesChanged();
    /// Paints the interior background.
    virtual void PaintClient(tCanvas& aCanvas, const tRect& aClientRect);

    void Resized() override;
    void InternalPaint(tCanvas& aCanvas) override;

private:
    bool HasFramePicture() const;

    QPointer<const tImagesBackground> fBackgroundInterior;
    QPointer<tImagesFrame> fFrames;
    tFrameRects fFrameRects;
};
