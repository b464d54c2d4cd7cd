#pragma once

#include "users/results/result_info.h"

/// Results in memory. Lists share their records, so a view stays valid when its source is reloaded or ends.
class tResultMemoryList {
public:
    tResultMemoryList() = default;
    virtual ~tResultMemoryList() = default;
    Q_DISABLE_COPY_MOVE(tResultMemoryList)

    int Count() const { return static_cast<int>(fResults.size()); }
    bool IsEmpty() const { return fResults.empty(); }
    const tResultPtr& operator[](int aIndex) const { return fResults.at(aIndex); }
    auto begin() const { return fResults.begin(); }
    auto end() const { return fResults.end(); }

    void Add(tResultPtr aResult) { fResults.push_back(std::move(aResult)); }
    /// Answers how many records were removed.
    int RemoveIf(const std::function<bool(const tResultInfo&)>& aCondition);
    virtual void Clear();
    /// Oldest first.
    void Sort();

    /// The first record that began at exactly the same time; -1 when there is none.
    int IndexOfResult(const tResultInfo& aResult) const;
    /// Adds a record that the list lacks or, with `aIsDeleted`, removes the one that it has. True when the list
    /// changed.
    bool MergeResult(tResultPtr aResult, bool aIsDeleted);
    /// Removes the records whose check value is wrong, and answers their number.
    int RemoveInvalidResults();

    /// The course ids in the order of their first records, as of the last `UpdateUsedCourseIDs`. Free practice is 0.
    const std::vector<std::uint64_t>& CourseIDsInList() const { return fCourseIDsInList; }
    void UpdateUsedCourseIDs();
    /// Appends those of `CourseIDsInList` that the other list lacks.
    void AddCourseIDsInList(std::vector<std::uint64_t>& aCourseIDlist) const;

    /// Appends the valid records in the content of a results file, and answers how many damaged stretches it skipped.
    int LoadFromStream(QByteArrayView aBytes);
    /// The content of a results file.
    QByteArray SaveToStream() const;

private:
    std::vector<tResultPtr> fResults;
    std::vector<std::uint64_t> fCourseIDsInList;
};
