#pragma once

#include "foundation/dialogs.h"

class QFont;
class QLabel;
class QPushButton;
class QWidget;

/// Keeps the window's client area at least that large.
void OSSetFormMinSize(QWidget* aForm, int aWidth, int aHeight);

/// Back to regular weight, upright and normal width.
void FontClearStyleExt(QFont& aFont);
/// Back to regular weight.
void SkFontClearWeight(QFont& aFont);

/// The size of a label's text as it is drawn. A label that wraps is measured at its present width.
class tLabelUtils {
public:
    static int GetLabelTextWidth(const QLabel* aLabel);
    static int GetLabelTextHeight(const QLabel* aLabel);
};

/// Puts a row with a Cancel and an OK button along the bottom of aFrame, whose contents give way to it.
/// Either button runs aStack, with true for OK, and then the row goes away. Answers the Cancel button.
QPushButton* AddOkCancelPanel(QWidget* aFrame, tPostModalStack aStack, const QString& aOkText,
                              const QString& aCancelText);
