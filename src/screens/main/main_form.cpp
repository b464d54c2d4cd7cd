#include "screens/main/main_form.h"

#include "answers/managers/mngr_clap.h"
#include "controls/buttons/icon_button.h"
#include "controls/exercise/clap.h"
#include "controls/exercise/control_buttons.h"
#include "controls/help/help_topics.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/widget_utils.h"
#include "courses/model/course_lesson.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/settings/vm_exercise_settings.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/screen_metrics.h"
#include "foundation/system/version.h"
#include "screens/common/rectangle.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/main/vm_main.h"
#include "screens/messages/progress_frame.h"
#include "screens/strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScreen>

using enum tWindowShowing;

namespace {

constexpr tAlphaColor cClientColor = 0xFF1A2433;
constexpr tAlphaColor cToolbarColor = 0xFF1A1B23;
constexpr tAlphaColor cCovering = 0xE7202020;

/// What a user does with the mouse, the wheel, the keys or a shortcut, and what follows from it at once.
bool IsUserInput(QEvent::Type aType)
{
    using enum QEvent::Type;
    switch (aType) {
    case MouseButtonPress:
    case MouseButtonRelease:
    case MouseButtonDblClick:
    case MouseMove:
    case Wheel:
    case KeyPress:
    case KeyRelease:
    case Shortcut:
    case ContextMenu:
    case TouchBegin:
    case TouchUpdate:
    case TouchEnd:
    case DragEnter:
    case Drop: return true;
    default: return false;
    }
}

}  // namespace

tMainForm::tMainForm(tKelKernel& aKernel)
    : fKernel(aKernel), fClient(new QWidget(this)), fImageBackground(new QLabel(fClient)),
      fHomeArea(new QWidget(fClient)), fExerciseScreen(new QWidget(fClient))
{
    setCentralWidget(fClient);
    SetBackgroundColor(fClient, cClientColor);
    const QScreen* const lScreen = QGuiApplication::primaryScreen();
    resize(tVMMain::CalcFirstRunSize(lScreen ? lScreen->availableGeometry().size() : QSize()));
    Guarded("tMainForm.FormCreate", [&] {
        fVMMain = std::make_unique<tVMMain>(
            tVMMainLinks{.SelectedExercise = [this] { return fKernel.Exercises().Selected(); },
                         .AddRecentFile =
                             [this](const QString& aPath) {
                                 fKernel.RecentFiles().removeAll(aPath);
                                 fKernel.RecentFiles().prepend(aPath);
                             },
                         .RefreshHome =
                             [this] {
                                 if (iHomeScreen* const lHome = fKernel.HomeScreen())
                                     lHome->RefreshContents(true, false);
                             }});
        AssignKernelEvents();
        // The settings follow the selected exercise from the start, whether their panel shows or not.
        fVMExerciseSettings = std::make_unique<tVMExerciseSettings>(fKernel);
        CreateAreas();
        CreateToolbar();
        CreateMenu();
        fImageBackground->setScaledContents(true);
        fImageBackground->hide();  // the home screen draws its own ground; the picture is given once it shows
        tScreenMetrics::SetOnSafeAreaChanged([this] { DoSafeAreaChanged(); });
        fLanguage = tProgStr::AddNotifyMeOnLoad([this] { DoLanguageLoaded(); }, "tMainForm.FormCreate");
        fGUINotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                                "tMainForm.FormCreate");
        if (iHostedScreen* const lHome = CheckCreate(tHostedScreen::hsHome)) {
            lHome->Panel()->setParent(fHomeArea);
            lHome->Panel()->setGeometry(fHomeArea->rect());
            lHome->Show({});
        }
        setWindowTitle(QString("Kelvorane %1 %2").arg(OSGetProgramVersion().ToString(), QString()).trimmed());
        AttachHelpTopics();
        qApp->installEventFilter(this);  // the keyboard clap and Tab, wherever the focus is
        ProgressFrame().OnShowingChanged = [this](bool aShowing) {
            fProgressShowing = aShowing;
            UpdateMenuLock();
            if (!aShowing && fCloseRequested)
                fDeferred.Post([this] { close(); });
        };
        UpdateMenuLock();
    });
}

tMainForm::~tMainForm()
{
    qApp->removeEventFilter(this);
    ProgressFrame().OnShowingChanged = nullptr;
    fDeferred.CancelAll();
    for (const QPointer<QPropertyAnimation>& lAnimation : fAnimations)
        if (lAnimation)
            lAnimation->stop();
    fLanguage = {};
    fGUINotify = {};
    fNoteToolSubscriptions.clear();
    if (fExerciseForm)
        fExerciseForm->MainLayout()->setParent(fExerciseForm);  // the form frees its own content
    fScreens.clear();
    fKernel.Exercises().ExSharedRes().OnQuestionAndScoreChanged = nullptr;
    fKernel.OnLessonChanged = nullptr;
    fKernel.OnShowLessonFinish = nullptr;
    fKernel.OnPrepareExerciseScreen = nullptr;
    fKernel.OnShowExerciseScreen = nullptr;
    fKernel.Exercises().SetOnExerciseStateChanged({});
    fKernel.OnConnectGUI = nullptr;
    fKernel.OnShowMicWizard = nullptr;
    fKernel.OnCanShowMicWizard = nullptr;
    fKernel.OnAllowMicWizardChange = nullptr;
    fVMMain.reset();
    fVMExerciseSettings.reset();
}

void tMainForm::AssignKernelEvents()
{
    fKernel.Exercises().ExSharedRes().OnQuestionAndScoreChanged = [this] { DoQuestionAndScoreChanged(); };
    fKernel.OnLessonChanged = [this](const std::shared_ptr<tCourseLesson>& aLesson) { DoLessonChanged(aLesson); };
    fKernel.OnShowLessonFinish = [this](int aPercent, tExerciseID aExercise) {
        DoShowLessonFinish(aPercent, aExercise);
    };
    fKernel.OnPrepareExerciseScreen = [this] { DoPrepareExerciseScreen(); };
    fKernel.OnShowExerciseScreen = [this](tExerciseScreenState aState) { DoShowExerciseScreen(aState); };
    fKernel.Exercises().SetOnExerciseStateChanged([this](tExcBase& aExercise) { DoExerciseStateChanged(aExercise); });
    fKernel.OnConnectGUI = [this] { DoConnectGUI(); };
    fKernel.OnShowMicWizard = [this](bool aPercussive, bool aSetActive, tMicWizardConfigMode aMode) {
        ShowMicTuningWizard(aPercussive, aSetActive, aMode);
    };
    fKernel.OnCanShowMicWizard = [this](bool& aShow) { DoCanShowMicWizard(aShow); };
    fKernel.OnAllowMicWizardChange = [this](bool aAllow) { DoAllowMicWizardChange(aAllow); };
}

void tMainForm::CreateAreas()
{
    fExerciseContent = new QWidget(fExerciseScreen);
    fDropDown = new tRectangle(fExerciseScreen, cCovering);
    fSlideIn = new tRectangle(fExerciseScreen, 0xFF000000);
    fSlideIn->resize(cSlideInWidth, 100);
    fPopUp = new tRectangle(fClient, cCovering);
    fMainSlideIn = new tRectangle(fClient, cClientColor);
    auto* const lTopBar = new tRectangle(fMainSlideIn, cToolbarColor);
    lTopBar->setObjectName("Rectangle_SlideInTopBar");
    lTopBar->setGeometry(0, 0, width(), cToolbarHeight);
    fLabelSlideInTitle = new QLabel(lTopBar);
    fLabelSlideInTitle->setAlignment(Qt::AlignCenter);
    fLabelSlideInTitle->setTextFormat(Qt::PlainText);
    SetTextColor(fLabelSlideInTitle, 0xFFC0C0C0);
    SetFontSize(fLabelSlideInTitle, 18);
    fButtonSlideInHome = NewBackButton(lTopBar);
    fButtonSlideInHome->SetTag(1);
    connect(fButtonSlideInHome, &tCtrlBase::OnClick, this, [this] {
        if (WindowShowingMain() == wsResults)
            ShowResults(false);
        else if (WindowShowingMain() == wsPreferences)
            ShowPreferences(false, 101);
    });
    fSlideInContent = new QWidget(fMainSlideIn);
    connect(fDropDown, &tRectangle::OnResize, this, [this] {
        if (iHostedScreen* const lScreen = Screen(DropDownScreen()))
            lScreen->ParentPositionChanged(fDropDown->rect());
    });
    for (QWidget* const lArea : {static_cast<QWidget*>(fMainSlideIn), fExerciseScreen, static_cast<QWidget*>(fDropDown),
                                 static_cast<QWidget*>(fSlideIn), static_cast<QWidget*>(fPopUp)})
        lArea->hide();
}

void tMainForm::DoSafeAreaChanged()
{
    // The exercise settings slide in from the right edge, which a notch may cover
    const int lInset = ScreenMetrics().GetSafeSideMargin();
    fSlideIn->resize(cSlideInWidth + lInset, fSlideIn->height());
    fSlideIn->setContentsMargins(0, 0, lInset, 0);
}

tCtrlSkinBtnIcon* tMainForm::NewBackButton(QWidget* aParent)
{
    auto* const lButton =
        new tCtrlSkinBtnIcon(aParent, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsCircleArrowBack);
    lButton->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    lButton->SetVectorSymbolOffset({-18, 0});
    return lButton;
}

void tMainForm::CreateToolbar()
{
    fToolbar = new tRectangle(fExerciseScreen, cToolbarColor);
    fToolbar->setObjectName("Rectangle_Toolbar");
    const tSkinBtnHost& lSkin = DataModule_Styling().SkinBtnHost_Transparent;
    fButtonHome = NewBackButton(fToolbar);
    fButtonLessonInfo = new tCtrlSkinBtnIcon(fToolbar, lSkin, tVectorSymbolID::vsBracketDown);
    fButtonLessonInfo->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextTrailing);
    fButtonLessonInfo->SetVectorSymbolOffset({16, 0});
    fButtonHelp = new tCtrlSkinBtnIcon(fToolbar, lSkin, tVectorSymbolID::vsCircleQuestionMark);
    fButtonExerciseOptions = new tCtrlSkinBtnIcon(fToolbar, lSkin, tVectorSymbolID::vsDrawer);
    fLabelProgress = new QLabel(fToolbar);
    fLabelProgress->setTextFormat(Qt::PlainText);
    SetTextColor(fLabelProgress, 0xFFC0C0C0);
    SetFontSize(fLabelProgress, 15);
    int lTag = 1;
    for (tCtrlSkinBtnIcon* const lButton : {fButtonHome, fButtonLessonInfo, fButtonHelp, fButtonExerciseOptions}) {
        lButton->SetTag(lTag++);
        lButton->setFocusPolicy(Qt::StrongFocus);
        connect(lButton, &tCtrlSkinBtnBase::OnButtonNavigation, this,
                [this](int aTag, tButtonNavigation aNavigation, bool aDown) {
                    DoButtonNavigation(aTag, aNavigation, aDown);
                });
    }
    connect(fButtonHome, &tCtrlBase::OnClick, this, [this] { GoHome(); });
    connect(fButtonLessonInfo, &tCtrlBase::OnClick, this, [this] { Button_LessonInfoClick(); });
    connect(fButtonHelp, &tCtrlBase::OnClick, this, [this] { SkinButton_HelpClick(); });
    connect(fButtonExerciseOptions, &tCtrlBase::OnClick, this,
            [this] { ShowExerciseOptions(!fSlideIn->isVisible() || !fSlideInShowing, true); });
}

void tMainForm::AttachHelpTopics()
{
    tHelpTopics::Add(fButtonHome, str::HelpHomeButton, -25, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fLabelProgress, str::HelpProgress, -50, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fButtonExerciseOptions, str::HelpExerciseOptionsButton, 0, 0, tReferencePoint::rpsCenter);
}

void tMainForm::SetExerciseForm(tExerciseContentsForm* aForm)
{
    fExerciseForm = aForm;
}

QWidget* tMainForm::DropDownArea() const
{
    return fDropDown;
}

QWidget* tMainForm::SlideInArea() const
{
    return fSlideIn;
}

QWidget* tMainForm::PopUpArea() const
{
    return fPopUp;
}

tWindowShowing tMainForm::WindowShowingMain() const
{
    return fVMMain ? fVMMain->WindowShowingMain() : wsHome;
}

void tMainForm::SetWindowShowingMain(tWindowShowing aView)
{
    if (!fVMMain || aView == fVMMain->WindowShowingMain())
        return;
    UpdateMenusForMain(aView);
    if ((aView == wsLessonIntro || aView == wsLessonFinish || aView == wsExerciseSetup) && aView != fDropDownContent) {
        // The first screen of the area has none before it to hide
        if (iHostedScreen* const lPrevious = fDropDownContent == wsNone ? nullptr : Screen(DropDownScreen()))
            lPrevious->Panel()->hide();
        fDropDownContent = aView;
    }
    fVMMain->SetWindowShowingMain(aView);
}

tHostedScreen tMainForm::DropDownScreen() const
{
    switch (fDropDownContent) {
    case wsLessonFinish: return tHostedScreen::hsLessonFinish;
    case wsExerciseSetup: return tHostedScreen::hsExerciseSetup;
    default: return tHostedScreen::hsLessonIntro;
    }
}

iHostedScreen* tMainForm::Screen(tHostedScreen aScreen) const
{
    const auto lFound = fScreens.find(aScreen);
    return lFound == fScreens.end() ? nullptr : lFound->second.get();
}

iHostedScreen* tMainForm::CheckCreate(tHostedScreen aScreen)
{
    if (iHostedScreen* const lScreen = Screen(aScreen))
        return lScreen;
    std::unique_ptr<iHostedScreen> lNew = CreateHostedScreen(aScreen, *this);
    iHostedScreen* const lResult = lNew.get();
    if (lNew)
        fScreens[aScreen] = std::move(lNew);
    return lResult;
}

void tMainForm::PlaceScreen(tHostedScreen aScreen, QWidget* aArea, const tScreenShowArgs& aArgs)
{
    iHostedScreen* const lScreen = CheckCreate(aScreen);
    if (!lScreen)
        return;
    QWidget* const lPanel = lScreen->Panel();
    if (lPanel->parentWidget() != aArea)
        lPanel->setParent(aArea);  // which hides it
    lPanel->setGeometry(aArea->rect());
    lScreen->Show(aArgs);
    lPanel->show();
    lPanel->raise();
}

QString tMainForm::CurrentLessonShort() const
{
    return fVMMain->GetCurrentLessonShort(fKernel.TutorMode() ? fKernel.CurrentLesson().get() : nullptr);
}

void tMainForm::GoHome()
{
    Guarded("tMainForm.SpeedButton_HomeClick", [&] {
        fKernel.SetMode(0, true, true);
        SetWindowShowingMain(wsHome);
    });
}

void tMainForm::DoQuestionAndScoreChanged()
{
    if (!fKernel.Exercises().Selected())
        return;
    // A lesson that only explains asks no questions, whatever the exercise behind its introduction would count
    const std::shared_ptr<tCourseLesson> lLesson = fKernel.TutorMode() ? fKernel.CurrentLesson() : nullptr;
    const bool lExplains = lLesson && lLesson->IsOptionSet(tLessonOption::loInstructionLesson);
    fLabelProgress->setText(lExplains ? QString() : fVMMain->GetQuestionResultShort());
    LayoutHomeAndProgress();
}

void tMainForm::DoLessonChanged(const std::shared_ptr<tCourseLesson>& aLesson)
{
    DoQuestionAndScoreChanged();
    fButtonLessonInfo->SetText(fVMMain->GetCurrentLessonShort(aLesson.get()));
    tHelpTopics::Clear(fButtonLessonInfo);
    tHelpTopics::Add(fButtonLessonInfo, aLesson ? str::HelpLessonButton : str::HelpExerciseSetup, 0, 0,
                     tReferencePoint::rpsCenter);
    LayoutAreas();
}

void tMainForm::DoPrepareExerciseScreen()
{
    if (!fExerciseForm)
        return;
    fExerciseForm->InstructionsHere()->show();
    fExerciseForm->ExOptionsHere()->show();
}

void tMainForm::DoCanShowMicWizard(bool& aShow) const
{
    aShow = !fPopUp->isVisible() && !fMicWizardRestarting;
}

void tMainForm::DoAllowMicWizardChange(bool aAllow)
{
    if (QAction* const lItem = MenuAction("MenuItem_MicTuningWiz"))
        lItem->setVisible(aAllow);
}

bool tMainForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type lType = aEvent->type();
    if ((lType == QEvent::KeyPress || lType == QEvent::KeyRelease) && aWatched->isWidgetType()
        && static_cast<QWidget*>(aWatched)->window() == this) {
        if (HandleKey(static_cast<QKeyEvent*>(aEvent), lType == QEvent::KeyPress))
            return true;
        // The menu bar, left after Alt, gives the focus back to the control that had it, also when that has been
        // hidden meanwhile: what the user cannot see takes no keys
        if (auto* const lHidden = static_cast<QWidget*>(aWatched); !lHidden->isVisible()) {
            lHidden->clearFocus();
            return true;
        }
    }
    // What lies under another area takes no input. So the bar's F5 to F8 act only on an exercise in view: under its
    // introduction, its finish, the setup editor, a pop-up or a full-window screen, the paused exercise would answer
    // with a message that the student did not ask for. A press that began before keeps its release.
    if (!fInputBlocked.empty() && IsUserInput(lType)) {
        QObject* const lTarget = lType == QEvent::Shortcut ? aWatched->parent() : aWatched;
        if (lTarget && lTarget->isWidgetType() && !TakesInput(static_cast<QWidget*>(lTarget))
            && !(lType == QEvent::MouseButtonRelease && QWidget::mouseGrabber() == lTarget))
            return true;
    }
    // The menu bar can change the client's height without resizing the window
    if (lType == QEvent::Resize && aWatched == fClient)
        LayoutAreas();
    if (lType == QEvent::Show && aWatched == fImageBackground && fImageBackground->pixmap().isNull())
        fImageBackground->setPixmap(QPixmap::fromImage(fBackgroundPicture.Image()));
    if (lType == QEvent::ApplicationDeactivate && fCtrlKeyIsDown && fExerciseForm) {
        fCtrlKeyIsDown = false;  // a Ctrl that is let go elsewhere ends the clap here
        fExerciseForm->MngrClap().ClapUp(0);
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}

bool tMainForm::HandleKey(QKeyEvent* aEvent, bool aDown)
{
    if (WindowShowingMain() != wsExercise || !fExerciseForm || !fExerciseScreen->isVisible())
        return false;
    tExcBase* const lExercise = fKernel.Exercises().Selected();
    const bool lIsCtrl = aEvent->key() == Qt::Key_Control;
    if (aDown && (aEvent->key() == Qt::Key_Tab || aEvent->key() == Qt::Key_Backtab) && !fSlideIn->isVisible()) {
        if (!lExercise)
            return false;
        // A control of the exercise screen, or of an area over it, moves the focus on from its own place; from
        // anywhere else, the home screen under it above all, Tab enters the exercise screen
        if (const QWidget* const lFocused = QApplication::focusWidget();
            lFocused
            && (fExerciseScreen->isAncestorOf(lFocused) || fPopUp->isAncestorOf(lFocused)
                || fMainSlideIn->isAncestorOf(lFocused)))
            return false;
        const bool lForward = aEvent->key() == Qt::Key_Tab && !(aEvent->modifiers() & Qt::ShiftModifier);
        fExerciseForm->ScreenElements().DoMainTabAction(lExercise->GUIState(), tVisibleElement::ewNone, lForward, -1);
        return true;
    }
    if (aDown && HandleAddIntervalKey(*aEvent))
        return true;
    if (!lIsCtrl)
        return false;  // other keys go their usual way: shortcuts, and the focused instrument
    if (!lExercise) {
        WarnInternal(aDown ? "tMainForm.KeyDown: KelKernel.Exercises.Selected not assigned"
                           : "tMainForm.KeyUp: KelKernel.Exercises.Selected not assigned");
        return false;
    }
    const bool lClaps =
        lExercise->ExerciseProperty(tExerciseProperty::epUsesClapInput) && fExerciseForm->CtrlClap()->isVisible();
    if (!lClaps)
        return false;
    auto* const lClap = dynamic_cast<tMngrClap*>(lExercise->InstrumentManager());
    if (!lClap) {
        WarnInternal(aDown ? "tMainForm.KeyDown: not tMngrClap" : "tMainForm.KeyUp: not tMngrClap");
        return false;
    }
    if (aDown) {
        if (aEvent->isAutoRepeat() || fCtrlKeyIsDown)
            return true;  // one clap however long Ctrl is held
        lClap->ClapDown(0, false);
        fCtrlKeyIsDown = true;
    } else {
        if (aEvent->isAutoRepeat() || !fCtrlKeyIsDown)
            return true;
        lClap->ClapUp(0);
        fCtrlKeyIsDown = false;
    }
    return true;
}

void tMainForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (WindowShowingMain() != wsExercise || !fExerciseScreen->isVisible()) {
        QMainWindow::keyPressEvent(aEvent);
        return;
    }
    tExcBase* const lExercise = fKernel.Exercises().Selected();
    if (!lExercise) {
        WarnInternal("tMainForm.KeyDown: KelKernel.Exercises.Selected not assigned");
        QMainWindow::keyPressEvent(aEvent);
        return;
    }
    tMngrBase* const lManager = lExercise->InstrumentManager();
    const QString lText = aEvent->text();
    if (lManager
        && lManager->ProcessKeyboardShortCut(aEvent->key(), lText.isEmpty() ? QChar() : lText.front(),
                                             aEvent->modifiers())) {
        aEvent->accept();
        return;
    }
    QMainWindow::keyPressEvent(aEvent);
}

bool tMainForm::HandleAddIntervalKey(const QKeyEvent& aEvent)
{
    const Qt::KeyboardModifiers lModifiers = aEvent.modifiers() & ~Qt::KeypadModifier;
    if (!(lModifiers & Qt::AltModifier) || (lModifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QAction* const lItem = MenuAction("MenuItem_AddInterval");
    const QAction* const lNotes = MenuAction("Menu_Notes");
    if (!lItem || !lNotes || !lNotes->isVisible() || !lItem->isVisible() || !lItem->isEnabled())
        return false;
    // With Shift the layout turns the digit into a symbol: the key's place tells the digit then
    constexpr quint32 cScanCodeOfDigit1 = 10;
    int lDigit = 0;
    if (aEvent.key() >= Qt::Key_1 && aEvent.key() <= Qt::Key_9)
        lDigit = aEvent.key() - Qt::Key_0;
    else if (aEvent.nativeScanCode() >= cScanCodeOfDigit1 && aEvent.nativeScanCode() < cScanCodeOfDigit1 + 9)
        lDigit = static_cast<int>(aEvent.nativeScanCode() - cScanCodeOfDigit1) + 1;
    const bool lAbove = lModifiers & Qt::ShiftModifier;
    if (lDigit == 0 || (!lAbove && lDigit == 1))
        return false;
    fVMMain->AddRelativeTone(lAbove ? lDigit - 1 : 1 - lDigit);
    return true;
}

void tMainForm::DoButtonNavigation(int aTag, tButtonNavigation aNavigation, bool aIsKeyDown)
{
    if (!aIsKeyDown)
        return;
    const std::array<tCtrlSkinBtnIcon*, 4> lButtons{fButtonHome, fButtonLessonInfo, fButtonHelp,
                                                    fButtonExerciseOptions};
    int lTarget = 0;
    switch (aNavigation) {
    case tButtonNavigation::bnTabFwd:
    case tButtonNavigation::bnTabBwd:
        if (tExcBase* const lExercise = fKernel.Exercises().Selected(); lExercise && fExerciseForm)
            fExerciseForm->ScreenElements().DoMainTabAction(lExercise->GUIState(), tVisibleElement::ewNone,
                                                            aNavigation == tButtonNavigation::bnTabFwd, -1);
        return;
    case tButtonNavigation::bnLeftArrow: lTarget = aTag > 1 ? aTag - 1 : 0; break;
    case tButtonNavigation::bnRightArrow: lTarget = aTag < 4 ? aTag + 1 : 0; break;
    default: return;
    }
    if (lTarget >= 1 && lTarget <= 4)
        lButtons[lTarget - 1]->setFocus(Qt::OtherFocusReason);
}

void tMainForm::resizeEvent(QResizeEvent* aEvent)
{
    QMainWindow::resizeEvent(aEvent);
    if (fResized) {
        // On a screen smaller than that the window may shrink to it, title bar and menu bar included.
        QSize lMinimum = cMinimumSize;
        if (const QScreen* const lScreen = screen())
            lMinimum = lMinimum.boundedTo(
                lScreen->availableGeometry().size()
                - QSize(cAssumedDecoration.left() + cAssumedDecoration.right(),
                        cAssumedDecoration.top() + cAssumedDecoration.bottom() + menuBar()->height()));
        OSSetFormMinSize(fClient, lMinimum.width(), lMinimum.height());  // the menu bar comes on top
    }
    fResized = true;
    LayoutAreas();
}

void tMainForm::closeEvent(QCloseEvent* aEvent)
{
    if (fClosed) {
        aEvent->accept();
        return;
    }
    if (fProgressShowing) {
        // The cloud is being waited for: cancel it as its Cancel button would, and close once the waiting code has
        // returned
        fCloseRequested = true;
        ProgressFrame().Cancel();
        aEvent->ignore();
        return;
    }
    CloseNow();
    aEvent->accept();
}

void tMainForm::CloseNow()
{
    fClosed = true;
    fDeferred.CancelAll();
    FinishAnimations();
    // Signing off may wait for the cloud without a window of its own: what the closing window shows takes no input
    // meanwhile, or a screen opened under that wait would start a wait of its own inside it
    fClient->setEnabled(false);
    UpdateMenuLock();
    Guarded("tMainForm.FormCloseQuery", [&] {
        if (WindowShowingMain() == wsPreferences)
            if (iHostedScreen* const lPreferences = Screen(tHostedScreen::hsPreferences))
                lPreferences->ApplyChangesOnExit();
        fKernel.DoPerformLogout(true);
    });
    Guarded("tMainForm.FormClose", [&] {
        fKernel.AppStateChanged(tAppStateChanged::ascFormClose);
        fKernel.PrepareForShutdown();
    });
}
