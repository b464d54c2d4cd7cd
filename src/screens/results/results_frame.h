#pragma once

#include "foundation/deferred.h"
#include "foundation/events.h"
#include "screens/main/main_window.h"
#include "screens/results/result_rows.h"
#include "users/results/result_filter.h"
#include "users/results/tree/merged_structure.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class tCtrlComboBox;
class tCtrlSkinBtn;
class tCtrlSkinBtnBase;
class tListBox;
class tOrganizedResults;
class tResultSumList;
class tTitleResults;
class tUserInfo;

/// The results of one student, as the teacher's screen opens them: the root and the place below it to show.
struct tShowSpecificUserResults {
    std::shared_ptr<tUserInfo> User;
    tSelectedResultItem SelectedItem;
    tEncodedIDsHelper SelectedSubItem;
};

/// The results screen: an overview of the result groups, and step by step the activities, modules, lessons and single
/// attempts below them, with progress, score and training time at each level, filters by date and activity, and a
/// report of what is shown.
///
/// A list of single results can hold all that a student ever did, so its rows are made only as far as it has been
/// scrolled.
class tResultsFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cMaxNavigationLevel = 3;
    static constexpr int cTomorrowID = 1;

    explicit tResultsFrame(QWidget* aParent = nullptr);
    ~tResultsFrame() override;

    /// Without aSpecificUserData, the login user's own results, read anew.
    void ShowResults(const tShowSpecificUserResults* aSpecificUserData = nullptr);
    /// The screen is left: the user and the tree are let go, and the result column widths kept in the login user's
    /// preferences.
    void AfterShow();
    const QString& Title() const { return fTitle; }

    // What the screen shows, for its tests.
    tListBox* List() const { return fListBox; }
    tCtrlComboBox* DateRangeBox() const { return fComboBoxDateRange; }
    tCtrlComboBox* ActivityBox() const { return fComboBoxActivity; }
    QWidget* Filters() const { return fLayoutFilters; }
    QWidget* TopBar() const { return fRectangleTopBar; }
    QWidget* TomorrowImage() const { return fImageTomorrow; }
    tCtrlSkinBtnBase* ReportButton() const;
    tCtrlSkinBtnBase* NavigationButton(int aLevel) const;
    QLabel* TitleLabel() const { return fLabelTitle; }
    tTitleResults* TitleResults() const { return fTitleResults; }
    int NavigationLevel() const { return fNavigationSubLevel; }
    tListBoxColumns& ResultColumns() { return fResultColumns; }
    const tFilterSettings& Filter() const { return fFilteredResultList.Filter(); }
    /// The node whose rows the list shows; none on the overview.
    const tResultNodePtr& ShownNode() const { return fShownNode; }
    /// A click on a row, which is carried out a moment later, once the list has finished with it.
    void ClickRow(tListBoxItem* aRow);

private:
    void CreateControls();
    void LanguageLoaded();
    void FillChoiceBoxes();
    void ShowOverview();
    void ShowNode(const tResultNodePtr& aNode);
    void ShowSumList(const tResultSumList& aNode);
    void ShowResultList(tResultList& aNode);
    /// Makes rows of the filtered results below those made already, a batch at a time, until more than two pages of
    /// them wait below the list's view or all are made.
    void BuildResultRows();
    void UpdateTitleResults(const tResultSumBase* aNode);
    void SetNavigationLevel(int aLevel);
    void PushNavigationStep(const tResultNodePtr& aNode);
    void RowClicked(tListBoxItem* aRow);
    void ModuleRowClicked(result_rows::tListBoxItemModule& aRow);
    void ToggleModule(result_rows::tListBoxItemModule& aRow);
    void ToggleLesson(result_rows::tListBoxItemLesson& aRow);
    void OpenSpecificSelection(const tShowSpecificUserResults& aSpecific);
    void NavigationClicked(int aLevel);
    void DateRangeChanged();
    void ActivityChanged();
    void ReportClicked();
    void ListResized();
    /// Places new rows right after aAfter, in their order, and makes them the row's own.
    void InsertAfter(tCustomListBoxItem& aAfter, const std::vector<tCustomListBoxItem*>& aRows);
    void Collapse(tCustomListBoxItem& aRow);
    void ClearList();
    void FitModuleColumns();
    void UpdateMaxWidth();

    QPointer<tListBox> fListBox;
    QWidget* fRectangleNavigation = nullptr;
    std::array<tCtrlSkinBtn*, cMaxNavigationLevel + 1> fNavigationButtons{};
    std::array<QWidget*, cMaxNavigationLevel> fConnectors{};
    QWidget* fLayoutFilters = nullptr;
    tCtrlComboBox* fComboBoxDateRange = nullptr;
    tCtrlComboBox* fComboBoxActivity = nullptr;
    tCtrlSkinBtn* fButtonReport = nullptr;
    QWidget* fRectangleTopBar = nullptr;
    QLabel* fLabelTitle = nullptr;
    tTitleResults* fTitleResults = nullptr;
    QWidget* fImageTomorrow = nullptr;
    QLabel* fTomorrowPicture = nullptr;

    int fNavigationSubLevel = 0;
    std::shared_ptr<tUserInfo> fUserShown;
    tOrganizedResults* fOrganizedResults = nullptr;
    tResultNodePtr fShownNode;
    std::array<tResultNodePtr, cMaxNavigationLevel + 1> fNavigationNodes;
    tListBoxColumns fModuleColumns;
    tListBoxDetailColumns fResultColumns;
    tFilteredResultList fFilteredResultList;
    /// A list of results gets its rows as far as it is scrolled: they go below this row of titles.
    QPointer<tColumnHeaderListBoxItem> fResultsHeader;
    int fBuiltResultRows = 0;
    QString fTitle;
    tSubscription fLanguageSubscription;
    tDeferredCalls fDeferred;
};

/// The progress, the score and the training time of the node shown, in the bar over the list.
class tTitleResults final : public QWidget {
public:
    explicit tTitleResults(QWidget* aParent);

    void SetValues(const QString& aProgress, int aProgressPercent, const QString& aScore, int aScorePercent,
                   const QString& aTime, bool aShowTime);
    QLabel* ProgressLabel() const { return fLabelProgress; }
    QLabel* ScoreLabel() const { return fLabelScore; }
    QLabel* TimeCaptionLabel() const { return fLabelTitleExerciseTime; }
    int ScorePercent() const { return fScorePercent; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    QLabel* fLabelProgress;
    QLabel* fLabelScore;
    QLabel* fLabelTitleExerciseTime;
    QLabel* fLabelExerciseTime;
    int fProgressPercent = -1;
    int fScorePercent = -1;
};

/// The results screen in the main window's full-window slide-in.
class tResultsScreen final : public iHostedScreen {
public:
    tResultsScreen();
    ~tResultsScreen() override;
    Q_DISABLE_COPY_MOVE(tResultsScreen)

    QWidget* Panel() override { return fFrame; }
    void Show(const tScreenShowArgs& aArgs) override;
    void AfterShow() override { fFrame->AfterShow(); }
    QString Title() const override { return fFrame->Title(); }

    tResultsFrame& Frame() const { return *fFrame; }

private:
    QPointer<tResultsFrame> fFrame;
};

/// Offers the results screen to the main window.
void RegisterResultsScreen();
