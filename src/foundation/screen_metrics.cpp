#include "foundation/screen_metrics.h"

#include "foundation/events.h"
#include "foundation/numeric.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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

QRectF tScreenMetrics::ScaleRectToLogical(const QRect& aPixels) const
{
    return {QPointF(aPixels.topLeft()) * InverseScale, QSizeF(aPixels.size()) * InverseScale};
}

QSize tScreenMetrics::GetDesktopSize()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    return lScreen ? lScreen->virtualSize() : QSize(0, 0);
}

int tScreenMetrics::GetSafeSideMargin() const
{
    return Round(std::max(SafeInsets.left(), SafeInsets.right()));
}

void tScreenMetrics::SetOnSafeAreaChanged(const std::function<void()>& aHandler)
{
    CallIfSet(aHandler);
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
