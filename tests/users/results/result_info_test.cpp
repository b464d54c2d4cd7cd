#include "foundation/clock.h"
#include "foundation/storage/hashes.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/results/result_file_list.h"
#include "users/results/result_filter.h"

#include <gmock/gmock.h>

using enum tExerciseID;
using testing::ElementsAre;

namespace {

tResultInfo ReadBack(const tResultInfo& aResult)
{
    return tResultInfo::FromStoredResult(tStoredResult::FromBytes(aResult.AsStoredResult().ToBytes()).value());
}

bool Accepts(const tFilterSettings& aFilter, tDateTime aTime)
{
    return aFilter.ResultAccepted({.DateTime = aTime});
}

}  // namespace

TEST(ResultInfo, IsStoredInTheAgreedLayout)
{
    const auto lResult = MakeResult({.User = 0x030201,
                                     .Course = 0x8877665544332211,
                                     .Exercise = excScaleId,
                                     .Module = 4,
                                     .Lesson = 5,
                                     .Time = 2.0,
                                     .Options = tResultOptions::FromBits(0x1005),
                                     .Details = {{36, 1, 2, {}}, NamedDetail("Mine", 3, 4)}});
    lResult->Tempo = 120;
    lResult->RecalcCRC();
    const QByteArray lBytes = lResult->AsStoredResult().ToBytes();

    ASSERT_EQ(lBytes.size(), 366 + 56);
    EXPECT_EQ(lBytes.first(12), QByteArray::fromHex("0102 08 03 0000000000000040"));
    EXPECT_EQ(lBytes.sliced(28, 14), QByteArray::fromHex("1122334455667788") + "Course");
    EXPECT_EQ(lBytes.sliced(116, 6), "Lesson");
    EXPECT_EQ(lBytes.sliced(196, 16), QByteArray::fromHex("0500 0400 0a00 5a 32 7800 0510 0800 0a00"));
    EXPECT_EQ(lBytes.sliced(356, 6), QByteArray::fromHex("0100 0200 0100"));
    EXPECT_EQ(lBytes.sliced(366, 8), QByteArray::fromHex("0300 0400") + "Mine");
    EXPECT_EQ(lResult->CRC32, Crc32Update(Crc32(lBytes.first(362)), lBytes.sliced(366)));

    lResult->Attempts = 1;
    lResult->CRCmode = tCRCmodes::crcOk;
    EXPECT_EQ(ReadBack(*lResult), *lResult);
    EXPECT_TRUE(ReadBack(*lResult).GetOption(tResultOption::roX12)) << "a reserved option is kept";
}

TEST(ResultInfo, ADownloadedRecordIsMarkedByItsCheckValue)
{
    const auto lResult = MakeResult();
    const std::uint32_t lCarried = lResult->CRC32;
    lResult->UpdateCRCmode(lCarried);
    EXPECT_EQ(lResult->CRCmode, tCRCmodes::crcOk);
    lResult->UpdateCRCmode(lCarried ^ 1);
    EXPECT_EQ(lResult->CRCmode, tCRCmodes::crcError);
}

TEST(ResultInfo, ReadsBuiltInDetailsFirstWhateverTheirOrderWas)
{
    const auto lCustom = NamedDetail("Mine", 1, 2);
    const auto lResult = MakeResult({.Details = {lCustom, {7, 2, 3, {}}, {3, 4, 5, {}}}});
    EXPECT_THAT(ReadBack(*lResult).DetailedResult,
                ElementsAre(tDetailedResultItem{3, 4, 5, {}}, tDetailedResultItem{7, 2, 3, {}}, lCustom));
}

TEST(ResultInfo, StaysValidWhenTheReaderDropsItsDetails)
{
    const auto lResult = MakeResult({.Exercise = excMelodyDict, .Details = {{3, 1, 2, {}}, NamedDetail("x", 1, 2)}});
    const tResultInfo lRead = ReadBack(*lResult);
    EXPECT_EQ(lRead.DetailedResultCount(), 0);
    EXPECT_TRUE(lRead.VerifyCRC());
}

TEST(ResultInfo, FillsItsTextFieldsWithWholeCharacters)
{
    const auto lResult = MakeResult({.Details = {NamedDetail(QString("ab ").repeated(30), 1, 1)}});
    lResult->CourseTitle = QString(80, 'c');
    lResult->LessonTitle = "x" + QString(40, u'é');
    lResult->RecalcCRC();

    const tResultInfo lRead = ReadBack(*lResult);
    EXPECT_EQ(lRead.CourseTitle, lResult->CourseTitle);
    EXPECT_EQ(lRead.LessonTitle, "x" + QString(39, u'é'));
    EXPECT_EQ(lRead.DetailedResult.at(0).Name, QString("ab").repeated(26));
}

TEST(ResultInfo, ScoresAndPasses)
{
    using enum tPassStatus;
    const std::tuple<tExerciseID, int, int, const char*, tPassStatus> lCases[] = {
        {excChordId, 1, 8, "12 %  (1/8)", pasFailed},     {excIntvalComp, 3, 8, "38 %  (3/8)", pasFailed},
        {excChordId, 0, 0, "0 %  (0/0)", pasFailed},      {excChordProg, 49, 10, "49 %", pasFailed},
        {excScaleId, 5, 10, "50 %  (5/10)", pasAccepted}, {excRhythmRead, 90, 10, "90 %", pasPassed},
        {excRhythmRead, 95, 9, "95 %", pasFailed}};
    for (const auto& [lExercise, lCorrect, lAnswered, lText, lStatus] : lCases) {
        const auto lResult = MakeResult({.Exercise = lExercise, .Correct = lCorrect, .Answered = lAnswered});
        EXPECT_EQ(lResult->ResultPercentStr(), lText);
        EXPECT_EQ(lResult->PassStatus(), lStatus) << lText;
    }

    const auto lProgression = MakeResult({.Exercise = excChordProg, .Details = {NamedDetail("I-V", 3, 4)}});
    EXPECT_EQ(lProgression->ResultPercentStr(0), "75 %");
    ExpectReport("aDetailedResultIndex:1 DetailedResultCount:1");
    EXPECT_EQ(lProgression->ResultPercent(1), 0);

    for (const auto& [lPercent, lGrade] : {std::pair{29, 1}, {30, 2}, {69, 3}, {70, 4}, {99, 5}, {100, 6}, {101, 1}})
        EXPECT_EQ(ScorePercentToGrade(lPercent), lGrade) << lPercent;
}

TEST(ResultMemoryList, KnowsResultsByTheirTimes)
{
    const auto lList = MakeResultList({MakeResult({.Course = 9, .Time = 3}), MakeResult({.Time = 1})});
    EXPECT_FALSE(lList->MergeResult(MakeResult({.Time = 3}), false));
    EXPECT_FALSE(lList->MergeResult(MakeResult({.Time = 2}), true));
    EXPECT_TRUE(lList->MergeResult(MakeResult({.Time = 2}), false));
    EXPECT_TRUE(lList->MergeResult(MakeResult({.Time = 1}), true));

    std::vector<std::uint64_t> lCourses{7};
    lList->UpdateUsedCourseIDs();
    lList->AddCourseIDsInList(lCourses);
    EXPECT_THAT(lCourses, ElementsAre(7, 9));

    lList->Sort();
    EXPECT_THAT(ResultTimes(*lList), ElementsAre(2, 3));
    (*lList)[0]->Tempo = 99;
    EXPECT_EQ(lList->RemoveInvalidResults(), 1);
    EXPECT_THAT(ResultTimes(*lList), ElementsAre(3));
}

TEST(ResultFileList, FindsAResultByItsStoredHead)
{
    tResultFileList lList(-1, QString());
    lList.Add(MakeResult({.Time = 3}));
    lList.Add(MakeResult({.Correct = 4, .Time = 3}));
    tFileResultHeadV6 lHead = MakeResult({.Correct = 4, .Time = 3})->AsDataRecord();
    lHead.Tempo = 77;  // the head names the result without its tempo, titles or check value
    lHead.SetLevelname("Another title");
    EXPECT_EQ(lList.IndexOfResultData(lHead), 1);
    lHead.Duration += 1;
    EXPECT_EQ(lList.IndexOfResultData(lHead), -1);
}

TEST(ResultFilter, AcceptsWholeDays)
{
    tFilterSettings lFilter;
    EXPECT_TRUE(lFilter.IsAllTime());
    EXPECT_TRUE(Accepts(lFilter, EncodeDateTime(2000, 1, 1)));

    lFilter.SetDaysBack(0);
    EXPECT_FALSE(lFilter.IsAllTime());
    EXPECT_FALSE(Accepts(lFilter, Today() - cOneMinute));
    EXPECT_TRUE(Accepts(lFilter, Today()));
    EXPECT_TRUE(Accepts(lFilter, Today() + 1 - cOneMinute));

    lFilter.SetUsesCustomDateRange(true);
    EXPECT_FALSE(Accepts(lFilter, Today() + 1));
    lFilter.SetCustomFromDate(EncodeDateTime(2024, 3, 3, 15));
    lFilter.SetCustomToDate(EncodeDateTime(2024, 3, 5));
    lFilter.SetUsesCustomDateRange(true);
    EXPECT_TRUE(Accepts(lFilter, EncodeDateTime(2024, 3, 3)));
    EXPECT_TRUE(Accepts(lFilter, EncodeDateTime(2024, 3, 5, 22)));
    EXPECT_FALSE(Accepts(lFilter, EncodeDateTime(2024, 3, 6)));
}

TEST(ResultFilter, TravelsThroughTheSettings)
{
    using tStored = std::tuple<tDateTime, tDateTime, int>;
    constexpr tDateTime cUntouched = 123;
    const tDateTime lToday = Today();
    const std::tuple<tStored, tDateTime, tStored> lCases[] = {
        {{EncodeDateTime(1990, 1, 1), lToday - 5, 2}, lToday - 30, {lToday - 30, lToday - 5, 2}},
        {{lToday - 9, lToday, 2}, lToday - 9, {lToday - 9, cUntouched, 2}},
        {{lToday - 9, lToday - 5, -7}, lToday - 7, {lToday - 9, lToday - 5, -7}},
        {{lToday - 9, lToday - 5, 1}, lToday - 10000, {lToday - 9, lToday - 5, 1}},
        {{lToday - 9, -1, 2}, lToday - 10000, {lToday - 9, 0, 1}}};
    for (const auto& [lBefore, lStart, lExpected] : lCases) {
        tFilterSettings lFilter;
        lFilter.SetDatesFromSettings(get<0>(lBefore), get<1>(lBefore), get<2>(lBefore));
        EXPECT_EQ(lFilter.EffectiveFromDate(), lStart);
        tStored lAfter{0, cUntouched, 0};
        lFilter.GetDatesToSettings(get<0>(lAfter), get<1>(lAfter), get<2>(lAfter));
        EXPECT_EQ(lAfter, lExpected);
    }
}

TEST(ResultFilter, ListsOneExerciseNewestFirstAndOutlivesItsSource)
{
    auto lSource = MakeResultList({MakeResult({.Time = 45001}), MakeResult({.Exercise = excIntvalId, .Time = 45002}),
                                   MakeResult({.Time = 45003})});
    tFilteredResultList lFiltered;
    lFiltered.Filter().SafeSetExerciseID(15);
    lFiltered.FilterResults(*lSource, false);
    EXPECT_THAT(ResultTimes(lFiltered), ElementsAre(45001, 45002, 45003));

    lFiltered.Filter().SafeSetExerciseID(Ord(excChordId));
    lFiltered.FilterResults(*lSource, true);
    lSource.reset();
    EXPECT_THAT(ResultTimes(lFiltered), ElementsAre(45003, 45001));
}
