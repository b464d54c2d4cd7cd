#include "support/courses/test_courses.h"

#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "courses/files/course_container.h"
#include "courses/model/lesson_setups.h"
#include "foundation/languages.h"
#include "foundation/storage/hashes.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "library/tones/tone_library.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QBuffer>
#include <QDir>

namespace {

void ForgetCourses()
{
    gCourseCache.Clear();
    tCourseConfig::Clear();
}

tCoursePtr MakeEmptyCourse(const QString& aTitle, tCourseOrganizeType aOrganizeType)
{
    auto lCourse = std::make_shared<tCourse>();
    *lCourse->Header() = {.Title = aTitle,
                          .OrganizeType = aOrganizeType,
                          .Created = EncodeDateTime(2024, 1, 1),
                          .Serial = StrCrc32(aTitle) | 1,
                          .LockCourseID = true};
    return lCourse;
}

void AddModule(tCourse& aCourse, tExerciseID aList, const std::vector<tExerciseID>& aLessons)
{
    const auto lModule = std::make_shared<tCourseModule>(0, aList);
    for (const tExerciseID lExercise : aLessons) {
        const auto lLesson = std::make_shared<tCourseLesson>(lExercise);
        lLesson->SetOption(tLessonOption::loInstructionLesson, lExercise == tExerciseID::excNone);
        aCourse.UpdateLessonSetup(*lLesson);
        lModule->AddLesson(lLesson);
    }
    aCourse.GetModuleList(aList).AddModule(lModule);
}

}  // namespace

tCourseWorld::tCourseWorld()
{
    ForgetCourses();
    gToneLibrary = std::make_unique<tToneLibrary>();

    const QString lProgram = TestPath("program/");
    QDir().mkpath(lProgram + "Courses");
    for (const QFileInfo& lEntry : QDir(KELVORANE_PROGRAM_DIR).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (lEntry.fileName() != "Courses")
            QFile::link(lEntry.absoluteFilePath(), lProgram + lEntry.fileName());
    }
    gPath.Initialize(lProgram, tKelvoranePath::StandardDataRoot());
}

tCourseWorld::~tCourseWorld()
{
    ForgetCourses();
    gToneLibrary.reset();
}

tCoursePtr MakeMixedCourse(const QString& aTitle, const std::vector<std::vector<tExerciseID>>& aModules)
{
    tCoursePtr lCourse = MakeEmptyCourse(aTitle, tCourseOrganizeType::ttOrganizeMixedMode);
    for (const auto& lLessons : aModules)
        AddModule(*lCourse, tExerciseID::excNone, lLessons);
    return lCourse;
}

tCoursePtr MakeCourseByExercise(const QString& aTitle, const std::map<tExerciseID, std::vector<int>>& aLessonCounts)
{
    tCoursePtr lCourse = MakeEmptyCourse(aTitle, tCourseOrganizeType::ttOrganizeByExercise);
    for (const auto& [lExercise, lCounts] : aLessonCounts) {
        for (const int lCount : lCounts)
            AddModule(*lCourse, lExercise, std::vector(lCount, lExercise));
    }
    if (!aLessonCounts.empty())
        lCourse->SetActiveExerciseID(aLessonCounts.begin()->first);
    return lCourse;
}

int UseCustomChord(tCourse& aCourse, tCourseLesson& aLesson, const QString& aName, const std::vector<int>& aTones)
{
    const auto lChord =
        aCourse.EnsureOwnToneLibrary().GetToneDefinitionList(tToneDefinitionType::tdtChord)->NewCustomItem();
    lChord->SetName(aName);
    for (const int lTone : aTones)
        lChord->Tones.emplace_back(lTone);
    aCourse.AssignCourseToneDefinitions(aLesson);
    CustomTonesSetup(aLesson)->SetCheckedIDlist({lChord->ChordID()});
    return lChord->ChordID();
}

void UseScore(tCourse& aCourse, tCourseLesson& aLesson, const tLibScore& aScore)
{
    aLesson.ExSetup()->AsScoreLib()->SetMelodySource(tMelodySource::msScoreLibrary);
    tLessonScoreRefList& lReferences = *ScoreReferences(aLesson);
    lReferences.Add(tLessonScoreReference::CreateFromScore(aCourse.AddCopyOfScore(aScore), lReferences.Capabilities()));
}

QByteArray MakeTestIcon(QColor aColor)
{
    QImage lImage(16, 16, QImage::Format_RGB32);
    lImage.fill(aColor);
    QBuffer lFile;
    lImage.save(&lFile, "PNG");
    return lFile.data();
}

QString SaveTestCourse(tCourse& aCourse, const QString& aName)
{
    const QString lPath = QDir(TestPath()).filePath(aName);
    QDir().mkpath(ExtractFilePath(lPath));
    if (!aCourse.SaveToFile(lPath, tLessonVersion::lv71))
        throw eError("Cannot save " + lPath);
    return lPath;
}

tCourseConfigRec MakeCourseConfig(tCourseType aType)
{
    const QString lName = CourseTypeName(aType);
    return {.Valid = true,
            .CourseType = aType,
            .CourseCategory = CourseCategoryOf(aType),
            .CourseContainerType = tCourseContainerType::cctFullCoursesAssets,
            .CoursePrefix = lName,
            .XmlID = lName,
            .XmlCourseID = lName,
            .DefaultVisibility = tDefaultVisibility::dfvAlways};
}

QString InstallStandardCourse(const tCourseConfigRec& aConfig, tCourse& aCourse,
                              const std::vector<std::pair<QString, QByteArray>>& aAssets)
{
    Assert(gPath.CoursesFolder().startsWith(TestPath()), "InstallStandardCourse needs a tCourseWorld");
    QDir().mkpath(gPath.CoursesFolder());
    const QString lBase = TestPath("components/" + aConfig.CoursePrefix);
    const QString lArchive = gPath.CoursesFolder() + aConfig.CoursePrefix + cCourseFileExtension;
    const QStringList lComponents{
        SaveTestCourse(aCourse, lBase + cStdCourseFileId + tLanguages::cDefaultLanguage + cCourseFileExtension),
        lBase + ".config", lBase + ".assets"};
    const tAssetDefinition lIcon{tCourseAssets::AssetName(tCourseAssetImgIndex::caiHomeScreenIcon),
                                 WriteTestFile(lBase + ".png", MakeTestIcon())};
    std::vector<tAssetDefinition> lAssets{lIcon};
    for (const auto& [lName, lContent] : aAssets)
        lAssets.push_back({lName, WriteTestFile(lBase + "_" + lName + ".png", lContent)});
    if (!tCourseConfig::SaveCourseConfig(lComponents[1], aConfig)
        || !tCourseAssets::CreateComponent(lComponents[2], lAssets)
        || !tCourseContainer::CreateCourseFile(lArchive, lComponents, tCourseContainerType::cctFullCoursesAssets))
        throw eError("Cannot build " + lArchive);
    tStandardCourses::Initialize();
    return tCourseFormat::GetCourseContainerPath(lArchive, tLanguages::cDefaultLanguage);
}

QString InstallStandardCourse(tCourseType aType)
{
    const QString lTitle = CourseTypeName(aType);
    const bool lByExercise = aType == tCourseType::ctStandard || aType == tCourseType::ctJazz;
    return InstallStandardCourse(MakeCourseConfig(aType),
                                 *(lByExercise ? MakeCourseByExercise(lTitle) : MakeMixedCourse(lTitle)));
}
