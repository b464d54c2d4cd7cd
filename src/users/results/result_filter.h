#pragma once

#include "users/results/result_memory_list.h"

/// Which results are shown: those of a period, and of one exercise or all. The period is worked out from today's date
/// when it is chosen, and does not follow the clock afterwards.
class tFilterSettings {
public:
    static constexpr int cAllTimeDaysBack = -10000;

    /// All time and all exercises.
    tFilterSettings();

    /// `excNone` stands for all.
    tExerciseID ExerciseID() const { return fExerciseID; }
    void SetExerciseID(tExerciseID aExercise) { fExerciseID = aExercise; }
    /// A number that is no exercise chooses all.
    void SafeSetExerciseID(int aIntegerValue);

    /// 0 is today, -7 the last week.
    int DaysBack() const { return fDaysBack; }
    /// Ends the custom range.
    void SetDaysBack(int aDaysBack);
    bool UsesCustomDateRange() const { return fUsesCustomDateRange; }
    /// Also makes the custom dates take effect.
    void SetUsesCustomDateRange(bool aValue);
    tDateTime CustomFromDate() const { return fCustomFromDate; }
    void SetCustomFromDate(tDateTime aDate) { fCustomFromDate = aDate; }
    /// Today while it is set to 0 or less.
    tDateTime CustomToDate() const;
    void SetCustomToDate(tDateTime aDate) { fCustomToDate = aDate; }

    tDateTime EffectiveFromDate() const { return fEffectiveFromDate; }
    tDateTime EffectiveToDate() const { return fEffectiveToDate; }
    bool IsAllTime() const;
    bool ResultAccepted(const tResultInfo& aResultInfo, bool aSkipExerciseIDCheck = false) const;

    /// From and to the three values in a user's settings. There, the days back 1 mean all time and 2 the custom range.
    void SetDatesFromSettings(tDateTime aFromDate, tDateTime aToDate, int aDaysBack);
    /// A custom range that ends today leaves `aToDate` alone, and ends on the current day from then on.
    void GetDatesToSettings(tDateTime& aFromDate, tDateTime& aToDate, int& aDaysBack);

private:
    void UpdateEffectiveDates();

    tDateTime fCustomFromDate = 0;
    tDateTime fCustomToDate;
    tDateTime fEffectiveFromDate = 0;
    tDateTime fEffectiveToDate = 0;
    int fDaysBack = cAllTimeDaysBack;
    bool fUsesCustomDateRange = false;
    tExerciseID fExerciseID = tExerciseID::excNone;
};

/// The records of another list that pass a filter.
class tFilteredResultList : public tResultMemoryList {
public:
    tFilterSettings& Filter() { return fFilterSettings; }
    const tFilterSettings& Filter() const { return fFilterSettings; }
    void FilterResults(const tResultMemoryList& aSourceResultList, bool aReverseOrder);

private:
    tFilterSettings fFilterSettings;
};
