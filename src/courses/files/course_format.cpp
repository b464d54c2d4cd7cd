#include "courses/files/course_format.h"

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/storage/os_files.h"
#include "foundation/text.h"

#include <QStringDecoder>

namespace {

/// Where the text first occurs in the file name, counted in the whole path; -1 when it does not, or begins the name.
qsizetype FindInFileName(const QString& aPath, const QString& aText)
{
    const qsizetype lNameStart = ExtractFilePath(aPath).size();
    const qsizetype lFound = aPath.indexOf(aText, lNameStart);
    return lFound > lNameStart ? lFound : -1;
}

/// Where the "::" of a container path stands; -1 in any other path.
qsizetype FindDelimiter(const QString& aCoursePath)
{
    const QString lExtension = cCourseFileExtension;
    const qsizetype lFound = FindInFileName(aCoursePath, lExtension + cStdCourseLanguageDelimiter);
    return lFound < 0 ? -1 : lFound + lExtension.size();
}

}  // namespace

QString ComponentExtension(tComponentType aType)
{
    constexpr tEnumArray<tComponentType, const char*> cExtensions{
        {".none", cCourseFileExtension, ".assets", ".language", ".config", ".header", ".*"}};
    return cExtensions[aType];
}

QString ComponentTypeName(tComponentType aType)
{
    constexpr tEnumArray<tComponentType, const char*> cNames{
        {"NotSet", "Course", "Assets", "Language", "Config", "Header", "All"}};
    return cNames[aType];
}

bool tCourseFormat::IsContainerPath(const QString& aCoursePath)
{
    return FindDelimiter(aCoursePath) >= 0;
}

QString tCourseFormat::Path(const QString& aCoursePath)
{
    if (IsContainerPath(aCoursePath))
        return aCoursePath.left(FindDelimiter(aCoursePath));
    WarnInternal("tCourseFormat.Path: cStdCourseLanguageDelimiter:%s not found aCoursePath:%s",
                 cStdCourseLanguageDelimiter, aCoursePath);
    return {};
}

QString tCourseFormat::Language(const QString& aCoursePath)
{
    const qsizetype lDelimiter = FindDelimiter(aCoursePath);
    return lDelimiter < 0 ? QString() : aCoursePath.mid(lDelimiter + QLatin1String(cStdCourseLanguageDelimiter).size());
}

QString tCourseFormat::GetFilePath(const QString& aCoursePath)
{
    return IsContainerPath(aCoursePath) ? Path(aCoursePath) : aCoursePath;
}

QString tCourseFormat::GetFileBaseName(const QString& aCoursePath)
{
    return OSRemoveExtension(ExtractFileName(GetFilePath(aCoursePath)));
}

QString tCourseFormat::LanguageFromFileName(const QString& aPath)
{
    const qsizetype lUnderscore = FindInFileName(aPath, "_");
    const qsizetype lDot = FindInFileName(aPath, ".");
    return lUnderscore >= 0 && lUnderscore < lDot ? aPath.sliced(lUnderscore + 1, lDot - lUnderscore - 1) : QString();
}

QString tCourseFormat::GetLanguage(const QString& aCoursePath)
{
    return IsContainerPath(aCoursePath) ? Language(aCoursePath) : LanguageFromFileName(aCoursePath);
}

bool tCourseFormat::HasComponentExtension(const QString& aFileName, tComponentType aType)
{
    return aFileName.contains(ComponentExtension(aType));
}

QString tCourseFormat::LanguageFromComponentFile(const QString& aFileName, tComponentType aType)
{
    if (!HasComponentExtension(aFileName, aType))
        return {};
    return aType == tComponentType::cmtLanguage ? GetFileBaseName(aFileName) : LanguageFromFileName(aFileName);
}

QString tCourseFormat::RemoveLanguageFromFileName(const QString& aFileName)
{
    const qsizetype lFound = FindInFileName(aFileName, cStdCourseFileId);
    return lFound < 0 ? aFileName : aFileName.left(lFound) + cCourseFileExtension;
}

QString tCourseFormat::GetCourseFilePath(const QString& aCoursePath)
{
    return IsContainerPath(aCoursePath) ? Path(aCoursePath) : RemoveLanguageFromFileName(aCoursePath);
}

QString tCourseFormat::GetCourseComponentPath(const QString& aCoursePath, tComponentType aType,
                                              const std::optional<QString>& aLanguage)
{
    const QString lFile = RemoveLanguageFromFileName(GetFilePath(aCoursePath));
    const qsizetype lBaseEnd = FindInFileName(lFile, cCourseFileExtension);
    if (lBaseEnd < 0) {
        WarnInternal("tCourseFormat.GetCourseComponentPath: cStdCourseFileId:%s and cCourseFileExtension:%s not found "
                     "aCoursePath:%s aLanguage:%s",
                     cStdCourseFileId, cCourseFileExtension, aCoursePath, aLanguage.value_or(QString()));
        return {};
    }
    QString lPath = lFile.left(lBaseEnd);
    if (aLanguage)
        lPath += (aType == tComponentType::cmtCourse ? cStdCourseFileId : "_") + *aLanguage;
    return lPath + ComponentExtension(aType);
}

QString tCourseFormat::ChangeExtToTut(const QString& aPath)
{
    const QString lExtension = cCourseFileExtension;
    return aPath.chopped(std::min(aPath.size(), lExtension.size())) + lExtension;
}

QString tCourseFormat::GetCourseContainerPath(const QString& aPath, const QString& aLanguage)
{
    return ChangeExtToTut(aPath) + cStdCourseLanguageDelimiter + aLanguage;
}

bool tCourseFormat::SaveTextToFile(const QString& aFilePath, const QStringList& aLines)
{
    QByteArray lText;
    for (const QString& lLine : aLines)
        lText += lLine.toUtf8() + cCrLf;
    QString lError;
    const bool lSaved = SafeReplaceFile(aFilePath, lText, &lError);
    if (!lSaved)
        WarnInternal("tCourseFormat.SaveTextToFile: File:%s %s", aFilePath, lError);
    return lSaved;
}

std::optional<QStringList> tCourseFormat::LoadTextFromComponent(const QString& aComponentPath)
{
    if (const auto lContent = OSReadFile(aComponentPath))
        return DecodeText(*lContent);
    WarnInternal("tCourseFormat.LoadTextFromComponent: aComponentPath:%s not exists", aComponentPath);
    return std::nullopt;
}

QStringList tCourseFormat::DecodeText(const QByteArray& aBytes)
{
    QStringDecoder lDecoder(QStringDecoder::Utf8);
    return SplitLines(lDecoder(aBytes));
}
