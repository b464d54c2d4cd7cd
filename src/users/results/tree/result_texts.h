#pragma once

#include "foundation/enums.h"

#include <QString>

#include <cstdint>

class tResultList;
class tResultSumBase;
struct tResultInfo;

/// The columns of a list of results.
enum class tResultColumnID : std::uint8_t {
    cidExpand,
    cidTitle,
    cidAttempts,
    cidScore,
    cidDate,
    cidTime,
    cidCourse,
    cidActivity,
    cidDuration,
    cidAvgAnswTimer,
    cidDetailed
};
using tResultTextValues = tEnumArray<tResultColumnID, QString>;

/// "ERROR" for a column without a caption of its own.
QString ResultColumnCaption(tResultColumnID aColumn);
/// The texts of a record for a report. With its lesson, they tell the number of attempts too.
tResultTextValues GetResultTextValues(const tResultInfo& aResult, const tResultList* aResultList = nullptr);

/// One row of a list of results.
class tResultCalcValues {
public:
    /// With a lesson, the row stands for that lesson and not for one attempt.
    void SetValues(const tResultInfo& aResult, const tResultList* aResultList = nullptr);
    const QString& GetText(tResultColumnID aColumn) const { return fTextValues[aColumn]; }
    bool IsMainResult() const { return fIsMainResult; }
    bool IsCompleted() const { return fIsCompleted; }

private:
    tResultTextValues fTextValues;
    bool fIsMainResult = false;
    bool fIsCompleted = false;
};

/// The columns of the list of students.
enum class tUserColumnID : std::uint8_t {
    uclName,
    uclCompletedLessons,
    uclPassedLessons,
    uclTrainingTime,
    uclScoreBest,
    uclAttempts,
    uclScoreAll,
    uclDetailResults
};

enum class tUserTextFieldIndex : std::uint8_t {
    tfiName,
    tfiCompletedLessons,
    tfiPassedLessons,
    tfiTrainingTime,
    tfiScoreBest,
    tfiAttempts,
    tfiAttemptedLessons,
    tfiScoreAll,
    tfiDetailResults
};
using tUserTextValues = tEnumArray<tUserTextFieldIndex, QString>;

enum class tUserProcentBarIndex : std::uint8_t {
    pbiCompletedLessons,
    pbiPassedLessons,
    pbiScoreBest,
    pbiScoreAll,
    pbiDetailResults
};
/// -1 draws no bar.
using tUserPercentValues = tEnumArray<tUserProcentBarIndex, int>;

/// One column over all the students shown.
struct tUserColumnStatistics {
    float Average = 0;
    float Median = 0;

    void Reset() { *this = {}; }
};

/// "ERROR" for a column without a caption of its own.
QString UserColumnCaption(tUserColumnID aColumn);
/// Fills a student's row from a node, or from none. The name and the details are left as they are.
void GetUserTextFieldValues(const tResultSumBase* aNode, tUserTextValues& aTexts, tUserPercentValues& aPercents);
