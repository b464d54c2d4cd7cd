#include "screens/course_editor/lesson_selector_frame.h"

#include "cloud/strings.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/windows/html_panel.h"
#include "controls/windows/standard_dialogs.h"
#include "courses/catalog/course_cache.h"
#include "courses/catalog/standard_courses.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "questions/setups/ex_setup_base.h"
#include "screens/course_editor/vm_course_editor.h"
#include "screens/strings.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

using enum tExerciseID;

namespace {

enum tTreeRole { cRoleKind = Qt::UserRole, cRoleExercise, cRoleModule, cRoleLesson };
enum tTreeKind { cExerciseItem, cModuleItem, cLessonItem };

QTreeWidgetItem* NewTreeItem(const QString& aText, tTreeKind aKind, tExerciseID aExercise, int aModule, int aLesson)
{
    auto* lItem = new QTreeWidgetItem(QStringList(aText));
    // Check marks flow downwards only: a parent does not follow its children
    lItem->setFlags((lItem->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    lItem->setCheckState(0, Qt::Unchecked);
    lItem->setData(0, cRoleKind, aKind);
    lItem->setData(0, cRoleExercise, Ord(aExercise));
    lItem->setData(0, cRoleModule, aModule);
    lItem->setData(0, cRoleLesson, aLesson);
    return lItem;
}

}  // namespace

tCourseLessonSelectorFrame::tCourseLessonSelectorFrame(QWidget* aParent) : QWidget(aParent), AskFileName(OSFileDialog)
{
    setObjectName("Rectangle_Main");
    resize(cDesignSize);
    setAutoFillBackground(true);
    setPalette(LightPalette());
    SetBackgroundColor(this, 0xFFF4F4F4);
    auto* lColumn = new QVBoxLayout(this);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->addWidget(CreateTopBar());
    CreateCourseChoice();
    lColumn->addWidget(fCourseChoice, 1);
    CreateLessonChoice();
    lColumn->addWidget(fLessonChoice, 1);

    ConnectGuarded(fInsertButton, &QPushButton::clicked, this, "tCourseLessonSelectorFrame.Button_InsertClick",
                   [this] { Button_InsertClick(); });
    ConnectGuarded(fCancelButton, &QPushButton::clicked, this, "tCourseLessonSelectorFrame.Button_CancelClick",
                   [this] { Button_CancelClick(); });
    ConnectGuarded(fBrowseButton, &QPushButton::clicked, this, "tCourseLessonSelectorFrame.Button_BrowseClick",
                   [this] { Button_BrowseClick(); });
    ConnectGuarded(fTree, &QTreeWidget::itemChanged, this, "tCourseLessonSelectorFrame.TreeView_FullCourseChangeCheck",
                   [this](QTreeWidgetItem* aItem) { TreeChangeCheck(aItem); });
    ConnectGuarded(fTree, &QTreeWidget::currentItemChanged, this,
                   "tCourseLessonSelectorFrame.TreeView_FullCourseChange",
                   [this](QTreeWidgetItem* aItem) { ShowLessonInfo(aItem); });
    fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tCourseLessonSelectorFrame.Create");
    FillCourseList();
    hide();
}

QWidget* tCourseLessonSelectorFrame::CreateTopBar()
{
    auto* lTopBar = new QWidget(this);
    lTopBar->setObjectName("Rectangle_TopBar");
    lTopBar->setFixedHeight(42);
    SetBackgroundColor(lTopBar, 0xFF9D9D9D);
    auto* lTopRow = new QHBoxLayout(lTopBar);
    lTopRow->setContentsMargins(14, 4, 8, 4);
    fTitleLabel = new QLabel(lTopBar);
    fTitleLabel->setObjectName("Label_Title");
    SetFontSize(fTitleLabel, 18);
    SetTextColor(fTitleLabel, 0xFFFFFFFF);
    fCancelButton = new QPushButton(lTopBar);
    fCancelButton->setObjectName("Button_Cancel");
    fInsertButton = new QPushButton(lTopBar);
    fInsertButton->setObjectName("Button_Insert");
    for (QPushButton* lButton : {fCancelButton, fInsertButton}) {
        lButton->setAutoDefault(false);
        lButton->setMinimumWidth(100);
    }
    SetButtonLook(fCancelButton, tButtonLook::Blue);
    SetButtonLook(fInsertButton, tButtonLook::Orange);
    lTopRow->addWidget(fTitleLabel, 1);
    lTopRow->addWidget(fCancelButton);
    lTopRow->addWidget(fInsertButton);
    return lTopBar;
}

void tCourseLessonSelectorFrame::CreateCourseChoice()
{
    fCourseChoice = new QWidget(this);
    fCourseChoice->setObjectName("Layout_CourseChoice");
    auto* lChoice = new QVBoxLayout(fCourseChoice);
    lChoice->setContentsMargins(14, 8, 14, 14);
    fChooseCourseLabel = new QLabel(fCourseChoice);
    fChooseCourseLabel->setObjectName("Label_ChooseCourse");
    SetFontSize(fChooseCourseLabel, 15);
    fCourseList = new tListBox(fCourseChoice);
    fCourseList->setObjectName("ListBox_CourseList");
    fCourseList->setPalette(LightPalette());
    fBrowseButton = new QPushButton(fCourseChoice);
    fBrowseButton->setObjectName("Button_Browse");
    fBrowseButton->setAutoDefault(false);
    SetButtonLook(fBrowseButton, tButtonLook::Blue);
    lChoice->addWidget(fChooseCourseLabel);
    lChoice->addWidget(fCourseList, 1);
    lChoice->addWidget(fBrowseButton, 0, Qt::AlignLeft);
}

void tCourseLessonSelectorFrame::CreateLessonChoice()
{
    fLessonChoice = new QWidget(this);
    fLessonChoice->setObjectName("Layout_LessonChoice");
    auto* lLessons = new QVBoxLayout(fLessonChoice);
    lLessons->setContentsMargins(14, 8, 14, 14);
    fCourseTitleLabel = new QLabel(fLessonChoice);
    fCourseTitleLabel->setObjectName("Label_CourseTitle");
    fCourseTitleLabel->setTextFormat(Qt::PlainText);
    SetFontSize(fCourseTitleLabel, 20);
    lLessons->addWidget(fCourseTitleLabel);
    auto* lSides = new QHBoxLayout;
    auto* lLeft = new QVBoxLayout;
    fChooseLessonLabel = new QLabel(fLessonChoice);
    fChooseLessonLabel->setObjectName("Label_ChooseLesson");
    fTree = new QTreeWidget(fLessonChoice);
    fTree->setObjectName("TreeView_FullCourse");
    fTree->setHeaderHidden(true);
    lLeft->addWidget(fChooseLessonLabel);
    lLeft->addWidget(fTree, 1);
    lSides->addLayout(lLeft, 1);
    auto* lRight = new QVBoxLayout;
    fLessonTitleLabel = new QLabel(fLessonChoice);
    fLessonTitleLabel->setObjectName("Label_LessonTitle");
    fLessonTitleLabel->setTextFormat(Qt::PlainText);
    fLessonTitleLabel->setWordWrap(true);
    SetFontSize(fLessonTitleLabel, 16);
    fInstructionLessonLabel = new QLabel(fLessonChoice);
    fInstructionLessonLabel->setObjectName("Label_InstructionLesson");
    auto* lTable = new QHBoxLayout;
    fLessonPropTitles = new QLabel(fLessonChoice);
    fLessonPropTitles->setObjectName("Label_LessonPropTitles");
    fLessonPropValues = new QLabel(fLessonChoice);
    fLessonPropValues->setObjectName("Label_LessonPropValues");
    for (QLabel* lLabel : {fLessonPropTitles, fLessonPropValues}) {
        lLabel->setTextFormat(Qt::PlainText);
        lLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    lTable->addWidget(fLessonPropTitles);
    lTable->addWidget(fLessonPropValues, 1);
    fLessonDescription = new tHtmlPanel(fLessonChoice);
    fLessonDescription->setObjectName("HtPanel_LessonDescription");
    lRight->addWidget(fLessonTitleLabel);
    lRight->addWidget(fInstructionLessonLabel);
    lRight->addLayout(lTable);
    lRight->addWidget(fLessonDescription, 1);
    lSides->addLayout(lRight, 1);
    lLessons->addLayout(lSides, 1);
}

void tCourseLessonSelectorFrame::LoadTexts()
{
    fCancelButton->setText(ProgStr(str::Cancel));
    fBrowseButton->setText(ProgStr(str::BrowseButton) + "...");
    fInstructionLessonLabel->setText(ProgStr(str::InstructionLesson));
    fChooseLessonLabel->setText(ProgStr(str::ChooseLessons));
    fChooseCourseLabel->setText(ProgStr(str::ChooseCourse) + tProgStr::GetColon());
    fTitleLabel->setText(ProgStr(str::ImportLessons));
    ShowCourseChoice(!LessonChoiceShown());
}

void tCourseLessonSelectorFrame::FillCourseList()
{
    fCourseList->setUpdatesEnabled(false);
    for (int lIndex = 0; lIndex < tStandardCourses::Count(); ++lIndex) {
        const QString lPath = tStandardCourses::GetBestLangFilePath(tStandardCourses::ItemsType(lIndex));
        if (lPath.isEmpty())
            continue;
        tCoursePtr lCourse = gCourseCache.GetCourseWithMessage(lPath, tStandardCourses::ItemsCategory(lIndex));
        if (!lCourse)
            continue;
        tListBoxItem* lItem = fCourseList->AddItem(lCourse->Header()->GetTitle(), std::ssize(fStandardCourses));
        lItem->SetHeight(40);
        lItem->SetTextFont(20);
        fStandardCourses.push_back(std::move(lCourse));
    }
    if (fCourseList->Count() > 0)
        fCourseList->SetItemIndex(0);
    fCourseList->setUpdatesEnabled(true);
}

bool tCourseLessonSelectorFrame::LessonChoiceShown() const
{
    return !fLessonChoice->isHidden();
}

void tCourseLessonSelectorFrame::ShowCourseChoice(bool aShow)
{
    fCourseChoice->setVisible(aShow);
    fLessonChoice->setVisible(!aShow);
    fInsertButton->setText(ProgStr(aShow ? str::HomeBeginButton : str::Ok));
}

void tCourseLessonSelectorFrame::PrepareToShow(QWidget* aParent, tShowHidePanelProc aShowHideAction)
{
    fShowHideAction = std::move(aShowHideAction);
    fModalResult = tModalResult::mrCancel;
    fCourse.reset();
    ShowCourseChoice(true);
    setParent(aParent);
    fShowHideAction(true, true);
}

void tCourseLessonSelectorFrame::Button_InsertClick()
{
    if (LessonChoiceShown()) {
        fModalResult = tModalResult::mrOk;
        fShowHideAction(false, true);
        return;
    }
    const tListBoxItem* lSelected = fCourseList->Selected();
    if (!lSelected || lSelected->Tag() < 0 || lSelected->Tag() >= std::ssize(fStandardCourses))
        return;
    SetCourse(fStandardCourses[lSelected->Tag()]);
    ShowCourseChoice(false);
}

void tCourseLessonSelectorFrame::Button_CancelClick()
{
    fShowHideAction(false, true);
}

void tCourseLessonSelectorFrame::Button_BrowseClick()
{
    QString lFile;
    const QString lFolder = gSettings ? gSettings->GetLastDir(true) : QString();
    if (!AskFileName(this, false, lFile, ProgStr(str::ChooseCourse), "Kelvorane 7/6|*.tut", lFolder))
        return;
    if (gSettings)
        gSettings->D.SetLastTutorDir(QFileInfo(lFile).absolutePath());
    if (tCoursePtr lCourse = gCourseCache.GetCourseWithMessage(lFile, tCourseCategory::ccNotSet)) {
        SetCourse(std::move(lCourse));
        ShowCourseChoice(false);
    }
}

void tCourseLessonSelectorFrame::SetCourse(tCoursePtr aCourse)
{
    fCourse = std::move(aCourse);
    fCourseTitleLabel->setText(fCourse->Header()->GetTitle());
    ShowLessonInfo(nullptr);
    FillCourseTree();
    fDeferred.After(100, [this] { fLessonChoice->update(); });
}

void tCourseLessonSelectorFrame::FillCourseTree()
{
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fTree->clear();
    const auto lAddModules = [&](QTreeWidgetItem* aParent, const tCourseModuleList& aList) {
        for (const tModulePtr& lModule : aList) {
            QTreeWidgetItem* lModuleItem =
                NewTreeItem(OSFormat(ProgStr(str::ModuleNumberTitle), lModule->ModuleIndex() + 1, lModule->GetTitle()),
                            cModuleItem, aList.ExerciseID(), lModule->ModuleIndex(), -1);
            for (const tLessonPtr& lLesson : *lModule)
                lModuleItem->addChild(NewTreeItem(lLesson->GetNumberAndTitle(), cLessonItem, aList.ExerciseID(),
                                                  lModule->ModuleIndex(), lLesson->LessonIndex()));
            if (aParent)
                aParent->addChild(lModuleItem);
            else
                fTree->addTopLevelItem(lModuleItem);
        }
    };
    if (fCourse->IsMixed()) {
        lAddModules(nullptr, fCourse->GetModuleList(excNone));
    } else {
        for (const tExerciseID lExercise : cExerciseDisplayOrder) {
            QTreeWidgetItem* lItem = NewTreeItem(ProgStr(str::ActivityItem) + ' ' + tProgStr::SectionLine(lExercise),
                                                 cExerciseItem, lExercise, -1, -1);
            fTree->addTopLevelItem(lItem);
            lAddModules(lItem, fCourse->GetModuleList(lExercise));
        }
    }
}

void tCourseLessonSelectorFrame::TreeChangeCheck(QTreeWidgetItem* aItem)
{
    if (fIsUpdating)
        return;
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const Qt::CheckState lState = aItem->checkState(0);
    const std::function<void(QTreeWidgetItem*)> lDown = [&](QTreeWidgetItem* aParent) {
        for (int lIndex = 0; lIndex < aParent->childCount(); ++lIndex) {
            aParent->child(lIndex)->setCheckState(0, lState);
            lDown(aParent->child(lIndex));
        }
    };
    lDown(aItem);
}

tCourseLessonsChecked tCourseLessonSelectorFrame::GetCheckedLessons() const
{
    Assert(fCourse != nullptr, "tCourseLessonSelectorFrame.GetCheckedLessons: fCourse not assigned");
    tCourseLessonsChecked lChecked = fCourse->CreateLessonsChecked();
    const auto lTakeModule = [&](const QTreeWidgetItem* aItem) {
        const auto lExercise = static_cast<tExerciseID>(aItem->data(0, cRoleExercise).toInt());
        const int lModule = aItem->data(0, cRoleModule).toInt();
        std::vector<tModulesChecked>& lModules = lChecked.Modules[lExercise];
        if (lModule < 0 || lModule >= std::ssize(lModules))
            return;
        lModules[lModule].ModuleChecked = aItem->checkState(0) == Qt::Checked;
        for (int lIndex = 0; lIndex < aItem->childCount() && lIndex < std::ssize(lModules[lModule].LessonChecked);
             ++lIndex)
            lModules[lModule].LessonChecked[lIndex] = aItem->child(lIndex)->checkState(0) == Qt::Checked;
    };
    for (int lTop = 0; lTop < fTree->topLevelItemCount(); ++lTop) {
        const QTreeWidgetItem* lItem = fTree->topLevelItem(lTop);
        if (lItem->data(0, cRoleKind).toInt() == cModuleItem)
            lTakeModule(lItem);
        else
            for (int lIndex = 0; lIndex < lItem->childCount(); ++lIndex)
                lTakeModule(lItem->child(lIndex));
    }
    return lChecked;
}

void tCourseLessonSelectorFrame::ShowLessonInfo(QTreeWidgetItem* aItem)
{
    fLessonTitleLabel->clear();
    fLessonPropTitles->clear();
    fLessonPropValues->clear();
    fLessonDescription->clear();
    fInstructionLessonLabel->hide();
    const int lKind = aItem ? aItem->data(0, cRoleKind).toInt() : -1;
    fLessonDescription->setVisible(lKind == cLessonItem);
    if (!aItem || !fCourse || lKind == cExerciseItem)
        return;
    const tCourseModuleList& lList =
        fCourse->GetModuleList(static_cast<tExerciseID>(aItem->data(0, cRoleExercise).toInt()));
    const int lModule = aItem->data(0, cRoleModule).toInt();
    if (lKind == cModuleItem) {
        if (lModule >= 0 && lModule < lList.Count())
            fLessonTitleLabel->setText(lList[lModule]->GetTitle());
        return;
    }
    const tLessonPtr lLesson = lList.FindLesson({lModule, aItem->data(0, cRoleLesson).toInt()});
    if (!lLesson)
        return;
    fLessonTitleLabel->setText(lLesson->GetNumberAndTitle());
    QString lTitles;
    QString lValues;
    const auto lRow = [&](const QString& aTitle, const QString& aValue) {
        lTitles += aTitle.isEmpty() ? "\r\n" : aTitle + tProgStr::GetColon() + "\r\n";
        lValues += aValue + "\r\n";
    };
    if (lLesson->ExSetup()) {
        const bool lInstruction = lLesson->IsOptionSet(tLessonOption::loInstructionLesson);
        if (!lInstruction) {
            lRow(tProgStr::LineNoColon(str::QuestionCountLabel),
                 OSFormat("%d (+%d)", lLesson->QuestionsInLesson(), lLesson->SupplementalQuestions()));
            lRow(tProgStr::LineNoColon(str::DowngradeScoreLabel), OSFormat("%d %%", lLesson->DowngradeScore()));
            lRow({}, {});
        }
        fInstructionLessonLabel->setVisible(lInstruction);
        lRow(ProgStr(str::ResultActivity), tProgStr::SectionLine(lLesson->GetExerciseID()));
        lRow(ProgStr(str::ExerciseSetupHeader), lLesson->ExSetup()->GetAutoTitle());
    }
    fLessonPropTitles->setText(lTitles);
    fLessonPropValues->setText(lValues);
    fLessonDescription->SetHtPanelText(lLesson->GetDescriptionHtml());
}
