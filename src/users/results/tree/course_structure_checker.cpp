#include "users/results/tree/course_structure_checker.h"

#include "foundation/diagnostics.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_list.h"

using enum tResultContentType;

void tCourseStructCheckElement::AddElement(const std::shared_ptr<tResultSumList>& aElement)
{
    if (aElement->ContentType() == rctGuessMixedMode)
        ListOfMixedMode.push_back(aElement);
    else
        IsOrganizedByExercise = true;
}

bool tCourseStructCheckElement::CheckMixedAreByExercise() const
{
    std::map<std::pair<std::int64_t, std::int64_t>, tExerciseID> lExerciseOfLesson;
    for (const auto& lRoot : ListOfMixedMode) {
        for (const tResultNodePtr& lModule : lRoot->SumList()) {
            Assert(lModule->IDtype() == tResultGroupIDtype::rgiModule,
                   "tCourseStructCheckElement.CheckMixedAreByExercise: lLessonList.IDtype<>rgiModule");
            for (const tResultNodePtr& lLesson : dynamic_cast<const tResultSumList&>(*lModule).SumList()) {
                const tExerciseID lExercise = dynamic_cast<const tResultList&>(*lLesson).ExerciseID();
                const std::pair lPlace(lModule->IDvalue(), lLesson->IDvalue());
                if (lExerciseOfLesson.try_emplace(lPlace, lExercise).first->second != lExercise)
                    return true;
            }
        }
    }
    return false;
}

void tCourseStructCheckElement::ConvertAllMixedToExercise() const
{
    for (const auto& lRoot : ListOfMixedMode) {
        lRoot->ConvertToExerciseBasedCourse();
        lRoot->CalculateSums();
    }
}

void tCourseStructureChecker::CheckAddOrganizedResult(const tOrganizedResults& aOrganizedResults)
{
    for (const tResultNodePtr& lNode : aOrganizedResults) {
        if (!IsGuessedTree(lNode->ContentType()) && lNode->ContentType() != rctIsOrganizedByExercise)
            continue;
        const auto lRoot = std::dynamic_pointer_cast<tResultSumList>(lNode);
        Assert(lNode->IDtype() == tResultGroupIDtype::rgiCourseID,
               "tCourseStructureChecker.CheckAddOrganizedResult: IDtype<>rgiCourseID");
        Assert(lRoot != nullptr, "tCourseStructureChecker.CheckAddOrganizedResult: lRootItem not tResultSumList");

        tCourseStructCheckElement& lElement = fElementsByCourseID[lRoot->IDvalue()];
        lElement.CourseID = lRoot->IDvalue();
        lElement.AddElement(lRoot);
    }
}

const tCourseStructCheckElement* tCourseStructureChecker::GetElementByCourseID(std::int64_t aCourseID) const
{
    const auto lFound = fElementsByCourseID.find(aCourseID);
    return lFound == fElementsByCourseID.end() ? nullptr : &lFound->second;
}

void tCourseStructureChecker::VerifyAndConvert()
{
    for (auto& [lCourseID, lElement] : fElementsByCourseID) {
        lElement.IsOrganizedByExercise = lElement.IsOrganizedByExercise || lElement.CheckMixedAreByExercise();
        if (lElement.IsOrganizedByExercise)
            lElement.ConvertAllMixedToExercise();
    }
}
