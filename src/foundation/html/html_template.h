#pragma once

#include <QStringList>

#include <map>
#include <utility>
#include <vector>

/// The id of a placeholder, without its brackets, and the value that replaces it.
using tHTMLtemplateFields = std::vector<std::pair<QString, QString>>;

class tHTMLtemplateSection {
public:
    explicit tHTMLtemplateSection(QString aHTMLContent) : fHTMLContent(std::move(aHTMLContent)) {}

    /// The section as the template has it.
    const QString& HTMLContent() const { return fHTMLContent; }

    /// Appends the section and CR LF to aHtml, with every "[[id]]" replaced by its value. Ids ignore case, and unknown
    /// ones stay. Values are neither escaped nor searched for further placeholders.
    void AddMergedContent(QString& aHtml, const tHTMLtemplateFields& aFields = {}) const;

private:
    QString fHTMLContent;
};

/// An HTML file cut into named sections, each between "<!--TEMPLATE_SECTION_BEGIN id-->" and
/// "<!--TEMPLATE_SECTION_END-->".
///
/// The loading functions answer the required ids that they did not find, joined by ", ".
class tHTMLtemplate {
public:
    /// Throws eError when the file cannot be read.
    QString LoadFromFile(const QString& aFileName, const QStringList& aRequiredSections);
    /// From one of the program's assets.
    QString LoadFromResource(const QString& aResourceName, const QStringList& aRequiredSections);
    QString LoadFromText(const QString& aText, const QStringList& aRequiredSections);

    /// Null when there is no such section. Ids ignore case.
    const tHTMLtemplateSection* GetTemplateSection(const QString& aId) const;

private:
    std::map<QString, tHTMLtemplateSection> fSections;
};
