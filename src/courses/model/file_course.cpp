#include "courses/model/file_course.h"

#include "courses/model/lesson_setups.h"
#include "courses/model/lessons_checked.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"

#include <algorithm>

using enum tCourseOrganizeType;
using enum tExerciseID;

tFileCourse::tFileCourse() : fHeader(std::make_shared<tCourseHeader>())
{
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>)
        fModuleLists[lExercise] = tCourseModuleList(lExercise);
}

tFileCourse::~tFileCourse() = default;

void tFileCourse::Clear()
{
    for (tCourseModuleList& lList : fModuleLists)
        lList.Clear();
    fHeader->Clear();
    fToneLibrary.reset();
    fScoreLibrary.reset();
}

void tFileCourse::TakeContents(tFileCourse& aSource)
{
    std::swap(fHeader, aSource.fHeader);
    std::swap(fModuleLists, aSource.fModuleLists);
    std::swap(fToneLibrary, aSource.fToneLibrary);
    std::swap(fScoreLibrary, aSource.fScoreLibrary);
    if (IsMixed())
        fActiveExerciseID = excNone;
}

bool tFileCourse::IsEmpty() const
{
    return std::ranges::all_of(fModuleLists, &tCourseModuleList::IsEmpty);
}

void tFileCourse::SetActiveExerciseID(tExerciseID aExerciseID)
{
    const bool lByExercise = GetOrganizeType() == ttOrganizeByExercise;
    Assert(!lByExercise || aExerciseID != excNone, "tFileCourse.SetActiveExerciseID: Cannot set ActiveExerciseID to "
                                                   "excNone when OrganizeType = ttOrganizeByExercise");
    fActiveExerciseID = lByExercise ? aExerciseID : excNone;
}

tExerciseID tFileCourse::ActiveListID() const
{
    Assert(GetOrganizeType() != ttNotSet, "tFileCourse.GetActiveModuleList: Course.OrganizeType is not set");
    Assert(IsMixed() == (fActiveExerciseID == excNone), "tFileCourse.GetActiveModuleList: Wrong ActiveExerciseID");
    return fActiveExerciseID;
}

void tFileCourse::AddLesson(const tLessonPtr& aLesson)
{
    fModuleLists[IsMixed() || !aLesson ? excNone : aLesson->GetExerciseID()].AddLesson(aLesson);
}

std::vector<tLessonPtr> tFileCourse::Lessons(const tCourseLessonsChecked* aSelection) const
{
    std::vector<tLessonPtr> lLessons;
    for (const tCourseModuleList& lList : fModuleLists) {
        for (const tModulePtr& lModule : lList) {
            std::ranges::copy_if(*lModule, std::back_inserter(lLessons), [&](const tLessonPtr& aLesson) {
                return !aSelection
                       || aSelection->IsLessonChecked(lList.ExerciseID(), lModule->ModuleIndex(),
                                                      aLesson->LessonIndex());
            });
        }
    }
    return lLessons;
}

tToneLibrary* tFileCourse::GetToneLibrary() const
{
    if (!fToneLibrary && !gToneLibrary)
        WarnInternal("tFileCourse.GetToneLibrary: ToneLibrary not assigned");
    return fToneLibrary ? fToneLibrary.get() : gToneLibrary.get();
}

tToneLibrary& tFileCourse::EnsureOwnToneLibrary()
{
    if (!fToneLibrary) {
        fToneLibrary = std::make_unique<tToneLibrary>();
        if (gToneLibrary)
            fToneLibrary->Assign(*gToneLibrary);
        SetLessonsToneDefinitions();
    }
    return *fToneLibrary;
}

bool tFileCourse::UsesCustomizedTones() const
{
    return std::ranges::any_of(Lessons(), [](const tLessonPtr& aLesson) {
        return aLesson->ExSetup() && aLesson->ExSetup()->UsesCustomizedTones();
    });
}

tToneLibraryIDs tFileCourse::CollectCustomToneIDs(const tCourseLessonsChecked* aSelection) const
{
    tToneLibraryIDs lIDs;
    for (const tLessonPtr& lLesson : Lessons(aSelection)) {
        if (const tChordExSetup* lSetup = CustomTonesSetup(*lLesson))
            lSetup->GetCustomIndexes(lIDs.GetToneDefList(lLesson->GetToneDefinitionType()));
    }
    return lIDs;
}

void tFileCourse::RemapCustomToneUse(const tToneLibraryRemap& aRemap)
{
    if (!fToneLibrary) {
        WarnInternal("tFileCourse.RemapCustomToneUse: fToneLibrary not assigned");
        return;
    }
    for (const tLessonPtr& lLesson : Lessons()) {
        if (tChordExSetup* lSetup = CustomTonesSetup(*lLesson))
            lSetup->RemapCustomIndexes(aRemap.GetRemap(lLesson->GetToneDefinitionType()));
    }
}

void tFileCourse::SetLessonsToneDefinitions()
{
    if (!fToneLibrary) {
        WarnInternal("tFileCourse.SetLessonsToneDefinitions: fToneLibrary not assigned");
        return;
    }
    for (const tLessonPtr& lLesson : Lessons()) {
        if (tChordExSetup* lSetup = CustomTonesSetup(*lLesson))
            lSetup->SetToneDefinitionList(fToneLibrary->GetToneDefinitionList(lLesson->GetToneDefinitionType()));
    }
}

std::shared_ptr<tLibScore> tFileCourse::AddCopyOfScore(const tLibScore& aScore)
{
    if (!fScoreLibrary)
        fScoreLibrary = std::make_unique<tStreamScoreLib>();
    return fScoreLibrary->AddCopyOfScore(aScore);
}

tScoreIDSet tFileCourse::CollectScoreIDs(const tCourseLessonsChecked* aSelection) const
{
    tScoreIDSet lIDs;
    for (const tLessonPtr& lLesson : Lessons(aSelection)) {
        const tLessonScoreRefList* lReferences = ScoreReferences(*lLesson);
        if (lReferences && lLesson->ExSetup()->ExSetupHasScores())
            lReferences->GetScoreIDs(lIDs);
    }
    return lIDs;
}
