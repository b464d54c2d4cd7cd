#pragma once

#include "controls/base/control_base.h"
#include "controls/icons/vector_symbol_id.h"
#include "foundation/deferred.h"

#include <functional>

class tCtrlSkinBtnIcon;
struct tSkinBtnHost;

/// May replace aCustomText, which arrives as the formatted value.
using tCustomTextEvent = std::function<void(int aValue, QString& aCustomText)>;

/// A whole number between a minus and a plus button. It also follows the arrow keys and a vertical drag.
class tCtrlStepperBase : public tCtrlBase {
    Q_OBJECT

public:
    ~tCtrlStepperBase() override;

    int Value() const { return fValue; }
    /// Kept within the range; where the bounds cross, the minimum wins.
    void SetValue(int aValue);
    int ValueMin() const { return fValueMin; }
    void SetValueMin(int aMin);
    int ValueMax() const { return fValueMax; }
    void SetValueMax(int aMax);
    int ValueStep() const { return fValueStep; }
    void SetValueStep(int aStep) { fValueStep = aStep; }

    /// A pattern of OSFormat. The label shows it at once, without asking for a custom text.
    void SetFormatString(const QString& aFormat);
    void SetOnCustomText(tCustomTextEvent aOnCustomText);
    void UpdateLabel();
    const QString& LabelText() const { return fLabelText; }

    void SetFontSize(double aSize);
    tAlphaColor BackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(tAlphaColor aColor);

    /// Their tags are the directions, -1 and +1.
    tCtrlSkinBtnIcon* MinusButton() const { return fMinusButton; }
    tCtrlSkinBtnIcon* PlusButton() const { return fPlusButton; }

signals:
    void OnValueChanged();

protected:
    /// The size of the buttons at either end.
    struct tButtonLayout {
        int Width = 0;
        int VerticalMargin = 0;
        int TouchBorder = 0;
    };

    explicit tCtrlStepperBase(QWidget* aParent);

    void SetButtonLayout(tButtonLayout aLayout);
    void Step(int aCount);
    void StartRepeat(int aDirection);
    void StopRepeat() { fTimerRepeatClick.Stop(); }

    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    tCtrlSkinBtnIcon* CreateStepButton(tVectorSymbolID aSymbol, int aDirection);
    void ArrangeButtons();
    void RepeatTick();
    /// The step as a divisor.
    int NonZeroStep() const { return fValueStep == 0 ? 1 : fValueStep; }

    tCtrlSkinBtnIcon* fMinusButton;
    tCtrlSkinBtnIcon* fPlusButton;
    tButtonLayout fButtonLayout;
    tTimer fTimerRepeatClick;
    tCustomTextEvent fOnCustomText;
    QString fFormatString = "%d";
    QString fLabelText;
    double fFontSize = 16;
    tAlphaColor fFontColor = colors::cWhite;
    tAlphaColor fBackgroundColor = 0x6F000000;
    int fValue = 50;
    int fValueMin = 0;
    int fValueMax = 100;
    int fValueStep = 1;
    int fRepeatDirection = 0;
    int fDragBeginValue = 0;
    double fMouseDownY = 0;
};

/// The stepper in the program's ordinary look. A button steps when it is released, and repeats while it is held.
class tCtrlStepper : public tCtrlStepperBase {
    Q_OBJECT

public:
    explicit tCtrlStepper(QWidget* aParent = nullptr);
};

enum class tStepperButtonStyle {
    sbsDefault,     ///< small buttons that stand alone
    sbsPosInGroup,  ///< the buttons are the round ends of the control
};

/// A smaller stepper whose buttons need a skin. A button steps when it is pressed, and repeats while it is held.
class tCtrlStepperCustom : public tCtrlStepperBase {
    Q_OBJECT

public:
    explicit tCtrlStepperCustom(QWidget* aParent = nullptr);

    const tSkinBtnHost* SkinBtnHost() const;
    void SetSkinBtnHost(const tSkinBtnHost* aHost);
    tStepperButtonStyle ButtonStyle() const { return fButtonStyle; }
    void SetButtonStyle(tStepperButtonStyle aStyle);

private:
    void ApplyButtonStyle();
    void ButtonStateChanged(int aDirection, tSkinState aState);

    tStepperButtonStyle fButtonStyle = tStepperButtonStyle::sbsDefault;
};
