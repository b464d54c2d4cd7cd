#pragma once

#include "foundation/enums.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class tHTMLtemplate;

/// The sections of a report template, in the order of the ids that the template names them by.
enum class tReportSectionID : std::uint8_t {
    rpsReportHeader,
    rpsReportFooter,
    rpsUserAllResultsHeader,
    rpsUserAllResultsFooter,
    rpsAllResultsHeader,
    rpsAllResultsBody,
    rpsAllResultsFooter,
    rpsUserWorkbookHeader,
    rpsUserWorkbookFooter
};

/// The fields that a template names between "[[" and "]]". Users' own templates rely on these names, odd ones
/// included: they never change.
enum class tReportVariableID : std::uint8_t {
    rpvReportTitle,
    rpvReportSubTitle,
    rpvReportDateTime,
    rpvReportDateTimeCaption,
    rpvResultSelection,
    rpvResultSelectionCaption,
    rpvUserSelection,
    rpvUserSelectionCaption,
    rpvUserCount,
    rpvUserCountCaption,
    rpvStudentName,
    rpvStudentNameCaption,
    rpvStudentUserName,
    rpvStudentUserNameCaption,
    rpvStudentTotalLessons,
    rpvStudentTotalLessonsCaption,
    rpvStudentCompletedLessonsPercent,
    rpvStudentCompletedLessonsPercentCaption,
    rpvStudentCompletedLessonCount,
    rpvStudentCompletedLessonCountCaption,
    rpvStudentPassedLessonsPercent,
    rpvStudentPassedLessonsPercentCaption,
    rpvStudentPassedLessonCount,
    rpvStudentPassedLessonCountCaption,
    rpvStudentTrainingTimeSeconds,
    rpvStudentTrainingTimeSecondsCaption,
    rpvStudentScoreBestCompletedPercent,
    rpvStudentScoreBestCompletedPercentCaption,
    rpvStudentAttemptsCount,
    rpvStudentAttemptsCountCaption,
    rpvStudentScoreAllAttemptsPercent,
    rpvStudentScoreAllAttemptsPercentCaption,
    rpvStudentCompletedLessons,
    rpvStudentCompletedLessonsCaption,
    rpvStudentPassedLessons,
    rpvStudentPassedLessonsCaption,
    rpvStudentTrainingTime,
    rpvStudentTrainingTimeCaption,
    rpvStudentScoreBest,
    rpvStudentScoreBestCaption,
    rpvStudentAttempts,
    rpvStudentAttemptsCaption,
    rpvStudentScoreAllAttempts,
    rpvStudentScoreAllAttemptsCaption,
    rpvResultDateTime,
    rpvResultDateTimeCaption,
    rpvResultLessonTitle,
    rpvResultLessonTitleCaption,
    rpvResultWorkbookTitle,
    rpvResultWorkbookTitleCaption,
    rpvResultActivity,
    rpvResultActivityCaption,
    rpvResultDuration,
    rpvResultDurationCaption,
    rpvResultDurationSeconds,
    rpvResultDurationSecondsCaption,
    rpvResultAnswerTime,
    rpvResultAnswerTimeCaption,
    rpvResultAvgAnswerTimeSeconds,
    rpvResultAnswerTimeSecondsCaption,
    rpvResultScorePercent,
    rpvResultScorePercentCaption,
    rpvResultQuestionsAnswered,
    rpvResultQuestionsAnsweredCaption,
    rpvResultCorrectAnswer,
    rpvResultCorrectAnswerCaption,
    rpvScoreCombi,
    rpvScoreCombiCaption
};

/// One value for each field of a report.
using tReportVariables = tEnumArray<tReportVariableID, QString>;

/// The name that a template gives the field, in its usual case.
QString ReportVariableName(tReportVariableID aVariable);

/// A section of a template, cut where its fields go.
class tReportSection {
public:
    /// Keeps the HTML without its field markers, and where each of them was. An unknown field is reported to the user
    /// and left out; markers that do not pair up throw.
    void ParseSection(const QString& aSectionString);
    /// The section with every field's current value in its places. The values go in as they are.
    QString GetFilledSection(const tReportVariables& aReportVariables) const;

private:
    struct tSectionVar {
        tReportVariableID VarID;
        qsizetype VarIndex;  ///< where the value goes in fHTML
    };

    QString fHTML;
    std::vector<tSectionVar> fVariables;
};

/// The nine sections of a report template.
class tReportTemplate {
public:
    /// Throws when the file cannot be read or a section's markers do not pair up.
    void LoadFromFile(const QString& aTemplateFilename);
    void LoadFromText(const QString& aText);
    /// The ids of the sections that the template lacks, joined by ", "; empty when it has them all.
    const QString& MissingSections() const { return fMissingSections; }
    QString GetFilledSection(tReportSectionID aReportSectionID, const tReportVariables& aReportVariables) const;

private:
    void TakeSections(const tHTMLtemplate& aTemplate, const QString& aMissing);

    tEnumArray<tReportSectionID, tReportSection> fSections;
    QString fMissingSections;
};
