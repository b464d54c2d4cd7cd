#pragma once

#include "controls/base/colors.h"

#include <Qt>

class QLabel;
class QWidget;

/// A label that wraps its text and never reads it as markup: titles and names from courses and servers come into such
/// texts. The size is in logical pixels.
QLabel* PlainTextLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor);
/// The same with that alignment, on one line unless aWordWrap.
QLabel* PlainTextLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor,
                       Qt::Alignment aAlignment, bool aWordWrap = false);
