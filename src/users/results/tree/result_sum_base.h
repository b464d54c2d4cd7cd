#pragma once

#include "users/results/result_memory_list.h"
#include "users/results/tree/detailed_result_ids.h"

#include <span>

class tFilterSettings;

/// What a node stands for, and so what its id is.
enum class tResultGroupIDtype : std::uint8_t {
    rgiMaster,
    rgiCourseID,
    rgiActivity,
    rgiModule,  ///< from 0
    rgiLesson,  ///< from 0
    rgiResult,
    rgiToneDefinitionType,
    rgiToneDefinition
};

/// The kind of tree. A course's structure is either guessed from its results or taken from the course itself.
enum class tResultContentType : std::uint8_t {
    rctAllResults,
    rctCustomized,
    rctStatistics,
    rctGuessMixedMode,
    rctGuessOrgByExercise,
    rctIsMixedMode,
    rctIsOrganizedByExercise
};

constexpr bool IsCourseTree(tResultContentType aType)
{
    return aType >= tResultContentType::rctGuessMixedMode;
}

constexpr bool IsGuessedTree(tResultContentType aType)
{
    return aType == tResultContentType::rctGuessMixedMode || aType == tResultContentType::rctGuessOrgByExercise;
}

enum class tResultAddReturnValue {
    rarNoFitHere,
    rarWasAdded,
    rarCourseNotMixedMode  ///< added, but its lesson has another exercise: the guess was wrong
};

/// The id types of a node and of the levels below it: one of the following chains, or the end of one.
using tResultGroupIDlist = std::span<const tResultGroupIDtype>;

namespace result_chain {
using enum tResultGroupIDtype;
inline constexpr std::array cAllResults{rgiMaster, rgiResult};
inline constexpr std::array cStatistics{rgiMaster, rgiToneDefinitionType, rgiToneDefinition, rgiResult};
inline constexpr std::array cCustomized{rgiCourseID, rgiActivity, rgiResult};
inline constexpr std::array cByExercise{rgiCourseID, rgiActivity, rgiModule, rgiLesson, rgiResult};
inline constexpr std::array cMixedMode{rgiCourseID, rgiModule, rgiLesson, rgiResult};
}  // namespace result_chain

// Where a root is listed.
inline constexpr int cTopSection = 0;
inline constexpr int cActiveCoursesSection = 1;
inline constexpr int cOtherCoursesSection = 2;

/// The text of a score, and its percent for a bar; -1 draws none.
struct tScoreValues {
    QString Text;
    int Percent = -1;
};

/// A node of the result tree, with sums over everything below it. They are valid after `CalculateSums`.
class tResultSumBase {
public:
    tResultSumBase(tResultGroupIDlist aGroupIDchain, std::int64_t aIntegerID);
    virtual ~tResultSumBase() = default;
    Q_DISABLE_COPY_MOVE(tResultSumBase)

    tResultContentType ContentType() const { return fContentType; }
    /// Also for everything below.
    virtual void SetContentType(tResultContentType aType) { fContentType = aType; }
    tResultGroupIDlist IDChain() const { return fGroupIDchain; }
    tResultGroupIDtype IDtype() const;
    /// A course's id has the same bits here.
    std::int64_t IDvalue() const { return fGroupID; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    int GUIsection() const { return fGUIsection; }
    void SetGUIsection(int aSection) { fGUIsection = aSection; }
    /// Whether it is, or consists only of, lessons without questions.
    bool IsInstructionLesson() const { return fIsInstructionLesson; }
    void SetIsInstructionLesson(bool aValue) { fIsInstructionLesson = aValue; }

    /// The record's id on that level; -1 for a level that records do not name.
    static std::int64_t GetResultID(const tResultInfo& aResult, tResultGroupIDtype aIDType);
    static QString TitleForResult(tResultGroupIDtype aIDType, const tResultInfo& aResult);
    virtual bool ResultFitsHere(const tResultInfo& aResult) const;
    virtual tResultAddReturnValue AddResultHere(const tResultPtr& aResult) = 0;
    /// Appends every record below the node.
    virtual void CollectResults(tResultMemoryList& aResults) const = 0;

    /// Adds the ids of the detailed items of the records that pass the filter; without one, of all.
    virtual void AddDetailedResultItems(tDetailedResultIDs& aDetailedItems,
                                        const tFilterSettings* aResultFilter = nullptr) const = 0;
    /// The same for the node's own `DetailedResultIDs`, which it does not empty first.
    void CreateAndCalcDetailedResultIDs(const tFilterSettings* aResultFilter = nullptr);
    tDetailedResultIDs& DetailedResultIDs() { return fDetailedResultIDs; }
    const tDetailedResultIDs& DetailedResultIDs() const { return fDetailedResultIDs; }

    /// Course trees ignore the filter.
    virtual void CalculateSums(const tFilterSettings* aFilter = nullptr) = 0;
    virtual void SetInstructionLessonCompleted();

    /// Whether every record below scores by its count of correct answers.
    bool SumUsesCorrectCount() const { return fSums.UsesCorrectCount; }
    int SumQuestionsAnswered() const { return fSums.QuestionsAnswered; }
    int SumQuestionsCorrect() const;
    tDateTime SumDuration() const { return fSums.Duration; }
    tDateTime SumAvgAnswerTime() const { return fSums.AvgAnswerTime; }
    int SumLessonCount() const { return fSums.LessonCount; }
    int SumLessonsPassed() const { return fSums.LessonsPassed; }
    /// Instruction lessons included.
    int SumLessonsCompletedAll() const { return fSums.LessonsCompletedAll; }
    int SumLessonsCompletedResult() const { return fSums.LessonsCompletedResult; }
    int SumLessonsAttempted() const { return fSums.LessonsAttempted; }
    int SumAttemptsAll() const { return fSums.AttemptsAll; }

    /// The percent of correct answers; 100 without any question.
    int SumScoreQuestions() const;
    /// The mean percent of all attempts; in a course, each weighs as much of its lesson as was answered.
    int SumScoreAllAttempts() const;
    /// The mean of the best percents of the completed lessons.
    int SumScoreBestAttemptCompleted() const;
    bool HasCourseProgress() const { return IsCourseTree(fContentType); }
    /// Rounded down; -1 without course progress.
    int LessonsCompletedPercent() const { return PercentOfLessons(fSums.LessonsCompletedAll); }
    int LessonsPassedPercent() const { return PercentOfLessons(fSums.LessonsPassed); }

    /// "Score: 75 %".
    static QString GetScorePercentStr(int aScorePercent);
    /// The score that suits the kind of tree.
    tScoreValues GetScoreValues() const;
    QString SumScoreQuestionsStr(bool aIncludeCorrectTotal) const;
    QString SumScoreAllAttemptsStr() const { return GetScorePercentStr(SumScoreAllAttempts()); }
    QString LessonsCompletedPercentStr(bool aIncludePrefix, bool aIncludeDetail) const;
    QString LessonsPassedPercentStr(bool aIncludePrefix) const;
    /// "3 of 10 completed" once a lesson is passed, "Lessons: 10" before.
    QString LessonsCompletedDetailStr() const;

protected:
    struct tSums {
        bool UsesCorrectCount = true;
        int QuestionsAnswered = 0;
        std::int64_t QuestionsCorrectPercent = 0;  ///< 100 for each correct answer
        int BestAttemptCompleted = 0;
        float AllAttemptsWeightedScore = 0;
        float AllAttemptsWeight = 0;
        tDateTime Duration = 0;
        tDateTime AvgAnswerTime = 0;
        int LessonCount = 0;
        int LessonsPassed = 0;
        int LessonsCompletedAll = 0;
        int LessonsCompletedResult = 0;
        int LessonsAttempted = 0;
        int AttemptsAll = 0;
    };

    tResultGroupIDtype GetSubIDtype() const;
    tResultGroupIDlist GetSubIDchain() const;
    /// Adds every sum of another node, its average included.
    void AddSumsOf(const tResultSumBase& aNode);

    tResultGroupIDlist fGroupIDchain;
    tSums fSums;

private:
    int PercentOfLessons(int aLessons) const;

    tResultContentType fContentType = tResultContentType::rctAllResults;
    std::int64_t fGroupID;
    QString fTitle;
    int fGUIsection = cTopSection;
    bool fIsInstructionLesson = false;
    tDetailedResultIDs fDetailedResultIDs;
};
/// A screen or a selection may hold a node while its tree is rebuilt.
using tResultNodePtr = std::shared_ptr<tResultSumBase>;

/// The children of a node, or the roots of a tree.
class tResultSumBaseList {
public:
    virtual ~tResultSumBaseList() = default;

    int Count() const { return static_cast<int>(fNodes.size()); }
    bool IsEmpty() const { return fNodes.empty(); }
    const tResultNodePtr& operator[](int aIndex) const { return fNodes.at(aIndex); }
    auto begin() const { return fNodes.begin(); }
    auto end() const { return fNodes.end(); }
    /// The first node with that id, or none.
    tResultNodePtr ItemByID(std::int64_t aID) const;

    void Add(tResultNodePtr aNode) { fNodes.push_back(std::move(aNode)); }
    void Insert(int aIndex, tResultNodePtr aNode) { fNodes.insert(fNodes.begin() + aIndex, std::move(aNode)); }
    virtual void Clear() { fNodes.clear(); }

private:
    std::vector<tResultNodePtr> fNodes;
};
