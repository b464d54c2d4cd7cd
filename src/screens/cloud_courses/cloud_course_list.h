#pragma once

#include "cloud/sync/course_lists.h"
#include "foundation/basic_defs.h"
#include "screens/main/main_window.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class tCtrlSkinBtn;

enum class tCloudCourseListMode : std::uint8_t {
    clmOpen,   ///< the teacher chooses a course
    clmManage  ///< the teacher uploads, downloads and deletes courses
};

/// The courses that the teacher keeps on the cloud, over a dimmed window: to choose one, or to manage them.
class tCloudCourseList final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize cWindowSize{592, 535};
    static constexpr int cMinWindowSize = 400;
    static constexpr int cEdgeGrip = 5;

    /// Asks for a course file to open or to save, and waits; false when the teacher cancels.
    using tAskFileName = std::function<bool(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle,
                                            const QString& aFilter, const QString& aInitialFolder)>;

    explicit tCloudCourseList(QWidget* aParent = nullptr);
    ~tCloudCourseList() override;

    /// Covers aParent and shows the list. The callback hears of the showing and of the hiding, when
    /// `SelectedWorkbook` is set.
    void CreateShow(QWidget* aParent, tCloudCourseListMode aMode, tShowWindowAction aShowWindowAction);

    /// The file name of the course chosen by OK in `clmOpen`; empty otherwise.
    const QString& SelectedWorkbook() const { return fSelectedWorkbook; }
    tCloudCourseListMode Mode() const { return fMode; }

    void OkClicked(bool aOk);
    void RefreshClicked();
    void UploadClicked();
    void DownloadClicked();
    void DeleteClicked();
    void SortBy(tCourseProperty aProperty);

    /// The file dialogs; tests answer in their place.
    tAskFileName AskFileName;

    // What the panel shows, for its tests.
    QWidget* Window() const { return fRectangleWindow; }
    QLabel* Title() const { return fLabelTitle; }
    QTableWidget* Grid() const { return fStringGridCourses; }
    QPushButton* OkButton() const { return fButtonOk; }
    QPushButton* CancelButton() const { return fButtonCancel; }
    QPushButton* DeleteButton() const { return fButtonDelete; }
    /// Resizes as a drag of the right (or bottom) edge to aTo, in the dimming layer's coordinates, would.
    void DragEdge(bool aRightEdge, QPoint aFrom, QPoint aTo);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateControls();
    void LanguageLoaded();
    void FillGrid();
    void SelectionChanged();
    void SelectFile(const QString& aFilename);
    /// The selected row's file name; empty without a selection.
    QString SelectedFilename() const;
    void SetBusy(bool aBusy);
    void CenterWindow(QSize aSize);
    void WindowMouseDown(QPoint aAbsolute);
    void WindowMouseMove(QPoint aAbsolute, QPoint aLocal);

    tCloudCourseListMode fMode = tCloudCourseListMode::clmManage;
    tShowWindowAction fShowWindowAction;
    tCourseProperty fSortColumn = tCourseProperty::cpoTitle;
    int fMouseRefX = -1;
    int fMouseRefY = -1;
    QString fSelectedWorkbook;

    QWidget* fRectangleWindow = nullptr;
    QLabel* fLabelTitle = nullptr;
    QLabel* fLabelListHeader = nullptr;
    QTableWidget* fStringGridCourses = nullptr;
    tCtrlSkinBtn* fButtonRefresh = nullptr;
    QPushButton* fButtonUpload = nullptr;
    QPushButton* fButtonDownload = nullptr;
    QPushButton* fButtonDelete = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;
    tSubscription fLanguageSubscription;
};

/// The cloud course list of the teacher menu, which manages the courses over the main window.
class tCloudCourseListScreen final : public iHostedScreen {
public:
    explicit tCloudCourseListScreen(iMainWindow& aMainWindow);
    ~tCloudCourseListScreen() override;
    Q_DISABLE_COPY_MOVE(tCloudCourseListScreen)

    QWidget* Panel() override { return fList; }
    void Show(const tScreenShowArgs& aArgs) override;

    tCloudCourseList& List() const { return *fList; }

private:
    iMainWindow& fMainWindow;
    QPointer<tCloudCourseList> fList;
};

void RegisterCloudCourseListScreen();
