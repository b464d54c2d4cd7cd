#pragma once

#include "users/results/result_memory_list.h"

/// What tests tell results apart by. The lesson asks ten questions, and a pass takes 50 %.
struct tTestResult {
    int User = 2;
    std::uint64_t Course = 7;  ///< 0 is free practice
    tExerciseID Exercise = tExerciseID::excChordId;
    int Module = 0;
    int Lesson = 1;
    int Correct = 8;
    int Answered = 10;
    tDateTime Time = 0;  ///< by default later than that of the result made before, early in March 2024
    tResultOptions Options;
    std::vector<tDetailedResultItem> Details;
};

/// It took a minute, with two seconds for each answer, and has a valid check value.
tResultPtr MakeResult(const tTestResult& aResult = {});
tDetailedResultItem NamedDetail(const QString& aName, int aCorrect, int aTotal);
std::shared_ptr<tResultMemoryList> MakeResultList(const std::vector<tResultPtr>& aResults);
std::vector<tDateTime> ResultTimes(const tResultMemoryList& aResults);
