#pragma once

#include <QSize>

#include <vector>

class QWidget;

/// Every ring of the help overlay that shows stands on the place of a topic of the controls under aRoot, both worked
/// out on the screen, wherever aRoot and the overlay lie in the window.
void ExpectRingsOnTheirControls(const QWidget& aRoot);

/// The window sizes at which the screens' help is checked: the smallest supported, a laptop's and a desktop's.
const std::vector<QSize>& ScreenSizes();
