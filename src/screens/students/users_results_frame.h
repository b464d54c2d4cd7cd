#pragma once

#include "controls/lists/columns.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "screens/main/main_window.h"
#include "screens/students/student_rows.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/results/result_filter.h"
#include "users/results/tree/detailed_result_ids.h"
#include "users/results/tree/merged_structure.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class tCtrlComboBox;
class tCtrlSkinBtn;
class tListBox;
class tRectangle;
class tResultReportFrame;
class tTeacherTopNavigation;

/// Opens one student's complete results, at the selection when there is one; the procedure runs once they show.
using tShowUserDataEvent =
    std::function<void(const tCloudCacheUserPtr& aUser, std::shared_ptr<const tShowSpecificUserResults> aSelection,
                       std::function<void()> aOnShown)>;

/// The jobs that the refresh button and the class choice leave for a moment later.
enum class tDelayedJob : std::uint8_t { djNone, djRefresh, djFullRefresh, djRefilter };

/// The teacher's students with their figures for one course or for all results, summed for the class, narrowed down
/// to a module or lesson, and filtered by date.
///
/// The cloud's waits run the event loop: while one runs, the lists and the buttons that leave the screen are
/// disabled, and the handlers of the choices do nothing.
class tUsersResultsFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cDelayMs = 100;
    static constexpr int cResultRequestMinSeconds = 600;

    explicit tUsersResultsFrame(QWidget* aParent = nullptr);
    ~tUsersResultsFrame() override;

    /// Prepares a showing; aShowWindowAction is asked to show the screen, and to load the students once it shows.
    void PrepareToShow(tShowWindowAction aShowWindowAction);
    void SetShowUserDataEvent(tShowUserDataEvent aEvent) { fShowUserDataEvent = std::move(aEvent); }

    // The handlers of the form, also for the tests.
    void InitialLoad();
    /// The students of the selected class, with their figures.
    void Refilter();
    void ClassChosen();
    void RootChosen();
    void LessonChosen(QTreeWidgetItem* aItem);
    void DateRangeChosen();
    void DateEdited(bool aFromChanged);
    /// With the Alt key held, the full refresh.
    void RefreshClicked(bool aFull);
    void ReportClicked();
    void HomeClicked();
    void HelpClicked();
    void ShowAllResultsForUser(tUserListBoxItem* aRow);

    // What the screen shows, for its tests.
    tCtrlComboBox* ClassBox() const { return fComboBoxClasses; }
    tCtrlComboBox* RootBox() const { return fComboBoxRootElements; }
    tCtrlComboBox* DateRangeBox() const { return fComboBoxDateRange; }
    QTreeWidget* LessonTree() const { return fTreeViewLesson; }
    QWidget* LessonPanel() const { return fRectangleLessons; }
    tListBox* List() const { return fListBoxUsers; }
    std::vector<tUserListBoxItem*> Rows() const;
    tUserStatisticsListBoxItem* StatisticsRow() const { return fUserListboxStatisticsItem; }
    tListBoxDetailColumns& Columns() { return fUserColumns; }
    QLabel* TitleLabel() const;
    QLabel* ShowingResultsFor() const { return fLabelShowingResultsFor; }
    tCtrlSkinBtn* RefreshButton() const { return fButtonRefresh; }
    tCtrlSkinBtn* ReportButton() const { return fButtonReport; }
    const tCloudFilteredUsers& Students() const { return fFilteredUserList; }
    const tMergedOrganizedStructure& Merged() const { return fMergedOrganizedStructure; }
    const tFilterSettings& Filter() const { return fResultFilter; }
    bool IsUpdating() const { return fIsUpdating > 0; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateControls();
    void CreateToolbar(QWidget* aToolbar);
    void LanguageLoaded();
    void BeginUpdate();
    void EndUpdate();
    void StartDelayed(tDelayedJob aJob);
    void RunDelayed();
    /// A refresh or a filter asked for a moment ago belongs to the screen and the sign-in it was asked in.
    void DropDelayed();
    void FillClassCombo();
    void FilterStudents();
    void UpdateUsers(int aMinSecondsSinceLast, bool aHardRefresh);
    void FillRootCombo();
    void BuildRows(bool aWithResults);
    void SelectRoot(const std::shared_ptr<tMergedRootItem>& aRoot);
    void FillLessonTree(const tMergedRootItem& aRoot);
    void UpdateStatistics();
    void ShowDateRange(bool aShow);
    void ApplyFilterToRows();
    void Refresh(bool aFull);
    void ColumnClicked(int aColumn);
    void StoreSettings();
    void CloseReport();
    void PlaceShowingLabels();
    void ColumnWidthChanged();
    /// The columns of figures give up width down to what their texts need, so that they all show without a
    /// sideways scroll where they can.
    void FitColumns();
    /// After the rows, their texts or the columns changed.
    void UpdateListWidth();
    void ListResized();
    void ShowBreadCrumb();

    tShowWindowAction fShowWindowAction;
    tShowUserDataEvent fShowUserDataEvent;
    tCloudFilteredUsers fFilteredUserList;
    std::vector<QPointer<tUserListBoxItem>> fUserItems;
    QPointer<tColumnHeaderListBoxItem> fUserListboxColumnHeader;
    QPointer<tUserStatisticsListBoxItem> fUserListboxStatisticsItem;
    tMergedOrganizedStructure fMergedOrganizedStructure;
    tListBoxDetailColumns fUserColumns;
    tFilterSettings fResultFilter;
    tDetailedResultIDs fDetailedResultIDs;
    /// The widths of the columns of figures as the teacher last set them, and as they were last fitted to the list.
    std::vector<int> fWantedColumnWidths;
    std::vector<int> fFittedColumnWidths;
    bool fFittingColumns = false;
    /// The roots that the entries of the root choice stand for; none for a header.
    std::vector<std::shared_ptr<tMergedRootItem>> fRootEntries;
    int fCustomDateRangeIndex = -1;
    int fIsUpdating = 0;
    /// Where the lesson tree's right edge lies while its left edge is dragged; -1 otherwise.
    int fLessonDragRight = -1;
    tDelayedJob fDelayedJob = tDelayedJob::djNone;

    tRectangle* fRectangleMain = nullptr;
    tTeacherTopNavigation* fTopNavigation = nullptr;
    QWidget* fRectangleToolbar = nullptr;
    tCtrlComboBox* fComboBoxClasses = nullptr;
    QLabel* fLabelStudents = nullptr;
    tCtrlComboBox* fComboBoxRootElements = nullptr;
    QLabel* fLabelResults = nullptr;
    QProgressBar* fAniIndicatorUserUpdate = nullptr;
    QLabel* fLabelShowingResultsTitle = nullptr;
    QLabel* fLabelShowingResultsFor = nullptr;
    tCtrlComboBox* fComboBoxDateRange = nullptr;
    QLabel* fLabelDateRange = nullptr;
    QDateEdit* fDateEditFrom = nullptr;
    QDateEdit* fDateEditTo = nullptr;
    QLabel* fLabelDash = nullptr;
    tCtrlSkinBtn* fButtonReport = nullptr;
    tCtrlSkinBtn* fButtonRefresh = nullptr;
    QWidget* fRectangleListbox = nullptr;
    QPointer<tListBox> fListBoxUsers;
    QMenu* fPopupMenuUser = nullptr;
    QPointer<tUserListBoxItem> fPopupRow;
    QWidget* fRectangleLessons = nullptr;
    QTreeWidget* fTreeViewLesson = nullptr;
    std::unique_ptr<tResultReportFrame> fReportFrame;
    tSubscription fLanguageSubscription;
    tSubscription fNotifySubscription;
    tDeferredCalls fDelayTimer;
    tDeferredCalls fDeferred;
};

/// The screen in the main window's pop-up area.
class tUsersResultsScreen final : public iHostedScreen {
public:
    explicit tUsersResultsScreen(iMainWindow& aMainWindow);
    ~tUsersResultsScreen() override;
    Q_DISABLE_COPY_MOVE(tUsersResultsScreen)

    QWidget* Panel() override { return fFrame; }
    void Show(const tScreenShowArgs& aArgs) override;
    void HelpClick() override { fFrame->HelpClicked(); }

    tUsersResultsFrame& Frame() const { return *fFrame; }

private:
    iMainWindow& fMainWindow;
    QPointer<tUsersResultsFrame> fFrame;
};

/// Offers the students-and-results screen to the main window.
void RegisterUsersResultsScreen();
