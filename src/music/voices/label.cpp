#include "music/voices/label.h"

#include "music/music_defs.h"

void tLabelBase::Measure(const tTextMeasurer& aMeasurer)
{
    const QSize lSize = aMeasurer(Caption, TextSize);
    Width = lSize.width();
    Height = lSize.height();
}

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

void tLabelPage::SetPageSize(int aWidth, int aHeight)
{
    PageWidth = aWidth;
    PageHeight = aHeight;
}

void tLabelPage::LayOut(const tTextMeasurer& aMeasurer)
{
    Measure(aMeasurer);
    X = (PageWidth - Width) / 2;
    Y = (PageHeight - Height) / 2;
}
