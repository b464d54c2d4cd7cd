#include "support/controls/widget_test.h"

#include "controls/base/canvas.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QImage BlankImage(QSize aSize, double aScale)
{
    QImage lImage(aSize * aScale, QImage::Format_ARGB32_Premultiplied);
    lImage.setDevicePixelRatio(aScale);
    lImage.fill(Qt::transparent);
    return lImage;
}

/// A point of a widget as its window sees it. It outlives the widget, which a click may delete.
struct tWindowPoint {
    tWindowPoint(QWidget* aWidget, tWidgetPoint aPoint) : Window(aWidget->window()->windowHandle())
    {
        const QPointer lWidget(aWidget);
        SettleWidgets();
        if (lWidget)
            Point = lWidget->mapTo(lWidget->window(), aPoint.value_or(lWidget->rect().center()));
        else
            Window = nullptr;  // the pending events took it away: the input has nowhere to go
    }

    void Send(QTest::MouseAction aAction, Qt::MouseButton aButton = {}, Qt::KeyboardModifiers aModifiers = {}) const
    {
        // QTest takes the origin to mean the centre.
        if (Window)
            QTest::mouseEvent(aAction, Window, aButton, aModifiers, Point.isNull() ? QPoint(1, 0) : Point);
    }

    QPointer<QWindow> Window;
    QPoint Point;
};

QString TextOf(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    if (aKey > Qt::Key_AsciiTilde)
        return {};
    const QChar lLetter(static_cast<int>(aKey));
    return aModifiers.testFlag(Qt::ShiftModifier) ? lLetter : lLetter.toLower();
}

void SendKey(QEvent::Type aType, Qt::Key aKey, Qt::KeyboardModifiers aModifiers, bool aAutoRepeat)
{
    SettleWidgets();
    if (QWindow* lWindow = QGuiApplication::focusWindow())
        qt_handleKeyEvent(lWindow, aType, aKey, aModifiers, TextOf(aKey, aModifiers), aAutoRepeat);
    else if (aType == QEvent::KeyPress)
        ADD_FAILURE() << "No window is active to take a key";
    SettleWidgets();
}

}  // namespace

tTestWindow::tTestWindow(QSize aSize)
{
    resize(aSize);
    ShowAndActivate(this);
}

void ShowAndActivate(QWidget* aWindow)
{
    aWindow->show();
    aWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(aWindow));
}

void SettleWidgets()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QImage RenderWidget(QWidget* aWidget, double aScale)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage lImage = BlankImage(aWidget->size(), aScale);
    QWidget::RenderFlags lFlags = QWidget::DrawChildren;
    lFlags.setFlag(QWidget::DrawWindowBackground, aWidget->isWindow());
    aWidget->render(&lImage, {}, {}, lFlags);
    return lImage;
}

QImage RenderCanvas(QSize aSize, const std::function<void(tCanvas&)>& aPaint, double aScale)
{
    QImage lImage = BlankImage(aSize, aScale);
    QPainter lPainter(&lImage);
    tCanvas lCanvas(lPainter);
    aPaint(lCanvas);
    lPainter.end();
    return lImage;
}

tAlphaColor PixelAt(QWidget* aWidget, QPoint aPoint)
{
    return RenderWidget(aWidget).pixelColor(aPoint).rgba();
}

QRect InkBounds(const QImage& aImage)
{
    QRect lBounds;
    for (int lY = 0; lY < aImage.height(); ++lY) {
        for (int lX = 0; lX < aImage.width(); ++lX) {
            if (qAlpha(aImage.pixel(lX, lY)) >= 128)
                lBounds |= QRect(lX, lY, 1, 1);
        }
    }
    return lBounds;
}

int CountPixels(const QImage& aImage, tAlphaColor aColor)
{
    const QImage lImage = aImage.convertToFormat(QImage::Format_ARGB32);
    const auto* lPixels = reinterpret_cast<const QRgb*>(lImage.constBits());
    return static_cast<int>(std::count(lPixels, lPixels + lImage.width() * lImage.height(), aColor));
}

int InkIn(const QImage& aImage, const QRect& aBox)
{
    int lInk = 0;
    for (int lY = aBox.top(); lY <= aBox.bottom(); ++lY) {
        for (int lX = aBox.left(); lX <= aBox.right(); ++lX)
            lInk += aImage.valid(lX, lY) && aImage.pixelColor(lX, lY).lightness() < 128 ? 1 : 0;
    }
    return lInk;
}

void SaveSnapshot(const QImage& aImage, const QString& aName)
{
    if (const QString lFolder = qEnvironmentVariable("KELVORANE_SNAPSHOTS"); !lFolder.isEmpty()) {
        EXPECT_TRUE(QDir().mkpath(lFolder) && aImage.save(lFolder + '/' + aName + ".png"));
    }
}

void MouseMove(QWidget* aWidget, tWidgetPoint aPoint)
{
    tWindowPoint(aWidget, aPoint).Send(QTest::MouseMove);
}

void MousePress(QWidget* aWidget, tWidgetPoint aPoint, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers)
{
    const tWindowPoint lPoint(aWidget, aPoint);
    lPoint.Send(QTest::MouseMove);
    lPoint.Send(QTest::MousePress, aButton, aModifiers);
}

void MouseRelease(QWidget* aWidget, tWidgetPoint aPoint, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers)
{
    tWindowPoint(aWidget, aPoint).Send(QTest::MouseRelease, aButton, aModifiers);
}

void MouseClick(QWidget* aWidget, tWidgetPoint aPoint, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers)
{
    const tWindowPoint lPoint(aWidget, aPoint);
    lPoint.Send(QTest::MouseMove);
    lPoint.Send(QTest::MousePress, aButton, aModifiers);
    lPoint.Send(QTest::MouseRelease, aButton, aModifiers);
}

void MouseDoubleClick(QWidget* aWidget, tWidgetPoint aPoint)
{
    const tWindowPoint lPoint(aWidget, aPoint);
    lPoint.Send(QTest::MouseMove);
    lPoint.Send(QTest::MouseDClick, Qt::LeftButton);
}

void MouseDrag(QWidget* aWidget, QPoint aFrom, QPoint aTo)
{
    tWindowPoint lPoint(aWidget, aFrom);
    const QPoint lStart = lPoint.Point;
    lPoint.Send(QTest::MouseMove);
    lPoint.Send(QTest::MousePress, Qt::LeftButton);
    const int lSteps = (aTo - aFrom).manhattanLength();
    for (int i = 1; i <= lSteps; ++i) {
        lPoint.Point = lStart + (aTo - aFrom) * i / lSteps;
        lPoint.Send(QTest::MouseMove);
    }
    lPoint.Send(QTest::MouseRelease, Qt::LeftButton);
}

void MouseWheel(QWidget* aWidget, int aNotches, tWidgetPoint aPoint)
{
    const tWindowPoint lPoint(aWidget, aPoint);
    if (!lPoint.Window)
        return;
    QWheelEvent lEvent(lPoint.Point, lPoint.Window->mapToGlobal(lPoint.Point), {},
                       {0, aNotches * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&lEvent);  // only those go on to the parent when they are ignored
    qApp->notify(lPoint.Window, &lEvent);
}

void KeyPress(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    SendKey(QEvent::KeyPress, aKey, aModifiers, false);
}

void KeyRelease(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    SendKey(QEvent::KeyRelease, aKey, aModifiers, false);
}

void KeyClick(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    KeyPress(aKey, aModifiers);
    KeyRelease(aKey, aModifiers);
}

void KeyAutoRepeat(Qt::Key aKey, int aTimes)
{
    for (int i = 0; i < aTimes; ++i) {
        SendKey(QEvent::KeyRelease, aKey, {}, true);
        SendKey(QEvent::KeyPress, aKey, {}, true);
    }
}

void TypeText(const QString& aText)
{
    for (const QChar lLetter : aText)
        KeyClick(static_cast<Qt::Key>(lLetter.toUpper().unicode()),
                 lLetter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}
