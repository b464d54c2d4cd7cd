#include "controls/base/colors.h"

#include "foundation/numeric.h"

tAlphaColor ColorWithOpacity(tAlphaColor aColor, double aOpacity)
{
    return qRgba(qRed(aColor), qGreen(aColor), qBlue(aColor), Clamp(Round(aOpacity * 255), 0, 255));
}
