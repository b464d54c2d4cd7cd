#pragma once

#include "foundation/enums.h"
#include "instruments/images/images_frame.h"

enum class tPianoImageType {
    pitNone,
    pitBlackKey,
    pitBlackKeyDown,
    pitWhiteKey,
    pitWhiteKeyDown,
    pitKeyHole,
    pitOctavePlusUp,
    pitOctavePlusDown,
    pitOctaveMinusUp,
    pitOctaveMinusDown,
    pitOctaveDisplay,
    pitMidiInstPlusUp,
    pitMidiInstPlusDown,
    pitMidiInstMinusUp,
    pitMidiInstMinusDown,
    pitMidiInstDisplay
};

/// The keys of the piano and the pictures of its two selectors, in the frame's top. All are at twice the screen's
/// resolution when the set is, except the key hole, which is drawn at its own size.
class tImagesPiano : public tImagesFrame {
    Q_OBJECT

public:
    using tImagesFrame::tImagesFrame;

    /// An empty picture for `pitNone`.
    const QImage& ImageByType(tPianoImageType aType) const;
    void SetImage(tPianoImageType aType, const QImage& aPicture);
    /// The whole picture, at (0, 0).
    QRectF SrcRectByType(tPianoImageType aType) const;
    /// The same in screen units.
    QRectF DstRectByType(tPianoImageType aType) const;
    void PaintByType(tPianoImageType aType, tCanvas& aCanvas, const QRectF& aTarget) const;

    void DrawBlackKey(tCanvas& aCanvas, const tRect& aRect) const;
    void DrawBlackKeyDown(tCanvas& aCanvas, const tRect& aRect) const;
    void DrawWhiteKey(tCanvas& aCanvas, const tRect& aRect) const;
    void DrawWhiteKeyDown(tCanvas& aCanvas, const tRect& aRect) const;
    void DrawKeyHole(tCanvas& aCanvas, const tRect& aRect) const;

    bool HasBlackKey() const { return !ImageByType(tPianoImageType::pitBlackKey).isNull(); }
    bool HasWhiteKey() const { return !ImageByType(tPianoImageType::pitWhiteKey).isNull(); }
    bool HasKeyHole() const { return !ImageByType(tPianoImageType::pitKeyHole).isNull(); }
    /// Empty without a key hole.
    tRect RectKeyHole() const;

    // In screen units; 0 without the picture.
    int BlackKeyWidth() const { return DstSize(tPianoImageType::pitBlackKey).width(); }
    int BlackKeyHeight() const { return DstSize(tPianoImageType::pitBlackKey).height(); }
    int WhiteKeyWidth() const { return DstSize(tPianoImageType::pitWhiteKey).width(); }
    int WhiteKeyHeight() const { return DstSize(tPianoImageType::pitWhiteKey).height(); }

    /// The frame and one white key.
    int HeightMax() const override;

    /// Loads the program's pictures.
    void LoadProgramImages();

private:
    QSize DstSize(tPianoImageType aType) const;

    tEnumArray<tPianoImageType, QImage> fImages;
};
