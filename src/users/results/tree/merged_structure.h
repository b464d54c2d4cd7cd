#pragma once

#include "users/results/tree/encoded_ids.h"
#include "users/results/tree/result_sum_base.h"

#include <QStringList>

/// Names one root in any student's tree.
struct tSelectedResultItem {
    tResultContentType ContentType = tResultContentType::rctAllResults;
    std::int64_t CourseID = 0;
};

/// An activity, module or lesson that at least one student's tree has, and the positions below it.
class tMergedSubItem {
public:
    /// A copy of the node's structure, below the position `aParentTag`.
    explicit tMergedSubItem(const tResultSumBase& aResultItem, tEncodedIDsHelper aParentTag = {});

    tEncodedIDsHelper Tag() const { return fTag; }
    const QString& Title() const { return fTitle; }
    /// `excNone` for what is no lesson.
    tExerciseID ExerciseID() const { return fExerciseID; }
    int Count() const { return static_cast<int>(fChildren.size()); }
    const tMergedSubItem& operator[](int aIndex) const { return fChildren.at(aIndex); }
    auto begin() const { return fChildren.begin(); }
    auto end() const { return fChildren.end(); }

    /// Appends, on every level, what the node has and this item lacks.
    void AddMissingSubItems(const tResultSumBase& aResultItem);
    /// The child on the way to a position or, with `aRecursive`, that position itself. Null when there is none.
    /// Valid until something is added.
    const tMergedSubItem* GetSubItem(tEncodedIDsHelper aSubItemID, bool aRecursive) const;

private:
    bool LeadsTo(tEncodedIDsHelper aSubItemID) const;

    tEncodedIDsHelper fTag;
    QString fTitle;
    tExerciseID fExerciseID = tExerciseID::excNone;
    std::vector<tMergedSubItem> fChildren;
};

/// One course, or one of the other kinds of root.
class tMergedRootItem {
public:
    explicit tMergedRootItem(const tResultSumBase& aResultMasterItem);

    const QString& Title() const { return fMergedSubItem.Title(); }
    std::int64_t CourseID() const { return fCourseID; }
    tResultContentType ContentType() const { return fContentType; }
    /// The kinds of id from the root down, as in the students' trees.
    tResultGroupIDlist IdTypeChain() const { return fIdTypeChain; }
    int GUISection() const { return fGUISection; }
    tMergedSubItem& SubItems() { return fMergedSubItem; }
    const tMergedSubItem& SubItems() const { return fMergedSubItem; }

    /// A guessed and a known tree of one course are the same.
    bool SameType(tResultContentType aContentType, std::int64_t aIDvalue) const;
    bool SameType(const tResultSumBase& aResultMasterItem) const;

private:
    std::int64_t fCourseID;
    tResultContentType fContentType;
    tResultGroupIDlist fIdTypeChain;
    int fGUISection;
    tMergedSubItem fMergedSubItem;
};

/// One tree to navigate the results of many students by, and the place selected in it. It shares nothing with theirs.
class tMergedOrganizedStructure {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    const std::shared_ptr<tMergedRootItem>& operator[](int aIndex) const { return fItems.at(aIndex); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    /// Keeps the selection, which finds its item again after a rebuild.
    void Clear() { fItems.clear(); }
    /// Merges a root of one student's tree in. The items stay ordered by section.
    void CheckAddItem(const tResultSumBase& aResultMasterItem);

    const tSelectedResultItem& SelectedItemIDs() const { return fSelectedItemIDs; }
    tResultContentType SelectedContentType() const { return fSelectedItemIDs.ContentType; }
    /// Null when no item matches the selection.
    std::shared_ptr<tMergedRootItem> GetSelectedRootItem() const { return FindItem(fSelectedItemIDs); }
    void SetSelectedRootItem(const tMergedRootItem& aItem);
    tEncodedIDsHelper SelectedSubItem() const { return fSelectedSubItem; }
    void SetSelectedSubItem(tEncodedIDsHelper aID) { fSelectedSubItem = aID; }
    /// Looked for at any depth below the selected root; none without one.
    const tMergedSubItem* GetSelectedSubItem() const;

    /// The titles from the root down to the selected position.
    QStringList GetSelectedBreadCrumbStrArray() const;
    QString GetSelectedBreadCrumbStr() const { return GetSelectedBreadCrumbStrArray().join(" > "); }
    /// The level of the selection within a course; `rgiResult` outside courses.
    tResultGroupIDtype GetSelectedLastIdType() const;

private:
    std::shared_ptr<tMergedRootItem> FindItem(const tSelectedResultItem& aIDs) const;

    std::vector<std::shared_ptr<tMergedRootItem>> fItems;
    tSelectedResultItem fSelectedItemIDs;
    tEncodedIDsHelper fSelectedSubItem;
};
