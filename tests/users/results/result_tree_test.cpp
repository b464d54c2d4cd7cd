#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "library/tones/predefined_tones.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/users/test_results.h"
#include "users/results/result_filter.h"
#include "users/results/tree/course_structure_checker.h"
#include "users/results/tree/merged_structure.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_list.h"
#include "users/results/tree/result_texts.h"

#include <gmock/gmock.h>

using enum tExerciseID;
using enum tResultContentType;
using testing::ElementsAre;

namespace {

constexpr tWorkbookID cJazzCourse = 0x4A533F975CE417D8;
constexpr tWorkbookID cMixedStdCourse = 0x8D944CD2D04FCCFB;
/// After statistics, all results and free practice.
constexpr int cFirstCourse = 3;

/// One text for each module, one letter for each lesson: "i" is instruction, any other asks for chords.
tCoursePtr MakeCourse(const QStringList& aModules)
{
    std::vector<std::vector<tExerciseID>> lModules;
    for (const QString& lLessons : aModules) {
        lModules.emplace_back();
        for (const QChar lKind : lLessons)
            lModules.back().push_back(lKind == 'i' ? excNone : excChordId);
    }
    return MakeMixedCourse("Known", lModules);
}

/// With a course, the results that are not free practice are taken to be of that course.
tOrganizedResults Organize(std::vector<tTestResult> aResults, const tCoursePtr& aCourse = {})
{
    const auto lResults = std::make_shared<tResultMemoryList>();
    for (tTestResult& lResult : aResults) {
        if (aCourse && lResult.Course != 0)
            lResult.Course = aCourse->Header()->GetWorkbookID();
        lResults->Add(MakeResult(lResult));
    }
    tOrganizedResults lTree;
    lTree.AddMasterItemStatistics();
    lTree.AddMasterItemAllResults(lResults);
    lTree.AddMasterItemCustomized();
    if (aCourse)
        lTree.AddStructureFromCourse(aCourse.get(), true);
    lTree.AddResults(*lResults);
    lTree.CalculateAllSums();
    return lTree;
}

template <class T = tResultList>
T& Below(const tResultNodePtr& aRoot, std::initializer_list<std::int64_t> aIDs)
{
    tResultNodePtr lNode = aRoot;
    for (const std::int64_t lID : aIDs) {
        lNode = dynamic_cast<tResultSumList&>(*lNode).SumList().ItemByID(lID);
        if (!lNode)
            throw std::out_of_range("no such node");
    }
    return dynamic_cast<T&>(*lNode);
}

/// The ids below a node, and the number of records in each leaf: "0(0:2 1:1)".
QString Outline(const tResultSumBase& aNode)
{
    QStringList lChildren;
    for (const tResultNodePtr& lChild : dynamic_cast<const tResultSumList&>(aNode).SumList()) {
        const auto* lLeaf = dynamic_cast<const tResultList*>(lChild.get());
        lChildren << QString::number(lChild->IDvalue())
                         + (lLeaf ? ":" + QString::number(lLeaf->ResultList().Count()) : "(" + Outline(*lChild) + ")");
    }
    return lChildren.join(' ');
}

}  // namespace

TEST(ResultTree, ALessonCountsItsBestCompletedAttemptAndWeighsTheRest)
{
    const auto lTree = Organize({{.Correct = 6, .Time = 1}, {.Correct = 5, .Answered = 5}, {.Correct = 6, .Time = 2}});
    const tResultList& lLesson = Below(lTree[cFirstCourse], {0, 0});
    EXPECT_EQ(lLesson.BestResult()->DateTime, 2);
    EXPECT_EQ(lLesson.PassStatus(), tPassStatus::pasAccepted);
    EXPECT_EQ(lLesson.SumScoreBestAttemptCompleted(), 60);
    EXPECT_EQ(lLesson.SumScoreAllAttempts(), 68);  // (60 + 100 / 2 + 60) / 2.5
    EXPECT_EQ(lLesson.SumScoreQuestionsStr(true), "60 %  (6/10)");
    EXPECT_DOUBLE_EQ(lLesson.SumDuration(), 3 * cOneMinute);
    EXPECT_DOUBLE_EQ(lLesson.SumAvgAnswerTime(), 2 * cOneSecond);
}

TEST(ResultTree, AKnownCourseShowsEveryLessonAndGrowsForAStrayResult)
{
    const tCourseWorld lWorld;
    const auto lCourse = MakeCourse({"xx", "x"});
    lCourse->GetModuleList(excNone)[1]->SetOwnTitle("Basics");
    const auto lMixed = Organize({{.Module = 1}}, lCourse);
    EXPECT_EQ(lMixed[cFirstCourse]->ContentType(), rctIsMixedMode);
    EXPECT_EQ(lMixed[cFirstCourse]->GUIsection(), cActiveCoursesSection);
    EXPECT_EQ(Outline(*lMixed[cFirstCourse]), "0(0:0 1:0) 1(0:1)");
    EXPECT_EQ(Below<tResultSumList>(lMixed[cFirstCourse], {1}).Title(), "2: Basics");

    ExpectReport("result doesn't fit its structure");
    const auto lByExercise = Organize({{.Lesson = 3}}, MakeCourseByExercise("Known", {{excChordId, {1}}}));
    EXPECT_EQ(Outline(*lByExercise[cFirstCourse]), "1(0(0:0 2:1))");

    ExpectReport("AddStructureFromCourse aCourse:Known");
    ExpectReport("lCourseItem not assigned");
    lCourse->Header()->OrganizeType = tCourseOrganizeType::ttNotSet;
    EXPECT_EQ(Organize({}, lCourse).Count(), cFirstCourse);
}

TEST(ResultTree, InstructionIsDoneOnceItsLessonIsPassed)
{
    const tCourseWorld lWorld;
    const std::tuple<QStringList, tTestResult, int, int> lCases[] = {{{"iixi"}, {.Lesson = 3}, 4, 4},
                                                                     {{"iixi"}, {.Lesson = 3, .Correct = 1}, 1, 0},
                                                                     {{"ixixi"}, {.Lesson = 2}, 2, 2},
                                                                     {{"ixixi"}, {.Lesson = 4}, 3, 3},
                                                                     {{"ii", "x"}, {.Module = 1, .Answered = 9}, 2, 2}};
    for (const auto& [lModules, lResult, lCompleted, lPassed] : lCases) {
        const auto lTree = Organize({lResult}, MakeCourse(lModules));
        EXPECT_EQ(lTree[cFirstCourse]->SumLessonsCompletedAll(), lCompleted) << qPrintable(lModules[0]);
        EXPECT_EQ(lTree[cFirstCourse]->SumLessonsPassed(), lPassed) << qPrintable(lModules[0]);
    }
}

TEST(ResultTree, StatisticsListBuiltInDefinitionsFirst)
{
    const auto lCustom = NamedDetail("Mine", 1, 1);
    const auto lTree = Organize({{.Details = {{9, 1, 2, {}}, lCustom}},
                                 {.Details = {{9, 1, 1, {}}, {2, 0, 1, {}}, {11, 1, 1, {}}}},
                                 {.Exercise = excIntvalSing, .Module = 1, .Details = {{1, 1, 1, {}}, {19, 1, 1, {}}}}});
    const auto& lChords = Below<tResultSumList>(lTree[0], {Ord(tToneDefinitionType::tdtChord)});
    EXPECT_EQ(Outline(lChords), QString("2:1 9:2 11:1 %1:1").arg(lCustom.ID));
    EXPECT_EQ(lChords.SumList()[1]->Title(), tPredefinedTones::Chord(9).NamePlainText());
    EXPECT_EQ(lChords.SumList()[1]->GetScoreValues().Text, "67 %  (2/3)");
    const auto& lSung = Below<tResultSumList>(lTree[0], {Ord(tToneDefinitionType::tdtIntervalSing)}).SumList();
    EXPECT_NE(lSung[0]->Title(), lSung[1]->Title());

    tResultList& lLesson = Below(lTree[cFirstCourse], {0, 0});
    lLesson.CreateAndCalcDetailedResultIDs();
    QStringList lColumns;
    for (const tDetailedResultID& lID : lLesson.DetailedResultIDs())
        lColumns << lID.Name;
    EXPECT_THAT(lColumns, ElementsAre(lChords.SumList()[0]->Title(), lChords.SumList()[1]->Title(),
                                      lChords.SumList()[2]->Title(), "Mine"));
}

TEST(ResultTree, AFilterLeavesCoursesAlone)
{
    const tDateTime lLongAgo = Today() - 30;
    auto lTree = Organize({{.Time = lLongAgo, .Details = {{0, 1, 4, {}}}},
                           {.Course = 0, .Correct = 5, .Time = lLongAgo},
                           {.Course = 0, .Exercise = excRhythmRead, .Correct = 70, .Time = Today()},
                           {.Course = 0, .Time = Today(), .Details = {{0, 1, 3, {}}}}});
    const auto lAnswered = [&] {
        std::vector<int> lCounts;
        for (const tResultNodePtr& lRoot : lTree)
            lCounts.push_back(lRoot->SumQuestionsAnswered());
        return lCounts;
    };
    EXPECT_THAT(lAnswered(), ElementsAre(7, 40, 30, 10));
    EXPECT_EQ(lTree.GetItemByContentType(rctCustomized)->GetScoreValues().Text, "Score: 67 %");
    EXPECT_EQ(lTree.GetItemByContentType(rctAllResults)->SumQuestionsCorrect(), 28);

    tFilterSettings lFilter;
    lFilter.SetDaysBack(-7);
    lFilter.SetExerciseID(excRhythmRead);
    lTree.ApplyFilter(&lFilter);
    EXPECT_THAT(lAnswered(), ElementsAre(3, 10, 10, 10));
    lTree.ApplyFilter(nullptr);
    EXPECT_THAT(lAnswered(), ElementsAre(7, 40, 30, 10));
}

TEST(ResultTree, UnknownCoursesGetAGuessedStructureWithStandardCoursesFirst)
{
    const auto lTree = Organize({{}, {.Course = cMixedStdCourse}, {.Course = cJazzCourse}, {.Lesson = 2}});
    ASSERT_EQ(lTree.Count(), cFirstCourse + 3);
    EXPECT_EQ(lTree[cFirstCourse]->ContentType(), rctGuessOrgByExercise);
    EXPECT_EQ(Outline(*lTree[cFirstCourse]), "1(0(0:1))");
    EXPECT_EQ(lTree[cFirstCourse + 1], lTree.ItemByID(static_cast<std::int64_t>(cMixedStdCourse)));

    const tResultNodePtr lOther = lTree[cFirstCourse + 2];
    EXPECT_EQ(lOther->Title(), "Course 7");
    EXPECT_EQ(lOther->ContentType(), rctGuessMixedMode);
    EXPECT_EQ(lOther->GUIsection(), cOtherCoursesSection);
    EXPECT_EQ(Outline(*lOther), "0(0:1 1:1)");

    auto& lJazz = Below<tCourseResultList>(lTree[cFirstCourse], {});
    EXPECT_FALSE(lJazz.ResultFitsHere(*MakeResult({.Course = 8})));
    lJazz.AddCourseID(8);
    EXPECT_TRUE(lJazz.ResultFitsHere(*MakeResult({.Course = 8})));
}

TEST(ResultTree, AStandardCourseRootIsOrderedAsItsKindOfCourse)
{
    using enum tStdCourseIndexId;
    const std::tuple<tStdCourseIndexId, bool, tResultContentType, std::size_t> lCases[] = {
        {citStdCourse, true, rctIsOrganizedByExercise, result_chain::cByExercise.size()},
        {citJazzCourse, false, rctGuessOrgByExercise, result_chain::cByExercise.size()},
        {citTesmolan, true, rctIsMixedMode, result_chain::cMixedMode.size()},
        {citTesmolan, false, rctGuessMixedMode, result_chain::cMixedMode.size()}};
    for (const auto& [lIndex, lFromFile, lContent, lLevels] : lCases) {
        const auto lRoot = tOrganizedResults::AddMasterItemStdCourse(lIndex, 8, lFromFile);
        EXPECT_EQ(lRoot->ContentType(), lContent);
        EXPECT_EQ(lRoot->IDChain().size(), lLevels);
        EXPECT_EQ(lRoot->CourseIndexID(), lIndex);
        EXPECT_TRUE(lRoot->ResultFitsHere(*MakeResult({.Course = 8})));
    }
    ExpectReport("Expected Standard Course here");
    EXPECT_THROW(tOrganizedResults::AddMasterItemStdCourse(citNotStdCourse, 8, false), eAssertionFailed);
}

TEST(ResultTree, TwoExercisesInOneLessonCorrectTheGuess)
{
    const auto lTree = Organize({{.Exercise = excIntvalId}, {.Module = 1}, {}, {.Exercise = excIntvalId}});
    EXPECT_EQ(lTree[cFirstCourse]->ContentType(), rctGuessOrgByExercise);
    EXPECT_EQ(Outline(*lTree[cFirstCourse]), "2(0(0:2)) 1(1(0:1) 0(0:1))");
}

TEST(ResultTree, GuessesAreCorrectedAcrossStudents)
{
    const std::pair<std::vector<tTestResult>, const char*> lOtherStudents[] = {
        {{{}, {.Exercise = excScaleId, .Lesson = 2}}, "0(0:1)"},
        {{{.Course = 8, .Exercise = excScaleId}}, "0(0:1)"},
        {{{.Exercise = excScaleId}}, "1(0(0:1))"},
        {{{.Module = 5}, {.Exercise = excScaleId, .Module = 5}}, "1(0(0:1))"}};
    for (const auto& [lOtherResults, lOutline] : lOtherStudents) {
        const auto lStudent = Organize({tTestResult{}});
        tCourseStructureChecker lChecker;
        lChecker.CheckAddOrganizedResult(lStudent);
        lChecker.CheckAddOrganizedResult(Organize(lOtherResults));
        const tCourseStructCheckElement* lElement = lChecker.GetElementByCourseID(7);
        ASSERT_TRUE(lElement);
        EXPECT_EQ(lElement->CourseID, 7);
        EXPECT_EQ(lElement->ListOfMixedMode.front(), lStudent[cFirstCourse]);
        EXPECT_FALSE(lChecker.GetElementByCourseID(9));
        lChecker.VerifyAndConvert();
        EXPECT_EQ(Outline(*lStudent[cFirstCourse]), lOutline);
        EXPECT_EQ(Below<tResultSumList>(lStudent[cFirstCourse], {}).SumList()[0]->SumLessonsPassed(), 1);
    }
}

TEST(ResultTexts, FillAStudentsRow)
{
    const tCourseWorld lWorld;
    const auto lTree =
        Organize({{}, {.Correct = 6}, {.Lesson = 2, .Correct = 2}, {.Lesson = 3, .Correct = 4, .Answered = 5}},
                 MakeCourse({"xxx"}));
    tUserTextValues lTexts{{"Ann"}};
    tUserPercentValues lBars{};
    GetUserTextFieldValues(lTree[cFirstCourse].get(), lTexts, lBars);
    EXPECT_THAT(lTexts, ElementsAre("Ann", "66 % (2/3)", "33 %  (1/3)", "0h 4m", "50 % (Lessons: 2)", "4", "Lessons: 3",
                                    "57 % (Attempts: 4)", ""));
    EXPECT_THAT(lBars, ElementsAre(66, 33, 50, 57, 0));
    // A lesson is passed: how many are done, instruction lessons included, of how many.
    EXPECT_EQ(lTree[cFirstCourse]->LessonsCompletedDetailStr(), "2 of 3 completed");
    EXPECT_EQ(Below(lTree[cFirstCourse], {0, 2}).LessonsCompletedDetailStr(), "Lessons: 1");

    GetUserTextFieldValues(&Below(lTree[cFirstCourse], {0, 2}), lTexts, lBars);
    EXPECT_THAT(lTexts, ElementsAre("Ann", "0 % (0/1)", "0 %  (0/1)", "0h 1m", "Not completed", "1", "",
                                    "80 % (Attempts: 1)", ""));

    GetUserTextFieldValues(nullptr, lTexts, lBars);
    EXPECT_THAT(lTexts, ElementsAre("Ann", "", "", "", "No results", "", "", "No results", ""));
    EXPECT_THAT(lBars, ElementsAre(-1, -1, -1, -1, 0));
}

TEST(ResultTexts, ALessonThatIsNotCompletedShowsNoScore)
{
    const tDateTime lTime = EncodeDateTime(2024, 3, 5, 14, 7);
    const auto lTree = Organize({{.Correct = 4, .Answered = 5, .Time = lTime}});
    const tResultList& lLesson = Below(lTree[cFirstCourse], {0, 0});
    EXPECT_THAT(GetResultTextValues(*lLesson.BestResult(), &lLesson),
                ElementsAre("", "1.1 Lesson", "1", "80 %  (4/5)", DateToStr(lTime), "14:07", "Course 7",
                            tProgStr::SectionLine(excChordId), "1m 0s", "2.0s", ""));
    EXPECT_EQ(lTree[cFirstCourse]->GetScoreValues().Percent, -1);

    tResultCalcValues lRow;
    lRow.SetValues(*lLesson.BestResult(), &lLesson);
    EXPECT_EQ(lRow.GetText(tResultColumnID::cidScore), "Not completed");
    EXPECT_TRUE(lRow.IsMainResult());
    lRow.SetValues(*lLesson.BestResult());
    EXPECT_EQ(lRow.GetText(tResultColumnID::cidScore), "80 %  (4/5)");
    EXPECT_FALSE(lRow.IsMainResult());
}

TEST(ResultTexts, ARootScoresAsItsKindDemands)
{
    const tCourseWorld lWorld;
    const auto lFree = Organize({{.Course = 0, .Lesson = 0, .Correct = 5}, {.Course = 0, .Lesson = 0, .Correct = 7}});
    const auto lUnfinished = Organize({{.Correct = 4, .Answered = 5}});
    const auto lFinished = Organize({{.Correct = 4, .Answered = 5}, {.Lesson = 2, .Correct = 9}}, MakeCourse({"xx"}));
    const std::tuple<const tResultSumBase&, QString, int> lCases[] = {{*lFree[2], "Score: 60 %", 60},
                                                                      {*lUnfinished[cFirstCourse], "Not completed", -1},
                                                                      {*lFinished[cFirstCourse], "Score: 90 %", 90}};
    for (const auto& [lRoot, lText, lPercent] : lCases) {
        const tScoreValues lValues = lRoot.GetScoreValues();
        EXPECT_EQ(lValues.Text, lText);
        EXPECT_EQ(lValues.Percent, lPercent);
        EXPECT_TRUE(lRoot.SumUsesCorrectCount());
    }

    // One record that scores otherwise is enough for the whole branch.
    const auto lMixed = Organize({{.Course = 0, .Lesson = 0}, {.Course = 0, .Exercise = excMelodyImit, .Lesson = 0}});
    EXPECT_FALSE(lMixed[1]->SumUsesCorrectCount());
    EXPECT_FALSE(lMixed[2]->SumUsesCorrectCount());
}

TEST(ResultIDs, PackActivityModuleAndLesson)
{
    EXPECT_EQ(tEncodedIDsHelper().AsInteger(), 0x3FFFFF);
    EXPECT_EQ(tEncodedIDsHelper(excChordInv, 1, 2).AsInteger(), 7 << 22 | 1 << 11 | 2);
    EXPECT_EQ(tEncodedIDsHelper(excChordInv, 1, 2).ModuleLessonPart(), 1 << 11 | 2);
    EXPECT_EQ(tEncodedIDsHelper(excChordInv).ModuleLessonPart(), 0x3FFFFF) << "no module, no lesson";
    EXPECT_EQ(tEncodedIDsHelper(excNone, -5, 2).Module(), -1);
    ExpectReport("aModule:2050");
    EXPECT_EQ(tEncodedIDsHelper(excNone, 2050), tEncodedIDsHelper(excNone, 2));
}

TEST(MergedResults, UniteGuessedStructuresButTrustAKnownOne)
{
    const tCourseWorld lWorld;
    const auto lCourse = MakeCourse({"x"});
    const tWorkbookID lKnownID = lCourse->Header()->GetWorkbookID();
    tMergedOrganizedStructure lMerged;
    lMerged.CheckAddItem(*Organize({tTestResult{}})[cFirstCourse]);
    for (const auto& lStudent : {Organize({}, lCourse), Organize({{.Lesson = 2}, {.Course = lKnownID, .Lesson = 2}})}) {
        for (const tResultNodePtr& lRoot : lStudent)
            lMerged.CheckAddItem(*lRoot);
    }

    QStringList lTitles;
    for (const auto& lItem : lMerged)
        lTitles << lItem->Title();
    ASSERT_THAT(lTitles, ElementsAre("Statistics", "All results", "Customized practice", "Known", "Course 7"));
    EXPECT_EQ(lMerged[3]->SubItems()[0].Count(), 1);
    EXPECT_EQ(lMerged[4]->SubItems().Count(), 1);
    EXPECT_EQ(lMerged[4]->SubItems()[0].Count(), 2);
}

TEST(MergedResults, NameTheSelectedPlace)
{
    using enum tResultGroupIDtype;
    tMergedOrganizedStructure lMerged;
    lMerged.CheckAddItem(
        *Organize({{}, {.Exercise = excChordInv}, {.Exercise = excChordInv, .Module = 1, .Lesson = 3}})[cFirstCourse]);
    EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), "");
    lMerged.SetSelectedRootItem(*lMerged[0]);

    const QString lActivity = "Course 7 > " + tProgStr::SectionLine(excChordInv);
    const std::tuple<tEncodedIDsHelper, QString, tResultGroupIDtype> lCases[] = {
        {tEncodedIDsHelper(), "Course 7", rgiCourseID},
        {tEncodedIDsHelper(excChordInv), lActivity, rgiActivity},
        {tEncodedIDsHelper(excChordInv, 1), lActivity + " > Module 2", rgiModule},
        {tEncodedIDsHelper(excChordInv, 1, 2), lActivity + " > Module 2 > 2.3 Lesson", rgiLesson}};
    for (const auto& [lID, lBreadCrumb, lLevel] : lCases) {
        lMerged.SetSelectedSubItem(lID);
        EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), lBreadCrumb);
        EXPECT_EQ(lMerged.GetSelectedLastIdType(), lLevel);
    }
    EXPECT_EQ(lMerged.GetSelectedSubItem()->ExerciseID(), excChordInv);
    EXPECT_THAT(lMerged[0]->IdTypeChain(), ElementsAre(rgiCourseID, rgiActivity, rgiModule, rgiLesson, rgiResult));
    lMerged.SetSelectedSubItem(tEncodedIDsHelper(excScaleId, 1, 2));
    EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), "Course 7");
    EXPECT_EQ(lMerged.GetSelectedSubItem(), nullptr);
    EXPECT_EQ(tMergedOrganizedStructure().GetSelectedSubItem(), nullptr) << "no root selected";
}
