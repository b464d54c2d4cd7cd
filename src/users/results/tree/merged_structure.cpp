#include "users/results/tree/merged_structure.h"

#include "users/results/tree/result_list.h"
#include "users/results/tree/result_sum_list.h"

#include <algorithm>

using enum tResultGroupIDtype;

namespace {

constexpr int cNone = tEncodedIDsHelper::cNone;

tEncodedIDsHelper AddIDtoTag(tEncodedIDsHelper aTag, const tResultSumBase& aNode)
{
    const int lID = static_cast<int>(aNode.IDvalue());
    switch (aNode.IDtype()) {
    case rgiActivity: aTag.SetActivity(static_cast<tExerciseID>(lID)); break;
    case rgiModule: aTag.SetModule(lID); break;
    case rgiLesson: aTag.SetLesson(lID); break;
    default: break;
    }
    return aTag;
}

}  // namespace

tMergedSubItem::tMergedSubItem(const tResultSumBase& aResultItem, tEncodedIDsHelper aParentTag)
    : fTag(AddIDtoTag(aParentTag, aResultItem)), fTitle(aResultItem.Title())
{
    if (const auto* lInner = dynamic_cast<const tResultSumList*>(&aResultItem)) {
        for (const tResultNodePtr& lChild : lInner->SumList())
            fChildren.emplace_back(*lChild, fTag);
    } else if (const auto* lLeaf = dynamic_cast<const tResultList*>(&aResultItem)) {
        fExerciseID = lLeaf->ExerciseID();
    }
}

void tMergedSubItem::AddMissingSubItems(const tResultSumBase& aResultItem)
{
    const auto* lInner = dynamic_cast<const tResultSumList*>(&aResultItem);
    if (!lInner)
        return;
    for (const tResultNodePtr& lChild : lInner->SumList()) {
        const auto lFound = std::ranges::find(fChildren, AddIDtoTag(fTag, *lChild), &tMergedSubItem::fTag);
        if (lFound == fChildren.end())
            fChildren.emplace_back(*lChild, fTag);
        else
            lFound->AddMissingSubItems(*lChild);
    }
}

bool tMergedSubItem::LeadsTo(tEncodedIDsHelper aSubItemID) const
{
    return fTag.ActivityCode() == aSubItemID.ActivityCode()
           && (fTag.Module() == cNone || fTag.Module() == aSubItemID.Module())
           && (fTag.Lesson() == cNone || fTag.Lesson() == aSubItemID.Lesson());
}

const tMergedSubItem* tMergedSubItem::GetSubItem(tEncodedIDsHelper aSubItemID, bool aRecursive) const
{
    for (const tMergedSubItem& lChild : fChildren) {
        if (lChild.LeadsTo(aSubItemID))
            return !aRecursive || lChild.fTag == aSubItemID ? &lChild : lChild.GetSubItem(aSubItemID, true);
    }
    return nullptr;
}

tMergedRootItem::tMergedRootItem(const tResultSumBase& aResultMasterItem)
    : fCourseID(aResultMasterItem.IDvalue()), fContentType(aResultMasterItem.ContentType()),
      fIdTypeChain(aResultMasterItem.IDChain()), fGUISection(aResultMasterItem.GUIsection()),
      fMergedSubItem(aResultMasterItem)
{
}

bool tMergedRootItem::SameType(tResultContentType aContentType, std::int64_t aIDvalue) const
{
    return IsCourseTree(fContentType) && IsCourseTree(aContentType) ? fCourseID == aIDvalue
                                                                    : fContentType == aContentType;
}

bool tMergedRootItem::SameType(const tResultSumBase& aResultMasterItem) const
{
    return SameType(aResultMasterItem.ContentType(), aResultMasterItem.IDvalue());
}

void tMergedOrganizedStructure::CheckAddItem(const tResultSumBase& aResultMasterItem)
{
    if (const auto lItem = FindItem({aResultMasterItem.ContentType(), aResultMasterItem.IDvalue()})) {
        // A structure that comes from a course file is the same for every student.
        if (IsGuessedTree(lItem->ContentType()))
            lItem->SubItems().AddMissingSubItems(aResultMasterItem);
        return;
    }
    fItems.insert(std::ranges::upper_bound(fItems, aResultMasterItem.GUIsection(), {}, &tMergedRootItem::GUISection),
                  std::make_shared<tMergedRootItem>(aResultMasterItem));
}

std::shared_ptr<tMergedRootItem> tMergedOrganizedStructure::FindItem(const tSelectedResultItem& aIDs) const
{
    const auto lFound = std::ranges::find_if(
        fItems, [&](const auto& aItem) { return aItem->SameType(aIDs.ContentType, aIDs.CourseID); });
    return lFound == fItems.end() ? nullptr : *lFound;
}

void tMergedOrganizedStructure::SetSelectedRootItem(const tMergedRootItem& aItem)
{
    fSelectedItemIDs = {aItem.ContentType(), aItem.CourseID()};
}

const tMergedSubItem* tMergedOrganizedStructure::GetSelectedSubItem() const
{
    const auto lRoot = GetSelectedRootItem();
    return lRoot ? lRoot->SubItems().GetSubItem(fSelectedSubItem, true) : nullptr;
}

QStringList tMergedOrganizedStructure::GetSelectedBreadCrumbStrArray() const
{
    QStringList lTitles;
    if (const auto lRoot = GetSelectedRootItem()) {
        for (const tMergedSubItem* lItem = &lRoot->SubItems(); lItem;
             lItem = lItem->GetSubItem(fSelectedSubItem, false))
            lTitles.append(lItem->Title());
    }
    return lTitles;
}

tResultGroupIDtype tMergedOrganizedStructure::GetSelectedLastIdType() const
{
    if (!IsCourseTree(SelectedContentType()))
        return rgiResult;
    if (fSelectedSubItem.Lesson() != cNone)
        return rgiLesson;
    if (fSelectedSubItem.Module() != cNone)
        return rgiModule;
    return fSelectedSubItem.ActivityCode() != 0 ? rgiActivity : rgiCourseID;
}
