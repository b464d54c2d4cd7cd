#include "screens/cloud_courses/cloud_course_list.h"

#include "cloud/strings.h"
#include "cloud/sync/cloud_sync.h"
#include "controls/buttons/skin_button.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/standard_dialogs.h"
#include "courses/assignments/classes.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/format.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "screens/common/labels.h"
#include "screens/common/teacher_screens.h"
#include "screens/strings.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/settings/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr char cCourseFilter[] = "Kelvorane 7/6|*.tut";
constexpr tAlphaColor cDimming = 0x50000000;
constexpr tAlphaColor cWindowFill = 0xFFE9E9E9;

QString LastCourseFolder()
{
    return gSettings ? gSettings->GetLastDir(true) : QString();
}

void SetLastCourseFolder(const QString& aFolder)
{
    if (gSettings)
        gSettings->D.SetLastTutorDir(aFolder);
}

QPushButton* StyledButton(QWidget* aParent, const char* aName, const char* aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    lButton->setProperty("styleLookup", aStyle);
    lButton->setMinimumHeight(25);
    return lButton;
}

QString WithDots(int aLine)
{
    return ProgStr(aLine) + "...";
}

}  // namespace

tCloudCourseList::tCloudCourseList(QWidget* aParent)
    : QWidget(aParent), AskFileName([](QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle,
                                       const QString& aFilter, const QString& aInitialFolder) {
          return OSFileDialog(aOwner, aSave, aFileName, aTitle, aFilter, aInitialFolder);
      })
{
    setObjectName("Rectangle_Main");
    setAttribute(Qt::WA_StyledBackground);
    CreateControls();
    fLanguageSubscription = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tCloudCourseList.Create");
    LanguageLoaded();
    hide();
}

tCloudCourseList::~tCloudCourseList() = default;

void tCloudCourseList::CreateControls()
{
    setStyleSheet(QString("#Rectangle_Main { background: %1; }").arg(QColor::fromRgba(cDimming).name(QColor::HexArgb)));
    fRectangleWindow = new QWidget(this);
    fRectangleWindow->setObjectName("Rectangle_Window");
    fRectangleWindow->setAttribute(Qt::WA_StyledBackground);
    fRectangleWindow->setStyleSheet(
        QString("#Rectangle_Window { background: %1; }").arg(QColor::fromRgba(cWindowFill).name()));
    fRectangleWindow->setMouseTracking(true);
    fRectangleWindow->installEventFilter(this);
    fRectangleWindow->resize(cWindowSize);

    auto* lLayout = new QVBoxLayout(fRectangleWindow);
    lLayout->setContentsMargins(16, 12, 16, 14);
    lLayout->setSpacing(8);
    fLabelTitle = PlainTextLabel(fRectangleWindow, "Label_Title", 16, 0xFF000000);
    lLayout->addWidget(fLabelTitle);
    auto* lHeader = new QHBoxLayout;
    fLabelListHeader = PlainTextLabel(fRectangleWindow, "Label_ListHeader", 11, 0xFF333333);
    fButtonRefresh = new tCtrlSkinBtn(fRectangleWindow);
    fButtonRefresh->setObjectName("SkinButton_Refresh");
    fButtonRefresh->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    fButtonRefresh->SetIconImage(BitmapLoadFromResource("AID_Refresh"));
    fButtonRefresh->setFixedSize(36, 28);
    lHeader->addWidget(fLabelListHeader, 1);
    lHeader->addWidget(fButtonRefresh);
    lLayout->addLayout(lHeader);

    fStringGridCourses = new QTableWidget(0, 3, fRectangleWindow);
    fStringGridCourses->setObjectName("StringGrid_Courses");
    fStringGridCourses->setSelectionBehavior(QAbstractItemView::SelectRows);
    fStringGridCourses->setSelectionMode(QAbstractItemView::SingleSelection);
    fStringGridCourses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fStringGridCourses->verticalHeader()->hide();
    fStringGridCourses->horizontalHeader()->setSectionsClickable(true);
    fStringGridCourses->horizontalHeader()->setStretchLastSection(true);
    fStringGridCourses->setColumnWidth(0, 200);
    fStringGridCourses->setColumnWidth(1, 150);
    connect(fStringGridCourses->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int aColumn) { SortBy(static_cast<tCourseProperty>(aColumn)); });
    connect(fStringGridCourses, &QTableWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    lLayout->addWidget(fStringGridCourses, 1);

    auto* lManage = new QHBoxLayout;
    fButtonUpload = StyledButton(fRectangleWindow, "Button_Upload", "buttonBlueStyle");
    fButtonDownload = StyledButton(fRectangleWindow, "Button_Download", "buttonBlueStyle");
    fButtonDelete = StyledButton(fRectangleWindow, "Button_Delete", "buttonBlueStyle");
    for (QPushButton* const lButton : {fButtonUpload, fButtonDownload, fButtonDelete}) {
        lButton->setMinimumWidth(170);
        lManage->addWidget(lButton);
    }
    lManage->addStretch(1);
    lLayout->addLayout(lManage);
    auto* lClose = new QHBoxLayout;
    lClose->addStretch(1);
    fButtonOk = StyledButton(fRectangleWindow, "Button_Ok", "buttonOrangeStyle");
    fButtonCancel = StyledButton(fRectangleWindow, "Button_Cancel", "buttonBlueStyle");
    for (QPushButton* const lButton : {fButtonOk, fButtonCancel}) {
        lButton->setMinimumWidth(110);
        lClose->addWidget(lButton);
    }
    lLayout->addLayout(lClose);
    fButtonOk->setDefault(true);

    connect(fButtonRefresh, &tCtrlSkinBtn::OnClick, this, [this] { RefreshClicked(); });
    connect(fButtonUpload, &QPushButton::clicked, this, [this] { UploadClicked(); });
    connect(fButtonDownload, &QPushButton::clicked, this, [this] { DownloadClicked(); });
    connect(fButtonDelete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(fButtonOk, &QPushButton::clicked, this, [this] { OkClicked(true); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { OkClicked(false); });
}

void tCloudCourseList::LanguageLoaded()
{
    fLabelListHeader->setText(ProgStr(str::CloudCourseListHeader));
    fStringGridCourses->setHorizontalHeaderLabels(
        {ProgStr(str::CourseTitleLabel), ProgStr(str::FileNameLabel), ProgStr(str::CourseAuthorLabel)});
    fButtonRefresh->setToolTip(ProgStr(str::RefreshButton));
    fButtonUpload->setText(WithDots(str::UploadCourse));
    fButtonDownload->setText(ProgStr(str::DownloadCourse));
    fButtonDelete->setText(WithDots(str::DeleteCourse));
    fButtonDelete->setToolTip(ProgStr(str::DeleteCourseHint));
    fButtonCancel->setText(ProgStr(str::Cancel));
    const bool lOpen = fMode == tCloudCourseListMode::clmOpen;
    fLabelTitle->setText(ProgStr(lOpen ? str::ChooseCloudCourse : str::ManageCloudCourses));
    fButtonOk->setText(ProgStr(lOpen ? str::Ok : str::Close));
}

void tCloudCourseList::CreateShow(QWidget* aParent, tCloudCourseListMode aMode, tShowWindowAction aShowWindowAction)
{
    fMode = aMode;
    fShowWindowAction = std::move(aShowWindowAction);
    if (!fShowWindowAction)
        WarnInternal("tCloudCourseList.ShowWindowAction: ShowWindowAction not assigned");
    else
        fShowWindowAction(tWindowShowing::wsCloudfileManager, true, tWindowShowingAction::wsaNone, nullptr);
    fSelectedWorkbook.clear();
    fButtonCancel->setVisible(aMode == tCloudCourseListMode::clmOpen);
    LanguageLoaded();
    if (aParent && parentWidget() != aParent)
        setParent(aParent);
    FillParent(this);
    CenterWindow(fRectangleWindow->size());
    FillGrid();
    show();
    raise();
}

void tCloudCourseList::FillGrid()
{
    const QString lSelected = SelectedFilename();
    const QSignalBlocker lBlocker(fStringGridCourses);
    fStringGridCourses->setUpdatesEnabled(false);
    fStringGridCourses->setRowCount(0);
    if (gCloudCourseCache) {
        tCloudCoursesCacheOnline& lOnline = gCloudCourseCache->OnlineList();
        lOnline.SortByProperty(fSortColumn);
        fStringGridCourses->setRowCount(lOnline.Count());
        int lRow = 0;
        for (const tCourseListItem& lCourse : lOnline.Items()) {
            const QString lTexts[] = {lCourse.Title, lCourse.Filename, lCourse.Author};
            for (int lColumn = 0; lColumn < 3; ++lColumn)
                fStringGridCourses->setItem(lRow, lColumn, new QTableWidgetItem(lTexts[lColumn]));
            ++lRow;
        }
    }
    fStringGridCourses->setUpdatesEnabled(true);
    if (!lSelected.isEmpty())
        SelectFile(lSelected);
    SelectionChanged();
}

QString tCloudCourseList::SelectedFilename() const
{
    const QList<QTableWidgetItem*> lSelected = fStringGridCourses->selectedItems();
    if (lSelected.isEmpty())
        return {};
    const QTableWidgetItem* const lName = fStringGridCourses->item(lSelected.front()->row(), 1);
    return lName ? lName->text() : QString();
}

void tCloudCourseList::SelectFile(const QString& aFilename)
{
    for (int lRow = 0; lRow < fStringGridCourses->rowCount(); ++lRow) {
        const QTableWidgetItem* const lName = fStringGridCourses->item(lRow, 1);
        if (lName && lName->text() == aFilename) {
            if (SelectedFilename() != aFilename)
                fStringGridCourses->selectRow(lRow);
            fStringGridCourses->scrollToItem(lName);
            return;
        }
    }
}

void tCloudCourseList::SelectionChanged()
{
    const bool lSelected = !SelectedFilename().isEmpty();
    fButtonOk->setEnabled(fMode == tCloudCourseListMode::clmManage || lSelected);
    fButtonDownload->setEnabled(lSelected);
    fButtonDelete->setEnabled(lSelected);
}

void tCloudCourseList::SortBy(tCourseProperty aProperty)
{
    fSortColumn = aProperty;
    FillGrid();
}

void tCloudCourseList::OkClicked(bool aOk)
{
    fSelectedWorkbook.clear();
    if (aOk && fMode == tCloudCourseListMode::clmOpen) {
        fSelectedWorkbook = SelectedFilename();
        if (fSelectedWorkbook.isEmpty()) {
            fButtonOk->setEnabled(false);
            return;
        }
    }
    hide();
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsCloudfileManager, false, tWindowShowingAction::wsaNone, nullptr);
}

void tCloudCourseList::SetBusy(bool aBusy)
{
    // The cloud's waits run the event loop: the list must not change under them.
    fRectangleWindow->setEnabled(!aBusy);
}

void tCloudCourseList::RefreshClicked()
{
    if (!gCloudSync)
        return;
    SetBusy(true);
    gCloudSync->ListTutorsSync();
    SetBusy(false);
    FillGrid();
}

void tCloudCourseList::UploadClicked()
{
    if (!gCloudSync)
        return;
    QString lPath;
    if (!AskFileName(this, false, lPath, ProgStr(str::UploadCourseTitle), cCourseFilter, LastCourseFolder()))
        return;
    const QFileInfo lFile(lPath);
    const QString lCloudName = OSValidFileName(lFile.fileName());
    if (lCloudName.isEmpty())
        FailAssertion("tCloudCourseList.Button_UploadClick: Filename contains only invalid chars");
    SetLastCourseFolder(lFile.absolutePath());
    // The chosen file goes up; only its name on the cloud is cleaned.
    SetBusy(true);
    const bool lPublished = gCloudSync->PublishTutorSync(lFile.absoluteFilePath(), lCloudName);
    SetBusy(false);
    RefreshClicked();
    if (lPublished)
        SelectFile(lCloudName);
}

void tCloudCourseList::DownloadClicked()
{
    const QString lName = SelectedFilename();
    if (lName.isEmpty() || !gCloudSync)
        return;
    QString lTarget = QDir(LastCourseFolder()).filePath(lName);
    if (!AskFileName(this, true, lTarget, ProgStr(str::SaveTo), cCourseFilter, LastCourseFolder()))
        return;
    SetLastCourseFolder(QFileInfo(lTarget).absolutePath());
    SetBusy(true);
    const bool lDownloaded = gCloudSync->DownloadCourseSync(lName);
    SetBusy(false);
    // An older copy in the cache must not pass for the course that could not be fetched.
    if (lDownloaded)
        OSCopyFile(QDir(gPath.GetCloudCacheFolderPath()).filePath(lName), lTarget, false);
}

void tCloudCourseList::DeleteClicked()
{
    const QString lName = SelectedFilename();
    if (lName.isEmpty() || !gCloudSync)
        return;
    SetBusy(true);
    const bool lUsersKnown = gCloudSync->DownloadAllModifiedUsersSync();
    SetBusy(false);
    // Without the latest students, the course may be in use without our knowing it.
    if (!lUsersKnown)
        return;
    const QString lPath = gPath.AddCloudCoursePathCheck(lName, "tCloudCourseList.Button_DeleteClick: Users");
    tCloudFilteredUsers lStudents;
    if (gCloudCacheUsers)
        lStudents.FilterList(*gCloudCacheUsers, lPath);
    const tArrayOfClassID lClasses = gClasses ? gClasses->GetClassesWithAssignedCourse(gPath.AddCloudCoursePathCheck(
                                         lName, "tCloudCourseList.Button_DeleteClick: Classes"))
                                              : tArrayOfClassID{};
    if (!lClasses.empty() || !lStudents.IsEmpty()) {
        const QString lDetail =
            OSFormat(ProgStr(str::CourseInUseDetail) + "\r\n%s: %s\r\n%s %s", lName, ProgStr(str::CloudClasses),
                     gClasses ? gClasses->GetClassTitles(lClasses) : QString("-"), ProgStr(str::CloudStudents),
                     lStudents.GetFullNamesListStr());
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CourseInUse), lDetail);
        return;
    }
    OSMessageDialog(tOSMessageType::omtGeneral, OSFormat(ProgStr(str::ConfirmDeleteCourse), lName), {},
                    cButtonsOkCancel, tDialogType::mtConfirmation,
                    [lList = QPointer<tCloudCourseList>(this), lName](tModalResult aResult) {
                        if (!lList || aResult != tModalResult::mrOk || !gCloudSync)
                            return;
                        lList->SetBusy(true);
                        gCloudSync->DeleteCourseSync(lName);
                        lList->SetBusy(false);
                        lList->RefreshClicked();
                    });
}

// Resizing by the edges

void tCloudCourseList::CenterWindow(QSize aSize)
{
    fRectangleWindow->setGeometry(QRect(QPoint((width() - aSize.width()) / 2, (height() - aSize.height()) / 2), aSize));
}

void tCloudCourseList::resizeEvent(QResizeEvent* /*aEvent*/)
{
    const QSize lLimit = size() - QSize(50, 50);
    CenterWindow(fRectangleWindow->size().boundedTo(lLimit.expandedTo(QSize(cMinWindowSize, cMinWindowSize))));
}

bool tCloudCourseList::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched != fRectangleWindow)
        return QWidget::eventFilter(aWatched, aEvent);
    const auto* lMouse = dynamic_cast<QMouseEvent*>(aEvent);
    if (!lMouse)
        return false;
    const QPoint lAbsolute = mapFromGlobal(lMouse->globalPosition().toPoint());
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: WindowMouseDown(lAbsolute); break;
    case QEvent::MouseMove: WindowMouseMove(lAbsolute, lMouse->position().toPoint()); break;
    case QEvent::MouseButtonRelease:
        fMouseRefX = -1;
        fMouseRefY = -1;
        break;
    default: break;
    }
    return false;
}

void tCloudCourseList::WindowMouseDown(QPoint aAbsolute)
{
    const Qt::CursorShape lCursor = fRectangleWindow->cursor().shape();
    fMouseRefX = -1;
    fMouseRefY = -1;
    // Twice the distance from the centre is the size, so the window keeps its centre.
    if (lCursor == Qt::SplitVCursor)
        fMouseRefY = aAbsolute.y() - fRectangleWindow->height() / 2;
    else if (lCursor == Qt::SplitHCursor)
        fMouseRefX = aAbsolute.x() - fRectangleWindow->width() / 2;
}

void tCloudCourseList::WindowMouseMove(QPoint aAbsolute, QPoint aLocal)
{
    if (fMouseRefX > 0 || fMouseRefY > 0) {
        QSize lSize = fRectangleWindow->size();
        if (fMouseRefX > 0) {
            const int lWidth = (aAbsolute.x() - fMouseRefX) * 2;
            if (lWidth != lSize.width() && lWidth > cMinWindowSize && lWidth < width() - 50)
                lSize.setWidth(lWidth);
        } else {
            const int lHeight = (aAbsolute.y() - fMouseRefY) * 2;
            if (lHeight != lSize.height() && lHeight > cMinWindowSize && lHeight < height() - 50)
                lSize.setHeight(lHeight);
        }
        CenterWindow(lSize);
        return;
    }
    if (aLocal.x() >= fRectangleWindow->width() - cEdgeGrip)
        fRectangleWindow->setCursor(Qt::SplitHCursor);
    else if (aLocal.y() >= fRectangleWindow->height() - cEdgeGrip)
        fRectangleWindow->setCursor(Qt::SplitVCursor);
    else
        fRectangleWindow->unsetCursor();
}

void tCloudCourseList::DragEdge(bool aRightEdge, QPoint aFrom, QPoint aTo)
{
    fRectangleWindow->setCursor(aRightEdge ? Qt::SplitHCursor : Qt::SplitVCursor);
    WindowMouseDown(aFrom);
    WindowMouseMove(aTo, fRectangleWindow->mapFrom(this, aTo));
    fMouseRefX = -1;
    fMouseRefY = -1;
    fRectangleWindow->unsetCursor();
}

// The hosted screen

tCloudCourseListScreen::tCloudCourseListScreen(iMainWindow& aMainWindow)
    : fMainWindow(aMainWindow), fList(new tCloudCourseList)
{
}

tCloudCourseListScreen::~tCloudCourseListScreen()
{
    delete fList;
}

void tCloudCourseListScreen::Show(const tScreenShowArgs& /*aArgs*/)
{
    fList->CreateShow(fMainWindow.Widget(), tCloudCourseListMode::clmManage, fMainWindow.ShowWindowActionProc());
}

void RegisterCloudCourseListScreen()
{
    RegisterHostedScreen(tHostedScreen::hsCloudCourseList, [](iMainWindow& aMainWindow) {
        return std::make_unique<tCloudCourseListScreen>(aMainWindow);
    });
}
