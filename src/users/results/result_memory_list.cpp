#include "users/results/result_memory_list.h"

#include <algorithm>
#include <compare>

namespace {

void AddUnique(std::vector<std::uint64_t>& aIDs, std::uint64_t aID)
{
    if (std::ranges::find(aIDs, aID) == aIDs.end())
        aIDs.push_back(aID);
}

}  // namespace

int tResultMemoryList::RemoveIf(const std::function<bool(const tResultInfo&)>& aCondition)
{
    return static_cast<int>(std::erase_if(fResults, [&](const tResultPtr& aResult) { return aCondition(*aResult); }));
}

void tResultMemoryList::Clear()
{
    fResults.clear();
    fCourseIDsInList.clear();
}

void tResultMemoryList::Sort()
{
    // A total order, since a stored time need not be a number.
    std::ranges::stable_sort(fResults, [](const tResultPtr& aFirst, const tResultPtr& aSecond) {
        return std::is_lt(std::weak_order(aFirst->DateTime, aSecond->DateTime));
    });
}

int tResultMemoryList::IndexOfResult(const tResultInfo& aResult) const
{
    const auto lFound = std::ranges::find(fResults, aResult.DateTime, &tResultInfo::DateTime);
    return lFound == fResults.end() ? -1 : static_cast<int>(lFound - fResults.begin());
}

bool tResultMemoryList::MergeResult(tResultPtr aResult, bool aIsDeleted)
{
    const int lIndex = IndexOfResult(*aResult);
    if (lIndex < 0 && !aIsDeleted)
        Add(std::move(aResult));
    else if (lIndex >= 0 && aIsDeleted)
        fResults.erase(fResults.begin() + lIndex);
    else
        return false;
    return true;
}

int tResultMemoryList::RemoveInvalidResults()
{
    return RemoveIf([](const tResultInfo& aResult) { return !aResult.VerifyCRC(); });
}

void tResultMemoryList::UpdateUsedCourseIDs()
{
    fCourseIDsInList.clear();
    for (const tResultPtr& lResult : fResults)
        AddUnique(fCourseIDsInList, lResult->UniqueCourseID);
}

void tResultMemoryList::AddCourseIDsInList(std::vector<std::uint64_t>& aCourseIDlist) const
{
    for (const std::uint64_t lID : fCourseIDsInList)
        AddUnique(aCourseIDlist, lID);
}

int tResultMemoryList::LoadFromStream(QByteArrayView aBytes)
{
    const auto lAdd = [this](const tStoredResult& aRecord, qsizetype) {
        Add(std::make_shared<tResultInfo>(tResultInfo::FromStoredResult(aRecord)));
    };
    return ForEachStoredResult(aBytes, lAdd).BadStretches;
}

QByteArray tResultMemoryList::SaveToStream() const
{
    QByteArray lBytes;
    for (const tResultPtr& lResult : fResults)
        lBytes += lResult->AsStoredResult().ToBytes();
    return lBytes;
}
