#include "screens/results/result_rows.h"

#include "controls/base/colors.h"
#include "foundation/datetime.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "users/results/tree/result_texts.h"
#include "users/strings.h"

namespace {

using enum tResultColumnID;

constexpr tAlphaColor cModuleBackground = 0xFF383838;
constexpr tAlphaColor cLessonBackground = 0xFF585858;
constexpr tAlphaColor cResultBackground = 0xFF686868;
constexpr tAlphaColor cCaptionGrey = 0xFFA9A9A9;
constexpr tAlphaColor cNotCompleted = 0xFFC0C0C0;
constexpr tAlphaColor cNotCompletedBar = 0xFF808080;

/// Bars are inset from their cell; these take the edges' offsets, as texts do, so both read alike.
constexpr QMarginsF BarInset(double aLeft, double aTop, double aRight, double aBottom)
{
    return {aLeft, aTop, -aRight, -aBottom};
}

constexpr QMarginsF cCaptionMargins{0, 4, 0, -20};
constexpr QMarginsF cModuleBarMargins = BarInset(15, 25, -15, -9);

int Col(tResultColumnID aColumn)
{
    return static_cast<int>(aColumn);
}

}  // namespace

namespace result_rows {

tListBoxItemModule::tListBoxItemModule(tListBox* aListBox, tListBoxColumns& aColumns, tResultNodePtr aNode,
                                       bool aTitleOnly)
    : tCustomExpandListBoxItem(aListBox, aColumns), fResultSumList(std::move(aNode))
{
    SetHeight(cModuleRowHeight);
    BackgroundColor = cModuleBackground;
    DividerLineColumnLeft = 1;
    const tResultSumBase& lNode = *fResultSumList;
    TextFields.push_back({.Column = 1, .Text = lNode.Title(), .Color = colors::cWhite, .FontSize = 17});
    if (lNode.IDtype() == tResultGroupIDtype::rgiModule)
        SetExpandValue(tExpandValue::evaCollapsed);
    if (aTitleOnly)
        return;

    const auto lCaption = [&](int aColumn, const QString& aText) {
        TextFields.push_back({.Column = aColumn,
                              .Text = aText,
                              .Color = cCaptionGrey,
                              .FontSize = 12,
                              .HorizAlign = Qt::AlignHCenter,
                              .Margins = cCaptionMargins});
    };
    lCaption(2, lNode.LessonsCompletedPercentStr(false, true));
    ProcentBars.push_back({.Column = 2,
                           .Value = lNode.HasCourseProgress() ? lNode.LessonsCompletedPercent() : -1,
                           .FrontColor = colors::cProgress,
                           .Margins = cModuleBarMargins});
    if (lNode.SumQuestionsAnswered() == 0) {
        lCaption(4, ProgStr(str::NoResults));
        return;
    }
    const tScoreValues lScore = lNode.GetScoreValues();
    lCaption(4, lScore.Text);
    ProcentBars.push_back({.Column = 4, .Value = lScore.Percent, .Margins = cModuleBarMargins});
    // Statistics count answers across exercises; the time spent belongs to the exercises, not to an interval or chord.
    if (lNode.ContentType() == tResultContentType::rctStatistics)
        return;
    lCaption(3, ProgStr(str::TrainingTimeLabel));
    TextFields.push_back({.Column = 3,
                          .Text = DurationToStrHMS(lNode.SumDuration()),
                          .Color = colors::cWhite,
                          .FontSize = 12,
                          .HorizAlign = Qt::AlignHCenter,
                          .Margins = {0, 20, 0, -4}});
}

tListBoxItemLesson::tListBoxItemLesson(tListBox* aListBox, tListBoxColumns& aColumns,
                                       std::shared_ptr<tResultList> aLesson, tResultPtr aResult, tResultType aType,
                                       const tDetailedResultIDs& aDetailedResultIDs)
    : tCustomExpandListBoxItem(aListBox, aColumns), fResultList(std::move(aLesson)), fResult(std::move(aResult)),
      fDetailedResultIDs(aDetailedResultIDs), fResultType(aType)
{
    SetHeight(cResultRowHeight);
    if (fResultType == tResultType::retLesson) {
        if (!fResultList)
            FailAssertion("tListBoxItemLesson.Create");
        BackgroundColor = cLessonBackground;
        DividerLineColumnLeft = 1;
        fResult = fResultList->BestResult();
        fPassStatus = fResultList->PassStatus();
        const bool lCompleted = fResult && fResult->IsCompleted();
        TextFields.push_back({.Column = 1, .Text = fResultList->Title(), .Color = colors::cWhite, .FontSize = 14});
        if (fResult)
            ConfigFromResult(*fResult, lCompleted);
        if (fResultList->IDtype() == tResultGroupIDtype::rgiLesson && !fResultList->ResultList().IsEmpty())
            SetExpandValue(tExpandValue::evaCollapsed);
    } else {
        BackgroundColor = cResultBackground;
        const bool lAttempt = fResultType != tResultType::retResult;
        DividerLineColumnLeft = lAttempt ? 3 : 1;
        if (fResult && !fResult->IsCustomizedResult())
            fPassStatus = fResult->PassStatus();
        if (fResult) {
            tResultCalcValues lValues;
            lValues.SetValues(*fResult);
            if (!lAttempt)
                TextFields.push_back(
                    {.Column = 1, .Text = lValues.GetText(cidTitle), .Color = colors::cWhite, .FontSize = 14});
            ConfigFromResult(*fResult, lValues.IsCompleted());
        }
    }
    AddPassSymbol();
}

void tListBoxItemLesson::ConfigFromResult(const tResultInfo& aResult, bool aCompleted)
{
    tResultCalcValues lValues;
    lValues.SetValues(aResult, fResultType == tResultType::retLesson ? fResultList.get() : nullptr);
    const tAlphaColor lColor = aCompleted ? colors::cWhite : cNotCompleted;
    for (const tResultColumnID lColumn : {cidDate, cidTime, cidCourse, cidActivity, cidDuration, cidAvgAnswTimer})
        TextFields.push_back({.Column = Col(lColumn), .Text = lValues.GetText(lColumn), .Color = lColor});
    TextFields.push_back({.Column = Col(cidAttempts),
                          .Text = lValues.GetText(cidAttempts),
                          .Color = lColor,
                          .HorizAlign = Qt::AlignHCenter});
    const auto lScoreCell = [&](int aColumn, const QString& aText, int aPercent) {
        TextFields.push_back({.Column = aColumn,
                              .Text = aText,
                              .Color = lColor,
                              .FontSize = 11,
                              .HorizAlign = Qt::AlignHCenter,
                              .Margins = {0, 0, -10, -12}});
        ProcentBars.push_back({.Column = aColumn,
                               .Value = aPercent,
                               .FrontColor = aCompleted ? 0 : cNotCompletedBar,
                               .Margins = BarInset(0, 16, -10, -6)});
    };
    lScoreCell(Col(cidScore), lValues.GetText(cidScore), aResult.ResultPercent());
    // A list of mixed exercises shows no detail columns.
    if (fDetailedResultIDs.Count() == 0)
        return;
    for (int lItem = 0; lItem < aResult.DetailedResultCount(); ++lItem) {
        const int lColumn = fDetailedResultIDs.IndexOfID(aResult.DetailedResult[lItem].ID);
        if (lColumn < 0)
            FailAssertion("tListBoxItemLesson.ConfigFromResult");
        lScoreCell(Col(cidDetailed) + lColumn, aResult.ResultPercentStr(lItem), aResult.ResultPercent(lItem));
    }
}

void tListBoxItemLesson::AddPassSymbol()
{
    if (fPassStatus != tPassStatus::pasNotSet) {
        const bool lPassed = fPassStatus != tPassStatus::pasFailed;
        tItemVectorSymbol lSymbol{.VectorSymbolID = lPassed ? tVectorSymbolID::vsCorrect : tVectorSymbolID::vsWrong,
                                  .Scale = lPassed ? 1.2 : 1.0};
        // Symbols are drawn around their centre: the row's middle, and inside the cell's edge.
        switch (fResultType) {
        case tResultType::retLesson:
            lSymbol.Align = Qt::AlignLeft | Qt::AlignVCenter;
            lSymbol.Offset = {10, 4};
            break;
        case tResultType::retResult: lSymbol.Offset = {0, 4}; break;
        default:
            lSymbol.Column = 2;
            lSymbol.Align = Qt::AlignRight | Qt::AlignVCenter;
            lSymbol.Offset = {-20, 4};
            break;
        }
        VectorSymbols.push_back(lSymbol);
    }
    if (fResultType == tResultType::retBestAttempt)
        VectorSymbols.push_back({.Column = 2,
                                 .VectorSymbolID = tVectorSymbolID::vsThumpsUpWflag,
                                 .Scale = 0.7,
                                 .Align = Qt::AlignLeft | Qt::AlignVCenter,
                                 .Offset = {18, 0}});
}

}  // namespace result_rows
