#include "music/voices/label.h"

#include "music/music_defs.h"

tRect tLabelBase::FrameRect(int aLineHeight) const
{
    return tRect::FromSize(X, Y, Width, Height).Inflated(aLineHeight / 2, aLineHeight / 5);
}

void tLabelNote::SetStyle(tLabelStyle aStyle)
{
    using enum tQuestionRelation;
    Framed = aStyle != tLabelStyle::lsNormal;
    FrameColor = Framed ? QuestionRelationColor(aStyle == tLabelStyle::lsCorrect ? qrCorrect : qrWrong) : cDefaultColor;
}
