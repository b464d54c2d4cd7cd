#pragma once

#include "courses/course_defs.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "screens/main/main_window.h"
#include "users/accounts/cloud_cache_user.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class tCloudCourseList;
class tCtrlSkinBtn;
class tCtrlSkinBtnIcon;
class tTeacherTopNavigation;
struct tClassInfo;

/// The teacher assigns courses of the cloud to the classes of the account and to single students: the classes with
/// their students in a tree, and what is assigned to the selection, at most one course each.
///
/// The tree's items keep the ids of classes and students only, and look them up again: a refresh replaces the
/// classes and may delete students.
class tAssignmentManagerFrame final : public QWidget {
    Q_OBJECT

public:
    /// What a tree item stands for.
    enum class tItemKind : std::uint8_t { ikClass, ikStudent, ikNoClass };
    static constexpr int cKindRole = Qt::UserRole;
    static constexpr int cIDRole = Qt::UserRole + 1;

    explicit tAssignmentManagerFrame(QWidget* aParent = nullptr);
    ~tAssignmentManagerFrame() override;

    /// aShowWindowAction shows the screen and hears of the cloud course list.
    void CreateShow(tShowWindowAction aShowWindowAction);
    void OnNowVisible();
    void RefreshClicked();
    void AddAssignmentClicked();
    void ClearAssignmentClicked();
    void HomeClicked();
    void HelpClicked();
    void GoOnlineClicked();
    /// 0 removes the assignment of the selection. False when the service refused it or was not reached, and then the
    /// local assignments are as they were.
    bool SetAssignment(tWorkbookID aWorkbookID);
    /// The course chosen in the cloud course list, or none when it was cancelled.
    void CourseChosen(const QString& aSelectedWorkbook);

    // What the screen shows, for its tests.
    QTreeWidget* Tree() const { return fTreeViewClassList; }
    QLabel* ItemTitle() const { return fLabelItemTitle; }
    QLabel* AssignedCourseTitle() const { return fLabelAssignedCourseTitle; }
    QLabel* ClassAssignments() const { return fLabelClassAssignments; }
    QLabel* TitleLabel() const;
    QPushButton* AddButton() const { return fButtonAddAssignment; }
    tCtrlSkinBtn* RefreshButton() const { return fButtonRefresh; }
    QWidget* AssignmentPanel() const { return fRectangleAssignment; }
    int SelectedUserID() const { return fSelectedUserID; }
    tCloudCourseList* CourseList() const { return fCourseList; }

private:
    void CreateControls();
    QWidget* CreateRightPane();
    void LanguageLoaded();
    void BeginUpdate();
    void EndUpdate();
    /// The version must be one of the two that this screen speaks; others are reported only.
    tCloudApiVersion CheckedApiVersion(const char* aCaller) const;
    void Refresh();
    void FillTree();
    void UpdateFromSelectedItem();
    void ShowSelection(const tClassInfo* aClass, const tCloudCacheUserPtr& aStudent);
    void ShowCloudCourseListAction(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction,
                                   tNotifyEvent aEvent);
    bool SetAssignmentApi12(const tAssignmentTypeID& aKey, tWorkbookID aWorkbookID);
    bool SetAssignmentApi11(const tAssignmentTypeID& aKey, tWorkbookID aWorkbookID, const tCloudCacheUserPtr& aStudent);

    tShowWindowAction fShowWindowAction;
    int fIsUpdating = 0;
    int fSelectedUserID = -1;

    QWidget* fRectangleMain = nullptr;
    tTeacherTopNavigation* fTopNavigation = nullptr;
    QLabel* fLabelGoOnline = nullptr;
    QLabel* fLabelClasses = nullptr;
    QTreeWidget* fTreeViewClassList = nullptr;
    QProgressBar* fAniIndicatorClassUpdate = nullptr;
    tCtrlSkinBtn* fButtonRefresh = nullptr;
    QWidget* fRectangleAssignment = nullptr;
    QLabel* fLabelAssignedCourseTitle = nullptr;
    QLabel* fLabelAssignedCourseProperties = nullptr;
    tCtrlSkinBtnIcon* fIconButtonClearAssignment = nullptr;
    QLabel* fLabelAssignedCourseHeader = nullptr;
    QLabel* fLabelAssignmentsFor = nullptr;
    QLabel* fLabelClassAssignments = nullptr;
    QLabel* fLabelClassAssignTitle = nullptr;
    QWidget* fRectangleTitle = nullptr;
    QLabel* fLabelItemTitle = nullptr;
    QLabel* fLabelUsername = nullptr;
    QLabel* fLabelPersonalAssignments = nullptr;
    QLabel* fLabelAssignmentFooter = nullptr;
    QPushButton* fButtonAddAssignment = nullptr;
    QPointer<tCloudCourseList> fCourseList;
    tSubscription fLanguageSubscription;
    tDeferredCalls fDeferred;
};

/// The assignment manager in the main window's pop-up area.
class tAssignmentManagerScreen final : public iHostedScreen {
public:
    explicit tAssignmentManagerScreen(iMainWindow& aMainWindow);
    ~tAssignmentManagerScreen() override;
    Q_DISABLE_COPY_MOVE(tAssignmentManagerScreen)

    QWidget* Panel() override { return fFrame; }
    void Show(const tScreenShowArgs& aArgs) override;
    void HelpClick() override { fFrame->HelpClicked(); }

    tAssignmentManagerFrame& Frame() const { return *fFrame; }

private:
    iMainWindow& fMainWindow;
    QPointer<tAssignmentManagerFrame> fFrame;
};

void RegisterAssignmentManagerScreen();
