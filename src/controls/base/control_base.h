#pragma once

#include "controls/base/skin_state.h"

#include <QImage>
#include <QWidget>

class tCanvas;

/// Base of the controls that paint themselves, directly or through an off-screen picture.
/// An exception from painting, or from a handler of the control's input, is reported and goes no further.
/// Inner padding is the widget's contentsMargins(); the mouse is always tracked.
class tCtrlDoubleBuffer : public QWidget {
    Q_OBJECT

public:
    explicit tCtrlDoubleBuffer(QWidget* aParent = nullptr);

    /// While buffered, InternalPaint runs only after FullRepaint or a change of size.
    void SetDoubleBufferEnabled(bool aEnabled);
    /// To be called whenever the look changes: update() alone would show the old buffer again.
    void FullRepaint();

    /// Where InternalPaint draws, in logical units.
    QRectF TargetRect() const;
    /// Keeps a border of the widget unpainted, so that a small control is easier to hit.
    void SetTouchTargetExpansion(int aBorder);

    /// Resizes the control, and makes that the size which it asks of a layout.
    void SetPreferredSize(QSize aSize);
    QSize sizeHint() const override { return fPreferredSize; }

    /// A number for the owner's use.
    int Tag() const { return fTag; }
    void SetTag(int aTag) { fTag = aTag; }

    /// Hides the focus mark until the focus has left, as for a control that was reached with the mouse.
    void SetDisableFocusEffect(bool aDisable);
    bool ShowsFocusEffect() const { return hasFocus() && !fDisableFocusEffect; }

protected:
    /// Always in logical units: the canvas is already scaled to the screen or the buffer.
    virtual void InternalPaint(tCanvas& aCanvas);

    /// The body of a setter whose value shows.
    template <typename T>
    void SetAndRepaint(T& aField, const T& aValue)
    {
        if (aField != aValue) {
            aField = aValue;
            FullRepaint();
        }
    }
    /// Tab or Shift+Tab going down. Qt moves the focus on these unless event() takes them.
    static bool IsTabPress(const QEvent& aEvent);

    bool event(QEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    void PaintWith(QPainter& aPainter);
    void RenderBuffer(QSize aPixels);

    QImage fBufferBitmap;
    QSize fPreferredSize;
    int fTouchTargetExpansion = 0;
    int fTag = 0;
    bool fDoubleBufferEnabled = false;
    bool fNeedsRender = true;
    bool fDisableFocusEffect = false;
};

/// A control whose look follows the mouse and the enabled state.
/// Moves without a pressed button go on to the parent, so that a list row can follow the hover.
class tCtrlBase : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlBase(QWidget* aParent = nullptr);

    tSkinState CurrentState() const { return fCurrentState; }
    void SetCurrentState(tSkinState aState);

    /// Acts as a press and release of the left button do. A disabled control ignores it.
    virtual void Click();

signals:
    void OnStateChange(tSkinState aNewState);
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    virtual void StateChanged();
    /// The left button went down on the control and has not come up yet.
    bool MouseIsDown() const { return fMouseIsDown; }
    /// Forgets the press without a click, for when something else takes the mouse.
    void CancelPress();

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    tSkinState RestingState() const;

    tSkinState fCurrentState;
    bool fMouseIsDown = false;
};
