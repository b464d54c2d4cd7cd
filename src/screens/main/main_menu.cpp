#include "answers/strings.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/web_site/update_check.h"
#include "controls/buttons/icon_button.h"
#include "controls/exercise/control_buttons.h"
#include "controls/windows/actions.h"
#include "controls/windows/standard_dialogs.h"
#include "courses/strings.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/contact.h"
#include "foundation/system/os_info.h"
#include "foundation/system/shell.h"
#include "screens/common/rectangle.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/shortcuts/shortcut_list.h"
#include "screens/strings.h"
#include "screens/students/users_results_frame.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

using enum tWindowShowing;
using enum tNoteToolElement;

namespace {

/// The note tools of the Notes menu, in its order; none is a separator.
constexpr std::optional<tNoteToolElement> cSeparator;
constexpr std::array<std::optional<tNoteToolElement>, 22> cNoteMenuTools{
    nteClearStaff, cSeparator,        nteEraser,  nteWhole,   nteHalf,       nteQuarter,    nteEighth, nte16th,
    nte32nd,       nteRestNoteToggle, cSeparator, nteTriplet, nteQuintuplet, nteSeptuplet,  nteDotted, nteTied,
    cSeparator,    nteDoubleFlat,     nteFlat,    nteNatural, nteSharp,      nteDoubleSharp};

QString WithDots(int aLine)
{
    return ProgStr(aLine) + "...";
}

/// Shows the key of the exercise screen's action beside the Control menu's item that stands for it, without binding
/// it to the item as well: the menu bar has the focus after Alt, and two actions bound to one key then both claim it,
/// so that neither acts.
void ShowKeyOf(QAction& aItem, const QAction& aSource)
{
    const QString lText = aItem.text().section('\t', 0, 0);
    const QKeySequence lKey = aSource.shortcut();
    aItem.setText(lKey.isEmpty() ? lText : lText + '\t' + lKey.toString(QKeySequence::NativeText));
}

}  // namespace

QAction* tMainForm::MenuAction(const QString& aName) const
{
    const auto lFound = fMenuItems.find(aName);
    return lFound == fMenuItems.end() ? nullptr : lFound->second;
}

QAction* tMainForm::AddItem(QMenu* aMenu, const QString& aName, std::function<void()> aOnClick)
{
    QAction* const lItem = aMenu->addAction(QString());
    lItem->setObjectName(aName);
    fMenuItems[aName] = lItem;
    if (aOnClick)
        ConnectGuarded(lItem, &QAction::triggered, this, QString("tMainForm.%1Click").arg(aName), std::move(aOnClick));
    return lItem;
}

bool tMainForm::TeacherMode() const
{
    return gLocalUsers && gLocalUsers->TeacherMode();
}

void tMainForm::CreateMenu()
{
    QMenuBar* const lBar = menuBar();
    const auto lMenu = [&](const QString& aName) {
        QMenu* const lNew = lBar->addMenu(QString());
        lNew->menuAction()->setObjectName(aName);
        fMenuItems[aName] = lNew->menuAction();
        return lNew;
    };
    const auto lOpen = [](tContactKind aKind) {
        return [aKind] { OSOpenWebLink(gContactInfo.FeedbackAddress(aKind)); };
    };

    fFileMenu = lMenu("Menu_File");
    AddItem(fFileMenu, "MenuItem_OpenCourse", [this] { MenuItem_OpenCourseClick(); });
    AddItem(fFileMenu, "MenuItem_CloudFileManage", [this] { MenuItem_CloudFileManageClick(); });
    AddItem(fFileMenu, "MenuItem_ScoreLibrary", [this] { ShowMusicLibraryOnClick(); });
    AddItem(fFileMenu, "MenuItem_ExerciseOptions", [this] {
        fButtonExerciseOptions->setFocus();
        fButtonExerciseOptions->Click();
    })->setShortcut(QKeySequence(Qt::Key_F9));
    fFileMenu->addSeparator();
    AddItem(fFileMenu, "MenuItem_ExportUser", [this] { MenuItem_ExportUserClick(); });
    AddItem(fFileMenu, "MenuItem_ImportUser", [this] { MenuItem_ImportUserClick(); });
    AddItem(fFileMenu, "MenuItem_ImportPrevVersion", {});
    fFileMenu->addSeparator();
    AddItem(fFileMenu, "MenuItem_Exit", [this] { close(); });

    QMenu* const lTeacher = lMenu("Menu_TeacherTools");
    AddItem(lTeacher, "MenuItem_CourseEditor", [this] { ShowCourseEditorOnClick(); });
    AddItem(lTeacher, "MenuItem_UsersResults", [this] { ShowUsersResultsOnClick(); });
    AddItem(lTeacher, "MenuItem_AssignmentManager", [this] { ShowAssignmentManagerOnClick(); });
    AddItem(lTeacher, "MenuItem_MusicLibrary", [this] { ShowMusicLibraryOnClick(); });

    QMenu* const lControl = lMenu("Menu_Control");
    for (int lButton = 0; lButton < cCtrlBtnCount; ++lButton)
        AddItem(lControl, QString("MenuItem_CtrlButton%1").arg(lButton), {});
    AddItem(lControl, "MenuItem_Spacer1", {})->setSeparator(true);
    AddItem(lControl, "MenuItem_Undo", {});
    AddItem(lControl, "MenuItem_PlayTonic", {});

    fNotesMenu = lMenu("Menu_Notes");
    QAction* const lAddInterval = AddItem(fNotesMenu, "MenuItem_AddInterval", {});
    fAddIntervalMenu = new QMenu(this);
    lAddInterval->setMenu(fAddIntervalMenu);
    fNotesMenu->addSeparator();
    for (const std::optional<tNoteToolElement> lEntry : cNoteMenuTools) {
        if (!lEntry) {
            fNotesMenu->addSeparator();
            continue;
        }
        const tNoteToolElement lTool = *lEntry;
        QAction* const lItem = AddItem(fNotesMenu, QString("MenuItem_Note_%1").arg(EnumName(lTool)), {});
        connect(lItem, &QAction::triggered, this, [this, lTool] {
            if (fExerciseForm)
                fExerciseForm->VMNoteToolbar().Execute(lTool);
        });
    }

    QMenu* const lTools = lMenu("Menu_Tools");
    AddItem(lTools, "MenuItem_Report", [this] {
        if (auto* const lStudents = dynamic_cast<tUsersResultsScreen*>(Screen(tHostedScreen::hsUsersResults)))
            lStudents->Frame().ReportClicked();
        else
            WarnInternal("tMainForm.MenuItem_ReportClick: UsersResultsFrame not assigned");
    });

    QMenu* const lHelp = lMenu("Menu_Help");
    AddItem(lHelp, "MenuItem_Help", [this] { MenuItem_HelpClick(); })->setShortcut(QKeySequence(Qt::Key_F1));
    QMenu* const lTheory = new QMenu(this);
    AddItem(lHelp, "MenuItem_MusicTheory", {})->setMenu(lTheory);
    AddItem(lTheory, "MenuItem_OnlineTheoryCourse", lOpen(tContactKind::TheoryCourse));
    lTheory->addSeparator();
    AddItem(lTheory, "MenuItem_TheoryIntervals", lOpen(tContactKind::TheoryIntervals));
    AddItem(lTheory, "MenuItem_TheoryChords", lOpen(tContactKind::TheoryChords));
    AddItem(lTheory, "MenuItem_TheoryScales", lOpen(tContactKind::TheoryScales));
    AddItem(lHelp, "MenuItem_MicTuningWiz", [this] { MenuItem_MicTuningWizClick(); });
    AddItem(lHelp, "MenuItem_Shortcuts", [this] { ShowShortcuts(); });
    lHelp->addSeparator();
    AddItem(lHelp, "MenuItem_CheckForUpdate", [] { tVMMain::ManualCheckForUpdate(); });
    AddItem(lHelp, "MenuItem_EmailFeedback", [] { OSSendFeedbackMail(); });
    AddItem(lHelp, "MenuItem_Support", lOpen(tContactKind::Support));

    for (const char* lHidden : {"Menu_Control", "Menu_Notes", "Menu_TeacherTools", "Menu_Tools",
                                "MenuItem_MicTuningWiz", "MenuItem_ExerciseOptions", "MenuItem_CloudFileManage"})
        MenuAction(lHidden)->setVisible(false);
    MenuAction("MenuItem_CheckForUpdate")->setVisible(tClientSettings::AllowCheckForUpdate());
    MenuAction("MenuItem_ImportPrevVersion")->setVisible(tVMMain::SupportsPreviousVersionImport());
    HideMenuSeparators(fFileMenu);
}

void tMainForm::DoLanguageLoaded()
{
    fButtonHome->SetText(ProgStr(str::HomeButton));
    fButtonExerciseOptions->setToolTip(ProgStr(str::ExerciseOptions));
    fButtonHelp->setToolTip(tProgStr::LineNoAccel(str::HelpOverlay));
    const std::initializer_list<std::pair<const char*, QString>> lTexts{
        {"Menu_File", ProgStr(str::FileMenu)},
        {"MenuItem_OpenCourse", WithDots(str::OpenCourse)},
        {"MenuItem_ScoreLibrary", WithDots(str::MusicLibrary)},
        {"MenuItem_ExerciseOptions", ProgStr(str::ExerciseOptions)},
        {"MenuItem_ExportUser", WithDots(str::ExportUser)},
        {"MenuItem_ImportUser", WithDots(str::ImportUser)},
        {"MenuItem_ImportPrevVersion", WithDots(str::ImportPreviousVersion)},
        {"MenuItem_Exit", ProgStr(str::ExitProgram)},
        {"Menu_TeacherTools", ProgStr(str::TeacherToolsMenu)},
        {"MenuItem_CourseEditor", WithDots(str::CourseEditor)},
        {"MenuItem_UsersResults", WithDots(str::UsersAndResults)},
        {"MenuItem_AssignmentManager", WithDots(str::AssignmentManager)},
        {"MenuItem_CloudFileManage", WithDots(str::ManageCloudCourses)},
        {"MenuItem_MusicLibrary", WithDots(str::MusicLibrary)},
        {"Menu_Control", ProgStr(str::ControlMenu)},
        {"Menu_Notes", ProgStr(str::NotesMenu)},
        {"MenuItem_AddInterval", ProgStr(str::AddInterval)},
        {"Menu_Tools", ProgStr(str::ToolsMenu)},
        {"MenuItem_Report", ProgStr(str::ResultsReport)},
        {"Menu_Help", ProgStr(str::HelpMenu)},
        {"MenuItem_Help", ProgStr(str::HelpOverlay)},
        {"MenuItem_MusicTheory", ProgStr(str::MusicTheory)},
        {"MenuItem_OnlineTheoryCourse", ProgStr(str::OnlineTheoryCourse)},
        {"MenuItem_TheoryIntervals", ProgStr(str::TheoryIntervals)},
        {"MenuItem_TheoryChords", ProgStr(str::TheoryChords)},
        {"MenuItem_TheoryScales", ProgStr(str::TheoryScales)},
        {"MenuItem_Shortcuts", ProgStr(str::KeyboardShortcuts)},
        {"MenuItem_CheckForUpdate", WithDots(str::CheckForUpdate)},
        {"MenuItem_MicTuningWiz", ProgStr(str::MicTuningWizard)},
        {"MenuItem_EmailFeedback", WithDots(str::EmailFeedback)},
        {"MenuItem_Support", WithDots(str::Support)},
        {"MenuItem_Undo", ProgStr(str::Undo)},
        {"MenuItem_PlayTonic", ProgStr(str::SetupPlayTonic)}};
    for (const auto& [lName, lText] : lTexts)
        if (QAction* const lItem = MenuAction(lName))
            lItem->setText(lText);
    for (const auto& [lName, lSource] : ControlMenuMirrors())
        ShowKeyOf(*MenuAction(lName), *lSource);
    for (const std::optional<tNoteToolElement> lTool : cNoteMenuTools)
        if (lTool)
            if (QAction* const lItem = MenuAction(QString("MenuItem_Note_%1").arg(EnumName(*lTool))))
                lItem->setText(tVMNoteToolbar::GetNoteToolText(*lTool));
    CreateAddIntervalMenuItems();
    // The toolbar's texts are otherwise made only when the exercise or its lesson changes
    if (fKernel.Exercises().Selected()) {
        DoLessonChanged(fKernel.TutorMode() ? fKernel.CurrentLesson() : nullptr);
        DoQuestionAndScoreChanged();
    }
    if (fSlideInHomeLine != 0)
        fButtonSlideInHome->SetText(ProgStr(fSlideInHomeLine));
    if (WindowShowingMain() == wsPreferences)
        fLabelSlideInTitle->setText(tProgStr::LineNoAccel(str::Preferences));
    else if (WindowShowingMain() == wsResults)
        if (iHostedScreen* const lResults = Screen(tHostedScreen::hsResults))
            fLabelSlideInTitle->setText(lResults->Title());
    LayoutAreas();
}

void tMainForm::CreateAddIntervalMenuItems()
{
    Guarded("tMainForm.CreateAddIntervalMenuItems", [&] {
        fAddIntervalMenu->clear();
        const auto lAdd = [this](int aTag, const QKeySequence& aShortCut) {
            QAction* const lItem = fAddIntervalMenu->addAction(tProgStr::DeltaInterval(aTag));
            lItem->setData(aTag);
            lItem->setShortcut(aShortCut);
            lItem->setShortcutContext(Qt::WidgetShortcut);  // shown only: the window's key handling applies them
            connect(lItem, &QAction::triggered, this, [this, aTag] { fVMMain->AddRelativeTone(aTag); });
        };
        for (int lDigit = 9; lDigit >= 1; --lDigit)
            lAdd(lDigit - 1, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + lDigit)));
        for (int lDigit = 2; lDigit <= 9; ++lDigit)
            lAdd(1 - lDigit, QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + lDigit)));
    });
}

void tMainForm::DoGUINotify(tGUINotifyEventType aEvent)
{
    if (aEvent == tGUINotifyEventType::gnyBeforeLogOut && gSettings) {
        const tWindowState lState = isMaximized() ? tWindowState::wsMaximized : tWindowState::wsNormal;
        gSettings->D.WindowPositions[tWindowIDs::wniMain].GetFromForm(lState, tRect::From(normalGeometry()));
        return;
    }
    if (aEvent != tGUINotifyEventType::gnyAfterUserLogin)
        return;
    if (gSettings)
        RestorePosition(gSettings->D.WindowPositions[tWindowIDs::wniMain]);
    const bool lTeacher = TeacherMode();
    MenuAction("Menu_TeacherTools")->setVisible(lTeacher && !fOnExerciseScreen);
    MenuAction("MenuItem_ScoreLibrary")->setVisible(WindowShowingMain() == wsHome && !lTeacher);
    MenuAction("MenuItem_CloudFileManage")->setVisible(lTeacher);
    const bool lSchoolStudent = gLocalUsers && gLocalUsers->LoginUser() && gLocalUsers->LoginUser()->IsSchoolStudent();
    MenuAction("MenuItem_ImportUser")->setVisible(!lSchoolStudent);
    HideMenuSeparators(fFileMenu);
    UpdateMenuLock();
}

void tMainForm::RestorePosition(tWindowPosition aPosition)
{
    const QScreen* const lScreen = screen();
    if (!lScreen)
        return;
    const QRect lArea = lScreen->availableGeometry();
    // Nothing stored yet, or something too small to practise in: the size that suits this screen
    if (aPosition.BoundsRect.Width() < cMinimumSize.width() || aPosition.BoundsRect.Height() < cMinimumSize.height())
        aPosition = DefaultWindowPositions(QRectF(lArea))[tWindowIDs::wniMain];
    aPosition.KeepWithin(lArea.width(), lArea.height());
    // The stored bounds are the client area's: the title bar and borders must fit on the screen as well.
    const QRect lFrame = frameGeometry();
    const QRect lClient = geometry();
    const QMargins lDecoration = isVisible() && lFrame != lClient
                                     ? QMargins(lClient.left() - lFrame.left(), lClient.top() - lFrame.top(),
                                                lFrame.right() - lClient.right(), lFrame.bottom() - lClient.bottom())
                                     : cAssumedDecoration;
    setGeometry(tVMMain::FitWindowBounds(aPosition.BoundsRect.ToQRect(), lArea, lDecoration));
    if (aPosition.WindowState == tWindowState::wsMaximized)
        showMaximized();
}

void tMainForm::UpdateMenusForMain(tWindowShowing aView)
{
    MenuAction("MenuItem_OpenCourse")->setVisible(aView == wsHome);
    MenuAction("MenuItem_ScoreLibrary")->setVisible(aView == wsHome && !TeacherMode());
    MenuAction("MenuItem_ExerciseOptions")->setVisible(aView == wsExercise);
    MenuAction("MenuItem_ImportPrevVersion")->setVisible(aView == wsHome && tVMMain::SupportsPreviousVersionImport());
    HideMenuSeparators(fFileMenu);
    MenuAction("MenuItem_Help")->setEnabled(aView == wsHome || aView == wsExercise || aView == wsLessonIntro);
}

void tMainForm::UpdateMenuLock()
{
    // While the cloud is waited for, nobody is logged in or the window closes, no command may run
    const bool lLocked = fProgressShowing || fClosed || !gLocalUsers || !gLocalUsers->LoginUser();
    menuBar()->setEnabled(!lLocked);
}

void tMainForm::DoConnectGUI()
{
    if (!fExerciseForm)
        return;
    tCtrlBtnHost* const lButtons = fExerciseForm->ControlButtons();
    for (int lButton = 0; lButton < cCtrlBtnCount; ++lButton) {
        QAction* const lItem = MenuAction(QString("MenuItem_CtrlButton%1").arg(lButton));
        QAction* const lAction = lButtons->GetButtonAction(lButton);
        if (!lItem || !lAction)
            continue;
        const auto lFollow = [lItem, lAction] {
            lItem->setText(lAction->text());
            ShowKeyOf(*lItem, *lAction);
            lItem->setVisible(lAction->isVisible());
            lItem->setEnabled(lAction->isEnabled());
        };
        lFollow();
        connect(lAction, &QAction::changed, lItem, lFollow);
        connect(lItem, &QAction::triggered, lAction, &QAction::trigger);
    }
    for (const auto& [lName, lSource] : ControlMenuMirrors()) {
        QAction* const lItem = MenuAction(lName);
        const auto lFollow = [lItem, lSource] {
            lItem->setVisible(lSource->isVisible());
            lItem->setEnabled(lSource->isEnabled());
            ShowKeyOf(*lItem, *lSource);
        };
        lFollow();
        connect(lSource, &QAction::changed, lItem, lFollow);
        connect(lItem, &QAction::triggered, lSource, &QAction::trigger);
    }
    ConnectNoteMenu();
}

std::vector<std::pair<QString, QAction*>> tMainForm::ControlMenuMirrors() const
{
    if (!fExerciseForm)
        return {};
    return {{"MenuItem_Undo", fExerciseForm->ActionUndo()}, {"MenuItem_PlayTonic", fExerciseForm->ActionPlayTonic()}};
}

void tMainForm::ConnectNoteMenu()
{
    tVMNoteToolbar& lToolbar = fExerciseForm->VMNoteToolbar();
    const auto lFollow = [this, &lToolbar](tNoteToolElement aTool) {
        QAction* const lItem = MenuAction(QString("MenuItem_Note_%1").arg(EnumName(aTool)));
        if (!lItem)
            return;
        const tNoteToolAction& lAction = lToolbar.GetNoteToolAction(aTool);
        lItem->setVisible(lAction.Visible);
        lItem->setEnabled(lAction.Enabled);
        lItem->setCheckable(true);
        lItem->setChecked(lAction.Checked);
        // The note toolbar applies its own keys; the menu only shows them
        lItem->setShortcut(lAction.ShortCuts.empty() ? QKeySequence() : QKeySequence(lAction.ShortCuts.front()));
        lItem->setShortcutContext(Qt::WidgetShortcut);
    };
    for (const std::optional<tNoteToolElement> lTool : cNoteMenuTools)
        if (lTool)
            lFollow(*lTool);
    fNoteToolSubscriptions.clear();
    fNoteToolSubscriptions.push_back(lToolbar.OnActionChanged.Subscribe(lFollow));
    fNoteToolSubscriptions.push_back(lToolbar.OnNoteToolVisibleChanged.Subscribe([this] {
        HideMenuSeparators(fNotesMenu);
        const QList<QAction*> lItems = fNotesMenu->actions();
        MenuAction("Menu_Notes")->setEnabled(std::ranges::any_of(lItems, [](const QAction* aItem) {
            return !aItem->isSeparator() && aItem->isVisible();
        }));
    }));
}

void tMainForm::DoExerciseStateChanged(tExcBase& aExercise)
{
    const bool lActive = aExercise.ExerciseState() == tExerciseState::esSelectedActive;
    MenuAction("Menu_Control")->setEnabled(lActive);
    if (fExerciseForm)
        MenuAction("MenuItem_Spacer1")
            ->setVisible(fExerciseForm->ActionPlayTonic()->isVisible() || fExerciseForm->ActionUndo()->isVisible());
    const bool lIntervals = aExercise.ExerciseProperty(tExerciseProperty::epCanAddIntervals);
    QAction* const lAddInterval = MenuAction("MenuItem_AddInterval");
    lAddInterval->setVisible(lIntervals);
    lAddInterval->setEnabled(lIntervals && lActive);
    for (QAction* const lItem : fAddIntervalMenu->actions())
        lItem->setEnabled(lIntervals && lActive);
    const QList<QAction*> lItems = fNotesMenu->actions();
    MenuAction("Menu_Notes")->setEnabled(std::ranges::any_of(lItems, [](const QAction* aItem) {
        return !aItem->isSeparator() && aItem->isVisible();
    }));
}

void tMainForm::MenuItem_OpenCourseClick()
{
    if (fKernel.Exercises().Selected())
        return;
    QString lFile;
    const QString lFolder = gSettings ? gSettings->GetLastDir(true) : QString();
    if (!OSFileDialog(this, false, lFile, MenuAction("MenuItem_OpenCourse")->text(), "Kelvorane 7/6|*.tut", lFolder))
        return;
    if (gSettings)
        gSettings->D.SetLastTutorDir(QFileInfo(lFile).absolutePath());
    fVMMain->SetUserChosenCourse(lFile);
}

void tMainForm::MenuItem_ExportUserClick()
{
    const auto& lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser)
        return;
    // The name may come from the cloud service: it must not lead the file elsewhere
    QString lFile = OSGetDesktopPath() + OSValidFileName(lUser->FirstLastName().trimmed() + ".klb");
    ShowWindowAction(wsExportBackup, true, tWindowShowingAction::wsaNone, {});
    if (OSFileDialog(this, true, lFile, ProgStr(str::ExportUserTitle), "Kelvorane|*.klb", OSGetDesktopPath()))
        lUser->ExportAllToFile(lFile);
    ShowWindowAction(wsExportBackup, false, tWindowShowingAction::wsaNone, {});
}

void tMainForm::MenuItem_ImportUserClick()
{
    const auto& lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser)
        return;
    QString lFile;
    ShowWindowAction(wsImportBackup, true, tWindowShowingAction::wsaNone, {});
    if (OSFileDialog(this, false, lFile, QString(), "Kelvorane|*.klb", OSGetDesktopPath()))
        if (lUser->ImportAllFromFile(lFile) && gCloudSync)
            gCloudSync->UploadResultsSync("tMainForm.MenuItem_ImportUserClick");
    ShowWindowAction(wsImportBackup, false, tWindowShowingAction::wsaNone, {});
}

void tMainForm::MenuItem_HelpClick()
{
    if (tInfoLayerFrame::IsShowing()) {
        tInfoLayerFrame::Instance().HideInfoLayer();
        return;
    }
    // A screen of the pop-up area covers the Main view: the help is that screen's, or none
    if (fPopUp->isVisible()) {
        for (const tHostedScreen lScreen :
             {tHostedScreen::hsUsersResults, tHostedScreen::hsAssignmentManager, tHostedScreen::hsMicWizard})
            if (iHostedScreen* const lShown = Screen(lScreen); lShown && lShown->Panel()->isVisibleTo(fPopUp))
                lShown->HelpClick();
        return;
    }
    switch (WindowShowingMain()) {
    case wsHome:
        if (iHostedScreen* const lHome = Screen(tHostedScreen::hsHome))
            lHome->HelpClick();
        break;
    case wsExercise: SkinButton_HelpClick(); break;
    case wsLessonIntro:
        if (iHostedScreen* const lIntro = Screen(tHostedScreen::hsLessonIntro))
            lIntro->HelpClick();
        break;
    default: break;
    }
}

void tMainForm::MenuItem_MicTuningWizClick()
{
    tExcBase* const lExercise = fKernel.Exercises().Selected();
    const bool lWasActive = lExercise && lExercise->ExerciseState() == tExerciseState::esSelectedActive;
    if (lWasActive)
        fKernel.Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    ShowMicTuningWizard(lExercise && lExercise->ExerciseProperty(tExerciseProperty::epUsesClapInput), lWasActive,
                        tMicWizardConfigMode::mcmConfiguration);
}

void tMainForm::ShowShortcuts()
{
    if (fExerciseForm)
        ShowShortcutList(*this, *fExerciseForm);
}

void tMainForm::ShowUsersResultsOnClick()
{
    if (!TeacherMode()) {
        WarnInternal("tMainForm.ShowUsersResultsOnClick: not a Cloud Teacher");
        return;
    }
    // The pop-up area holds one screen: over the microphone check, this one would hide it as it closes, and leave
    // the microphone on
    if (!HasHostedScreen(tHostedScreen::hsUsersResults) || fPopUp->isVisible())
        return;
    fFileMenu->menuAction()->setVisible(false);
    MenuAction("Menu_TeacherTools")->setVisible(false);
    MenuAction("Menu_Tools")->setVisible(true);
    PlaceScreen(tHostedScreen::hsUsersResults, fPopUp, {});
}

void tMainForm::ShowAssignmentManagerOnClick()
{
    if (!TeacherMode()) {
        WarnInternal("tMainForm.ShowAssignmentManagerOnClick: not a Cloud Teacher");
        return;
    }
    if (!HasHostedScreen(tHostedScreen::hsAssignmentManager) || fPopUp->isVisible())
        return;
    fFileMenu->menuAction()->setVisible(false);
    MenuAction("Menu_TeacherTools")->setVisible(false);
    PlaceScreen(tHostedScreen::hsAssignmentManager, fPopUp, {});
}

void tMainForm::MenuItem_CloudFileManageClick()
{
    if (!TeacherMode()) {
        WarnInternal("tMainForm.MenuItem_CloudFileManageClick: not a Cloud Teacher");
        return;
    }
    iHostedScreen* const lList = CheckCreate(tHostedScreen::hsCloudCourseList);
    if (!lList)
        return;
    // The list covers the window: nothing of these menus may run under it until it reports itself hidden
    fFileMenu->menuAction()->setEnabled(false);
    MenuAction("Menu_TeacherTools")->setEnabled(false);
    lList->Show({});
}

void tMainForm::ShowCourseEditorOnClick()
{
    if (!TeacherMode()) {
        WarnInternal("tMainForm.ShowCourseEditorOnClick: not a Cloud Teacher");
        return;
    }
    if (iHostedScreen* const lEditor = CheckCreate(tHostedScreen::hsCourseEditor))
        lEditor->Show({});
}

void tMainForm::ShowMusicLibraryOnClick()
{
    if (iHostedScreen* const lLibrary = CheckCreate(tHostedScreen::hsMusicLibrary))
        lLibrary->Show({});
}

void tMainForm::ShowPreferencesOnClick()
{
    ShowPreferences(true, 101);
}
