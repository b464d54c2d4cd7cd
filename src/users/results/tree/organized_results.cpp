#include "users/results/tree/organized_results.h"

#include "courses/model/course.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "users/results/tree/result_list.h"
#include "users/strings.h"

#include <algorithm>

using enum tCourseOrganizeType;
using enum tResultAddReturnValue;
using enum tResultContentType;
using enum tResultGroupIDtype;
using enum tStdCourseIndexId;

namespace {

tResultNodePtr AddActivity(tResultSumList& aRoot, tExerciseID aExercise)
{
    return aRoot.AddElement(rgiActivity, Ord(aExercise), tProgStr::SectionLine(aExercise));
}

void AddLessons(tResultSumList& aModuleNode, const tCourseModule& aModule)
{
    for (int lIndex = 0; lIndex < aModule.Count(); ++lIndex) {
        const tCourseLesson& lLesson = *aModule[lIndex];
        auto& lNode =
            dynamic_cast<tResultList&>(*aModuleNode.AddElement(rgiLesson, lIndex, lLesson.GetNumberAndTitle()));
        lNode.SetIsInstructionLesson(lLesson.IsOptionSet(tLessonOption::loInstructionLesson));
        lNode.SetExerciseID(lLesson.GetExerciseID());
    }
}

void AddModules(tResultSumList& aParent, const tCourseModuleList& aModules)
{
    for (int lIndex = 0; lIndex < aModules.Count(); ++lIndex) {
        const tCourseModule& lModule = *aModules[lIndex];
        const QString lTitle = QString::number(lIndex + 1) + tProgStr::GetColon(1) + lModule.GetTitle();
        AddLessons(dynamic_cast<tResultSumList&>(*aParent.AddElement(rgiModule, lModule.ModuleIndex(), lTitle)),
                   lModule);
    }
}

void AddCourseContents(tResultSumList& aRoot, const tCourse& aCourse)
{
    if (aCourse.GetOrganizeType() == ttOrganizeByExercise) {
        aRoot.SetContentType(rctIsOrganizedByExercise);
        for (const tExerciseID lExercise : cExerciseDisplayOrder) {
            if (const tCourseModuleList& lModules = aCourse.GetModuleList(lExercise); !lModules.IsEmpty())
                AddModules(dynamic_cast<tResultSumList&>(*AddActivity(aRoot, lExercise)), lModules);
        }
    } else if (aCourse.GetOrganizeType() == ttOrganizeMixedMode) {
        aRoot.SetContentType(rctIsMixedMode);
        AddModules(aRoot, aCourse.GetModuleList(tExerciseID::excNone));
    }
}

}  // namespace

tResultNodePtr tOrganizedResults::AddMasterItemStatistics()
{
    const auto lRoot = std::make_shared<tResultListStatistics>();
    lRoot->SetTitle(ProgStr(str::ResultStatistics));
    Add(lRoot);
    return lRoot;
}

tResultNodePtr tOrganizedResults::AddMasterItemAllResults(std::shared_ptr<tResultMemoryList> aResultList)
{
    const auto lRoot = std::make_shared<tResultListAll>(std::move(aResultList));
    lRoot->SetTitle(ProgStr(str::AllResults));
    Add(lRoot);
    return lRoot;
}

tResultNodePtr tOrganizedResults::AddMasterItemCustomized()
{
    const auto lRoot = AddMasterItem(result_chain::cCustomized, 0);
    lRoot->SetTitle(ProgStr(str::CustomizedPractice));
    for (const tExerciseID lExercise : cExerciseDisplayOrder)
        AddActivity(*lRoot, lExercise);
    return lRoot;
}

std::shared_ptr<tCourseResultList>
tOrganizedResults::AddMasterItemStdCourse(tStdCourseIndexId aIndex, tWorkbookID aCourseID, bool aFromCourseFile)
{
    Assert(aIndex != citNotStdCourse, "tOrganizedResults.AddMasterItemStdCourse: Expected Standard Course here");
    const bool lByExercise = aIndex == citStdCourse || aIndex == citJazzCourse;
    auto lRoot = std::make_shared<tCourseResultList>(
        aIndex, lByExercise ? tResultGroupIDlist(result_chain::cByExercise) : result_chain::cMixedMode, aCourseID);
    if (lByExercise)
        lRoot->SetContentType(aFromCourseFile ? rctIsOrganizedByExercise : rctGuessOrgByExercise);
    else
        lRoot->SetContentType(aFromCourseFile ? rctIsMixedMode : rctGuessMixedMode);
    return lRoot;
}

std::shared_ptr<tResultSumList> tOrganizedResults::AddMasterItem(tResultGroupIDlist aGroupIDchain,
                                                                 tWorkbookID aCourseID)
{
    auto lRoot = std::make_shared<tResultSumList>(aGroupIDchain, static_cast<std::int64_t>(aCourseID));
    lRoot->SetContentType(aCourseID == 0 ? rctCustomized : rctGuessMixedMode);
    Add(lRoot);
    return lRoot;
}

void tOrganizedResults::AddStructureFromCourse(const tCourse* aCourse, bool aIsActive)
{
    if (!aCourse) {
        WarnInternal("tOrganizedResults.AddStructureFromCourse: aCourse not assigned");
        return;
    }
    const QString lTitle = aCourse->Header()->GetTitle();
    const QString lContext = "tOrganizedResults.AddStructureFromCourse aCourse:" + lTitle;
    Guarded(lContext, [&] {
        const auto lRoot = AddCourseRoot(*aCourse);
        lRoot->SetTitle(lTitle);
        lRoot->SetGUIsection(aIsActive ? cActiveCoursesSection : cOtherCoursesSection);
        AddCourseContents(*lRoot, *aCourse);
    });
}

std::shared_ptr<tResultSumList> tOrganizedResults::AddCourseRoot(const tCourse& aCourse)
{
    const tWorkbookID lCourseID = aCourse.Header()->GetWorkbookID();
    if (const tStdCourseIndexId lIndex = tCourseHeader::LookupWorkbookVersion(lCourseID); lIndex != citNotStdCourse) {
        const auto lRoot = AddMasterItemStdCourse(lIndex, lCourseID, true);
        Add(lRoot);
        return lRoot;
    }
    switch (aCourse.GetOrganizeType()) {
    case ttOrganizeByExercise: return AddMasterItem(result_chain::cByExercise, lCourseID);
    case ttOrganizeMixedMode: return AddMasterItem(result_chain::cMixedMode, lCourseID);
    default: FailAssertion("tOrganizedResults.AddStructureFromCourse: lCourseItem not assigned");
    }
}

void tOrganizedResults::AddResult(const tResultPtr& aResult)
{
    Assert(aResult != nullptr, "tOrganizedResults.AddResult: aResult not assigned");
    const auto lTakesResult = [&](const tResultNodePtr& aRoot) {
        const tResultAddReturnValue lAnswer = aRoot->AddResultHere(aResult);
        if (lAnswer == rarCourseNotMixedMode)
            dynamic_cast<tResultSumList&>(*aRoot).ConvertToExerciseBasedCourse();
        return lAnswer != rarNoFitHere;
    };
    if (std::ranges::none_of(*this, lTakesResult))
        lTakesResult(RootForUnknownCourse(*aResult));
}

tResultNodePtr tOrganizedResults::RootForUnknownCourse(const tResultInfo& aResult)
{
    if (fMainItemCount < 1)
        fMainItemCount = Count();

    tResultNodePtr lNewRoot;
    const tStdCourseIndexId lIndex = tCourseHeader::LookupWorkbookVersion(aResult.UniqueCourseID);
    if (lIndex == citNotStdCourse) {
        lNewRoot = AddMasterItem(result_chain::cMixedMode, aResult.UniqueCourseID);
        lNewRoot->SetContentType(rctGuessMixedMode);
    } else if (const auto lOtherEdition = FindStdCourseRoot(lIndex)) {
        lOtherEdition->AddCourseID(aResult.UniqueCourseID);
        return lOtherEdition;
    } else {
        lNewRoot = AddMasterItemStdCourse(lIndex, aResult.UniqueCourseID, false);
        Insert(fMainItemCount, lNewRoot);
    }
    lNewRoot->SetTitle(aResult.CourseTitle);
    lNewRoot->SetGUIsection(cOtherCoursesSection);
    return lNewRoot;
}

std::shared_ptr<tCourseResultList> tOrganizedResults::FindStdCourseRoot(tStdCourseIndexId aIndex) const
{
    for (const tResultNodePtr& lRoot : *this) {
        if (auto lCourse = std::dynamic_pointer_cast<tCourseResultList>(lRoot);
            lCourse && lCourse->CourseIndexID() == aIndex)
            return lCourse;
    }
    return nullptr;
}

void tOrganizedResults::AddResults(const tResultMemoryList& aResultList)
{
    Guarded("tOrganizedResults.AddResults", [&] {
        for (const tResultPtr& lResult : aResultList)
            AddResult(lResult);
    });
}

void tOrganizedResults::CalculateAllSums()
{
    Guarded("tOrganizedResults.CalculateAllSums", [&] {
        for (const tResultNodePtr& lRoot : *this)
            lRoot->CalculateSums();
    });
}

void tOrganizedResults::ApplyFilter(const tFilterSettings* aFilter)
{
    for (const tResultNodePtr& lRoot : *this) {
        if (!lRoot->HasCourseProgress())
            lRoot->CalculateSums(aFilter);
    }
}

tResultNodePtr tOrganizedResults::GetItemByContentType(tResultContentType aContentType) const
{
    const auto lFound = std::ranges::find(*this, aContentType, &tResultSumBase::ContentType);
    return lFound == end() ? nullptr : *lFound;
}

void tOrganizedResults::Clear()
{
    tResultSumBaseList::Clear();
    fMainItemCount = -1;
}
