#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class tOrganizedResults;
class tResultSumList;

/// What the trees of several students show of one course.
struct tCourseStructCheckElement {
    std::int64_t CourseID = 0;
    bool IsOrganizedByExercise = false;
    /// The roots that were guessed to be in mixed mode.
    std::vector<std::shared_ptr<tResultSumList>> ListOfMixedMode;

    /// Takes a student's root of the course into account.
    void AddElement(const std::shared_ptr<tResultSumList>& aElement);
    /// Whether two of those roots have different exercises in one lesson, which a course in mixed mode cannot have.
    bool CheckMixedAreByExercise() const;
    void ConvertAllMixedToExercise() const;
};

/// Corrects the guessed structure of each student's courses by what the other students' trees show.
class tCourseStructureChecker {
public:
    void CheckAddOrganizedResult(const tOrganizedResults& aOrganizedResults);
    void VerifyAndConvert();
    /// Null when no tree showed that course.
    const tCourseStructCheckElement* GetElementByCourseID(std::int64_t aCourseID) const;

private:
    std::map<std::int64_t, tCourseStructCheckElement> fElementsByCourseID;
};
