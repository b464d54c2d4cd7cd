#include "controls/help/help_topics.h"

#include "foundation/html/html_text.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/text.h"

#include <QAbstractScrollArea>
#include <QLineF>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

using enum tReferencePoint;

namespace {

/// The dynamic property in which a widget carries its topics.
constexpr char cTagProperty[] = "helpTopics";
constexpr QChar cTopicSeparator = u'|';
constexpr QChar cTextSeparator = u';';

constexpr int cPixelStep = 5;
constexpr double cRelativeUnits = 200;
constexpr int cMaxOwnText = 300;
constexpr double cMarkerRadius = 24;

struct tBitField {
    int Lowest;
    int Width;

    constexpr std::uint64_t Mask() const { return (std::uint64_t{1} << Width) - 1; }
    constexpr std::uint64_t Pack(int aValue) const { return (static_cast<std::uint64_t>(aValue) & Mask()) << Lowest; }
    constexpr int Unpack(std::uint64_t aPacked) const { return static_cast<int>(aPacked >> Lowest & Mask()); }
};

struct tOffsetField {
    tBitField Negative;
    tBitField Magnitude;

    std::uint64_t Pack(int aOffset, int aStep) const
    {
        return Negative.Pack(aOffset < 0) | Magnitude.Pack(std::abs(aOffset) / aStep);
    }
    int Unpack(std::uint64_t aPacked, int aStep) const
    {
        return Magnitude.Unpack(aPacked) * (Negative.Unpack(aPacked) ? -aStep : aStep);
    }
};

constexpr tBitField cStringField{0, 13};
constexpr tOffsetField cXField{{13, 1}, {14, 8}};
constexpr tOffsetField cYField{{22, 1}, {23, 8}};
constexpr tBitField cReferenceField{31, 3};
constexpr tBitField cPopUpField{34, 1};

int OffsetStep(tReferencePoint aReferencePoint)
{
    return aReferencePoint == rpsIsRelative ? 1 : cPixelStep;
}

QPoint RelativeOffset(double aRelativeX, double aRelativeY)
{
    return {Round(aRelativeX * cRelativeUnits), Round(aRelativeY * cRelativeUnits)};
}

QString Shortened(QString aText)
{
    if (aText.size() <= cMaxOwnText)
        return aText;
    aText = aText.replace("\r\n\r\n", cCrLf).left(cMaxOwnText);
    qsizetype lEnd = std::max(aText.lastIndexOf('.'), aText.lastIndexOf(cCrLf));
    if (lEnd < 0)
        lEnd = aText.lastIndexOf(' ');
    return lEnd < 0 ? aText : aText.left(lEnd);
}

QStringList TagsOf(const QWidget* aControl)
{
    return SplitToStringList(aControl->property(cTagProperty).toString(), cTopicSeparator);
}

void ModifyOnlyTopic(QWidget* aControl, const std::function<void(tHelpTopicData&)>& aModify)
{
    if (const QStringList lTags = TagsOf(aControl); lTags.size() == 1) {
        tHelpTopicData lTopic = tHelpTopicData::FromTagString(lTags.first());
        aModify(lTopic);
        aControl->setProperty(cTagProperty, lTopic.ToTagString());
    }
}

tHelpTopicDataArray TopicsOf(const QWidget& aControl)
{
    tHelpTopicDataArray lTopics;
    if (const auto* lSource = dynamic_cast<const iMultiHelpTopic*>(&aControl))
        lTopics = lSource->GetHelpTopics();
    // A control that works out its own topics may still carry one that its screen gave it
    for (const QString& lTag : TagsOf(&aControl))
        lTopics.push_back(tHelpTopicData::FromTagString(lTag));
    std::erase_if(lTopics, [](const tHelpTopicData& aTopic) { return aTopic.GetHelpHintStr().isEmpty(); });
    return lTopics;
}

QPointF MarkerCenter(const tHelpTopicData& aTopic, const QRectF& aBounds)
{
    const QPointF lOffset(aTopic.fPositionOffsetX, aTopic.fPositionOffsetY);
    switch (aTopic.fReferencePoint) {
    case rpsCenterLeft: return QPointF(aBounds.left(), aBounds.center().y()) + lOffset;
    case rpsTopLeft: return aBounds.topLeft() + lOffset;
    case rpsTopRight: return aBounds.topRight() + lOffset;
    case rpsIsRelative:
        return aBounds.center()
               + QPointF(lOffset.x() * aBounds.width(), lOffset.y() * aBounds.height()) / cRelativeUnits;
    default: return aBounds.center() + lOffset;
    }
}

/// The heights between which the enclosing scroll areas let a control be seen.
struct tVisibleBand {
    double Top = std::numeric_limits<double>::lowest();
    double Bottom = std::numeric_limits<double>::max();
};

void SearchChildren(const QWidget* aParent, QPointF aParentTopLeft, tVisibleBand aBand, const tAddTopicProc& aAddTopic)
{
    const auto* lScrollArea = qobject_cast<const QAbstractScrollArea*>(aParent->parentWidget());
    if (lScrollArea && lScrollArea->viewport() == aParent)
        aBand = {std::max(aBand.Top, aParentTopLeft.y()),
                 std::min(aBand.Bottom, aParentTopLeft.y() + aParent->height())};

    for (const QWidget* lChild : aParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (lChild->isWindow() || !lChild->isVisibleTo(aParent))
            continue;
        const QRectF lBounds = QRectF(lChild->geometry()).translated(aParentTopLeft);
        if (InRange(lBounds.center().y(), aBand.Top, aBand.Bottom)) {
            for (const tHelpTopicData& lTopic : TopicsOf(*lChild))
                aAddTopic(lTopic, MarkerCenter(lTopic, lBounds));
        }
        SearchChildren(lChild, lBounds.topLeft(), aBand, aAddTopic);
    }
}

}  // namespace

void tHelpTopicData::SetData(int aProgStringID, int aPosOffsetX, int aPosOffsetY, tReferencePoint aReferencePoint,
                             int aPopUpOffsetX)
{
    *this = {aProgStringID, fFullHelpText, aPosOffsetX, aPosOffsetY, aReferencePoint, aPopUpOffsetX};
}

void tHelpTopicData::SetData(int aProgStringID, QPoint aOffset, tReferencePoint aReferencePoint)
{
    SetData(aProgStringID, aOffset.x(), aOffset.y(), aReferencePoint, 0);
}

QString tHelpTopicData::GetHelpHintStr() const
{
    return fFullHelpText.isEmpty() ? tHtml::ToText(ProgStr(fProgStringID)) : fFullHelpText;
}

QString tHelpTopicData::ToTagString() const
{
    const int lStep = OffsetStep(fReferencePoint);
    const std::uint64_t lPacked =
        cStringField.Pack(fProgStringID) | cXField.Pack(fPositionOffsetX, lStep) | cYField.Pack(fPositionOffsetY, lStep)
        | cReferenceField.Pack(static_cast<int>(fReferencePoint)) | cPopUpField.Pack(fPopUpOffsetX);
    const QString lTag = '$' + QString::number(lPacked, 16).toUpper().rightJustified(10, '0');
    return fFullHelpText.isEmpty() ? lTag : lTag + cTextSeparator + fFullHelpText;
}

tHelpTopicData tHelpTopicData::FromTagString(const QString& aTag)
{
    const std::uint64_t lPacked = aTag.section(cTextSeparator, 0, 0).mid(1).toULongLong(nullptr, 16);
    const auto lReferencePoint = static_cast<tReferencePoint>(cReferenceField.Unpack(lPacked));
    const int lStep = OffsetStep(lReferencePoint);
    return {.fProgStringID = cStringField.Unpack(lPacked),
            .fFullHelpText = aTag.section(cTextSeparator, 1),
            .fPositionOffsetX = cXField.Unpack(lPacked, lStep),
            .fPositionOffsetY = cYField.Unpack(lPacked, lStep),
            .fReferencePoint = lReferencePoint,
            .fPopUpOffsetX = cPopUpField.Unpack(lPacked)};
}

QString tHelpTopicData::AsDebugString() const
{
    constexpr std::array cNames{"Center", "CenterLeft", "rpsTopLeft", "rpsTopRight", "IsRelative"};
    const QString lOffset =
        fReferencePoint == rpsIsRelative
            ? OSFormat("x:%6.2f y:%6.2f", fPositionOffsetX / cRelativeUnits, fPositionOffsetY / cRelativeUnits)
            : OSFormat("x:%d y:%d", fPositionOffsetX, fPositionOffsetY);
    return OSFormat("Ref:%s %s Str:%d", cNames.at(static_cast<int>(fReferencePoint)), lOffset, fProgStringID);
}

void tHelpTopics::Add(QWidget* aControl, const tHelpTopicData& aTopicData)
{
    aControl->setProperty(cTagProperty, (TagsOf(aControl) << aTopicData.ToTagString()).join(cTopicSeparator));
}

void tHelpTopics::Add(QWidget* aControl, int aProgStringID, int aPositionOffsetX, int aPositionOffsetY,
                      tReferencePoint aReferencePoint)
{
    Add(aControl, {aProgStringID, {}, aPositionOffsetX, aPositionOffsetY, aReferencePoint});
}

void tHelpTopics::Add(QWidget* aControl, const QString& aHintText, int aPositionOffsetX, int aPositionOffsetY,
                      tReferencePoint aReferencePoint)
{
    if (aHintText.trimmed().isEmpty())
        return;
    const QString lText = Shortened(tHtml::ToText(QString(aHintText).replace(cTopicSeparator, u' ')));
    Add(aControl, {0, lText, aPositionOffsetX, aPositionOffsetY, aReferencePoint});
}

void tHelpTopics::Add(QWidget* aControl, int aProgStringID, double aRelativeX, double aRelativeY, int aPopUpOffsetX)
{
    const QPoint lOffset = RelativeOffset(aRelativeX, aRelativeY);
    Add(aControl, {aProgStringID, {}, lOffset.x(), lOffset.y(), rpsIsRelative, aPopUpOffsetX});
}

void tHelpTopics::Clear(QWidget* aControl)
{
    aControl->setProperty(cTagProperty, {});
}

void tHelpTopics::ModifyPosition(QWidget* aControl, double aRelativeX, double aRelativeY)
{
    const QPoint lOffset = RelativeOffset(aRelativeX, aRelativeY);
    ModifyPosition(aControl, lOffset.x(), lOffset.y(), rpsIsRelative);
}

void tHelpTopics::ModifyPosition(QWidget* aControl, int aOffsetX, int aOffsetY, tReferencePoint aRefPoint)
{
    ModifyOnlyTopic(aControl, [&](tHelpTopicData& aTopic) {
        aTopic.SetData(aTopic.fProgStringID, {aOffsetX, aOffsetY}, aRefPoint);
    });
}

void tHelpTopics::ModifyStringID(QWidget* aControl, int aNewStringID)
{
    ModifyOnlyTopic(aControl, [&](tHelpTopicData& aTopic) { aTopic.fProgStringID = aNewStringID; });
}

void tHelpTopics::SearchTopicControls(const QWidget* aParent, QPointF aAbsoluteTopLeft,
                                      const tAddTopicProc& aAddTopicProc)
{
    // A window's position is on the screen, where no overlay lies.
    const QPoint lPosition = aParent->isWindow() ? QPoint() : aParent->pos();
    SearchChildren(aParent, aAbsoluteTopLeft + lPosition, {}, aAddTopicProc);
}

Qt::Corner tHelpTopics::GetPopUpDirection(QPointF aCircleCenter, QSizeF aFrameSize, double aPopupHeight)
{
    const bool lDownward = aCircleCenter.y() < 0.3 * aFrameSize.height() || aCircleCenter.y() <= aPopupHeight;
    const bool lLeftward = aCircleCenter.x() >= 0.7 * aFrameSize.width();
    if (lDownward)
        return lLeftward ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
    return lLeftward ? Qt::TopLeftCorner : Qt::TopRightCorner;
}

QPoint tHelpTopics::GetDirectionSigns(Qt::Corner aCorner)
{
    return {aCorner == Qt::TopLeftCorner || aCorner == Qt::BottomLeftCorner ? -1 : 1,
            aCorner == Qt::TopLeftCorner || aCorner == Qt::TopRightCorner ? -1 : 1};
}

QPoint tHelpTopics::GetDirectionSigns(QPointF aCircleCenter, QSizeF aFrameSize)
{
    return GetDirectionSigns(GetPopUpDirection(aCircleCenter, aFrameSize, 0));
}

void tShowHelpList::AddTopics(const QWidget* aRootControl, QPointF aAbsoluteTopLeft)
{
    tHelpTopics::SearchTopicControls(aRootControl, aAbsoluteTopLeft,
                                     [this](const tHelpTopicData& aTopic, QPointF aCenter) {
                                         fItems.push_back({aCenter, aTopic});
                                     });
}

void tShowHelpList::Clear()
{
    for (const tShowHelpData& lItem : fItems)
        delete lItem.Control;
    fItems.clear();
}

void tShowHelpList::Sort()
{
    std::ranges::stable_sort(fItems, {}, [](const tShowHelpData& aItem) { return aItem.CircleCenter.y(); });
}

int tShowHelpList::GetClickedIndex(QPointF aClickedPoint) const
{
    const auto lDistance = [&](const tShowHelpData& aItem) {
        return QLineF(aItem.CircleCenter, aClickedPoint).length();
    };
    const auto lNearest = std::ranges::min_element(fItems, {}, lDistance);
    if (lNearest == fItems.end() || lDistance(*lNearest) >= cMarkerRadius)
        return -1;
    return static_cast<int>(lNearest - fItems.begin());
}

double tShowHelpList::GetYposForText(double aTextHeight) const
{
    constexpr double cWithoutGaps = 20;
    double lTop = cWithoutGaps;
    double lLargestGap = std::numeric_limits<double>::lowest();
    for (int i = 1; i < Count() && lLargestGap <= aTextHeight + cMarkerRadius; ++i) {
        const double lAbove = fItems[i - 1].CircleCenter.y();
        const double lGap = fItems[i].CircleCenter.y() - lAbove;
        if (lGap > lLargestGap) {
            lLargestGap = lGap;
            lTop = lAbove + (lGap - aTextHeight) / 2;
        }
    }
    return lTop;
}
