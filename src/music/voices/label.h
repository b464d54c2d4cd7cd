#pragma once

#include "foundation/geometry.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

enum class tLabelAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

enum class tLabelStyle : std::uint8_t { lsNormal, lsCorrect, lsWrong };

/// Answers the size in pixels of a caption at a text size, which is in hundredths of the line height.
using tTextMeasurer = std::function<QSize(const QString& aCaption, int aTextSize)>;

/// A caption on the sheet. It is only data: the staff measures, places and draws it. Colours are 0xAARRGGBB.
struct tLabelBase {
    static constexpr int cDefaultTextSize = 180;
    static constexpr std::uint32_t cDefaultColor = 0xFF000000;

    QString Caption;
    std::uint32_t TextColor = cDefaultColor;
    int TextSize = cDefaultTextSize;
    tLabelAlignment Alignment = tLabelAlignment::taLeftJustify;
    bool Visible = true;
    bool Framed = false;
    std::uint32_t FrameColor = cDefaultColor;

    // The text's box, in pixels.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    /// Sets `Width` and `Height`.
    void Measure(const tTextMeasurer& aMeasurer);
    /// The text's box with some air around it.
    tRect FrameRect(int aLineHeight) const;
};

struct tLabelNote : tLabelBase {
    bool BelowNote = false;
    /// Keeps clear of the stave's other notes too, so that the labels of two voices do not meet.
    bool AlignOnStave = false;

    /// A correct or wrong label is framed in the colour of that relation.
    void SetStyle(tLabelStyle aStyle);
};

struct tLabelStave : tLabelBase {};

/// A caption in the middle of the visible page, over the score.
struct tLabelPage : tLabelBase {
    int PageWidth = 0;
    int PageHeight = 0;

    void SetPageSize(int aWidth, int aHeight);
    /// Measures the caption and centres it on the page.
    void LayOut(const tTextMeasurer& aMeasurer);
};
