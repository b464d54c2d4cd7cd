#include "controls/skins/styling.h"

using namespace colors;

namespace {

using tFills = tPerSkinState<QBrush>;
using tStrokes = tPerSkinState<tSkinStroke>;

QBrush Solid(tAlphaColor aColor)
{
    return ToQColor(aColor);
}

tSkinStroke Edge(tAlphaColor aColor, double aThickness)
{
    return {Solid(aColor), aThickness};
}

/// An edge that is not drawn.
tSkinStroke Inset(double aThickness = 1)
{
    return {Qt::NoBrush, aThickness};
}

tSkinBtnHost Skin(double aRadius, const tSBTextSettings& aText, const tFills& aFills,
                  const tStrokes& aStrokes = tStrokes::All(Inset()))
{
    return {aRadius, aRadius, aFills, aStrokes, aText};
}

tSBTextSettings OneColorText(tAlphaColor aColor)
{
    return {tSkinStateColorArray::All(aColor)};
}

tSkinBtnHost Transparent(double aFontSize)
{
    return Skin(6, {{cWhite, 0xFF979797, 0xFF696969, 0xFFD2D2D2}, aFontSize, {32, 2, 4, 2}}, tFills::All(Qt::NoBrush));
}

tSkinBtnHost Tool(const QBrush& aNormal, const QBrush& aDown, tAlphaColor aHover)
{
    return Skin(6, {{0xFFF0F0F0, 0xFF979797, 0xFF979797, cWhite}, 13, {2, 2, 4, 2}},
                {aNormal, aDown, Solid(0x20000000), Solid(aHover)});
}

tSkinBtnHost StaffZoom()
{
    return Skin(8, {{0xFFE0E0E0, cBlack, cBlack, 0xFF808080}},
                {Qt::NoBrush, Solid(0xFF6CA4DF), Qt::NoBrush, Solid(0x10000000)}, tStrokes::All({}));
}

tSkinBtnHost NoteToolbar()
{
    return Skin(8, OneColorText(cBlack), {Solid(0xE9EEEEE7), Solid(0xE95E75B9), Solid(0x10000000), Solid(0xFF6CA4DF)},
                tStrokes::All({}));
}

tSkinBtnHost MultipleChoice()
{
    return Skin(3, OneColorText(cBlack),
                {VerticalGradient(0xFF696969, 0xFF3D3D3D), VerticalGradient(0xFF494949, 0xFF2C2C2C), Solid(0xFF7F7F7F),
                 VerticalGradient(0xFF6D6D6D, 0xFF1E1E1E)},
                {Edge(0xFF232323, 2), Edge(cBlack, 2), Edge(cBlack, 2), Edge(cBlack, 2)});
}

tSkinBtnHost Solfege()
{
    return Skin(3, OneColorText(cBlack),
                {VerticalGradient(0xFF9658CF, 0xFF501571), Solid(0xFF5D2D83), Solid(0xFF7F7F7F),
                 VerticalGradient(0xFFA263D6, 0xFF5E1C94)},
                tStrokes::All(Edge(cBlack, 2)));
}

tSkinBtnHost Stepper(double aFontSize)
{
    return Skin(7, {{0xFFDCDCDC, cWhite, 0xFF5C5C5C, cWhite}, aFontSize},
                {Solid(cBlack), Solid(cViolet), Solid(cBlack), Solid(cBlack)},
                {Edge(0xFFDCDCDC, 1.5), Edge(cWhite, 1.5), Edge(0xFF444444, 1), Edge(cWhite, 1.5)});
}

tSkinBtnHost ExSetupMain()
{
    return Skin(6, {{cWhite, cWhite, cSilver, cWhite}, 16},
                {Solid(0x32366252), Solid(0xFFD5AC42), Solid(0x3C696969), Solid(0x32366252)},
                {Inset(), Inset(), Inset(), Edge(cWhite, 1)});
}

tSkinBtnHost HomeButton(tAlphaColor aNormal, tAlphaColor aDown, tAlphaColor aHover)
{
    return Skin(3, OneColorText(cWhite),
                {Solid(aNormal), Solid(aDown), VerticalGradient(cBlack, cWhite), Solid(aHover)});
}

/// The caption lies below the tile's picture.
tSkinBtnHost HomeTile(tAlphaColor aNormal, tAlphaColor aDown, tAlphaColor aHover)
{
    tSkinBtnHost lSkin = HomeButton(aNormal, aDown, aHover);
    lSkin.StateStroke.Normal = lSkin.StateStroke.Hover = Edge(0xFFD9D9D9, 1);
    lSkin.TextSettings.TextRectIndent.setTop(150);
    return lSkin;
}

tSkinBtnHost ResultsNavigation()
{
    // Pressed or switched on, the button keeps its white icon in view.
    return Skin(9, {{cWhite, cWhite, 0xFFE5E5E5, cOrange}, 12, {16, 1, 16, 2}},
                {Solid(0xFF666666), Solid(cViolet), Solid(cBlack), Solid(0xFF666666)},
                {Inset(1.5), Inset(), Inset(), Inset()});
}

tSkinBtnHost TrimSwitch()
{
    return Tool(Solid(0xFF808080), Solid(cOrange), 0xFFFF8C00);
}

tSkinBtnHost TrimStepper()
{
    tSkinBtnHost lSkin = TrimSwitch();
    lSkin.XRadius = lSkin.YRadius = 10;
    lSkin.StateStroke.Normal = Edge(0xFF808080, 1);
    lSkin.StateStroke.Hover = Edge(0xFFFF8C00, 1);
    return lSkin;
}

}  // namespace

const tStyling& DataModule_Styling()
{
    static const tStyling cStyling{
        .SkinBtnHost_Transparent = Transparent(18),
        .SkinBtnHost_ToolButton = Tool(Solid(0x64000000), Qt::NoBrush, 0xFF484848),
        .SkinBtnHost_StaffZoom = StaffZoom(),
        .SkinBtnHost_Transparent_FS14 = Transparent(14),
        .SkinBtnHost_ExerciseContents_NoteToolbar = NoteToolbar(),
        .SkinBtnHost_ExerciseContents_MultipleChoice = MultipleChoice(),
        .SkinBtnHost_ExerciseContents_Purple = Solfege(),
        .SkinBtnHost_Main_StaffZoom = StaffZoom(),
        .SkinBtnHost_CourseEditLesson_Stepper = Stepper(12),
        .SkinBtnHost_ExerciseSettings_Stepper = Stepper(15),
        .SkinBtnHost_ExSetupMain = ExSetupMain(),
        .SkinBtnHost_HomeScreen_Blue = HomeTile(0xFF1A3A81, 0xFF19377C, 0xFF1E45A5),
        .SkinBtnHost_HomeScreen_Purple = HomeTile(0xFFA82682, 0xFF9B2378, 0xFFC42A97),
        .SkinBtnHost_HomeScreen_Orange = HomeTile(0xFFE96B1F, 0xFFD85E15, 0xFFFE8F3A),
        .SkinBtnHost_HomeScreen_OrangeDown = HomeButton(0xFF1A3A81, cOrange, 0xFF787878),
        .SkinBtnHost_HomeScreen_Green = HomeTile(0xFF95C407, 0xFF89B506, 0xFFADE407),
        .SkinBtnHost_Results_Navigation = ResultsNavigation(),
        .SkinBtnHost_ScoreRefEditor_TrimSwitch = TrimSwitch(),
        .SkinBtnHost_ScoreRefEditor_TrimStepper = TrimStepper(),
        .SkinBtnHost_ScoreRefEditor_VoiceRole = Tool(Solid(0xFF808080), Solid(0xFF4169E1), 0xFF0000CD),
        .SkinBtnHost_ScoreRefEditor_PlayCursor = Tool(Solid(0xFF808080), Qt::NoBrush, 0xFF484848),
    };
    return cStyling;
}
