#include "screens/assignments/assignment_manager_frame.h"

#include "cloud/strings.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "cloud/sync/queued_user_update.h"
#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/format.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/cloud_courses/cloud_course_list.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/common/teacher_screens.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/strings.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/cloud_filtered_users.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/user_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using tItemKind = tAssignmentManagerFrame::tItemKind;

constexpr tAlphaColor cScreenBackground = 0xFFF2F2F2;
constexpr tAlphaColor cTreeBackground = 0xFF3A3A3A;
constexpr tAlphaColor cLinkColor = 0xFF0000FF;
constexpr tAlphaColor cLinkHoverColor = 0xFFFFA500;
constexpr tAlphaColor cStudentColor = 0xFFEEEEEE;

QString ColonBlank()
{
    return tProgStr::GetColon(1);
}

/// The course of a workbook id in the service's list; none when the list lacks it.
const tCourseListItem* OnlineCourse(tWorkbookID aWorkbookID)
{
    return gCloudCourseCache ? gCloudCourseCache->OnlineList().GetCourse(aWorkbookID) : nullptr;
}

tAssignmentPtr FirstAssignment(const tAssignmentTypeID& aKey)
{
    const std::vector<tAssignmentPtr> lAssignments = gAssignments.Matching(aKey);
    return lAssignments.empty() ? nullptr : lAssignments.front();
}

/// A label that follows the mouse as a link does.
class tLinkLabel final : public QLabel {
public:
    explicit tLinkLabel(QWidget* aParent) : QLabel(aParent)
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        SetTextColor(this, cLinkColor);
    }
    std::function<void()> OnClick;

protected:
    void enterEvent(QEnterEvent* /*aEvent*/) override { SetTextColor(this, cLinkHoverColor); }
    void leaveEvent(QEvent* /*aEvent*/) override { SetTextColor(this, cLinkColor); }
    void mouseReleaseEvent(QMouseEvent* /*aEvent*/) override
    {
        if (OnClick)
            OnClick();
    }
};

}  // namespace

tAssignmentManagerFrame::tAssignmentManagerFrame(QWidget* aParent) : QWidget(aParent)
{
    setObjectName("AssignmentManagerFrame");
    CreateControls();
    tHelpTopics::Add(fTreeViewClassList, str::HelpClassTree, 40, 40, tReferencePoint::rpsTopLeft);
    tHelpTopics::Add(fButtonRefresh, str::HelpRefreshCloud, 0, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fLabelGoOnline, str::HelpGoOnline, -30, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fIconButtonClearAssignment, str::HelpClearAssignment, 0, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fLabelClassAssignTitle, str::HelpClassAssignments, 30, 30, tReferencePoint::rpsTopLeft);
    tHelpTopics::Add(fLabelPersonalAssignments, str::HelpPersonalAssignment, 30, 30, tReferencePoint::rpsTopLeft);
    fLanguageSubscription = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tAssignmentManagerFrame.Create");
    LanguageLoaded();
    hide();
}

tAssignmentManagerFrame::~tAssignmentManagerFrame()
{
    fDeferred.CancelAll();
    delete fCourseList;
}

void tAssignmentManagerFrame::CreateControls()
{
    const tTeacherScreenParts lParts = CreateTeacherScreen(
        this, cScreenBackground, [this] { HomeClicked(); }, [this] { HelpClicked(); });
    fRectangleMain = lParts.Main;
    fTopNavigation = lParts.TopNavigation;
    QVBoxLayout* const lLayout = lParts.Layout;

    auto* lPanes = new QHBoxLayout;
    lPanes->setContentsMargins(16, 12, 16, 16);
    lPanes->setSpacing(20);
    lLayout->addLayout(lPanes, 1);

    auto* lLeftPane = new QWidget(fRectangleMain);
    lLeftPane->setObjectName("Layout_LeftPane");
    lLeftPane->setMinimumWidth(300);
    lLeftPane->setMaximumWidth(420);
    auto* lLeft = new QVBoxLayout(lLeftPane);
    lLeft->setContentsMargins(0, 0, 0, 0);
    auto* lLink = new tLinkLabel(lLeftPane);
    lLink->setObjectName("Label_GoOnline");
    lLink->OnClick = [this] { GoOnlineClicked(); };
    fLabelGoOnline = lLink;
    lLeft->addWidget(fLabelGoOnline);
    auto* lClassesRow = new QHBoxLayout;
    fLabelClasses = PlainTextLabel(lLeftPane, "Label_Classes", 14, 0xFF000000);
    fAniIndicatorClassUpdate = new QProgressBar(lLeftPane);
    fAniIndicatorClassUpdate->setObjectName("AniIndicator_ClassUpdate");
    fAniIndicatorClassUpdate->setRange(0, 0);
    fAniIndicatorClassUpdate->setTextVisible(false);
    fAniIndicatorClassUpdate->setFixedSize(60, 8);
    fAniIndicatorClassUpdate->hide();
    fButtonRefresh = new tCtrlSkinBtn(lLeftPane);
    fButtonRefresh->setObjectName("SkinButton_Refresh");
    fButtonRefresh->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    fButtonRefresh->SetIconImage(BitmapLoadFromResource("AID_Refresh"));
    fButtonRefresh->setFixedSize(44, 30);
    connect(fButtonRefresh, &tCtrlSkinBtn::OnClick, this, [this] { RefreshClicked(); });
    lClassesRow->addWidget(fLabelClasses, 1);
    lClassesRow->addWidget(fAniIndicatorClassUpdate);
    lClassesRow->addWidget(fButtonRefresh);
    lLeft->addLayout(lClassesRow);
    fTreeViewClassList = new QTreeWidget(lLeftPane);
    fTreeViewClassList->setObjectName("TreeView_ClassList");
    fTreeViewClassList->setHeaderHidden(true);
    fTreeViewClassList->setStyleSheet(
        QString("QTreeWidget { background: %1; color: white; }").arg(QColor::fromRgba(cTreeBackground).name()));
    connect(fTreeViewClassList, &QTreeWidget::currentItemChanged, this, [this] {
        if (fIsUpdating == 0)
            UpdateFromSelectedItem();
    });
    lLeft->addWidget(fTreeViewClassList, 1);
    lPanes->addWidget(lLeftPane, 2);
    lPanes->addWidget(CreateRightPane(), 3);
}

QWidget* tAssignmentManagerFrame::CreateRightPane()
{
    auto* lRightPane = new QWidget(fRectangleMain);
    lRightPane->setObjectName("Layout_RightPane");
    auto* lRight = new QVBoxLayout(lRightPane);
    lRight->setContentsMargins(0, 0, 0, 0);
    lRight->setSpacing(8);
    fRectangleTitle = new QWidget(lRightPane);
    fRectangleTitle->setObjectName("Rectangle_Title");
    auto* lTitle = new QVBoxLayout(fRectangleTitle);
    lTitle->setContentsMargins(0, 0, 0, 0);
    lTitle->setSpacing(0);
    fLabelItemTitle = PlainTextLabel(fRectangleTitle, "Label_ItemTitle", 20, 0xFF000000);
    fLabelUsername = PlainTextLabel(fRectangleTitle, "Label_Username", 12, 0xFF666666);
    lTitle->addWidget(fLabelItemTitle);
    lTitle->addWidget(fLabelUsername);
    lRight->addWidget(fRectangleTitle);
    fLabelPersonalAssignments = PlainTextLabel(lRightPane, "Label_PersonalAssignments", 12, 0xFF666666);
    lRight->addWidget(fLabelPersonalAssignments);
    fLabelAssignmentsFor = PlainTextLabel(lRightPane, "Label_AssignmentsFor", 13, 0xFF333333);
    lRight->addWidget(fLabelAssignmentsFor);
    fLabelAssignedCourseHeader = PlainTextLabel(lRightPane, "Label_AssignedCourseHeader", 12, 0xFF666666);
    lRight->addWidget(fLabelAssignedCourseHeader);

    fRectangleAssignment = new tRectangle(lRightPane, 0xFFFFFFFF, 0xFFCCCCCC, 1, 6);
    fRectangleAssignment->setObjectName("Rectangle_Assignment");
    auto* lAssignment = new QHBoxLayout(fRectangleAssignment);
    lAssignment->setContentsMargins(14, 10, 10, 10);
    auto* lCourse = new QVBoxLayout;
    fLabelAssignedCourseTitle = PlainTextLabel(fRectangleAssignment, "Label_AssignedCourseTitle", 16, 0xFF000000);
    fLabelAssignedCourseProperties =
        PlainTextLabel(fRectangleAssignment, "Label_AssignedCourseProperties", 11, 0xFF555555);
    lCourse->addWidget(fLabelAssignedCourseTitle);
    lCourse->addWidget(fLabelAssignedCourseProperties);
    lAssignment->addLayout(lCourse, 1);
    fIconButtonClearAssignment =
        new tCtrlSkinBtnIcon(fRectangleAssignment, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsBin);
    fIconButtonClearAssignment->setObjectName("IconButton_ClearAssignment");
    fIconButtonClearAssignment->setFixedSize(36, 36);
    connect(fIconButtonClearAssignment, &tCtrlSkinBtn::OnClick, this, [this] { ClearAssignmentClicked(); });
    lAssignment->addWidget(fIconButtonClearAssignment, 0, Qt::AlignTop);
    lRight->addWidget(fRectangleAssignment);

    fButtonAddAssignment = new QPushButton(lRightPane);
    fButtonAddAssignment->setObjectName("Button_AddAssignment");
    fButtonAddAssignment->setProperty("styleLookup", "buttonOrangeStyle");
    fButtonAddAssignment->setMinimumSize(200, 32);
    connect(fButtonAddAssignment, &QPushButton::clicked, this, [this] { AddAssignmentClicked(); });
    lRight->addWidget(fButtonAddAssignment, 0, Qt::AlignLeft);
    fLabelAssignmentFooter = PlainTextLabel(lRightPane, "Label_AssignmentFooter", 11, 0xFF666666);
    lRight->addWidget(fLabelAssignmentFooter);
    fLabelClassAssignTitle = PlainTextLabel(lRightPane, "Label_ClassAssignTitle", 12, 0xFF666666);
    fLabelClassAssignments = PlainTextLabel(lRightPane, "Label_ClassAssignments", 12, 0xFF000000);
    lRight->addWidget(fLabelClassAssignTitle);
    lRight->addWidget(fLabelClassAssignments);
    lRight->addStretch(1);
    return lRightPane;
}

QLabel* tAssignmentManagerFrame::TitleLabel() const
{
    return fTopNavigation->Title();
}

void tAssignmentManagerFrame::LanguageLoaded()
{
    fTopNavigation->HomeButton()->SetText(ProgStr(str::HomeButton));
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::AssignmentManager));
    fButtonRefresh->setToolTip(ProgStr(str::RefreshButton));
    fLabelClasses->setText(ProgStr(str::CloudClasses) + tProgStr::GetColon(0));
    fLabelGoOnline->setText(ProgStr(str::GoOnline));
    fLabelGoOnline->setToolTip(gContactInfo.UrlCloudServerFront());
    QString lPersonal = ProgStr(str::PersonalAssignments);
    if (lPersonal.endsWith(':'))
        lPersonal.chop(1);
    fLabelPersonalAssignments->setText(lPersonal);
    fLabelAssignedCourseHeader->setText(ProgStr(str::AssignedCourse) + tProgStr::GetColon(0));
    fButtonAddAssignment->setText(tProgStr::LineNoAccel(str::AddAssignment).replace('&', "&&"));
    fButtonAddAssignment->setToolTip(ProgStr(str::ChooseCloudCourse));
    fIconButtonClearAssignment->setToolTip(ProgStr(str::ClearAssignmentHint));
    fLabelAssignmentFooter->setText(ProgStr(str::AssignmentFooter));
    fLabelClassAssignTitle->setText(ProgStr(str::ClassAssignmentsTitle));
}

void tAssignmentManagerFrame::BeginUpdate()
{
    if (fIsUpdating++ > 0)
        return;
    fButtonRefresh->setEnabled(false);
    fAniIndicatorClassUpdate->show();
    // The cloud's waits run the event loop: nothing may leave the screen or change the selection meanwhile.
    for (QWidget* const lWidget : std::initializer_list<QWidget*>{fTreeViewClassList, fTopNavigation->HomeButton(),
                                                                  fButtonAddAssignment, fIconButtonClearAssignment})
        lWidget->setEnabled(false);
}

void tAssignmentManagerFrame::EndUpdate()
{
    if (--fIsUpdating > 0)
        return;
    fAniIndicatorClassUpdate->hide();
    const bool lOnline = TeacherIsOnline();
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::AssignmentManager));
    fButtonRefresh->setEnabled(lOnline);
    fTreeViewClassList->setEnabled(true);
    fTopNavigation->HomeButton()->setEnabled(true);
    fButtonAddAssignment->setEnabled(lOnline);
    fIconButtonClearAssignment->setEnabled(lOnline);
}

tCloudApiVersion tAssignmentManagerFrame::CheckedApiVersion(const char* aCaller) const
{
    const tCloudApiVersion lVersion = gCloudSync ? gCloudSync->CloudApiVersion() : tCloudApiVersion::cavNotSet;
    if (lVersion != tCloudApiVersion::cavApi11 && lVersion != tCloudApiVersion::cavApi12)
        WarnInternal(OSFormat(QString(aCaller) + ": CloudApiVersion:%s", CloudApiVersionName(lVersion)));
    return lVersion;
}

// Showing

void tAssignmentManagerFrame::CreateShow(tShowWindowAction aShowWindowAction)
{
    const tUpdateScope lBusy([this] { ++fIsUpdating; }, [this] { --fIsUpdating; });
    fShowWindowAction = std::move(aShowWindowAction);
    ShowCloudCourseListAction(tWindowShowing::wsAssignmentManager, true, tWindowShowingAction::wsaEvent,
                              fDeferred.Bind([this] { OnNowVisible(); }));
    if (gClasses && gSettings)
        gClasses->SetSelectedClassID(gSettings->D.UserfilterSelection);
    fSelectedUserID = -1;
    fRectangleMain->show();
    fTopNavigation->Title()->setText(TitleWithOfflineMark(str::AssignmentManager));
    fButtonAddAssignment->hide();
    fButtonRefresh->setEnabled(TeacherIsOnline());
}

void tAssignmentManagerFrame::OnNowVisible()
{
    Guarded("tAssignmentManagerFrame.OnNowVisible", [&] {
        const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser();
        if (!lTeacher || !gCloudCacheUsers)
            return;
        const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
        ShowSelection(nullptr, nullptr);
        gCloudCacheUsers->LoadAccountUsers(lTeacher->CloudAccountname());
        const bool lFirstTime = !tAssignments::AssignmentsFileExists();
        gAssignments.LoadAssignments();
        const int lRemembered = gClasses ? gClasses->SelectedClassID() : tClasses::cNoneSelected;
        const tCloudApiVersion lVersion =
            TeacherIsOnline() ? CheckedApiVersion("tAssignmentManagerFrame.OnNowVisible") : tCloudApiVersion::cavNotSet;
        if (TeacherIsOnline() && gCloudSync) {
            if (lFirstTime) {
                if (gClasses)
                    gClasses->Clear();
                gCloudCacheUsers->ClearAccountCache();
            }
            if (lVersion == tCloudApiVersion::cavApi12)
                gCloudSync->ListAssignmentsSync();
            gCloudSync->ListTutorsAsync();
            if (lFirstTime)
                gCloudSync->ListClassesAsync(false);
            gCloudSync->DownloadAllModifiedUsersSync();
        }
        gCloudCacheUsers->Sort();
        gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
        if (lVersion == tCloudApiVersion::cavApi11)
            gAssignments.SaveAssignments();
        if (lFirstTime && gClasses)
            gClasses->SetSelectedClassID(lRemembered);
        FillTree();
    });
    UpdateFromSelectedItem();
}

void tAssignmentManagerFrame::RefreshClicked()
{
    if (fIsUpdating > 0)
        return;
    Refresh();
}

void tAssignmentManagerFrame::Refresh()
{
    Guarded("tAssignmentManagerFrame.Button_RefreshClick", [&] {
        if (!gCloudSync || !gCloudCacheUsers)
            return;
        const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
        const tCloudApiVersion lVersion = CheckedApiVersion("tAssignmentManagerFrame.Button_RefreshClick");
        if (lVersion == tCloudApiVersion::cavApi12)
            gCloudSync->ListAssignmentsSync();
        gCloudSync->ListClassesAsync(false);
        gCloudSync->ListTutorsAsync();
        gCloudSync->DownloadAllModifiedUsersSync();
        gCloudCacheUsers->Sort();
        FillTree();
        gCloudSync->DownloadLoginUserAssignedCoursesSync();
        gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
        if (const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser())
            lTeacher->UpdateCourseAssignments();
        if (lVersion == tCloudApiVersion::cavApi11)
            gAssignments.SaveAssignments();
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAssignmentsUpdated);
    });
    UpdateFromSelectedItem();
}

void tAssignmentManagerFrame::FillTree()
{
    const tUpdateScope lBusy([this] { ++fIsUpdating; }, [this] { --fIsUpdating; });
    fTreeViewClassList->setUpdatesEnabled(false);
    fTreeViewClassList->clear();
    const std::shared_ptr<tLoginUser> lTeacher = TeacherLoginUser();
    if (!gClasses || !lTeacher || !gCloudCacheUsers) {
        fTreeViewClassList->setUpdatesEnabled(true);
        return;
    }
    const int lSelectedClass = gClasses->SelectedClassID();
    QTreeWidgetItem* lSelectedClassItem = nullptr;
    QTreeWidgetItem* lSelectedStudentItem = nullptr;
    const auto lAddStudents = [&](QTreeWidgetItem* aParent, int aClassID) {
        tCloudFilteredUsers lStudents;
        lStudents.FilterList(*gCloudCacheUsers, aClassID);
        for (const tCloudCacheUserPtr& lStudent : lStudents) {
            const int lCount = gAssignments.Count(tAssignmentTypeID::AssignmentPersonal(lStudent->CloudUsername()));
            auto* const lItem = new QTreeWidgetItem(aParent);
            lItem->setText(0, lCount > 0 ? QString("%1 (%2)").arg(lStudent->FirstLastName()).arg(lCount)
                                         : lStudent->FirstLastName());
            lItem->setForeground(0, QColor::fromRgba(cStudentColor));
            lItem->setData(0, cKindRole, static_cast<int>(tItemKind::ikStudent));
            lItem->setData(0, cIDRole, lStudent->UserID());
            if (aClassID == lSelectedClass && lStudent->UserID() == fSelectedUserID)
                lSelectedStudentItem = lItem;
        }
    };
    const tArrayOfClassID lEnrolled = lTeacher->Classes().EnrolledClasses();
    if (!lEnrolled.empty()) {
        QFont lClassFont = fTreeViewClassList->font();
        lClassFont.setPixelSize(18 * 4 / 3);
        const tClassMemoryList lVisible = gClasses->GetVisibleClassList(lEnrolled);
        for (const tClassInfo& lClass : lVisible.Items()) {
            const int lCount = gAssignments.Count(tAssignmentTypeID::AssignmentClass(lClass.ClassID));
            auto* const lItem = new QTreeWidgetItem(fTreeViewClassList);
            lItem->setText(0, lCount > 0 ? QString("%1 (%2)").arg(lClass.Name).arg(lCount) : lClass.Name);
            lItem->setFont(0, lClassFont);
            lItem->setSizeHint(0, QSize(0, 30));
            lItem->setData(0, cKindRole, static_cast<int>(tItemKind::ikClass));
            lItem->setData(0, cIDRole, lClass.ClassID);
            if (lClass.ClassID == lSelectedClass)
                lSelectedClassItem = lItem;
            lAddStudents(lItem, lClass.ClassID);
        }
    }
    auto* const lNoClass = new QTreeWidgetItem(fTreeViewClassList);
    lNoClass->setText(0, tClasses::GetStudentsNotInClassStr());
    QFont lItalic = fTreeViewClassList->font();
    lItalic.setItalic(true);
    lNoClass->setFont(0, lItalic);
    lNoClass->setData(0, cKindRole, static_cast<int>(tItemKind::ikNoClass));
    lNoClass->setData(0, cIDRole, tClasses::cStudentsInNoClass);
    if (lSelectedClass == tClasses::cStudentsInNoClass)
        lSelectedClassItem = lNoClass;
    lAddStudents(lNoClass, tClasses::cStudentsInNoClass);
    if (lSelectedStudentItem) {
        lSelectedStudentItem->parent()->setExpanded(true);
        fTreeViewClassList->setCurrentItem(lSelectedStudentItem);
    } else if (lSelectedClassItem) {
        lSelectedClassItem->setExpanded(true);
        fTreeViewClassList->setCurrentItem(lSelectedClassItem);
    }
    fTreeViewClassList->setUpdatesEnabled(true);
}

void tAssignmentManagerFrame::UpdateFromSelectedItem()
{
    const QTreeWidgetItem* const lItem = fTreeViewClassList->currentItem();
    const tClassInfo* lClass = nullptr;
    tCloudCacheUserPtr lStudent;
    bool lNoClassGroup = false;
    if (lItem && gClasses && gCloudCacheUsers) {
        const auto lKind = static_cast<tItemKind>(lItem->data(0, cKindRole).toInt());
        const int lID = lItem->data(0, cIDRole).toInt();
        if (lKind == tItemKind::ikClass) {
            lClass = gClasses->GetClass(lID);
        } else if (lKind == tItemKind::ikStudent) {
            lStudent = gCloudCacheUsers->FindUserID(lID);
            const QTreeWidgetItem* const lParent = lItem->parent();
            if (!lParent)
                FailAssertion("tAssignmentManagerFrame.UpdateFromSelectedItem: lSelected.ParentItem not assigned");
            if (static_cast<tItemKind>(lParent->data(0, cKindRole).toInt()) == tItemKind::ikClass)
                lClass = gClasses->GetClass(lParent->data(0, cIDRole).toInt());
            else
                lNoClassGroup = true;
        }
    }
    if (lStudent && !lClass && lNoClassGroup && gClasses)
        gClasses->SetSelectedClassID(tClasses::cStudentsInNoClass);
    ShowSelection(lClass, lStudent);
}

void tAssignmentManagerFrame::ShowSelection(const tClassInfo* aClass, const tCloudCacheUserPtr& aStudent)
{
    fSelectedUserID = -1;
    tAssignmentTypeID lKey;
    fLabelAssignmentsFor->clear();
    fLabelAssignedCourseTitle->clear();
    fLabelAssignedCourseProperties->clear();
    fLabelPersonalAssignments->setVisible(aStudent != nullptr);
    fLabelUsername->setVisible(aStudent != nullptr);
    fLabelClassAssignTitle->setVisible(aStudent && aClass);
    fLabelClassAssignments->setVisible(aStudent && aClass);
    tHelpTopics::Clear(fLabelAssignedCourseHeader);
    if (aStudent) {
        fSelectedUserID = aStudent->UserID();
        fLabelItemTitle->setText(aStudent->FirstLastName());
        fLabelUsername->setText(aStudent->CloudUsername());
        fLabelAssignmentsFor->setText(ProgStr(str::PersonalAssignmentFor));
        lKey = tAssignmentTypeID::AssignmentPersonal(aStudent->CloudUsername());
        if (aClass && gClasses) {
            gClasses->SetSelectedClassID(aClass->ClassID);
            QString lLines;
            const tClassMemoryList lClasses = gClasses->GetFilteredClassList(aStudent->Classes().EnrolledClasses());
            for (const tClassInfo& lClass : lClasses.Items()) {
                const tAssignmentPtr lAssignment = FirstAssignment(tAssignmentTypeID::AssignmentClass(lClass.ClassID));
                if (!lAssignment)
                    continue;
                const tCourseListItem* const lCourse = OnlineCourse(lAssignment->WorkbookID());
                lLines += OSFormat("%s (%s)%s", lCourse ? lCourse->Title : QString(), lClass.Name, QString("\r\n"));
            }
            if (lLines.isEmpty())
                lLines = "(" + ProgStr(str::NoClassAssignments) + ")";
            fLabelClassAssignments->setText(lLines.trimmed());
        } else if (gClasses) {
            gClasses->SetSelectedClassID(tClasses::cStudentsInNoClass);
        }
    } else if (aClass) {
        if (gClasses)
            gClasses->SetSelectedClassID(aClass->ClassID);
        fLabelItemTitle->setText(aClass->Name);
        fLabelAssignmentsFor->setText(ProgStr(str::ClassAssignmentFor));
        lKey = tAssignmentTypeID::AssignmentClass(aClass->ClassID);
        tHelpTopics::Add(fLabelAssignedCourseHeader, str::HelpClassAssignment, 30, 30, tReferencePoint::rpsTopLeft);
    }
    const bool lSelected = aStudent || aClass;
    if (const tAssignmentPtr lAssignment = lSelected ? FirstAssignment(lKey) : nullptr) {
        if (const tCourseListItem* const lCourse = OnlineCourse(lAssignment->WorkbookID())) {
            QString lTitle = lCourse->Title;
            if (lAssignment->UnSupportedFeaturesFound())
                lTitle += ColonBlank() + ProgStr(str::CloudUnsupportedAssignments);
            fLabelAssignedCourseTitle->setText(lTitle);
            fLabelAssignedCourseProperties->setText(ProgStr(str::FileNameLabel) + ColonBlank() + lCourse->Filename
                                                    + "\r\n" + ProgStr(str::CourseAuthorLabel) + ColonBlank()
                                                    + lCourse->Author);
        }
    }
    const bool lShown = lSelected && !fLabelAssignedCourseTitle->text().isEmpty();
    const bool lOnline = TeacherIsOnline();
    fLabelAssignmentFooter->setVisible(lShown);
    fRectangleAssignment->setVisible(lShown);
    fIconButtonClearAssignment->setEnabled(lOnline && fIsUpdating == 0);
    fButtonAddAssignment->setVisible(lSelected && !lShown);
    fButtonAddAssignment->setEnabled(lOnline && fIsUpdating == 0);
    fLabelAssignedCourseHeader->setVisible(lSelected);
    if (!lSelected)
        fLabelItemTitle->clear();
}

// Assigning

void tAssignmentManagerFrame::AddAssignmentClicked()
{
    if (fIsUpdating > 0)
        return;
    if (!fCourseList)
        fCourseList = new tCloudCourseList;
    fCourseList->CreateShow(
        fRectangleMain, tCloudCourseListMode::clmOpen,
        [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction, tNotifyEvent aEvent) {
            ShowCloudCourseListAction(aWindow, aShow, aAction, std::move(aEvent));
        });
}

void tAssignmentManagerFrame::ShowCloudCourseListAction(tWindowShowing aWindow, bool aShow,
                                                        tWindowShowingAction aAction, tNotifyEvent aEvent)
{
    if (aWindow == tWindowShowing::wsCloudfileManager && !aShow && fCourseList)
        CourseChosen(fCourseList->SelectedWorkbook());
    if (!fShowWindowAction) {
        WarnInternal("tAssignmentManagerFrame.ShowCloudCourseListAction: ShowWindowAction not assigned");
        return;
    }
    fShowWindowAction(aWindow, aShow, aAction, std::move(aEvent));
}

void tAssignmentManagerFrame::CourseChosen(const QString& aSelectedWorkbook)
{
    if (aSelectedWorkbook.isEmpty()) {
        FillTree();
        UpdateFromSelectedItem();
        return;
    }
    const tCourseListItem* const lCourse =
        gCloudCourseCache ? gCloudCourseCache->OnlineList().GetCourse(aSelectedWorkbook) : nullptr;
    if (!lCourse)
        WarnInternal(OSFormat("tAssignmentManagerFrame.OnCourseChosen: not found Course:%s", aSelectedWorkbook));
    SetAssignment(lCourse ? lCourse->CourseID : 0);
}

void tAssignmentManagerFrame::ClearAssignmentClicked()
{
    if (fIsUpdating > 0)
        return;
    const bool lStudent = fSelectedUserID >= 0;
    OSMessageDialog(tOSMessageType::omtGeneral,
                    ProgStr(lStudent ? str::ConfirmClearPersonalAssignment : str::ConfirmClearClassAssignment), {},
                    cButtonsYesNo, tDialogType::mtConfirmation, fDeferred.Bind([this](tModalResult aResult) {
                        if (aResult == tModalResult::mrYes)
                            SetAssignment(0);
                    }));
}

bool tAssignmentManagerFrame::SetAssignment(tWorkbookID aWorkbookID)
{
    bool lResult = false;
    Guarded("tAssignmentManagerFrame.SetAssignment", [&] {
        const int lClassID = gClasses ? gClasses->SelectedClassID() : tClasses::cNoneSelected;
        if (fSelectedUserID < 0 && lClassID < 0)
            FailAssertion("tAssignmentManagerFrame.SetAssignment");
        tCloudCacheUserPtr lStudent;
        if (fSelectedUserID >= 0) {
            lStudent = gCloudCacheUsers ? gCloudCacheUsers->FindUserID(fSelectedUserID) : nullptr;
            // A student who has gone from the cache must not turn the change into one of the whole class.
            if (!lStudent)
                return;
        }
        const tAssignmentTypeID lKey = lStudent ? tAssignmentTypeID::AssignmentPersonal(lStudent->CloudUsername())
                                                : tAssignmentTypeID::AssignmentClass(lClassID);
        const tUpdateScope lBusy([this] { BeginUpdate(); }, [this] { EndUpdate(); });
        switch (CheckedApiVersion("tAssignmentManagerFrame.SetAssignment")) {
        case tCloudApiVersion::cavApi12: lResult = SetAssignmentApi12(lKey, aWorkbookID); break;
        case tCloudApiVersion::cavApi11: lResult = SetAssignmentApi11(lKey, aWorkbookID, lStudent); break;
        default: break;
        }
    });
    Refresh();
    return lResult;
}

bool tAssignmentManagerFrame::SetAssignmentApi12(const tAssignmentTypeID& aKey, tWorkbookID aWorkbookID)
{
    if (aWorkbookID != 0) {
        tAssignment lAssignment(aKey, aWorkbookID);
        return gCloudSync->AddAssignmentSync(lAssignment);
    }
    const tAssignmentPtr lAssignment = FirstAssignment(aKey);
    if (!lAssignment)
        return true;
    // One that the service knows goes from the list only once the service has let it go.
    if (lAssignment->AssignmentID().HasAssignmentID
        && !gCloudSync->RemoveAssignmentSync(lAssignment->AssignmentID().AssignmentID))
        return false;
    gAssignments.Remove(*lAssignment);
    gAssignments.SaveAssignments();
    return true;
}

bool tAssignmentManagerFrame::SetAssignmentApi11(const tAssignmentTypeID& aKey, tWorkbookID aWorkbookID,
                                                 const tCloudCacheUserPtr& aStudent)
{
    // The assignments travel in the class record or in the student's profile: a failed upload puts them back.
    const std::vector<tAssignmentPtr> lFormer = gAssignments.Matching(aKey);
    const auto lRestore = [&] {
        gAssignments.Clear(aKey);
        for (const tAssignmentPtr& lAssignment : lFormer)
            gAssignments.Add(lAssignment);
    };
    gAssignments.Clear(aKey);
    if (aWorkbookID != 0) {
        const tCourseListItem* const lCourse = OnlineCourse(aWorkbookID);
        const QString lPath =
            lCourse ? gPath.AddCloudCoursePathCheck(lCourse->Filename, "tAssignmentManagerFrame.SetAssignment")
                    : QString();
        gAssignments.Add(std::make_shared<tAssignment>(aKey, aWorkbookID, lPath));
    }
    if (aStudent) {
        const tCloudCacheUserPtr lLoaded = gCloudCacheUsers->SearchLoadUser(aStudent->CloudUsername());
        if (!lLoaded)
            FailAssertion("tAssignmentManagerFrame.SetAssignment: call lUser.ReLoadFromFile");
        gCloudCacheUsers->SaveUser(*lLoaded);
        tQueuedCloudUserUpdate lUpdate(
            {tUserXMLSection::uxTimestamp, tUserXMLSection::uxTeacherData, tUserXMLSection::uxAssignments});
        lUpdate.QueueUser(lLoaded->CloudUsername());
        if (lUpdate.EditUsersSync()) {
            gAssignments.SaveAssignments();
            return true;
        }
        lRestore();
        gCloudCacheUsers->SaveUser(*lLoaded);
        lUpdate.GetUsersSync();
        return false;
    }
    if (gCloudSync->EditClassSync(gClasses->SelectedClass())) {
        gAssignments.SaveAssignments();
        return true;
    }
    lRestore();
    return false;
}

// Other controls

void tAssignmentManagerFrame::HomeClicked()
{
    if (fIsUpdating > 0)
        return;
    if (gSettings && gClasses)
        gSettings->D.UserfilterSelection = static_cast<std::int16_t>(gClasses->SelectedClassID());
    ShowCloudCourseListAction(tWindowShowing::wsAssignmentManager, false, tWindowShowingAction::wsaNone, nullptr);
}

void tAssignmentManagerFrame::HelpClicked()
{
    tInfoLayerFrame::CreateShow(fRectangleMain, fShowWindowAction, nullptr);
}

void tAssignmentManagerFrame::GoOnlineClicked()
{
    const QString lAddress = gContactInfo.UrlCloudServerFront();
    if (lAddress.isEmpty())
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CloudWebAddressMissing));
    else
        OSOpenWebLink(lAddress);
}

// The hosted screen

tAssignmentManagerScreen::tAssignmentManagerScreen(iMainWindow& aMainWindow)
    : fMainWindow(aMainWindow), fFrame(new tAssignmentManagerFrame)
{
}

tAssignmentManagerScreen::~tAssignmentManagerScreen()
{
    delete fFrame;
}

void tAssignmentManagerScreen::Show(const tScreenShowArgs& /*aArgs*/)
{
    FillParent(fFrame);
    fFrame->show();
    fFrame->CreateShow(fMainWindow.ShowWindowActionProc());
}

void RegisterAssignmentManagerScreen()
{
    RegisterHostedScreen(tHostedScreen::hsAssignmentManager, [](iMainWindow& aMainWindow) {
        return std::make_unique<tAssignmentManagerScreen>(aMainWindow);
    });
}
