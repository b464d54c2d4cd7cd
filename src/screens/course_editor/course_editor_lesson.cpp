// The lesson in edit: a copy of the selected lesson, shown in the lesson properties and the embedded setup editor,
// which goes back into the course when editing moves on and differs from the stored lesson.

#include "controls/inputs/combo_box.h"
#include "courses/strings.h"
#include "foundation/dialogs.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "library/tones/tone_library.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/course_editor/course_editor_form.h"
#include "screens/course_editor/course_properties_frame.h"
#include "screens/course_editor/lesson_list_items.h"
#include "screens/course_editor/lesson_properties_frame.h"
#include "screens/course_editor/lesson_selector_frame.h"
#include "screens/strings.h"

#include <QLabel>

using enum tExerciseID;

namespace {

bool SetupsDiffer(const tCourseLesson& aCopy, const tCourseLesson& aStored)
{
    const std::shared_ptr<tExSetupBase>& lCopy = aCopy.ExSetup();
    const std::shared_ptr<tExSetupBase>& lStored = aStored.ExSetup();
    if (!lCopy || !lStored)
        return static_cast<bool>(lCopy) != static_cast<bool>(lStored);
    return lCopy->ExerciseSetupType() != lStored->ExerciseSetupType() || !lCopy->IsEqual(*lStored);
}

/// The tones that the course's lessons use as they would be stored, to tell whether the music library changed them.
QByteArray ToneLibrarySnapshot(const tToneLibrary* aLibrary)
{
    const tToneLibrary* lLibrary = aLibrary;
    if (!lLibrary)
        return {};
    tStreamWriter lStream;
    lLibrary->SaveToStream(lStream, tLessonVersion::lv71);
    return lStream.Data();
}

}  // namespace

void tCourseEditorForm::SetLessonInEdit(tListBoxItemCourseLesson* aItem)
{
    CheckSaveLesson();
    // The frames hold the copy: they let go of it before it goes
    if (fLessonPropertiesFrame)
        fLessonPropertiesFrame->Unbind();
    fLessonDeferred.CancelAll();
    fLessonCopyInEdit.reset();
    fLessonInEdit.reset();
    fLessonItemInEdit = aItem;

    const bool lHasSetup = aItem && aItem->Lesson()->ExSetup();
    fExSetupArea->setVisible(lHasSetup);
    fInstructions->setVisible(aItem && !lHasSetup);
    fLessonPropertiesArea->setVisible(aItem);
    fLessonActivityCombo->setVisible(aItem);
    if (fExSetupFrame && !lHasSetup)
        fExSetupFrame->hide();
    if (!aItem)
        return;

    fLessonInEdit = aItem->Lesson();
    fLessonCopyInEdit = std::make_unique<tCourseLesson>(*fLessonInEdit);
    fLessonCopyInEdit->SetLessonIndex(fLessonInEdit->LessonIndex());
    tCourse& lCourse = fVMCourseEditor->Course();
    fLessonActivityCombo->setVisible(lCourse.IsMixed());
    disconnect(fLessonActivityCombo, &tCtrlComboBox::OnSelectionChanged, this, nullptr);
    fLessonActivityCombo->SetItemIndex(ActivityPosition(fLessonCopyInEdit->GetExerciseID()) - 1);
    ConnectGuarded(fLessonActivityCombo, &tCtrlComboBox::OnSelectionChanged, this,
                   "tCourseEditorForm.ComboBox_LessonActivityChange", [this] { LessonActivityChange(); });
    fVMCourseEditor->SetSelectedModule(GetSelectedActivity(), fLessonInEdit->ModuleIndex());
    if (fLessonCopyInEdit->ExSetup())
        ShowExSetupFrame();
    if (!fLessonPropertiesFrame) {
        fLessonPropertiesFrame = new tLessonPropertiesFrame(fLessonPropertiesArea);
        fLessonPropertiesFrame->OnPagesChanged = [this] { LayoutContent(); };
    }
    fLessonPropertiesFrame->DoShow(fLessonPropertiesArea, fLessonCopyInEdit.get(),
                                   lCourse.GetActiveModuleList()[fLessonInEdit->ModuleIndex()], !lCourse.IsMixed());
}

void tCourseEditorForm::CheckSaveLesson()
{
    if (!fLessonItemInEdit && !fLessonInEdit)
        return;
    Assert(fLessonCopyInEdit != nullptr, "tCourseEditorForm.CheckSaveLesson: fLessonCopyInEdit not assigned");
    const bool lSetupsDiffer = SetupsDiffer(*fLessonCopyInEdit, *fLessonInEdit);
    if (fLessonPropertiesFrame)
        fLessonPropertiesFrame->SaveDataToLesson();
    if (fLessonCopyInEdit->GetExerciseID() != fLessonInEdit->GetExerciseID() || lSetupsDiffer
        || !fLessonCopyInEdit->IsEqual(*fLessonInEdit)) {
        fVMCourseEditor->SetCourseChanged(true);
        const int lLessonIndex = fLessonInEdit->LessonIndex();
        fLessonInEdit->Assign(*fLessonCopyInEdit, true);
        fLessonInEdit->SetLessonIndex(lLessonIndex);
        if (fLessonItemInEdit)
            fLessonItemInEdit->UpdateFromLesson(true);
    }
}

void tCourseEditorForm::LessonActivityChange()
{
    if (fIsUpdating || fLessonActivityCombo->ItemIndex() < 0)
        return;
    Assert(fLessonItemInEdit != nullptr,
           "tCourseEditorForm.ComboBox_LessonActivityChange: fLessonItemInEdit not assigned");
    const tExerciseID lStored = fLessonInEdit->GetExerciseID();
    const auto lNew = static_cast<tExerciseID>(fLessonActivityCombo->GetSelectedID());
    if (lStored != excNone && ExerciseSetupTypeOf(lStored) != ExerciseSetupTypeOf(lNew)) {
        const tModalResult lAnswer =
            OSMessageDlg(tOSMessageType::omtGeneral, ProgStr(str::ChangeLessonExercise),
                         ProgStr(str::DoYouWantToContinue), cButtonsYesNo, tDialogType::mtConfirmation);
        if (lAnswer != tModalResult::mrYes) {
            fLessonDeferred.After(50, [this, lStored] {
                if (fLessonActivityCombo->GetSelectedID() != Ord(lStored)) {
                    const QSignalBlocker lQuiet(fLessonActivityCombo);
                    fLessonActivityCombo->SelectItemByID(Ord(lStored));
                }
            });
            return;
        }
    }
    ExerciseIdChanged(lNew);
}

void tCourseEditorForm::ExerciseIdChanged(tExerciseID aExercise)
{
    auto* lSelected = fLessonList->Selected();
    Assert(lSelected != nullptr, "tCourseEditorForm.ExerciseIdChanged: Selected not assigned");
    Assert(dynamic_cast<tListBoxItemCourseLesson*>(lSelected) != nullptr,
           "tCourseEditorForm.ExerciseIdChanged: Selected not tListBoxItemLesson");
    Assert(fLessonCopyInEdit != nullptr, "tCourseEditorForm.ExerciseIdChanged: fLessonCopyInEdit not assigned");
    const tExerciseID lBefore = fLessonCopyInEdit->GetExerciseID();
    if (lBefore == aExercise)
        return;
    fVMCourseEditor->Course().PrepareNewLesson(*fLessonCopyInEdit, aExercise);
    if (fLessonPropertiesFrame)
        fLessonPropertiesFrame->ExerciseIDChanged(lBefore == excNone);
    ShowExSetupFrame();
    fExSetupArea->setVisible(fLessonCopyInEdit->ExSetup() != nullptr);
    fInstructions->hide();
    CheckSaveLesson();
}

void tCourseEditorForm::ShowExSetupFrame()
{
    if (!fLessonCopyInEdit || !fLessonCopyInEdit->ExSetup())
        return;
    if (!fExSetupFrame)
        fExSetupFrame = new tExSetupMainFrame(fKernel, *this, fExSetupArea);
    fExSetupFrame->LibraryHooks = WatchedLibraryHooks();
    fExSetupFrame->ShowIt(fExSetupArea, tExSetupShowMode::exmCourseEditor, fLessonCopyInEdit->ExSetup(),
                          fExSetupPresets);
    fExSetupFrame->SetMinimizeHeight(false);
    fExSetupFrame->CopyScoreToLibraryEvent = [this](const tLibScore& aScore) {
        // Scores chosen for a lesson travel with the course file
        return fVMCourseEditor->Course().AddCopyOfScore(aScore);
    };
    fExSetupFrame->OnExSetupSettingChanged = [this](tExSetupSettingID aSetting, int aValue) {
        Guarded("tCourseEditorForm.DoScoreQuestionListChanged", [&] { DoScoreQuestionListChanged(aSetting, aValue); });
    };
    fExSetupFrame->ParentPositionChanged(fExSetupArea->size());
    fExSetupArea->show();
}

void tCourseEditorForm::ExSetupAreaResized()
{
    if (fExSetupFrame && fExSetupFrame->isVisible())
        fExSetupFrame->ParentPositionChanged(fExSetupArea->size());
}

tExSetupLibraryHooks tCourseEditorForm::WatchedLibraryHooks()
{
    tExSetupLibraryHooks lHooks = LibraryHooks;
    if (LibraryHooks.EditToneList)
        lHooks.EditToneList = [this, lEdit = LibraryHooks.EditToneList](tToneDefinitionList& aList) {
            // The tones that the lessons use go into the course file: an edit of them is an edit of the course. A
            // course without tones of its own uses the user's, which are kept as the music library keeps them.
            tCourse& lCourse = fVMCourseEditor->Course();
            tToneLibrary* const lLibrary = lCourse.OwnToneLibrary() ? lCourse.OwnToneLibrary() : gToneLibrary.get();
            const QByteArray lBefore = ToneLibrarySnapshot(lLibrary);
            lEdit(aList);
            if (ToneLibrarySnapshot(lLibrary) != lBefore)
                fVMCourseEditor->SetCourseChanged(true);
            if (lLibrary && lLibrary == gToneLibrary.get() && lLibrary->GetIsChanged())
                lLibrary->SaveToFile(gPath.ChordFile());
        };
    return lHooks;
}

void tCourseEditorForm::DoScoreQuestionListChanged(tExSetupSettingID aSetting, int aValue)
{
    Assert(fLessonCopyInEdit != nullptr,
           "tCourseEditorForm.DoScoreQuestionListChanged: fLessonCopyInEdit not assigned");
    if (aSetting == tExSetupSettingID::ecsGRPMusicalMaterial) {
        if (fLessonPropertiesFrame)
            fLessonPropertiesFrame->DoValueChanged(Ord(tLessonSettingID::lsiOptionsPage));
    } else if (aSetting == tExSetupSettingID::ecsLibraryQuestionList) {
        tScoreLibExSetup* lSetup = fLessonCopyInEdit->ExSetup() ? fLessonCopyInEdit->ExSetup()->AsScoreLib() : nullptr;
        Assert(lSetup != nullptr,
               "tCourseEditorForm.DoScoreQuestionListChanged: fLessonCopyInEdit.ExSetup not tScoreLibExSetup");
        const int lNow = lSetup->ScoreReferenceList().Count();
        const int lBefore = lNow - aValue;
        // A question count that the teacher set apart from the number of scores is the teacher's
        if (lBefore == 0 || lBefore == fLessonCopyInEdit->QuestionsInLesson()) {
            fLessonCopyInEdit->SetQuestionsInLesson(lNow == 0 ? 10 : lNow);
            if (fLessonPropertiesFrame)
                fLessonPropertiesFrame->DoValueChanged(Ord(tLessonSettingID::lsiQuestionsPage));
        }
    }
}
