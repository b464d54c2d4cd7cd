#pragma once

#include "screens/results/report_template.h"
#include "users/results/result_filter.h"

#include <memory>

class tCloudFilteredUsers;
class tMergedOrganizedStructure;
class tResultSumBase;
class tUserInfo;

/// What a report covers. Exactly one of the single user and the list of students is set; the objects pointed to must
/// outlive the report.
struct tResultReportData {
    /// The teacher's filtered students.
    const tCloudFilteredUsers* CloudUserList = nullptr;
    std::shared_ptr<tUserInfo> SingleUser;
    /// The teacher's merged tree with its selection.
    const tMergedOrganizedStructure* MergedStructure = nullptr;
    tFilterSettings ResultFilter;
    /// Every single result is listed, where the report covers all results.
    bool IncludeAllResults = false;

    /// Whether the teacher's selection is the all-results root. Needs the merged structure.
    bool IsAllResults() const;
};

/// Makes reports from the results of one user or of a teacher's students: an HTML page after the user's template, or
/// CSV files for spreadsheets. The template is read once, when the generator is made.
class tReportGenerator {
public:
    /// The template of the data folder. Throws when it cannot be read or its markers do not pair up.
    tReportGenerator();
    /// For a template given as text.
    static std::unique_ptr<tReportGenerator> FromText(const QString& aTemplate);

    /// The page, one filled section a line. Empty, with an alert naming them, when the template lacks sections.
    QStringList GetHTMLReport(const tResultReportData& aReportData) const;
    /// False when there was no report to save or the file could not be written.
    bool GenerateHTMLReport(const QString& aDestFilename, const tResultReportData& aReportData) const;
    /// Into this user's temporary folder, and opened in the browser.
    bool GenerateShowHTMLReport(const tResultReportData& aReportData) const;
    /// An information file, a list of the students and, when every result is to be listed, one file of results for
    /// each student. The folder is made when missing; files of the same names are replaced.
    bool GenerateCSVReport(const QString& aDestFolder, const tResultReportData& aReportData) const;

private:
    explicit tReportGenerator(tReportTemplate aTemplate) : fReportTemplate(std::move(aTemplate)) {}
    /// Tells the user what the template lacks.
    bool TemplateComplete() const;

    tReportTemplate fReportTemplate;
};
