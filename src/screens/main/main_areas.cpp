#include "controls/buttons/icon_button.h"
#include "controls/buttons/skin_button.h"
#include "controls/exercise/clap.h"
#include "controls/windows/actions.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/settings/vm_exercise_settings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/common/rectangle.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/setup_editor/vm_ex_setup.h"
#include "screens/strings.h"
#include "users/accounts/main_user_file_list.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScopeGuard>

using enum tWindowShowing;

namespace {

constexpr int cExerciseScreenMs = 401;
constexpr int cDropDownMs = 401;
constexpr int cSlideInMs = 402;
constexpr int cMainSlideInMs = 400;
constexpr int cPopUpMs = 200;
constexpr int cReplaceMs = 300;
/// So that an area is laid out before its animation starts, and a list finishes its own click.
constexpr int cDeferMs = 10;

/// The width of a button's caption in the size that its skin draws it.
int CaptionWidth(const tCtrlSkinBtnBase& aButton)
{
    QFont lFont = aButton.font();
    if (const tSBTextSettings* const lSettings = aButton.TextSettings())
        lFont.setPixelSize(std::max(1, qRound(lSettings->FontSize)));
    return QFontMetrics(lFont).horizontalAdvance(aButton.Text());
}

}  // namespace

void tMainForm::Animate(QWidget* aWidget, QPoint aFrom, QPoint aTo, int aDurationMs, std::function<void()> aOnFinished,
                        bool aEase)
{
    // A new run of the same area replaces the old one, whose end then never comes
    for (const QPointer<QPropertyAnimation>& lRunning : fAnimations)
        if (lRunning && lRunning->targetObject() == aWidget) {
            lRunning->disconnect(this);
            lRunning->stop();
            lRunning->deleteLater();
        }
    std::erase_if(fAnimations, [](const QPointer<QPropertyAnimation>& aAnimation) { return aAnimation.isNull(); });
    auto* const lAnimation = new QPropertyAnimation(aWidget, "pos", this);
    lAnimation->setDuration(aDurationMs);
    lAnimation->setStartValue(aFrom);
    lAnimation->setEndValue(aTo);
    lAnimation->setEasingCurve(aEase ? QEasingCurve::InOutQuad : QEasingCurve::Linear);
    aWidget->move(aFrom);
    connect(lAnimation, &QPropertyAnimation::finished, this, [lAnimation, aOnFinished = std::move(aOnFinished)] {
        lAnimation->deleteLater();
        if (aOnFinished)
            Guarded("tMainForm.AnimationFinish", aOnFinished);
    });
    fAnimations.emplace_back(lAnimation);
    lAnimation->start();
}

void tMainForm::AnimateX(QWidget* aWidget, int aFrom, int aTo, int aDurationMs, std::function<void()> aOnFinished,
                         bool aEase)
{
    Animate(aWidget, {aFrom, aWidget->y()}, {aTo, aWidget->y()}, aDurationMs, std::move(aOnFinished), aEase);
}

void tMainForm::AnimateY(QWidget* aWidget, int aFrom, int aTo, int aDurationMs, std::function<void()> aOnFinished,
                         bool aEase)
{
    Animate(aWidget, {aWidget->x(), aFrom}, {aWidget->x(), aTo}, aDurationMs, std::move(aOnFinished), aEase);
}

void tMainForm::SetCover(tCover aCover, tCoverState aState)
{
    tCoverState& lCover = fCovers[static_cast<std::size_t>(aCover)];
    if (aState == tCoverState::csLeaving && lCover == tCoverState::csGone)
        return;  // as the program starts, it leaves the exercise screen that it has not shown
    lCover = aState;
    const auto lState = [this](tCover aArea) { return fCovers[static_cast<std::size_t>(aArea)]; };
    const auto lGone = [&](tCover aArea) { return lState(aArea) == tCoverState::csGone; };
    const auto lLeaving = [&](tCover aArea) { return lState(aArea) == tCoverState::csLeaving; };
    // The pop-up lies over everything, the full-window slide-in over the exercise screen and home, the exercise
    // screen over home, and its drop-down over the rest of the exercise screen. Only a student's results come over
    // the pop-up of the teacher's students
    const bool lMainSlideInOnTop = fMainSlideInOverPopUp && !lGone(tCover::cvMainSlideIn);
    const bool lUnderPopUp = !lGone(tCover::cvPopUp) && !lMainSlideInOnTop;
    const bool lUnderMainSlideIn = !lGone(tCover::cvPopUp) || !lGone(tCover::cvMainSlideIn);
    fInputBlocked.clear();
    const auto lBlock = [this](QWidget* aArea, bool aBlocked) {
        if (!aBlocked)
            return;
        fInputBlocked.push_back(aArea);
        // The keys go to the window then, whose own keys still work
        if (QWidget* const lFocus = QApplication::focusWidget(); lFocus && aArea->isAncestorOf(lFocus))
            lFocus->clearFocus();
    };
    lBlock(fPopUp, lLeaving(tCover::cvPopUp) || lMainSlideInOnTop);
    lBlock(fMainSlideIn, lUnderPopUp || lLeaving(tCover::cvMainSlideIn));
    lBlock(fExerciseScreen, lUnderMainSlideIn || lLeaving(tCover::cvExerciseScreen));
    lBlock(fHomeArea, lUnderMainSlideIn || !lGone(tCover::cvExerciseScreen));
    lBlock(fDropDown, lLeaving(tCover::cvDropDown));
    lBlock(fToolbar, !lGone(tCover::cvDropDown));
    lBlock(fExerciseContent, !lGone(tCover::cvDropDown));
}

bool tMainForm::TakesInput(const QWidget* aWidget) const
{
    return std::ranges::none_of(
        fInputBlocked, [aWidget](const QWidget* aArea) { return aArea == aWidget || aArea->isAncestorOf(aWidget); });
}

void tMainForm::FinishAnimations()
{
    // An end may start the next run
    for (int lRound = 0; lRound < 8; ++lRound) {
        std::vector<QPointer<QPropertyAnimation>> lRunning;
        std::swap(lRunning, fAnimations);
        bool lAny = false;
        for (const QPointer<QPropertyAnimation>& lAnimation : lRunning)
            if (lAnimation && lAnimation->state() == QAbstractAnimation::Running) {
                lAny = true;
                lAnimation->setCurrentTime(lAnimation->duration());
            }
        if (!lAny)
            return;
    }
}

void tMainForm::LayoutHomeAndProgress()
{
    fButtonHome->setGeometry(4, 0, cToolbarHeight + 26 + CaptionWidth(*fButtonHome), cToolbarHeight);
    fLabelProgress->adjustSize();
    fLabelProgress->move(fButtonHome->geometry().right() + 20, (cToolbarHeight - fLabelProgress->height()) / 2);
}

void tMainForm::LayoutAreas()
{
    const QRect lClient = fClient->rect();
    fHomeArea->setGeometry(lClient);
    if (const QSize lPicture = fBackgroundPicture.Size(); !lPicture.isEmpty())
        fImageBackground->setGeometry(
            tVMMain::CalcBackgroundImageBounds(lClient.width(), lClient.height(), lPicture.width(), lPicture.height())
                .toRect());
    for (QWidget* const lChild : fHomeArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        lChild->setGeometry(fHomeArea->rect());
    const bool lExerciseAnimating = std::ranges::any_of(fAnimations, [this](const auto& aAnimation) {
        return aAnimation && aAnimation->targetObject() == fExerciseScreen;
    });
    if (!lExerciseAnimating)
        fExerciseScreen->setGeometry(fOnExerciseScreen ? lClient : lClient.translated(lClient.width(), 0));
    const int lWidth = fExerciseScreen->width();
    const int lHeight = fExerciseScreen->height();
    fToolbar->setGeometry(0, 0, lWidth, cToolbarHeight);
    fExerciseContent->setGeometry(0, cToolbarHeight, lWidth, lHeight - cToolbarHeight);
    if (fExerciseForm && fExerciseForm->MainLayout()->parentWidget() == fExerciseContent)
        fExerciseForm->MainLayout()->setGeometry(fExerciseContent->rect());

    const int lButton = cToolbarHeight;
    LayoutHomeAndProgress();
    fButtonExerciseOptions->setGeometry(lWidth - lButton - 4, 0, lButton, lButton);
    fButtonHelp->setGeometry(fButtonExerciseOptions->x() - lButton, 0, lButton, lButton);
    const int lLessonWidth = std::min(CaptionWidth(*fButtonLessonInfo) + 70, 2 * (fButtonHelp->x() - lWidth / 2 - 20));
    fButtonLessonInfo->setGeometry((lWidth - lLessonWidth) / 2, 0, std::max(lLessonWidth, 0), lButton);

    if (fDropDown->isVisible() && fDropDown->pos().y() >= 0)
        fDropDown->setGeometry(0, 0, lWidth, lHeight);
    if (fSlideIn->isVisible() && fSlideInShowing)
        fSlideIn->setGeometry(lWidth - fSlideIn->width(), cToolbarHeight, fSlideIn->width(), lHeight - cToolbarHeight);
    if (fPopUp->isVisible()) {
        fPopUp->setGeometry(lClient);
        if (iHostedScreen* const lWizard = Screen(tHostedScreen::hsMicWizard))
            lWizard->ParentPositionChanged(fPopUp->rect());
    }
    if (fMainSlideIn->isVisible() && fMainSlideIn->x() == 0)
        fMainSlideIn->setGeometry(lClient);
    if (auto* const lTopBar = fMainSlideIn->findChild<QWidget*>("Rectangle_SlideInTopBar")) {
        lTopBar->setGeometry(0, 0, lClient.width(), cToolbarHeight);
        fLabelSlideInTitle->setGeometry(0, 0, lClient.width(), cToolbarHeight);
        fButtonSlideInHome->setGeometry(4, 0, cToolbarHeight + 26 + CaptionWidth(*fButtonSlideInHome), cToolbarHeight);
    }
    fSlideInContent->setGeometry(0, cToolbarHeight, lClient.width(), lClient.height() - cToolbarHeight);
    for (QWidget* const lChild : fSlideInContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        lChild->setGeometry(fSlideInContent->rect());
}

void tMainForm::ShowWindowAction(tWindowShowing aView, bool aShown, tWindowShowingAction aAction, tNotifyEvent aEvent)
{
    if (aAction != tWindowShowingAction::wsaEvent)
        aEvent = nullptr;
    if (aView == wsCloudfileManager && !aShown) {
        if (fFileMenu)
            fFileMenu->menuAction()->setEnabled(true);
        if (QAction* const lTeacher = MenuAction("Menu_TeacherTools"))
            lTeacher->setEnabled(TeacherMode());
    }
    tWindowShowing lRecorded = aView;
    bool lRecordedShown = aShown;
    if (aView == wsTeacherView && !aShown) {
        lRecorded = wsNormalView;
        lRecordedShown = true;
    }
    const tWindowLayer lLayer = LayerOf(aView);
    if (lLayer == tWindowLayer::wlPopup && aView != wsExerciseOptions)
        ShowWindowActionMain(aView, aShown, aEvent);
    fVMMain->SetWindowShowing(lRecorded, lRecordedShown);
    if (aAction == tWindowShowingAction::wsaRefreshContents)
        if (iHomeScreen* const lHome = fKernel.HomeScreen())
            lHome->RefreshContents(true, false);
}

void tMainForm::ShowWindowActionMain(tWindowShowing /*aView*/, bool aShown, tNotifyEvent aEvent)
{
    Guarded("tMainForm.ShowWindowActionMain", [&] {
        if (fSlideIn->isVisible())
            ShowExerciseOptions(false, false);
        fPopUpNotifyOnFinish = std::move(aEvent);
        const int lHeight = fClient->height();
        const auto lFinished = [this, aShown] {
            if (!aShown) {
                fPopUp->hide();
                SetCover(tCover::cvPopUp, tCoverState::csGone);
                for (QWidget* const lChild : fPopUp->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    lChild->hide();
            }
            if (const tNotifyEvent lEvent = fPopUpNotifyOnFinish)
                lEvent();
        };
        if (aShown) {
            fMainSlideInOverPopUp = false;
            SetCover(tCover::cvPopUp, tCoverState::csShowing);
            fPopUp->setGeometry(0, lHeight, fClient->width(), lHeight);
            fPopUp->show();
            fPopUp->raise();
            AnimateY(fPopUp, lHeight, 0, cPopUpMs, lFinished, true);
        } else {
            if (fFileMenu)
                fFileMenu->menuAction()->setVisible(true);
            if (QAction* const lTeacher = MenuAction("Menu_TeacherTools"))
                lTeacher->setVisible(TeacherMode() && !fOnExerciseScreen);
            if (QAction* const lTools = MenuAction("Menu_Tools"))
                lTools->setVisible(false);
            SetCover(tCover::cvPopUp, tCoverState::csLeaving);
            AnimateY(fPopUp, fPopUp->y(), lHeight, cPopUpMs, lFinished, true);
        }
    });
}

void tMainForm::ShowMicTuningWizard(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode)
{
    if (fPopUp->isVisible() || !HasHostedScreen(tHostedScreen::hsMicWizard))
        return;
    PlaceScreen(tHostedScreen::hsMicWizard, fPopUp,
                {.Percussive = aPercussive, .SetActiveWhenClosed = aSetActiveWhenClosed, .MicMode = aMode});
    if (iHostedScreen* const lWizard = Screen(tHostedScreen::hsMicWizard))
        lWizard->ParentPositionChanged(fPopUp->rect());
}

void tMainForm::HideMicTuningWizard(const std::function<void()>& aRestart)
{
    if (fPopUp->isVisible())
        if (iHostedScreen* const lWizard = Screen(tHostedScreen::hsMicWizard))
            lWizard->ParentPositionChanged(fPopUp->rect());
    if (!aRestart)
        return;
    // Whether the pop-up area has gone by now or not, the exercise that the wizard was shown for must not show it
    // again as it starts: a skipped check would open it for ever
    const auto lRestore =
        qScopeGuard([this, lWas = std::exchange(fMicWizardRestarting, true)] { fMicWizardRestarting = lWas; });
    aRestart();
}

void tMainForm::ShowDropDownView(bool aShow, bool aAnimated)
{
    if (fSlideIn->isVisible())
        ShowExerciseOptions(false, false);
    const int lWidth = fExerciseScreen->width();
    const int lHeight = fExerciseScreen->height();
    if (!aAnimated) {
        if (aShow) {
            fDropDown->setGeometry(0, 0, lWidth, lHeight);
            fDropDown->show();
            fDropDown->raise();
        } else {
            fDropDown->hide();
            SetWindowShowingMain(wsExercise);
        }
        SetCover(tCover::cvDropDown, aShow ? tCoverState::csShowing : tCoverState::csGone);
        return;
    }
    if (aShow) {
        SetCover(tCover::cvDropDown, tCoverState::csShowing);
        fDropDown->setGeometry(0, -lHeight, lWidth, lHeight);
        fDropDown->show();
        fDropDown->raise();
        AnimateY(
            fDropDown, -lHeight, 0, cDropDownMs,
            [this] {
                fDeferred.After(cDeferMs, [this] {
                    if (iHostedScreen* const lIntro = Screen(tHostedScreen::hsLessonIntro))
                        lIntro->SetAnimationFinished(true, "tMainForm.FloatAnimation_DropDownFinish");
                });
            },
            true);
    } else {
        SetCover(tCover::cvDropDown, tCoverState::csLeaving);  // the covered frame must not take a second click
        AnimateY(
            fDropDown, fDropDown->y(), -lHeight, cDropDownMs,
            [this] {
                fDropDown->hide();
                SetCover(tCover::cvDropDown, tCoverState::csGone);
                SetWindowShowingMain(wsExercise);
                fKernel.CheckLatencyCompensate();
            },
            true);
    }
}

void tMainForm::DoShowExerciseScreen(tExerciseScreenState aState)
{
    Guarded("tMainForm.DoShowExerciseScreen", [&] {
        const bool lShow = aState != tExerciseScreenState::essHide;
        for (const char* lMenu : {"Menu_Control", "Menu_Notes"})
            if (QAction* const lItem = MenuAction(lMenu))
                lItem->setVisible(lShow);
        if (QAction* const lTeacher = MenuAction("Menu_TeacherTools"))
            lTeacher->setVisible(!lShow && TeacherMode());
        const int lWidth = fClient->width();
        if (!lShow) {
            fOnExerciseScreen = false;
            SetCover(tCover::cvExerciseScreen, tCoverState::csLeaving);
            if (fExerciseForm)
                fExerciseForm->MainLayout()->setEnabled(false);
            if (iHostedScreen* const lEditor = Screen(tHostedScreen::hsExerciseSetup))
                lEditor->AfterShow();
            if (iHostedScreen* const lIntro = Screen(tHostedScreen::hsLessonIntro))
                lIntro->SetAnimationFinished(false, "tMainForm.DoShowExerciseScreen");
            fDeferred.After(cDeferMs, [this, lWidth] {
                AnimateX(fExerciseScreen, fExerciseScreen->x(), lWidth, cExerciseScreenMs, [this] {
                    fExerciseScreen->hide();
                    SetCover(tCover::cvExerciseScreen, tCoverState::csGone);
                });
            });
            return;
        }
        fOnExerciseScreen = true;
        SetCover(tCover::cvExerciseScreen, tCoverState::csShowing);
        fExerciseScreen->setGeometry(lWidth, 0, lWidth, fClient->height());
        LayoutAreas();
        if (fExerciseForm) {
            QWidget* const lMain = fExerciseForm->MainLayout();
            lMain->setParent(fExerciseContent);
            lMain->setGeometry(fExerciseContent->rect());
            lMain->show();
            lMain->lower();
            fExerciseForm->UpdateWorkareaGUI();
        }
        fDropDown->raise();
        // An exercise directly after another keeps what the drop-down area holds: a mixed course switches the
        // exercise under its introduction, its finish or the setup editor. Elsewhere the area closes.
        const bool lKeepDropDown = aState != tExerciseScreenState::essShow || WindowShowingMain() == wsLessonIntro
                                   || WindowShowingMain() == wsLessonFinish || WindowShowingMain() == wsExerciseSetup;
        if (lKeepDropDown)
            ShowDropDownView(true, false);
        else
            ShowDropDownView(false, false);
        // Where the program has no such screen, the exercise is shown at once
        if (aState == tExerciseScreenState::essShowWLessonIntro && HasHostedScreen(tHostedScreen::hsLessonIntro)) {
            PlaceScreen(tHostedScreen::hsLessonIntro, fDropDown, {.IsDropDown = false});
            SetWindowShowingMain(wsLessonIntro);
        } else if (aState == tExerciseScreenState::essShowWExerciseSetup
                   && HasHostedScreen(tHostedScreen::hsExerciseSetup)) {
            ShowSetupEditor(tExSetupShowMode::exmCustomNew);
            SetWindowShowingMain(wsExerciseSetup);
        } else if (aState != tExerciseScreenState::essShow) {
            // Without the screen whose Begin would start it, the exercise starts at once
            ShowDropDownView(false, false);
            if (tExcBase* const lSelected = fKernel.Exercises().Selected(); lSelected && lSelected->ExerciseSetup())
                fKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        }
        if (fNotesMenu)
            HideMenuSeparators(fNotesMenu);
        fDeferred.After(cDeferMs, [this, lWidth] {
            fExerciseScreen->show();
            fExerciseScreen->raise();
            fPopUp->raise();
            fMainSlideIn->raise();
            AnimateX(fExerciseScreen, lWidth, 0, cExerciseScreenMs, [this] {
                if (iHomeScreen* const lHome = fKernel.HomeScreen())
                    lHome->SetVisible(false);
                LayoutAreas();
                fDeferred.After(cDeferMs, [this] {
                    if (iHostedScreen* const lIntro = Screen(tHostedScreen::hsLessonIntro))
                        lIntro->SetAnimationFinished(true, "tMainForm.FloatAnimation_ExerciseScreenFinish");
                    if (fExerciseForm)
                        fExerciseForm->MainLayout()->setEnabled(true);
                });
            });
        });
    });
}

void tMainForm::ShowSetupEditor(tExSetupShowMode aMode)
{
    PlaceScreen(tHostedScreen::hsExerciseSetup, fDropDown, {.SetupMode = aMode});
}

void tMainForm::SavePresets()
{
    fKernel.SaveLoginUser(true, false, false, "tMainForm.DoSavePresets");
}

void tMainForm::Button_LessonInfoClick()
{
    Guarded("tMainForm.Button_LessonInfoClick", [&] {
        if (fKernel.TutorMode()) {
            if (!HasHostedScreen(tHostedScreen::hsLessonIntro))
                return;
            SetWindowShowingMain(wsLessonIntro);
            PlaceScreen(tHostedScreen::hsLessonIntro, fDropDown, {.IsDropDown = true});
        } else {
            if (!HasHostedScreen(tHostedScreen::hsExerciseSetup))
                return;
            SetWindowShowingMain(wsExerciseSetup);
            ShowSetupEditor(tExSetupShowMode::exmCustomView);
        }
        ShowDropDownView(true, true);
    });
}

void tMainForm::DoShowLessonFinish(int aResultPercent, tExerciseID aExerciseID)
{
    Guarded("tMainForm.DoShowLessonFinish", [&] {
        SetWindowShowingMain(wsLessonFinish);
        PlaceScreen(tHostedScreen::hsLessonFinish, fDropDown,
                    {.ResultPercent = aResultPercent, .ExerciseID = aExerciseID, .CourseMode = fKernel.TutorMode()});
        ShowDropDownView(true, true);
        if (iHostedScreen* const lFinish = Screen(tHostedScreen::hsLessonFinish))
            lFinish->ParentPositionChanged(fDropDown->rect());
    });
}

void tMainForm::CloseLessonFinish(tNavigationOptionID aChoice)
{
    Guarded("tMainForm.DoCloseLessonFinish", [&] {
        switch (aChoice) {
        case tNavigationOptionID::noiRepeat: ShowDropDownView(false, true); break;
        case tNavigationOptionID::noiEditExerciseSetup:
            ShowSetupEditor(tExSetupShowMode::exmCustomNew);
            if (iHostedScreen* const lEditor = Screen(tHostedScreen::hsExerciseSetup))
                SlideInReplacing(lEditor->Panel(), false, wsExerciseSetup);
            break;
        case tNavigationOptionID::noiBackClicked: GoHome(); return;
        case tNavigationOptionID::noiPreviousLesson:
        case tNavigationOptionID::noiNextLesson:
            PlaceScreen(tHostedScreen::hsLessonIntro, fDropDown, {.IsDropDown = false});
            if (iHostedScreen* const lIntro = Screen(tHostedScreen::hsLessonIntro)) {
                SlideInReplacing(lIntro->Panel(), aChoice == tNavigationOptionID::noiPreviousLesson, wsLessonIntro);
                lIntro->SetAnimationFinished(true, "tMainForm.DoCloseLessonFinish");
            }
            break;
        }
        if (aChoice != tNavigationOptionID::noiEditExerciseSetup)
            fKernel.AppStateChanged(tAppStateChanged::ascExerciseBegin);
    });
}

void tMainForm::SlideInReplacing(QWidget* aPanel, bool aFromLeft, tWindowShowing aThen)
{
    const int lAreaWidth = fDropDown->width();
    const int lTarget = aPanel->x();
    aPanel->show();
    AnimateX(aPanel, aFromLeft ? -aPanel->width() : lAreaWidth, lTarget, cReplaceMs, {});
    iHostedScreen* const lFinish = Screen(tHostedScreen::hsLessonFinish);
    if (!lFinish) {
        SetWindowShowingMain(aThen);
        return;
    }
    QWidget* const lFinishPanel = lFinish->Panel();
    lFinishPanel->raise();
    aPanel->raise();
    AnimateX(lFinishPanel, lFinishPanel->x(), aFromLeft ? lAreaWidth : -lFinishPanel->width(), cReplaceMs,
             [this, aThen] { SetWindowShowingMain(aThen); });
}

void tMainForm::ShowResults(bool aShow, const QString& aUserName, std::function<void()> aOnShown,
                            std::shared_ptr<const tShowSpecificUserResults> aSelection)
{
    Guarded("tMainForm.ShowResults", [&] {
        if (!aShow) {
            if (iHostedScreen* const lResults = Screen(tHostedScreen::hsResults))
                lResults->AfterShow();
            ShowMainSlideIn(false);
            return;
        }
        if (!HasHostedScreen(tHostedScreen::hsResults) || WindowShowingMain() == wsResults)
            return;  // a second call would store the results as the view to return to
        fShowFinishedProc = std::move(aOnShown);
        fMainSlideInReturn = WindowShowingMain();
        SetWindowShowingMain(wsResults);
        PlaceScreen(tHostedScreen::hsResults, fSlideInContent,
                    {.UserName = aUserName, .SpecificResults = std::move(aSelection)});
        fSlideInHomeLine = aUserName.isEmpty() ? str::HomeButton : str::BackToStudents;
        fButtonSlideInHome->SetText(ProgStr(fSlideInHomeLine));
        if (iHostedScreen* const lResults = Screen(tHostedScreen::hsResults))
            fLabelSlideInTitle->setText(lResults->Title());
        ShowMainSlideIn(true);
    });
}

void tMainForm::ShowPreferences(bool aShow, int aCategory)
{
    Guarded("tMainForm.ShowPreferences", [&] {
        if (!aShow) {
            if (iHostedScreen* const lPreferences = Screen(tHostedScreen::hsPreferences))
                lPreferences->AfterShow();
            ShowMainSlideIn(false);
            return;
        }
        if (!HasHostedScreen(tHostedScreen::hsPreferences) || WindowShowingMain() == wsPreferences)
            return;
        fMainSlideInReturn = WindowShowingMain();
        SetWindowShowingMain(wsPreferences);
        PlaceScreen(tHostedScreen::hsPreferences, fSlideInContent, {.Category = aCategory});
        fSlideInHomeLine = str::HomeButton;
        fButtonSlideInHome->SetText(ProgStr(fSlideInHomeLine));
        fLabelSlideInTitle->setText(tProgStr::LineNoAccel(str::Preferences));
        ShowMainSlideIn(true);
    });
}

void tMainForm::ShowMainSlideIn(bool aShow)
{
    const int lWidth = fClient->width();
    if (aShow) {
        if (fMainSlideInReturn == wsNone)
            FailAssertion("tMainForm.ShowMainSlideIn: FloatAnimation_MainSlideIn.Tag not set");
        fMainSlideInOverPopUp = fPopUp->isVisible();
        SetCover(tCover::cvMainSlideIn, tCoverState::csShowing);
        fMainSlideIn->setGeometry(lWidth, 0, lWidth, fClient->height());
        fMainSlideIn->raise();
        LayoutAreas();
        fDeferred.After(cDeferMs, [this, lWidth] {
            fMainSlideIn->show();
            AnimateX(fMainSlideIn, lWidth, 0, cMainSlideInMs, [this] {
                if (auto lProc = std::exchange(fShowFinishedProc, nullptr))
                    lProc();
            });
        });
        return;
    }
    // The screen has let go of its devices and applied its changes: what still shows of it takes no input
    SetCover(tCover::cvMainSlideIn, tCoverState::csLeaving);
    fDeferred.After(cDeferMs, [this, lWidth] {
        AnimateX(fMainSlideIn, fMainSlideIn->x(), lWidth, cMainSlideInMs, [this] {
            fMainSlideIn->hide();
            SetCover(tCover::cvMainSlideIn, tCoverState::csGone);
            const tHostedScreen lScreen =
                WindowShowingMain() == wsResults ? tHostedScreen::hsResults : tHostedScreen::hsPreferences;
            if (iHostedScreen* const lShown = Screen(lScreen))
                lShown->Hide();
            SetWindowShowingMain(std::exchange(fMainSlideInReturn, wsNone));
        });
    });
}

void tMainForm::ShowExerciseOptions(bool aShow, bool aAnimated)
{
    fSlideInShowing = aShow;
    const int lWidth = fExerciseScreen->width();
    const int lHeight = fExerciseScreen->height();
    const auto lFinish = [this] {
        if (!fSlideInShowing) {
            fSlideIn->hide();
            if (iHostedScreen* const lSettings = Screen(tHostedScreen::hsExerciseSettings))
                fDeferred.Post([lSettings] { lSettings->Hide(); });
        }
    };
    if (aShow) {
        if (!HasHostedScreen(tHostedScreen::hsExerciseSettings)) {
            fSlideInShowing = false;
            return;
        }
        fSlideIn->setGeometry(lWidth, cToolbarHeight, fSlideIn->width(), lHeight - cToolbarHeight);
        PlaceScreen(tHostedScreen::hsExerciseSettings, fSlideIn, {});
        fSlideIn->show();
        fSlideIn->raise();
        if (aAnimated)
            AnimateX(fSlideIn, lWidth, lWidth - fSlideIn->width(), cSlideInMs, lFinish);
        else
            fSlideIn->move(lWidth - fSlideIn->width(), cToolbarHeight);
    } else {
        if (QAction* const lHelp = MenuAction("MenuItem_Help"))
            lHelp->setEnabled(WindowShowingMain() == wsHome || WindowShowingMain() == wsExercise
                              || WindowShowingMain() == wsLessonIntro);
        if (aAnimated && fButtonExerciseOptions->hasFocus() && fExerciseForm && fExerciseForm->CtrlClap()->isVisible())
            fExerciseForm->CtrlClap()->setFocus();
        if (aAnimated)
            AnimateX(fSlideIn, fSlideIn->x(), lWidth, cSlideInMs, lFinish);
        else
            lFinish();
        if (iHostedScreen* const lSettings = Screen(tHostedScreen::hsExerciseSettings))
            lSettings->AfterShow();
        VMExerciseSettings().CheckValuesChanged();
    }
    fVMMain->SetWindowShowing(wsExerciseOptions, aShow);
}

void tMainForm::SkinButton_HelpClick()
{
    if (tInfoLayerFrame::IsShowing()) {
        tInfoLayerFrame::Instance().HideInfoLayer();
        return;
    }
    QWidget* const lRoot = fSlideIn->isVisible() ? static_cast<QWidget*>(fSlideIn) : fExerciseScreen;
    tInfoLayerFrame::CreateShow(lRoot, ShowWindowActionProc(), nullptr);
}
