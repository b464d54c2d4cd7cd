#include "screens/common/labels.h"

#include "controls/look/program_look.h"

#include <QLabel>

QLabel* PlainTextLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setWordWrap(true);
    SetTextColor(lLabel, aColor);
    SetFontSize(lLabel, aFontSize);
    return lLabel;
}

QLabel* PlainTextLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor,
                       Qt::Alignment aAlignment, bool aWordWrap)
{
    QLabel* const lLabel = PlainTextLabel(aParent, aName, aFontSize, aColor);
    lLabel->setWordWrap(aWordWrap);
    lLabel->setAlignment(aAlignment);
    return lLabel;
}
