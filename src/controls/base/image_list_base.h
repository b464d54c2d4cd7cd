#pragma once

#include <QImage>

/// Pictures of one size, in rows.
class tImageListBase {
public:
    virtual ~tImageListBase() = default;
    virtual QImage GetSubImage(int aRow, int aIndex) const = 0;

    int Width = 0;
    int Height = 0;
    double Scale = 1;
};
