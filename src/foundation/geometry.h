#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <algorithm>

struct tPoint {
    int X = 0;
    int Y = 0;

    static constexpr tPoint From(QPoint aPoint) { return {aPoint.x(), aPoint.y()}; }
    constexpr QPoint ToQPoint() const { return {X, Y}; }

    constexpr tPoint operator+(tPoint aOther) const { return {X + aOther.X, Y + aOther.Y}; }
    constexpr tPoint operator-(tPoint aOther) const { return {X - aOther.X, Y - aOther.Y}; }
    constexpr bool operator==(const tPoint&) const = default;
};

/// A rectangle of the model. `Right` and `Bottom` lie just outside it, unlike those of a `QRect`.
struct tRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr tRect FromSize(int aLeft, int aTop, int aWidth, int aHeight)
    {
        return {aLeft, aTop, aLeft + aWidth, aTop + aHeight};
    }
    static constexpr tRect From(const QRect& aRect)
    {
        return FromSize(aRect.x(), aRect.y(), aRect.width(), aRect.height());
    }
    constexpr QRect ToQRect() const { return {Left, Top, Width(), Height()}; }
    constexpr QRectF ToQRectF() const { return ToQRect(); }

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr tPoint TopLeft() const { return {Left, Top}; }
    constexpr tPoint BottomRight() const { return {Right, Bottom}; }
    constexpr tPoint Center() const { return {Left + Width() / 2, Top + Height() / 2}; }

    constexpr bool Contains(tPoint aPoint) const
    {
        return aPoint.X >= Left && aPoint.X < Right && aPoint.Y >= Top && aPoint.Y < Bottom;
    }
    constexpr bool Intersects(const tRect& aOther) const { return !Intersected(aOther).IsEmpty(); }

    [[nodiscard]] constexpr tRect Translated(int aDx, int aDy) const
    {
        return {Left + aDx, Top + aDy, Right + aDx, Bottom + aDy};
    }
    /// Larger by that much on each side.
    [[nodiscard]] constexpr tRect Inflated(int aDx, int aDy) const
    {
        return {Left - aDx, Top - aDy, Right + aDx, Bottom + aDy};
    }
    /// All zero when the two do not overlap.
    [[nodiscard]] constexpr tRect Intersected(const tRect& aOther) const
    {
        const tRect lCommon{std::max(Left, aOther.Left), std::max(Top, aOther.Top), std::min(Right, aOther.Right),
                            std::min(Bottom, aOther.Bottom)};
        return lCommon.IsEmpty() ? tRect{} : lCommon;
    }
    /// The smallest rectangle around both. An empty one adds nothing.
    [[nodiscard]] constexpr tRect United(const tRect& aOther) const
    {
        if (IsEmpty() || aOther.IsEmpty())
            return IsEmpty() ? aOther : *this;
        return {std::min(Left, aOther.Left), std::min(Top, aOther.Top), std::max(Right, aOther.Right),
                std::max(Bottom, aOther.Bottom)};
    }

    constexpr bool operator==(const tRect&) const = default;
};
