#include "courses/catalog/course_builder.h"

#include "courses/files/course_container.h"
#include "courses/model/course.h"
#include "foundation/languages.h"
#include "foundation/storage/os_files.h"

#include <QDir>

namespace {

using enum tComponentType;

constexpr char cCatalogueFile[] = "Bin/AllOS/Courses/Courses.xml";
constexpr char cCoursesFolder[] = "Courses/";
constexpr char cAssetsFolder[] = "Assets/";
constexpr char cLanguageFolder[] = "Language/";
constexpr char cTranslationFolder[] = "Translation/";
constexpr char cImagesFolder[] = "images/";
/// The program speaks it, but the courses do not.
constexpr char cLanguageWithoutCourses[] = "Svenska";

}  // namespace

tCourseBuilder::tCourseBuilder(const QString& aProjectRoot, tCourseBuilderOptions aOptions)
    : fRoot(IncludeTrailingDelimiter(QDir(aProjectRoot).absolutePath())), fOptions(aOptions)
{
}

bool tCourseBuilder::CreateAllCourses()
{
    if (!Start("CreateAllCourses"))
        return false;
    for (const char* lName : {cCoursesFolder, cAssetsFolder}) {
        const QString lFolder = fRoot + lName;
        Step(QDir().mkpath(lFolder) && OSDeletefiles(lFolder, "*"), "OSDeletefiles", "Folder:" + lFolder);
    }
    for (const tCourseConfigRec& lConfig : tCourseConfig::Catalogue())
        CreateCourse(lConfig);
    return fWorked;
}

bool tCourseBuilder::ListAllCourses()
{
    if (!Start("ListAllCourses"))
        return false;
    for (const tCourseConfigRec& lConfig : tCourseConfig::Catalogue())
        ListCourse(lConfig);
    return fWorked;
}

bool tCourseBuilder::Start(const char* aOperation)
{
    fOperation = aOperation;
    fWorked = true;
    const QString lFile = fRoot + cCatalogueFile;
    return Step(tCourseConfig::LoadCoursesConfig(lFile), "LoadCoursesConfig", "lCourseConfigPath:" + lFile);
}

bool tCourseBuilder::Step(bool aWorked, const QString& aName, const QString& aDetails)
{
    fReport += OSFormat("tStandardCourses.%s: %s result:%d %s", fOperation, aName, aWorked, aDetails);
    if (!aWorked) {
        WarnInternal(fReport.last());
        fWorked = false;
    }
    return aWorked;
}

QString tCourseBuilder::ArchiveOf(const tCourseConfigRec& aConfig) const
{
    return tCourseFormat::ChangeExtToTut(fRoot + cCoursesFolder + aConfig.FilePrefix());
}

QString tCourseBuilder::ComponentFile(const tJob& aJob, tComponentType aType,
                                      const std::optional<QString>& aLanguage) const
{
    return fRoot + cAssetsFolder
           + ExtractFileName(tCourseFormat::GetCourseComponentPath(aJob.Archive, aType, aLanguage));
}

QStringList tCourseBuilder::Languages() const
{
    QStringList lLanguages = tLanguages::KLLangNames();
    lLanguages.removeIf([&](const QString& aName) {
        return aName == cLanguageWithoutCourses
               || !OSFileExists(fRoot + cLanguageFolder + aName + tLanguages::cFileExtension);
    });
    return lLanguages;
}

void tCourseBuilder::CreateCourse(const tCourseConfigRec& aConfig)
{
    tJob lJob{aConfig, ArchiveOf(aConfig), {}};
    const QString lConfigFile = ComponentFile(lJob, cmtConfig);
    if (Step(tCourseConfig::SaveCourseConfig(lConfigFile, aConfig), "tCourseConfig.SaveCourseConfig",
             "lComponentConfigFile:" + lConfigFile))
        lJob.Components += lConfigFile;

    const tCourseContainerType lType = aConfig.CourseContainerType;
    if (!ContainerHoldsCourse(lType))
        return;
    for (const QString& lLanguage : Languages())
        AddLanguage(lJob, lLanguage);
    if (ContainerHoldsAssets(lType))
        AddAssets(lJob);

    if (Step(tCourseContainer::CreateCourseFile(lJob.Archive, lJob.Components, lType),
             "tCourseContainer.CreateCourseFile",
             OSFormat("CourseContainerType:%s lCourseFilePath:%s", CourseContainerTypeName(lType), lJob.Archive)))
        ListCourse(aConfig);
}

void tCourseBuilder::AddLanguage(tJob& aJob, const QString& aLanguage)
{
    const QString lCourseFile = fRoot + cLanguageFolder + aJob.Config.FilePrefix() + aLanguage + cCourseFileExtension;
    if (aJob.Config.CourseContainerType != tCourseContainerType::cctComponents) {
        aJob.Components += lCourseFile;
        return;
    }

    const auto lAddCopy = [&](const QString& aSource, const QString& aComponent, const QString& aDetails) {
        if (Step(OSCopyFile(aSource, aComponent, false), "OSCopyFile",
                 OSFormat("Language:%-12s lCourseLangFile:%s %s", aLanguage, lCourseFile, aDetails)))
            aJob.Components += aComponent;
    };
    if (aLanguage == tLanguages::cDefaultLanguage) {
        const QString lComponent = ComponentFile(aJob, cmtCourse);
        lAddCopy(lCourseFile, lComponent, "lComponentCourseFile:" + lComponent);
    }
    const QString lTranslation = fRoot + cTranslationFolder + aJob.Config.CoursePrefix + "Course_" + aLanguage + ".txt";
    if (!OSFileExists(lTranslation))
        return;
    const QString lTextFile = ComponentFile(aJob, cmtLanguage, aLanguage);
    lAddCopy(lTranslation, lTextFile,
             OSFormat("lTranslationLangFile:%s lComponentLangFile:%s", lTranslation, lTextFile));
    if (fOptions.CourseTextCheck)
        CheckCourseText(aJob, aLanguage, lCourseFile, lTextFile);
}

void tCourseBuilder::CheckCourseText(const tJob& aJob, const QString& aLanguage, const QString& aCourseFile,
                                     const QString& aTextFile)
{
    const QString lExported = ComponentFile(aJob, cmtLanguage, aLanguage + "_exported");
    Step(tCourse::ExportComponentLanguage(aCourseFile, lExported, false), "tCourse.ExportCourseText",
         OSFormat("Language:%-12s lCourseLangFile:%s lCourseAssetsExportFile:%s", aLanguage, aCourseFile, lExported));
    Step(tCourse::IdenticalCourseText(aTextFile, lExported), "tCourse.IdenticalCourseText",
         OSFormat("Language:%-12s lComponentLangFile:%s lCourseAssetsExportFile:%s", aLanguage, aTextFile, lExported));
    Step(tCourse::ImportCourseText(aCourseFile, aTextFile), "tCourse.ImportCourseText",
         OSFormat("Language:%-12s lCourseLangFile:%s lComponentLangFile:%s", aLanguage, aCourseFile, aTextFile));
}

void tCourseBuilder::AddAssets(tJob& aJob)
{
    std::vector<tAssetDefinition> lAssets = aJob.Config.AssetList;
    for (int lIndex = 0; tAssetDefinition & lAsset : lAssets) {
        if (const QString lPath = QString(lAsset.FilePath).replace('\\', '/'); lPath.startsWith(cImagesFolder))
            lAsset.FilePath = fRoot + lPath;
        Step(OSFileExists(lAsset.FilePath), "AssetList OSFileExists",
             OSFormat("lAssetList[%d].FilePath:%s", lIndex++, lAsset.FilePath));
    }
    const QString lFile = ComponentFile(aJob, cmtAssets);
    if (Step(tCourseAssets::CreateComponent(lFile, lAssets), "tCourseAssets.CreateComponent",
             "lComponentAssetsFile:" + lFile))
        aJob.Components += lFile;
}

void tCourseBuilder::ListCourse(const tCourseConfigRec& aConfig)
{
    const QString lArchive = ArchiveOf(aConfig);
    const QString lType = CourseContainerTypeName(tCourseContainer::GetContainerTypeOfFile(lArchive));
    const QStringList lMembers = tCourseContainer::GetFileNames(lArchive);
    const QString lLanguages = tCourseContainer::LanguagesOf(lMembers).join(", ");
    if (lLanguages.isEmpty()) {
        Step(false, "tCourseContainer.SupportedLanguages",
             OSFormat("CourseContainerType:%s SupportedLanguages:%s lCourseFilePath:%s", lType, lLanguages, lArchive));
        return;
    }
    fReport += ExtractFileName(lArchive);
    if (fOptions.ListDetails) {
        fReport += OSFormat("%-8sCourseContainerType:%s", "", lType);
        fReport += OSFormat("%-8sSupported Languages:%s", "", lLanguages);
        fReport += OSFormat("%-8sContent:%s", "", lMembers.join(", "));
    }
}
