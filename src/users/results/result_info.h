#pragma once

#include "users/results/stored_result.h"

#include <memory>

enum class tCRCmodes : std::uint8_t { crcError, crcOk, crcNotVerified };

enum class tDetailedIDKind {
    FileSlot,  ///< 0 to 36: stored under its id. Every other definition is stored by name.
    BuiltIn    ///< 0 to 255: no named item has such an id
};

/// How one chord, interval, scale or progression fared. A built-in one has an id and no name.
struct tDetailedResultItem {
    int ID = 0;
    std::uint16_t Correct = 0;
    std::uint16_t Total = 0;
    QString Name;

    static bool IsValidID(int aID, tDetailedIDKind aKind);
    /// Warns when the name contradicts the id.
    bool IsPredefined() const;
    /// Derives the id from `Name`, outside the built-in range.
    void SetIDfromStringHash();

    bool operator==(const tDetailedResultItem&) const = default;
};

/// Whether the results of an exercise have detailed items.
bool HasDetailedResults(tExerciseID aExercise);
/// The grade from 1 to 6 that picks a score's picture; 6 takes a full 100 %.
int ScorePercentToGrade(int aPercent);
/// "75 %".
QString PercentText(int aPercent);
/// "75 %  (3/4)".
QString PercentText(int aPercent, int aPart, int aWhole);

/// What one exercise leaves behind. The defaults are those of free practice.
struct tResultInfo {
    /// In place of the index of a detailed item.
    static constexpr int cWholeResult = -1;

    int UserID = 0;
    tExerciseID ExerciseID = tExerciseID::excNone;
    tDateTime DateTime = 0;  ///< the local time of its beginning, which is also its identity: never round it
    tDateTime Duration = 0;
    tDateTime AnswerTime = 0;  ///< of all answers together
    std::uint64_t UniqueCourseID = 0;
    QString CourseTitle;
    QString LessonTitle;
    std::int16_t ModuleNumber = -1;  ///< from 0
    std::int16_t LessonNumber = 0;   ///< from 1
    std::int16_t QuestionsInLesson = 0;
    std::int8_t UpgradeScore = 90;    ///< the percent that passes with distinction
    std::int8_t DowngradeScore = 50;  ///< the percent that passes
    std::int16_t Tempo = 0;
    std::int16_t CorrectAnswers = 0;  ///< the percent itself, unless `UsesCorrectCount`
    std::int16_t QuestionsAnswered = 0;
    tResultOptions Options;
    /// In any order. Read from a file, the built-in items come first, by id.
    std::vector<tDetailedResultItem> DetailedResult;
    std::uint16_t Attempts = 0;  ///< 1 once it was read from a file
    std::uint32_t CRC32 = 0;
    tCRCmodes CRCmode = tCRCmodes::crcNotVerified;

    bool GetOption(tResultOption aOption) const { return Options.Contains(aOption); }
    void SetOption(tResultOption aOption, bool aValue) { Options.Set(aOption, aValue); }

    bool IsCompleted() const { return QuestionsAnswered >= QuestionsInLesson; }
    /// Whether it comes from free practice.
    bool IsCustomizedResult() const;
    bool UsesCorrectCount() const;
    int ResultPercent(int aDetailedResultIndex = cWholeResult) const;
    QString ResultPercentStr(int aDetailedResultIndex = cWholeResult) const;
    bool IsPassed() const { return PassStatus() != tPassStatus::pasFailed; }
    tPassStatus PassStatus() const;
    /// Of one answer; 0 without any.
    tDateTime AverageAnswerTime() const { return QuestionsAnswered > 0 ? AnswerTime / QuestionsAnswered : 0; }
    /// "2.5 Title".
    QString LessonTitleWithPrefix() const;

    int DetailedResultCount() const { return static_cast<int>(DetailedResult.size()); }
    /// -1 when there is none.
    int DetailedResultIndexOfID(int aID) const;

    /// The head, with `CRC32` as it stands.
    tFileResultHeadV6 AsDataRecord() const;
    /// The named items.
    tFileResultExtV6 EasFileExt() const;
    tStoredResult AsStoredResult() const { return {AsDataRecord(), EasFileExt()}; }
    /// From a verified record. The check value fits what was taken over, even where details were dropped.
    static tResultInfo FromStoredResult(const tStoredResult& aRecord);

    std::uint32_t CalcCRC() const { return AsStoredResult().GetResultCRC32(); }
    /// Due after every change: a record that is saved with a stale check value is dropped by the next load.
    void RecalcCRC() { CRC32 = CalcCRC(); }
    bool VerifyCRC() const { return CRC32 == CalcCRC(); }
    /// For a record made of downloaded bytes: whether they carried this check value.
    void UpdateCRCmode(std::uint32_t aCRCvalue);

    bool operator==(const tResultInfo&) const = default;
};
using tResultPtr = std::shared_ptr<tResultInfo>;
