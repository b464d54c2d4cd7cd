#include "screens/course_editor/course_editor_form.h"

#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/columns.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/actions.h"
#include "controls/windows/standard_dialogs.h"
#include "controls/windows/widget_utils.h"
#include "foundation/assets/assets.h"
#include "foundation/dialogs.h"
#include "foundation/guarded_connect.h"
#include "foundation/html/html_text.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/xml_doc.h"
#include "screens/course_editor/course_properties_frame.h"
#include "screens/course_editor/lesson_list_items.h"
#include "screens/course_editor/lesson_properties_frame.h"
#include "screens/course_editor/lesson_selector_frame.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/strings.h"
#include "users/settings/recent_files.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>

#include <ranges>

using enum tExerciseID;
using enum tCourseOrganizeType;

namespace {

constexpr int cTopBarHeight = 50;
constexpr int cActivityBarHeight = 29;
constexpr int cDividerWidth = 7;
constexpr int cDividerHorizHeight = 5;
constexpr int cTopHeaderHeight = 30;
constexpr int cBottomHeaderHeight = 30;
constexpr int cPopUpAnimationMs = 200;
constexpr int cDescriptionShown = 40;
constexpr tAlphaColor cTopBarColor = 0xFF1E293A;
constexpr tAlphaColor cListColor = 0xFFF2F2F2;
constexpr tAlphaColor cContentColor = 0xFF1E293A;
constexpr tAlphaColor cHeaderColor = 0xFF2B3A52;
constexpr tAlphaColor cDividerColor = 0xFF3A4A63;
constexpr tAlphaColor cPopUpColor = 0xE7202020;
constexpr tAlphaColor cInstructionsColor = 0xFFFF9900;

QString WithDots(int aLine)
{
    return ProgStr(aLine) + "...";
}

QLabel* NewLabel(QWidget* aParent, const QString& aName, double aFontSize, tAlphaColor aColor)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    SetFontSize(lLabel, aFontSize);
    SetTextColor(lLabel, aColor);
    return lLabel;
}

}  // namespace

tCourseEditorForm::tCourseEditorForm(iExSetupKernel& aKernel, QWidget* aParent)
    : QDialog(aParent), fKernel(aKernel), fVMCourseEditor(std::make_unique<tVMCourseEditor>()),
      fModuleColumns(
          std::make_unique<tListBoxColumns>(std::vector<int>{20, 100}, tListBoxItemCourseModule::cRowHeight, 1, false)),
      fLessonColumns(
          std::make_unique<tListBoxColumns>(std::vector<int>{30, 100}, tListBoxItemCourseLesson::cRowHeight, 1, false))
{
    AskFileName = OSFileDialog;
    setObjectName("CourseEditorForm");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(cDesignSize);
    for (tListBoxColumns* lColumns : {fModuleColumns.get(), fLessonColumns.get()}) {
        lColumns->RowSeperatorColor = 0xFFDDDDDD;
        lColumns->LastColumnFloats = true;
    }
    Guarded("tCourseEditorForm.FormCreate", [&] {
        CreateActions();
        CreateMenus();
        auto* lLayout = new QVBoxLayout(this);
        lLayout->setContentsMargins(0, 0, 0, 0);
        lLayout->setSpacing(0);
        lLayout->setMenuBar(fMenuBar);
        fMain = new QWidget(this);
        fMain->setObjectName("Layout_Main");
        lLayout->addWidget(fMain, 1);
        auto* lMainColumn = new QVBoxLayout(fMain);
        lMainColumn->setContentsMargins(0, 0, 0, 0);
        lMainColumn->setSpacing(0);
        CreateTopBar(fMain);
        lMainColumn->addWidget(fTopBar);
        auto* lBody = new QWidget(fMain);
        lBody->setObjectName("Layout_Body");
        lBody->installEventFilter(this);
        lMainColumn->addWidget(lBody, 1);
        CreateLessonListArea(lBody);
        CreateContentArea(lBody);
        CreatePopUp();

        fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tCourseEditorForm.FormCreate");
        fPositionNotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                                     "tCourseEditorForm.FormCreate");
        tHelpTopics::Add(fLessonList, str::HelpCourseLessonList, 50, 50, tReferencePoint::rpsTopLeft);
        tHelpTopics::Add(fCourseTitleLabel, str::HelpCourseTitle, 50, 25, tReferencePoint::rpsTopLeft);
        EnableItemActions(false, false);
    });
}

tCourseEditorForm::~tCourseEditorForm()
{
    // The frames that show the lesson copy must let go of it before it goes
    if (fLessonPropertiesFrame)
        fLessonPropertiesFrame->Unbind();
    if (fExSetupFrame)
        fExSetupFrame->OnExSetupSettingChanged = nullptr;
    fDeferred.CancelAll();
}

QAction* tCourseEditorForm::NewAction(const QString& aName, std::function<void()> aExecute)
{
    auto* lAction = new QAction(this);
    lAction->setObjectName(aName);
    ConnectGuarded(lAction, &QAction::triggered, this, QString("tCourseEditorForm.%1Execute").arg(aName),
                   std::move(aExecute));
    fActions[aName] = lAction;
    addAction(lAction);
    return lAction;
}

QAction* tCourseEditorForm::Action(const QString& aName) const
{
    const auto lFound = fActions.find(aName);
    return lFound == fActions.end() ? nullptr : lFound->second;
}

void tCourseEditorForm::CreateActions()
{
    NewAction("Action_CourseNew", [this] { DoNewCourse(); });
    NewAction("Action_CourseOpen", [this] { DoOpenCourse(); })->setShortcut(MakeShortCut('O', cShortCutCtrl));
    NewAction("Action_CourseSave", [this] { DoSaveCourse(); })->setShortcut(MakeShortCut('S', cShortCutCtrl));
    NewAction("Action_CourseSaveAs", [this] {
        DoSaveCourseAs();
    })->setShortcut(MakeShortCut('S', cShortCutCtrl | cShortCutShift));
    NewAction("Action_CourseProperties", [this] { ShowCourseProperties(); });
    NewAction("Action_Quit", [this] { close(); });
    const QList<QKeySequence> lDeleteKeys{QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                          QKeySequence(Qt::CTRL | Qt::Key_Backspace)};
    NewAction("Action_ModuleNew", [this] { NewModule(); });
    NewAction("Action_ModuleRename", [this] { RenameModule(); });
    NewAction("Action_ModuleClone", [this] { CloneModule(); });
    AddShortCuts(NewAction("Action_ModuleDelete", [this] { DeleteSelectedModule(); }), lDeleteKeys);
    NewAction("Action_ModuleUp", [this] { MoveModuleUp(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    NewAction("Action_ModuleDown", [this] { MoveModuleDown(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    NewAction("Action_LessonNew", [this] { AddLesson(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    NewAction("Action_LessonClone", [this] { CloneLesson(); });
    AddShortCuts(NewAction("Action_LessonDelete", [this] { DeleteLesson(); }), lDeleteKeys);
    NewAction("Action_LessonUp", [this] { MoveLessonUp(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    NewAction("Action_LessonDown", [this] { MoveLessonDown(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The paired actions share their keys: only the enabled one of a pair may hear them
    for (QAction* lAction : std::as_const(fActions) | std::views::values)
        lAction->setShortcutContext(Qt::WindowShortcut);
}

void tCourseEditorForm::CreateMenus()
{
    fMenuBar = new QMenuBar(this);
    fMenuBar->setObjectName("MenuBar1");
    fFileMenu = fMenuBar->addMenu(QString());
    fFileMenu->setObjectName("Menu_File");
    for (const char* lName : {"Action_CourseNew", "Action_CourseOpen", "Action_CourseSave", "Action_CourseSaveAs"})
        fFileMenu->addAction(Action(lName));
    fFileMenu->addSeparator();
    fFileMenu->addAction(Action("Action_CourseProperties"));
    fFileMenu->addSeparator();
    for (int lIndex = 0; lIndex < std::ssize(fRecentItems); ++lIndex) {
        QAction* lItem = fFileMenu->addAction(QString());
        lItem->setObjectName(QString("MenuItem_Recent%1").arg(lIndex + 1));
        ConnectGuarded(lItem, &QAction::triggered, this, "tCourseEditorForm.MenuItem_Recent1Click", [this, lItem] {
            const QString lFile = lItem->toolTip();
            if (CheckSaveChanges())
                OpenCourseFile(lFile);
        });
        fRecentItems[lIndex] = lItem;
    }
    fFileMenu->addSeparator();
    fFileMenu->addAction(Action("Action_Quit"));

    fModuleMenu = fMenuBar->addMenu(QString());
    fModuleMenu->setObjectName("Menu_Module");
    for (const char* lName : {"Action_ModuleNew", "Action_ModuleRename", "Action_ModuleClone", "Action_ModuleDelete"})
        fModuleMenu->addAction(Action(lName));
    fLessonMenu = fMenuBar->addMenu(QString());
    fLessonMenu->setObjectName("Menu_Lesson");
    for (const char* lName : {"Action_LessonNew", "Action_LessonClone", "Action_LessonDelete"})
        fLessonMenu->addAction(Action(lName));

    fToolsMenu = fMenuBar->addMenu(QString());
    fToolsMenu->setObjectName("Menu_Tools");
    const auto lTool = [&](const char* aName, std::function<void()> aClick) {
        QAction* lItem = fToolsMenu->addAction(QString());
        lItem->setObjectName(aName);
        ConnectGuarded(lItem, &QAction::triggered, this, QString("tCourseEditorForm.%1Click").arg(aName),
                       std::move(aClick));
        return lItem;
    };
    fImportLessonsItem = lTool("MenuItem_ImportLessons", [this] { ImportLessonsClick(); });
    fCoursePlanItem = lTool("MenuItem_CoursePlanReport", [this] { CoursePlanReportClick(); });
    fToolsMenu->addSeparator();
    fImportClipBoardItem = lTool("MenuItem_ImportClipBoard", [this] { ImportClipBoardClick(); });
    fExportClipBoardItem = lTool("MenuItem_ExportClipBoard", [this] { ExportClipBoardClick(); });

    fListPopupMenu = new QMenu(this);
    fListPopupMenu->setObjectName("PopupMenu_LessonList");
    for (const char* lName : {"Action_LessonNew", "Action_LessonClone", "Action_LessonDelete"})
        fListPopupMenu->addAction(Action(lName));
    fListPopupMenu->addSeparator();
    for (const char* lName : {"Action_ModuleNew", "Action_ModuleRename", "Action_ModuleClone", "Action_ModuleDelete"})
        fListPopupMenu->addAction(Action(lName));
}

void tCourseEditorForm::CreateTopBar(QWidget* aParent)
{
    fTopBar = new QWidget(aParent);
    fTopBar->setObjectName("Rectangle_Topbar");
    fTopBar->setFixedHeight(cTopBarHeight);
    SetBackgroundColor(fTopBar, cTopBarColor);
    auto* lRow = new QHBoxLayout(fTopBar);
    lRow->setContentsMargins(12, 2, 8, 2);
    lRow->setSpacing(4);

    auto* lTexts = new QVBoxLayout;
    lTexts->setSpacing(0);
    fCourseTitleLabel = NewLabel(fTopBar, "Label_CourseTitle", 19, colors::cWhite);
    fCourseDescriptionLabel = NewLabel(fTopBar, "Label_CourseDescription", 11, 0xFFC8CED8);
    for (QLabel* lLabel : {fCourseTitleLabel, fCourseDescriptionLabel}) {
        lLabel->setCursor(Qt::PointingHandCursor);
        lLabel->setWordWrap(false);
        lLabel->setMinimumWidth(40);
        lLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lLabel->installEventFilter(this);
        lTexts->addWidget(lLabel);
    }
    lRow->addLayout(lTexts, 1);

    const tSkinBtnHost& lSkin = DataModule_Styling().SkinBtnHost_Transparent;
    const auto lToolGroup = [&](QLabel*& aCaption, const QString& aName,
                                const std::vector<std::pair<const char*, tVectorSymbolID>>& aButtons) {
        auto* lGroup = new QVBoxLayout;
        lGroup->setSpacing(0);
        aCaption = NewLabel(fTopBar, aName, 10, 0xFFC8CED8);
        aCaption->setAlignment(Qt::AlignCenter);
        lGroup->addWidget(aCaption);
        auto* lButtons = new QHBoxLayout;
        lButtons->setSpacing(0);
        for (const auto& [lActionName, lSymbol] : aButtons) {
            auto* lButton = new tCtrlSkinBtnIcon(fTopBar, lSkin, lSymbol);
            lButton->SetToolSymbolScale(0.85);
            const QString lName = QString(lActionName).replace("Action_", "Button_");
            lButton->setObjectName(lName);
            lButton->setFixedSize(30, 28);
            QAction* lAction = Action(lActionName);
            const auto lFollow = [lButton, lAction] {
                lButton->setEnabled(lAction->isEnabled());
                lButton->setToolTip(lAction->text());
            };
            connect(lAction, &QAction::changed, lButton, lFollow);
            connect(lButton, &tCtrlSkinBtnIcon::OnClick, lAction, &QAction::trigger);
            lFollow();
            lButtons->addWidget(lButton);
        }
        lGroup->addLayout(lButtons);
        lRow->addSpacing(14);
        lRow->addLayout(lGroup);
    };
    using enum tVectorSymbolID;
    lToolGroup(fLessonButtonsLabel, "Label_LessonButtons",
               {{"Action_LessonNew", vsPlus},
                {"Action_LessonClone", vsClone},
                {"Action_LessonDelete", vsBin},
                {"Action_LessonUp", vsArrowUp},
                {"Action_LessonDown", vsArrowDown}});
    lToolGroup(fModuleButtonsLabel, "Label_ModuleButtons",
               {{"Action_ModuleNew", vsPlus},
                {"Action_ModuleClone", vsClone},
                {"Action_ModuleDelete", vsBin},
                {"Action_ModuleUp", vsArrowUp},
                {"Action_ModuleDown", vsArrowDown}});
    fHelpButton = new tCtrlSkinBtnIcon(fTopBar, lSkin, vsCircleQuestionMark, 0.9);
    fHelpButton->setObjectName("SkinButton_Help");
    fHelpButton->setFixedSize(40, 40);
    connect(fHelpButton, &tCtrlSkinBtnIcon::OnClick, this, [this] { ToggleHelp(fMain); });
    lRow->addSpacing(14);
    lRow->addWidget(fHelpButton);
}

void tCourseEditorForm::CreateLessonListArea(QWidget* aParent)
{
    fListArea = new QWidget(aParent);
    fListArea->setObjectName("Layout_LessonList");
    SetBackgroundColor(fListArea, cListColor);
    auto* lColumn = new QVBoxLayout(fListArea);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    fCourseActivityBar = new QWidget(fListArea);
    fCourseActivityBar->setObjectName("Rectangle_CourseActivity");
    fCourseActivityBar->setFixedHeight(cActivityBarHeight);
    auto* lBarRow = new QHBoxLayout(fCourseActivityBar);
    lBarRow->setContentsMargins(4, 2, 4, 2);
    fCourseActivityCombo = new QComboBox(fCourseActivityBar);
    fCourseActivityCombo->setObjectName("ComboBox_CourseActivity");
    fCourseActivityCombo->setMaxVisibleItems(20);
    ConnectGuarded(fCourseActivityCombo, &QComboBox::currentIndexChanged, this,
                   "tCourseEditorForm.ComboBox_CourseActivityChange", [this] { CourseActivityChange(); });
    lBarRow->addWidget(fCourseActivityCombo);
    fCourseActivityBar->hide();
    lColumn->addWidget(fCourseActivityBar);

    fLessonList = new tListBox(fListArea);
    fLessonList->setObjectName("ListBox_LessonList");
    fLessonList->setContextMenuPolicy(Qt::CustomContextMenu);
    fLessonList->setPalette(LightPalette());
    connect(fLessonList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { fListPopupMenu->popup(fLessonList->mapToGlobal(aAt)); });
    ConnectGuarded(fLessonList, &tListBox::OnChange, this, "tCourseEditorForm.ListBox_LessonListChange",
                   [this] { ListChange(); });
    connect(fLessonList, &tListBox::OnResize, this, [this] { UpdateColumnWidths(); });
    ConnectGuarded(fLessonList, &tListBox::OnItemClick, this, "tCourseEditorForm.ListBox_LessonListItemClick",
                   [this](tListBoxItem* aItem) { ListMouseClick(aItem); });
    fLessonList->viewport()->installEventFilter(this);
    fLessonList->installEventFilter(this);
    lColumn->addWidget(fLessonList, 1);

    fLessonListHint = NewLabel(fLessonList->viewport(), "Label_LessonListHint", 13, 0xFF808080);
    fLessonListHint->setWordWrap(true);
    fLessonListHint->setAlignment(Qt::AlignCenter);
    fLessonListHint->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void tCourseEditorForm::CreateContentArea(QWidget* aParent)
{
    fContent = new QWidget(aParent);
    fContent->setObjectName("Rectangle_Content");
    SetBackgroundColor(fContent, cContentColor);
    fContent->installEventFilter(this);
    fContent->resize(950, fContent->height());

    fDivider = new QWidget(fContent);
    fDivider->setObjectName("Rectangle_Divider");
    fDivider->setCursor(Qt::SplitHCursor);
    SetBackgroundColor(fDivider, cDividerColor);
    fDivider->installEventFilter(this);

    fTopPanel = new QWidget(fContent);
    fTopPanel->setObjectName("Layout_TopPanel");
    fTopPanel->installEventFilter(this);
    fTopHeader = NewLabel(fTopPanel, "Label_TopHeader", 18, colors::cWhite);
    fTopHeader->setAlignment(Qt::AlignCenter);
    SetBackgroundColor(fTopHeader, cHeaderColor);
    fLessonPropertiesArea = new QWidget(fTopPanel);
    fLessonPropertiesArea->setObjectName("Layout_LessonProperties");
    fLessonPropertiesArea->hide();
    fDividerHoriz = new QWidget(fTopPanel);
    fDividerHoriz->setObjectName("Rectangle_DividerHoriz");
    fDividerHoriz->setCursor(Qt::SplitVCursor);
    SetBackgroundColor(fDividerHoriz, cDividerColor);
    fDividerHoriz->installEventFilter(this);

    fBottomHeader = new QWidget(fContent);
    fBottomHeader->setObjectName("Rectangle_BottomHeader");
    SetBackgroundColor(fBottomHeader, cHeaderColor);
    fBottomHeader->installEventFilter(this);
    fBottomHeaderLabel = NewLabel(fBottomHeader, "Label_BottomHeader", 15, colors::cWhite);
    fLessonActivityCombo = new tCtrlComboBox(fBottomHeader);
    fLessonActivityCombo->setObjectName("ComboBox_LessonActivity");
    fLessonActivityCombo->SetIsFramed(true);
    fLessonActivityCombo->SetFontSize(14);
    fLessonActivityCombo->hide();

    fExSetupArea = new QWidget(fContent);
    fExSetupArea->setObjectName("Rectangle_ExSetup");
    fExSetupArea->installEventFilter(this);
    fExSetupArea->hide();

    fInstructions = new QWidget(fContent);
    fInstructions->setObjectName("Layout_Instructions");
    auto* lInstructionsRow = new QHBoxLayout(fInstructions);
    fInstructionsText = NewLabel(fInstructions, "Text_Instructions", 24, cInstructionsColor);
    fInstructionsText->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fInstructionsText->setWordWrap(true);
    auto* lArrow = new QLabel(fInstructions);
    lArrow->setObjectName("Image_Arrow");
    // The arrow bends up towards the exercise choice in the bar above
    const QImage lImage = BitmapLoadFromResource("Arrow_Curve_Orange");
    if (!lImage.isNull())
        lArrow->setPixmap(QPixmap::fromImage(
            lImage.transformed(QTransform().scale(-1, 1).rotate(-90)).transformed(QTransform().rotate(180))));
    lArrow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lInstructionsRow->addWidget(fInstructionsText, 1);
    lInstructionsRow->addWidget(lArrow);
    fInstructions->hide();
}

void tCourseEditorForm::CreatePopUp()
{
    fPopUp = new QWidget(this);
    fPopUp->setObjectName("Rectangle_PopUp");
    fPopUp->setAutoFillBackground(true);
    SetBackgroundColor(fPopUp, cPopUpColor);
    fPopUp->hide();
    fPopUpAnimation = new QPropertyAnimation(fPopUp, "pos", this);
    fPopUpAnimation->setDuration(cPopUpAnimationMs);
    fPopUpAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    ConnectGuarded(fPopUpAnimation, &QPropertyAnimation::finished, this, "tCourseEditorForm.FloatAnimation_PopUpFinish",
                   [this] { PopUpAnimationFinished(fPopUpAnimation->startValue().toPoint().y() == 0); });
}

void tCourseEditorForm::LoadTexts()
{
    setWindowTitle(ProgStr(str::CourseEditor));
    fFileMenu->setTitle(tProgStr::LineNoAccel(str::FileMenu));
    fToolsMenu->setTitle(tProgStr::LineNoAccel(str::ToolsMenu));
    fModuleMenu->setTitle(ProgStr(str::ModuleMenu));
    fLessonMenu->setTitle(ProgStr(str::LessonShort));
    fModuleButtonsLabel->setText(ProgStr(str::ModuleMenu));
    fLessonButtonsLabel->setText(ProgStr(str::LessonShort));
    fTopHeader->setText(ProgStr(str::LessonPropertiesHeader));
    fBottomHeaderLabel->setText(ProgStr(str::ExerciseSetupHeader));
    fLessonListHint->setText(ProgStr(str::LessonListHint));
    fInstructionsText->setText(ProgStr(str::ChooseLessonExercise));
    const std::initializer_list<std::pair<const char*, QString>> lTexts{
        {"Action_CourseNew", ProgStr(str::NewCourse)},
        {"Action_CourseOpen", WithDots(str::OpenCourse)},
        {"Action_CourseSave", ProgStr(str::SaveCourse)},
        {"Action_CourseSaveAs", WithDots(str::SaveCourseAs)},
        {"Action_CourseProperties", WithDots(str::CourseProperties)},
        {"Action_Quit", ProgStr(str::ExitProgram)},
        {"Action_ModuleNew", ProgStr(str::NewModule)},
        {"Action_ModuleRename", ProgStr(str::RenameModule)},
        {"Action_ModuleClone", ProgStr(str::CloneModule)},
        {"Action_ModuleDelete", ProgStr(str::DeleteModuleAction)},
        {"Action_ModuleUp", ProgStr(str::ModuleUp)},
        {"Action_ModuleDown", ProgStr(str::ModuleDown)},
        {"Action_LessonNew", ProgStr(str::NewLesson)},
        {"Action_LessonClone", ProgStr(str::CloneLesson)},
        {"Action_LessonDelete", ProgStr(str::DeleteLessonAction)},
        {"Action_LessonUp", ProgStr(str::LessonUp)},
        {"Action_LessonDown", ProgStr(str::LessonDown)}};
    for (const auto& [lName, lText] : lTexts)
        Action(lName)->setText(lText);
    fImportLessonsItem->setText(ProgStr(str::ImportLessons));
    fCoursePlanItem->setText(ProgStr(str::LessonPlanReport));
    fImportClipBoardItem->setText(ProgStr(str::ImportCourseText));
    fExportClipBoardItem->setText(ProgStr(str::ExportCourseText));
    // Filled here, with its selection event off until a lesson is next taken into editing
    disconnect(fLessonActivityCombo, &tCtrlComboBox::OnSelectionChanged, this, nullptr);
    fLessonActivityCombo->Clear();
    for (const tExerciseID lExercise : cExerciseDisplayOrder)
        fLessonActivityCombo->AddItem(tProgStr::SectionLine(lExercise), Ord(lExercise));
    UpdateCourseLabels();
}

void tCourseEditorForm::DoGUINotify(tGUINotifyEventType aEvent)
{
    // A listener that comes late hears of the login at once: the designed bounds stand until the next one
    if (std::exchange(fFirstLoginNotify, false) && aEvent == tGUINotifyEventType::gnyAfterUserLogin)
        return;
    if (!gSettings)
        return;
    tWindowPosition& lStored = gSettings->D.WindowPositions[tWindowIDs::wniCourseEditor];
    if (aEvent == tGUINotifyEventType::gnyBeforeLogOut) {
        lStored.GetFromForm(isMaximized() ? tWindowState::wsMaximized : tWindowState::wsNormal,
                            tRect::From(normalGeometry()));
    } else if (aEvent == tGUINotifyEventType::gnyAfterUserLogin && lStored.BoundsRect.Width() >= cMinimumSize.width()
               && lStored.BoundsRect.Height() >= cMinimumSize.height()) {
        setGeometry(tVMMain::FitWindowBounds(lStored.BoundsRect.ToQRect(),
                                             screen() ? screen()->availableGeometry() : QRect(),
                                             tMainForm::cAssumedDecoration));
        fPositionRestored = true;
        if (lStored.WindowState == tWindowState::wsMaximized)
            showMaximized();
    }
}

void tCourseEditorForm::PrepareShow(tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aExSetupPresets)
{
    fShowWindowAction = std::move(aShowWindowAction);
    fExSetupPresets = aExSetupPresets;
    ShowWindowAction(tWindowShowing::wsWorkbookEditor, true);
    UpdateRecentFilesMenu();
    EnableItemActions(false, false);
    SetLessonInEdit(nullptr);
    fTopPanelShare = 0.4;
    if (!fPositionRestored)
        FitToScreen();
    DoNewCourse();
}

void tCourseEditorForm::CreateShow(tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aExSetupPresets)
{
    PrepareShow(std::move(aShowWindowAction), aExSetupPresets);
    exec();
}

void tCourseEditorForm::ShowWindowAction(tWindowShowing aView, bool aShow)
{
    if (!fShowWindowAction) {
        WarnInternal("tCourseEditorForm.ShowWindowAction: ShowWindowAction not assigned");
        return;
    }
    if (aView == tWindowShowing::wsWorkbookImport && !aShow) {
        aView = tWindowShowing::wsWorkbookEditor;
        aShow = true;
    }
    fShowWindowAction(aView, aShow, tWindowShowingAction::wsaNone, {});
}

void tCourseEditorForm::ToggleHelp(QWidget* aRoot)
{
    if (tInfoLayerFrame::IsShowing()) {
        tInfoLayerFrame::Instance().HideInfoLayer();
        return;
    }
    tInfoLayerFrame::CreateShow(
        aRoot,
        [this](tWindowShowing aView, bool aShow, tWindowShowingAction, const tNotifyEvent&) {
            ShowWindowAction(aView, aShow);
        },
        this);
}

// File commands

bool tCourseEditorForm::CheckSaveChanges()
{
    CheckSaveLesson();
    bool lGoOn = true;
    if (fVMCourseEditor->CourseChanged() && !fVMCourseEditor->Course().IsEmpty()) {
        switch (OSMessageDlg(tOSMessageType::omtGeneral, ProgStr(str::SaveCourseChanges), QString(),
                             cButtonsYesNoCancel, tDialogType::mtConfirmation)) {
        case tModalResult::mrYes: lGoOn = DoSaveCourse(); break;
        case tModalResult::mrNo: break;
        default: lGoOn = false; break;
        }
    }
    if (lGoOn)
        SetLessonInEdit(nullptr);
    return lGoOn;
}

void tCourseEditorForm::DoNewCourse()
{
    if (!CheckSaveChanges())
        return;
    fVMCourseEditor->NewCourse();
    UpdateCourseLabels();
    FillCourseActivityCombo();
    SetSelectedActivity(fVMCourseEditor->Course().ActiveExerciseID());
    RebuildLessonList();
}

void tCourseEditorForm::DoOpenCourse()
{
    if (!CheckSaveChanges())
        return;
    QString lFile;
    const QString lFolder = gSettings ? gSettings->GetLastDir(true) : QString();
    if (!AskFileName(this, false, lFile, Action("Action_CourseOpen")->text(), "Kelvorane 7/6|*.tut", lFolder))
        return;
    if (gSettings)
        gSettings->D.SetLastTutorDir(QFileInfo(lFile).absolutePath());
    OpenCourseFile(lFile);
}

void tCourseEditorForm::OpenCourseFile(const QString& aFileName)
{
    SetLessonInEdit(nullptr);
    const bool lLoaded = fVMCourseEditor->OpenCourse(aFileName);
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    if (lLoaded) {
        tRecentFiles lRecent;
        lRecent.SetFilenameList(*RecentFileList);
        lRecent.AddFilename(aFileName);
        *RecentFileList = lRecent.FilenameList();
        UpdateRecentFilesMenu();
    }
    tCourse& lCourse = fVMCourseEditor->Course();
    UpdateCourseLabels();
    FillCourseActivityCombo();
    tExerciseID lActivity = fVMCourseEditor->GetActivityWithContent();
    // A course by exercise has no list for excNone, even when it has no modules at all
    if (lActivity == excNone && lCourse.GetOrganizeType() == ttOrganizeByExercise)
        lActivity = cExerciseDisplayOrder.front();
    SetSelectedActivity(lActivity);
    RebuildLessonList();
    // The next save gives the course a new identifier
    lCourse.Header()->LockCourseID = false;
}

bool tCourseEditorForm::DoSaveCourse()
{
    CheckSaveLesson();
    if (!fVMCourseEditor->SaveCoursePreCheck())
        return false;
    if (fVMCourseEditor->SaveCourse())
        return true;
    return DoSaveCourseAs();
}

bool tCourseEditorForm::DoSaveCourseAs()
{
    CheckSaveLesson();
    if (!fVMCourseEditor->SaveCoursePreCheck())
        return false;
    const QString lFolder = gSettings ? gSettings->GetLastDir(true) : QString();
    QString lFile = fLastSaveAsName;
    for (;;) {
        if (!AskFileName(this, true, lFile, Action("Action_CourseSaveAs")->text(), "Kelvorane 7|*.tut", lFolder))
            return false;
        fLastSaveAsName = lFile;
        if (tXmlDoc::IsValidXMLtext(lFile))
            break;
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::InvalidFileNameCharacters) + ":\r\n" + lFile);
    }
    tCourse& lCourse = fVMCourseEditor->Course();
    if (!fVMCourseEditor->SaveAsCourse(lFile, lCourse.Header()->GetLessonVersion()))
        return false;
    tRecentFiles lRecent;
    lRecent.SetFilenameList(*RecentFileList);
    lRecent.AddFilename(lFile);
    *RecentFileList = lRecent.FilenameList();
    UpdateRecentFilesMenu();
    if (gSettings)
        gSettings->D.SetLastTutorDir(QFileInfo(lFile).absolutePath());
    UpdateCourseLabels();
    return true;
}

void tCourseEditorForm::UpdateRecentFilesMenu()
{
    tRecentFiles lRecent;
    lRecent.SetFilenameList(*RecentFileList);
    for (int lIndex = 0; lIndex < std::ssize(fRecentItems); ++lIndex) {
        const tRecentFileMenuItem lItem = lRecent.MenuItem(lIndex + 1);
        fRecentItems[lIndex]->setVisible(lItem.Visible);
        fRecentItems[lIndex]->setEnabled(lItem.Enabled);
        fRecentItems[lIndex]->setText(lItem.Caption);
        fRecentItems[lIndex]->setToolTip(lItem.Hint);
    }
    HideMenuSeparators(fFileMenu);
}

void tCourseEditorForm::UpdateCourseLabels()
{
    const tCourseHeader& lHeader = *fVMCourseEditor->Course().Header();
    fCourseTitleLabel->setText(lHeader.GetTitle());
    QString lDescription = tHtml::LinebreaksToBR(lHeader.Description);
    if (!lDescription.isEmpty()) {
        if (lDescription.size() > cDescriptionShown)
            lDescription = lDescription.left(cDescriptionShown) + " [...]";
        lDescription = OSFormat("      %s: %s", ProgStr(str::CourseDescriptionLabel), lDescription);
    }
    fCourseDescriptionLabel->setText(OSFormat("%s: %s", ProgStr(str::CourseAuthorLabel), lHeader.Author)
                                     + lDescription);
}

// Course activity

void tCourseEditorForm::FillCourseActivityCombo()
{
    const QSignalBlocker lBlocker(fCourseActivityCombo);
    fCourseActivityCombo->clear();
    const tCourse& lCourse = fVMCourseEditor->Course();
    const bool lByExercise = lCourse.GetOrganizeType() == ttOrganizeByExercise;
    if (lByExercise) {
        for (const tExerciseID lExercise : cExerciseDisplayOrder) {
            fCourseActivityCombo->addItem(tProgStr::SectionLine(lExercise));
            const bool lEmpty = lCourse.GetModuleList(lExercise).Count() == 0;
            fCourseActivityCombo->setItemData(fCourseActivityCombo->count() - 1,
                                              QColor::fromRgba(lEmpty ? 0xFF808080 : 0xFF000000), Qt::ForegroundRole);
        }
    }
    fCourseActivityCombo->setCurrentIndex(-1);
    fCourseActivityBar->setVisible(lByExercise);
}

tExerciseID tCourseEditorForm::GetSelectedActivity() const
{
    return ActivityAtPosition(fCourseActivityCombo->currentIndex() + 1);
}

void tCourseEditorForm::SetSelectedActivity(tExerciseID aExercise)
{
    {
        const QSignalBlocker lBlocker(fCourseActivityCombo);
        fCourseActivityCombo->setCurrentIndex(ActivityPosition(aExercise) - 1);
    }
    fVMCourseEditor->Course().SetActiveExerciseID(aExercise);
}

void tCourseEditorForm::CourseActivityChange()
{
    if (fIsUpdating)
        return;
    SetLessonInEdit(nullptr);
    RebuildLessonList();
}

// Pop-up layer

bool tCourseEditorForm::PopUpShown() const
{
    return fPopUp->isVisible();
}

void tCourseEditorForm::ShowHidePopUp(bool aShow, bool aAnimate)
{
    if (aShow) {
        fPopUpAnimation->stop();
        fPopUp->setGeometry(0, aAnimate ? -height() : 0, width(), height());
        fPopUp->show();
        fPopUp->raise();
        fMenuBar->setEnabled(false);
    } else if (!aAnimate) {
        fPopUpAnimation->stop();
        fPopUp->hide();
        for (QWidget* lChild : fPopUp->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            lChild->hide();
        fMenuBar->setEnabled(true);
        fPopUpWindowShown = nullptr;
    }
    if (aAnimate) {
        fPopUpAnimation->stop();
        fPopUpAnimation->setStartValue(QPoint(0, aShow ? -height() : 0));
        fPopUpAnimation->setEndValue(QPoint(0, aShow ? 0 : -height()));
        fPopUpAnimation->start();
        if (!aShow)
            return;
    }
    ShowWindowAction(tWindowShowing::wsWorkbookImport, aShow);
}

void tCourseEditorForm::PopUpAnimationFinished(bool aWasHiding)
{
    if (aWasHiding)
        ShowHidePopUp(false, false);
}

void tCourseEditorForm::ShowCourseProperties()
{
    if (!fCoursePropertiesFrame)
        fCoursePropertiesFrame = new tCoursePropertiesFrame(fPopUp);
    fCoursePropertiesFrame->PrepareToShow(
        fPopUp, fVMCourseEditor->Course().Header(),
        [this](bool aShow, bool aAnimate) { CoursePropertiesShowHide(aShow, aAnimate); });
}

void tCourseEditorForm::CoursePropertiesShowHide(bool aShow, bool aAnimate)
{
    if (aShow) {
        fPopUpWindowShown = fCoursePropertiesFrame;
        fCoursePropertiesFrame->show();
        fCoursePropertiesFrame->move((width() - fCoursePropertiesFrame->width()) / 2, 2);
    } else if (fCoursePropertiesFrame && fCoursePropertiesFrame->IsDataChanged()) {
        // The panel has no Cancel: closing it keeps the edits
        fCoursePropertiesFrame->SaveDataToHeader();
        UpdateCourseLabels();
        fVMCourseEditor->SetCourseChanged(true);
    }
    ShowHidePopUp(aShow, aAnimate);
}

void tCourseEditorForm::ImportLessonsClick()
{
    if (!fVMCourseEditor->Course().IsMixed()) {
        OSShowMessageStr(tOSMessageType::omtGeneral,
                         "Import only supported into mixed mode workbooks!\r\nThis a workshop based workbook created "
                         "in a previous Kelvorane version. Please create a new workbook to import the lessons.");
        return;
    }
    if (!fLessonSelectorFrame) {
        fLessonSelectorFrame = new tCourseLessonSelectorFrame(fPopUp);
        fLessonSelectorFrame->AskFileName = AskFileName;
    }
    fLessonSelectorFrame->PrepareToShow(fPopUp,
                                        [this](bool aShow, bool aAnimate) { LessonSelectorShowHide(aShow, aAnimate); });
}

void tCourseEditorForm::LessonSelectorShowHide(bool aShow, bool aAnimate)
{
    if (aShow) {
        fPopUpWindowShown = fLessonSelectorFrame;
        fLessonSelectorFrame->resize(tCourseLessonSelectorFrame::cDesignSize.boundedTo(size() - QSize(8, 4)));
        fLessonSelectorFrame->show();
        fLessonSelectorFrame->move(std::max(0, (width() - fLessonSelectorFrame->width()) / 2), 2);
    } else if (fLessonSelectorFrame && fLessonSelectorFrame->ModalResult() == tModalResult::mrOk
               && fLessonSelectorFrame->Course()) {
        const tCourseLessonsChecked lChecked = fLessonSelectorFrame->GetCheckedLessons();
        tListBoxItemCourseModule* lModuleItem = nullptr;
        tListBoxItemCourseLesson* lLessonItem = nullptr;
        GetSelectedItems(lModuleItem, lLessonItem);
        const int lTarget = lModuleItem ? lModuleItem->Module()->ModuleIndex() : -1;
        SetLessonInEdit(nullptr);
        fVMCourseEditor->Course().ImportLessonsFromCourse(*fLessonSelectorFrame->Course(), lChecked, lTarget);
        fVMCourseEditor->SetCourseChanged(true);
        RebuildLessonList();
        UpdateCourseLabels();
    }
    ShowHidePopUp(aShow, aAnimate);
}

void tCourseEditorForm::CoursePlanReportClick()
{
    CheckSaveLesson();
    fVMCourseEditor->CreateCourseOverviewReport();
}

void tCourseEditorForm::ExportClipBoardClick()
{
    CheckSaveLesson();
    fVMCourseEditor->Course().ExportAllTextToClipboard();
}

void tCourseEditorForm::ImportClipBoardClick()
{
    SetLessonInEdit(nullptr);
    fVMCourseEditor->Course().ImportAllTextFromClipboard(fDeferred.Bind([this](bool aChanged) {
        if (aChanged)
            fVMCourseEditor->SetCourseChanged(true);
        RebuildLessonList();
        UpdateCourseLabels();
    }));
}

// Closing

void tCourseEditorForm::reject()
{
    // Escape closes the window as its close button does, through the checks
    close();
}

void tCourseEditorForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter belongs to the control that has the focus, never to a default button
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        aEvent->ignore();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

bool tCourseEditorForm::FormCloseQuery()
{
    if (fPopUp->isVisible()) {
        Assert(fPopUpWindowShown != nullptr, "tCourseEditorForm.FormCloseQuery: fPopUpWindowShown not assigned");
        if (fPopUpWindowShown == fCoursePropertiesFrame)
            CoursePropertiesShowHide(false, false);
        else
            LessonSelectorShowHide(false, false);
    } else {
        Assert(fPopUpWindowShown == nullptr, "tCourseEditorForm.FormCloseQuery: fPopUpWindowShown<>nil");
    }
    if (!CheckSaveChanges())
        return false;
    fVMCourseEditor->NewCourse();
    RebuildLessonList();
    if (fExSetupFrame)
        fExSetupFrame->OnExSetupSettingChanged = nullptr;
    return true;
}

void tCourseEditorForm::closeEvent(QCloseEvent* aEvent)
{
    bool lClose = false;
    Guarded("tCourseEditorForm.FormCloseQuery", [&] { lClose = FormCloseQuery(); });
    if (!lClose) {
        aEvent->ignore();
        return;
    }
    aEvent->accept();
    QDialog::done(QDialog::Accepted);
}

void tCourseEditorForm::hideEvent(QHideEvent* aEvent)
{
    QDialog::hideEvent(aEvent);
    if (fShowWindowAction && !aEvent->spontaneous())
        ShowWindowAction(tWindowShowing::wsWorkbookEditor, false);
}

// Splitters and layout

int tCourseEditorForm::ClampContentWidth(int aProposedWidth)
{
    // The form is at least its minimum wide, unless the screen is narrower
    QWidget* lBody = fContent->parentWidget();
    const int lClientWidth = lBody->width() > 0 ? lBody->width() : cMinimumSize.width();
    const int lLeft = geometry().left();
    int lWidth = aProposedWidth;
    // Widened at its right edge: the list keeps its width
    if (fFormWidth >= 0 && fFormPositionX >= 0 && lClientWidth != fFormWidth && lLeft == fFormPositionX)
        lWidth += lClientWidth - fFormWidth;
    fFormWidth = lClientWidth;
    fFormPositionX = lLeft;
    lWidth = std::max(lWidth, cMinContentWidth);
    if (lClientWidth - lWidth < cMinListWidth)
        lWidth = lClientWidth - cMinListWidth;
    return lWidth;
}

void tCourseEditorForm::SetTopPanelHeight(int aHeight)
{
    if (aHeight <= cMinTopPanelHeight)
        return;
    const int lContentHeight = fContent->height();
    fTopPanelShare = lContentHeight > 0 ? static_cast<double>(aHeight) / lContentHeight : fTopPanelShare;
    LayoutContent();
}

void tCourseEditorForm::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    if (fPopUp->isVisible()) {
        fPopUp->setGeometry(0, 0, width(), height());
        if (fCoursePropertiesFrame)
            fCoursePropertiesFrame->move((width() - fCoursePropertiesFrame->width()) / 2, 2);
        if (fLessonSelectorFrame) {
            fLessonSelectorFrame->resize(tCourseLessonSelectorFrame::cDesignSize.boundedTo(size() - QSize(8, 4)));
            fLessonSelectorFrame->move(std::max(0, (width() - fLessonSelectorFrame->width()) / 2), 2);
        }
    }
    const QSize lRoom = ScreenRoom();
    OSSetFormMinSize(this, std::min(cMinimumSize.width(), lRoom.width()),
                     std::min(cMinimumSize.height(), lRoom.height()));
}

QSize tCourseEditorForm::ScreenRoom() const
{
    const QScreen* lScreen = screen();
    if (!lScreen)
        return cDesignSize;
    return lScreen->availableGeometry().marginsRemoved(tMainForm::cAssumedDecoration).size();
}

void tCourseEditorForm::FitToScreen()
{
    const QScreen* lScreen = screen();
    if (!lScreen)
        return;
    const QRect lArea = lScreen->availableGeometry();
    QRect lBounds(QPoint(), cDesignSize);
    lBounds.moveCenter(lArea.center());
    setGeometry(tVMMain::FitWindowBounds(lBounds, lArea, tMainForm::cAssumedDecoration));
}

void tCourseEditorForm::LayoutContent()
{
    const int lWidth = fContent->width();
    const int lHeight = fContent->height();
    fDivider->setGeometry(0, 0, cDividerWidth, lHeight);
    const int lLeft = cDividerWidth;
    const int lInner = lWidth - lLeft;
    const int lMaxTopHeight = std::max(0, lHeight - cBottomHeaderHeight);
    int lTopHeight = std::clamp(static_cast<int>(std::lround(lHeight * fTopPanelShare)), 0, lMaxTopHeight);
    // The lesson's pages show whole: the panel ends between two of them, except while the teacher drags its edge.
    // It keeps that height while no lesson is selected, so that the setup's bar does not jump between selections
    if (fLessonPropertiesFrame && fDividerHorizAnchor < 0) {
        constexpr int cAround = cTopHeaderHeight + cDividerHorizHeight;
        lTopHeight = fLessonPropertiesFrame->FittingHeight(lTopHeight - cAround, lMaxTopHeight - cAround) + cAround;
    }
    fTopPanel->setGeometry(lLeft, 0, lInner, lTopHeight);
    fTopHeader->setGeometry(0, 0, lInner, cTopHeaderHeight);
    fLessonPropertiesArea->setGeometry(0, cTopHeaderHeight, lInner,
                                       std::max(0, lTopHeight - cTopHeaderHeight - cDividerHorizHeight));
    fDividerHoriz->setGeometry(0, lTopHeight - cDividerHorizHeight, lInner, cDividerHorizHeight);
    fBottomHeader->setGeometry(lLeft, lTopHeight, lInner, cBottomHeaderHeight);
    fBottomHeaderLabel->setGeometry(12, 0, 300, cBottomHeaderHeight);
    constexpr int cComboWidth = 260;
    fLessonActivityCombo->setGeometry(lInner - cComboWidth - 12, 4, cComboWidth, cBottomHeaderHeight - 8);
    const QRect lSetupRect(lLeft, lTopHeight + cBottomHeaderHeight, lInner,
                           std::max(0, lHeight - lTopHeight - cBottomHeaderHeight));
    fExSetupArea->setGeometry(lSetupRect);
    fInstructions->setGeometry(lSetupRect.adjusted(lInner / 3, 0, -60, 0).intersected(lSetupRect));
}

bool tCourseEditorForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    bool lHandled = false;
    // The parts watch each other only once all of them exist
    if (!fLessonList || !fContent || !fExSetupArea || !fDividerHoriz)
        return QDialog::eventFilter(aWatched, aEvent);
    Guarded("tCourseEditorForm.EventFilter", [&] {
        QWidget* lBody = fContent ? fContent->parentWidget() : nullptr;
        const QEvent::Type lType = aEvent->type();
        if (aWatched == lBody && lType == QEvent::Resize) {
            const int lContentWidth = ClampContentWidth(fContent->width());
            fContent->setGeometry(lBody->width() - lContentWidth, 0, lContentWidth, lBody->height());
            fListArea->setGeometry(0, 0, lBody->width() - lContentWidth, lBody->height());
        } else if (aWatched == fContent && lType == QEvent::Resize) {
            LayoutContent();
        } else if (aWatched == fExSetupArea && lType == QEvent::Resize) {
            ExSetupAreaResized();
        } else if (aWatched == fLessonList->viewport() && lType == QEvent::Resize) {
            fLessonListHint->setGeometry(fLessonList->viewport()->rect().adjusted(20, 20, -20, -20));
        } else if (dynamic_cast<tListBoxItemCourseModule*>(aWatched) && lType == QEvent::MouseButtonPress) {
            fLastPressX = static_cast<QMouseEvent*>(aEvent)->position().toPoint().x();
        } else if (aWatched == fLessonList && lType == QEvent::KeyPress) {
            ListKeyDown(static_cast<QKeyEvent*>(aEvent), lHandled);
        } else if ((aWatched == fCourseTitleLabel || aWatched == fCourseDescriptionLabel)
                   && lType == QEvent::MouseButtonRelease) {
            ShowCourseProperties();
        } else if (aWatched == fDivider || aWatched == fDividerHoriz) {
            auto* lMouse = dynamic_cast<QMouseEvent*>(aEvent);
            if (!lMouse)
                return;
            const QPoint lAt = lMouse->globalPosition().toPoint();
            const bool lVertical = aWatched == fDivider;
            int& lAnchor = lVertical ? fDividerAnchor : fDividerHorizAnchor;
            if (lType == QEvent::MouseButtonPress) {
                lAnchor = lVertical ? lAt.x() + fContent->width() : lAt.y() - fTopPanel->height();
            } else if (lType == QEvent::MouseMove && lAnchor >= 0) {
                if (lVertical) {
                    const int lContentWidth = ClampContentWidth(lAnchor - lAt.x());
                    fContent->setGeometry(lBody->width() - lContentWidth, 0, lContentWidth, lBody->height());
                    fListArea->setGeometry(0, 0, lBody->width() - lContentWidth, lBody->height());
                } else {
                    SetTopPanelHeight(lAt.y() - lAnchor);
                }
            } else if (lType == QEvent::MouseButtonRelease) {
                lAnchor = -1;
                if (!lVertical)
                    LayoutContent();
            }
        }
    });
    return lHandled || QDialog::eventFilter(aWatched, aEvent);
}
