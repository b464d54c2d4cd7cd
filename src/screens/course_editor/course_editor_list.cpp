// The course editor's list of modules and lessons, and its commands. Each command changes the course first and then
// adjusts the items, so that expansions and the selection survive.

#include "controls/lists/list_box.h"
#include "controls/windows/actions.h"
#include "foundation/dialogs.h"
#include "foundation/prog_str.h"
#include "questions/strings.h"
#include "screens/course_editor/course_editor_form.h"
#include "screens/course_editor/course_properties_frame.h"
#include "screens/course_editor/lesson_list_items.h"
#include "screens/course_editor/lesson_properties_frame.h"
#include "screens/course_editor/lesson_selector_frame.h"
#include "screens/strings.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

/// The expander area of a module item.
constexpr int cExpanderWidth = 30;

QString CopyTitle(const QString& aTitle)
{
    return OSFormat("%s (%s)", aTitle, ProgStr(str::CopySuffix));
}

}  // namespace

void tCourseEditorForm::RebuildLessonList()
{
    // Rows die here: the lesson in edit goes back into the course first
    SetLessonInEdit(nullptr);
    fLessonList->setUpdatesEnabled(false);
    fLessonList->Clear();
    tCourse& lCourse = fVMCourseEditor->Course();
    const tExerciseID lActivity = GetSelectedActivity();
    lCourse.SetActiveExerciseID(lActivity);
    for (const tModulePtr& lModule : lCourse.GetActiveModuleList())
        NewModuleItem(lModule);
    if (tListBoxItemCourseModule* lSelected = FindModuleItem(fVMCourseEditor->SelectedModule(lActivity))) {
        if (lSelected->CanExpand())
            ExpandModule(lSelected);
        fLessonList->SetSelected(lSelected);
    }
    UpdateColumnWidths();
    fLessonList->setUpdatesEnabled(true);
    fLessonListHint->setVisible(fLessonList->Count() == 0);
    ListChange();
}

void tCourseEditorForm::UpdateAllItems()
{
    for (tListBoxItem* lItem : fLessonList->Items()) {
        if (auto* lModule = dynamic_cast<tListBoxItemCourseModule*>(lItem))
            lModule->UpdateFromModule();
        else if (auto* lLesson = dynamic_cast<tListBoxItemCourseLesson*>(lItem))
            lLesson->UpdateFromLesson(true);
    }
}

void tCourseEditorForm::UpdateColumnWidths()
{
    if (fModuleColumns && fLessonColumns)
        tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(fLessonList, {fModuleColumns.get(), fLessonColumns.get()});
}

tListBoxItemCourseLesson* tCourseEditorForm::InsertLessonItem(const tLessonPtr& aLesson, int aListPosition)
{
    auto* lItem = new tListBoxItemCourseLesson(fLessonList, *fLessonColumns, aLesson);
    fLessonList->MoveItem(lItem, aListPosition);
    return lItem;
}

void tCourseEditorForm::ExpandModule(tListBoxItemCourseModule* aItem)
{
    if (aItem->IsExpanded())
        return;
    const int lPosition = fLessonList->IndexOf(aItem);
    for (const tLessonPtr& lLesson : *aItem->Module())
        InsertLessonItem(lLesson, lPosition + 1 + lLesson->LessonIndex());
    aItem->SetIsExpanded(true);
    UpdateColumnWidths();
}

void tCourseEditorForm::CollapseModule(tListBoxItemCourseModule* aItem)
{
    const int lPosition = fLessonList->IndexOf(aItem);
    const QSignalBlocker lQuiet(fLessonList);
    // The lesson in edit may be among the rows that go
    if (fLessonItemInEdit && fLessonItemInEdit->Lesson()->ModuleIndex() == aItem->Module()->ModuleIndex())
        SetLessonInEdit(nullptr);
    fLessonList->SetSelected(nullptr);
    while (lPosition + 1 < fLessonList->Count()
           && dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Item(lPosition + 1)) == nullptr)
        fLessonList->DeleteItem(fLessonList->Item(lPosition + 1));
    aItem->SetIsExpanded(false);
    fLessonList->SetSelected(aItem);
    UpdateColumnWidths();
}

void tCourseEditorForm::GetSelectedItems(tListBoxItemCourseModule*& aModuleItem,
                                         tListBoxItemCourseLesson*& aLessonItem) const
{
    aModuleItem = nullptr;
    aLessonItem = nullptr;
    tListBoxItem* lSelected = fLessonList->Selected();
    if (auto* lLesson = dynamic_cast<tListBoxItemCourseLesson*>(lSelected)) {
        aLessonItem = lLesson;
        for (int lIndex = fLessonList->IndexOf(lLesson) - 1; lIndex >= 0 && !aModuleItem; --lIndex)
            aModuleItem = dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Item(lIndex));
        Assert(aModuleItem != nullptr, "tCourseEditorForm.GetSelectedItems: No module found above selected lesson");
        Assert(aModuleItem->Module()->ModuleIndex() == lLesson->Lesson()->ModuleIndex(),
               "tCourseEditorForm.GetSelectedItems: SelectedLesson.ModuleID<>ModuleAbove.ModuleID");
    } else {
        aModuleItem = dynamic_cast<tListBoxItemCourseModule*>(lSelected);
    }
}

int tCourseEditorForm::NextModuleItemIndex(const tListBoxItem* aItem) const
{
    if (!aItem)
        return -1;
    for (int lIndex = fLessonList->IndexOf(aItem) + 1; lIndex < fLessonList->Count(); ++lIndex)
        if (dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Item(lIndex)))
            return lIndex;
    return -1;
}

tListBoxItemCourseModule* tCourseEditorForm::FindModuleItem(int aModuleIndex) const
{
    for (tListBoxItemCourseModule* lItem : fLessonList->ItemsOfType<tListBoxItemCourseModule>())
        if (lItem->Module()->ModuleIndex() == aModuleIndex)
            return lItem;
    return nullptr;
}

void tCourseEditorForm::EnableItemActions(bool aLessonSelected, bool aModuleSelected)
{
    for (const char* lName :
         {"Action_ModuleRename", "Action_ModuleClone", "Action_ModuleDelete", "Action_ModuleUp", "Action_ModuleDown"})
        Action(lName)->setEnabled(aModuleSelected);
    for (const char* lName : {"Action_LessonClone", "Action_LessonDelete", "Action_LessonUp", "Action_LessonDown"})
        Action(lName)->setEnabled(aLessonSelected);
}

void tCourseEditorForm::ListChange()
{
    tListBoxItem* lSelected = fLessonList->Selected();
    if (auto* lLesson = dynamic_cast<tListBoxItemCourseLesson*>(lSelected)) {
        if (lLesson != fLessonItemInEdit)
            SetLessonInEdit(lLesson);
        EnableItemActions(true, false);
        return;
    }
    SetLessonInEdit(nullptr);
    if (auto* lModule = dynamic_cast<tListBoxItemCourseModule*>(lSelected)) {
        fVMCourseEditor->SetSelectedModule(GetSelectedActivity(), lModule->Module()->ModuleIndex());
        EnableItemActions(false, true);
    } else {
        EnableItemActions(false, false);
    }
}

tListBoxItemCourseModule* tCourseEditorForm::NewModuleItem(const tModulePtr& aModule)
{
    auto* lItem = new tListBoxItemCourseModule(fLessonList, *fModuleColumns, aModule);
    lItem->installEventFilter(this);
    // The row that was double-clicked is renamed, even when a click since has selected another
    connect(lItem, &tListBoxItem::OnDblClick, this, [this, lItem = QPointer(lItem)] {
        fDeferred.After(300, [this, lItem] {
            if (lItem)
                Guarded("tCourseEditorForm.RenameModule", [&] { RenameModule(lItem); });
        });
    });
    return lItem;
}

void tCourseEditorForm::ListMouseClick(tListBoxItem* aItem)
{
    const int lX = fLastPressX;
    if (dynamic_cast<tListBoxItemCourseLesson*>(aItem)
        || (dynamic_cast<tListBoxItemCourseModule*>(aItem) && lX <= cExpanderWidth))
        ListItemClick(aItem);
}

void tCourseEditorForm::ListItemClick(tListBoxItem* aItem)
{
    if (dynamic_cast<tListBoxItemCourseLesson*>(aItem)) {
        CheckSaveLesson();
    } else if (auto* lModule = dynamic_cast<tListBoxItemCourseModule*>(aItem); lModule && lModule->CanExpand()) {
        if (lModule->IsExpanded())
            CollapseModule(lModule);
        else
            ExpandModule(lModule);
    }
}

void tCourseEditorForm::ListKeyDown(QKeyEvent* aEvent, bool& aHandled)
{
    auto* lModule = dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Selected());
    if (!lModule || !lModule->CanExpand())
        return;
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (lModule->IsExpanded())
            CollapseModule(lModule);
        else
            ExpandModule(lModule);
        break;
    case Qt::Key_Left:
        if (lModule->IsExpanded()) {
            CollapseModule(lModule);
            aHandled = true;
        }
        break;
    case Qt::Key_Right:
        if (!lModule->IsExpanded()) {
            ExpandModule(lModule);
            aHandled = true;
        }
        break;
    default: break;
    }
}

// Modules

void tCourseEditorForm::NewModule()
{
    CheckSaveLesson();
    tListBoxItemCourseModule* lModuleItem = nullptr;
    tListBoxItemCourseLesson* lLessonItem = nullptr;
    GetSelectedItems(lModuleItem, lLessonItem);
    const int lNextPosition = NextModuleItemIndex(lModuleItem);
    tCourseModuleList& lList = fVMCourseEditor->Course().GetActiveModuleList();
    auto lModule = std::make_shared<tCourseModule>(0, lList.ExerciseID());
    if (lNextPosition < 0) {
        lList.AddModule(lModule);
    } else {
        auto* lNext = static_cast<tListBoxItemCourseModule*>(fLessonList->Item(lNextPosition));
        lList.InsertModule(lNext->Module()->ModuleIndex(), lModule);
    }
    auto* lItem = NewModuleItem(lModule);
    if (lNextPosition >= 0)
        fLessonList->MoveItem(lItem, lNextPosition);
    fLessonList->SetSelected(lItem);
    fLessonListHint->hide();
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::RenameModule(tListBoxItemCourseModule* aItem)
{
    auto* lItem = aItem ? aItem : dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Selected());
    if (!lItem) {
        WarnInternal("tCourseEditorForm.RenameModule: Selected not tListBoxItemModule");
        return;
    }
    const QString lOwnTitle = lItem->Module()->OwnTitle();
    // A module without a title of its own proposes none: its empty field shows in grey the title that it keeps
    const QString lHint = lOwnTitle.isEmpty() ? lItem->Module()->GetTitle() : QString();
    OSInputQuery(ProgStr(str::RenameModule), QString(), lOwnTitle, lHint,
                 fDeferred.Bind([this, lItem = QPointer(lItem), lOwnTitle](bool aConfirmed, const QString& aText) {
                     if (!aConfirmed || !lItem || aText == lOwnTitle)
                         return;
                     lItem->Module()->SetOwnTitle(aText);
                     lItem->UpdateFromModule();
                     fVMCourseEditor->SetCourseChanged(true);
                 }));
}

void tCourseEditorForm::CloneModule()
{
    auto* lItem = dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Selected());
    if (!lItem) {
        WarnInternal("tCourseEditorForm.CloneModule: Selected not tListBoxItemModule");
        return;
    }
    CheckSaveLesson();
    const int lNextPosition = NextModuleItemIndex(lItem);
    tModulePtr lCopy = lItem->Module()->CreateCopy();
    if (!lCopy->OwnTitle().isEmpty())
        lCopy->SetOwnTitle(CopyTitle(lCopy->OwnTitle()));
    fVMCourseEditor->Course().GetActiveModuleList().InsertModule(lItem->Module()->ModuleIndex() + 1, lCopy);
    auto* lCopyItem = NewModuleItem(lCopy);
    if (lNextPosition >= 0)
        fLessonList->MoveItem(lCopyItem, lNextPosition);
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::DeleteSelectedModule()
{
    auto* lItem = dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Selected());
    if (!lItem) {
        WarnInternal("tCourseEditorForm.DeleteModule: Selected not tListBoxItemModule");
        return;
    }
    if (lItem->Module()->IsEmpty()) {
        RemoveModule(lItem);
        return;
    }
    OSMessageDialogModal(tOSMessageType::omtGeneral,
                         OSFormat(ProgStr(str::DeleteModuleQuestion), lItem->Module()->Count()),
                         ProgStr(str::DeleteCannotBeUndone), cButtonsYesNo, tDialogType::mtConfirmation,
                         [this, lItem = QPointer(lItem)](tModalResult aResult) {
                             if (aResult == tModalResult::mrYes && lItem)
                                 RemoveModule(lItem);
                         });
}

void tCourseEditorForm::RemoveModule(tListBoxItemCourseModule* aItem)
{
    if (aItem->IsExpanded())
        CollapseModule(aItem);
    SetLessonInEdit(nullptr);
    const QSignalBlocker lQuiet(fLessonList);
    fVMCourseEditor->Course().GetActiveModuleList().RemoveModule(*aItem->Module());
    fLessonList->SetSelected(nullptr);
    fLessonList->DeleteItem(aItem);
    UpdateAllItems();
    fLessonListHint->setVisible(fLessonList->Count() == 0);
    EnableItemActions(false, false);
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::MoveSelectedModule(int aStep)
{
    if (!dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Selected())) {
        WarnInternal(aStep < 0 ? "tCourseEditorForm.MoveModuleUp: Selected not tListBoxItemModule"
                               : "tCourseEditorForm.MoveModuleDown: Selected not tListBoxItemModule");
        return;
    }
    MoveSelectedItem(aStep);
}

void tCourseEditorForm::MoveModule(int aSrcIndex, int aDstIndex)
{
    tListBoxItemCourseModule* lSource = FindModuleItem(aSrcIndex);
    Assert(lSource != nullptr, "tCourseEditorForm.MoveModule: SrcModuleID not found: %d", aSrcIndex);
    const bool lSourceExpanded = lSource->IsExpanded();
    if (lSourceExpanded)
        CollapseModule(lSource);
    tListBoxItemCourseModule* lDestination = FindModuleItem(aDstIndex);
    Assert(lDestination != nullptr, "tCourseEditorForm.MoveModule: DstModuleID not found: %d", aDstIndex);
    const bool lDestinationExpanded = lDestination->IsExpanded();
    if (lDestinationExpanded)
        CollapseModule(lDestination);
    const int lDestinationPosition = fLessonList->IndexOf(lDestination);
    const QSignalBlocker lQuiet(fLessonList);
    fVMCourseEditor->Course().GetActiveModuleList().MoveModule(aSrcIndex, aDstIndex);
    fLessonList->MoveItem(lSource, lDestinationPosition);
    if (lSourceExpanded)
        ExpandModule(lSource);
    if (lDestinationExpanded)
        ExpandModule(lDestination);
    fLessonList->SetSelected(lSource);
    fVMCourseEditor->SetSelectedModule(GetSelectedActivity(), lSource->Module()->ModuleIndex());
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
}

// Lessons

void tCourseEditorForm::AddLesson()
{
    tCourse& lCourse = fVMCourseEditor->Course();
    tCourseModuleList& lList = lCourse.GetActiveModuleList();
    auto lLesson = std::make_shared<tCourseLesson>(lList.ExerciseID());
    lCourse.UpdateLessonSetup(*lLesson);
    if (fLessonList->Count() > 0) {
        CheckSaveLesson();
        tListBoxItemCourseModule* lModuleItem = nullptr;
        tListBoxItemCourseLesson* lLessonItem = nullptr;
        GetSelectedItems(lModuleItem, lLessonItem);
        if (!lModuleItem) {
            for (tListBoxItemCourseModule* lItem : fLessonList->ItemsOfType<tListBoxItemCourseModule>())
                if (!lModuleItem && lItem->IsExpanded())
                    lModuleItem = lItem;
        }
        if (lModuleItem && lModuleItem->IsExpanded()) {
            tCourseModule& lModule = *lModuleItem->Module();
            const int lIndex = lLessonItem ? lLessonItem->Lesson()->LessonIndex() + 1 : lModule.Count();
            lModule.InsertLesson(lIndex, lLesson);
            InsertLessonItem(lLesson, fLessonList->IndexOf(lModuleItem) + 1 + lIndex)->Select();
        } else {
            if (!lModuleItem)
                lModuleItem = dynamic_cast<tListBoxItemCourseModule*>(fLessonList->Item(0));
            Assert(lModuleItem != nullptr, "tCourseEditorForm.AddLesson: first item not tListBoxItemCourseModule");
            lModuleItem->Module()->AddLesson(lLesson);
            lModuleItem->UpdateFromModule();
            ExpandModule(lModuleItem);
            fLessonList->Item(fLessonList->IndexOf(lModuleItem) + lModuleItem->Module()->Count())->Select();
        }
    } else {
        Assert(lList.Count() == 0,
               "tCourseEditorForm.AddLesson: Course.ModuleList.Count>0 but ListBox_LessonList.Count=0");
        auto lModule = std::make_shared<tCourseModule>(0, lList.ExerciseID());
        lList.AddModule(lModule);
        lModule->AddLesson(lLesson);
        auto* lItem = NewModuleItem(lModule);
        ExpandModule(lItem);
        fLessonList->Item(fLessonList->Count() - 1)->Select();
    }
    fLessonListHint->hide();
    // A new lesson is an edit: closing must not drop it unasked. The numbers below it have moved.
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::CloneLesson()
{
    auto* lItem = dynamic_cast<tListBoxItemCourseLesson*>(fLessonList->Selected());
    if (!lItem) {
        WarnInternal("tCourseEditorForm.CloneLesson: Selected not tListBoxItemLesson");
        return;
    }
    // The copy is of the stored lesson: what is still in edit stays with the original
    const tLessonPtr lOriginal = lItem->Lesson();
    auto lCopy = std::make_shared<tCourseLesson>(*lOriginal);
    if (!lCopy->OwnTitle().isEmpty())
        lCopy->SetOwnTitle(CopyTitle(lCopy->OwnTitle()));
    tListBoxItemCourseModule* lModuleItem = FindModuleItem(lOriginal->ModuleIndex());
    Assert(lModuleItem != nullptr, "tCourseEditorForm.CloneLesson: module item not found");
    lModuleItem->Module()->InsertLesson(lOriginal->LessonIndex() + 1, lCopy);
    InsertLessonItem(lCopy, fLessonList->IndexOf(lItem) + 1)->Select();
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::DeleteLesson()
{
    auto* lItem = dynamic_cast<tListBoxItemCourseLesson*>(fLessonList->Selected());
    if (!lItem) {
        WarnInternal("tCourseEditorForm.DeleteLesson: Selected not tListBoxItemLesson");
        return;
    }
    const tModalResult lAnswer =
        OSMessageDlg(tOSMessageType::omtGeneral, ProgStr(str::DeleteLessonQuestion),
                     '"' + lItem->Lesson()->GetNumberAndTitle() + '"', cButtonsYesNo, tDialogType::mtConfirmation);
    if (lAnswer != tModalResult::mrYes)
        return;
    SetLessonInEdit(nullptr);
    const tLessonPtr lLesson = lItem->Lesson();
    tListBoxItemCourseModule* lModuleItem = FindModuleItem(lLesson->ModuleIndex());
    Assert(lModuleItem != nullptr && lModuleItem->Module()->RemoveLesson(*lLesson) >= 0,
           "tCourseEditorForm.DeleteLesson: Lesson not found in Module");
    const QSignalBlocker lQuiet(fLessonList);
    fLessonList->SetSelected(nullptr);
    fLessonList->DeleteItem(lItem);
    if (lModuleItem->Module()->IsEmpty())
        lModuleItem->SetExpandValue(tExpandValue::evaNone);
    UpdateAllItems();
    EnableItemActions(false, false);
    fVMCourseEditor->SetCourseChanged(true);
}

void tCourseEditorForm::MoveLessonUp()
{
    if (!dynamic_cast<tListBoxItemCourseLesson*>(fLessonList->Selected())) {
        WarnInternal("tCourseEditorForm.MoveLessonUp: Selected not tListBoxItemLesson");
        return;
    }
    MoveSelectedItem(OSCtrlKeyDown() ? -100 : -1);
}

void tCourseEditorForm::MoveLessonDown()
{
    if (!dynamic_cast<tListBoxItemCourseLesson*>(fLessonList->Selected())) {
        WarnInternal("tCourseEditorForm.MoveLessonDown: Selected not tListBoxItemLesson");
        return;
    }
    MoveSelectedItem(OSCtrlKeyDown() ? 100 : 1);
}

void tCourseEditorForm::MoveSelectedItem(int aStep)
{
    tListBoxItemCourseModule* lModuleItem = nullptr;
    tListBoxItemCourseLesson* lLessonItem = nullptr;
    GetSelectedItems(lModuleItem, lLessonItem);
    const tCourseModuleList& lList = fVMCourseEditor->Course().GetActiveModuleList();
    if (lLessonItem) {
        const int lModule = lLessonItem->Lesson()->ModuleIndex();
        const int lIndex = lLessonItem->Lesson()->LessonIndex();
        int lTarget = lIndex + aStep;
        int lDestination = lModule;
        if (lTarget < 0) {
            lDestination = lModule - 1;
            if (lDestination >= 0)
                lTarget = lList[lDestination]->Count();
        } else if (lTarget >= lList[lModule]->Count()) {
            lTarget = 0;
            lDestination = lModule + 1;
        }
        if (lDestination >= 0 && lDestination < lList.Count())
            MoveLesson(lModule, lDestination, lIndex, lTarget);
    } else if (lModuleItem) {
        const int lModule = lModuleItem->Module()->ModuleIndex();
        if (lModule + aStep >= 0 && lModule + aStep < lList.Count())
            MoveModule(lModule, lModule + aStep);
    }
}

void tCourseEditorForm::MoveLesson(int aSrcModule, int aDstModule, int aSrcIndex, int aDstIndex)
{
    tListBoxItemCourseModule* lSourceItem = FindModuleItem(aSrcModule);
    Assert(lSourceItem != nullptr, "tCourseEditorForm.MoveLesson: SrcModuleID not found: %d", aSrcModule);
    Assert(lSourceItem->IsExpanded(), "tCourseEditorForm.MoveLesson: lSrcModuleItem not expanded");
    const int lSourcePosition = fLessonList->IndexOf(lSourceItem);
    auto* lItem = dynamic_cast<tListBoxItemCourseLesson*>(fLessonList->Item(lSourcePosition + aSrcIndex + 1));
    Assert(lItem != nullptr, "tCourseEditorForm.MoveLesson: lItem not tListBoxItemCourseLesson: %d",
           lSourcePosition + aSrcIndex + 1);
    Assert(lItem->Lesson()->LessonIndex() == aSrcIndex,
           "tCourseEditorForm.MoveLesson: lSrcLessonItem.Lesson.IndexInModule<>aSrcLessonID");
    SetLessonInEdit(nullptr);
    const QSignalBlocker lQuiet(fLessonList);
    if (aSrcModule == aDstModule) {
        lSourceItem->Module()->MoveLesson(aSrcIndex, aDstIndex);
        fLessonList->MoveItem(lItem, lSourcePosition + 1 + aDstIndex);
    } else {
        tListBoxItemCourseModule* lDestinationItem = FindModuleItem(aDstModule);
        Assert(lDestinationItem != nullptr, "tCourseEditorForm.MoveLesson: DstModuleID not found: %d", aDstModule);
        const tLessonPtr lLesson = lSourceItem->Module()->ExtractLesson(*lItem->Lesson());
        // A module without lessons has no rows to open: mark it open, so that its rows and its state agree
        if (!lDestinationItem->IsExpanded()) {
            if (lDestinationItem->Module()->IsEmpty()) {
                lDestinationItem->SetExpandValue(tExpandValue::evaExpanded);
            } else {
                ExpandModule(lDestinationItem);
            }
        }
        lDestinationItem->Module()->InsertLesson(aDstIndex, lLesson);
        fLessonList->MoveItem(lItem, fLessonList->IndexOf(lDestinationItem) + 1 + aDstIndex
                                         - (aSrcModule < aDstModule ? 1 : 0));
        if (lSourceItem->Module()->IsEmpty())
            lSourceItem->SetExpandValue(tExpandValue::evaNone);
    }
    fLessonList->SetSelected(lItem);
    UpdateAllItems();
    fVMCourseEditor->SetCourseChanged(true);
    ListChange();
}
