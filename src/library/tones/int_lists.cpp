#include "library/tones/int_lists.h"

#include <algorithm>

tUniqueIntegerList::tUniqueIntegerList(std::initializer_list<int> aValues)
{
    for (const int lValue : aValues)
        Add(lValue);
}

int tUniqueIntegerList::Add(int aValue)
{
    const auto lPlace = std::ranges::lower_bound(fValues, aValue);
    if (lPlace != fValues.end() && *lPlace == aValue)
        return -1;
    const auto lIndex = static_cast<int>(lPlace - fValues.begin());
    fValues.insert(lPlace, aValue);
    return lIndex;
}

bool tUniqueIntegerList::Remove(int aValue)
{
    return std::erase(fValues, aValue) > 0;
}

int tUniqueIntegerList::IndexOf(int aValue) const
{
    const auto lPlace = std::ranges::lower_bound(fValues, aValue);
    return lPlace != fValues.end() && *lPlace == aValue ? static_cast<int>(lPlace - fValues.begin()) : -1;
}

std::optional<int> tIntegerRemap::GetMapNewValue(int aOldValue) const
{
    const auto lEntry = fNewValues.find(aOldValue);
    return lEntry == fNewValues.end() ? std::nullopt : std::optional(lEntry->second);
}

int tToneLibraryIDs::Count() const
{
    int lCount = 0;
    for (const tUniqueIntegerList& lList : fLists)
        lCount += lList.Count();
    return lCount;
}
