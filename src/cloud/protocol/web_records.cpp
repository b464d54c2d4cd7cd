#include "cloud/protocol/web_records.h"

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/storage/os_files.h"

namespace {

constexpr const char* cScopeTexts[] = {"", "GLOBAL", "ACCOUNT", "CLASS", "USER"};

}  // namespace

bool IsBareCourseFileName(const QString& aFileName)
{
    if (!aFileName.endsWith(QLatin1String(".tut"), Qt::CaseInsensitive) || aFileName.size() <= 4)
        return false;
    for (const QChar lChar : aFileName) {
        if (lChar == '/' || lChar == '\\' || lChar.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

void tXMLtutorData::SaveToFolder(const QString& aDestFolder) const
{
    if (!IsBareCourseFileName(Filename))
        throw eError(QStringLiteral("Not the name of a course file: ") + Filename);
    if (aDestFolder.isEmpty())
        throw eError(QStringLiteral("No folder for the course file ") + Filename);
    QString lError;
    if (!SafeReplaceFile(IncludeTrailingDelimiter(aDestFolder) + Filename, DataBin, &lError))
        throw eError(lError);
}

QString ScopeToStr(tAssetScope aScope)
{
    return QString::fromLatin1(cScopeTexts[Ord(aScope)]);
}

tAssetScope ScopeFromStr(const QString& aScopeStr)
{
    for (const tAssetScope lScope : cEnumMembers<tAssetScope>) {
        if (lScope != tAssetScope::ascNotSet && aScopeStr == QLatin1String(cScopeTexts[Ord(lScope)]))
            return lScope;
    }
    return tAssetScope::ascNotSet;
}
