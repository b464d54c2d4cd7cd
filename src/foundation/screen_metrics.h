#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSize>

#include <functional>

/// The primary screen as it was at start-up. Lengths are in logical units.
struct tScreenMetrics {
    double ScreenScale = 1;  ///< device pixels to a logical unit
    double InverseScale = 1;
    QRectF WorkArea;
    QSizeF ScreenSize;
    QMarginsF SafeInsets;  ///< the parts of the screen that a window must keep clear of; a desktop has none

    /// Measures the primary screen; without one the metrics stay as they are.
    void Initialize();

    /// For a rectangle in device pixels. Qt's own coordinates are logical already.
    QRectF ScaleRectToLogical(const QRect& aPixels) const;
    /// The extent of all screens together, as they are now.
    static QSize GetDesktopSize();
    /// The larger of the two side insets, rounded.
    int GetSafeSideMargin() const;
    /// A desktop's safe area never changes, so the handler is called once, at once, and is not kept.
    static void SetOnSafeAreaChanged(const std::function<void()>& aHandler);
};

/// 1 when there is no screen.
double QueryScreenScale();

/// Measured on first use, which must come after the application object is created.
const tScreenMetrics& ScreenMetrics();
