#pragma once

#include "controls/base/control_base.h"
#include "controls/skins/skin.h"

#include <QAction>
#include <QPointer>

/// A button in a row or column rounds only the corners at the group's ends.
enum class tButtonPosInGroup { pigAlone, pigLeft, pigMiddleHoriz, pigRight, pigTop, pigMiddleVert, pigBottom };

enum class tButtonNavigation {
    bnNone,
    bnLeftArrow,
    bnRightArrow,
    bnUpArrow,
    bnDownArrow,
    bnTabFwd,
    bnTabBwd,
    bnSpace,
    bnReceiveFocus,
};

/// A button painted from a skin or, without one, from a strip of four pictures: normal, down, hover, disabled.
/// It takes no focus unless it is given a focus policy. A click does not change Checked.
class tCtrlSkinBtnBase : public tCtrlBase {
    Q_OBJECT

public:
    /// aTextSettings, when given, must outlive the button.
    explicit tCtrlSkinBtnBase(QWidget* aParent = nullptr, const tSBTextSettings* aTextSettings = nullptr);

    const tSkinBtnHost* SkinBtnHost() const { return fSkinBtnHost; }
    /// The first skin also gives the text settings, which a later one does not replace. Does not repaint.
    void SetSkinBtnHost(const tSkinBtnHost* aHost);
    const tSBTextSettings* TextSettings() const { return fTextSettings; }

    const QString& Text() const { return fText; }
    void SetText(const QString& aText);
    /// A second text, always in the normal colour, that hangs TextAdditionalYpos below the top of the text area.
    const QString& TextAdditional() const { return fTextAdditional; }
    void SetTextAdditional(const QString& aText);
    void SetTextAdditionalYpos(int aY);
    /// A caption wider than this is drawn cut short with an ellipsis, and the whole of it becomes the hint. 0, the
    /// default, never cuts.
    void SetTextElideWidth(double aWidth);
    /// The caption as it is drawn.
    QString ShownText() const;
    /// The tool tip, or where there is none and the caption is cut short, the whole caption.
    QString Hint() const;

    bool Checked() const { return fChecked; }
    void SetChecked(bool aChecked);

    const QImage& Image() const { return fButtonImage; }
    void SetImage(const QImage& aStrip);
    void SetImageScaling(double aScaling);
    /// Widens a frame of 48 pixels to the button by stretching its middle 8.
    void SetStretchImage(bool aStretch);

    /// A picture that is drawn centred over the background.
    const QImage& IconImage() const { return fIconImage; }
    void SetIconImage(const QImage& aIcon);
    void SetIconImageOffset(QPointF aOffset);

    tButtonPosInGroup ButtonPosInGroup() const { return fButtonPosInGroup; }
    void SetButtonPosInGroup(tButtonPosInGroup aPosition);
    /// How far inside each edge the focus rectangle lies.
    void SetFocusRectIndent(const QMarginsF& aIndent);

    QAction* Action() const { return fAction; }
    /// From now on the button follows the action's text, tool tip and states, and a click triggers it.
    void SetAction(QAction* aAction);
    /// Shows the action's text as the tool tip and not as the caption.
    bool ActionTextLinksToHint() const { return fActionTextLinksToHint; }
    void SetActionTextLinksToHint(bool aLinksToHint);

    /// Sizes the button to one frame of its strip plus the offsets, or to the default size without a strip.
    void SetButtonSizeFromImage(double aWidthOffset, double aHeightOffset);
    void SetButtonWidthFromText(int aMinWidth);

    void Click() override;

signals:
    /// Raised when a navigation key goes down and when it comes up; aButtonID is the Tag.
    /// A button with a listener leaves it to the listener to move the focus on Tab.
    void OnButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent);

protected:
    /// A frame of the strip, in pixels.
    struct tStripFrame {
        int Width;
        int Offset;
    };

    virtual Qt::Alignment GetTextHorizAlign() const;
    virtual tStripFrame GetButtonImageOffset(tSkinState aState) const;

    /// The state that is painted: a checked button at rest looks pressed.
    tSkinState EffectiveState() const;
    /// The caption's colour in the effective state; black without text settings.
    tAlphaColor StateTextColor() const;
    QRectF GetTextRect() const;
    /// What the caption covers of the text rectangle.
    QRectF MeasureTextRect() const;

    void InternalPaint(tCanvas& aCanvas) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    bool event(QEvent* aEvent) override;

    double fScaleFactor = 1;  ///< for buttons that draw music

private:
    void FollowAction();
    tButtonNavigation NavigationOf(const QKeyEvent& aEvent) const;
    void PaintBackground(tCanvas& aCanvas) const;
    void PaintStripFrame(tCanvas& aCanvas) const;
    void PaintIcon(tCanvas& aCanvas) const;
    void PaintTexts(tCanvas& aCanvas) const;
    void PaintFocusRect(tCanvas& aCanvas) const;

    const tSkinBtnHost* fSkinBtnHost = nullptr;
    const tSBTextSettings* fTextSettings;
    QPointer<QAction> fAction;
    QImage fButtonImage;
    QImage fIconImage;
    QPointF fIconImageOffset;
    QMarginsF fFocusRectIndent{4, 4, 4, 4};
    QString fText;
    QString fTextAdditional;
    double fImageScaling = 1;
    int fTextAddY = 0;
    double fTextElideWidth = 0;
    tButtonPosInGroup fButtonPosInGroup = tButtonPosInGroup::pigAlone;
    bool fChecked = false;
    bool fStretchButtonImage = false;
    bool fActionTextLinksToHint = false;
    bool fSpaceIsDown = false;
};

/// The ordinary skinned button of the screens.
class tCtrlSkinBtn : public tCtrlSkinBtnBase {
    Q_OBJECT

public:
    using tCtrlSkinBtnBase::tCtrlSkinBtnBase;
};

/// A skinned button that takes the keyboard focus.
class tCtrlSkinBtnInternal : public tCtrlSkinBtnBase {
    Q_OBJECT

public:
    explicit tCtrlSkinBtnInternal(QWidget* aParent = nullptr, const tSBTextSettings* aTextSettings = nullptr);
};

/// A toggle whose strip has five pictures: normal, down or checked, checked hover, hover, disabled.
class tCtrlSkinBtn5State : public tCtrlSkinBtnBase {
    Q_OBJECT

public:
    using tCtrlSkinBtnBase::tCtrlSkinBtnBase;

protected:
    tStripFrame GetButtonImageOffset(tSkinState aState) const override;
};
