#include "foundation/html/html_template.h"

#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

#include <QRegularExpression>

#include <algorithm>

void tHTMLtemplateSection::AddMergedContent(QString& aHtml, const tHTMLtemplateFields& aFields) const
{
    static const QRegularExpression cPlaceholder(R"(\[\[([^\[\]]*)\]\])");
    qsizetype lPosition = 0;
    for (const QRegularExpressionMatch& lPlaceholder : cPlaceholder.globalMatch(fHTMLContent)) {
        const auto lField = std::ranges::find_if(aFields, [&](const auto& aField) {
            return lPlaceholder.capturedView(1).compare(aField.first, Qt::CaseInsensitive) == 0;
        });
        if (lField == aFields.end())
            continue;
        aHtml += fHTMLContent.mid(lPosition, lPlaceholder.capturedStart() - lPosition) + lField->second;
        lPosition = lPlaceholder.capturedEnd();
    }
    aHtml += fHTMLContent.mid(lPosition) + "\r\n";
}

QString tHTMLtemplate::LoadFromFile(const QString& aFileName, const QStringList& aRequiredSections)
{
    QString lError;
    const auto lContent = OSReadFile(aFileName, &lError);
    if (!lContent)
        throw eError(QString("Cannot open file \"%1\". %2").arg(aFileName, lError));
    return LoadFromText(QString::fromUtf8(*lContent), aRequiredSections);
}

QString tHTMLtemplate::LoadFromResource(const QString& aResourceName, const QStringList& aRequiredSections)
{
    return LoadFromText(gAssetContainer ? gAssetContainer->GetString(aResourceName) : QString(), aRequiredSections);
}

QString tHTMLtemplate::LoadFromText(const QString& aText, const QStringList& aRequiredSections)
{
    static const QRegularExpression cSection("<!--TEMPLATE_SECTION_BEGIN(.*?)-->(.*?)<!--TEMPLATE_SECTION_END",
                                             QRegularExpression::DotMatchesEverythingOption);
    fSections.clear();
    for (const QRegularExpressionMatch& lSection : cSection.globalMatch(aText))
        fSections.emplace(lSection.captured(1).trimmed().toLower(), lSection.captured(2).trimmed());

    QStringList lMissing = aRequiredSections;
    lMissing.removeIf([&](const QString& aId) { return GetTemplateSection(aId) != nullptr; });
    return lMissing.join(", ");
}

const tHTMLtemplateSection* tHTMLtemplate::GetTemplateSection(const QString& aId) const
{
    const auto lSection = fSections.find(aId.toLower());
    return lSection == fSections.end() ? nullptr : &lSection->second;
}
