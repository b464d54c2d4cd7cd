#include "screens/results/report_template.h"

#include "foundation/diagnostics.h"
#include "foundation/html/html_template.h"

#include <ranges>

namespace {

using enum tReportSectionID;

constexpr tEnumArray<tReportSectionID, const char*> cSectionNames{
    "ReportHeader",   "ReportFooter",     "UserHeaderAllResults", "UserFooterAllResults", "AllResultsHeader",
    "AllResultsBody", "AllResultsFooter", "UserHeaderWorkbook",   "UserFooterWorkbook"};

QStringList AllSectionNames()
{
    QStringList lNames;
    for (const char* lName : cSectionNames)
        lNames << lName;
    return lNames;
}

/// Template fields are matched without regard to case.
const tEnumArray<tReportVariableID, QString>& LowerCaseVariableNames()
{
    static const auto cNames = [] {
        tEnumArray<tReportVariableID, QString> lNames;
        for (const tReportVariableID lVariable : cEnumMembers<tReportVariableID>)
            lNames[lVariable] = ReportVariableName(lVariable).toLower();
        return lNames;
    }();
    return cNames;
}

}  // namespace

QString ReportVariableName(tReportVariableID aVariable)
{
    // The last two are spelt as the template has always known them.
    switch (aVariable) {
    case tReportVariableID::rpvScoreCombi: return "ResultScore";
    case tReportVariableID::rpvScoreCombiCaption: return "ResultScoreCaption";
    default: return EnumName(aVariable).mid(3);
    }
}

void tReportSection::ParseSection(const QString& aSectionString)
{
    qsizetype lFirst = 0;
    qsizetype lEnd = aSectionString.size();
    while (lFirst < lEnd && aSectionString[lFirst].unicode() <= 32)
        ++lFirst;
    while (lEnd > lFirst && aSectionString[lEnd - 1].unicode() <= 32)
        --lEnd;
    fHTML = aSectionString.mid(lFirst, lEnd - lFirst);
    fVariables.clear();
    for (;;) {
        const qsizetype lOpen = fHTML.indexOf("[[");
        const qsizetype lClose = fHTML.indexOf("]]");
        if (lOpen < 0 && lClose < 0)
            return;
        if (lOpen < 0 || lClose < 0 || lClose < lOpen)
            FailAssertion("tReportSection.ParseSection");
        const QString lName = fHTML.mid(lOpen + 2, lClose - lOpen - 2).toLower();
        fHTML.remove(lOpen, lClose + 2 - lOpen);
        const auto& lNames = LowerCaseVariableNames();
        const auto lFound = std::ranges::find(lNames, lName);
        if (lFound == lNames.end()) {
            OSShowMessageStr(tOSMessageType::omtAlert,
                             "tReportSection.ParseSection: Reading Report template: Unknown variable: " + lName);
            continue;
        }
        fVariables.push_back({static_cast<tReportVariableID>(lFound - lNames.begin()), lOpen});
    }
}

QString tReportSection::GetFilledSection(const tReportVariables& aReportVariables) const
{
    // From the back, so that the places in front stay where they were.
    QString lHTML = fHTML;
    for (const tSectionVar& lVariable : std::views::reverse(fVariables))
        lHTML.insert(lVariable.VarIndex, aReportVariables[lVariable.VarID]);
    return lHTML;
}

void tReportTemplate::LoadFromFile(const QString& aTemplateFilename)
{
    tHTMLtemplate lTemplate;
    const QString lMissing = lTemplate.LoadFromFile(aTemplateFilename, AllSectionNames());
    TakeSections(lTemplate, lMissing);
}

void tReportTemplate::LoadFromText(const QString& aText)
{
    tHTMLtemplate lTemplate;
    const QString lMissing = lTemplate.LoadFromText(aText, AllSectionNames());
    TakeSections(lTemplate, lMissing);
}

void tReportTemplate::TakeSections(const tHTMLtemplate& aTemplate, const QString& aMissing)
{
    for (const tReportSectionID lSection : cEnumMembers<tReportSectionID>) {
        const tHTMLtemplateSection* lFound = aTemplate.GetTemplateSection(cSectionNames[lSection]);
        fSections[lSection].ParseSection(lFound ? lFound->HTMLContent() : QString());
    }
    fMissingSections = aMissing;
}

QString tReportTemplate::GetFilledSection(tReportSectionID aReportSectionID,
                                          const tReportVariables& aReportVariables) const
{
    return fSections[aReportSectionID].GetFilledSection(aReportVariables);
}
