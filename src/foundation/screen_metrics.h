#pragma once

#include <QRectF>
#include <QSize>

/// The primary screen as it was at start-up. Lengths are in logical units.
struct tScreenMetrics {
    double ScreenScale = 1;  ///< device pixels to a logical unit
    double InverseScale = 1;
    QRectF WorkArea;
    QSizeF ScreenSize;

    /// Measures the primary screen; without one the metrics stay as they are.
    void Initialize();

    /// The extent of all screens together, as they are now.
    static QSize GetDesktopSize();
};

/// 1 when there is no screen.
double QueryScreenScale();

/// Measured on first use, which must come after the application object is created.
const tScreenMetrics& ScreenMetrics();
