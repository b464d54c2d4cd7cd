#include "courses/assignments/assignments.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"
#include "foundation/numeric.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include <algorithm>
#include <stdexcept>

using enum tAssignmentType;

constinit tAssignments gAssignments;

namespace {

auto SortKey(const tAssignmentPtr& aAssignment)
{
    const tAssignmentType lType = aAssignment->AssignmentType();
    return std::tuple(lType, lType == atClass ? aAssignment->ClassID() : 0,
                      lType == atPersonal ? aAssignment->Username().toCaseFolded() : QString(),
                      aAssignment->AssignmentID().AssignmentID, aAssignment->AssignmentID().ExtendedID);
}

template <class F>
int IndexWhere(const std::vector<tAssignmentPtr>& aAssignments, F aMatches)
{
    const auto lFound = std::ranges::find_if(aAssignments, aMatches);
    return lFound == aAssignments.end() ? -1 : static_cast<int>(lFound - aAssignments.begin());
}

QString RelativeCoursePath(const QString& aCoursePath, const QString& aCaller)
{
    return gPath.RemoveCloudCoursePathCheck(aCoursePath, aCaller);
}

bool HaveSameAssignee(const tAssignment& aFirst, const tAssignment& aSecond)
{
    return aFirst.AssignmentType() == aSecond.AssignmentType() && aFirst.IsType(aSecond.AssignmentTypeID());
}

}  // namespace

std::vector<tAssignmentPtr> tAssignments::Matching(const tAssignmentTypeID& aFilter) const
{
    std::vector<tAssignmentPtr> lMatching;
    std::ranges::copy_if(fItems, std::back_inserter(lMatching), [&](auto& aItem) { return aItem->IsType(aFilter); });
    return lMatching;
}

int tAssignments::Count(const tAssignmentTypeID& aFilter) const
{
    return static_cast<int>(std::ranges::count_if(fItems, [&](auto& aItem) { return aItem->IsType(aFilter); }));
}

tAssignmentPtr tAssignments::GetAssignment(int aIndex, const tAssignmentTypeID& aFilter) const
{
    if (const auto lMatching = Matching(aFilter); InRange<qsizetype>(aIndex, 0, std::ssize(lMatching) - 1))
        return lMatching[aIndex];
    if (aFilter.IsValid())
        WarnInternal("tAssignments.GetAssignment: warning Assignment not found Index:%d AssignmentType:%s", aIndex,
                     aFilter.PrintStr());
    return nullptr;
}

int tAssignments::IndexOfAssignment(const QString& aCoursePath, const tAssignmentTypeID& aFilter) const
{
    const QString lFileName = ExtractFileName(aCoursePath);
    if (lFileName.isEmpty())
        return -1;
    return IndexWhere(Matching(aFilter), [&](auto& aItem) { return aItem->CourseFilename() == lFileName; });
}

int tAssignments::IndexOfAssignment(const tAssignmentID& aID, const tAssignmentTypeID& aFilter) const
{
    return IndexWhere(Matching(aFilter), [&](auto& aItem) { return aItem->AssignmentID().IsEqual(aID); });
}

void tAssignments::GetAssignedCourses(const tAssignmentTypeID& aFilter, QStringList& aCourseList) const
{
    for (const tAssignmentPtr& lAssignment : Matching(aFilter)) {
        if (aFilter.AssignmentType == atUserChosen)
            WarnInternal("tAssignments.GetAssignedCourses: warning AssignmentType:%s", aFilter.PrintStr());
        else
            aCourseList << RelativeCoursePath(lAssignment->CoursePath(), "tAssignments.GetAssignedCourses");
    }
}

void tAssignments::Sort()
{
    std::ranges::stable_sort(fItems, {}, SortKey);
}

void tAssignments::Add(tAssignmentPtr aAssignment)
{
    const auto lPlace = std::ranges::upper_bound(fItems, SortKey(aAssignment), {}, SortKey);
    fItems.insert(lPlace, std::move(aAssignment));
}

void tAssignments::Remove(const tAssignment& aAssignment)
{
    std::erase_if(fItems, [&](auto& aItem) { return aItem.get() == &aAssignment; });
}

tAssignmentPtr tAssignments::Extract(const tAssignment& aAssignment)
{
    const int lIndex = IndexWhere(fItems, [&](auto& aItem) { return aItem.get() == &aAssignment; });
    if (lIndex < 0)
        return nullptr;
    tAssignmentPtr lExtracted = fItems[lIndex];
    Delete(lIndex);
    return lExtracted;
}

void tAssignments::Delete(int aIndex)
{
    if (!InRange<qsizetype>(aIndex, 0, std::ssize(fItems) - 1))
        throw std::out_of_range(
            OSFormat("tAssignments.Delete: Index:%d Count:%d", aIndex, fItems.size()).toStdString());
    fItems.erase(fItems.begin() + aIndex);
}

void tAssignments::Clear(const tAssignmentTypeID& aFilter)
{
    std::erase_if(fItems, [&](auto& aItem) { return aItem->IsType(aFilter); });
}

void tAssignments::SetValid(bool aValid, const tAssignmentTypeID& aFilter)
{
    for (const tAssignmentPtr& lAssignment : Matching(aFilter))
        lAssignment->SetValid(aValid);
}

void tAssignments::ClearInValid(const tAssignmentTypeID& aFilter)
{
    std::erase_if(fItems, [&](auto& aItem) { return aItem->IsType(aFilter) && !aItem->Valid(); });
}

void tAssignments::UpdateAssignment(tAssignment& aAssignment, tWorkbookID aWorkbookID, const QString& aCoursePath)
{
    aAssignment.Assign(tAssignment(aAssignment.AssignmentTypeID(), aWorkbookID, aCoursePath));
    Sort();
}

tAssignmentPtr tAssignments::CreateSingleInstance(const tAssignmentTypeID& aTypeID, const QString& aCoursePath,
                                                  const QString& aCaller)
{
    if (!aTypeID.IsValid())
        return nullptr;
    const auto lMatching = Matching(aTypeID);
    if (lMatching.empty()) {
        auto lNew = std::make_shared<tAssignment>(aTypeID, aCoursePath);
        Add(lNew);
        return lNew;
    }
    if (lMatching.size() > 1)
        WarnInternal("tAssignments.CreateSingleInstance: error Assignment Count:%d > 1 aCaller:%s", lMatching.size(),
                     aCaller);
    const tAssignmentPtr& lAssignment = lMatching.front();
    if (lAssignment->CoursePath() != aCoursePath)
        UpdateAssignment(*lAssignment, GetCourseID(aTypeID.AssignmentType, aCoursePath), aCoursePath);
    lAssignment->SetValid(true);
    return lAssignment;
}

bool tAssignments::CheckUnSupportedFeatures(const tAssignmentTypeID& aFilter, bool aForceClean)
{
    bool lFound = false;
    for (qsizetype lIndex = std::ssize(fItems) - 1; lIndex >= 0; --lIndex) {
        tAssignment& lAssignment = *fItems[lIndex];
        if (!lAssignment.IsType(aFilter))
            continue;
        bool lSupported = !lAssignment.UnSupportedFeaturesFound();
        if (!lSupported)
            WarnInternal("tAssignments.CheckUnSupportedFeatures: UnSupportedFeaturesFound Delete:%d Assignment:%s",
                         aForceClean, lAssignment.GetAssigmentStr());
        for (qsizetype lLater = std::ssize(fItems) - 1; lLater > lIndex; --lLater) {
            if (!HaveSameAssignee(lAssignment, *fItems[lLater]))
                continue;
            lSupported = false;
            WarnInternal("tAssignments.CheckUnSupportedFeatures: MultipleAssignments found Delete:%d "
                         "Assignment[%d]:%s Assignment[%d]:%s",
                         aForceClean, lIndex, lAssignment.GetAssigmentStr(), lLater, fItems[lLater]->GetAssigmentStr());
        }
        if (!lSupported) {
            lAssignment.SetValid(false);
            lFound = true;
        }
    }
    if (aForceClean)
        ClearInValid(aFilter);
    return lFound;
}

tSubscription tAssignments::SetCourseLookups(tGetCourseIDEvent aOnGetCourseID, tGetCoursePathEvent aOnGetCoursePath)
{
    const auto lLookups = std::make_shared<tCourseLookups>(std::move(aOnGetCourseID), std::move(aOnGetCoursePath));
    fLookups = lLookups;
    return tSubscription({lLookups, &lLookups->Active});
}

tWorkbookID tAssignments::GetCourseID(tAssignmentType aType, const QString& aCoursePath) const
{
    if (aType == atUserChosen)
        return 0;
    const auto lLookups = fLookups.lock();
    if (!lLookups) {
        WarnInternal("tAssignments.GetCourseID: CoursePath:%s OnGetCourseID not assigned", aCoursePath);
        return 0;
    }
    return aCoursePath.isEmpty() ? 0 : lLookups->OnGetCourseID(aCoursePath).value_or(0);
}

QString tAssignments::GetCoursePath(tAssignmentType aType, tWorkbookID aCourseID) const
{
    const auto lLookups = fLookups.lock();
    if (!lLookups) {
        WarnInternal("tAssignments.GetCourseID: CourseID:%20u OnGetCoursePath not assigned", aCourseID);
        return {};
    }
    const auto lPath = tAssignment::WorkbookIDIsValid(aCourseID) ? lLookups->OnGetCoursePath(aCourseID) : std::nullopt;
    if (!lPath)
        return {};
    if (aType != atUserChosen)
        return gPath.AddCloudCoursePathCheck(*lPath, "tAssignments.GetCoursePath");
    WarnInternal("tAssignments.GetCoursePath: warning AssignmentType:%s", AssignmentTypeName(aType));
    return *lPath;
}

void tAssignments::UpdateCloudAssignmentsCourseIDs(bool aUpdateCourseID, bool aUpdateCoursePath, const QString& aCaller)
{
    for (const tAssignmentPtr& lAssignment : Matching(tAssignmentTypeID::Cloud())) {
        const tAssignmentType lType = lAssignment->AssignmentType();
        const QString lPath = RelativeCoursePath(lAssignment->CoursePath(), aCaller);
        const tWorkbookID lID = lAssignment->WorkbookID();
        const tWorkbookID lIDOfPath = lPath.isEmpty() ? 0 : GetCourseID(lType, lPath);
        const QString lPathOfID = lID == 0 ? QString() : RelativeCoursePath(GetCoursePath(lType, lID), aCaller);

        if (aUpdateCourseID && lIDOfPath != 0 && lIDOfPath != lID)
            lAssignment->SetWorkbookID(lIDOfPath);
        else if (aUpdateCoursePath && !lPathOfID.isEmpty() && lPathOfID != lPath)
            UpdateAssignment(*lAssignment, lID, lPathOfID);
        lAssignment->SetValid(true);
    }
}
