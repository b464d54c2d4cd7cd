#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "foundation/notify.h"
#include "screens/course_editor/course_properties_frame.h"
#include "screens/course_editor/lesson_list_items.h"
#include "screens/course_editor/lesson_properties_frame.h"
#include "screens/course_editor/lesson_selector_frame.h"
#include "screens/course_editor/vm_course_editor.h"
#include "screens/setup_editor/setup_editor_frame.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPropertyAnimation;
class tCourseLessonSelectorFrame;
class tCoursePropertiesFrame;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tCustomExSetupPresets;
class tLessonPropertiesFrame;
class tListBox;
class tListBoxColumns;
class tListBoxItem;
class tListBoxItemCourseLesson;
class tListBoxItemCourseModule;
class QComboBox;

/// The teacher's course editor, a window of its own: the modules and lessons of a course on the left, and the selected
/// lesson on the right, its properties above its exercise setup.
///
/// The selected lesson is edited on a copy, which goes back into the course when editing moves on, and only when it
/// differs. Every edit marks the course changed, and a changed course with lessons is never dropped without a question.
class tCourseEditorForm final : public QDialog, public iExSetupEditorHost {
    Q_OBJECT

public:
    static constexpr QSize cDesignSize{1170, 652};
    static constexpr QSize cMinimumSize{1024, 600};
    static constexpr int cMinContentWidth = 500;
    static constexpr int cMinListWidth = 150;
    static constexpr int cMinTopPanelHeight = 100;

    /// The kernel must outlive the form.
    explicit tCourseEditorForm(iExSetupKernel& aKernel, QWidget* aParent = nullptr);
    ~tCourseEditorForm() override;

    /// The course files that were opened last; by default a list of the form's own.
    QStringList* RecentFileList = &fOwnRecentFiles;
    /// The file dialogs; tests give their own.
    tAskFileNameProc AskFileName;
    /// Where the embedded setup editor reaches the music library. The form watches what it does to the course's
    /// own tones.
    tExSetupLibraryHooks LibraryHooks;

    /// Prepares the window for a showing, with a new course. `exec()` then shows it.
    void PrepareShow(tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aExSetupPresets);
    /// Prepares the window and shows it modally; returns when it has closed.
    void CreateShow(tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aExSetupPresets);

    tVMCourseEditor& VMCourseEditor() { return *fVMCourseEditor; }

    // The file commands
    void DoNewCourse();
    void DoOpenCourse();
    void OpenCourseFile(const QString& aFileName);
    bool DoSaveCourse();
    bool DoSaveCourseAs();
    /// Takes the edited lesson into the course, and asks about unsaved changes. False: the course must stay.
    bool CheckSaveChanges();
    void UpdateCourseLabels();
    void UpdateRecentFilesMenu();
    void ShowCourseProperties();
    void ImportLessonsClick();
    void CoursePlanReportClick();
    void ExportClipBoardClick();
    void ImportClipBoardClick();

    tExerciseID GetSelectedActivity() const;
    void SetSelectedActivity(tExerciseID aExercise);
    void ShowHidePopUp(bool aShow, bool aAnimate);
    bool PopUpShown() const;

    // The module and lesson list
    void RebuildLessonList();
    void UpdateAllItems();
    void ExpandModule(tListBoxItemCourseModule* aItem);
    void CollapseModule(tListBoxItemCourseModule* aItem);
    void GetSelectedItems(tListBoxItemCourseModule*& aModuleItem, tListBoxItemCourseLesson*& aLessonItem) const;
    tListBoxItemCourseModule* FindModuleItem(int aModuleIndex) const;
    void EnableItemActions(bool aLessonSelected, bool aModuleSelected);
    void NewModule();
    /// The module of that row, or else the selected one.
    void RenameModule(tListBoxItemCourseModule* aItem = nullptr);
    void CloneModule();
    void DeleteSelectedModule();
    void MoveModuleUp() { MoveSelectedModule(-1); }
    void MoveModuleDown() { MoveSelectedModule(+1); }
    void AddLesson();
    void CloneLesson();
    void DeleteLesson();
    void MoveLessonUp();
    void MoveLessonDown();
    void MoveSelectedItem(int aStep);
    void ListItemClick(tListBoxItem* aItem);

    // The lesson in edit
    void SetLessonInEdit(tListBoxItemCourseLesson* aItem);
    void CheckSaveLesson();
    void ExerciseIdChanged(tExerciseID aExercise);
    tListBoxItemCourseLesson* LessonItemInEdit() const { return fLessonItemInEdit; }
    tCourseLesson* LessonCopyInEdit() const { return fLessonCopyInEdit.get(); }

    // The parts, for tests and the help layer
    tListBox* LessonList() const { return fLessonList; }
    QLabel* LessonListHint() const { return fLessonListHint; }
    QLabel* CourseTitleLabel() const { return fCourseTitleLabel; }
    QLabel* CourseDescriptionLabel() const { return fCourseDescriptionLabel; }
    QComboBox* CourseActivityCombo() const { return fCourseActivityCombo; }
    QWidget* CourseActivityBar() const { return fCourseActivityBar; }
    tCtrlSkinBtnIcon* HelpButton() const { return fHelpButton; }
    tCtrlComboBox* LessonActivityCombo() const { return fLessonActivityCombo; }
    QWidget* Instructions() const { return fInstructions; }
    QWidget* ExSetupArea() const { return fExSetupArea; }
    QWidget* ContentArea() const { return fContent; }
    tExSetupMainFrame* ExSetupFrame() const { return fExSetupFrame; }
    tLessonPropertiesFrame* LessonPropertiesFrame() const { return fLessonPropertiesFrame; }
    tCoursePropertiesFrame* CoursePropertiesFrame() const { return fCoursePropertiesFrame; }
    tCourseLessonSelectorFrame* LessonSelectorFrame() const { return fLessonSelectorFrame; }
    QAction* Action(const QString& aName) const;
    QMenuBar* MenuBar() const { return fMenuBar; }

    /// The width that the content area takes for a proposed one.
    int ClampContentWidth(int aProposedWidth);
    void SetTopPanelHeight(int aHeight);
    double TopPanelShare() const { return fTopPanelShare; }

    // iExSetupEditorHost: the embedded editor has no home, back or Begin
    void GoHome() override {}
    void HideEditor() override {}
    void ExerciseBegins() override {}
    void ToggleHelp(QWidget* aRoot) override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateTopBar(QWidget* aParent);
    void CreateLessonListArea(QWidget* aParent);
    void CreateContentArea(QWidget* aParent);
    void CreatePopUp();
    void LoadTexts();
    void DoGUINotify(tGUINotifyEventType aEvent);
    QAction* NewAction(const QString& aName, std::function<void()> aExecute);
    void ShowWindowAction(tWindowShowing aView, bool aShow);
    bool FormCloseQuery();

    void FillCourseActivityCombo();
    void CourseActivityChange();
    void CoursePropertiesShowHide(bool aShow, bool aAnimate);
    void LessonSelectorShowHide(bool aShow, bool aAnimate);
    void PopUpAnimationFinished(bool aWasHiding);
    void LayoutContent();
    /// Where the window may lie on its screen, without its frame.
    QSize ScreenRoom() const;
    void FitToScreen();

    int NextModuleItemIndex(const tListBoxItem* aItem) const;
    void ListChange();
    void ListKeyDown(QKeyEvent* aEvent, bool& aHandled);
    /// A lesson, or the expander of a module, was clicked.
    void ListMouseClick(tListBoxItem* aItem);
    tListBoxItemCourseModule* NewModuleItem(const tModulePtr& aModule);
    void UpdateColumnWidths();
    void MoveSelectedModule(int aStep);
    void MoveModule(int aSrcIndex, int aDstIndex);
    void MoveLesson(int aSrcModule, int aDstModule, int aSrcIndex, int aDstIndex);
    void RemoveModule(tListBoxItemCourseModule* aItem);
    tListBoxItemCourseLesson* InsertLessonItem(const tLessonPtr& aLesson, int aListPosition);

    void LessonActivityChange();
    void ShowExSetupFrame();
    void DoScoreQuestionListChanged(tExSetupSettingID aSetting, int aValue);
    tExSetupLibraryHooks WatchedLibraryHooks();
    void ExSetupAreaResized();

    iExSetupKernel& fKernel;
    std::unique_ptr<tVMCourseEditor> fVMCourseEditor;
    std::unique_ptr<tListBoxColumns> fModuleColumns;
    std::unique_ptr<tListBoxColumns> fLessonColumns;
    tShowWindowAction fShowWindowAction;
    tCustomExSetupPresets* fExSetupPresets = nullptr;
    QStringList fOwnRecentFiles;
    QString fLastSaveAsName;
    bool fIsUpdating = false;
    bool fFirstLoginNotify = true;
    bool fPositionRestored = false;
    QWidget* fPopUpWindowShown = nullptr;
    int fFormWidth = -1;
    int fFormPositionX = -1;
    int fDividerAnchor = -1;
    /// Where the last press on a module item was, in its own coordinates.
    int fLastPressX = -1;
    int fDividerHorizAnchor = -1;
    double fTopPanelShare = 0.4;

    QPointer<tListBoxItemCourseLesson> fLessonItemInEdit;
    std::unique_ptr<tCourseLesson> fLessonCopyInEdit;
    tLessonPtr fLessonInEdit;

    std::map<QString, QAction*> fActions;
    QMenuBar* fMenuBar = nullptr;
    QMenu* fFileMenu = nullptr;
    QMenu* fModuleMenu = nullptr;
    QMenu* fLessonMenu = nullptr;
    QMenu* fToolsMenu = nullptr;
    QMenu* fListPopupMenu = nullptr;
    QAction* fImportLessonsItem = nullptr;
    QAction* fCoursePlanItem = nullptr;
    QAction* fImportClipBoardItem = nullptr;
    QAction* fExportClipBoardItem = nullptr;
    std::array<QAction*, 4> fRecentItems{};

    QWidget* fMain = nullptr;
    QWidget* fTopBar = nullptr;
    QLabel* fCourseTitleLabel = nullptr;
    QLabel* fCourseDescriptionLabel = nullptr;
    QLabel* fLessonButtonsLabel = nullptr;
    QLabel* fModuleButtonsLabel = nullptr;
    tCtrlSkinBtnIcon* fHelpButton = nullptr;
    QWidget* fListArea = nullptr;
    QWidget* fCourseActivityBar = nullptr;
    QComboBox* fCourseActivityCombo = nullptr;
    tListBox* fLessonList = nullptr;
    QLabel* fLessonListHint = nullptr;
    QWidget* fContent = nullptr;
    QWidget* fDivider = nullptr;
    QWidget* fTopPanel = nullptr;
    QLabel* fTopHeader = nullptr;
    QWidget* fLessonPropertiesArea = nullptr;
    QWidget* fDividerHoriz = nullptr;
    QWidget* fBottomHeader = nullptr;
    QLabel* fBottomHeaderLabel = nullptr;
    tCtrlComboBox* fLessonActivityCombo = nullptr;
    QWidget* fInstructions = nullptr;
    QLabel* fInstructionsText = nullptr;
    QWidget* fExSetupArea = nullptr;
    QWidget* fPopUp = nullptr;
    QPropertyAnimation* fPopUpAnimation = nullptr;

    QPointer<tExSetupMainFrame> fExSetupFrame;
    QPointer<tLessonPropertiesFrame> fLessonPropertiesFrame;
    QPointer<tCoursePropertiesFrame> fCoursePropertiesFrame;
    QPointer<tCourseLessonSelectorFrame> fLessonSelectorFrame;

    tSubscription fLanguageNotify;
    tSubscription fPositionNotify;
    tDeferredCalls fDeferred;
    /// Calls that belong to the lesson in edit.
    tDeferredCalls fLessonDeferred;
};
