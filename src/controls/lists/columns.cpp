#include "controls/lists/columns.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr int cTextIndent = 6;
/// An edge is grabbed from less than this far.
constexpr int cEdgeReach = 3;
constexpr int cHelpMarkerIndent = 28;

}  // namespace

tListBoxColumns::tListBoxColumns(const std::vector<int>& aDefaultWidths, int aRowHeight, int aLeadingLockedColumnCount,
                                 bool aClickableColumns)
    : fItems(aDefaultWidths.size()), fRowHeight(aRowHeight), fLeadingLockedColumnCount(aLeadingLockedColumnCount)
{
    for (std::size_t lIndex = 0; lIndex < fItems.size(); ++lIndex) {
        fItems[lIndex].Width = aDefaultWidths[lIndex];
        fItems[lIndex].AllowClick = aClickableColumns;
    }
    UpdateRightEdges();
}

std::size_t tListBoxColumns::CheckedID(int aColumnID, const char* aOperation) const
{
    if (!InRange(aColumnID, 0, Count() - 1))
        FailAssertion(QStringLiteral("tListBoxColumns.") + aOperation);
    return static_cast<std::size_t>(aColumnID);
}

void tListBoxColumns::UpdateRightEdges()
{
    int lEdge = 0;
    for (tColumnItem& lColumn : fItems) {
        if (lColumn.Visible) {
            lEdge += lColumn.Width;
            lColumn.RightEdge = lEdge;
        }
    }
}

void tListBoxColumns::WidthsChanged()
{
    UpdateRightEdges();
    if (OnColumnWidthChanged)
        OnColumnWidthChanged();
}

void tListBoxColumns::SetColumnTitle(int aColumnID, const QString& aTitle)
{
    fItems[CheckedID(aColumnID, "SetColumnTitle")].Text = aTitle;
}

bool tListBoxColumns::GetColumnVisible(int aColumnID) const
{
    return fItems[CheckedID(aColumnID, "GetColumnVisible")].Visible;
}

void tListBoxColumns::SetColumnVisible(int aColumnID, bool aVisible)
{
    fItems[CheckedID(aColumnID, "SetColumnVisible")].Visible = aVisible;
    UpdateRightEdges();
}

void tListBoxColumns::SetColumnWidth(int aColumnID, int aWidth)
{
    tColumnItem& lColumn = fItems[CheckedID(aColumnID, "SetColumnWidth")];
    if (aWidth <= 0)
        return;
    lColumn.Width = aWidth;
    WidthsChanged();
}

std::vector<int> tListBoxColumns::GetColumnWidthArray() const
{
    std::vector<int> lWidths(fItems.size());
    std::ranges::transform(fItems, lWidths.begin(), &tColumnItem::Width);
    return lWidths;
}

void tListBoxColumns::SetColumnWidthArray(const std::vector<int>& aWidths)
{
    for (std::size_t lIndex = 0; lIndex < std::min(aWidths.size(), fItems.size()); ++lIndex) {
        if (aWidths[lIndex] > 0)
            fItems[lIndex].Width = aWidths[lIndex];
    }
    WidthsChanged();
}

void tListBoxColumns::SetSortingColumnID(int aColumnID)
{
    if (!fItems[CheckedID(aColumnID, "SetSortingColumnID")].AllowClick)
        return;
    fSortingReversed = aColumnID == fSortingColumnID && !fSortingReversed;
    fSortingColumnID = aColumnID;
    if (OnColumnClicked)
        OnColumnClicked(aColumnID);
}

QRectF tListBoxColumns::GetColumnRect(int aColumnID) const
{
    const tColumnItem& lColumn = fItems[CheckedID(aColumnID, "GetColumnRect")];
    const bool lFloats = LastColumnFloats && aColumnID == Count() - 1;
    const int lRight = lFloats ? std::max(lColumn.RightEdge, ListBoxWidth) : lColumn.RightEdge;
    return {QPointF(lColumn.RightEdge - lColumn.Width, 0), QPointF(lRight, fRowHeight)};
}

QRectF tListBoxColumns::GetColumnRectWithMargins(int aColumnID, const QMarginsF& aMargins) const
{
    return GetColumnRect(aColumnID).adjusted(cTextIndent + aMargins.left(), aMargins.top(), aMargins.right(),
                                             aMargins.bottom());
}

int tListBoxColumns::GetMaximumWidth(int) const
{
    const auto lLast = std::find_if(fItems.rbegin(), fItems.rend(), std::mem_fn(&tColumnItem::Visible));
    return lLast == fItems.rend() ? 0 : lLast->RightEdge;
}

std::optional<int> tListBoxColumns::GetClickableColumnAtX(int aX) const
{
    for (int lID = 0; lID < Count(); ++lID) {
        const tColumnItem& lColumn = GetItem(lID);
        if (lColumn.Visible && lColumn.RightEdge > aX)
            return lColumn.AllowClick ? std::optional(lID) : std::nullopt;
    }
    return std::nullopt;
}

int tListBoxColumns::GetColumnEdgeAtX(int aX) const
{
    for (int lID = fLeadingLockedColumnCount; lID < Count(); ++lID) {
        const tColumnItem& lColumn = GetItem(lID);
        if (lColumn.Visible && std::abs(lColumn.RightEdge - aX) < cEdgeReach)
            return lID;
    }
    return -1;
}

tHelpTopicDataArray tListBoxColumns::GetHelpTopics() const
{
    tHelpTopicDataArray lTopics;
    for (const tColumnItem& lColumn : fItems) {
        if (lColumn.Visible && lColumn.HelpTopicStrID > 0) {
            const QPoint lPlace(lColumn.RightEdge - lColumn.Width + cHelpMarkerIndent, Round(fRowHeight * 0.5));
            lTopics.emplace_back().SetData(lColumn.HelpTopicStrID, lPlace, tReferencePoint::rpsTopLeft);
        }
    }
    return lTopics;
}

bool tListBoxDetailColumns::GetColumnVisible(int aColumnID) const
{
    return tListBoxColumns::GetColumnVisible(std::min(aColumnID, Count() - 1));
}

QRectF tListBoxDetailColumns::GetColumnRect(int aColumnID) const
{
    if (aColumnID < Count())
        return tListBoxColumns::GetColumnRect(aColumnID);
    const tColumnItem& lDetail = DetailColumn();
    return QRectF(lDetail.RightEdge + (aColumnID - Count()) * lDetail.Width, 0, lDetail.Width, RowHeight());
}

int tListBoxDetailColumns::GetMaximumWidth(int aDetailColumnCount) const
{
    const tColumnItem& lDetail = DetailColumn();
    const int lWithOne = tListBoxColumns::GetMaximumWidth(0);
    return lDetail.Visible ? lWithOne + (aDetailColumnCount - 1) * lDetail.Width : lWithOne;
}

int tListBoxDetailColumns::GetColumnEdgeAtX(int aX) const
{
    const int lFixedEdge = tListBoxColumns::GetColumnEdgeAtX(aX);
    const tColumnItem& lDetail = DetailColumn();
    if (lFixedEdge >= 0 || !lDetail.Visible || aX <= lDetail.RightEdge || lDetail.Width <= 0)
        return lFixedEdge;
    const int lPastEdge = (aX - lDetail.RightEdge) % lDetail.Width;
    return std::min(lPastEdge, lDetail.Width - lPastEdge) < cEdgeReach ? Count() - 1 : -1;
}
