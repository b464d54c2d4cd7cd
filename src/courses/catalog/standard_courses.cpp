#include "courses/catalog/standard_courses.h"

#include "courses/catalog/course_cache.h"
#include "courses/files/course_container.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"

#include <algorithm>

namespace {

using enum tCourseType;

constexpr std::array cDisplayOrder{ctTesmo, ctStandard, ctVindrel, ctSolfege,    ctDWXV2019,
                                   ctZELTA, ctJazz,     ctQuab,    ctBramblefell};

/// A field of the type's record, with a warning when it is not set.
template <class T>
T ConfiguredValue(tCourseType aCourseType, T tCourseConfigRec::*aField, const char* aOperation)
{
    const int lIndex = tCourseConfig::GetIndex(aCourseType);
    T lValue = lIndex < 0 ? T() : tCourseConfig::Catalogue()[lIndex].*aField;
    if (lValue == T())
        WarnInternal("tStandardCourses.%s: not set CourseType:%s", aOperation, CourseTypeName(aCourseType));
    return lValue;
}

QString ArchiveFile(const QString& aFilePrefix)
{
    return tCourseFormat::ChangeExtToTut(gPath.CoursesFolder() + aFilePrefix);
}

QString LanguageFile(const QString& aFilePrefix, const QString& aLanguage)
{
    return gPath.CoursesFolder() + aFilePrefix + aLanguage + cCourseFileExtension;
}

/// The language, the same without its region, and English.
QStringList PreferredLanguages(const QString& aLanguage)
{
    return {aLanguage, aLanguage.section('_', 0, 0), tLanguages::cDefaultLanguage};
}

QString BestPathInArchive(const QString& aArchive, const QString& aLanguage)
{
    const QStringList lHeld = tCourseContainer::GetSupportedLanguages(aArchive);
    const QStringList lPreferred = PreferredLanguages(aLanguage);
    const auto lBest = std::ranges::find_first_of(lPreferred, lHeld);
    return tCourseFormat::GetCourseContainerPath(aArchive, lBest == lPreferred.end() ? lHeld.value(0) : *lBest);
}

QString BestLanguageFile(const QString& aFilePrefix, const QString& aLanguage)
{
    for (const QString& lLanguage : PreferredLanguages(aLanguage)) {
        if (QString lFile = LanguageFile(aFilePrefix, lLanguage); OSFileExists(lFile))
            return lFile;
    }
    const QStringList lAny = OSListFiles(LanguageFile(aFilePrefix, "*"), true);
    return lAny.isEmpty() ? QString() : gPath.CoursesFolder() + lAny.first();
}

}  // namespace

void tStandardCourses::Initialize()
{
    tCourseConfig::Clear();
    for (const QString& lName : OSListFiles(gPath.CoursesFolder() + '*' + cCourseFileExtension)) {
        const QString lFile = gPath.CoursesFolder() + lName + cCourseFileExtension;
        const auto lStream = tCourseContainer::LoadConfigComponentToStream(lFile);
        if (!lStream) {
            WarnInternal(
                "tStandardCourses.Initialize: tCourseContainer.LoadCourseConfig failed Stream not assigned Course:%s",
                lFile);
        }
        if (tCourseConfigRec lRecord; lStream && tCourseConfig::LoadCourseConfig(*lStream, lRecord))
            tCourseConfig::Add(lRecord);
        else
            WarnInternal("tStandardCourses.Initialize: tCourseConfig.LoadCourseConfig failed Course:%s", lFile);
    }
}

int tStandardCourses::VisibleIndex(tCourseType aCourseType)
{
    const auto* lPlace = std::ranges::find(cDisplayOrder, aCourseType);
    return lPlace == cDisplayOrder.end() ? -1 : static_cast<int>(lPlace - cDisplayOrder.begin());
}

QString tStandardCourses::CoursePathInArchive(const QString& aArchive, const QString& aLanguage)
{
    return BestPathInArchive(aArchive, aLanguage);
}

QString tStandardCourses::GetFilePrefix(tCourseType aCourseType)
{
    const QString lPrefix = ConfiguredValue(aCourseType, &tCourseConfigRec::CoursePrefix, "GetFilePrefix");
    return lPrefix.isEmpty() ? QString() : lPrefix + cStdCourseFileId;
}

tCourseContainerType tStandardCourses::GetCourseContainerType(tCourseType aCourseType)
{
    return ConfiguredValue(aCourseType, &tCourseConfigRec::CourseContainerType, "GetCourseContainerType");
}

tCourseCategory tStandardCourses::GetCourseCategory(tCourseType aCourseType)
{
    return ConfiguredValue(aCourseType, &tCourseConfigRec::CourseCategory, "GetCourseCategory");
}

tDefaultVisibility tStandardCourses::GetVisibility(tCourseType aCourseType)
{
    return ConfiguredValue(aCourseType, &tCourseConfigRec::DefaultVisibility, "GetVisibility");
}

QString tStandardCourses::GetXMLid(tCourseType aCourseType)
{
    Assert(IsStandardCourseType(aCourseType), "tStandardCourses.GetXMLid: not a standard course");
    return ConfiguredValue(aCourseType, &tCourseConfigRec::XmlID, "GetXMLid");
}

bool tStandardCourses::LangFileExists(tCourseType aCourseType, const QString& aLanguage)
{
    const QString lPrefix = GetFilePrefix(aCourseType);
    return !lPrefix.isEmpty() && OSFileExists(LanguageFile(lPrefix, aLanguage));
}

bool tStandardCourses::CourseFileExists(tCourseType aCourseType, const QString& aLanguage)
{
    const QString lPrefix = GetFilePrefix(aCourseType);
    if (lPrefix.isEmpty())
        return false;
    const QString lArchive = ArchiveFile(lPrefix);
    if (!OSFileExists(lArchive) || !tCourseContainer::GetSupportedLanguages(lArchive).contains(aLanguage))
        return false;
    const QString lPath = tCourseFormat::GetCourseContainerPath(lArchive, aLanguage);
    if (!gCourseCache.CourseExists(lPath, CourseCategoryOf(aCourseType))) {
        WarnInternal("tStandardCourses.CourseFileExists: gCourseCache.CourseExists failed CourseFileLanguageExists:%d "
                     "CourseType:%s aLanguage:%s",
                     true, CourseTypeName(aCourseType), aLanguage);
    }
    return true;
}

tTriStateBoolean tStandardCourses::GetIsVisible(tCourseType aCourseType, const QString& aLanguage)
{
    using enum tDefaultVisibility;
    const tDefaultVisibility lVisibility = GetVisibility(aCourseType);
    if (lVisibility == dfvNotSet)
        return tTriStateBoolean::tsbNotSet;
    if (lVisibility == dfvLanguageMatch)
        return ToTriState(aLanguage.isEmpty() || CourseFileExists(aCourseType, aLanguage));
    return ToTriState(lVisibility == dfvAlways);
}

QString tStandardCourses::GetBestLangFilePath(tCourseType aCourseType, const QString& aLanguage)
{
    const QString lPrefix = GetFilePrefix(aCourseType);
    if (lPrefix.isEmpty())
        return {};
    const QString lLanguage = aLanguage.isEmpty() ? tProgStr::LanguageName() : aLanguage;
    const QString lArchive = ArchiveFile(lPrefix);
    return OSFileExists(lArchive) ? BestPathInArchive(lArchive, lLanguage) : BestLanguageFile(lPrefix, lLanguage);
}

QString tStandardCourses::GetLanguageFromCoursePath(const QString& aCoursePath)
{
    return tCourseFormat::GetLanguage(aCoursePath);
}

QString tStandardCourses::GetAvailableLangCourses(const QString& aLanguage)
{
    QStringList lIDs;
    for (const tCourseConfigRec& lRecord : tCourseConfig::Catalogue()) {
        if (LangFileExists(lRecord.CourseType, aLanguage))
            lIDs += lRecord.XmlID;
    }
    return OSFormat("%s:%s;", aLanguage, lIDs.join(','));
}

std::optional<tStandardCourses::tStoredCourse> tStandardCourses::GetCourseTypefromXML(const QString& aXMLprefName)
{
    if (aXMLprefName.isEmpty())
        return std::nullopt;
    for (const tCourseConfigRec& lRecord : tCourseConfig::Catalogue()) {
        const bool lIsCurrent = lRecord.XmlStateID() == aXMLprefName;
        if (lIsCurrent || lRecord.XmlStateID_MigrateFrom() == aXMLprefName)
            return tStoredCourse{lRecord.CourseType, !lIsCurrent};
    }
    return std::nullopt;
}

std::optional<tCourseType> tStandardCourses::GetCourseTypefromXMLid(const QString& aXMLid)
{
    const auto lRecord = std::ranges::find(tCourseConfig::Catalogue(), aXMLid, &tCourseConfigRec::XmlID);
    return lRecord == tCourseConfig::Catalogue().end() ? std::nullopt : std::optional(lRecord->CourseType);
}

tCourseType tStandardCourses::GetCourseTypeFromCoursePath(const QString& aCoursePath)
{
    for (const tCourseConfigRec& lRecord : tCourseConfig::Catalogue()) {
        if (ExtractFileName(aCoursePath).contains(lRecord.FilePrefix(), Qt::CaseInsensitive))
            return lRecord.CourseType;
    }
    return ctExternalOwnChoice;
}
