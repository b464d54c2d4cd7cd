#include "courses/files/course_container.h"

#include "courses/catalog/course_config.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/zip_archive.h"

#include <QHash>

#include <algorithm>

namespace {

using enum tComponentType;
using enum tCourseContainerType;

constexpr char cMemberBase[] = "Course";

/// Inside the archive, no name tells which course it is.
QString MemberName(const QString& aComponentPath, const QString& aArchivePath, tCourseContainerType aContainerType)
{
    const QString lBase = tCourseFormat::GetFileBaseName(aArchivePath);
    QString lName = ExtractFileName(aComponentPath);
    const auto lIs = [&](tComponentType aType) { return tCourseFormat::HasComponentExtension(lName, aType); };
    const auto lRebased = [&](const QString& aOld, const QString& aNew) {
        return lName.startsWith(aOld) ? aNew + lName.sliced(aOld.size()) : lName;
    };

    if (lIs(cmtConfig) || (lIs(cmtAssets) && ContainerHoldsAssets(aContainerType)))
        return lRebased(lBase, cMemberBase);
    if (lIs(cmtCourse) && aContainerType == cctComponents) {
        lName = tCourseFormat::GetCourseFilePath(lName);
        return lRebased(lBase, cMemberBase);
    }
    if (lIs(cmtCourse) && ContainerHoldsCourse(aContainerType))
        return lRebased(lBase + cStdCourseFileId, QString(cMemberBase) + '_');
    if (lIs(cmtLanguage) && aContainerType == cctComponents)
        return lRebased(lBase + '_', {});
    return lName;
}

std::optional<tZipReader> OpenArchive(const QString& aArchivePath)
{
    if (!tCourseContainer::IsValidContainer(aArchivePath))
        return std::nullopt;
    return GuardedInternal("tCourseContainer.OpenArchive", [&] { return tZipReader::FromFile(aArchivePath); });
}

void ReadComponent(const tZipReader& aArchive, tCourseContainerComponents& aComponents, tComponentType aType,
                   bool aWithLanguage)
{
    const QString& lPath = aComponents.ArchivePath;
    const auto lLanguage = aWithLanguage ? std::optional(aComponents.Language) : std::nullopt;
    const QString lMember =
        MemberName(tCourseFormat::GetCourseComponentPath(lPath, aType, lLanguage), lPath, aComponents.ContainerType);
    const auto lWarn = [&](const QString& aFault) {
        WarnInternal("tCourseContainer.CourseContainerComponent: ContainerType:%s ComponentType:%s %s aCoursePath:%s",
                     CourseContainerTypeName(aComponents.ContainerType), ComponentTypeName(aType), aFault, lPath);
    };
    try {
        if (aArchive.Contains(lMember)) {
            aComponents.Streams[aType] = aArchive.Read(lMember);
            aComponents.FileNames[aType] = lMember;
        } else
            lWarn(OSFormat("File:%s not exists", lMember));
    } catch (const eZipError&) {
        lWarn("LoadComponentToStream failed");
    }
}

tCourseCategory ConfiguredCategory(const QString& aCoursePath, const QString& aPrefix)
{
    const int lIndex = tCourseConfig::GetIndex(aPrefix);
    const tCourseCategory lCategory = lIndex < 0 ? tCourseCategory::ccNotSet : tCourseConfig::CourseCategory(lIndex);
    if (lCategory != tCourseCategory::ccNotSet)
        return lCategory;
    WarnInternal("tCourseContainer.CourseContainerComponents: CourseCategory:%s lCoursePrefix:%s aCoursePath:%s",
                 CourseCategoryName(lCategory), aPrefix, aCoursePath);
    return tCourseCategory::ccStandard;
}

}  // namespace

bool tCourseContainer::IsValidContainer(const QString& aArchivePath)
{
    return tZipReader::IsValid(aArchivePath);
}

tCourseContainerType tCourseContainer::GetContainerType(const QStringList& aMemberNames)
{
    const auto lHas = [&](tComponentType aType) {
        return std::ranges::any_of(
            aMemberNames, [&](const QString& aName) { return tCourseFormat::HasComponentExtension(aName, aType); });
    };
    if (aMemberNames.isEmpty())
        return cctNotSet;
    if (lHas(cmtLanguage))
        return cctComponents;
    return lHas(cmtAssets) ? cctFullCoursesAssets : cctFullCourses;
}

QStringList tCourseContainer::LanguagesOf(const QStringList& aMemberNames)
{
    const bool lHasTexts = GetContainerType(aMemberNames) == cctComponents;
    QStringList lLanguages;
    for (const QString& lName : aMemberNames) {
        lLanguages += lHasTexts ? tCourseFormat::LanguageFromComponentFile(lName, cmtLanguage)
                                : tCourseFormat::GetLanguage(lName);
    }
    lLanguages.removeAll(QString());
    return lLanguages;
}

tCourseContainerType tCourseContainer::GetContainerTypeOfFile(const QString& aCoursePath)
{
    return GetContainerType(GetFileNames(aCoursePath));
}

QStringList tCourseContainer::GetFileNames(const QString& aCoursePath)
{
    const auto lArchive = OpenArchive(tCourseFormat::GetFilePath(aCoursePath));
    return lArchive ? lArchive->MemberNames() : QStringList();
}

QStringList tCourseContainer::GetSupportedLanguages(const QString& aArchivePath)
{
    static QHash<QString, QStringList> gLanguagesByArchive;
    QStringList& lLanguages = gLanguagesByArchive[aArchivePath];
    if (lLanguages.isEmpty())
        lLanguages = LanguagesOf(GetFileNames(aArchivePath));
    return lLanguages;
}

tCourseContainerComponents tCourseContainer::CourseContainerComponents(const QString& aCoursePath, tComponentType aType)
{
    tCourseContainerComponents lComponents{.ArchivePath = tCourseFormat::GetFilePath(aCoursePath)};
    const auto lArchive = OpenArchive(lComponents.ArchivePath);
    if (!lArchive)
        return {};
    if (aType == cmtConfig) {
        ReadComponent(*lArchive, lComponents, cmtConfig, false);
        if (lComponents.Streams[cmtConfig])
            lComponents.ContainerType = cctContentConfig;
        return lComponents;
    }

    const tCourseContainerType lContainerType = GetContainerType(lArchive->MemberNames());
    lComponents.ContainerType = lContainerType;
    lComponents.Language = tCourseFormat::Language(aCoursePath);
    if (lComponents.Language.isEmpty())
        WarnInternal("tCourseContainer.CourseContainerComponents: language not exists aCoursePath:%s", aCoursePath);
    lComponents.Prefix = tCourseFormat::GetFileBaseName(aCoursePath);
    lComponents.CourseCategory = ConfiguredCategory(aCoursePath, lComponents.Prefix);

    const auto lWanted = [&](tComponentType aComponent) { return aType == aComponent || aType == cmtAll; };
    if (lWanted(cmtCourse) && ContainerHoldsCourse(lContainerType))
        ReadComponent(*lArchive, lComponents, cmtCourse, lContainerType != cctComponents);
    if (lWanted(cmtLanguage) && lContainerType == cctComponents)
        ReadComponent(*lArchive, lComponents, cmtLanguage, true);
    if (lWanted(cmtAssets) && ContainerHoldsAssets(lContainerType))
        ReadComponent(*lArchive, lComponents, cmtAssets, false);
    return lComponents;
}

std::optional<QByteArray> tCourseContainer::LoadComponentToStream(const QString& aCoursePath, tComponentType aType)
{
    const tCourseContainerComponents lComponents = CourseContainerComponents(aCoursePath, aType);
    if (lComponents.ContainerType != cctNotSet && !lComponents.Streams[aType]) {
        WarnInternal("tCourseContainer.LoadComponentToStream: stream not assigned ContainerType:%s ComponentType:%s "
                     "aCoursePath:%s",
                     CourseContainerTypeName(lComponents.ContainerType), ComponentTypeName(aType), aCoursePath);
    }
    return lComponents.Streams[aType];
}

std::optional<QByteArray> tCourseContainer::LoadConfigComponentToStream(const QString& aArchivePath)
{
    return LoadComponentToStream(aArchivePath, cmtConfig);
}

std::optional<QByteArray> tCourseContainer::LoadCourseStream(const QString& aCoursePath)
{
    tCourseContainerComponents lComponents{.ArchivePath = tCourseFormat::GetFilePath(aCoursePath)};
    const auto lArchive = OpenArchive(lComponents.ArchivePath);
    if (!lArchive)
        return std::nullopt;
    lComponents.ContainerType = GetContainerType(lArchive->MemberNames());
    lComponents.Language = tCourseFormat::Language(aCoursePath);
    // An archive without a course in any language is no course archive: there is nothing to warn of.
    if (!ContainerHoldsCourse(lComponents.ContainerType) || lComponents.Language.isEmpty())
        return std::nullopt;
    ReadComponent(*lArchive, lComponents, cmtCourse, lComponents.ContainerType != cctComponents);
    return lComponents.Streams[cmtCourse];
}

bool tCourseContainer::CreateCourseFile(const QString& aArchivePath, const QStringList& aFilePaths,
                                        tCourseContainerType aContainerType)
{
    const QString lArchivePath = tCourseFormat::GetFilePath(aArchivePath);
    return GuardedInternal("tCourseContainer.CreateCourseFile: File:" + lArchivePath, [&] {
        tZipWriter lArchive;
        QString lError;
        for (const QString& lFile : aFilePaths) {
            if (!OSFileExists(lFile))
                WarnInternal("tCourseContainer.CreateCourseFile: assets File:%s not exists", lFile);
            else if (const auto lContent = OSReadFile(lFile, &lError))
                lArchive.Add(MemberName(lFile, lArchivePath, aContainerType), *lContent);
            else
                throw eError(lError);
        }
        if (!SafeReplaceFile(lArchivePath, lArchive.ToBytes(), &lError))
            throw eError(lError);
    });
}
