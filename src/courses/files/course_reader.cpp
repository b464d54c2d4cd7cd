#include "courses/files/course_format.h"
#include "courses/files/stream_layout.h"
#include "courses/model/course_assets.h"
#include "courses/model/file_course.h"
#include "courses/model/lesson_setups.h"
#include "courses/strings.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/storage/hashes.h"
#include "foundation/storage/os_files.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"

#include <algorithm>

namespace {

using enum tLessonVersion;

void Require(bool aSound, const char* aWhat)
{
    if (!aSound)
        throw eStreamError(aWhat);
}

/// The stream stands after its chunks. Other writers use other seeds, so a difference does not refuse the course.
void CheckChecksum(tStreamReader& aStream)
{
    const std::uint32_t lComputed =
        MurmurHash3(QByteArrayView(aStream.Data()).first(aStream.Position()), cChecksumSeed);
    if (aStream.ReadCardinal() != lComputed)
        WarnInternal("tFileCourse.LoadCourseFromStream: The checksum does not match");
}

std::unique_ptr<tStreamScoreLib> ReadScores(tStreamScoreLib&& aStoredForm, tStreamReader& aBody)
{
    Require(aStoredForm.LoadFromStream(aBody, aBody.Size()), "The scores are damaged");
    auto lLibrary = std::make_unique<tStreamScoreLib>();
    lLibrary->Assign(aStoredForm, false);
    return lLibrary;
}

}  // namespace

tLessonVersion tFileCourse::LoadCourseFromStream(const QByteArray& aStream)
{
    tStreamReader lStream(aStream);
    const tLessonVersion lVersion = ReadCourseVersionTag(lStream);
    if (!IsCourseStreamVersion(lVersion))
        return lVersion;

    tFileCourse lLoaded;
    try {
        lLoaded.ReadChunks(lStream.ReadBlock(lStream.ReadCardinal()), lVersion);
        if (lVersion >= lv70)
            CheckChecksum(lStream);
        Require(lLoaded.ModulesMatchHeader(), "The lessons are not those that the header lists");
        lLoaded.ConnectCustomTones(lVersion);
    } catch (const eUnsupportedFeature&) {
        return lvFuture;
    } catch (const eStreamError& lError) {
        WarnInternal("tFileCourse.LoadCourseFromStream: %s", lError.Message());
        return lvNotSet;
    }

    lLoaded.fHeader->CoursePath = fHeader->CoursePath;
    lLoaded.fHeader->Language = fHeader->Language;
    lLoaded.fHeader->CourseCategory = fHeader->CourseCategory;
    TakeContents(lLoaded);
    return lVersion;
}

void tFileCourse::ReadChunks(tStreamReader aChunks, tLessonVersion aVersion)
{
    while (!aChunks.AtEnd()) {
        const auto lChunk = aChunks.TryReadChunkHeader();
        if (!lChunk)
            throw eStreamError("A chunk is cut short");
        ReadChunk(lChunk->Id, aChunks.ReadBlock(lChunk->Length), aVersion);
    }
    Require(fHeader->LessonVersion == aVersion, "There is no header");
}

void tFileCourse::ReadChunk(std::uint32_t aId, tStreamReader aBody, tLessonVersion aVersion)
{
    switch (aId) {
    case cHeaderChunkId:
        fHeader->ReadHeaderChunk(aBody, aVersion);
        SetModulesFromHeader();
        break;
    case tCourseAssets::cChunkId:
        fHeader->Assets = std::make_shared<tCourseAssets>();
        fHeader->Assets->LoadFromStream(std::move(aBody));
        break;
    case tToneLibrary::cChunkId:
        fToneLibrary = std::make_unique<tToneLibrary>();
        Require(fToneLibrary->LoadFromStream(aBody, aVersion), "The custom tones are damaged");
        break;
    case tStreamScoreLib::cChunkId: fScoreLibrary = ReadScores(tStreamScoreLib(), aBody); break;
    case tSQLiteStreamScoreLib::cChunkId:
        if (!fScoreLibrary)
            fScoreLibrary = ReadScores(tSQLiteStreamScoreLib(), aBody);
        break;
    case cLessonChunkId: {
        const tLessonPtr lLesson = LoadLessonFromStream(aBody, aVersion);
        const tCourseModuleList& lList = fModuleLists[IsMixed() ? tExerciseID::excNone : lLesson->GetExerciseID()];
        Require(InRange(lLesson->ModuleIndex(), 0, lList.Count() - 1), "A lesson belongs to no module");
        AddLesson(lLesson);
        break;
    }
    default: break;
    }
}

void tFileCourse::SetModulesFromHeader()
{
    for (tCourseModuleList& lList : fModuleLists) {
        lList.Clear();
        for (const tModuleHeader& lModule : fHeader->ModuleHeaders[lList.ExerciseID()]) {
            Require(lModule.ModuleID == lList.Count(), "tFileCourse.SetModulesFromHeader: Error in ModuleID - it is "
                                                       "defined as the index into the module list");
            lList.AddModule(std::make_shared<tCourseModule>(lModule.ModuleID, lModule.ExerciseID, lModule.Title));
        }
    }
}

tLessonPtr tFileCourse::LoadLessonFromStream(tStreamReader& aBody, tLessonVersion aVersion) const
{
    auto lLesson = std::make_shared<tCourseLesson>(aBody.ReadEnum<tExerciseID>());
    try {
        lLesson->LoadFromStream(aBody, aVersion);
    } catch (const eUnsupportedFeature&) {
        throw;
    } catch (const std::exception& lError) {
        // Whichever way a setup refuses its data, the lesson is damaged.
        throw eStreamError(QString::fromUtf8(lError.what()));
    }
    if (tLessonScoreRefList* lReferences = ScoreReferences(*lLesson)) {
        if (fScoreLibrary)
            lReferences->PopulateScores(*fScoreLibrary);
        else
            lReferences->Clear();
    }
    return lLesson;
}

void tFileCourse::ConnectCustomTones(tLessonVersion aVersion)
{
    // First, because a lesson does not take an old id for a custom one.
    if (fToneLibrary && aVersion <= lv61) {
        tToneLibraryRemap lRemap;
        fToneLibrary->UpgradeIDs(lRemap);
        RemapCustomToneUse(lRemap);
    }
    if (!UsesCustomizedTones()) {
        fToneLibrary.reset();
        return;
    }
    Require(fToneLibrary != nullptr, "No tone library found in course, but lessons use it");
    SetLessonsToneDefinitions();
}

bool tFileCourse::ModulesMatchHeader() const
{
    return std::ranges::all_of(fModuleLists, [&](const tCourseModuleList& aList) {
        return std::ranges::equal(aList, fHeader->ModuleHeaders[aList.ExerciseID()], {}, &tCourseModule::Count,
                                  &tModuleHeader::LessonCount);
    });
}

bool tFileCourse::CourseFileExists(const QString& aFilePath)
{
    if (tCourseFormat::IsContainerPath(aFilePath)) {
        WarnInternal("tFileCourse.CourseFileExists: not supporting StandardCourse aFilePath:%s", aFilePath);
        return false;
    }
    return OSFileExists(aFilePath);
}

bool tFileCourse::LoadFromFile(const QString& aPath, tLessonVersion* aVersion)
{
    const QString lPath = aPath;  // it may be the course's own, which goes with the old header
    tLessonVersion lVersion = lvNotSet;
    if (CourseFileExists(aPath)) {
        Guarded("tFileCourse.LoadFromFile: Error loading file: " + aPath, [&] {
            QString lError;
            const auto lContent = OSReadFile(aPath, &lError);
            if (!lContent)
                throw eError(lError);
            lVersion = LoadCourseFromStream(*lContent);
        });
    }
    ReportVersion(aVersion, lVersion);
    if (!IsCourseStreamVersion(lVersion))
        return false;
    SetCoursePath(lPath);
    return true;
}

bool tFileCourse::LoadFromFileWithMessage(const QString& aPath)
{
    tLessonVersion lVersion = lvNotSet;
    const bool lLoaded = LoadFromFile(aPath, &lVersion);
    AlertIfCourseIsNewer(lVersion, aPath);
    return lLoaded;
}

void AlertIfCourseIsNewer(tLessonVersion aVersion, const QString& aPath)
{
    if (aVersion == lvFuture)
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CourseOfNewerVersion), aPath);
}
