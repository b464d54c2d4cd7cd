#pragma once

#include <QColor>

/// A colour as 0xAARRGGBB. Convert it with ToQColor: QColor's own constructor drops the alpha.
using tAlphaColor = QRgb;

inline QColor ToQColor(tAlphaColor aColor)
{
    return QColor::fromRgba(aColor);
}

/// aColor with its alpha replaced by aOpacity, 0 to 1.
tAlphaColor ColorWithOpacity(tAlphaColor aColor, double aOpacity);

/// The colours that the program's screens have in common.
namespace colors {

constexpr tAlphaColor cTransparent = 0x00000000;
constexpr tAlphaColor cBlack = 0xFF000000;
constexpr tAlphaColor cWhite = 0xFFFFFFFF;
constexpr tAlphaColor cSilver = 0xFFC0C0C0;
constexpr tAlphaColor cOrange = 0xFFFFA500;    ///< keyboard focus, and whatever is active
constexpr tAlphaColor cViolet = 0xFF6200C4;    ///< a setting that is switched on or pressed
constexpr tAlphaColor cBlue = 0xFF3A6FD0;      ///< ordinary commands and selections
constexpr tAlphaColor cProgress = 0xFF0066FF;  ///< the bars of results and progress

constexpr tAlphaColor cWindow = 0xFF1A2433;
constexpr tAlphaColor cPanel = 0xFF1E293A;
constexpr tAlphaColor cToolbar = 0xFF1A1B23;
constexpr tAlphaColor cPopup = 0xFF10151F;

/// Laid over the ground of a list on a dark screen.
constexpr tAlphaColor cRowHover = 0x1EFFFFFF;
constexpr tAlphaColor cRowSelected = 0x3CFFFFFF;
constexpr tAlphaColor cRowSeparator = 0x18FFFFFF;

}  // namespace colors
