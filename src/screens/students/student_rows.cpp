#include "screens/students/student_rows.h"

#include "controls/base/canvas.h"
#include "controls/base/colors.h"
#include "foundation/datetime.h"
#include "foundation/format.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_list.h"
#include "users/results/tree/result_texts.h"

#include <QMouseEvent>

namespace {

using enum tUserColumnID;

constexpr tAlphaColor cGrey = 0xFF808080;
constexpr tAlphaColor cStatisticsBackground = 0xFFDDDDDD;
constexpr tAlphaColor cStatisticsLine = 0xFFCCCCCC;

int Col(tUserColumnID aColumn)
{
    return static_cast<int>(aColumn);
}

/// Bars lie along the bottom of their cell, under the figure.
const QMarginsF cBarInset{10, 26, -10, -5};

}  // namespace

tUserListBoxItem::tUserListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns, tCloudCacheUserPtr aUser)
    : tCustomListBoxItem(aListBox, aColumns), fCloudCacheUser(std::move(aUser))
{
    SetHeight(cRowHeight);
    UpdateFromResults();
}

void tUserListBoxItem::UpdateFromResults()
{
    tUserTextValues lTexts;
    tUserPercentValues lPercents;
    fCloudCacheUser->GetSelectedResultValues(lTexts, lPercents);
    using enum tUserTextFieldIndex;
    using enum tUserProcentBarIndex;
    const auto lCentred = [](tUserColumnID aColumn, const QString& aText, double aSize = 12,
                             tAlphaColor aColor = colors::cBlack, QMarginsF aMargins = {0, 0, 0, -10}) {
        return tItemTextField{.Column = Col(aColumn),
                              .Text = aText,
                              .Color = aColor,
                              .FontSize = aSize,
                              .HorizAlign = Qt::AlignHCenter,
                              .Margins = aMargins};
    };
    TextFields = {
        {.Column = Col(uclName),
         .Text = QString("%1 (%2)").arg(fCloudCacheUser->FirstLastName(), fCloudCacheUser->CloudUsername()),
         .Color = colors::cBlack,
         .FontSize = 17,
         .Margins = {10, 0, 0, 0}},
        lCentred(uclCompletedLessons, lTexts[tfiCompletedLessons]),
        lCentred(uclPassedLessons, lTexts[tfiPassedLessons]),
        lCentred(uclTrainingTime, lTexts[tfiTrainingTime], 12, colors::cBlack, {}),
        lCentred(uclScoreBest, lTexts[tfiScoreBest]),
        lCentred(uclAttempts, lTexts[tfiAttempts], 13, colors::cBlack, {0, 0, 0, -14}),
        lCentred(uclAttempts, lTexts[tfiAttemptedLessons], 11, cGrey, {0, 18, 0, 0}),
        lCentred(uclScoreAll, lTexts[tfiScoreAll]),
    };
    ProcentBars = {
        {.Column = Col(uclCompletedLessons),
         .Value = lPercents[pbiCompletedLessons],
         .FrontColor = colors::cProgress,
         .Margins = cBarInset},
        {.Column = Col(uclPassedLessons),
         .Value = lPercents[pbiPassedLessons],
         .FrontColor = colors::cProgress,
         .Margins = cBarInset},
        {.Column = Col(uclScoreBest), .Value = lPercents[pbiScoreBest], .Margins = cBarInset},
        {.Column = Col(uclScoreAll), .Value = lPercents[pbiScoreAll], .Margins = cBarInset},
    };
    FullRepaint();
}

void tUserListBoxItem::ApplySelection(const tDetailedResultIDs& aDetailedResultIDs)
{
    UpdateFromResults();
    const auto lLesson = std::dynamic_pointer_cast<tResultList>(fCloudCacheUser->GetSelectedResult());
    const tResultPtr lBest = lLesson ? lLesson->BestResult() : nullptr;
    if (!lBest || aDetailedResultIDs.Count() == 0)
        return;
    for (int lItem = 0; lItem < lBest->DetailedResultCount(); ++lItem) {
        const int lIndex = aDetailedResultIDs.IndexOfID(lBest->DetailedResult[lItem].ID);
        if (lIndex < 0)
            continue;
        const int lColumn = Col(uclDetailResults) + lIndex;
        TextFields.push_back({.Column = lColumn,
                              .Text = lBest->ResultPercentStr(lItem),
                              .Color = colors::cBlack,
                              .FontSize = 12,
                              .HorizAlign = Qt::AlignHCenter,
                              .Margins = {0, 0, 0, -10}});
        ProcentBars.push_back({.Column = lColumn, .Value = lBest->ResultPercent(lItem), .Margins = cBarInset});
    }
    FullRepaint();
}

void tUserListBoxItem::SelectResultRoot(const tMergedRootItem* aRoot)
{
    fCloudCacheUser->SelectResultRoot(aRoot);
    UpdateFromResults();
}

void tUserListBoxItem::ApplyFilter(const tFilterSettings* aFilter, const tDetailedResultIDs& aDetailedResultIDs)
{
    fCloudCacheUser->GetOrganizedResults().ApplyFilter(aFilter);
    ApplySelection(aDetailedResultIDs);
}

void tUserListBoxItem::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    tCustomListBoxItem::mouseDoubleClickEvent(aEvent);
    if (aEvent->button() == Qt::LeftButton)
        emit OnDblClick(this);
}

void tUserListBoxItem::mousePressEvent(QMouseEvent* aEvent)
{
    tCustomListBoxItem::mousePressEvent(aEvent);
    if (aEvent->button() == Qt::RightButton) {
        Select();
        emit OnRightClick(this, aEvent->globalPosition().toPoint());
    }
}

tUserStatisticsListBoxItem::tUserStatisticsListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns)
    : tCustomListBoxItem(aListBox, aColumns)
{
    AllowHover = false;
    BackgroundColor = cStatisticsBackground;
    SetSelectable(false);
    SetHeight(aColumns.RowHeight() - 6);
}

void tUserStatisticsListBoxItem::SetStatistics(const tUsersStatistics& aStatistics)
{
    TextFields.clear();
    for (const tUserColumnID lColumn :
         {uclCompletedLessons, uclPassedLessons, uclTrainingTime, uclScoreBest, uclAttempts, uclScoreAll}) {
        const tUserColumnStatistics& lValues = aStatistics[lColumn];
        const auto lFormat = [lColumn](float aValue) {
            if (lColumn == uclTrainingTime)
                return DurationToStrHMS(aValue);
            const QString lNumber = OSFormat("%5.1f", static_cast<double>(aValue)).trimmed();
            return lColumn == uclScoreBest || lColumn == uclScoreAll ? lNumber + '%' : lNumber;
        };
        const auto lCell = [&](int aLine, float aValue, QMarginsF aMargins) {
            TextFields.push_back({.Column = Col(lColumn),
                                  .Text = ProgStr(aLine) + ": " + lFormat(aValue),
                                  .Color = colors::cBlack,
                                  .FontSize = 11,
                                  .HorizAlign = Qt::AlignHCenter,
                                  .Margins = aMargins});
        };
        lCell(str::StatisticsAverage, lValues.Average, {0, 0, 0, -15});
        lCell(str::StatisticsMedian, lValues.Median, {0, 15, 0, 0});
    }
    FullRepaint();
}

void tUserStatisticsListBoxItem::InternalPaint(tCanvas& aCanvas)
{
    tCustomListBoxItem::InternalPaint(aCanvas);
    const double lLeft = Columns().GetColumnRect(Col(uclName)).left();
    aCanvas.SetStroke(cStatisticsLine, 2);
    aCanvas.DrawLine(QPointF(lLeft, 1), QPointF(width(), 1));
}
