#include "support/users/test_results.h"

tResultPtr MakeResult(const tTestResult& aResult)
{
    static tDateTime lLastTime = EncodeDateTime(2024, 3, 1);
    lLastTime += cOneSecond;

    auto lResult =
        std::make_shared<tResultInfo>(tResultInfo{.UserID = aResult.User,
                                                  .ExerciseID = aResult.Exercise,
                                                  .DateTime = aResult.Time != 0 ? aResult.Time : lLastTime,
                                                  .Duration = cOneMinute,
                                                  .AnswerTime = 2 * cOneSecond * aResult.Answered,
                                                  .UniqueCourseID = aResult.Course,
                                                  .LessonTitle = "Practice",
                                                  .CorrectAnswers = static_cast<std::int16_t>(aResult.Correct),
                                                  .QuestionsAnswered = static_cast<std::int16_t>(aResult.Answered),
                                                  .Options = aResult.Options,
                                                  .DetailedResult = aResult.Details});
    if (aResult.Course != 0) {
        lResult->CourseTitle = QString("Course %1").arg(aResult.Course);
        lResult->LessonTitle = "Lesson";
        lResult->ModuleNumber = static_cast<std::int16_t>(aResult.Module);
        lResult->LessonNumber = static_cast<std::int16_t>(aResult.Lesson);
        lResult->QuestionsInLesson = 10;
    }
    lResult->RecalcCRC();
    return lResult;
}

tDetailedResultItem NamedDetail(const QString& aName, int aCorrect, int aTotal)
{
    tDetailedResultItem lItem{0, static_cast<std::uint16_t>(aCorrect), static_cast<std::uint16_t>(aTotal), aName};
    lItem.SetIDfromStringHash();
    return lItem;
}

std::shared_ptr<tResultMemoryList> MakeResultList(const std::vector<tResultPtr>& aResults)
{
    auto lList = std::make_shared<tResultMemoryList>();
    for (const tResultPtr& lResult : aResults)
        lList->Add(lResult);
    return lList;
}

std::vector<tDateTime> ResultTimes(const tResultMemoryList& aResults)
{
    std::vector<tDateTime> lTimes;
    for (const tResultPtr& lResult : aResults)
        lTimes.push_back(lResult->DateTime);
    return lTimes;
}
