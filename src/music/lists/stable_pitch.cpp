#include "music/lists/stable_pitch.h"

#include <algorithm>

tStablePitchDetect::tStablePitchDetect(int aBufferSize, int aStableCount)
    : fItems(aBufferSize), fStableCount(aStableCount > 0 ? std::min(aStableCount, aBufferSize) : aBufferSize)
{
}

bool tStablePitchDetect::AddIsStable(const tListOfPitch& aItems)
{
    for (const tPitchItemPtr& lItem : aItems)
        fItems.Add(std::make_shared<tPitchItem>(*lItem));
    return IsStablePitch();
}

void tStablePitchDetect::AddPitchData(const tArrayOfPitchData& aData)
{
    for (const tPitchData& lStep : aData)
        fItems.Add(std::make_shared<tPitchItem>(lStep, 0));
}

tListOfPitch tStablePitchDetect::TakeItems()
{
    tListOfPitch lItems(fItems.begin(), fItems.end());
    Clear();
    return lItems;
}

bool tStablePitchDetect::IsStablePitch() const
{
    if (fItems.IsEmpty() || fItems.Count() < fStableCount)
        return false;
    const std::ranges::subrange lNewest(fItems.end() - fStableCount, fItems.end());
    const auto [lLowest, lHighest] = std::ranges::minmax(lNewest, {}, &tPitchItem::ExactTone);
    return std::ranges::all_of(lNewest, &tPitchItem::IsSounding) && lHighest->ExactTone() - lLowest->ExactTone() < 1.0;
}

float tStablePitchDetect::GetImmediatePitch() const
{
    return !fItems.IsEmpty() && fItems.GetLast()->IsSounding() ? fItems.GetLast()->Frequency : 0;
}
