#pragma once

#include "controls/lists/column_items.h"
#include "users/results/tree/result_list.h"

/// The rows of the results screen. The course editor has rows of the same names, hence the namespace.
namespace result_rows {

/// The rows of the results screen are kept this far apart by kind.
inline constexpr int cModuleRowHeight = 40;
inline constexpr int cResultRowHeight = 30;

/// A node of the result tree: a course, an activity, a module or another group, with its sums.
class tListBoxItemModule final : public tCustomExpandListBoxItem {
    Q_OBJECT

public:
    /// With aTitleOnly the row shows the node's title and no figures, as the statistics do among the result groups.
    tListBoxItemModule(tListBox* aListBox, tListBoxColumns& aColumns, tResultNodePtr aNode, bool aTitleOnly = false);

    const tResultNodePtr& ResultSumList() const { return fResultSumList; }

private:
    tResultNodePtr fResultSumList;
};

enum class tResultType : std::uint8_t { retLesson, retResult, retAttempt, retBestAttempt };

/// A lesson with its best result, a single result, or one attempt at a lesson.
class tListBoxItemLesson final : public tCustomExpandListBoxItem {
    Q_OBJECT

public:
    /// A lesson row stands for aLesson and shows its best result; the other rows show aResult.
    tListBoxItemLesson(tListBox* aListBox, tListBoxColumns& aColumns, std::shared_ptr<tResultList> aLesson,
                       tResultPtr aResult, tResultType aType, const tDetailedResultIDs& aDetailedResultIDs);

    tResultType ResultType() const { return fResultType; }
    tPassStatus PassStatus() const { return fPassStatus; }
    /// The lesson whose attempts the row opens into; none for a single result.
    const std::shared_ptr<tResultList>& ResultList() const { return fResultList; }
    const tResultPtr& Result() const { return fResult; }
    /// The detail columns of the list that the row is in.
    const tDetailedResultIDs& DetailedResultIDs() const { return fDetailedResultIDs; }

private:
    void ConfigFromResult(const tResultInfo& aResult, bool aCompleted);
    void AddPassSymbol();

    std::shared_ptr<tResultList> fResultList;
    tResultPtr fResult;
    const tDetailedResultIDs& fDetailedResultIDs;
    tResultType fResultType;
    tPassStatus fPassStatus = tPassStatus::pasNotSet;
};

}  // namespace result_rows
