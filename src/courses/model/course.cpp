#include "courses/model/course.h"

#include "courses/model/lesson_setups.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"

namespace {

using enum tControlledSetting;
using enum tExerciseID;

void Force(tExPermissions& aPermissions, tControlledSetting aSetting, bool aValue)
{
    aPermissions.SetChecked(aSetting, aValue);
    aPermissions.SetEnabled(aSetting, false);
}

/// A melody is sung, except in dictation, where the student chooses how to answer.
void SetMelodyInputs(tExPermissions& aPermissions, tExerciseID aExerciseID)
{
    for (const tControlledSetting lInput : {lsWave, lsPiano, lsGuitar, lsSolfege, lsMidiIn}) {
        if (aExerciseID == excMelodyDict)
            aPermissions.SetEnabled(lInput, true);
        else
            Force(aPermissions, lInput, lInput == lsWave);
    }
}

/// Copies the checked modules and lessons into a list, and answers the new lessons.
std::vector<tLessonPtr> CopyChecked(const tFileCourse& aSource, const tCourseLessonsChecked& aSelection,
                                    tCourseModuleList& aList, const tModulePtr& aTarget)
{
    std::vector<tLessonPtr> lCopies;
    int lInsertionPoint = aTarget->ModuleIndex() + 1;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        for (const tModulePtr& lModule : aSource.GetModuleList(lExercise)) {
            tModulePtr lDestination = aTarget;
            if (aSelection.IsModuleChecked(lExercise, lModule->ModuleIndex())) {
                lDestination = lModule->CreateEmptyCopy();
                aList.InsertModule(lInsertionPoint++, lDestination);
            }
            for (const tLessonPtr& lLesson : *lModule) {
                if (aSelection.IsLessonChecked(lExercise, lModule->ModuleIndex(), lLesson->LessonIndex()))
                    lDestination->AddLesson(lCopies.emplace_back(std::make_shared<tCourseLesson>(*lLesson)));
            }
        }
    }
    return lCopies;
}

}  // namespace

bool tCourse::SafeIncrementModuleAndLesson(tModuleNLesson& aModuleAndLesson) const
{
    const tCourseModuleList& lList = GetActiveModuleList();
    const auto [lModule, lLesson] = aModuleAndLesson;
    if (!InRange(lModule, 0, lList.Count() - 1)) {
        WarnInternal("tCourse.SafeIncrementModuleAndLesson: out of range: aModuleAndLesson.Module=%d", lModule);
        return false;
    }
    if (!lList[lModule]->IsEmpty() && lLesson < lList[lModule]->Count() - 1) {
        aModuleAndLesson.Lesson = std::max(lLesson + 1, 0);
        return true;
    }
    for (int lNext = lModule + 1; lNext < lList.Count(); ++lNext) {
        if (!lList[lNext]->IsEmpty()) {
            aModuleAndLesson = {lNext, 0};
            return true;
        }
    }
    return false;
}

void tCourse::PrepareNewLesson(tCourseLesson& aLesson, tExerciseID aExerciseID) const
{
    aLesson.SetExerciseID(aExerciseID);
    UpdateLessonSetup(aLesson);
    if (auto* lSetup = dynamic_cast<tChordExSetup*>(aLesson.ExSetup().get()))
        lSetup->VerifySelectedChords();
}

void tCourse::AssignCourseToneDefinitions(tCourseLesson& aLesson) const
{
    const tToneDefinitionType lType = aLesson.GetToneDefinitionType();
    if (OwnToneLibrary() && lType != tToneDefinitionType::tdtNone)
        aLesson.ExSetup()->AsPitch()->SetToneDefinitionList(OwnToneLibrary()->GetToneDefinitionList(lType));
}

void tCourse::UpdateLessonSetup(tCourseLesson& aLesson) const
{
    if (!aLesson.ExSetup())
        return;
    AssignCourseToneDefinitions(aLesson);

    const tExerciseID lExercise = aLesson.GetExerciseID();
    tExPermissions& lPermissions = aLesson.ExSetup()->Permissions();
    const bool lIsMelody = ExerciseSetupTypeOf(lExercise) == tExerciseSetupType::xstMelody;
    if (lIsMelody)
        SetMelodyInputs(lPermissions, lExercise);
    const bool lHasAutoAnswer = lPermissions.Available(lsAutoAnswer);
    if (lHasAutoAnswer) {
        Force(lPermissions, lsAutoAnswer, false);
        lPermissions.SetAutoEvaluateType(lExercise == excIntvalSing ? tAutoAnswerFileV6::aaToneCount
                                                                    : tAutoAnswerFileV6::aaDisabled);
    }
    Force(lPermissions, lsVoiceSoloing, false);
    if (lIsMelody || lHasAutoAnswer || lPermissions.Available(lsVoiceSoloing))
        lPermissions.UpdatePermissions();
}

tCourseLessonsChecked tCourse::CreateLessonsChecked() const
{
    tCourseLessonsChecked lSelection;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        for (const tModulePtr& lModule : GetModuleList(lExercise))
            lSelection.Modules[lExercise].push_back({.LessonChecked = std::vector<bool>(lModule->Count())});
    }
    return lSelection;
}

void tCourse::ImportLessonsFromCourse(const tFileCourse& aSource, const tCourseLessonsChecked& aSelection,
                                      int aTargetModuleIndex)
{
    Assert(IsMixed(), "tCourse.ImportLessonsFromCourse: Import only supported for mixed mode courses");
    Assert(&aSource != this, "tCourse.ImportLessonsFromCourse: A course cannot import from itself");
    Header()->LessonVersion = std::max(Header()->LessonVersion, aSource.Header()->LessonVersion);

    tCourseModuleList& lList = GetActiveModuleList();
    const bool lNeedsModule = aTargetModuleIndex < 0 && lList.Count() == 0;
    if (lNeedsModule)
        lList.AddModule(std::make_shared<tCourseModule>(0, excNone));
    const tModulePtr lTarget = lList[aTargetModuleIndex < 0 ? lList.Count() - 1 : aTargetModuleIndex];

    const std::vector<tLessonPtr> lImported = CopyChecked(aSource, aSelection, lList, lTarget);
    if (lNeedsModule && lTarget->IsEmpty())
        lList.RemoveModule(*lTarget);

    ImportCustomTones(aSource, aSource.CollectCustomToneIDs(&aSelection), lImported);
    ImportScores(aSource, aSource.CollectScoreIDs(&aSelection), lImported);
}

void tCourse::ImportCustomTones(const tFileCourse& aSource, const tToneLibraryIDs& aIDs,
                                const std::vector<tLessonPtr>& aImported)
{
    // A source without a library of its own means the current one, whose ids say nothing in the library of this course.
    const tToneLibrary* lSourceLibrary = aSource.OwnToneLibrary();
    if (!lSourceLibrary && OwnToneLibrary())
        lSourceLibrary = gToneLibrary.get();

    const bool lMerges = lSourceLibrary && aIDs.Count() > 0;
    tToneLibraryRemap lRemap;
    if (lMerges)
        EnsureOwnToneLibrary().MergeToneLibrary(*lSourceLibrary, aIDs, lRemap);

    for (const tLessonPtr& lLesson : aImported) {
        tChordExSetup* lSetup = CustomTonesSetup(*lLesson);
        if (!lSetup)
            continue;
        lSetup->SetToneDefinitionList(nullptr);  // the copy must not go on using the source's list
        AssignCourseToneDefinitions(*lLesson);
        if (lMerges)
            lSetup->RemapCustomIndexes(lRemap.GetRemap(lLesson->GetToneDefinitionType()));
    }
}

void tCourse::ImportScores(const tFileCourse& aSource, const tScoreIDSet& aIDs,
                           const std::vector<tLessonPtr>& aImported)
{
    tScoreList lCopies;
    for (const tScoreID lID : aIDs) {
        if (const auto lScore = aSource.ScoreLibrary() ? aSource.ScoreLibrary()->GetScoreByUniqueID(lID) : nullptr)
            lCopies.Add(AddCopyOfScore(*lScore));
        else
            WarnInternal("tCourse.ImportLessonsFromCourse: Score not found ScoreID:%u", lID);
    }
    for (const tLessonPtr& lLesson : aImported) {
        if (tLessonScoreRefList* lReferences = ScoreReferences(*lLesson))
            lReferences->ReplaceScores(lCopies);
    }
}
