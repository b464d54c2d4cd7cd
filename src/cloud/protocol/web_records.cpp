#include "cloud/protocol/web_records.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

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
