#pragma once

#include <QProxyStyle>

/// Draws Qt's standard widgets flat and rounded, in the colours of each widget's palette.
class tProgramStyle : public QProxyStyle {
public:
    tProgramStyle();

    void drawPrimitive(PrimitiveElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                       const QWidget* aWidget) const override;
    void drawControl(ControlElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                     const QWidget* aWidget) const override;
    void drawComplexControl(ComplexControl aControl, const QStyleOptionComplex* aOption, QPainter* aPainter,
                            const QWidget* aWidget) const override;

    QIcon standardIcon(StandardPixmap aIcon, const QStyleOption* aOption, const QWidget* aWidget) const override;

    QRect subElementRect(SubElement aElement, const QStyleOption* aOption, const QWidget* aWidget) const override;
    QRect subControlRect(ComplexControl aControl, const QStyleOptionComplex* aOption, SubControl aPart,
                         const QWidget* aWidget) const override;
    QSize sizeFromContents(ContentsType aType, const QStyleOption* aOption, const QSize& aSize,
                           const QWidget* aWidget) const override;
    int pixelMetric(PixelMetric aMetric, const QStyleOption* aOption, const QWidget* aWidget) const override;
    int styleHint(StyleHint aHint, const QStyleOption* aOption, const QWidget* aWidget,
                  QStyleHintReturn* aReturn) const override;

    using QProxyStyle::polish;
    void polish(QWidget* aWidget) override;
};
