#include "courses/files/stream_layout.h"
#include "courses/model/course_assets.h"
#include "courses/model/file_course.h"
#include "courses/strings.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "foundation/storage/hashes.h"
#include "foundation/storage/os_files.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"

namespace {

void UpdateWorkbookID(tCourseHeader& aHeader, const QByteArray& aContent)
{
    if (!aHeader.LockCourseID || aHeader.Serial == 0)
        aHeader.Serial = MurmurHash3(aContent, cSerialSeed);
    if (!aHeader.LockCourseID || aHeader.Created < 0)
        aHeader.Created = Now();
}

void SaveLessonsToStream(const tCourseModule& aModule, tStreamWriter& aStream, tLessonVersion aVersion)
{
    for (const tLessonPtr& lLesson : aModule) {
        if (lLesson->PriorLesson() >= aModule.Count())
            lLesson->SetPriorLesson(tCourseLesson::cPreviousLesson);
        lLesson->SaveToStream(aStream, aVersion);
    }
}

}  // namespace

bool tFileCourse::SaveCourseToStream(tStreamWriter& aStream, tLessonVersion aVersion)
{
    const auto lTag = CourseVersionTag(aVersion);
    if (!lTag) {
        WarnInternal("tFileCourse.SaveCourseToStream: Unsupported version:%s", LessonVersionName(aVersion));
        return false;
    }
    return GuardedInternal("tFileCourse.SaveCourseToStream", [&] {
        SetHeaderFromModules();
        tStreamWriter lContent;
        WriteLibrariesAndLessons(lContent, aVersion);
        UpdateWorkbookID(*fHeader, lContent.Data());

        tStreamWriter lCourse;
        lCourse.WriteChunk(*lTag, [&] {
            fHeader->WriteHeaderChunk(lCourse, aVersion);
            if (fHeader->Assets && !fHeader->Assets->IsEmpty())
                fHeader->Assets->SaveToStream(lCourse);
            lCourse.WriteBytes(lContent.Data());
        });
        if (aVersion >= tLessonVersion::lv70)
            lCourse.WriteCardinal(MurmurHash3(lCourse.Data(), cChecksumSeed));
        aStream.WriteBytes(lCourse.Data());
    });
}

void tFileCourse::SetHeaderFromModules()
{
    for (const tCourseModuleList& lList : fModuleLists) {
        std::vector<tModuleHeader>& lTable = fHeader->ModuleHeaders[lList.ExerciseID()];
        lTable.clear();
        for (const tModulePtr& lModule : lList) {
            Assert(lModule->ModuleIndex() == std::ssize(lTable),
                   "tFileCourse.SetHeaderFromModules: Error in ModuleID - "
                   "it is defined as the index into the module list");
            lTable.push_back(lModule->GetModuleHeader());
        }
    }
}

void tFileCourse::WriteLibrariesAndLessons(tStreamWriter& aStream, tLessonVersion aVersion)
{
    if (UsesCustomizedTones()) {
        const tToneLibrary* lLibrary = GetToneLibrary();
        Assert(lLibrary != nullptr, "tFileCourse.SaveCourseToStream: No tone library, but lessons use it");
        lLibrary->SaveToStream(aStream, aVersion);
    }
    UpdateAndSaveScoreLibrary(aStream);
    for (const tCourseModuleList& lList : fModuleLists) {
        for (const tModulePtr& lModule : lList)
            SaveLessonsToStream(*lModule, aStream, aVersion);
    }
}

void tFileCourse::UpdateAndSaveScoreLibrary(tStreamWriter& aStream)
{
    const tScoreIDSet lUsed = CollectScoreIDs();
    if (lUsed.empty())
        fScoreLibrary.reset();
    if (!fScoreLibrary)
        return;
    fScoreLibrary->RemoveUnusedScores(lUsed);
    fScoreLibrary->SaveToStream(aStream);

    tSQLiteStreamScoreLib lDatabaseForm;
    lDatabaseForm.Assign(*fScoreLibrary, false);
    lDatabaseForm.SaveToStream(aStream);
}

bool tFileCourse::SaveToFile(const QString& aFileName, tLessonVersion aVersion)
{
    tStreamWriter lStream;
    QString lError;
    if (!SaveCourseToStream(lStream, aVersion) || !SafeReplaceFile(aFileName, lStream.Data(), &lError)) {
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CourseNotSaved), lError);
        return false;
    }
    SetCoursePath(aFileName);
    return true;
}
