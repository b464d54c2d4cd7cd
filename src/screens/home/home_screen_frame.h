#pragma once

#include "engine/kernel/app_host.h"
#include "foundation/deferred.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "screens/home/vm_home_screen.h"
#include "screens/main/main_window.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class tCourse;
class tCourseModule;
class tCtrlBase;
class tCtrlCollection;
class tCtrlSkinBtn;
class tCtrlSkinBtnIcon;
class tHtmlPanel;
class tKelKernel;
class tListBox;
class tListBoxItemModeList;
class tMyTreeViewItem;
class tRectangle;
struct tSkinBtnHost;

/// A round button with a picture, and a label under it that shows while the mouse is over it.
class tHomeRoundButton;

/// The screen behind everything: the student picks a training mode, then an exercise or a lesson of it, and begins.
/// Teachers also reach their tools here.
class tHomeScreenFrame final : public QWidget, public iHostedScreen, public iHomeScreen {
    Q_OBJECT

public:
    static constexpr int cBannerIntervalMs = 6000;
    static constexpr int cBannerSlideMs = 600;
    static constexpr int cPopupMs = 200;
    static constexpr int cDeferMs = 10;
    static constexpr int cPassStateIconSize = 18;

    /// The mark of a lesson's or module's state, its ink centred in a square of aSize: the symbols are drawn about
    /// an origin of their own, which for a check mark is its lowest corner.
    static QPixmap PassStateIcon(tVectorSymbolID aSymbol, int aSize, qreal aPixelRatio);

    tHomeScreenFrame(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tHomeScreenFrame() override;

    QWidget* Panel() override { return this; }
    void Show(const tScreenShowArgs& aArgs) override;
    void HelpClick() override { Button_HelpClick(); }

    bool ResumeSelectedActivity() const override { return fVM->ResumeSelectedActivity(); }
    void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity) override;
    void SetVisible(bool aVisible) override { fVM->SetVisible(aVisible); }

    // For tests
    tVMHomeScreen& VM() const { return *fVM; }
    tListBox& ModeList() const { return *fListBoxTrainingMode; }
    /// The rows of the training modes, in the list's order.
    std::vector<tListBoxItemModeList*> ModeItems() const;
    tCtrlCollection& Activities() const { return *fCollectionActivity; }
    QTreeWidget& Lessons() const { return *fTreeLesson; }
    QPushButton& BeginButton() const { return *fButtonBegin; }
    QWidget& ActivityButton() const;
    QWidget& LessonButton() const;
    tCtrlSkinBtnIcon& BackButton() const { return *fButtonBack; }
    QWidget& CourseDescriptionButton() const;
    QWidget& CourseDescriptionPopup() const;
    QWidget& Banner() const { return *fLayoutAnyQuestions; }
    QWidget& TeacherView() const { return *fLayoutTeacherView; }
    tCtrlSkinBtn& TeacherToggle() const { return *fButtonTeacherView; }
    tCtrlSkinBtn& StudentToggle() const { return *fButtonStudentView; }
    /// Students' results, assignments, course editor, music library.
    std::array<tCtrlSkinBtn*, 4> TeacherTiles() const { return fTeacherTiles; }
    QWidget& CloudLoginButton() const;
    QWidget& ModeConfigButton() const;
    tLessonSelectionStep LessonSelectionStep() const { return fLessonSelectionStep; }
    bool LessonChoiceShowing() const;
    /// The banner's timer, as it would tick.
    void BannerTick() { Timer_AnyQuestionsTimer(); }
    bool BannerTimerRunning() const { return fTimerAnyQuestions.IsRunning(); }
    /// Runs the screen's own animations to their end.
    void FinishAnimations();

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    /// Where a row of the lesson tree keeps its module and, for a lesson, the lesson.

    static constexpr int cModuleRole = Qt::UserRole;
    static constexpr int cLessonRole = Qt::UserRole + 1;

    void CreateModeScreen();
    void CreateTeacherView();
    void CreateLessonChoice();
    /// The mode and course titles, the course's icon and its description.
    void CreateCourseHeader();
    void CreateActivityCollection();
    void CreateLessonTree();
    /// The buttons that switch between choosing the activity and the lesson, Begin and help.
    void CreateStepButtons();
    void CreateViewModel();
    void LoadLanguage();
    void DoGUINotify(tGUINotifyEventType aEvent);

    // The view model's events
    void DoUpdateModeList(const tTrainingModeList& aList);
    void DoUpdateExerciselist();
    void DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList);
    void DoUpdateLessonList(int aModule, int aLesson, const tCourse* aCourse);
    void DoSelectedModuleChanged(int aModule, int aLesson, const tCourse* aCourse);
    void DoSelectedActivityChanged(tExerciseID aExercise);
    void DoSetVisible(bool aVisible);

    // Steps and layout
    void SetLessonSelectionStep(tLessonSelectionStep aStep);
    /// Hiding it also forgets the activity that was chosen, unless aResetActivity says otherwise.
    void ShowLessonChoice(bool aShow, bool aResetActivity = true);
    void Layout_TrainingModeResize();
    void Layout_LessonChoiceResize();
    void LayOut();
    void PlaceCourseIcon();
    int BannerX() const;

    // Handlers
    void Button_HelpClick();
    void Button_CloudLoginClick();
    void Button_CourseDescriptionClick();
    void ShowCourseDescription(bool aShow);
    void SkinButton_TeacherViewClick(bool aTeacher);
    void Timer_AnyQuestionsTimer();
    void ActivitySelected(int aSectionIndex, int aItemIndex);
    void TreeView_LessonItemClick(QTreeWidgetItem* aItem);
    void TreeView_ModuleItemClick(QTreeWidgetItem* aItem);
    void SelectLessonItem(tMyTreeViewItem* aItem);
    void ClickBeginIfEnabled();
    void UrlClick(const QUrl& aLink);

    // Cloud and live info
    void UpdateCloudLoginStatus();
    void RequestLiveInfo();
    void DoInfoTextReceived(const QString& aHtml);
    void DoShowWindowAction(tWindowShowing aView, bool aShown);

    void DecorateTreeItem(tMyTreeViewItem& aItem, tWorkbookID aCourseID, const tCourseModule& aModule, int aModuleIndex,
                          int aLessonIndex);
    void ShowItemDetails(QTreeWidgetItem* aItem, bool aShow);

    iMainWindow& fMainWindow;
    tKelKernel& fKernel;
    tLessonSelectionStep fLessonSelectionStep = tLessonSelectionStep::lsTrainingMode;
    bool fHasCustomBranding = false;
    bool fUpdating = false;
    bool fHookedOnlineStatus = false;

    // The mode list
    QWidget* fLayoutTrainingMode = nullptr;
    tListBox* fListBoxTrainingMode = nullptr;
    tHomeRoundButton* fButtonTrainingModeConfig = nullptr;
    tHomeRoundButton* fButtonSettings = nullptr;
    tHomeRoundButton* fButtonResults = nullptr;
    tHomeRoundButton* fButtonHelp = nullptr;
    tHomeRoundButton* fButtonCloudLogin = nullptr;
    QLabel* fLabelCloudLogin = nullptr;
    tRectangle* fRectangleCloudPopup = nullptr;
    QWidget* fCloudLoginHost = nullptr;
    std::unique_ptr<iHostedScreen> fCloudLogin;
    tRectangle* fRectangleLiveInfo = nullptr;
    tHtmlPanel* fHtPanelLiveInfo = nullptr;
    QLabel* fImageBackgroundTxt = nullptr;
    std::unique_ptr<tSkinBtnHost> fModeListSkinHost;

    // Teachers
    tCtrlSkinBtn* fButtonTeacherView = nullptr;
    tCtrlSkinBtn* fButtonStudentView = nullptr;
    QWidget* fLayoutTeacherView = nullptr;
    std::array<tCtrlSkinBtn*, 4> fTeacherTiles{};
    int fTeacherToggleBottom = 60;

    // The banner
    QWidget* fLayoutAnyQuestions = nullptr;
    QLabel* fLabelAnyQuestions = nullptr;
    QLabel* fImageAnyQuestions = nullptr;
    QPointer<QPropertyAnimation> fBannerAnimation;
    tTimer fTimerAnyQuestions;
    int fTimerTag = 0;

    // The lesson choice
    QWidget* fLayoutLessonChoice = nullptr;
    tCtrlSkinBtnIcon* fButtonBack = nullptr;
    QLabel* fLabelSelectedMode = nullptr;
    QLabel* fLabelCourseTitle = nullptr;
    QLabel* fImageCourseIcon = nullptr;
    tCtrlSkinBtnIcon* fButtonCourseDescription = nullptr;
    QWidget* fCalloutCourseDescription = nullptr;
    tHtmlPanel* fHtPanelCourseDescription = nullptr;
    QPointer<QPropertyAnimation> fPopupAnimation;
    QLabel* fLabelActivity = nullptr;
    tCtrlCollection* fCollectionActivity = nullptr;
    QTreeWidget* fTreeLesson = nullptr;
    tMyTreeViewItem* fSelectedLessonItem = nullptr;
    tRectangle* fButtonActivity = nullptr;
    QLabel* fLabelSelectedActivityHead = nullptr;
    QLabel* fLabelSelectedActivity = nullptr;
    tRectangle* fButtonLesson = nullptr;
    QLabel* fLabelSelectedLessonHead = nullptr;
    QLabel* fLabelSelectedLesson = nullptr;
    QPushButton* fButtonBegin = nullptr;
    tHomeRoundButton* fButtonHelp2 = nullptr;

    std::unique_ptr<tVMHomeScreen> fVM;
    tSubscription fLanguage;
    tSubscription fGUINotify;
    tDeferredCalls fDeferred;
    /// The delayed selection of the lesson tree; a new tree cancels it.
    tDeferredCalls fDeferredSelection;
};

/// Offers the home screen to the main window, on `gKelKernel`.
void RegisterHomeScreen();
