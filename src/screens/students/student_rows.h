#pragma once

#include "controls/lists/column_items.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/results/tree/detailed_result_ids.h"

class tFilterSettings;
class tMergedRootItem;

/// One student's row of result figures for the node selected in the student's tree.
class tUserListBoxItem final : public tCustomListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 36;

    tUserListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns, tCloudCacheUserPtr aUser);

    const tCloudCacheUserPtr& CloudCacheUser() const { return fCloudCacheUser; }
    /// The name and the eight figures of the selected node, without detail cells.
    void UpdateFromResults();
    /// Also a cell for each detailed result of the selected lesson, in the column of its id.
    void ApplySelection(const tDetailedResultIDs& aDetailedResultIDs);
    void SelectResultRoot(const tMergedRootItem* aRoot);
    /// The student's tree is filtered again, and the row shows it.
    void ApplyFilter(const tFilterSettings* aFilter, const tDetailedResultIDs& aDetailedResultIDs);

signals:
    void OnDblClick(tUserListBoxItem* aRow);
    void OnRightClick(tUserListBoxItem* aRow, QPoint aGlobal);

protected:
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    tCloudCacheUserPtr fCloudCacheUser;
};

/// The row under the students: the average and the median of every column of figures.
class tUserStatisticsListBoxItem final : public tCustomListBoxItem {
    Q_OBJECT

public:
    tUserStatisticsListBoxItem(tListBox* aListBox, tListBoxColumns& aColumns);

    void SetStatistics(const tUsersStatistics& aStatistics);

protected:
    void InternalPaint(tCanvas& aCanvas) override;
};
