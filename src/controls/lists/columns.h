#pragma once

#include "controls/base/colors.h"
#include "controls/help/help_topics.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct tColumnItem {
    int Width = 0;
    int RightEdge = 0;  ///< not kept up while the column is hidden
    QString Text;
    int HelpTopicStrID = -1;
    bool Visible = true;
    bool AllowClick = false;  ///< a click on the title sorts by this column
};

/// The columns that the rows of a list share. It must outlive them.
class tListBoxColumns {
public:
    /// The right edges of the first aLeadingLockedColumnCount columns cannot be dragged.
    tListBoxColumns(const std::vector<int>& aDefaultWidths, int aRowHeight, int aLeadingLockedColumnCount,
                    bool aClickableColumns);
    virtual ~tListBoxColumns() = default;

    tAlphaColor RowSeperatorColor = 0xFF333333;
    /// The last column reaches to ListBoxWidth when that lies beyond it.
    bool LastColumnFloats = false;
    int ListBoxWidth = 0;
    std::function<void()> OnColumnWidthChanged;
    /// The sorting has changed. The handler may refill the list.
    std::function<void(int aColumnID)> OnColumnClicked;

    int Count() const { return static_cast<int>(fItems.size()); }
    /// Change a width or the visibility through the setters below, which move the edges.
    tColumnItem& GetItem(int aIndex) { return fItems[CheckedID(aIndex, "GetItem")]; }
    const tColumnItem& GetItem(int aIndex) const { return fItems[CheckedID(aIndex, "GetItem")]; }
    int RowHeight() const { return fRowHeight; }
    int LeadingLockedColumnCount() const { return fLeadingLockedColumnCount; }

    const QString& GetColumnTitle(int aColumnID) const { return fItems[CheckedID(aColumnID, "GetColumnTitle")].Text; }
    void SetColumnTitle(int aColumnID, const QString& aTitle);
    virtual bool GetColumnVisible(int aColumnID) const;
    void SetColumnVisible(int aColumnID, bool aVisible);
    /// Widths of 0 or less are ignored.
    void SetColumnWidth(int aColumnID, int aWidth);
    std::vector<int> GetColumnWidthArray() const;
    void SetColumnWidthArray(const std::vector<int>& aWidths);

    /// -1 for none.
    int SortingColumnID() const { return fSortingColumnID; }
    bool SortingReversed() const { return fSortingReversed; }
    /// Acts as a click on the title: choosing the sorting column again reverses the order.
    void SetSortingColumnID(int aColumnID);

    virtual QRectF GetColumnRect(int aColumnID) const;
    /// Where a cell's text goes. Unlike Qt's, these margins all move their edge rightwards or downwards.
    QRectF GetColumnRectWithMargins(int aColumnID, const QMarginsF& aMargins) const;
    virtual int GetMaximumWidth(int aDetailColumnCount) const;
    std::optional<int> GetClickableColumnAtX(int aX) const;
    /// The column whose right edge can be dragged at aX, or -1.
    virtual int GetColumnEdgeAtX(int aX) const;

    tHelpTopicDataArray GetHelpTopics() const;

private:
    std::size_t CheckedID(int aColumnID, const char* aOperation) const;
    void UpdateRightEdges();
    void WidthsChanged();

    std::vector<tColumnItem> fItems;
    int fRowHeight;
    int fLeadingLockedColumnCount;
    int fSortingColumnID = -1;
    bool fSortingReversed = false;
};

/// Columns whose last one repeats, once for each detailed result. Repetition j has the id Count() - 1 + j.
class tListBoxDetailColumns : public tListBoxColumns {
public:
    using tListBoxColumns::tListBoxColumns;

    bool GetColumnVisible(int aColumnID) const override;
    QRectF GetColumnRect(int aColumnID) const override;
    int GetMaximumWidth(int aDetailColumnCount) const override;
    /// Any edge of a repetition stands for the last column, so they are resized together.
    int GetColumnEdgeAtX(int aX) const override;

private:
    const tColumnItem& DetailColumn() const { return GetItem(Count() - 1); }
};
