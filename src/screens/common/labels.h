#pragma once

#include "controls/base/colors.h"

class QLabel;
class QWidget;

/// A label that wraps its text and never reads it as markup: titles and names from courses and servers come into such
/// texts. The size is in logical pixels.
QLabel* PlainTextLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor);
