#pragma once

#include "controls/base/colors.h"
#include "foundation/assets/assets.h"
#include "foundation/enums.h"
#include "instruments/images/images_frame.h"

#include <array>
#include <bitset>

/// What the fret board shows. Not the stored options of a string profile, from which the guitar fills it.
enum class tGuitarOption { gtShowFrets, gtShowDotInlays, gtLeftHanded, gtStringTuning };
using tGuitarOptions = tEnumSet<tGuitarOption>;

/// The pattern of the dots on the fret board; the instrument takes the dots of each fret from its profile.
enum class tGuitarDotInlayScheme { dsCommon, dsRare, dsNone };
enum class tGuitarFretInlayScheme { fsAllFretsVisible, fsViolinFretsVisible, fsNoneFretsVisible };
/// Bit n stands for fret n.
using tGuitarFretSet = std::bitset<32>;

/// The frets that carry a wire: all of them, the finger positions of a bowed instrument, or none.
tGuitarFretSet FretsOfScheme(tGuitarFretInlayScheme aScheme);

/// The wood, fret wires, inlays and strings of a fret board, in screen pixels.
class tImagesGuitar : public tImagesFrame {
    Q_OBJECT

public:
    /// Makes the string pictures.
    explicit tImagesGuitar(QObject* aParent = nullptr);

    /// The whole board picture, stretched.
    void DrawFretBoard(tCanvas& aCanvas, const QRectF& aRect) const;
    /// The wire at the far end of a fret's space, or the nut.
    void DrawFret(tCanvas& aCanvas, const QRectF& aRect, bool aIsNutFret, bool aIsLeftHanded) const;
    /// aDotCount dots, one above the other, in the middle of a fret's space. Throws for none.
    void DrawDotInlay(tCanvas& aCanvas, const tRect& aRect, int aDotCount, tGuitarOptions aOptions) const;
    /// One string across the board, through the middle of its row. Deeper strings are heavier.
    void DrawString(tCanvas& aCanvas, const tRect& aRect, int aTuning) const;

    tGuitarFretInlayScheme FretsVisible() const { return fFretsVisiblePreset; }
    /// Tells the instruments to lay themselves out again.
    void SetFretsVisible(tGuitarFretInlayScheme aScheme);
    tGuitarDotInlayScheme DotInlayScheme() const { return fDotInlayScheme; }
    /// Tells the instruments to lay themselves out again when it changes.
    void SetDotInlayScheme(tGuitarDotInlayScheme aScheme);
    const tGuitarFretSet& FretSet() const { return fFretsVisible; }
    /// Bowed instruments put the fingers on the fret line.
    bool PlaceOnFret() const { return fPlaceOnFret; }
    void SetPlaceOnFret(bool aValue) { fPlaceOnFret = aValue; }

    /// The string picture that a tuning gets.
    static int StringImageIndex(int aTuning);
    const QImage& StringImage(int aIndex) const { return fStrings.at(static_cast<std::size_t>(aIndex)); }

    /// Loads the program's pictures of the dark (1) or the light (2) board. The board's wood, the one that takes long
    /// to draw, follows when it is first painted.
    void LoadProgramImages(int aVariant);
    /// The wood of the board; none when it has no picture.
    const QImage& FretBoard() const { return fFretBoard.Image(); }

    /// Width of the bone that DrawFret paints at the board's end of the nut column.
    static constexpr int NutWidth = 7;

    QImage DotInlay;
    QImage Fret;
    tAlphaColor StringTextColor = 0x00000000;
    tAlphaColor HeadColor = 0x00000000;

private:
    static constexpr int cStringImageCount = 32;

    std::array<QImage, cStringImageCount> fStrings;
    tAssetPicture fFretBoard;
    tGuitarDotInlayScheme fDotInlayScheme = tGuitarDotInlayScheme::dsCommon;
    tGuitarFretInlayScheme fFretsVisiblePreset = tGuitarFretInlayScheme::fsAllFretsVisible;
    tGuitarFretSet fFretsVisible = FretsOfScheme(tGuitarFretInlayScheme::fsAllFretsVisible);
    bool fPlaceOnFret = false;
};
