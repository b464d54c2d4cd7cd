#include "screens/students/users_results_frame.h"

#include "cloud/protocol/web_connector.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/date_edit.h"
#include "controls/lists/column_items.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/assignments/classes.h"
#include "foundation/assets/assets.h"
#include "foundation/datetime.h"
#include "foundation/diagnostics.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/common/teacher_screens.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/results/report_generator.h"
#include "screens/results/report_options_frame.h"
#include "screens/results/results_frame.h"
#include "screens/strings.h"
#include "screens/students/student_rows.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_texts.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <numeric>

namespace {

using enum tUserColumnID;

constexpr tAlphaColor cScreenBackground = 0xFFF2F2F2;
constexpr tAlphaColor cToolbarBackground = 0xFF2B2B2B;
constexpr tAlphaColor cLabelColor = 0xFFC0C0C0;
constexpr int cTreeRole = Qt::UserRole;
constexpr int cSortDelayMs = 10;
constexpr int cCustomRangeTag = 2;
constexpr int cLessonPanelWidth = 260;
constexpr int cLessonGrip = 6;
constexpr int cMinLessonPanelWidth = 120;

const std::vector<int> cColumnWidths{260, 180, 180, 100, 170, 100, 170, 100};
/// The columns that are fitted to the list: all but the detailed results, which may lie beyond a sideways scroll.
constexpr int cFittedColumnCount = static_cast<int>(tUserColumnID::uclDetailResults);
/// A long name is cut short before the figures beside it are.
constexpr int cNameColumnRoom = 160;
/// Room around a column's widest text.
constexpr int cCellPadding = 4;
const std::pair<tUserColumnID, int> cColumnHelp[] = {
    {uclCompletedLessons, str::HelpColumnCompleted}, {uclPassedLessons, str::HelpColumnPassed},
    {uclTrainingTime, str::HelpColumnTrainingTime},  {uclScoreBest, str::HelpColumnScoreBest},
    {uclAttempts, str::HelpColumnAttempts},          {uclScoreAll, str::HelpColumnScoreAll},
    {uclDetailResults, str::HelpColumnDetails}};
/// The entries of the date range by the days back that the filter takes; the last is the custom range.
const std::pair<int, int> cDateRanges[] = {{str::AllTime, tFilterSettings::cAllTimeDaysBack},
                                           {str::LastYear, -365},
                                           {str::LastMonth, -30},
                                           {str::LastWeek, -7},
                                           {str::Today, 0},
                                           {str::CustomDateRange, cCustomRangeTag}};

int Col(tUserColumnID aColumn)
{
    return static_cast<int>(aColumn);
}

QDate ToDate(tDateTime aDate)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(aDate)));
}

tDateTime FromDate(const QDate& aDate)
{
    return static_cast<tDateTime>(QDate(1899, 12, 30).daysTo(aDate));
}

/// The items of the class choice hold the class ids; the entry for the students in no class holds -1.
void SelectClassEntry(tCtrlComboBox& aCombo, int aClassID)
{
    if (aClassID == tClasses::cStudentsInNoClass)
        aCombo.SetItemIndex(aCombo.ItemCount() > 0 ? 0 : -1);
    else if (aClassID < tClasses::cStudentsInNoClass || !aCombo.SelectItemByID(aClassID))
        aCombo.SetItemIndex(-1);
}

/// The class that the screen opens with: the stored one while the teacher is still in it, else the teacher's first;
/// a teacher without classes sees the students who are in none.
int InitialClassID(const tLoginUser& aTeacher, int aStored)
{
    const tArrayOfClassID lEnrolled = aTeacher.Classes().EnrolledClasses();
    int lClassID = aTeacher.Classes().IsEnrolled(aStored) ? aStored : tClasses::cNoneSelected;
    if (lClassID < tClasses::cStudentsInNoClass)
        lClassID = lEnrolled.empty() ? tClasses::cStudentsInNoClass : lEnrolled.front();
    return lClassID;
}

/// The widths wanted, each reduced in proportion to what it can give up above the width needed, so that they fill
/// aRoom. Where even the widths needed do not fit, those.
std::vector<int> FittedWidths(const std::vector<int>& aWanted, const std::vector<int>& aNeeded, int aRoom)
{
    int lWanted = 0;
    int lSlack = 0;
    for (std::size_t lID = 0; lID < aWanted.size(); ++lID) {
        lWanted += aWanted[lID];
        lSlack += aWanted[lID] - aNeeded[lID];
    }
    if (lWanted <= aRoom)
        return aWanted;
    if (lWanted - lSlack >= aRoom)
        return aNeeded;
    const int lDeficit = lWanted - aRoom;
    std::vector<int> lWidths(aWanted.size());
    for (std::size_t lID = 0; lID < aWanted.size(); ++lID) {
        // Rounding each share up keeps the sum within the room.
        const int lGiven = ((aWanted[lID] - aNeeded[lID]) * lDeficit + lSlack - 1) / lSlack;
        lWidths[lID] = aWanted[lID] - lGiven;
    }
    return lWidths;
}

}  // namespace

tUsersResultsFrame::tUsersResultsFrame(QWidget* aParent)
    : QWidget(aParent), fUserColumns(cColumnWidths, tUserListBoxItem::cRowHeight, 0, true),
      fWantedColumnWidths(cColumnWidths.begin(), cColumnWidths.begin() + cFittedColumnCount),
      fFittedColumnWidths(fWantedColumnWidths)
{
    setObjectName("UsersResultsFrame");
    fUserColumns.RowSeperatorColor = 0xFFDDDDDD;
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fUserColumns.GetItem(lColumn).AllowClick = true;
    fUserColumns.GetItem(Col(uclDetailResults)).AllowClick = false;
    for (const auto& [lColumn, lLine] : cColumnHelp)
        fUserColumns.GetItem(Col(lColumn)).HelpTopicStrID = lLine;
    fUserColumns.SetSortingColumnID(Col(uclName));
    fUserColumns.OnColumnWidthChanged = [this] { ColumnWidthChanged(); };
    fUserColumns.OnColumnClicked = [this](int aColumn) { ColumnClicked(aColumn); };
    CreateControls();
    fLanguageSubscription = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tUsersResultsFrame.Create");
    LanguageLoaded();
    hide();
}

tUsersResultsFrame::~tUsersResultsFrame()
{
    fDelayTimer.CancelAll();
    fDeferred.CancelAll();
}

void tUsersResultsFrame::CreateControls()
{
    const tTeacherScreenParts lParts = CreateTeacherScreen(
        this, cScreenBackground, [this] { HomeClicked(); }, [this] { HelpClicked(); });
    fRectangleMain = lParts.Main;
    fTopNavigation = lParts.TopNavigation;
    QVBoxLayout* const lLayout = lParts.Layout;

    fRectangleToolbar = new tRectangle(fRectangleMain, cToolbarBackground);
    fRectangleToolbar->setObjectName("Rectangle_Toolbar");
    CreateToolbar(fRectangleToolbar);
    lLayout->addWidget(fRectangleToolbar);

    fRectangleListbox = new QWidget(fRectangleMain);
    fRectangleListbox->setObjectName("Rectangle_Listbox");
    auto* lListRow = new QHBoxLayout(fRectangleListbox);
    lListRow->setContentsMargins(8, 8, 8, 8);
    lListRow->setSpacing(8);
    fListBoxUsers = new tListBox(fRectangleListbox);
    fListBoxUsers->setObjectName("ListBox_Users");
    fListBoxUsers->SetItemHeight(tUserListBoxItem::cRowHeight);
    // The screen's ground is light: the scroll bars must be dark to be seen, and a lesson's detailed results are
    // often reached only by scrolling sideways.
    fListBoxUsers->setPalette(LightPalette());
    connect(fListBoxUsers, &tListBox::OnResize, this, [this] { UpdateListWidth(); });
    lListRow->addWidget(fListBoxUsers, 1);
    fPopupMenuUser = new QMenu(this);
    fPopupMenuUser->setObjectName("PopupMenu_User");
    QAction* const lViewAll = fPopupMenuUser->addAction(QString());
    lViewAll->setObjectName("MenuItem_ViewAllResults");
    connect(lViewAll, &QAction::triggered, this, [this] {
        if (fPopupRow)
            ShowAllResultsForUser(fPopupRow);
    });

    fRectangleLessons = new tRectangle(fRectangleListbox, 0xFFFFFFFF, 0xFFCCCCCC, 1);
    fRectangleLessons->setObjectName("Rectangle_Lessons");
    fRectangleLessons->setFixedWidth(cLessonPanelWidth);
    auto* lLessons = new QVBoxLayout(fRectangleLessons);
    // The margin at the left is the grip by which the teacher makes the lesson tree wider or narrower.
    lLessons->setContentsMargins(cLessonGrip, 1, 1, 1);
    fRectangleLessons->setMouseTracking(true);
    fRectangleLessons->installEventFilter(this);
    fTreeViewLesson = new QTreeWidget(fRectangleLessons);
    fTreeViewLesson->setObjectName("TreeView_Lesson");
    fTreeViewLesson->setHeaderHidden(true);
    fTreeViewLesson->setFrameShape(QFrame::NoFrame);
    connect(fTreeViewLesson, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (fIsUpdating == 0 && aItem)
            LessonChosen(aItem);
    });
    lLessons->addWidget(fTreeViewLesson);
    lListRow->addWidget(fRectangleLessons);
    fRectangleLessons->hide();
    lLayout->addWidget(fRectangleListbox, 1);

    tHelpTopics::Add(fComboBoxRootElements, str::HelpRootElements, -30, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fTreeViewLesson, str::HelpStudentsLessonTree, 50, 30, tReferencePoint::rpsTopLeft);
    tHelpTopics::Add(fButtonRefresh, str::HelpRefreshCloud, 0, 0, tReferencePoint::rpsCenter);
}

void tUsersResultsFrame::CreateToolbar(QWidget* aToolbar)
{
    auto* lRows = new QVBoxLayout(aToolbar);
    lRows->setContentsMargins(12, 8, 12, 8);
    lRows->setSpacing(6);
    auto* lChoices = new QHBoxLayout;
    lChoices->setSpacing(8);
    const auto lLabel = [aToolbar](const char* aName) {
        QLabel* lResult = PlainTextLabel(aToolbar, aName, 12, cLabelColor);
        lResult->setWordWrap(false);
        return lResult;
    };
    const auto lCombo = [aToolbar](const char* aName, int aWidth) {
        auto* lResult = new tCtrlComboBox(aToolbar);
        lResult->setObjectName(aName);
        lResult->SetPreferredSize({aWidth, 30});
        lResult->setFixedSize(aWidth, 30);
        return lResult;
    };
    fLabelStudents = lLabel("Label_Students");
    fComboBoxClasses = lCombo("ComboBox_Classes", 220);
    fLabelResults = lLabel("Label_Results");
    fComboBoxRootElements = lCombo("ComboBox_RootElements", 260);
    fAniIndicatorUserUpdate = new QProgressBar(aToolbar);
    fAniIndicatorUserUpdate->setObjectName("AniIndicator_UserUpdate");
    fAniIndicatorUserUpdate->setRange(0, 0);
    fAniIndicatorUserUpdate->setTextVisible(false);
    fAniIndicatorUserUpdate->setFixedSize(60, 8);
    fAniIndicatorUserUpdate->hide();
    fButtonReport = new tCtrlSkinBtn(aToolbar);
    fButtonReport->setObjectName("SkinButton_Report");
    fButtonReport->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    fButtonReport->SetIconImage(BitmapLoadFromResource("AID_Report"));
    fButtonReport->SetIconImageOffset({3.0, 0});
    fButtonReport->setFixedSize(44, 30);
    fButtonRefresh = new tCtrlSkinBtn(aToolbar);
    fButtonRefresh->setObjectName("SkinButton_Refresh");
    fButtonRefresh->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    fButtonRefresh->SetIconImage(BitmapLoadFromResource("AID_Refresh"));
    fButtonRefresh->setFixedSize(44, 30);
    for (QWidget* const lWidget : std::initializer_list<QWidget*>{fLabelStudents, fComboBoxClasses, fLabelResults,
                                                                  fComboBoxRootElements, fAniIndicatorUserUpdate})
        lChoices->addWidget(lWidget);
    lChoices->addStretch(1);
    lChoices->addWidget(fButtonReport);
    lChoices->addWidget(fButtonRefresh);
    lRows->addLayout(lChoices);

    auto* lShowing = new QHBoxLayout;
    lShowing->setSpacing(8);
    fLabelShowingResultsTitle = lLabel("Label_ShowingResultsTitle");
    fLabelShowingResultsFor = PlainTextLabel(aToolbar, "Label_ShowingResultsFor", 12, 0xFFFFFFFF);
    fLabelShowingResultsFor->setWordWrap(false);
    fLabelShowingResultsFor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fLabelDateRange = lLabel("Label_DateRange");
    fComboBoxDateRange = lCombo("ComboBox_DateRange", 170);
    const auto lDateEdit = [aToolbar](const char* aName) {
        auto* lResult = new tCtrlDateEdit(aToolbar);
        lResult->setObjectName(aName);
        lResult->setDisplayFormat("yyyy-MM-dd");
        lResult->setFixedHeight(30);
        return lResult;
    };
    fDateEditFrom = lDateEdit("DateEdit_From");
    fDateEditTo = lDateEdit("DateEdit_To");
    fLabelDash = lLabel("Label_Dash");
    fLabelDash->setText("-");
    lShowing->addWidget(fLabelShowingResultsTitle);
    lShowing->addWidget(fLabelShowingResultsFor, 1);
    for (QWidget* const lWidget :
         std::initializer_list<QWidget*>{fLabelDateRange, fComboBoxDateRange, fDateEditFrom, fLabelDash, fDateEditTo})
        lShowing->addWidget(lWidget);
    lRows->addLayout(lShowing);

    connect(fComboBoxClasses, &tCtrlComboBox::OnSelectionChanged, this, [this] { ClassChosen(); });
    connect(fComboBoxRootElements, &tCtrlComboBox::OnSelectionChanged, this, [this] { RootChosen(); });
    connect(fComboBoxDateRange, &tCtrlComboBox::OnSelectionChanged, this, [this] { DateRangeChosen(); });
    connect(fDateEditFrom, &QDateEdit::dateChanged, this, [this] { DateEdited(true); });
    connect(fDateEditTo, &QDateEdit::dateChanged, this, [this] { DateEdited(false); });
    connect(fButtonReport, &tCtrlSkinBtn::OnClick, this, [this] { ReportClicked(); });
    connect(fButtonRefresh, &tCtrlSkinBtn::OnClick, this,
            [this] { RefreshClicked(QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier)); });
}

bool tUsersResultsFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched != fRectangleLessons)
        return QWidget::eventFilter(aWatched, aEvent);
    const auto* const lMouse = dynamic_cast<QMouseEvent*>(aEvent);
    if (!lMouse)
        return false;
    const int lX = mapFromGlobal(lMouse->globalPosition().toPoint()).x();
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
        // The right edge stays where it is while the left one follows the mouse.
        fLessonDragRight = lMouse->position().x() < cLessonGrip
                               ? fRectangleLessons->mapTo(this, QPoint(fRectangleLessons->width(), 0)).x()
                               : -1;
        break;
    case QEvent::MouseMove:
        if (fLessonDragRight >= 0)
            fRectangleLessons->setFixedWidth(
                std::clamp(fLessonDragRight - lX, cMinLessonPanelWidth, std::max(cMinLessonPanelWidth, width() / 2)));
        else if (lMouse->position().x() < cLessonGrip)
            fRectangleLessons->setCursor(Qt::SplitHCursor);
        else
            fRectangleLessons->unsetCursor();
        break;
    case QEvent::MouseButtonRelease: fLessonDragRight = -1; break;
    default: break;
    }
    return false;
}

QLabel* tUsersResultsFrame::TitleLabel() const
{
    return fTopNavigation->Title();
}

std::vector<tUserListBoxItem*> tUsersResultsFrame::Rows() const
{
    std::vector<tUserListBoxItem*> lRows;
    for (const QPointer<tUserListBoxItem>& lRow : fUserItems)
        if (lRow)
            lRows.push_back(lRow);
    return lRows;
}

void tUsersResultsFrame::LanguageLoaded()
{
    fTopNavigation->HomeButton()->SetText(ProgStr(str::HomeButton));
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::UsersAndResults));
    fLabelStudents->setText(ProgStr(str::StudentsOfClass));
    fLabelResults->setText(ProgStr(str::ResultsOf) + tProgStr::GetColon());
    fLabelShowingResultsTitle->setText(ProgStr(str::ShowingResultsFor));
    fButtonRefresh->setToolTip(ProgStr(str::RefreshButton));
    fButtonReport->setToolTip(ProgStr(str::ResultsReport));
    fPopupMenuUser->actions().front()->setText(ProgStr(str::ViewAllResults));
    fLabelDateRange->setText(ProgStr(str::DateRange));
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fUserColumns.SetColumnTitle(lColumn, UserColumnCaption(static_cast<tUserColumnID>(lColumn)));
    ++fIsUpdating;
    const int lSelected = fComboBoxDateRange->ItemIndex();
    fComboBoxDateRange->Clear();
    for (const auto& [lLine, lDaysBack] : cDateRanges)
        fComboBoxDateRange->AddItem(ProgStr(lLine), lDaysBack);
    fCustomDateRangeIndex = fComboBoxDateRange->ItemCount() - 1;
    fComboBoxDateRange->SetItemIndex(lSelected);
    --fIsUpdating;
}

// Busy marks

void tUsersResultsFrame::BeginUpdate()
{
    if (fIsUpdating++ > 0)
        return;
    fButtonRefresh->hide();
    fListBoxUsers->setCursor(Qt::WaitCursor);
    fAniIndicatorUserUpdate->show();
    // The cloud's waits run the event loop: nothing may leave the screen or change what it is working on meanwhile.
    for (QWidget* const lWidget : std::initializer_list<QWidget*>{
             fListBoxUsers, fTreeViewLesson, fComboBoxClasses, fComboBoxRootElements, fComboBoxDateRange, fDateEditFrom,
             fDateEditTo, fButtonReport, fTopNavigation->HomeButton()})
        lWidget->setEnabled(false);
}

void tUsersResultsFrame::EndUpdate()
{
    if (--fIsUpdating > 0)
        return;
    fAniIndicatorUserUpdate->hide();
    fListBoxUsers->unsetCursor();
    fButtonRefresh->setVisible(TeacherIsOnline());
    // A connection lost meanwhile is said in the title, as when the screen opens offline.
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::UsersAndResults));
    for (QWidget* const lWidget : std::initializer_list<QWidget*>{
             fListBoxUsers, fTreeViewLesson, fComboBoxClasses, fComboBoxRootElements, fComboBoxDateRange, fDateEditFrom,
             fDateEditTo, fButtonReport, fTopNavigation->HomeButton()})
        lWidget->setEnabled(true);
}

// Showing

void tUsersResultsFrame::PrepareToShow(tShowWindowAction aShowWindowAction)
{
    ++fIsUpdating;
    fShowWindowAction = std::move(aShowWindowAction);
    if (!fShowWindowAction)
        WarnInternal("tUsersResultsFrame.ShowWindowAction: ShowWindowAction not assigned");
    else
        fShowWindowAction(tWindowShowing::wsStudentResults, true, tWindowShowingAction::wsaEvent,
                          fDeferred.Bind([this] { InitialLoad(); }));
    PlaceShowingLabels();
    const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser();
    if (lTeacher && gClasses) {
        const int lStored = gSettings ? gSettings->D.UserfilterSelection : tClasses::cNoneSelected;
        gClasses->SetSelectedClassID(InitialClassID(*lTeacher, lStored));
    }
    FillClassCombo();
    if (gSettings)
        fResultFilter.SetDatesFromSettings(gSettings->D.FilterResultsFrom, gSettings->D.FilterResultsTo,
                                           gSettings->D.FilterResultsDaysBack);
    fNotifySubscription = tGUINotify::AddNotifyEvent(
        [this](tGUINotifyEventType aEvent) {
            // Signing off waits for the cloud: a refresh run inside that wait would start a wait of its own
            if (aEvent == tGUINotifyEventType::gnyBeforeLogOut) {
                DropDelayed();
                StoreSettings();
            }
        },
        "tUsersResultsFrame.PrepareToShow");
    fRectangleMain->show();
    fLabelShowingResultsFor->clear();
    ShowDateRange(false);
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::UsersAndResults));
    fButtonRefresh->setVisible(TeacherIsOnline());
    --fIsUpdating;
}

void tUsersResultsFrame::InitialLoad()
{
    Guarded("tUsersResultsFrame.InitialLoad", [&] {
        const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser();
        if (!lTeacher || !gCloudCacheUsers)
            return;
        const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
        gCloudCacheUsers->LoadAccountUsers(lTeacher->CloudAccountname());
        if (TeacherIsOnline() && gCloudSync)
            gCloudSync->DownloadAllModifiedUsersSync();
        gCloudCacheUsers->Sort();
        Refilter();
    });
}

void tUsersResultsFrame::FillClassCombo()
{
    ++fIsUpdating;
    fComboBoxClasses->Clear();
    const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser();
    if (gClasses && lTeacher) {
        fComboBoxClasses->AddItem(tClasses::GetStudentsNotInClassStr(), tClasses::cStudentsInNoClass);
        const tArrayOfClassID lEnrolled = lTeacher->Classes().EnrolledClasses();
        if (!lEnrolled.empty()) {
            const tClassMemoryList lVisible = gClasses->GetVisibleClassList(lEnrolled);
            for (const tClassInfo& lClass : lVisible.Items())
                fComboBoxClasses->AddItem(lClass.Name, lClass.ClassID);
        }
        SelectClassEntry(*fComboBoxClasses, gClasses->SelectedClassID());
    }
    --fIsUpdating;
}

void tUsersResultsFrame::ClassChosen()
{
    if (fIsUpdating > 0 || !gClasses)
        return;
    gClasses->SetSelectedClassID(tClasses::cNoneSelected);
    if (fComboBoxClasses->ItemIndex() >= 0)
        gClasses->SetSelectedClassID(fComboBoxClasses->GetSelectedID());
    StartDelayed(tDelayedJob::djRefilter);
}

void tUsersResultsFrame::StartDelayed(tDelayedJob aJob)
{
    fDelayTimer.CancelAll();
    fDelayedJob = aJob;
    fDelayTimer.After(cDelayMs, [this] { RunDelayed(); });
}

void tUsersResultsFrame::DropDelayed()
{
    fDelayTimer.CancelAll();
    fDelayedJob = tDelayedJob::djNone;
}

void tUsersResultsFrame::RunDelayed()
{
    const tDelayedJob lJob = std::exchange(fDelayedJob, tDelayedJob::djNone);
    switch (lJob) {
    case tDelayedJob::djRefresh: Refresh(false); break;
    case tDelayedJob::djFullRefresh: Refresh(true); break;
    case tDelayedJob::djRefilter: Refilter(); break;
    case tDelayedJob::djNone: break;
    }
}

void tUsersResultsFrame::FilterStudents()
{
    fFilteredUserList.Clear();
    if (!gCloudCacheUsers || !gClasses)
        return;
    tCloudFilteredUsers lInClass;
    lInClass.FilterList(*gCloudCacheUsers, gClasses->SelectedClassID());
    for (const tCloudCacheUserPtr& lUser : lInClass)
        if (lUser->CloudAccess() == tUserAccess::xsStudent)
            fFilteredUserList.Add(lUser);
    if (fUserColumns.SortingColumnID() >= 0)
        fFilteredUserList.SortBy(static_cast<tUserColumnID>(fUserColumns.SortingColumnID()),
                                 fUserColumns.SortingReversed());
}

void tUsersResultsFrame::Refilter()
{
    const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
    FilterStudents();
    UpdateUsers(cResultRequestMinSeconds, false);
}

void tUsersResultsFrame::UpdateUsers(int aMinSecondsSinceLast, bool aHardRefresh)
{
    bool lCloudPartDone = false;
    Guarded("tUsersResultsFrame.UpdateUsers: Cloud Refresh", [&] {
        QStringList lRequest = fFilteredUserList.GetResultRequestList(aMinSecondsSinceLast);
        if (!lRequest.isEmpty() && TeacherIsOnline() && gCloudSync) {
            QString lFailing;
            if (!gCloudSync->DownloadResultsForUsersSync(lRequest, lFailing)) {
                // The list of students may be stale: fetch it again and ask once more, for everybody shown.
                gCloudSync->DownloadAllModifiedUsersSync();
                gCloudCacheUsers->Sort();
                FilterStudents();
                lRequest = fFilteredUserList.GetResultRequestList(0);
                lFailing.clear();
                if (!lRequest.isEmpty() && TeacherIsOnline()
                    && !gCloudSync->DownloadResultsForUsersSync(lRequest, lFailing))
                    tWebConnector::ShowGeneralErrorMsg(tHTTPRequestCommandType::ctGetResults,
                                                       tWebConnectResult::weUserNotExists,
                                                       lFailing.isEmpty() ? QString() : "Failing user: " + lFailing);
            }
        }
        if (TeacherIsOnline() && gCloudSync
            && gCloudSync->DownloadAllAssignedCoursesSync(fFilteredUserList, aHardRefresh))
            gCloudCacheUsers->ClearOrganizedResults();
        lCloudPartDone = true;
    });
    if (!lCloudPartDone)
        return;
    fFilteredUserList.CheckBuildOrganizedResults(
        gCloudCourseCache ? gCloudCourseCache->LocalList().GetAsIDFilenameList() : tCoursePathsByID{});
    fFilteredUserList.CheckGuessedCourseStructure();
    fFilteredUserList.ApplyResultFilter(&fResultFilter);
    fMergedOrganizedStructure.Clear();
    for (const tCloudCacheUserPtr& lUser : fFilteredUserList)
        for (const tResultNodePtr& lRoot : lUser->GetOrganizedResults())
            fMergedOrganizedStructure.CheckAddItem(*lRoot);
    FillRootCombo();
    BuildRows(false);
    const std::shared_ptr<tMergedRootItem> lSelected = fMergedOrganizedStructure.GetSelectedRootItem();
    ++fIsUpdating;
    for (int lIndex = 0; lIndex < static_cast<int>(fRootEntries.size()); ++lIndex)
        if (fRootEntries[lIndex] && fRootEntries[lIndex] == lSelected)
            fComboBoxRootElements->SetItemIndex(lIndex);
    --fIsUpdating;
    SelectRoot(lSelected);
    fRectangleLessons->setVisible(fComboBoxRootElements->ItemIndex() > 0 && fRectangleLessons->isVisibleTo(this));
}

void tUsersResultsFrame::FillRootCombo()
{
    ++fIsUpdating;
    fComboBoxRootElements->Clear();
    fRootEntries.clear();
    int lSection = 0;
    for (const std::shared_ptr<tMergedRootItem>& lRoot : fMergedOrganizedStructure) {
        if (lRoot->ContentType() == tResultContentType::rctCustomized)
            continue;
        if (lRoot->GUISection() != lSection) {
            lSection = lRoot->GUISection();
            QString lHeader = "-";
            if (lSection == 1)
                lHeader = "*** " + ProgStr(str::ActiveCoursesSection).toUpper() + " ***";
            else if (lSection == 2)
                lHeader = "*** " + ProgStr(str::OtherCoursesSection).toUpper() + " ***";
            fComboBoxRootElements->AddItem(lHeader, -1);
            fRootEntries.push_back(nullptr);
        }
        fComboBoxRootElements->AddItem(lRoot->Title(), static_cast<int>(fRootEntries.size()));
        fRootEntries.push_back(lRoot);
    }
    --fIsUpdating;
}

void tUsersResultsFrame::RootChosen()
{
    if (fIsUpdating > 0)
        return;
    const int lIndex = fComboBoxRootElements->ItemIndex();
    if (lIndex < 0 || lIndex >= static_cast<int>(fRootEntries.size()))
        return;
    if (const std::shared_ptr<tMergedRootItem> lRoot = fRootEntries[lIndex]) {
        SelectRoot(lRoot);
        return;
    }
    // A header is no choice: the root that was selected stays.
    const std::shared_ptr<tMergedRootItem> lSelected = fMergedOrganizedStructure.GetSelectedRootItem();
    ++fIsUpdating;
    fComboBoxRootElements->SetItemIndex(-1);
    for (int lEntry = 0; lEntry < static_cast<int>(fRootEntries.size()); ++lEntry)
        if (fRootEntries[lEntry] && fRootEntries[lEntry] == lSelected)
            fComboBoxRootElements->SetItemIndex(lEntry);
    --fIsUpdating;
}

void tUsersResultsFrame::BuildRows(bool aWithResults)
{
    fListBoxUsers->setUpdatesEnabled(false);
    fListBoxUsers->Clear();
    fUserItems.clear();
    fUserListboxColumnHeader = new tColumnHeaderListBoxItem(fListBoxUsers, fUserColumns, {}, -16);
    fUserListboxColumnHeader->SetSelectable(false);
    for (const tCloudCacheUserPtr& lUser : fFilteredUserList) {
        auto* const lRow = new tUserListBoxItem(fListBoxUsers, fUserColumns, lUser);
        connect(lRow, &tUserListBoxItem::OnDblClick, this, [this](tUserListBoxItem* aRow) {
            ShowAllResultsForUser(aRow);
            aRow->ApplyFilter(&fResultFilter, fDetailedResultIDs);
        });
        connect(lRow, &tUserListBoxItem::OnRightClick, this, [this](tUserListBoxItem* aRow, QPoint aAt) {
            fPopupRow = aRow;
            fPopupMenuUser->popup(aAt);
        });
        if (aWithResults)
            lRow->ApplySelection(fDetailedResultIDs);
        fUserItems.emplace_back(lRow);
    }
    fUserListboxStatisticsItem = new tUserStatisticsListBoxItem(fListBoxUsers, fUserColumns);
    fListBoxUsers->MoveItem(fUserListboxColumnHeader, 0);
    if (aWithResults)
        UpdateStatistics();
    fListBoxUsers->setUpdatesEnabled(true);
    UpdateListWidth();
}

void tUsersResultsFrame::ColumnClicked(int aColumn)
{
    fDeferred.After(cSortDelayMs, [this, aColumn] {
        if (fIsUpdating > 0)
            return;
        fFilteredUserList.SortBy(static_cast<tUserColumnID>(aColumn), fUserColumns.SortingReversed());
        BuildRows(true);
        if (fUserListboxColumnHeader) {
            QStringList lNames;
            for (const tDetailedResultID& lID : fDetailedResultIDs)
                lNames << lID.Name;
            fUserListboxColumnHeader->SetDetailItems(lNames);
        }
    });
}

void tUsersResultsFrame::SelectRoot(const std::shared_ptr<tMergedRootItem>& aRoot)
{
    const tResultContentType lType = aRoot ? aRoot->ContentType() : tResultContentType::rctAllResults;
    const bool lAllResults = lType == tResultContentType::rctAllResults;
    const bool lKnownStructure =
        lType == tResultContentType::rctIsMixedMode || lType == tResultContentType::rctIsOrganizedByExercise;
    for (const tUserColumnID lColumn : {uclScoreBest, uclAttempts})
        fUserColumns.SetColumnVisible(Col(lColumn), !lAllResults);
    for (const tUserColumnID lColumn : {uclCompletedLessons, uclPassedLessons})
        fUserColumns.SetColumnVisible(Col(lColumn), !lAllResults && lKnownStructure);
    ShowDateRange(lAllResults);
    CloseReport();
    fMergedOrganizedStructure.SetSelectedSubItem({});
    fDetailedResultIDs.Clear();
    if (aRoot) {
        fMergedOrganizedStructure.SetSelectedRootItem(*aRoot);
        FillLessonTree(*aRoot);
        ShowBreadCrumb();
    } else {
        fRectangleLessons->hide();
        fLabelShowingResultsFor->clear();
    }
    if (fUserListboxColumnHeader)
        fUserListboxColumnHeader->SetDetailItems({});
    for (tUserListBoxItem* const lRow : Rows())
        lRow->SelectResultRoot(aRoot.get());
    UpdateStatistics();
    UpdateListWidth();
}

void tUsersResultsFrame::FillLessonTree(const tMergedRootItem& aRoot)
{
    fRectangleLessons->setVisible(aRoot.SubItems().Count() > 0);
    ++fIsUpdating;
    fTreeViewLesson->setUpdatesEnabled(false);
    fTreeViewLesson->clear();
    const std::function<void(QTreeWidgetItem*, const tMergedSubItem&)> lAdd = [&](QTreeWidgetItem* aParent,
                                                                                  const tMergedSubItem& aItem) {
        auto* const lNode = new QTreeWidgetItem(aParent);
        lNode->setText(0, aItem.Title());
        lNode->setData(0, cTreeRole, aItem.Tag().AsInteger());
        for (const tMergedSubItem& lChild : aItem)
            lAdd(lNode, lChild);
    };
    auto* const lTop = new QTreeWidgetItem(fTreeViewLesson);
    lTop->setText(0, QString("%1 (%2)").arg(ProgStr(str::AllResults), aRoot.SubItems().Title()));
    lTop->setData(0, cTreeRole, aRoot.SubItems().Tag().AsInteger());
    for (const tMergedSubItem& lChild : aRoot.SubItems())
        lAdd(lTop, lChild);
    lTop->setExpanded(true);
    fTreeViewLesson->setCurrentItem(lTop);
    fTreeViewLesson->setUpdatesEnabled(true);
    --fIsUpdating;
}

void tUsersResultsFrame::LessonChosen(QTreeWidgetItem* aItem)
{
    const auto lTag = tEncodedIDsHelper::FromInteger(aItem->data(0, cTreeRole).toInt());
    fMergedOrganizedStructure.SetSelectedSubItem(lTag);
    fFilteredUserList.SelectResultSub(lTag);
    fDetailedResultIDs.Clear();
    if (lTag.Lesson() >= 0) {
        for (const tCloudCacheUserPtr& lUser : fFilteredUserList)
            if (const tResultNodePtr lNode = lUser->GetSelectedResult())
                lNode->AddDetailedResultItems(fDetailedResultIDs, &fResultFilter);
    }
    QStringList lNames;
    for (const tDetailedResultID& lID : fDetailedResultIDs)
        lNames << lID.Name;
    if (fUserListboxColumnHeader)
        fUserListboxColumnHeader->SetDetailItems(lNames);
    for (tUserListBoxItem* const lRow : Rows())
        lRow->ApplySelection(fDetailedResultIDs);
    UpdateStatistics();
    UpdateListWidth();
    ShowBreadCrumb();
}

void tUsersResultsFrame::ShowBreadCrumb()
{
    QString lText = fMergedOrganizedStructure.GetSelectedBreadCrumbStr();
    const std::shared_ptr<tMergedRootItem> lRoot = fMergedOrganizedStructure.GetSelectedRootItem();
    if (!lRoot) {
        WarnInternal("tUsersResultsFrame.TreeView_LessonItemClick: lSelectedRoot not assigned");
        return;
    }
    const tResultContentType lType = lRoot->ContentType();
    const int lActivity = fMergedOrganizedStructure.SelectedSubItem().ActivityCode();
    if ((lType == tResultContentType::rctGuessMixedMode || lType == tResultContentType::rctIsMixedMode)
        && lActivity != 0)
        lText += QString(" [%1]").arg(tProgStr::SectionLine(static_cast<tExerciseID>(lActivity)));
    fLabelShowingResultsFor->setText(lText);
}

void tUsersResultsFrame::UpdateStatistics()
{
    if (fUserListboxStatisticsItem)
        fUserListboxStatisticsItem->SetStatistics(fFilteredUserList.CalculateStatistics());
}

// Date range

void tUsersResultsFrame::ShowDateRange(bool aShow)
{
    for (QWidget* const lWidget :
         std::initializer_list<QWidget*>{fComboBoxDateRange, fLabelDateRange, fDateEditFrom, fDateEditTo, fLabelDash})
        lWidget->setVisible(aShow);
    if (!aShow)
        return;
    ++fIsUpdating;
    if (fResultFilter.UsesCustomDateRange()) {
        fComboBoxDateRange->SetItemIndex(fCustomDateRangeIndex);
        if (fComboBoxDateRange->GetSelectedID() != cCustomRangeTag)
            WarnInternal("tUsersResultsFrame.SelectUsersRootResults: fCustomDateRangeIndex is wrong");
        fDateEditFrom->setDate(ToDate(fResultFilter.CustomFromDate()));
        fDateEditTo->setDate(ToDate(fResultFilter.CustomToDate()));
        --fIsUpdating;
        return;
    }
    fComboBoxDateRange->SelectItemByID(fResultFilter.DaysBack());
    --fIsUpdating;
    const bool lEdits = fResultFilter.DaysBack() > tFilterSettings::cAllTimeDaysBack;
    fDateEditFrom->setVisible(lEdits);
    fDateEditTo->setVisible(lEdits);
    fLabelDash->setVisible(lEdits);
    if (lEdits) {
        ++fIsUpdating;
        fDateEditFrom->setDate(ToDate(fResultFilter.EffectiveFromDate()));
        fDateEditTo->setDate(ToDate(fResultFilter.EffectiveToDate()));
        --fIsUpdating;
    }
}

void tUsersResultsFrame::DateRangeChosen()
{
    if (fIsUpdating > 0 || fComboBoxDateRange->ItemIndex() < 0)
        return;
    const int lTag = fComboBoxDateRange->GetSelectedID();
    ++fIsUpdating;
    if (lTag == cCustomRangeTag) {
        fDateEditFrom->setDate(ToDate(fResultFilter.CustomFromDate()));
        fDateEditTo->setDate(ToDate(fResultFilter.CustomToDate()));
        fResultFilter.SetUsesCustomDateRange(true);
        for (QWidget* const lWidget : std::initializer_list<QWidget*>{fDateEditFrom, fDateEditTo, fLabelDash})
            lWidget->show();
    } else {
        fResultFilter.SetDaysBack(lTag);
        const bool lEdits = lTag > tFilterSettings::cAllTimeDaysBack;
        for (QWidget* const lWidget : std::initializer_list<QWidget*>{fDateEditFrom, fDateEditTo, fLabelDash})
            lWidget->setVisible(lEdits);
        if (lEdits) {
            fDateEditFrom->setDate(ToDate(fResultFilter.EffectiveFromDate()));
            fDateEditTo->setDate(ToDate(fResultFilter.EffectiveToDate()));
        }
    }
    --fIsUpdating;
    ApplyFilterToRows();
}

void tUsersResultsFrame::DateEdited(bool aFromChanged)
{
    if (fIsUpdating > 0)
        return;
    ++fIsUpdating;
    fComboBoxDateRange->SetItemIndex(fCustomDateRangeIndex);
    if (fDateEditFrom->date() > fDateEditTo->date()) {
        if (aFromChanged)
            fDateEditTo->setDate(fDateEditFrom->date());
        else
            fDateEditFrom->setDate(fDateEditTo->date());
    }
    --fIsUpdating;
    fResultFilter.SetCustomFromDate(FromDate(fDateEditFrom->date()));
    fResultFilter.SetCustomToDate(FromDate(fDateEditTo->date()));
    fResultFilter.SetUsesCustomDateRange(true);
    ApplyFilterToRows();
}

void tUsersResultsFrame::ApplyFilterToRows()
{
    for (tUserListBoxItem* const lRow : Rows())
        lRow->ApplyFilter(&fResultFilter, fDetailedResultIDs);
    UpdateStatistics();
    UpdateListWidth();
}

// Refresh

void tUsersResultsFrame::RefreshClicked(bool aFull)
{
    StartDelayed(aFull ? tDelayedJob::djFullRefresh : tDelayedJob::djRefresh);
}

void tUsersResultsFrame::Refresh(bool aFull)
{
    if (fIsUpdating > 0 || !gCloudSync || !gCloudCacheUsers)
        return;
    Guarded("tUsersResultsFrame.Refresh", [&] {
        const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
        const int lClassID = gClasses ? gClasses->SelectedClassID() : tClasses::cNoneSelected;
        if (aFull) {
            // The rows and the lists show the students that the cache is about to forget.
            fListBoxUsers->Clear();
            fUserItems.clear();
            fFilteredUserList.Clear();
            fMergedOrganizedStructure.Clear();
            if (gClasses)
                gClasses->Clear();
            gCloudCacheUsers->ClearAccountCache();
        }
        // Another copy of the program may have assigned a course since this one signed in: without the assignments
        // read again, a course the students were given would count among their other courses. The older interface
        // keeps the assignments on this computer.
        if (gCloudSync->CloudApiVersion() == tCloudApiVersion::cavApi12)
            gCloudSync->ListAssignmentsSync();
        gCloudSync->ListClassesAsync(false);
        gCloudSync->ListTutorsAsync();
        if (aFull) {
            gCloudSync->DownloadAllUsersSync();
            if (gClasses)
                gClasses->SetSelectedClassID(lClassID);
        } else {
            gCloudSync->DownloadAllModifiedUsersSync();
        }
        gCloudCacheUsers->Sort();
        FilterStudents();
        UpdateUsers(0, true);
        FillClassCombo();
    });
}

// Other controls

void tUsersResultsFrame::ShowAllResultsForUser(tUserListBoxItem* aRow)
{
    if (!aRow || fIsUpdating > 0)
        return;
    if (!fShowUserDataEvent) {
        WarnInternal("tUsersResultsFrame.ShowAllResultsForUser: ShowUserDataEvent not assigned");
        return;
    }
    const tCloudCacheUserPtr& lStudent = aRow->CloudCacheUser();
    if (!lStudent) {
        WarnInternal("tUsersResultsFrame.ListBox_UsersItemDblClick: lOrganizedResults not assigned");
        return;
    }
    // Without a selected root the student's overview opens.
    std::shared_ptr<tShowSpecificUserResults> lSelection;
    if (const std::shared_ptr<tMergedRootItem> lRoot = fMergedOrganizedStructure.GetSelectedRootItem()) {
        lSelection = std::make_shared<tShowSpecificUserResults>();
        lSelection->User = lStudent;
        lSelection->SelectedItem = {lRoot->ContentType(), lRoot->CourseID()};
        lSelection->SelectedSubItem = fMergedOrganizedStructure.SelectedSubItem();
    }
    fShowUserDataEvent(lStudent, std::move(lSelection), fDeferred.Bind([this] {
        if (fRectangleLessons->isVisible())
            fTreeViewLesson->setFocus();
    }));
}

void tUsersResultsFrame::ReportClicked()
{
    if (fReportFrame && fReportFrame->isVisible()) {
        CloseReport();
        return;
    }
    Guarded("tUsersResultsFrame.SkinButton_ReportClick", [&] {
        if (!fReportFrame)
            fReportFrame = std::make_unique<tResultReportFrame>();
        tResultReportData lData;
        lData.CloudUserList = &fFilteredUserList;
        lData.MergedStructure = &fMergedOrganizedStructure;
        lData.ResultFilter = fResultFilter;
        fReportFrame->CreateShow(fRectangleMain, lData);
        const QPoint lAt = fButtonReport->mapTo(fRectangleMain, QPoint(0, 0));
        const int lTop = fRectangleToolbar->geometry().bottom() + 1;
        const int lLeft = std::clamp(lAt.x(), 0, std::max(0, fRectangleMain->width() - fReportFrame->width()));
        fReportFrame->setGeometry(QRect(QPoint(lLeft, lTop), tResultReportFrame::cPanelSize));
        fButtonReport->SetChecked(true);
    });
}

void tUsersResultsFrame::CloseReport()
{
    if (fReportFrame) {
        fReportFrame->hide();
        fReportFrame->setParent(nullptr);
    }
    fButtonReport->SetChecked(false);
}

void tUsersResultsFrame::StoreSettings()
{
    if (!gSettings)
        return;
    if (gClasses)
        gSettings->D.UserfilterSelection = static_cast<std::int16_t>(gClasses->SelectedClassID());
    fResultFilter.GetDatesToSettings(gSettings->D.FilterResultsFrom, gSettings->D.FilterResultsTo,
                                     gSettings->D.FilterResultsDaysBack);
}

void tUsersResultsFrame::HomeClicked()
{
    if (fIsUpdating > 0)
        return;
    Guarded("tUsersResultsFrame.SkinButton_HomeClick", [&] {
        // The cloud may be busy with something else by the time a job of the screen that is left would run
        DropDelayed();
        fNotifySubscription = {};
        StoreSettings();
        CloseReport();
        if (fShowWindowAction)
            fShowWindowAction(tWindowShowing::wsStudentResults, false, tWindowShowingAction::wsaNone, nullptr);
    });
}

void tUsersResultsFrame::HelpClicked()
{
    tInfoLayerFrame::CreateShow(fRectangleMain, fShowWindowAction, nullptr);
}

void tUsersResultsFrame::PlaceShowingLabels()
{
    // The breadcrumb starts over the first column of figures, and never under the refresh button.
    const int lColumnEdge = static_cast<int>(fUserColumns.GetColumnRect(Col(uclName)).right()) + 8;
    fLabelShowingResultsTitle->setMinimumWidth(std::max(0, lColumnEdge - 12 - 8));
}

void tUsersResultsFrame::ColumnWidthChanged()
{
    // A width that the teacher dragged is kept when the columns are fitted again; the fitting itself changes none.
    if (!fFittingColumns) {
        for (int lColumn = 0; lColumn < cFittedColumnCount; ++lColumn) {
            const int lWidth = fUserColumns.GetItem(lColumn).Width;
            if (lWidth != fFittedColumnWidths[lColumn])
                fWantedColumnWidths[lColumn] = fFittedColumnWidths[lColumn] = lWidth;
        }
    }
    PlaceShowingLabels();
}

void tUsersResultsFrame::FitColumns()
{
    if (!fListBoxUsers)
        return;
    const std::vector<tCustomListBoxItem*> lRows = fListBoxUsers->ItemsOfType<tCustomListBoxItem>();
    const int lRoom = fListBoxUsers->viewport()->width();
    std::vector<int> lWanted(cFittedColumnCount, 0);
    std::vector<int> lNeeded(cFittedColumnCount, 0);
    for (int lColumn = 0; lColumn < cFittedColumnCount; ++lColumn) {
        if (!fUserColumns.GetColumnVisible(lColumn))
            continue;
        for (const tCustomListBoxItem* lRow : lRows)
            lNeeded[lColumn] = std::max(lNeeded[lColumn], lRow->TextWidthNeeded(lColumn) + cCellPadding);
        lWanted[lColumn] = fWantedColumnWidths[lColumn];
    }
    // The names take what the figures leave, but a long one is cut short before the figures are.
    const int lFigures = std::accumulate(lNeeded.begin(), lNeeded.end(), 0) - lNeeded[Col(uclName)];
    lNeeded[Col(uclName)] = std::min(lNeeded[Col(uclName)], std::max(cNameColumnRoom, lRoom - lFigures));
    for (int lColumn = 0; lColumn < cFittedColumnCount; ++lColumn)
        lNeeded[lColumn] = std::min(lNeeded[lColumn], lWanted[lColumn]);
    const std::vector<int> lFitted = FittedWidths(lWanted, lNeeded, lRoom);
    std::vector<int> lWidths = fUserColumns.GetColumnWidthArray();
    bool lChanged = false;
    for (int lColumn = 0; lColumn < cFittedColumnCount; ++lColumn) {
        // A hidden column keeps its width for when it shows again.
        if (lWanted[lColumn] == 0 || lWidths[lColumn] == lFitted[lColumn])
            continue;
        lWidths[lColumn] = fFittedColumnWidths[lColumn] = lFitted[lColumn];
        lChanged = true;
    }
    if (!lChanged)
        return;
    fFittingColumns = true;
    fUserColumns.SetColumnWidthArray(lWidths);
    fFittingColumns = false;
}

void tUsersResultsFrame::UpdateListWidth()
{
    FitColumns();
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(fListBoxUsers);
    ListResized();
}

void tUsersResultsFrame::ListResized()
{
    const int lNeeded = fListBoxUsers->Tag();
    fListBoxUsers->SetItemWidth(fListBoxUsers->viewport()->width() < lNeeded ? lNeeded : 0);
}

// The hosted screen

tUsersResultsScreen::tUsersResultsScreen(iMainWindow& aMainWindow)
    : fMainWindow(aMainWindow), fFrame(new tUsersResultsFrame)
{
    fFrame->SetShowUserDataEvent([this](const tCloudCacheUserPtr& aUser,
                                        std::shared_ptr<const tShowSpecificUserResults> aSelection,
                                        std::function<void()> aOnShown) {
        fMainWindow.ShowResults(true, aUser->CloudUsername(), std::move(aOnShown), std::move(aSelection));
    });
}

tUsersResultsScreen::~tUsersResultsScreen()
{
    delete fFrame;
}

void tUsersResultsScreen::Show(const tScreenShowArgs& /*aArgs*/)
{
    FillParent(fFrame);
    fFrame->show();
    fFrame->PrepareToShow(fMainWindow.ShowWindowActionProc());
}

void RegisterUsersResultsScreen()
{
    RegisterHostedScreen(tHostedScreen::hsUsersResults,
                         [](iMainWindow& aMainWindow) { return std::make_unique<tUsersResultsScreen>(aMainWindow); });
}
