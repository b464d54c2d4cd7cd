#pragma once

#include "controls/base/colors.h"

#include <QPalette>

class QAbstractButton;
class QPushButton;
class QWidget;

/// Gives the application its style, its dark palette and its font. Call it once, before the first widget exists.
/// The style draws from each widget's palette, so screens use palettes and fonts, never style sheets.
void ApplyProgramLook();

QPalette DarkPalette();
/// For a panel or window with a light ground; its children inherit it.
QPalette LightPalette();

enum class tButtonLook {
    Blue,         ///< an ordinary command
    Orange,       ///< the command that the screen suggests
    Cloud,        ///< the commands of the cloud sign-in
    Transparent,  ///< text only, like a link
};

void SetButtonLook(QAbstractButton* aButton, tButtonLook aLook);
/// A push button in that look, named aName (its object name) so that tests and the help find it.
QPushButton* LookButton(QWidget* aParent, const char* aName, tButtonLook aLook);

/// Makes the widget fill itself with a colour, which may be translucent, before its children are painted.
void SetBackgroundColor(QWidget* aWidget, tAlphaColor aColor);
/// The colour of the text of a label, check box, button or edit; it fades while the widget is disabled.
void SetTextColor(QWidget* aWidget, tAlphaColor aColor);
/// In logical pixels.
void SetFontSize(QWidget* aWidget, double aSize, bool aBold = false);
