#include "instruments/images/images_guitar.h"

#include "controls/base/canvas.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <QPainter>

namespace {

constexpr int cStringImageSize = 8;
constexpr int cNutWidth = tImagesGuitar::NutWidth;
constexpr int cHighestStringTone = 81;
constexpr int cLowestStringTone = 28;

// Rows 0 to 2 are the lit string, the others its shadow. Each lighter picture takes one step off the opacity.
constexpr std::array<int, cStringImageSize> cStringAlphaLightest{0, 192, 0, 0, 32, 96, 32, 0};
constexpr std::array<int, cStringImageSize> cStringAlphaStep{6, 2, 6, 2, 2, 2, 2, 2};
constexpr std::array<int, cStringImageSize> cStringBrightness{208, 255, 208, 0, 0, 0, 0, 0};

QImage StringPicture(const std::array<int, cStringImageSize>& aAlpha)
{
    QImage lPicture(cStringImageSize, cStringImageSize, QImage::Format_ARGB32_Premultiplied);
    for (int lRow = 0; lRow < cStringImageSize; ++lRow) {
        const int lAlpha = aAlpha[lRow];
        const int lGrey = Round(lAlpha * cStringBrightness[lRow] / 255.0);
        for (int lColumn = 0; lColumn < cStringImageSize; ++lColumn)
            lPicture.setPixel(lColumn, lRow, qRgba(lGrey, lGrey, lGrey, lAlpha));
    }
    return lPicture;
}

}  // namespace

tGuitarFretSet FretsOfScheme(tGuitarFretInlayScheme aScheme)
{
    tGuitarFretSet lFrets;
    switch (aScheme) {
    case tGuitarFretInlayScheme::fsAllFretsVisible:
        for (int lFret = 1; lFret <= 24; ++lFret)
            lFrets.set(lFret);
        break;
    case tGuitarFretInlayScheme::fsViolinFretsVisible:
        for (const int lFret : {2, 4, 5, 7})
            lFrets.set(lFret);
        break;
    case tGuitarFretInlayScheme::fsNoneFretsVisible: break;
    }
    return lFrets;
}

tImagesGuitar::tImagesGuitar(QObject* aParent) : tImagesFrame(aParent)
{
    std::array<int, cStringImageSize> lAlpha = cStringAlphaLightest;
    for (int lIndex = cStringImageCount - 1; lIndex >= 0; --lIndex) {
        fStrings.at(static_cast<std::size_t>(lIndex)) = StringPicture(lAlpha);
        for (int lRow = 0; lRow < cStringImageSize; ++lRow)
            lAlpha.at(lRow) += cStringAlphaStep.at(lRow);
    }
}

int tImagesGuitar::StringImageIndex(int aTuning)
{
    const int lTone = std::max(std::min(aTuning, cHighestStringTone) - cLowestStringTone, 0);
    return Trunc(32.0 / 63.0 * lTone);
}

void tImagesGuitar::SetFretsVisible(tGuitarFretInlayScheme aScheme)
{
    if (aScheme == fFretsVisiblePreset)
        return;
    fFretsVisiblePreset = aScheme;
    fFretsVisible = FretsOfScheme(aScheme);
    emit OnClientChanged();
}

void tImagesGuitar::SetDotInlayScheme(tGuitarDotInlayScheme aScheme)
{
    if (aScheme == fDotInlayScheme)
        return;
    fDotInlayScheme = aScheme;
    emit OnClientChanged();
}

void tImagesGuitar::DrawFretBoard(tCanvas& aCanvas, const QRectF& aRect) const
{
    aCanvas.DrawBitmap(FretBoard(), aRect);
}

void tImagesGuitar::DrawFret(tCanvas& aCanvas, const QRectF& aRect, bool aIsNutFret, bool aIsLeftHanded) const
{
    if (aIsNutFret) {
        const double lLeft = aIsLeftHanded ? aRect.left() : aRect.right() - cNutWidth;
        const double lRight = lLeft + cNutWidth;
        QPainter& lPainter = aCanvas.Painter();
        // A light edge towards the board and a dark one towards the head, around the bone.
        lPainter.fillRect(QRectF(lLeft, aRect.top(), 1, aRect.height()), ToQColor(0xFFFFF9C9));
        lPainter.fillRect(QRectF(lRight - 1, aRect.top(), 1, aRect.height()), ToQColor(0xFF4B280C));
        lPainter.fillRect(QRectF(lLeft + 1, aRect.top(), cNutWidth - 2, aRect.height()), ToQColor(0xFFCEB686));
        return;
    }
    if (Fret.isNull())
        return;
    const QRectF lSpace = aRect.adjusted(0, 1, 0, -1);
    const double lWidth = Fret.width();
    const QRectF lTarget(aIsLeftHanded ? lSpace.left() : lSpace.right() - lWidth, lSpace.top(), lWidth,
                         lSpace.height());
    // The ends of the wire keep their shape; only its middle stretches.
    const int lCap = Fret.height() / 3;
    const int lTargetCap = Trunc(lTarget.height() / 3);
    const auto Piece = [&](int aSourceTop, int aSourceHeight, double aTop, double aHeight) {
        aCanvas.DrawBitmap(Fret, QRectF(0, aSourceTop, lWidth, aSourceHeight),
                           QRectF(lTarget.left(), aTop, lWidth, aHeight));
    };
    Piece(0, lCap, lTarget.top(), lTargetCap);
    Piece(lCap, Fret.height() - 2 * lCap, lTarget.top() + lTargetCap, lTarget.height() - 2 * lTargetCap);
    Piece(Fret.height() - lCap, lCap, lTarget.bottom() - lTargetCap, lTargetCap);
}

void tImagesGuitar::DrawDotInlay(tCanvas& aCanvas, const tRect& aRect, int aDotCount, tGuitarOptions aOptions) const
{
    Assert(aDotCount > 0, "tImagesGuitar.DrawDotInlay: aDotCount <= 0");
    const int lStep = aRect.Height() / (aDotCount + 1);
    const int lFretWidth = aOptions.Contains(tGuitarOption::gtLeftHanded) ? -Fret.width() : Fret.width();
    const int lRoom = aRect.Width() - DotInlay.width() - lFretWidth;
    const int lLeft = aRect.Left + lRoom / 2;
    int lTop = aRect.Top + lStep - DotInlay.height() / 2;
    for (int lDot = 0; lDot < aDotCount; ++lDot, lTop += lStep)
        aCanvas.DrawBitmap(DotInlay, QRectF(lLeft, lTop, DotInlay.width(), DotInlay.height()));
}

void tImagesGuitar::DrawString(tCanvas& aCanvas, const tRect& aRect, int aTuning) const
{
    const int lTop = aRect.Top + aRect.Height() / 2 - 2;
    aCanvas.DrawBitmap(StringImage(StringImageIndex(aTuning)),
                       QRectF(aRect.Left, lTop, aRect.Width(), cStringImageSize));
}

void tImagesGuitar::LoadProgramImages(int aVariant)
{
    const QString lPrefix = aVariant == 2 ? QStringLiteral("AID_Guitar2_") : QStringLiteral("AID_Guitar_");
    SetIsRetina(false);
    DotInlay = BitmapLoadFromResource(lPrefix + "DotInlay");
    Fret = BitmapLoadFromResource(lPrefix + "Fret");
    fFretBoard = tAssetPicture(lPrefix + "FretBoard");
    StringTextColor = aVariant == 2 ? 0x00000000 : 0xFFFFFFFF;
    HeadColor = aVariant == 2 ? 0xFFEADEA4 : 0xFF000000;
    SetFrameImage(BitmapLoadFromResource(lPrefix + "Frame"));
}
