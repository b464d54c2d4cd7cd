#pragma once

#include "foundation/dialogs.h"

class QFont;
class QPushButton;
class QWidget;

/// Keeps the window's client area at least that large.
void OSSetFormMinSize(QWidget* aForm, int aWidth, int aHeight);

/// Puts a row with a Cancel and an OK button along the bottom of aFrame, whose contents give way to it.
/// Either button runs aStack, with true for OK, and then the row goes away. Answers the Cancel button.
QPushButton* AddOkCancelPanel(QWidget* aFrame, tPostModalStack aStack, const QString& aOkText,
                              const QString& aCancelText);
