#include "screens/results/report_generator.h"

#include "courses/assignments/classes.h"
#include "foundation/clock.h"
#include "foundation/datetime.h"
#include "foundation/diagnostics.h"
#include "foundation/format.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/strings.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/results/tree/merged_structure.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_list.h"
#include "users/results/tree/result_texts.h"
#include "users/strings.h"

#include <QDir>

#include <set>

using enum tReportVariableID;
using enum tReportSectionID;

namespace {

constexpr char cNoWrapBegin[] = "<span style=\"white-space: nowrap\">";
constexpr char cNoWrapEnd[] = "</span>";
constexpr char cCRLF[] = "\r\n";

/// HTML gets every name and title escaped; the CSV files and the information file get them as they are.
enum class tTarget { Html, Text };

tResultNodePtr AllResultsNode(tUserInfo& aUser)
{
    return aUser.GetOrganizedResults().GetItemByContentType(tResultContentType::rctAllResults);
}

/// Seconds in the user's number format, without thousands separators, as spreadsheets of the same locale read them.
QString SecondsText(tDateTime aDays)
{
    return OSFormat("%.15g", aDays * 86400);
}

QString PercentField(int aPercent)
{
    return QString::number(aPercent) + '%';
}

QString WithUnit(int aLine, int aUnitLine)
{
    return tProgStr::LineNoColon(aLine) + " (" + ProgStr(aUnitLine) + ')';
}

QString WithPercent(int aLine)
{
    return ProgStr(aLine) + " (%)";
}

/// The values of one report, filled level by level.
class tReportFields {
public:
    tReportFields(const tResultReportData& aData, tTarget aTarget) : fData(aData), fTarget(aTarget) {}

    tReportVariables Values;

    bool IsTeacherReport() const { return fData.MergedStructure != nullptr; }
    /// A single user's report always covers all results.
    bool CoversAllResults() const { return !IsTeacherReport() || fData.IsAllResults(); }

    void FillReportFields();
    void FillUserFields(const tUserInfo& aUser, const tResultSumBase* aNode);
    void FillResultFields(const tResultInfo& aResult);

private:
    /// A text that came from people: a name or a title.
    QString Name(const QString& aText) const { return fTarget == tTarget::Html ? aText.toHtmlEscaped() : aText; }
    QString ClassText() const;
    QString SelectionPath(const QString& aSeparator, bool aShorten) const;
    QString DateRange() const;
    void FillReportCaptions();

    const tResultReportData& fData;
    tTarget fTarget;
};

QString tReportFields::ClassText() const
{
    if (!gClasses)
        return {};
    const int lClassID = gClasses->SelectedClassID();
    if (lClassID >= 0)
        return Name(gClasses->GetClassName(lClassID));
    if (lClassID == tClasses::cStudentsInNoClass)
        return Name(tClasses::GetStudentsNotInClassStr());
    return {};
}

QString tReportFields::SelectionPath(const QString& aSeparator, bool aShorten) const
{
    QStringList lParts = fData.MergedStructure->GetSelectedBreadCrumbStrArray();
    for (QString& lPart : lParts)
        lPart = Name(lPart);
    if (aShorten && lParts.size() > 2)
        lParts = QStringList{lParts.front(), "...", lParts.back()};
    return lParts.join(aSeparator);
}

QString tReportFields::DateRange() const
{
    return DateToStr(fData.ResultFilter.EffectiveFromDate()) + " - " + DateToStr(fData.ResultFilter.EffectiveToDate());
}

void tReportFields::FillReportFields()
{
    Values = {};
    const tFilterSettings& lFilter = fData.ResultFilter;
    Values[rpvReportDateTime] = DateTimeToStr(Now());
    if (IsTeacherReport()) {
        const QString lClass = ClassText();
        Values[rpvReportTitle] = ProgStr(str::StudentsReport);
        Values[rpvReportSubTitle] = lClass;
        if (!CoversAllResults()) {
            // Without a class the path stands alone, not behind a colon.
            Values[rpvReportSubTitle] +=
                (lClass.isEmpty() ? QString() : tProgStr::GetColon(1)) + SelectionPath(" &rsaquo; ", true);
            switch (fData.MergedStructure->GetSelectedLastIdType()) {
            case tResultGroupIDtype::rgiCourseID: Values[rpvResultSelectionCaption] = ProgStr(str::CourseLabel); break;
            case tResultGroupIDtype::rgiActivity: Values[rpvResultSelectionCaption] = ProgStr(str::ActivityItem); break;
            case tResultGroupIDtype::rgiModule: Values[rpvResultSelectionCaption] = ProgStr(str::ModuleLabel); break;
            case tResultGroupIDtype::rgiLesson: Values[rpvResultSelectionCaption] = ProgStr(str::LessonLabel); break;
            default: break;
            }
        }
        Values[rpvResultSelection] = SelectionPath("<br> &rsaquo; ", false);
        if (CoversAllResults() && !lFilter.IsAllTime())
            Values[rpvResultSelection] += " (" + DateRange() + ')';
        Values[rpvUserSelection] = lClass;
        if (!lClass.isEmpty())
            Values[rpvUserSelectionCaption] = ProgStr(str::ClassLabel) + tProgStr::GetColon(1);
        Values[rpvUserCount] = QString::number(fData.CloudUserList ? fData.CloudUserList->Count() : 0);
        Values[rpvUserCountCaption] = ProgStr(str::StudentCount);
    } else {
        Values[rpvReportTitle] = tProgStr::LineNoAccel(str::ResultsButton);
        Values[rpvResultSelection] = lFilter.IsAllTime() ? ProgStr(str::AllTime) : DateRange();
        Values[rpvResultSelectionCaption] = ProgStr(str::DateRange);
        if (lFilter.ExerciseID() != tExerciseID::excNone)
            Values[rpvUserCount] = tProgStr::SectionLine(lFilter.ExerciseID());
    }
    FillReportCaptions();
}

void tReportFields::FillReportCaptions()
{
    const std::pair<tReportVariableID, QString> cCaptions[] = {
        {rpvReportDateTimeCaption, ProgStr(str::ReportCreated)},
        {rpvStudentNameCaption, ProgStr(str::StudentName)},
        {rpvStudentUserNameCaption, ProgStr(str::CloudUserNameLabel)},
        {rpvStudentTotalLessonsCaption, ProgStr(str::TotalLessons)},
        {rpvStudentCompletedLessonsPercentCaption, WithPercent(str::CompletedLessons)},
        {rpvStudentCompletedLessonCountCaption, ProgStr(str::CompletedLessons)},
        {rpvStudentPassedLessonsPercentCaption, WithPercent(str::PassedLessons)},
        {rpvStudentPassedLessonCountCaption, ProgStr(str::PassedLessons)},
        {rpvStudentTrainingTimeSecondsCaption, WithUnit(str::TrainingTimeLabel, str::SecondsUnit)},
        {rpvStudentScoreBestCompletedPercentCaption, WithPercent(str::ScoreBestAttempts)},
        {rpvStudentAttemptsCountCaption, ProgStr(str::ResultAttempts)},
        {rpvStudentScoreAllAttemptsPercentCaption, WithPercent(str::ScoreAllAttempts)},
        {rpvStudentCompletedLessonsCaption, ProgStr(str::CompletedLessons)},
        {rpvStudentPassedLessonsCaption, ProgStr(str::PassedLessons)},
        {rpvStudentTrainingTimeCaption, tProgStr::LineNoColon(str::TrainingTimeLabel)},
        {rpvStudentScoreBestCaption, ProgStr(str::ScoreBestAttempts)},
        {rpvStudentAttemptsCaption, ProgStr(str::ResultAttempts)},
        {rpvStudentScoreAllAttemptsCaption, ProgStr(str::ScoreAllAttempts)},
        {rpvResultDateTimeCaption, ProgStr(str::ResultTime)},
        {rpvResultLessonTitleCaption, tProgStr::LineNoColon(str::TitleLabel)},
        {rpvResultWorkbookTitleCaption, ProgStr(str::ResultCourse)},
        {rpvResultActivityCaption, ProgStr(str::ResultActivity)},
        {rpvResultDurationCaption, ProgStr(str::ResultDuration)},
        {rpvResultDurationSecondsCaption, WithUnit(str::ResultDuration, str::SecondsUnit)},
        {rpvResultAnswerTimeCaption, ProgStr(str::ResultAnswerTime)},
        {rpvResultAnswerTimeSecondsCaption, WithUnit(str::ResultAnswerTime, str::SecondsUnit)},
        {rpvResultScorePercentCaption, WithPercent(str::ResultScore)},
        {rpvResultQuestionsAnsweredCaption, ProgStr(str::QuestionsAnswered)},
        {rpvResultCorrectAnswerCaption, ProgStr(str::CorrectAnswers)},
        {rpvScoreCombiCaption, ProgStr(str::ResultScore)},
    };
    for (const auto& [lField, lText] : cCaptions)
        Values[lField] = lText;
}

void tReportFields::FillUserFields(const tUserInfo& aUser, const tResultSumBase* aNode)
{
    Values[rpvStudentName] = Name(aUser.FirstLastName());
    Values[rpvStudentUserName] = Name(aUser.CloudUsername());
    for (const tReportVariableID lField :
         {rpvStudentTotalLessons, rpvStudentCompletedLessonsPercent, rpvStudentCompletedLessonCount,
          rpvStudentPassedLessonsPercent, rpvStudentPassedLessonCount, rpvStudentTrainingTimeSeconds,
          rpvStudentScoreBestCompletedPercent, rpvStudentAttemptsCount, rpvStudentScoreAllAttemptsPercent})
        Values[lField].clear();
    if (aNode) {
        Values[rpvStudentTotalLessons] = QString::number(aNode->SumLessonCount());
        Values[rpvStudentCompletedLessonsPercent] = PercentField(aNode->LessonsCompletedPercent());
        Values[rpvStudentCompletedLessonCount] = QString::number(aNode->SumLessonsCompletedAll());
        Values[rpvStudentPassedLessonsPercent] = PercentField(aNode->LessonsPassedPercent());
        Values[rpvStudentPassedLessonCount] = QString::number(aNode->SumLessonsPassed());
        Values[rpvStudentTrainingTimeSeconds] = SecondsText(aNode->SumDuration());
        Values[rpvStudentScoreBestCompletedPercent] = PercentField(aNode->SumScoreBestAttemptCompleted());
        Values[rpvStudentAttemptsCount] = QString::number(aNode->SumAttemptsAll());
        Values[rpvStudentScoreAllAttemptsPercent] = PercentField(aNode->SumScoreAllAttempts());
    }
    tUserTextValues lTexts;
    tUserPercentValues lPercents;
    lPercents.fill(-1);
    GetUserTextFieldValues(aNode, lTexts, lPercents);
    using enum tUserTextFieldIndex;
    const auto lCaptionIf = [](const QString& aValue, const QString& aCaption) {
        return aValue.isEmpty() ? QString() : aCaption;
    };
    Values[rpvStudentCompletedLessons] = lTexts[tfiCompletedLessons];
    Values[rpvStudentCompletedLessonsCaption] = lCaptionIf(lTexts[tfiCompletedLessons], ProgStr(str::CompletedLessons));
    Values[rpvStudentPassedLessons] = lTexts[tfiPassedLessons];
    Values[rpvStudentPassedLessonsCaption] = lCaptionIf(lTexts[tfiPassedLessons], ProgStr(str::PassedLessons));
    Values[rpvStudentTrainingTime] = lTexts[tfiTrainingTime];
    Values[rpvStudentTrainingTimeCaption] =
        lCaptionIf(lTexts[tfiTrainingTime], tProgStr::LineNoColon(str::TrainingTimeLabel));
    Values[rpvStudentScoreBest] = lTexts[tfiScoreBest];
    // A single lesson counts no attempted lessons: then the attempts stand alone, without empty brackets.
    Values[rpvStudentAttempts] = lTexts[tfiAttempts].isEmpty() || lTexts[tfiAttemptedLessons].isEmpty()
                                     ? lTexts[tfiAttempts]
                                     : lTexts[tfiAttempts] + " (" + lTexts[tfiAttemptedLessons] + ')';
    Values[rpvStudentAttemptsCaption] = lCaptionIf(lTexts[tfiAttempts], ProgStr(str::ResultAttempts));
    Values[rpvStudentScoreAllAttempts] = lTexts[tfiScoreAll];
    Values[rpvStudentScoreAllAttemptsCaption] =
        lPercents[tUserProcentBarIndex::pbiScoreAll] >= 0 ? ProgStr(str::ScoreAllAttempts) : QString();
}

void tReportFields::FillResultFields(const tResultInfo& aResult)
{
    const QString lTitle = aResult.IsCustomizedResult() ? aResult.LessonTitle : aResult.LessonTitleWithPrefix();
    Values[rpvResultDateTime] = DateToStr(aResult.DateTime) + ' ' + TimeToStrShort(aResult.DateTime);
    // The CSV writer quotes the title itself.
    Values[rpvResultLessonTitle] = fTarget == tTarget::Html ? '"' + Name(lTitle) + '"' : lTitle;
    Values[rpvResultWorkbookTitle] = Name(aResult.CourseTitle);
    Values[rpvResultActivity] = tProgStr::SectionLine(aResult.ExerciseID);
    Values[rpvResultDuration] = DurationToStrHMS(aResult.Duration);
    Values[rpvResultDurationSeconds] = SecondsText(aResult.Duration);
    Values[rpvResultAnswerTime] = OSFormat("%1.1fs", aResult.AverageAnswerTime() * 86400);
    Values[rpvResultAvgAnswerTimeSeconds] = SecondsText(aResult.AverageAnswerTime());
    Values[rpvResultScorePercent] = PercentField(aResult.ResultPercent());
    Values[rpvResultQuestionsAnswered] = QString::number(aResult.QuestionsAnswered);
    Values[rpvResultCorrectAnswer] = aResult.UsesCorrectCount() ? QString::number(aResult.CorrectAnswers) : QString();
    Values[rpvScoreCombi] = GetResultTextValues(aResult)[tResultColumnID::cidScore];
}

void AppendColon(QString& aField)
{
    if (!aField.isEmpty())
        aField += tProgStr::GetColon(1);
}

void WrapNoWrap(QString& aField)
{
    if (!aField.isEmpty())
        aField = cNoWrapBegin + aField + cNoWrapEnd;
}

/// The node that a user's part of the report shows.
tResultNodePtr UserNode(tUserInfo& aUser, const tReportFields& aFields, const tResultReportData& aData)
{
    if (aFields.CoversAllResults() && aData.IncludeAllResults)
        return AllResultsNode(aUser);
    return aUser.GetSelectedResult();
}

/// The node's results that pass the report's filter.
void FilterResults(tFilteredResultList& aFiltered, const tResultSumBase& aNode, const tResultReportData& aData,
                   const char* aCaller)
{
    const auto* lList = dynamic_cast<const tResultList*>(&aNode);
    if (!lList)
        FailAssertion(aCaller);
    aFiltered.Filter() = aData.ResultFilter;
    aFiltered.FilterResults(lList->ResultList(), false);
}

std::vector<tUserInfo*> ReportUsers(const tResultReportData& aData)
{
    std::vector<tUserInfo*> lUsers;
    if (aData.SingleUser)
        lUsers.push_back(aData.SingleUser.get());
    else if (aData.CloudUserList)
        for (const tCloudCacheUserPtr& lUser : *aData.CloudUserList)
            lUsers.push_back(lUser.get());
    return lUsers;
}

bool SaveText(const QString& aFileName, const QString& aText)
{
    QString lError;
    if (SafeReplaceFile(aFileName, QByteArray("\xEF\xBB\xBF") + aText.toUtf8(), &lError))
        return true;
    throw eError(OSFormat("The report could not be written to %s: %s", aFileName, lError));
}

// CSV cells. Names and titles come from other people: one that a spreadsheet would take for a formula gets an
// apostrophe, and any cell that holds a separator, a quote or a line break is quoted.
QString CsvCell(const QString& aValue, bool aIsName = false, bool aAlwaysQuote = false)
{
    QString lValue = aValue;
    if (aIsName && !lValue.isEmpty() && QStringLiteral("=+-@").contains(lValue.front()))
        lValue.prepend('\'');
    if (aAlwaysQuote || lValue.contains(',') || lValue.contains('"') || lValue.contains('\r') || lValue.contains('\n'))
        return '"' + lValue.replace("\"", "\"\"") + '"';
    return lValue;
}

struct tCsvColumn {
    tReportVariableID Value;
    tReportVariableID Caption;
    bool IsName = false;
    bool AlwaysQuoted = false;
};

QString CsvLine(const std::vector<tCsvColumn>& aColumns, const tReportVariables& aValues, bool aHeader)
{
    QStringList lCells;
    for (const tCsvColumn& lColumn : aColumns)
        lCells << (aHeader ? CsvCell(aValues[lColumn.Caption])
                           : CsvCell(aValues[lColumn.Value], lColumn.IsName, lColumn.AlwaysQuoted));
    return lCells.join(',') + cCRLF;
}

std::vector<tCsvColumn> StudentColumns(bool aCoversAllResults)
{
    std::vector<tCsvColumn> lColumns{{rpvStudentName, rpvStudentNameCaption, true},
                                     {rpvStudentUserName, rpvStudentUserNameCaption, true},
                                     {rpvStudentTrainingTime, rpvStudentTrainingTimeCaption},
                                     {rpvStudentTrainingTimeSeconds, rpvStudentTrainingTimeSecondsCaption},
                                     {rpvStudentScoreAllAttempts, rpvStudentScoreAllAttemptsCaption},
                                     {rpvStudentScoreAllAttemptsPercent, rpvStudentScoreAllAttemptsPercentCaption},
                                     {rpvStudentAttemptsCount, rpvStudentAttemptsCountCaption}};
    if (!aCoversAllResults)
        lColumns.insert(lColumns.end(),
                        {{rpvStudentTotalLessons, rpvStudentTotalLessonsCaption},
                         {rpvStudentCompletedLessons, rpvStudentCompletedLessonsCaption},
                         {rpvStudentCompletedLessonsPercent, rpvStudentCompletedLessonsPercentCaption},
                         {rpvStudentCompletedLessonCount, rpvStudentCompletedLessonCountCaption},
                         {rpvStudentPassedLessons, rpvStudentPassedLessonsCaption},
                         {rpvStudentPassedLessonsPercent, rpvStudentPassedLessonsPercentCaption},
                         {rpvStudentPassedLessonCount, rpvStudentPassedLessonCountCaption},
                         {rpvStudentScoreBest, rpvStudentScoreBestCaption},
                         {rpvStudentScoreBestCompletedPercent, rpvStudentScoreBestCompletedPercentCaption},
                         {rpvStudentAttempts, rpvStudentAttemptsCaption}});
    return lColumns;
}

const std::vector<tCsvColumn> cResultColumns{{rpvResultDateTime, rpvResultDateTimeCaption},
                                             {rpvResultLessonTitle, rpvResultLessonTitleCaption, true, true},
                                             {rpvResultWorkbookTitle, rpvResultWorkbookTitleCaption, true},
                                             {rpvResultActivity, rpvResultActivityCaption},
                                             {rpvResultDuration, rpvResultDurationCaption},
                                             {rpvResultDurationSeconds, rpvResultDurationSecondsCaption},
                                             {rpvResultAnswerTime, rpvResultAnswerTimeCaption},
                                             {rpvResultAvgAnswerTimeSeconds, rpvResultAnswerTimeSecondsCaption},
                                             {rpvScoreCombi, rpvScoreCombiCaption},
                                             {rpvResultScorePercent, rpvResultScorePercentCaption},
                                             {rpvResultQuestionsAnswered, rpvResultQuestionsAnsweredCaption},
                                             {rpvResultCorrectAnswer, rpvResultCorrectAnswerCaption}};

/// Each student's own results file; two students whose names clean up alike get numbers.
QString ResultsFileName(const QString& aCloudUsername, std::set<QString>& aTaken)
{
    const QString lBase = "KelvoraneCSV_Results_" + OSValidFileName(aCloudUsername);
    QString lName = lBase;
    for (int lNumber = 2; aTaken.contains(lName.toLower()); ++lNumber)
        lName = lBase + '_' + QString::number(lNumber);
    aTaken.insert(lName.toLower());
    return lName + ".csv";
}

}  // namespace

bool tResultReportData::IsAllResults() const
{
    if (!MergedStructure)
        FailAssertion("tResultReportData.IsAllResults: MergedStructure not assigned");
    const std::shared_ptr<tMergedRootItem> lRoot = MergedStructure->GetSelectedRootItem();
    return lRoot && lRoot->ContentType() == tResultContentType::rctAllResults;
}

tReportGenerator::tReportGenerator()
{
    fReportTemplate.LoadFromFile(gPath.ReportTemplatesFolder() + "Default.html");
}

std::unique_ptr<tReportGenerator> tReportGenerator::FromText(const QString& aTemplate)
{
    tReportTemplate lTemplate;
    lTemplate.LoadFromText(aTemplate);
    return std::unique_ptr<tReportGenerator>(new tReportGenerator(std::move(lTemplate)));
}

bool tReportGenerator::TemplateComplete() const
{
    if (fReportTemplate.MissingSections().isEmpty())
        return true;
    OSShowMessageStr(tOSMessageType::omtAlert,
                     "The report template lacks these sections: " + fReportTemplate.MissingSections());
    return false;
}

QStringList tReportGenerator::GetHTMLReport(const tResultReportData& aReportData) const
{
    if (!aReportData.SingleUser == !aReportData.CloudUserList)
        FailAssertion(
            "tReportGenerator.GenerateHTMLReport: exactly one of SingleUser or CloudUserList must be assigned");
    if (!TemplateComplete())
        return {};
    tReportFields lFields(aReportData, tTarget::Html);
    lFields.FillReportFields();
    tReportVariables& lValues = lFields.Values;
    for (const tReportVariableID lCaption :
         {rpvStudentNameCaption, rpvStudentUserNameCaption, rpvStudentCompletedLessonsCaption,
          rpvStudentPassedLessonsCaption, rpvStudentTrainingTimeCaption, rpvStudentScoreBestCaption,
          rpvStudentAttemptsCaption, rpvStudentScoreAllAttemptsCaption})
        AppendColon(lValues[lCaption]);

    QStringList lLines;
    const auto lAdd = [&](tReportSectionID aSection) { lLines << fReportTemplate.GetFilledSection(aSection, lValues); };
    lAdd(rpsReportHeader);
    for (tUserInfo* lUser : ReportUsers(aReportData)) {
        const tResultNodePtr lNode = UserNode(*lUser, lFields, aReportData);
        lFields.FillUserFields(*lUser, lNode.get());
        AppendColon(lValues[rpvStudentTrainingTimeCaption]);
        AppendColon(lValues[rpvStudentScoreAllAttemptsCaption]);
        for (const tReportVariableID lField :
             {rpvStudentName, rpvStudentCompletedLessons, rpvStudentPassedLessons, rpvStudentTrainingTime,
              rpvStudentScoreBest, rpvStudentAttempts, rpvStudentScoreAllAttempts})
            WrapNoWrap(lValues[lField]);
        if (!lFields.CoversAllResults()) {
            lAdd(rpsUserWorkbookHeader);
            lAdd(rpsUserWorkbookFooter);
            continue;
        }
        lAdd(rpsUserAllResultsHeader);
        if (aReportData.IncludeAllResults && lNode) {
            tFilteredResultList lResults;
            FilterResults(lResults, *lNode, aReportData, "tReportGenerator.GenerateHTMLReport");
            if (!lResults.IsEmpty()) {
                lAdd(rpsAllResultsHeader);
                for (const tResultPtr& lResult : lResults) {
                    lFields.FillResultFields(*lResult);
                    for (const tReportVariableID lField : {rpvResultDuration, rpvResultAnswerTime, rpvScoreCombi})
                        WrapNoWrap(lValues[lField]);
                    lAdd(rpsAllResultsBody);
                }
                lAdd(rpsAllResultsFooter);
            }
        }
        lAdd(rpsUserAllResultsFooter);
    }
    lAdd(rpsReportFooter);
    return lLines;
}

bool tReportGenerator::GenerateHTMLReport(const QString& aDestFilename, const tResultReportData& aReportData) const
{
    const QStringList lLines = GetHTMLReport(aReportData);
    if (lLines.isEmpty())
        return false;
    // The sections bring the template's own line breaks: the page gets CR LF throughout.
    QString lPage = lLines.join('\n') + '\n';
    lPage.replace("\r\n", "\n").replace('\n', cCRLF);
    return SaveText(aDestFilename, lPage);
}

bool tReportGenerator::GenerateShowHTMLReport(const tResultReportData& aReportData) const
{
    const QString lFile = OSGetTempPath() + "KelvoraneReport.html";
    return GenerateHTMLReport(lFile, aReportData) && OSOpenDocument(lFile);
}

bool tReportGenerator::GenerateCSVReport(const QString& aDestFolder, const tResultReportData& aReportData) const
{
    if (!aReportData.CloudUserList)
        FailAssertion("tReportGenerator.GenerateCSVReport: aReportData.CloudUserList not assigned");
    if (!TemplateComplete())
        return false;
    const QString lFolder = IncludeTrailingDelimiter(aDestFolder);
    if (!QDir().mkpath(lFolder))
        throw eError("The folder could not be made: " + lFolder);
    tReportFields lFields(aReportData, tTarget::Text);
    lFields.FillReportFields();
    tReportVariables& lValues = lFields.Values;

    QString lSelection = lValues[rpvResultSelection];
    lSelection.replace("&rsaquo;", " > ").remove("<br>");
    SaveText(lFolder + "KelvoraneCSV_Info.txt",
             QStringList{lValues[rpvReportTitle], lValues[rpvReportDateTime], lSelection, lValues[rpvUserSelection],
                         lValues[rpvUserCount]}
                     .join(cCRLF)
                 + cCRLF);

    const std::vector<tCsvColumn> lStudentColumns = StudentColumns(lFields.CoversAllResults());
    const bool lListResults = lFields.CoversAllResults() && aReportData.IncludeAllResults;
    QString lStudents = CsvLine(lStudentColumns, lValues, true);
    std::set<QString> lTakenNames;
    for (tUserInfo* lUser : ReportUsers(aReportData)) {
        lFields.FillUserFields(*lUser, lUser->GetSelectedResult().get());
        lStudents += CsvLine(lStudentColumns, lValues, false);
        if (!lListResults)
            continue;
        QString lResultLines = CsvLine(cResultColumns, lValues, true);
        if (const tResultNodePtr lNode = lUser->GetSelectedResult()) {
            tFilteredResultList lResults;
            FilterResults(lResults, *lNode, aReportData, "tReportGenerator.GenerateCSVReport");
            for (const tResultPtr& lResult : lResults) {
                lFields.FillResultFields(*lResult);
                lResultLines += CsvLine(cResultColumns, lValues, false);
            }
        }
        SaveText(lFolder + ResultsFileName(lUser->CloudUsername(), lTakenNames), lResultLines);
    }
    SaveText(lFolder + "KelvoraneCSV_Students.csv", lStudents);
    return true;
}
