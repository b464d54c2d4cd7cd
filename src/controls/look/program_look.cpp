#include "controls/look/program_look.h"

#include "controls/base/canvas.h"
#include "controls/look/program_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QToolTip>

using namespace colors;

namespace {

constexpr double cProgramFontSize = 13;
constexpr double cDisabledTextOpacity = 0.4;

struct tPaletteColors {
    tAlphaColor Window, Field, AlternateField, Text, Button, Border, Link;
};

void SetTextRoles(QPalette& aPalette, std::initializer_list<QPalette::ColorRole> aRoles, tAlphaColor aColor)
{
    for (const QPalette::ColorRole lRole : aRoles) {
        aPalette.setColor(lRole, ToQColor(aColor));
        aPalette.setColor(QPalette::Disabled, lRole, ToQColor(ColorWithOpacity(aColor, cDisabledTextOpacity)));
    }
}

QPalette MakePalette(const tPaletteColors& aColors)
{
    QPalette lPalette(ToQColor(aColors.Button), ToQColor(aColors.Window));
    const std::initializer_list<std::pair<QPalette::ColorRole, tAlphaColor>> lRoles{
        {QPalette::Window, aColors.Window},
        {QPalette::Midlight, aColors.Window},  // the ground within a widget of SetBackgroundColor
        {QPalette::Base, aColors.Field},
        {QPalette::AlternateBase, aColors.AlternateField},
        {QPalette::Button, aColors.Button},
        {QPalette::Mid, aColors.Border},
        {QPalette::Highlight, cBlue},
        {QPalette::HighlightedText, cWhite},
        {QPalette::Link, aColors.Link},
        {QPalette::LinkVisited, aColors.Link},
        {QPalette::ToolTipBase, cPopup},
        {QPalette::ToolTipText, cWhite},
        {QPalette::PlaceholderText, ColorWithOpacity(aColors.Text, 0.5)},
    };
    for (const auto& [lRole, lColor] : lRoles)
        lPalette.setColor(lRole, ToQColor(lColor));
    SetTextRoles(lPalette, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, aColors.Text);
    return lPalette;
}

tAlphaColor FaceOf(tButtonLook aLook)
{
    switch (aLook) {
    case tButtonLook::Blue: return cBlue;
    case tButtonLook::Orange: return 0xFFE96B1F;
    case tButtonLook::Cloud: return 0xFF1B8FC4;
    default: return cTransparent;
    }
}

}  // namespace

void ApplyProgramLook()
{
    QApplication::setStyle(new tProgramStyle);
    QApplication::setPalette(DarkPalette());
    QApplication::setFont(tCanvasFont{cProgramFontSize}.ToQFont());
    QToolTip::setPalette(DarkPalette());
    // The screens name the faces of their design; these free ones have the same measures.
    QFont::insertSubstitution("Calibri", "Carlito");
    QFont::insertSubstitution("Segoe UI", QString(cDefaultFontFamily));
}

QPalette DarkPalette()
{
    return MakePalette({cWindow, 0xFF111925, cPanel, 0xFFF0F2F6, 0xFF3B485E, 0xFF56647C, 0xFF87CEFA});
}

QPalette LightPalette()
{
    return MakePalette({0xFFF2F4F8, cWhite, 0xFFF2F4F8, 0xFF1C2330, 0xFFD9DEE8, 0xFFA3ADBE, 0xFF1F5FC8});
}

void SetButtonLook(QAbstractButton* aButton, tButtonLook aLook)
{
    QPalette lPalette = aButton->palette();
    lPalette.setColor(QPalette::Button, ToQColor(FaceOf(aLook)));
    SetTextRoles(lPalette, {QPalette::ButtonText},
                 aLook == tButtonLook::Transparent ? lPalette.color(QPalette::Link).rgba() : cWhite);
    aButton->setPalette(lPalette);
}

QPushButton* LookButton(QWidget* aParent, const char* aName, tButtonLook aLook)
{
    auto* const lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    SetButtonLook(lButton, aLook);
    return lButton;
}

void SetBackgroundColor(QWidget* aWidget, tAlphaColor aColor)
{
    // A role that the style does not use, so that the children do not inherit a translucent window colour.
    QPalette lPalette = aWidget->palette();
    lPalette.setColor(QPalette::Midlight, ToQColor(aColor));
    aWidget->setPalette(lPalette);
    aWidget->setBackgroundRole(QPalette::Midlight);
    aWidget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* aWidget, tAlphaColor aColor)
{
    QPalette lPalette = aWidget->palette();
    SetTextRoles(lPalette, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, aColor);
    aWidget->setPalette(lPalette);
}

void SetFontSize(QWidget* aWidget, double aSize, bool aBold)
{
    aWidget->setFont(tCanvasFont{aSize, aBold}.ToQFont());
}
