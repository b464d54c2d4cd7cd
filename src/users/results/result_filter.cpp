#include "users/results/result_filter.h"

#include "foundation/clock.h"
#include "foundation/numeric.h"

#include <cmath>

namespace {

constexpr tDateTime cEndOfDay = 0.99999999;
constexpr tDateTime cStartOf2000 = 36526;
constexpr tDateTime cStartOf2010 = 40179;
constexpr tDateTime cStartOf2100 = 73051;
constexpr int cDefaultCustomDays = 30;

constexpr int cStoredAllTime = 1;
constexpr int cStoredCustomRange = 2;

}  // namespace

tFilterSettings::tFilterSettings() : fCustomToDate(Today() + cEndOfDay)
{
    UpdateEffectiveDates();
}

void tFilterSettings::SafeSetExerciseID(int aIntegerValue)
{
    fExerciseID = EnumFromInt<tExerciseID>(aIntegerValue).value_or(tExerciseID::excNone);
}

void tFilterSettings::SetDaysBack(int aDaysBack)
{
    fDaysBack = aDaysBack;
    SetUsesCustomDateRange(false);
}

void tFilterSettings::SetUsesCustomDateRange(bool aValue)
{
    fUsesCustomDateRange = aValue;
    UpdateEffectiveDates();
}

tDateTime tFilterSettings::CustomToDate() const
{
    return fCustomToDate <= 0 ? Today() : fCustomToDate;
}

bool tFilterSettings::IsAllTime() const
{
    return fEffectiveFromDate <= cStartOf2010;
}

bool tFilterSettings::ResultAccepted(const tResultInfo& aResultInfo, bool aSkipExerciseIDCheck) const
{
    return InRange(aResultInfo.DateTime, fEffectiveFromDate, fEffectiveToDate)
           && (aSkipExerciseIDCheck || fExerciseID == tExerciseID::excNone || fExerciseID == aResultInfo.ExerciseID);
}

void tFilterSettings::SetDatesFromSettings(tDateTime aFromDate, tDateTime aToDate, int aDaysBack)
{
    const bool lHasStart = cStartOf2000 <= aFromDate && aFromDate < cStartOf2100;
    const bool lHasEnd = aFromDate <= aToDate && aToDate < cStartOf2100;
    fCustomFromDate = lHasStart ? std::trunc(aFromDate) : Today() - cDefaultCustomDays;
    fCustomToDate = lHasEnd ? std::trunc(aToDate) : 0;

    if (aDaysBack == cStoredAllTime || aToDate < 0)
        SetDaysBack(cAllTimeDaysBack);
    else if (aDaysBack > 0)
        SetUsesCustomDateRange(true);
    else
        SetDaysBack(aDaysBack);
}

void tFilterSettings::GetDatesToSettings(tDateTime& aFromDate, tDateTime& aToDate, int& aDaysBack)
{
    aFromDate = fCustomFromDate;
    if (fCustomToDate == Today())
        fCustomToDate = -1;
    else
        aToDate = fCustomToDate;

    if (fUsesCustomDateRange)
        aDaysBack = cStoredCustomRange;
    else
        aDaysBack = fDaysBack == cAllTimeDaysBack ? cStoredAllTime : fDaysBack;
}

void tFilterSettings::UpdateEffectiveDates()
{
    fEffectiveFromDate = fUsesCustomDateRange ? std::trunc(fCustomFromDate) : Today() + fDaysBack;
    fEffectiveToDate = (fUsesCustomDateRange ? std::trunc(CustomToDate()) : Today()) + cEndOfDay;
}

void tFilteredResultList::FilterResults(const tResultMemoryList& aSourceResultList, bool aReverseOrder)
{
    Clear();
    const int lCount = aSourceResultList.Count();
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const tResultPtr& lResult = aSourceResultList[aReverseOrder ? lCount - 1 - lIndex : lIndex];
        if (fFilterSettings.ResultAccepted(*lResult))
            Add(lResult);
    }
}
