#include "users/results/result_info.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/storage/hashes.h"

#include <algorithm>

using enum tExerciseID;

namespace {

constexpr int cHighestBuiltInID = 255;
constexpr tExerciseSet cDetailedExercises{excChordId, excIntvalId,  excChordInv,
                                          excScaleId, excChordProg, excIntvalSing};
constexpr tExerciseSet cCountedExercises{excChordId,  excIntvalId, excIntvalComp,
                                         excChordInv, excScaleId,  excIntvalSing};

struct tAnswerCount {
    int Correct = 0;
    int Total = 0;

    int Percent() const { return Total == 0 ? 0 : Round(100.0 * Correct / Total); }
};

tAnswerCount AnswersOf(const tResultInfo& aResult, int aIndex)
{
    if (aIndex < 0)
        return {aResult.CorrectAnswers, aResult.QuestionsAnswered};
    if (aIndex < aResult.DetailedResultCount())
        return {aResult.DetailedResult[aIndex].Correct, aResult.DetailedResult[aIndex].Total};
    WarnInternal("tResultInfo.DetailedResultPercent: aDetailedResultIndex:%d DetailedResultCount:%d", aIndex,
                 aResult.DetailedResultCount());
    return {};
}

std::vector<tDetailedResultItem> DetailsOf(const tStoredResult& aRecord)
{
    std::vector<tDetailedResultItem> lItems;
    if (!HasDetailedResults(aRecord.Head.ExerciseID))
        return lItems;
    for (int lID = 0; lID < tFileResultHeadV6::cSlotCount; ++lID) {
        if (const auto& lSlot = aRecord.Head.Results[lID]; lSlot.Total != 0)
            lItems.push_back({lID, lSlot.Correct, lSlot.Total, {}});
    }
    for (const tChordResultNameItemV6& lNamed : aRecord.Items) {
        lItems.push_back({0, lNamed.Correct, lNamed.Total, lNamed.GetName()});
        lItems.back().SetIDfromStringHash();
    }
    return lItems;
}

}  // namespace

bool tDetailedResultItem::IsValidID(int aID, tDetailedIDKind aKind)
{
    return InRange(aID, 0, aKind == tDetailedIDKind::FileSlot ? tFileResultHeadV6::cSlotCount - 1 : cHighestBuiltInID);
}

bool tDetailedResultItem::IsPredefined() const
{
    const bool lPredefined = IsValidID(ID, tDetailedIDKind::BuiltIn);
    if (lPredefined != Name.isEmpty())
        WarnInternal("tDetailedResultItem.IsPredefined: result:%d Name:%s", lPredefined, Name);
    return lPredefined;
}

void tDetailedResultItem::SetIDfromStringHash()
{
    ID = static_cast<int>(StrCrc32(Name));
    if (IsValidID(ID, tDetailedIDKind::BuiltIn))
        ID = -ID;
}

bool HasDetailedResults(tExerciseID aExercise)
{
    return cDetailedExercises.Contains(aExercise);
}

int ScorePercentToGrade(int aPercent)
{
    constexpr std::array cNextGradeFrom{30, 50, 70, 90, 100};
    if (aPercent > 100)
        return 1;
    return 1 + static_cast<int>(std::ranges::upper_bound(cNextGradeFrom, aPercent) - cNextGradeFrom.begin());
}

QString PercentText(int aPercent)
{
    return OSFormat("%d %%", aPercent);
}

QString PercentText(int aPercent, int aPart, int aWhole)
{
    return OSFormat("%d %%  (%d/%d)", aPercent, aPart, aWhole);
}

bool tResultInfo::IsCustomizedResult() const
{
    if ((LessonNumber == 0) != (UniqueCourseID == 0))
        WarnInternal("tResultInfo.IsCustomizedResult: conflict LessonNumber:%d UniqueCourseID:%d", LessonNumber,
                     UniqueCourseID);
    return LessonNumber == 0 && UniqueCourseID == 0;
}

bool tResultInfo::UsesCorrectCount() const
{
    return cCountedExercises.Contains(ExerciseID);
}

int tResultInfo::ResultPercent(int aDetailedResultIndex) const
{
    if (aDetailedResultIndex < 0 && !UsesCorrectCount())
        return CorrectAnswers;
    return AnswersOf(*this, aDetailedResultIndex).Percent();
}

QString tResultInfo::ResultPercentStr(int aDetailedResultIndex) const
{
    if (!UsesCorrectCount())
        return PercentText(ResultPercent(aDetailedResultIndex));
    const tAnswerCount lAnswers = AnswersOf(*this, aDetailedResultIndex);
    return PercentText(lAnswers.Percent(), lAnswers.Correct, lAnswers.Total);
}

tPassStatus tResultInfo::PassStatus() const
{
    const int lPercent = ResultPercent();
    if (lPercent < DowngradeScore || !IsCompleted())
        return tPassStatus::pasFailed;
    return lPercent < UpgradeScore ? tPassStatus::pasAccepted : tPassStatus::pasPassed;
}

QString tResultInfo::LessonTitleWithPrefix() const
{
    return OSFormat("%d.%d %s", ModuleNumber + 1, LessonNumber, LessonTitle);
}

int tResultInfo::DetailedResultIndexOfID(int aID) const
{
    const auto lFound = std::ranges::find(DetailedResult, aID, &tDetailedResultItem::ID);
    return lFound == DetailedResult.end() ? -1 : static_cast<int>(lFound - DetailedResult.begin());
}

tFileResultHeadV6 tResultInfo::AsDataRecord() const
{
    tFileResultHeadV6 lHead{.ExerciseID = ExerciseID,
                            .Datetime = DateTime,
                            .Duration = Duration,
                            .Answertime = AnswerTime,
                            .UniqueCourseID = UniqueCourseID,
                            .LessonNumber = LessonNumber,
                            .GroupID = ModuleNumber,
                            .QuestionsInLesson = QuestionsInLesson,
                            .Upgrade = UpgradeScore,
                            .Downgrade = DowngradeScore,
                            .Tempo = Tempo,
                            .Flags = Options,
                            .Correct = CorrectAnswers,
                            .QuestionsAnswered = QuestionsAnswered,
                            .CRC32 = CRC32};
    lHead.SetUserID(UserID);
    lHead.SetTutorname(CourseTitle);
    lHead.SetLevelname(LessonTitle);
    for (const tDetailedResultItem& lItem : DetailedResult) {
        if (!lItem.IsPredefined())
            ++lHead.UserDefinedItems;
        else if (tDetailedResultItem::IsValidID(lItem.ID, tDetailedIDKind::FileSlot))
            lHead.Results[lItem.ID] = {lItem.Correct, lItem.Total};
        else
            WarnInternal("tResultInfo.GetAsDataRecord: no slot for ID:%d", lItem.ID);
    }
    return lHead;
}

tFileResultExtV6 tResultInfo::EasFileExt() const
{
    tFileResultExtV6 lItems;
    for (const tDetailedResultItem& lItem : DetailedResult) {
        if (!tDetailedResultItem::IsValidID(lItem.ID, tDetailedIDKind::BuiltIn)) {
            lItems.push_back({.Correct = lItem.Correct, .Total = lItem.Total});
            lItems.back().SetName(lItem.Name);
        }
    }
    return lItems;
}

tResultInfo tResultInfo::FromStoredResult(const tStoredResult& aRecord)
{
    const tFileResultHeadV6& lHead = aRecord.Head;
    tResultInfo lResult{.UserID = lHead.GetUserID(),
                        .ExerciseID = lHead.ExerciseID,
                        .DateTime = lHead.Datetime,
                        .Duration = lHead.Duration,
                        .AnswerTime = lHead.Answertime,
                        .UniqueCourseID = lHead.UniqueCourseID,
                        .CourseTitle = lHead.GetTutorname(),
                        .LessonTitle = lHead.GetLevelname(),
                        .ModuleNumber = lHead.GroupID,
                        .LessonNumber = lHead.LessonNumber,
                        .QuestionsInLesson = lHead.QuestionsInLesson,
                        .UpgradeScore = lHead.Upgrade,
                        .DowngradeScore = lHead.Downgrade,
                        .Tempo = lHead.Tempo,
                        .CorrectAnswers = lHead.Correct,
                        .QuestionsAnswered = lHead.QuestionsAnswered,
                        .Options = lHead.Flags,
                        .DetailedResult = DetailsOf(aRecord),
                        .Attempts = 1,
                        .CRC32 = lHead.CRC32,
                        .CRCmode = tCRCmodes::crcOk};
    if (const tStoredResult lKept = lResult.AsStoredResult(); lKept != aRecord)
        lResult.CRC32 = lKept.GetResultCRC32();
    return lResult;
}

void tResultInfo::UpdateCRCmode(std::uint32_t aCRCvalue)
{
    CRCmode = aCRCvalue == CRC32 ? tCRCmodes::crcOk : tCRCmodes::crcError;
}
