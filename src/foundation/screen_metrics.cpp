#include "foundation/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

void tScreenMetrics::Initialize()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    if (!lScreen)
        return;
    ScreenScale = QueryScreenScale();
    InverseScale = 1 / ScreenScale;
    WorkArea = lScreen->availableGeometry();
    ScreenSize = lScreen->size();
}

QSize tScreenMetrics::GetDesktopSize()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    return lScreen ? lScreen->virtualSize() : QSize(0, 0);
}

double QueryScreenScale()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    return lScreen ? lScreen->devicePixelRatio() : 1;
}

const tScreenMetrics& ScreenMetrics()
{
    static const tScreenMetrics cMetrics = [] {
        tScreenMetrics lMetrics;
        lMetrics.Initialize();
        return lMetrics;
    }();
    return cMetrics;
}
