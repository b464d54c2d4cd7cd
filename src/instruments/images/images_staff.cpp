#include "instruments/images/images_staff.h"

#include "controls/base/canvas.h"
#include "foundation/assets/assets.h"
#include "instruments/base/inst_globals.h"

#include <QPainter>

void tImagesStaff::DrawStaffBackground(tCanvas& aCanvas, const QRectF& aRect) const
{
    TileBitmap(aCanvas, aRect, StaffBackground);
}

void tImagesStaff::DrawMouseAccidentals(tCanvas& aCanvas, int aXpos, int aTop) const
{
    aCanvas.DrawBitmap(MouseAccidentals,
                       QRect(QPoint(aXpos - MouseAccidentals.width() / 2, aTop), MouseAccidentals.size()));
}

void tImagesStaff::DrawInputCursor(tCanvas& aCanvas, const tRect& aRect) const
{
    aCanvas.Painter().fillRect(aRect.ToQRect(), ToQColor(InputCursorColor));
}

void tImagesStaff::LoadProgramImages()
{
    SetIsRetina(false);
    InputCursorColor = 0x63FFFF00;
    StaffBackground = BitmapLoadFromResource(QStringLiteral("AID_Staff_Background"));
    MouseAccidentals = BitmapLoadFromResource(QStringLiteral("AID_Staff_MouseAccidentals"));
}
