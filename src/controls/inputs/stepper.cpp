#include "controls/inputs/stepper.h"

#include "controls/buttons/icon_button.h"
#include "foundation/events.h"
#include "foundation/format.h"
#include "foundation/numeric.h"

#include <QKeyEvent>

#include <utility>

using enum tButtonPosInGroup;
using enum tSkinState;

namespace {

constexpr QSize cStepperSize(100, 25);
constexpr int cCustomHeight = 22;
constexpr int cCustomTouchBorder = 4;

constexpr int cFirstRepeatMs = 500;
constexpr int cFastestRepeatMs = 100;
constexpr double cRepeatAcceleration = 0.9;
/// The share of the range that one pixel of a drag covers.
constexpr double cRangePerPixel = 0.004;
constexpr double cDisabledOpacity = 0.4;

/// A held button strides through high values.
int RepeatMultiplier(int aSteps)
{
    return aSteps <= 100 ? 1 : aSteps < 300 ? 2 : 5;
}

const tSkinBtnHost& StepButtonSkin()
{
    static const tSkinBtnHost cSkin{
        .XRadius = 5,
        .YRadius = 5,
        .StateFill = {ToQColor(0xFF46546B), ToQColor(colors::cBlue), ToQColor(0x6046546B), ToQColor(0xFF5A6B87)},
        .StateStroke = tPerSkinState<tSkinStroke>::All({}),
        .TextSettings = {{colors::cWhite, colors::cWhite, 0xFF808080, colors::cWhite}}};
    return cSkin;
}

}  // namespace

tCtrlStepperBase::tCtrlStepperBase(QWidget* aParent)
    : tCtrlBase(aParent), fMinusButton(CreateStepButton(tVectorSymbolID::vsMinus, -1)),
      fPlusButton(CreateStepButton(tVectorSymbolID::vsPlus, +1)), fTimerRepeatClick([this] { RepeatTick(); })
{
    SetPreferredSize(cStepperSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SplitVCursor);
    UpdateLabel();
}

tCtrlStepperBase::~tCtrlStepperBase()
{
    // The buttons are hidden, and so change state, after this object's members are gone.
    fMinusButton->disconnect(this);
    fPlusButton->disconnect(this);
}

tCtrlSkinBtnIcon* tCtrlStepperBase::CreateStepButton(tVectorSymbolID aSymbol, int aDirection)
{
    auto* lButton = new tCtrlSkinBtnIcon(this);
    lButton->SetVectorSymbolID(aSymbol);
    lButton->SetTag(aDirection);
    lButton->setCursor(Qt::ArrowCursor);
    // A click on a button gives the stepper the focus, which then is no reason to show it.
    connect(lButton, &tCtrlBase::OnStateChange, this, [this](tSkinState aState) {
        if (aState == bsDown && hasFocus())
            SetDisableFocusEffect(true);
    });
    return lButton;
}

void tCtrlStepperBase::SetValue(int aValue)
{
    const int lValue = Clamp(aValue, fValueMin, fValueMax);
    if (std::exchange(fValue, lValue) == lValue)
        return;
    UpdateLabel();
    emit OnValueChanged();
}

void tCtrlStepperBase::SetValueMin(int aMin)
{
    fValueMin = aMin;
    if (fValue < aMin)
        SetValue(aMin);
}

void tCtrlStepperBase::SetValueMax(int aMax)
{
    fValueMax = aMax;
    if (fValue > aMax)
        SetValue(aMax);
}

void tCtrlStepperBase::SetFormatString(const QString& aFormat)
{
    fFormatString = aFormat;
    SetAndRepaint(fLabelText, OSFormat(fFormatString, fValue));
}

void tCtrlStepperBase::SetOnCustomText(tCustomTextEvent aOnCustomText)
{
    fOnCustomText = std::move(aOnCustomText);
    UpdateLabel();
}

void tCtrlStepperBase::UpdateLabel()
{
    QString lText = OSFormat(fFormatString, fValue);
    CallIfSet(fOnCustomText, fValue, lText);
    SetAndRepaint(fLabelText, lText);
}

void tCtrlStepperBase::SetFontSize(double aSize)
{
    SetAndRepaint(fFontSize, aSize);
}

void tCtrlStepperBase::SetBackgroundColor(tAlphaColor aColor)
{
    SetAndRepaint(fBackgroundColor, aColor);
}

void tCtrlStepperBase::SetButtonLayout(tButtonLayout aLayout)
{
    fButtonLayout = aLayout;
    ArrangeButtons();
    FullRepaint();
}

void tCtrlStepperBase::ArrangeButtons()
{
    const auto [lWidth, lMargin, lBorder] = fButtonLayout;
    const QRect lLeft = QRect(0, lMargin, lWidth, height() - 2 * lMargin) + (QMargins() + lBorder);
    fMinusButton->SetTouchTargetExpansion(lBorder);
    fMinusButton->setGeometry(lLeft);
    fPlusButton->SetTouchTargetExpansion(lBorder);
    fPlusButton->setGeometry(lLeft.translated(width() - lWidth, 0));
}

void tCtrlStepperBase::Step(int aCount)
{
    SetValue(fValue + aCount * fValueStep);
}

void tCtrlStepperBase::StartRepeat(int aDirection)
{
    fRepeatDirection = aDirection;
    fTimerRepeatClick.Start(cFirstRepeatMs);
}

void tCtrlStepperBase::RepeatTick()
{
    // The step comes last: its listener may disable the stepper, which stops the timer.
    if (fTimerRepeatClick.Interval() > cFastestRepeatMs)
        fTimerRepeatClick.Start(Round(cRepeatAcceleration * fTimerRepeatClick.Interval()));
    Step(RepeatMultiplier(fValue / NonZeroStep()) * fRepeatDirection);
}

void tCtrlStepperBase::InternalPaint(tCanvas& aCanvas)
{
    const QRectF lRect = TargetRect().adjusted(fButtonLayout.Width, 0, -fButtonLayout.Width, 0);
    aCanvas.SetFill(fBackgroundColor);
    aCanvas.FillRect(lRect);

    // On a ground of the focus colour itself, the focused value shows in black instead of vanishing.
    const tAlphaColor lFocusColor = fBackgroundColor == colors::cOrange ? colors::cBlack : colors::cOrange;
    const tAlphaColor lColor = ShowsFocusEffect() ? lFocusColor : fFontColor;
    aCanvas.SetFill(isEnabled() ? lColor : ColorWithOpacity(lColor, cDisabledOpacity));
    aCanvas.SetFontSize(fFontSize);
    aCanvas.FillText(lRect, fLabelText, tTextWrap::SingleLine, Qt::AlignCenter);
}

void tCtrlStepperBase::resizeEvent(QResizeEvent* aEvent)
{
    ArrangeButtons();
    tCtrlBase::resizeEvent(aEvent);
}

void tCtrlStepperBase::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: Step(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: Step(+1); break;
    default: aEvent->ignore();
    }
}

void tCtrlStepperBase::mousePressEvent(QMouseEvent* aEvent)
{
    fDragBeginValue = fValue;
    fMouseDownY = aEvent->position().y();
    tCtrlBase::mousePressEvent(aEvent);
}

void tCtrlStepperBase::mouseMoveEvent(QMouseEvent* aEvent)
{
    tCtrlBase::mouseMoveEvent(aEvent);
    if (MouseIsDown()) {
        const int lSteps = (fValueMax - fValueMin) / NonZeroStep();
        SetValue(fDragBeginValue
                 + fValueStep * Round(lSteps * cRangePerPixel * (fMouseDownY - aEvent->position().y())));
    }
}

tCtrlStepper::tCtrlStepper(QWidget* aParent) : tCtrlStepperBase(aParent)
{
    SetButtonLayout({.Width = 25});
    MinusButton()->SetButtonPosInGroup(pigLeft);
    PlusButton()->SetButtonPosInGroup(pigRight);
    for (tCtrlSkinBtnIcon* lButton : {MinusButton(), PlusButton()}) {
        const int lDirection = lButton->Tag();
        lButton->SetSkinBtnHost(&StepButtonSkin());
        connect(lButton, &tCtrlBase::OnClick, this, [this, lDirection] { Step(lDirection); });
        connect(lButton, &tCtrlBase::OnStateChange, this,
                [this, lDirection](tSkinState aState) { aState == bsDown ? StartRepeat(lDirection) : StopRepeat(); });
    }
}

tCtrlStepperCustom::tCtrlStepperCustom(QWidget* aParent) : tCtrlStepperBase(aParent)
{
    SetFontSize(12);
    for (tCtrlSkinBtnIcon* lButton : {MinusButton(), PlusButton()}) {
        lButton->SetVectorSymbolScale(0.6);
        connect(lButton, &tCtrlBase::OnStateChange, this,
                [this, lDirection = lButton->Tag()](tSkinState aState) { ButtonStateChanged(lDirection, aState); });
    }
    ApplyButtonStyle();
}

const tSkinBtnHost* tCtrlStepperCustom::SkinBtnHost() const
{
    return MinusButton()->SkinBtnHost();
}

void tCtrlStepperCustom::SetSkinBtnHost(const tSkinBtnHost* aHost)
{
    MinusButton()->SetSkinBtnHost(aHost);
    PlusButton()->SetSkinBtnHost(aHost);
}

void tCtrlStepperCustom::SetButtonStyle(tStepperButtonStyle aStyle)
{
    if (std::exchange(fButtonStyle, aStyle) != aStyle)
        ApplyButtonStyle();
}

void tCtrlStepperCustom::ApplyButtonStyle()
{
    const bool lInGroup = fButtonStyle == tStepperButtonStyle::sbsPosInGroup;
    SetPreferredSize({width(), cCustomHeight});
    MinusButton()->SetButtonPosInGroup(lInGroup ? pigLeft : pigAlone);
    PlusButton()->SetButtonPosInGroup(lInGroup ? pigRight : pigAlone);
    SetButtonLayout(lInGroup ? tButtonLayout{Round(0.95 * cCustomHeight), 0, cCustomTouchBorder}
                             : tButtonLayout{16, 3, cCustomTouchBorder});
}

void tCtrlStepperCustom::ButtonStateChanged(int aDirection, tSkinState aState)
{
    if (aState == bsDown) {
        StartRepeat(aDirection);
        Step(aDirection);
    } else if (aState != bsHover) {
        StopRepeat();
    }
}
