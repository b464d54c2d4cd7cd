#pragma once

#include "controls/base/colors.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class tCanvas;

/// A window that is shown and active, so that its children take real input and the focus.
class tTestWindow : public QWidget {
public:
    explicit tTestWindow(QSize aSize = {760, 480});

    /// Creates a visible child at a position; its parent is its constructor's first argument.
    template <class T, class... A>
    T* Add(QPoint aPosition, A&&... aArguments)
    {
        auto* lWidget = new T(this, std::forward<A>(aArguments)...);
        lWidget->move(aPosition);
        lWidget->show();
        return lWidget;
    }
};

/// Shows a window and waits until it is the active one.
void ShowAndActivate(QWidget* aWindow);
/// Handles Qt's pending events: layouts, painting and deleteLater. The test clock does not move.
void SettleWidgets();

/// Counts the emissions of a signal.
class tSignalCount : public QObject {
public:
    template <class Sender, class Signal>
    tSignalCount(const Sender* aSender, Signal aSignal)
    {
        connect(aSender, aSignal, this, [this] { ++fCount; });
    }
    /// The emissions since it was last asked.
    int Take() { return std::exchange(fCount, 0); }

private:
    int fCount = 0;
};

// Pictures. They have aScale pixels to a logical unit, and are transparent where nothing was painted.

/// The widget and its children; a window also paints its ground.
QImage RenderWidget(QWidget* aWidget, double aScale = 1);
QImage RenderCanvas(QSize aSize, const std::function<void(tCanvas&)>& aPaint, double aScale = 1);
/// The colour that a widget paints at a point.
tAlphaColor PixelAt(QWidget* aWidget, QPoint aPoint);
/// The smallest rectangle around the pixels that are at least half opaque, in pixels.
QRect InkBounds(const QImage& aImage);
int CountPixels(const QImage& aImage, tAlphaColor aColor);
/// The dark pixels in a box of the picture; the parts of the box outside it count none.
int InkIn(const QImage& aImage, const QRect& aBox);
/// For looking at: writes aName.png into the folder that KELVORANE_SNAPSHOTS names. Without it nothing is written.
void SaveSnapshot(const QImage& aImage, const QString& aName);

// Input. It enters at the window, as the platform's does, so that grabs, hovering, popups, shortcuts and the focus
// behave as they do for a user. A point is in the widget's coordinates, and is its centre when left out.

using tWidgetPoint = std::optional<QPoint>;

void MouseMove(QWidget* aWidget, tWidgetPoint aPoint = {});
/// Moves there first.
void MousePress(QWidget* aWidget, tWidgetPoint aPoint = {}, Qt::MouseButton aButton = Qt::LeftButton,
                Qt::KeyboardModifiers aModifiers = {});
void MouseRelease(QWidget* aWidget, tWidgetPoint aPoint = {}, Qt::MouseButton aButton = Qt::LeftButton,
                  Qt::KeyboardModifiers aModifiers = {});
void MouseClick(QWidget* aWidget, tWidgetPoint aPoint = {}, Qt::MouseButton aButton = Qt::LeftButton,
                Qt::KeyboardModifiers aModifiers = {});
void MouseDoubleClick(QWidget* aWidget, tWidgetPoint aPoint = {});
/// Presses, moves a pixel at a time and releases. The path stays put when the widget moves beneath it.
void MouseDrag(QWidget* aWidget, QPoint aFrom, QPoint aTo);
/// Positive notches turn the wheel away from the user.
void MouseWheel(QWidget* aWidget, int aNotches, tWidgetPoint aPoint = {});

// Keys go to whatever has the focus in the active window.

void KeyPress(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = {});
void KeyRelease(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = {});
void KeyClick(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = {});
/// What a key that is held sends between its press and its release.
void KeyAutoRepeat(Qt::Key aKey, int aTimes);
/// ASCII only.
void TypeText(const QString& aText);
