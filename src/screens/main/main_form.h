#pragma once

#include "foundation/assets/assets.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "foundation/notify.h"
#include "screens/main/main_window.h"
#include "users/settings/window_position.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPropertyAnimation;
class tCourseLesson;
class tCtrlSkinBtnIcon;
class tExcBase;
class tExerciseContentsForm;
class tKelKernel;
class tRectangle;
class tVMExerciseSettings;
class tVMMain;
enum class tButtonNavigation;
enum class tExerciseScreenState : std::uint8_t;

/// The one main window. It holds the home screen, the exercise screen with its toolbar, and the areas in which every
/// other screen shows; it alone answers the kernel's screen events, so that the engine never holds a widget. It also
/// carries the main menu, the exercise screen's keys, and the orderly end of the run.
class tMainForm : public QMainWindow, public iMainWindow {
    Q_OBJECT

public:
    static constexpr int cToolbarHeight = 42;
    static constexpr int cSlideInWidth = 350;
    static constexpr QSize cMinimumSize{1024, 600};
    /// The title bar and borders around the window, until the window manager has shown them.
    static constexpr QMargins cAssumedDecoration{8, 32, 8, 8};

    explicit tMainForm(tKelKernel& aKernel);
    ~tMainForm() override;

    /// The exercise screen comes after the main window, as its content is placed into the window's exercise area.
    void SetExerciseForm(tExerciseContentsForm* aForm);

    // iMainWindow
    QWidget* Widget() override { return this; }
    tVMMain& VMMain() override { return *fVMMain; }
    tVMExerciseSettings& VMExerciseSettings() { return *fVMExerciseSettings; }
    void ShowWindowAction(tWindowShowing aView, bool aShown, tWindowShowingAction aAction,
                          tNotifyEvent aEvent) override;
    iHostedScreen* Screen(tHostedScreen aScreen) const override;
    void GoHome() override;
    void ShowDropDownView(bool aShow, bool aAnimated) override;
    void CloseLessonFinish(tNavigationOptionID aChoice) override;
    void ShowMicTuningWizard(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode) override;
    void HideMicTuningWizard(const std::function<void()>& aRestart = {}) override;
    void ShowPreferences(bool aShow, int aCategory) override;
    void ShowResults(bool aShow, const QString& aUserName = {}, std::function<void()> aOnShown = {},
                     std::shared_ptr<const tShowSpecificUserResults> aSelection = {}) override;
    void SavePresets() override;
    QString CurrentLessonShort() const override;
    void ShowUsersResultsOnClick() override;
    void ShowAssignmentManagerOnClick() override;
    /// The teacher's courses on the cloud, to upload, download and delete.
    void MenuItem_CloudFileManageClick();
    void ShowCourseEditorOnClick() override;
    void ShowMusicLibraryOnClick() override;
    void ShowPreferencesOnClick() override;

    // The areas, for the screens and for tests
    QWidget* HomeArea() const { return fHomeArea; }
    QWidget* ExerciseScreen() const { return fExerciseScreen; }
    QWidget* DropDownArea() const;
    QWidget* SlideInArea() const;
    QWidget* PopUpArea() const;
    /// False for a widget in an area that another covers, or is sliding over or away from, or that leaves.
    bool TakesInput(const QWidget* aWidget) const;
    QWidget* MainSlideIn() const { return fMainSlideIn; }
    QLabel* ProgressLabel() const { return fLabelProgress; }
    tCtrlSkinBtnIcon* LessonButton() const { return fButtonLessonInfo; }
    QMenuBar* Menu() const { return menuBar(); }
    QAction* MenuAction(const QString& aName) const;
    QMenu* AddIntervalMenu() const { return fAddIntervalMenu; }
    tWindowShowing WindowShowingMain() const;
    void SetWindowShowingMain(tWindowShowing aView);
    /// Runs every animation that is under way to its end.
    void FinishAnimations();

    // Kernel events
    void DoQuestionAndScoreChanged();
    void DoLessonChanged(const std::shared_ptr<tCourseLesson>& aLesson);
    void DoShowLessonFinish(int aResultPercent, tExerciseID aExerciseID);
    void DoPrepareExerciseScreen();
    void DoShowExerciseScreen(tExerciseScreenState aState);
    void DoExerciseStateChanged(tExcBase& aExercise);
    void DoConnectGUI();
    void DoCanShowMicWizard(bool& aShow) const;
    void DoAllowMicWizardChange(bool aAllow);

    void ShowExerciseOptions(bool aShow, bool aAnimated);
    void SkinButton_HelpClick();
    void Button_LessonInfoClick();
    void DoButtonNavigation(int aTag, tButtonNavigation aNavigation, bool aIsKeyDown);
    /// The key handling of the exercise screen; true when the key was used.
    bool HandleKey(QKeyEvent* aEvent, bool aDown);
    /// Shift+Alt+digit adds a tone so many steps above the selected one, Alt+digit below.
    bool HandleAddIntervalKey(const QKeyEvent& aEvent);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    /// A key that the focused control has not used: the exercise's answer shortcuts.
    void keyPressEvent(QKeyEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // Creation
    void CreateAreas();
    /// The slide-in panel keeps clear of the screen's side insets.
    void DoSafeAreaChanged();
    static tCtrlSkinBtnIcon* NewBackButton(QWidget* aParent);
    void CreateToolbar();
    void CreateMenu();
    void AssignKernelEvents();
    void AttachHelpTopics();

    // Menu
    void DoLanguageLoaded();
    void CreateAddIntervalMenuItems();
    void DoGUINotify(tGUINotifyEventType aEvent);
    void RestorePosition(tWindowPosition aPosition);
    void UpdateMenusForMain(tWindowShowing aView);
    void UpdateMenuLock();
    void MenuItem_OpenCourseClick();
    void MenuItem_ExportUserClick();
    void MenuItem_ImportUserClick();
    void MenuItem_HelpClick();
    void MenuItem_MicTuningWizClick();
    void ShowShortcuts();
    void ConnectNoteMenu();
    /// The items of the Control menu, besides the button bar's, with the exercise screen's actions they stand for.
    std::vector<std::pair<QString, QAction*>> ControlMenuMirrors() const;
    bool TeacherMode() const;
    QAction* AddItem(QMenu* aMenu, const QString& aName, std::function<void()> aOnClick);

    // Areas
    void ShowWindowActionMain(tWindowShowing aView, bool aShown, tNotifyEvent aEvent);
    void ShowMainSlideIn(bool aShow);
    void SlideInReplacing(QWidget* aPanel, bool aFromLeft, tWindowShowing aThen);
    iHostedScreen* CheckCreate(tHostedScreen aScreen);
    void PlaceScreen(tHostedScreen aScreen, QWidget* aArea, const tScreenShowArgs& aArgs);
    void ShowSetupEditor(tExSetupShowMode aMode);
    void LayoutHomeAndProgress();
    void LayoutAreas();
    tHostedScreen DropDownScreen() const;
    void AnimateX(QWidget* aWidget, int aFrom, int aTo, int aDurationMs, std::function<void()> aOnFinished,
                  bool aEase = false);
    void AnimateY(QWidget* aWidget, int aFrom, int aTo, int aDurationMs, std::function<void()> aOnFinished,
                  bool aEase = false);
    void Animate(QWidget* aWidget, QPoint aFrom, QPoint aTo, int aDurationMs, std::function<void()> aOnFinished,
                 bool aEase);
    /// The areas that can lie over others. An area takes input only while it shows, not while it leaves; what it
    /// covers, or is sliding over or away from, takes none from the moment the area is asked to show until it has
    /// gone: a tile clicked on the home screen under a lesson that slides in would otherwise change the choice that
    /// the lesson's Begin then starts, and a key would still reach the setup editor of an exercise screen that has
    /// left. The areas stay enabled meanwhile, so that they keep their look while another slides over them.
    enum class tCover : std::uint8_t { cvExerciseScreen, cvDropDown, cvMainSlideIn, cvPopUp };
    enum class tCoverState : std::uint8_t { csGone, csShowing, csLeaving };
    void SetCover(tCover aCover, tCoverState aState);

    // Closing
    void CloseNow();

    tKelKernel& fKernel;
    std::unique_ptr<tVMExerciseSettings> fVMExerciseSettings;
    std::unique_ptr<tVMMain> fVMMain;
    QPointer<tExerciseContentsForm> fExerciseForm;
    std::map<tHostedScreen, std::unique_ptr<iHostedScreen>> fScreens;

    QWidget* fClient;
    QLabel* fImageBackground;
    tAssetPicture fBackgroundPicture{"HomeBackGround2048"};
    QWidget* fHomeArea;
    QWidget* fExerciseScreen;
    tRectangle* fToolbar;
    tCtrlSkinBtnIcon* fButtonHome;
    QLabel* fLabelProgress;
    tCtrlSkinBtnIcon* fButtonLessonInfo;
    tCtrlSkinBtnIcon* fButtonHelp;
    tCtrlSkinBtnIcon* fButtonExerciseOptions;
    QWidget* fExerciseContent;
    tRectangle* fDropDown;
    tRectangle* fSlideIn;
    tRectangle* fPopUp;
    QWidget* fMainSlideIn;
    QLabel* fLabelSlideInTitle;
    tCtrlSkinBtnIcon* fButtonSlideInHome;
    QWidget* fSlideInContent;

    std::map<QString, QAction*> fMenuItems;
    QMenu* fAddIntervalMenu = nullptr;
    QMenu* fNotesMenu = nullptr;
    QMenu* fFileMenu = nullptr;
    std::vector<QPointer<QPropertyAnimation>> fAnimations;
    std::array<tCoverState, 4> fCovers{};
    /// The areas that take no input now, from `SetCover`.
    std::vector<QWidget*> fInputBlocked;
    /// A student's results, opened from the teacher's students in the pop-up area, lie over them.
    bool fMainSlideInOverPopUp = false;

    tWindowShowing fDropDownContent = tWindowShowing::wsNone;
    tWindowShowing fMainSlideInReturn = tWindowShowing::wsNone;
    /// The program-string line of the full-window slide-in's back button.
    int fSlideInHomeLine = 0;
    tNotifyEvent fPopUpNotifyOnFinish;
    std::function<void()> fShowFinishedProc;
    bool fCtrlKeyIsDown = false;
    bool fOnExerciseScreen = false;
    bool fResized = false;
    bool fSlideInShowing = false;
    bool fProgressShowing = false;
    bool fCloseRequested = false;
    bool fMicWizardRestarting = false;
    bool fClosed = false;
    tSubscription fLanguage;
    tSubscription fGUINotify;
    std::vector<tSubscription> fNoteToolSubscriptions;
    tDeferredCalls fDeferred;
};
