#pragma once

#include "controls/base/colors.h"

#include <QWidget>

/// A filled area that may be translucent, and that holds other screens. It takes the clicks that reach it, so that
/// what lies behind it cannot be used.
class tRectangle : public QWidget {
    Q_OBJECT

public:
    explicit tRectangle(QWidget* aParent = nullptr, tAlphaColor aFill = 0, tAlphaColor aStroke = 0,
                        double aStrokeThickness = 0, double aCornerRadius = 0);

    tAlphaColor Fill() const { return fFill; }
    void SetFill(tAlphaColor aFill);
    void SetStroke(tAlphaColor aStroke, double aThickness);
    /// Keeps the widget's geometry filling its parent's.
    void SetClientAligned(bool aAligned);

signals:
    void OnResize();
    void OnClick();

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    tAlphaColor fFill;
    tAlphaColor fStroke;
    double fStrokeThickness;
    double fCornerRadius;
    bool fClientAligned = false;
    bool fPressed = false;
};
