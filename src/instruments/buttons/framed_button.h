#pragma once

#include "controls/buttons/skin_button.h"
#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "music/lists/keyboard_shortcut.h"
#include "music/music_defs.h"

#include <QPointer>

/// The rounded plate behind an answer button that shows its evaluation, and an optional outline for a second one.
class tButtonFrame : public QWidget {
    Q_OBJECT

public:
    explicit tButtonFrame(QWidget* aParent);

    tAlphaColor FillColor() const { return fFillColor; }
    void SetFillColor(tAlphaColor aColor);
    /// Transparent for none.
    void SetOutlineColor(tAlphaColor aColor);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    tAlphaColor fFillColor;
    tAlphaColor fOutlineColor = 0;
};

/// An answer button with a coloured frame around it that shows its evaluation and can blink, and a shortcut key.
/// The frame is a sibling behind the button, so that it can stand out of the button's bounds.
class tCtrlSkinBtnFramed : public tCtrlSkinBtnInternal {
    Q_OBJECT

public:
    static constexpr int cBlinkIntervalMs = 250;

    explicit tCtrlSkinBtnFramed(QWidget* aParent, const tSBTextSettings* aTextSettings = nullptr);
    ~tCtrlSkinBtnFramed() override;

    /// Moves the frame along, also while the button is hidden and hears of no move.
    void SetBounds(const QRect& aBounds);
    /// How far the frame stands out on each side.
    int FrameThickness() const { return fFrameThickness; }
    void SetFrameThickness(int aValue);
    tQuestionRelation QuestionRelation() const { return fQuestionRelation; }
    /// Stops a blink.
    virtual void SetQuestionRelation(tQuestionRelation aValue);
    tKeyboardShortCut& KeyboardShortcut() { return fKeyboardShortCut; }
    const tKeyboardShortCut& KeyboardShortcut() const { return fKeyboardShortCut; }

    /// Shows and hides the frame twice; afterwards it follows the relation again.
    void Blink();
    bool IsBlinking() const { return fBlinkTimer.IsRunning(); }
    const tButtonFrame* Frame() const { return fFrame; }
    bool FrameVisible() const { return fFrame && !fFrame->isHidden(); }

signals:
    /// Any button, with the position in the button.
    void OnMouseDown(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift,
                     QPointF aPosition);
    void OnMouseUp(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers aShift,
                   QPointF aPosition);

protected:
    virtual void BlinkTimerOnTimer();
    tButtonFrame* FrameShape() const { return fFrame; }
    /// The frame shows while the button does and has a relation.
    void UpdateFrameVisibility();

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void moveEvent(QMoveEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    void PlaceFrame();

    QPointer<tButtonFrame> fFrame;
    tTimer fBlinkTimer;
    int fBlinkTicks = 0;  ///< never reset: a blink that follows an interrupted one ends at the next fourth tick
    int fFrameThickness = 3;
    tQuestionRelation fQuestionRelation = tQuestionRelation::qrNotSelected;
    tKeyboardShortCut fKeyboardShortCut;
};
