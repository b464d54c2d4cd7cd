#include "users/results/tree/result_sum_list.h"

#include "courses/model/course_header.h"
#include "foundation/diagnostics.h"
#include "users/results/enum_string.h"
#include "users/results/tree/result_list.h"

#include <algorithm>

using enum tResultAddReturnValue;
using enum tResultContentType;
using enum tResultGroupIDtype;

namespace {

/// The leaf of a detailed item below the node of its type; a new one when the item is the first of its kind.
tResultList& DefinitionNode(tResultSumList& aTypeNode, tToneDefinitionType aType, const tDetailedResultItem& aItem)
{
    tResultSumBaseList& lDefinitions = aTypeNode.SumList();
    const auto lPlace = std::ranges::find_if(lDefinitions, [&](const tResultNodePtr& aNode) {
        return aNode->IDvalue() == aItem.ID || PrecedesDetailedID(aItem.ID, static_cast<int>(aNode->IDvalue()));
    });
    if (lPlace != lDefinitions.end() && (*lPlace)->IDvalue() == aItem.ID)
        return static_cast<tResultList&>(**lPlace);

    const auto lNode = std::make_shared<tResultList>(aTypeNode.IDChain().subspan(1), aItem.ID);
    lNode->SetContentType(rctStatistics);
    lNode->SetTitle(aItem.IsPredefined() ? BuiltInDefinition(aType, aItem.ID).NamePlainText() : aItem.Name);
    lDefinitions.Insert(static_cast<int>(lPlace - lDefinitions.begin()), lNode);
    return *lNode;
}

}  // namespace

tResultNodePtr tResultSumList::AddElement(tResultGroupIDtype aIDType, std::int64_t aIntegerID, const QString& aTitle)
{
    Assert(aIDType == GetSubIDtype(), "tResultSumList.AddElement: aIDType:%d <> SubIDtype:%d", aIDType, GetSubIDtype());
    const tResultGroupIDlist lChain = GetSubIDchain();
    Assert(lChain.size() >= 2, "Assertion failure");

    tResultNodePtr lChild;
    if (lChain[1] == rgiResult)
        lChild = std::make_shared<tResultList>(lChain, aIntegerID);
    else
        lChild = std::make_shared<tResultSumList>(lChain, aIntegerID);
    lChild->SetContentType(ContentType());
    lChild->SetTitle(aTitle);
    fSumList.Add(lChild);
    return lChild;
}

void tResultSumList::ConvertToExerciseBasedCourse()
{
    Assert(IDtype() == rgiCourseID, "tResultSumBase.ConvertToExerciseBasedCourse");
    tResultMemoryList lResults;
    CollectResults(lResults);
    lResults.Sort();

    fSumList.Clear();
    SetContentType(rctGuessOrgByExercise);
    fGroupIDchain = result_chain::cByExercise;
    for (const tResultPtr& lResult : lResults)
        AddResultHere(lResult);
}

void tResultSumList::SetContentType(tResultContentType aType)
{
    tResultSumBase::SetContentType(aType);
    for (const tResultNodePtr& lChild : fSumList)
        lChild->SetContentType(aType);
}

tResultAddReturnValue tResultSumList::AddResultHere(const tResultPtr& aResult)
{
    if (!ResultFitsHere(*aResult))
        return rarNoFitHere;
    for (const tResultNodePtr& lChild : fSumList) {
        if (const tResultAddReturnValue lAnswer = lChild->AddResultHere(aResult); lAnswer != rarNoFitHere)
            return lAnswer;
    }

    WarnOfExtension(*aResult);
    const tResultGroupIDtype lLevel = GetSubIDtype();
    AddElement(lLevel, GetResultID(*aResult, lLevel), TitleForResult(lLevel, *aResult))->AddResultHere(aResult);
    return rarWasAdded;
}

void tResultSumList::WarnOfExtension(const tResultInfo& aResult) const
{
    // Earlier editions of the standard course had other lessons.
    if (IsGuessedTree(ContentType())
        || tCourseHeader::LookupWorkbookVersion(aResult.UniqueCourseID) == tStdCourseIndexId::citStdCourse)
        return;
    OSShowMessageStr(tOSMessageType::omtAlertInternal,
                     OSFormat("Warning (tResultSumList.AddResultHere): Known Workbook, but result doesn't fit its "
                              "structure!\r\nResult: %s - %s (localtime=%d)\r\nStructure: %s\r\n"
                              "The structure has now been extended to include the result",
                              aResult.CourseTitle, aResult.LessonTitleWithPrefix(), DateTimeToFixed32(aResult.DateTime),
                              Title()));
}

void tResultSumList::CollectResults(tResultMemoryList& aResults) const
{
    for (const tResultNodePtr& lChild : fSumList)
        lChild->CollectResults(aResults);
}

void tResultSumList::AddDetailedResultItems(tDetailedResultIDs& aDetailedItems,
                                            const tFilterSettings* aResultFilter) const
{
    for (const tResultNodePtr& lChild : fSumList)
        lChild->AddDetailedResultItems(aDetailedItems, aResultFilter);
}

void tResultSumList::CalculateSums(const tFilterSettings* aFilter)
{
    fSums = {};
    if (fSumList.IsEmpty())
        return;
    for (const tResultNodePtr& lChild : fSumList)
        lChild->CalculateSums(aFilter);
    CompleteInstructionLessons();
    for (const tResultNodePtr& lChild : fSumList)
        AddSumsOf(*lChild);
    fSums.AvgAnswerTime /= fSumList.Count();
}

/// Instruction leaves no result. It counts as done once the lesson that it leads to is passed; at the end of the list,
/// once the lesson before it is.
void tResultSumList::CompleteInstructionLessons()
{
    const tResultSumBase* lLastLesson = nullptr;
    auto lRunStart = fSumList.begin();
    const auto lCompleteRun = [&](auto aRunEnd) {
        std::for_each(lRunStart, aRunEnd, std::mem_fn(&tResultSumBase::SetInstructionLessonCompleted));
    };

    for (auto lChild = fSumList.begin(); lChild != fSumList.end(); ++lChild) {
        if ((*lChild)->IsInstructionLesson())
            continue;
        lLastLesson = lChild->get();
        if (lLastLesson->SumLessonsPassed() > 0)
            lCompleteRun(lChild);
        lRunStart = lChild + 1;
    }
    if (!lLastLesson)
        SetIsInstructionLesson(true);
    if (!lLastLesson || lLastLesson->SumLessonsPassed() > 0)
        lCompleteRun(fSumList.end());
}

tResultListStatistics::tResultListStatistics() : tResultSumList(result_chain::cStatistics, 0)
{
    using enum tToneDefinitionType;
    tResultSumList::SetContentType(rctStatistics);
    for (const tToneDefinitionType lType : tEnumSet<tToneDefinitionType>::Range(tdtInterval, tdtScale))
        AddElement(rgiToneDefinitionType, Ord(lType), tEnumString::ToneDefinitionType(lType));
}

tResultAddReturnValue tResultListStatistics::AddResultHere(const tResultPtr& aResult)
{
    if (!HasDetailedResults(aResult->ExerciseID))
        return rarNoFitHere;
    const tToneDefinitionType lType = ToneDefinitionTypeOf(aResult->ExerciseID);
    const tResultNodePtr lTypeNode = SumList().ItemByID(Ord(lType));
    Assert(lTypeNode != nullptr,
           "tResultListStatistics.AddResultHere: ExerciseID with detailed results, but no ToneDefinition type found");
    for (const tDetailedResultItem& lItem : aResult->DetailedResult)
        DefinitionNode(static_cast<tResultSumList&>(*lTypeNode), lType, lItem).ResultList().Add(aResult);
    return rarNoFitHere;
}

tCourseResultList::tCourseResultList(tStdCourseIndexId aCourseIndexID, tResultGroupIDlist aGroupIDchain,
                                     tWorkbookID aCourseID)
    : tResultSumList(aGroupIDchain, static_cast<std::int64_t>(aCourseID)),
      fCourseIndexID(aCourseIndexID), fIDsAddedHere{aCourseID}
{
}

bool tCourseResultList::ResultFitsHere(const tResultInfo& aResult) const
{
    if (fCourseIndexID == tStdCourseIndexId::citNotStdCourse)
        return tResultSumList::ResultFitsHere(aResult);
    return aResult.UniqueCourseID != 0
           && std::ranges::find(fIDsAddedHere, aResult.UniqueCourseID) != fIDsAddedHere.end();
}
