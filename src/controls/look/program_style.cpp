#include "controls/look/program_style.h"

#include "controls/base/canvas.h"
#include "foundation/numeric.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr double cRadius = 5;
constexpr int cIndicatorSize = 16;
constexpr int cScrollBarExtent = 12;
constexpr int cMinScrollHandle = 28;
constexpr int cMinFieldHeight = 26;
constexpr int cTextPadding = 4;
constexpr int cMessageIconSize = 40;
constexpr double cDisabledOpacity = 0.4;

/// Draws one element, faded when it is disabled, and leaves the painter as it was.
class tElementPainter {
public:
    tElementPainter(QPainter& aPainter, const QStyleOption& aOption)
        : fGuard(aPainter), fCanvas(aPainter), fOption(aOption)
    {
        if (!Is(QStyle::State_Enabled))
            aPainter.setOpacity(aPainter.opacity() * cDisabledOpacity);
    }

    void Button()
    {
        fCanvas.SetFill(Color(QPalette::Button));
        fCanvas.FillRoundRect(fOption.rect, cRadius);
        const bool lPressed = Is(QStyle::State_Sunken) || Is(QStyle::State_On);
        fCanvas.SetFill(lPressed ? 0x38000000 : IsHovered() ? 0x24FFFFFF : colors::cTransparent);
        fCanvas.FillRoundRect(fOption.rect, cRadius);
        if (HasKeyboardFocus())
            Outline(Inset(2.5), cRadius - 2, ColorWithOpacity(Color(QPalette::ButtonText), 0.7));
    }

    void Field(bool aFramed)
    {
        fCanvas.SetFill(Color(QPalette::Base));
        fCanvas.FillRoundRect(fOption.rect, aFramed ? cRadius : 0);
        if (aFramed)
            Frame(cRadius);
    }

    void Frame(double aRadius)
    {
        Outline(Inset(0.5), aRadius,
                Is(QStyle::State_HasFocus) && aRadius > 0 ? colors::cOrange : Color(QPalette::Mid));
    }

    void Indicator(bool aRound)
    {
        QRectF lBox({}, QSizeF(1, 1) * std::min(fOption.rect.width(), fOption.rect.height()));
        lBox.moveCenter(QRectF(fOption.rect).center());
        const double lRadius = aRound ? lBox.width() / 2 : 3.5;
        const bool lMarked = Is(QStyle::State_On) || Is(QStyle::State_NoChange);
        fCanvas.SetFill(Color(lMarked ? QPalette::Highlight : QPalette::Base));
        fCanvas.FillRoundRect(lBox, lRadius);
        const tAlphaColor lEdge = ColorWithOpacity(Color(QPalette::Text), IsHovered() ? 0.9 : lMarked ? 0 : 0.5);
        Outline(lBox - (QMarginsF() + 0.5), lRadius - 0.5, HasKeyboardFocus() ? colors::cOrange : lEdge);

        const QPointF lCenter = lBox.center();
        if (lMarked && aRound)
            Disc(lCenter, 3.2, colors::cWhite);
        else if (Is(QStyle::State_NoChange))
            Polyline(lCenter, {{-4, 0}, {4, 0}}, colors::cWhite);
        else if (lMarked)
            Polyline(lCenter, {{-4, 0.3}, {-1.3, 3}, {4, -3}}, colors::cWhite);
    }

    void ComboBox(const QRectF& aArrow, bool aEditable)
    {
        aEditable ? Field(true) : Button();
        Polyline(aArrow.center(), {{-4, -2}, {0, 2}, {4, -2}},
                 Color(aEditable ? QPalette::Text : QPalette::ButtonText));
    }

    void ScrollHandle(const QRectF& aHandle, Qt::Orientation aOrientation)
    {
        const double lThickness = aOrientation == Qt::Vertical ? aHandle.width() : aHandle.height();
        const QRectF lPill = aHandle - (QMarginsF() + lThickness / 4);
        const double lOpacity = Is(QStyle::State_Sunken) ? 0.7 : IsHovered() ? 0.55 : 0.35;
        fCanvas.SetFill(ColorWithOpacity(Color(QPalette::WindowText), lOpacity));
        fCanvas.FillRoundRect(lPill, lThickness / 4);
    }

    void Slider(const QStyleOptionSlider& aSlider, const QRectF& aHandle)
    {
        const QPointF lKnob = aHandle.center();
        const QRectF lRect = fOption.rect;
        const QLineF lTrack = aSlider.orientation == Qt::Horizontal
                                  ? QLineF(lRect.left() + 2, lKnob.y(), lRect.right() - 2, lKnob.y())
                                  : QLineF(lKnob.x(), lRect.top() + 2, lKnob.x(), lRect.bottom() - 2);
        fCanvas.SetStroke(Color(QPalette::Mid), 4, Qt::SolidLine, Qt::RoundCap);
        fCanvas.DrawLine(lTrack.p1(), lTrack.p2());
        fCanvas.SetStroke(Color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap);
        fCanvas.DrawLine(aSlider.upsideDown ? lTrack.p2() : lTrack.p1(), lKnob);

        const double lRadius = std::min(aHandle.width(), aHandle.height()) / 2;
        Disc(lKnob, lRadius, HasKeyboardFocus() ? colors::cOrange : Color(QPalette::Highlight));
        Disc(lKnob, lRadius - 2, colors::cWhite);
    }

    /// aShare runs from 0 to 1.
    void Bar(double aShare, tAlphaColor aColor)
    {
        fCanvas.SetFill(aColor);
        fCanvas.FillRoundRect({fOption.rect.topLeft(), QSizeF(fOption.rect.width() * aShare, fOption.rect.height())},
                              cRadius);
    }

    /// In full strength: a disabled element is faded as a whole.
    tAlphaColor Color(QPalette::ColorRole aRole) const { return fOption.palette.color(QPalette::Active, aRole).rgba(); }

private:
    struct tPainterGuard {
        explicit tPainterGuard(QPainter& aPainter) : Painter(aPainter) { Painter.save(); }
        ~tPainterGuard() { Painter.restore(); }
        QPainter& Painter;
    };

    bool Is(QStyle::StateFlag aFlag) const { return fOption.state.testFlag(aFlag); }
    bool IsHovered() const { return Is(QStyle::State_MouseOver) && Is(QStyle::State_Enabled); }
    bool HasKeyboardFocus() const { return Is(QStyle::State_HasFocus) && Is(QStyle::State_KeyboardFocusChange); }
    QRectF Inset(double aBy) const { return QRectF(fOption.rect) - (QMarginsF() + aBy); }

    void Outline(const QRectF& aRect, double aRadius, tAlphaColor aColor)
    {
        fCanvas.SetStroke(aColor, 1);
        fCanvas.DrawRoundRect(aRect, aRadius);
    }

    void Disc(QPointF aCenter, double aRadius, tAlphaColor aColor)
    {
        fCanvas.SetFill(aColor);
        fCanvas.FillEllipse(QRectF(aCenter, aCenter) + (QMarginsF() + aRadius));
    }

    void Polyline(QPointF aOrigin, const QList<QPointF>& aPoints, tAlphaColor aColor)
    {
        QPainterPath lPath;
        lPath.addPolygon(QPolygonF(aPoints).translated(aOrigin));
        fCanvas.SetStroke(aColor, 1.8, Qt::SolidLine, Qt::RoundCap);
        fCanvas.DrawPath(lPath);
    }

    tPainterGuard fGuard;
    tCanvas fCanvas;
    const QStyleOption& fOption;
};

/// The parts of a scroll bar that has no arrow buttons.
QRect ScrollBarPart(const QStyleOptionSlider& aBar, QStyle::SubControl aPart)
{
    const bool lVertical = aBar.orientation == Qt::Vertical;
    const int lLength = lVertical ? aBar.rect.height() : aBar.rect.width();
    const double lContent = std::max(1.0, static_cast<double>(aBar.maximum) - aBar.minimum + aBar.pageStep);
    const int lHandle = std::min(lLength, std::max(cMinScrollHandle, Round(aBar.pageStep / lContent * lLength)));
    const int lStart = QStyle::sliderPositionFromValue(aBar.minimum, aBar.maximum, aBar.sliderPosition,
                                                       lLength - lHandle, aBar.upsideDown);
    const auto lSpan = [&](int aFrom, int aTo) {
        return lVertical ? QRect(0, aFrom, aBar.rect.width(), aTo - aFrom)
                         : QRect(aFrom, 0, aTo - aFrom, aBar.rect.height());
    };
    switch (aPart) {
    case QStyle::SC_ScrollBarGroove: return lSpan(0, lLength);
    case QStyle::SC_ScrollBarSubPage: return lSpan(0, lStart);
    case QStyle::SC_ScrollBarSlider: return lSpan(lStart, lStart + lHandle);
    case QStyle::SC_ScrollBarAddPage: return lSpan(lStart + lHandle, lLength);
    default: return {};
    }
}

/// Drawn and not taken from the assets, because a message may have to say that those are missing.
QIcon MessageIcon(const QString& aSign, tAlphaColor aColor)
{
    QPixmap lPicture(QSize(cMessageIconSize, cMessageIconSize) / cPictureScale);
    lPicture.fill(Qt::transparent);
    QPainter lPainter(&lPicture);
    tCanvas lCanvas(lPainter);
    lCanvas.SetFill(aColor);
    lCanvas.FillEllipse(lPicture.rect());
    lCanvas.SetFill(colors::cWhite);
    lCanvas.SetFont({.Size = 0.65 * lPicture.height(), .Bold = true});
    lCanvas.FillText(lPicture.rect(), aSign, tTextWrap::SingleLine, Qt::AlignCenter);
    lPainter.end();
    return lPicture;
}

}  // namespace

tProgramStyle::tProgramStyle() : QProxyStyle("Fusion") {}

void tProgramStyle::drawPrimitive(PrimitiveElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                                  const QWidget* aWidget) const
{
    const auto lPainter = [&] { return tElementPainter(*aPainter, *aOption); };
    const auto* lFrame = qstyleoption_cast<const QStyleOptionFrame*>(aOption);
    switch (aElement) {
    case PE_PanelButtonCommand: return lPainter().Button();
    case PE_PanelLineEdit: return lPainter().Field(lFrame && lFrame->lineWidth > 0);
    case PE_Frame:
    case PE_FrameMenu: return lPainter().Frame(0);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: return lPainter().Indicator(false);
    case PE_IndicatorRadioButton: return lPainter().Indicator(true);
    case PE_FrameFocusRect:  // each element shows the focus itself
    case PE_PanelScrollAreaCorner: return;
    default: return QProxyStyle::drawPrimitive(aElement, aOption, aPainter, aWidget);
    }
}

void tProgramStyle::drawControl(ControlElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                                const QWidget* aWidget) const
{
    const auto* lBar = qstyleoption_cast<const QStyleOptionProgressBar*>(aOption);
    const auto* lItem = qstyleoption_cast<const QStyleOptionMenuItem*>(aOption);
    if (aElement == CE_MenuItem && lItem && lItem->menuItemType == QStyleOptionMenuItem::Separator) {
        const QRect lLine(lItem->rect.x() + cTextPadding, lItem->rect.center().y(),
                          lItem->rect.width() - 2 * cTextPadding, 1);
        aPainter->fillRect(lLine, lItem->palette.color(QPalette::Active, QPalette::Button));
    } else if (aElement == CE_ProgressBarGroove) {
        tElementPainter lPainter(*aPainter, *aOption);
        lPainter.Bar(1, lPainter.Color(QPalette::Button));
    } else if (aElement == CE_ProgressBarContents && lBar && lBar->maximum > lBar->minimum) {
        tElementPainter lPainter(*aPainter, *aOption);
        const double lShare = static_cast<double>(lBar->progress - lBar->minimum) / (lBar->maximum - lBar->minimum);
        lPainter.Bar(Clamp(lShare, 0, 1), lPainter.Color(QPalette::Highlight));
    } else {
        QProxyStyle::drawControl(aElement, aOption, aPainter, aWidget);
    }
}

void tProgramStyle::drawComplexControl(ComplexControl aControl, const QStyleOptionComplex* aOption, QPainter* aPainter,
                                       const QWidget* aWidget) const
{
    const auto lPainter = [&] { return tElementPainter(*aPainter, *aOption); };
    const auto lPart = [&](SubControl aPart) { return subControlRect(aControl, aOption, aPart, aWidget); };
    const auto* lSlider = qstyleoption_cast<const QStyleOptionSlider*>(aOption);
    const auto* lCombo = qstyleoption_cast<const QStyleOptionComboBox*>(aOption);
    if (aControl == CC_ScrollBar && lSlider)
        lPainter().ScrollHandle(lPart(SC_ScrollBarSlider), lSlider->orientation);
    else if (aControl == CC_Slider && lSlider)
        lPainter().Slider(*lSlider, lPart(SC_SliderHandle));
    else if (aControl == CC_ComboBox && lCombo)
        lPainter().ComboBox(lPart(SC_ComboBoxArrow), lCombo->editable);
    else
        QProxyStyle::drawComplexControl(aControl, aOption, aPainter, aWidget);
}

QIcon tProgramStyle::standardIcon(StandardPixmap aIcon, const QStyleOption* aOption, const QWidget* aWidget) const
{
    switch (aIcon) {
    case SP_MessageBoxInformation: return MessageIcon("i", colors::cBlue);
    case SP_MessageBoxQuestion: return MessageIcon("?", colors::cBlue);
    case SP_MessageBoxWarning: return MessageIcon("!", 0xFFE96B1F);
    case SP_MessageBoxCritical: return MessageIcon("×", 0xFFE5383F);
    default: return QProxyStyle::standardIcon(aIcon, aOption, aWidget);
    }
}

QRect tProgramStyle::subElementRect(SubElement aElement, const QStyleOption* aOption, const QWidget* aWidget) const
{
    const QRect lRect = QProxyStyle::subElementRect(aElement, aOption, aWidget);
    const auto* lFrame = qstyleoption_cast<const QStyleOptionFrame*>(aOption);
    const bool lFramedText = aElement == SE_LineEditContents && lFrame && lFrame->lineWidth > 0;
    return lFramedText ? lRect.adjusted(cTextPadding, 0, -cTextPadding, 0) : lRect;
}

QRect tProgramStyle::subControlRect(ComplexControl aControl, const QStyleOptionComplex* aOption, SubControl aPart,
                                    const QWidget* aWidget) const
{
    if (const auto* lBar = qstyleoption_cast<const QStyleOptionSlider*>(aOption); lBar && aControl == CC_ScrollBar)
        return ScrollBarPart(*lBar, aPart);
    const QRect lRect = QProxyStyle::subControlRect(aControl, aOption, aPart, aWidget);
    return aControl == CC_ComboBox && aPart == SC_ComboBoxEditField ? lRect.adjusted(cTextPadding, 0, 0, 0) : lRect;
}

QSize tProgramStyle::sizeFromContents(ContentsType aType, const QStyleOption* aOption, const QSize& aSize,
                                      const QWidget* aWidget) const
{
    const QSize lSize = QProxyStyle::sizeFromContents(aType, aOption, aSize, aWidget);
    switch (aType) {
    case CT_PushButton: return lSize.expandedTo(aSize + QSize(28, 14));
    case CT_ComboBox: return (lSize + QSize(4, 0)).expandedTo({0, cMinFieldHeight});
    case CT_LineEdit: return lSize.expandedTo({0, cMinFieldHeight});
    case CT_MenuBarItem: return lSize + QSize(4, 2);
    case CT_MenuItem: return lSize + QSize(16, 4);
    default: return lSize;
    }
}

int tProgramStyle::pixelMetric(PixelMetric aMetric, const QStyleOption* aOption, const QWidget* aWidget) const
{
    switch (aMetric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return cIndicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return cIndicatorSize / 2;
    case PM_MessageBoxIconSize: return cMessageIconSize;
    case PM_MenuPanelWidth: return 1;
    case PM_MenuVMargin: return cTextPadding;
    case PM_ScrollBarExtent: return cScrollBarExtent;
    default: return QProxyStyle::pixelMetric(aMetric, aOption, aWidget);
    }
}

int tProgramStyle::styleHint(StyleHint aHint, const QStyleOption* aOption, const QWidget* aWidget,
                             QStyleHintReturn* aReturn) const
{
    switch (aHint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_ScrollBar_ContextMenu: return 0;
    default: return QProxyStyle::styleHint(aHint, aOption, aWidget, aReturn);
    }
}

void tProgramStyle::polish(QWidget* aWidget)
{
    QProxyStyle::polish(aWidget);
    if (qobject_cast<QScrollBar*>(aWidget))
        aWidget->setAttribute(Qt::WA_OpaquePaintEvent, false);  // it has no track; the ground shows through
}
