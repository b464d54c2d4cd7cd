#include "instruments/images/images_piano.h"

#include "controls/base/canvas.h"
#include "foundation/assets/assets.h"
#include "foundation/numeric.h"

using enum tPianoImageType;

const QImage& tImagesPiano::ImageByType(tPianoImageType aType) const
{
    return fImages[aType];
}

void tImagesPiano::SetImage(tPianoImageType aType, const QImage& aPicture)
{
    if (aType != pitNone)
        fImages[aType] = aPicture;
}

QRectF tImagesPiano::SrcRectByType(tPianoImageType aType) const
{
    return {QPointF(), QSizeF(ImageByType(aType).size())};
}

QRectF tImagesPiano::DstRectByType(tPianoImageType aType) const
{
    const QRectF lSource = SrcRectByType(aType);
    return IsRetina() && aType != pitKeyHole ? QRectF(QPointF(), lSource.size() * 0.5) : lSource;
}

QSize tImagesPiano::DstSize(tPianoImageType aType) const
{
    const QSizeF lSize = DstRectByType(aType).size();
    return {Round(lSize.width()), Round(lSize.height())};
}

void tImagesPiano::PaintByType(tPianoImageType aType, tCanvas& aCanvas, const QRectF& aTarget) const
{
    aCanvas.DrawBitmap(ImageByType(aType), aTarget);
}

void tImagesPiano::DrawBlackKey(tCanvas& aCanvas, const tRect& aRect) const
{
    PaintByType(pitBlackKey, aCanvas, aRect.ToQRectF());
}

void tImagesPiano::DrawBlackKeyDown(tCanvas& aCanvas, const tRect& aRect) const
{
    PaintByType(pitBlackKeyDown, aCanvas, aRect.ToQRectF());
}

void tImagesPiano::DrawWhiteKey(tCanvas& aCanvas, const tRect& aRect) const
{
    PaintByType(pitWhiteKey, aCanvas, aRect.ToQRectF().translated(0, 0.5));
}

void tImagesPiano::DrawWhiteKeyDown(tCanvas& aCanvas, const tRect& aRect) const
{
    PaintByType(pitWhiteKeyDown, aCanvas, aRect.ToQRectF().translated(0, 0.5));
}

void tImagesPiano::DrawKeyHole(tCanvas& aCanvas, const tRect& aRect) const
{
    PaintByType(pitKeyHole, aCanvas, aRect.ToQRectF());
}

tRect tImagesPiano::RectKeyHole() const
{
    const QSize lSize = ImageByType(pitKeyHole).size();
    return HasKeyHole() ? tRect::FromSize(0, 0, lSize.width(), lSize.height()) : tRect();
}

int tImagesPiano::HeightMax() const
{
    return TopHeight() + BottomHeight() + (HasWhiteKey() ? WhiteKeyHeight() : 0);
}

void tImagesPiano::LoadProgramImages()
{
    static constexpr std::pair<tPianoImageType, const char*> cAssets[]{
        {pitBlackKey, "AID_Piano_BlackKey"},
        {pitBlackKeyDown, "AID_Piano_BlackKeyDown"},
        {pitWhiteKey, "AID_Piano_WhiteKey"},
        {pitWhiteKeyDown, "AID_Piano_WhiteKeyDown"},
        {pitKeyHole, "AID_Piano_KeyHole"},
        {pitOctavePlusUp, "AID_Piano_OctavePlusUp"},
        {pitOctavePlusDown, "AID_Piano_OctavePlusDown"},
        {pitOctaveMinusUp, "AID_Piano_OctaveMinusUp"},
        {pitOctaveMinusDown, "AID_Piano_OctaveMinusDown"},
        {pitOctaveDisplay, "AID_Piano_OctaveDisplay"},
        {pitMidiInstPlusUp, "AID_Piano_MidiInstPlusUp"},
        {pitMidiInstPlusDown, "AID_Piano_MidiInstPlusDown"},
        {pitMidiInstMinusUp, "AID_Piano_MidiInstMinusUp"},
        {pitMidiInstMinusDown, "AID_Piano_MidiInstMinusDown"},
        {pitMidiInstDisplay, "AID_Piano_MidiInstDisplay"},
    };
    SetIsRetina(true);
    for (const auto& [lType, lId] : cAssets)
        SetImage(lType, BitmapLoadFromResource(lId));
    SetFrameImage(BitmapLoadFromResource("AID_Piano_Frame"));
}
