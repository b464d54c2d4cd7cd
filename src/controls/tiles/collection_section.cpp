#include "controls/tiles/collection_section.h"

#include "controls/base/canvas.h"

#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize cTileSize(250, 140);
constexpr int cRowGap = 7;

constexpr QPointF cIconPosition(44, 6);
constexpr double cTitleFontSize = 18;
constexpr double cTitleFontStep = 2;
constexpr double cDescriptionFontSize = 10;
constexpr tAlphaColor cDescriptionColor = 0xFFC6C6C6;

tCanvasFont TitleFont(const QString& aTitle, double aWidth)
{
    tCanvasFont lFont{cTitleFontSize};
    while (lFont.Size > cTitleFontStep && lFont.TextWidth(aTitle) >= aWidth)
        lFont.Size -= cTitleFontStep;
    return lFont;
}

/// The widget's own click may have led here, so it is deleted later.
void Discard(QWidget* aWidget)
{
    aWidget->hide();
    aWidget->deleteLater();
}

}  // namespace

tCtrlCollectionItem::tCtrlCollectionItem(QWidget* aParent) : tCtrlDoubleBuffer(aParent)
{
    SetPreferredSize(cTileSize);
}

void tCtrlCollectionItem::SetImageActivityIcon(const QImage& aIcon)
{
    fImageActivityIcon = aIcon;
    FullRepaint();
}

void tCtrlCollectionItem::SetActivityTitle(const QString& aTitle)
{
    SetAndRepaint(fActivityTitle, aTitle);
}

void tCtrlCollectionItem::SetActivityDescription(const QString& aDescription)
{
    SetAndRepaint(fActivityDescription, aDescription);
}

void tCtrlCollectionItem::SetIsSelected(bool aSelected)
{
    SetAndRepaint(fIsSelected, aSelected);
}

void tCtrlCollectionItem::InternalPaint(tCanvas& aCanvas)
{
    if (fIsSelected) {
        aCanvas.SetFill(colors::cRowSelected);
        aCanvas.FillRect(TargetRect());
    }
    aCanvas.DrawBitmap(fImageActivityIcon, {cIconPosition, QSizeF(fImageActivityIcon.size()) * cPictureScale});

    aCanvas.SetFill(colors::cWhite);
    aCanvas.SetFont(TitleFont(fActivityTitle, width()));
    aCanvas.FillText({QPointF(0, 61), QPointF(width(), 93)}, fActivityTitle, tTextWrap::SingleLine, Qt::AlignCenter);

    aCanvas.SetFill(cDescriptionColor);
    aCanvas.SetFontSize(cDescriptionFontSize);
    aCanvas.FillText({QPointF(10, 82), QPointF(width() - 10, 127)}, fActivityDescription, tTextWrap::Words,
                     Qt::AlignCenter);
}

void tCtrlCollectionItem::mousePressEvent(QMouseEvent* aEvent)
{
    aEvent->ignore();
    fPressed = aEvent->button() == Qt::LeftButton;
}

void tCtrlCollectionItem::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (std::exchange(fPressed, false) && rect().contains(aEvent->position().toPoint()))
        emit OnClick();
}

void tCtrlCollectionItem::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    fPressed = false;
    if (aEvent->button() == Qt::LeftButton)
        emit OnDblClick();
}

tCtrlCollectionHeader::tCtrlCollectionHeader(QWidget* aParent, const tCtrlCollectionOptions& aOptions)
    : tCtrlDoubleBuffer(aParent), fGroundColor(aOptions.BackgroundColor),
      fBackgroundColor(aOptions.SectionHeaderBackgroundColor), fFontSize(aOptions.SectionHeaderFontSize)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(width(), aOptions.SectionHeaderHeight);
}

void tCtrlCollectionHeader::SetText(const QString& aText)
{
    SetAndRepaint(fText, aText);
}

void tCtrlCollectionHeader::InternalPaint(tCanvas& aCanvas)
{
    // The window's plain colour under the collection's and the header's own, as they look where nothing else shows
    aCanvas.SetFill(palette().color(QPalette::Window).rgb());
    aCanvas.FillRect(TargetRect());
    for (const tAlphaColor lLayer : {fGroundColor, fBackgroundColor}) {
        aCanvas.SetFill(lLayer);
        aCanvas.FillRect(TargetRect());
    }
    aCanvas.SetFill(colors::cWhite);
    aCanvas.SetFontSize(fFontSize);
    aCanvas.FillText(TargetRect(), fText, tTextWrap::Words, Qt::AlignCenter);
}

tCtrlCollectionSection::tCtrlCollectionSection(QWidget* aPane, const tCtrlCollectionOptions& aOptions, int aIndexInList,
                                               tSectionClicked aOnClick, tSectionClicked aOnDblClick)
    : fOptions(aOptions), fIndexInList(aIndexInList), fHeader(new tCtrlCollectionHeader(aPane, aOptions)),
      fOnSectionClicked(std::move(aOnClick)), fOnSectionDblClick(std::move(aOnDblClick))
{
    fHeader->show();
}

tCtrlCollectionSection::~tCtrlCollectionSection()
{
    Discard(fHeader);
    std::ranges::for_each(fItems, Discard);
}

tCtrlCollectionItem* tCtrlCollectionSection::AddItem()
{
    auto* lItem = new tCtrlCollectionItem(fHeader->parentWidget());
    lItem->SetTag(Count());
    QObject::connect(lItem, &tCtrlCollectionItem::OnClick, std::bind_front(fOnSectionClicked, fIndexInList, Count()));
    QObject::connect(lItem, &tCtrlCollectionItem::OnDblClick,
                     std::bind_front(fOnSectionDblClick, fIndexInList, Count()));
    fItems.push_back(lItem);
    lItem->show();
    return lItem;
}

int tCtrlCollectionSection::Layout(int aX, int aY, int aWidth)
{
    fHeader->setGeometry(aX, aY, aWidth, fHeader->height());

    const int lColumns = std::max(1, (aWidth + cMinColumnGap) / (fOptions.ItemWidth + cMinColumnGap));
    const int lColumnPitch = (aWidth + cMinColumnGap) / lColumns;
    const int lRowPitch = fOptions.ItemHeight + cRowGap;
    const int lLeft = aX + (lColumnPitch - fOptions.ItemWidth) / 2;
    const int lTop = aY + fHeader->height() + cRowGap;
    for (int i = 0; i < Count(); ++i)
        fItems[i]->setGeometry(lLeft + i % lColumns * lColumnPitch, lTop + i / lColumns * lRowPitch, fOptions.ItemWidth,
                               fOptions.ItemHeight);

    const int lRows = std::max(1, (Count() + lColumns - 1) / lColumns);
    return lTop + lRows * lRowPitch + cRowGap;
}
