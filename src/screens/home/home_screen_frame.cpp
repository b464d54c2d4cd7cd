#include "screens/home/home_screen_frame.h"

#include "cloud/sync/cloud_sync.h"
#include "controls/buttons/icon_button.h"
#include "controls/buttons/skin_button.h"
#include "controls/help/help_topics.h"
#include "controls/icons/vector_symbols.h"
#include "controls/lists/mode_list_item.h"
#include "controls/lists/tree_view_item.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/tiles/collection.h"
#include "controls/windows/html_panel.h"
#include "courses/model/course.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"
#include "courses/model/course_module.h"
#include "courses/strings.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/settings/vm_results.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/common/rectangle.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

using enum tLessonSelectionStep;
using enum tWindowShowing;

namespace {

constexpr char cBackground[] = "HomeBackGround2048";
constexpr tAlphaColor cTextColor = 0xFFFFFFFF;
constexpr tAlphaColor cHoverLabelColor = 0xFFE1C37F;
constexpr int cModeItemHeight = 88;
constexpr int cLessonTreeTop = 150;
constexpr int cBottomBarHeight = 64;

QLabel* NewLabel(QWidget* aParent, double aFontSize, tAlphaColor aColor, bool aBold = false)
{
    auto* const lLabel = new QLabel(aParent);
    lLabel->setTextFormat(Qt::PlainText);  // course, class, user and server texts are never markup
    SetFontSize(lLabel, aFontSize, aBold);
    SetTextColor(lLabel, aColor);
    lLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return lLabel;
}

/// A square of the size, in which the picture is centred and shrunk to fit.
QPixmap Fitted(const QImage& aImage, QSize aSize, qreal aRatio)
{
    if (aImage.isNull() || aSize.isEmpty())
        return {};
    QPixmap lPixmap = QPixmap::fromImage(aImage.scaled(aSize * aRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lPixmap.setDevicePixelRatio(aRatio);
    return lPixmap;
}

}  // namespace

/// A round button with a picture on a faint disc, and a label below that shows while the mouse is over it.
class tHomeRoundButton : public QWidget {
public:
    tHomeRoundButton(QWidget* aParent, const QString& aAsset, int aSize) : QWidget(aParent), fAsset(aAsset)
    {
        setObjectName(aAsset);
        resize(aSize, aSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        fLabel = NewLabel(aParent, 13, cHoverLabelColor);
        fLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        fLabel->hide();
    }

    std::function<void()> OnClick;
    QLabel* HoverLabel() const { return fLabel; }
    /// 1 keeps the hover label hidden.
    int LabelTag = 0;
    void SetAsset(const QString& aAsset)
    {
        fAsset = aAsset;
        update();
    }
    void Click()
    {
        if (OnClick && isEnabled())
            OnClick();
    }
    void PlaceLabel()
    {
        fLabel->adjustSize();
        const int lWidth = std::max(fLabel->width(), width() + 40);
        fLabel->setGeometry(x() + (width() - lWidth) / 2, y() + height() + 2, lWidth, fLabel->height());
    }

protected:
    void paintEvent(QPaintEvent* /*aEvent*/) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        const QRectF lRect = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool lHover = underMouse();
        // The large button under the list shows its disc only under the mouse, so that it never crowds the list.
        lPainter.setPen(hasFocus() && fFocusByKey ? QPen(QColor::fromRgba(cHoverLabelColor), 2) : QPen(Qt::NoPen));
        lPainter.setBrush(QColor(255, 255, 255, lHover ? 60 : (width() > 70 ? 0 : 22)));
        lPainter.drawEllipse(lRect.adjusted(1, 1, -1, -1));
        const int lInner = static_cast<int>(std::min(width(), height()) * 0.62);
        const QPixmap lPicture =
            Fitted(BitmapLoadFromResource(fAsset, devicePixelRatioF()), {lInner, lInner}, devicePixelRatioF());
        if (!lPicture.isNull()) {
            const QSizeF lSize = lPicture.deviceIndependentSize();
            lPainter.drawPixmap(QPointF((width() - lSize.width()) / 2, (height() - lSize.height()) / 2), lPicture);
        }
    }
    void enterEvent(QEnterEvent* /*aEvent*/) override
    {
        if (LabelTag == 0 && !fLabel->text().isEmpty()) {
            PlaceLabel();
            fLabel->show();
            fLabel->raise();
        }
        update();
    }
    void leaveEvent(QEvent* /*aEvent*/) override
    {
        fLabel->hide();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint()))
            Click();
    }
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        if (aEvent->key() == Qt::Key_Space || aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)
            Click();
        else
            QWidget::keyPressEvent(aEvent);
    }
    void focusInEvent(QFocusEvent* aEvent) override
    {
        // The ring shows where the keyboard is; a focus that a closing pop-up hands on shows none.
        fFocusByKey = aEvent->reason() == Qt::TabFocusReason || aEvent->reason() == Qt::BacktabFocusReason
                      || aEvent->reason() == Qt::ShortcutFocusReason;
        update();
    }
    void focusOutEvent(QFocusEvent* /*aEvent*/) override { update(); }

private:
    QString fAsset;
    QLabel* fLabel;
    bool fFocusByKey = false;
};

// Creation

tHomeScreenFrame::tHomeScreenFrame(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fMainWindow(aMainWindow), fKernel(aKernel)
{
    setObjectName("HomeScreen");
    Guarded("tHomeScreenFrame.Create", [&] {
        CreateModeScreen();
        CreateTeacherView();
        CreateLessonChoice();
        CreateViewModel();
        ShowLessonChoice(false);
        fLayoutAnyQuestions->hide();
        fTimerAnyQuestions.SetOnTimer([this] { Timer_AnyQuestionsTimer(); });
        LoadLanguage();
        fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tHomeScreenFrame.Create");

        // A picture of the school's in the data folder takes the place of the product's name, and of the news.
        const QString lBranding = gPath.BrandingFile();
        QImage lBrandingImage;
        if (QFileInfo(lBranding).isFile())
            lBrandingImage.load(lBranding);
        fHasCustomBranding = !lBrandingImage.isNull();
        if (fHasCustomBranding) {
            const int lLimit = cLessonTreeTop - 32;
            if (lBrandingImage.height() > lLimit && lBrandingImage.height() > 0)
                lBrandingImage = lBrandingImage.scaled(
                    static_cast<int>(std::lround(double(lBrandingImage.width()) / lBrandingImage.height() * lLimit))
                        + 1,
                    lLimit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            fImageBackgroundTxt->setPixmap(QPixmap::fromImage(lBrandingImage));
        } else {
            fImageBackgroundTxt->setPixmap(
                Fitted(BitmapLoadFromResource("KelvoraneLogoTxt", 2), {236, 36}, devicePixelRatioF()));
        }
        fImageBackgroundTxt->adjustSize();
        fRectangleLiveInfo->hide();

        tHelpTopics::Add(fButtonResults, str::HelpHomeResults, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonSettings, str::HelpHomeSettings, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonCloudLogin, str::HelpHomeCloudLogin, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fTreeLesson, str::HelpLessonTree, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonLesson, str::HelpLessonTree, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fCollectionActivity, str::HelpActivityTiles, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonActivity, str::HelpActivityTiles, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonBegin, str::HelpHomeBegin, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonCourseDescription, str::HelpCourseDescription, 0, 0, tReferencePoint::rpsCenter);
        tHelpTopics::Add(fButtonTrainingModeConfig, str::HelpHomeModeConfig, 0, 0, tReferencePoint::rpsCenter);
        if (!fHasCustomBranding)
            tHelpTopics::Add(fImageBackgroundTxt, str::HelpHomeLogo, -80, 0, tReferencePoint::rpsCenter);

        fKernel.SetHomeScreen(this);
        fGUINotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                                "tHomeScreenFrame.Create");
    });
}

tHomeScreenFrame::~tHomeScreenFrame()
{
    fLanguage = {};
    fGUINotify = {};
    fDeferred.CancelAll();
    fDeferredSelection.CancelAll();
    fTimerAnyQuestions.Stop();
    if (fHookedOnlineStatus && gCloudSync)
        gCloudSync->OnOnlineStatusChanged = nullptr;
    if (fKernel.HomeScreen() == this)
        fKernel.SetHomeScreen(nullptr);
    fCloudLogin.reset();
}

void tHomeScreenFrame::CreateModeScreen()
{
    fLayoutTrainingMode = new QWidget(this);
    fLayoutTrainingMode->setObjectName("Layout_TrainingMode");

    fListBoxTrainingMode = new tListBox(fLayoutTrainingMode);
    fListBoxTrainingMode->setObjectName("ListBox_TrainingMode");
    fListBoxTrainingMode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fListBoxTrainingMode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard walks the modes with the arrows and chooses with Enter; the list draws no focus frame.
    fListBoxTrainingMode->setFocusPolicy(Qt::StrongFocus);
    fListBoxTrainingMode->installEventFilter(this);
    fListBoxTrainingMode->SetItemHeight(cModeItemHeight);

    fButtonTrainingModeConfig = new tHomeRoundButton(fLayoutTrainingMode, "AID_More", cModeItemHeight);
    fButtonTrainingModeConfig->OnClick = [this] { fMainWindow.ShowPreferences(true, 110); };
    fButtonSettings = new tHomeRoundButton(fLayoutTrainingMode, "AID_Settings", 60);
    fButtonSettings->OnClick = [this] { fMainWindow.ShowPreferencesOnClick(); };
    fButtonResults = new tHomeRoundButton(fLayoutTrainingMode, "AID_Results", 60);
    fButtonResults->OnClick = [this] { fMainWindow.ShowResults(true); };
    fButtonResults->setVisible(HasHostedScreen(tHostedScreen::hsResults));
    fButtonHelp = new tHomeRoundButton(fLayoutTrainingMode, "AID_Help", 60);
    fButtonHelp->OnClick = [this] { Button_HelpClick(); };

    fButtonCloudLogin = new tHomeRoundButton(fLayoutTrainingMode, "AID_CloudLogin_off", 75);
    fButtonCloudLogin->resize(80, 75);
    fButtonCloudLogin->OnClick = [this] { Button_CloudLoginClick(); };
    fButtonCloudLogin->setVisible(HasHostedScreen(tHostedScreen::hsCloudLogin));
    fLabelCloudLogin = NewLabel(fLayoutTrainingMode, 13, cTextColor);
    fLabelCloudLogin->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    fImageBackgroundTxt = new QLabel(fLayoutTrainingMode);
    fImageBackgroundTxt->setObjectName("Image_BackgroundTxt");
    fRectangleLiveInfo = new tRectangle(fLayoutTrainingMode, 0x81000000, 0x3CC0C0C0, 1, 3);
    fRectangleLiveInfo->setObjectName("Rectangle_LiveInfo");
    fHtPanelLiveInfo = new tHtmlPanel(fRectangleLiveInfo);
    fHtPanelLiveInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fHtPanelLiveInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(fHtPanelLiveInfo, &QTextBrowser::anchorClicked, this, [this](const QUrl& aLink) { UrlClick(aLink); });

    auto* const lBanner = new tRectangle(fLayoutTrainingMode);
    connect(lBanner, &tRectangle::OnClick, lBanner, &QWidget::hide);
    fLayoutAnyQuestions = lBanner;
    fLayoutAnyQuestions->setObjectName("Layout_AnyQuestions");
    fLayoutAnyQuestions->setCursor(Qt::PointingHandCursor);
    fImageAnyQuestions = new QLabel(fLayoutAnyQuestions);
    fImageAnyQuestions->setPixmap(
        Fitted(BitmapLoadFromResource("AID_HorzLeftArrow", 2), {48, 32}, devicePixelRatioF()));
    fImageAnyQuestions->adjustSize();
    fLabelAnyQuestions = NewLabel(fLayoutAnyQuestions, 30, 0xFFF58934, true);
    QFont lBannerFont = fLabelAnyQuestions->font();
    lBannerFont.setFamily("Segoe UI");
    fLabelAnyQuestions->setFont(lBannerFont);
    fImageAnyQuestions->setAttribute(Qt::WA_TransparentForMouseEvents);

    fRectangleCloudPopup = new tRectangle(this, 0x80000000);
    fRectangleCloudPopup->setObjectName("Rectangle_CloudPopup");
    fCloudLoginHost = new tRectangle(fRectangleCloudPopup, 0xFF1E293A, 0, 0, 6);
    fCloudLoginHost->setObjectName("CalloutRectangle_CloudLogin");
    connect(fRectangleCloudPopup, &tRectangle::OnClick, this, [this] { DoShowWindowAction(wsCloudLogin, false); });
    // Escape closes the sign-in as a click beside it does, wherever the keyboard is while it shows.
    auto* const lEscape = new QShortcut(QKeySequence(Qt::Key_Escape), fRectangleCloudPopup);
    lEscape->setContext(Qt::WindowShortcut);
    connect(lEscape, &QShortcut::activated, this, [this] { DoShowWindowAction(wsCloudLogin, false); });
    fRectangleCloudPopup->hide();
}

void tHomeScreenFrame::CreateTeacherView()
{
    const tStyling& lStyling = DataModule_Styling();
    fButtonTeacherView = new tCtrlSkinBtn(fLayoutTrainingMode);
    fButtonStudentView = new tCtrlSkinBtn(fLayoutTrainingMode);
    for (tCtrlSkinBtn* const lToggle : {fButtonTeacherView, fButtonStudentView}) {
        lToggle->SetSkinBtnHost(&lStyling.SkinBtnHost_HomeScreen_OrangeDown);
        lToggle->resize(160, 36);
        lToggle->hide();
    }
    fButtonTeacherView->setObjectName("SkinButton_TeacherView");
    fButtonStudentView->setObjectName("SkinButton_StudentView");
    fButtonTeacherView->SetButtonPosInGroup(tButtonPosInGroup::pigLeft);
    fButtonStudentView->SetButtonPosInGroup(tButtonPosInGroup::pigRight);
    connect(fButtonTeacherView, &tCtrlBase::OnClick, this, [this] { SkinButton_TeacherViewClick(true); });
    connect(fButtonStudentView, &tCtrlBase::OnClick, this, [this] { SkinButton_TeacherViewClick(false); });

    fLayoutTeacherView = new QWidget(fLayoutTrainingMode);
    fLayoutTeacherView->setObjectName("Layout_TeacherView");
    const std::array<const tSkinBtnHost*, 4> lSkins{
        &lStyling.SkinBtnHost_HomeScreen_Orange, &lStyling.SkinBtnHost_HomeScreen_Purple,
        &lStyling.SkinBtnHost_HomeScreen_Blue, &lStyling.SkinBtnHost_HomeScreen_Green};
    const std::array<const char*, 4> lIcons{"AID_StudentResults", "AID_AssignmentManager", "AID_WorkbookEditor",
                                            "AID_MusicLibrary"};
    const std::array<const char*, 4> lNames{"SkinButton_UsersResults", "SkinButton_Assignments",
                                            "SkinButton_CourseEditor", "SkinButton_MusicLibrary"};
    const std::array<tHostedScreen, 4> lScreens{tHostedScreen::hsUsersResults, tHostedScreen::hsAssignmentManager,
                                                tHostedScreen::hsCourseEditor, tHostedScreen::hsMusicLibrary};
    const std::array<std::function<void()>, 4> lCommands{
        [this] { fMainWindow.ShowUsersResultsOnClick(); }, [this] { fMainWindow.ShowAssignmentManagerOnClick(); },
        [this] { fMainWindow.ShowCourseEditorOnClick(); }, [this] { fMainWindow.ShowMusicLibraryOnClick(); }};
    for (size_t lIndex = 0; lIndex < fTeacherTiles.size(); ++lIndex) {
        auto* const lTile = new tCtrlSkinBtn(fLayoutTeacherView);
        lTile->setObjectName(lNames[lIndex]);
        lTile->SetSkinBtnHost(lSkins[lIndex]);
        lTile->resize(200, 230);
        lTile->SetIconImage(BitmapLoadFromResource(lIcons[lIndex], 1.2));
        if (lIndex < 3)
            lTile->SetIconImageOffset({0, -20});
        connect(lTile, &tCtrlBase::OnClick, this, lCommands[lIndex]);
        lTile->setVisible(HasHostedScreen(lScreens[lIndex]));  // a tool that this program does not have
        fTeacherTiles[lIndex] = lTile;
    }
    fLayoutTeacherView->hide();
}

void tHomeScreenFrame::CreateLessonChoice()
{
    fLayoutLessonChoice = new QWidget(this);
    fLayoutLessonChoice->setObjectName("Layout_LessonChoice");

    fButtonBack = new tCtrlSkinBtnIcon(fLayoutLessonChoice, DataModule_Styling().SkinBtnHost_Transparent,
                                       tVectorSymbolID::vsCircleArrowBack, 1.1);
    fButtonBack->setObjectName("SkinButton_Back");
    fButtonBack->SetVectorSymbolOffset({14, 0});
    fButtonBack->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fButtonBack->resize(56, 48);
    connect(fButtonBack, &tCtrlBase::OnClick, this, [this] {
        ShowCourseDescription(false);
        ShowLessonChoice(false);
    });
    CreateCourseHeader();
    CreateActivityCollection();
    CreateLessonTree();
    CreateStepButtons();
}

void tHomeScreenFrame::CreateCourseHeader()
{
    fLabelSelectedMode = NewLabel(fLayoutLessonChoice, 20, 0xFFD3D3D3);
    fLabelCourseTitle = NewLabel(fLayoutLessonChoice, 30, cTextColor);
    for (QLabel* const lLabel : {fLabelSelectedMode, fLabelCourseTitle}) {
        QFont lFont = lLabel->font();
        lFont.setFamily("Calibri");
        lLabel->setFont(lFont);
        lLabel->setAlignment(Qt::AlignCenter);
    }
    fImageCourseIcon = new QLabel(fLayoutLessonChoice);
    fImageCourseIcon->setGeometry(0, 0, 32, 32);
    fImageCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    fImageCourseIcon->hide();

    fButtonCourseDescription = new tCtrlSkinBtnIcon(fLayoutLessonChoice, DataModule_Styling().SkinBtnHost_Transparent,
                                                    tVectorSymbolID::vsCircleInfo, 0.8);
    fButtonCourseDescription->setObjectName("Button_CourseDescription");
    fButtonCourseDescription->resize(32, 32);
    connect(fButtonCourseDescription, &tCtrlBase::OnClick, this, [this] { Button_CourseDescriptionClick(); });
    fCalloutCourseDescription = new tRectangle(fLayoutLessonChoice, 0xFF0E1727, 0x3CC0C0C0, 1, 6);
    fCalloutCourseDescription->setObjectName("CalloutRectangle_CourseDescription");
    fCalloutCourseDescription->resize(256, 100);
    fHtPanelCourseDescription = new tHtmlPanel(fCalloutCourseDescription);
    fHtPanelCourseDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fHtPanelCourseDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(fHtPanelCourseDescription, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& aLink) { UrlClick(aLink); });
    fCalloutCourseDescription->hide();
}

void tHomeScreenFrame::CreateActivityCollection()
{
    fLabelActivity = NewLabel(fLayoutLessonChoice, 14, cTextColor, true);
    fLabelActivity->setAlignment(Qt::AlignCenter);

    fCollectionActivity = new tCtrlCollection(fLayoutLessonChoice);
    fCollectionActivity->setObjectName("Collection_Activity");
    tCtrlCollectionOptions& lOptions = fCollectionActivity->Options();
    lOptions.BackgroundColor = 0x33000000;
    lOptions.SectionHeaderHeight = 34;
    lOptions.SectionHeaderBackgroundColor = 0x28E1C37F;
    lOptions.SectionHeaderFontSize = 25;
    lOptions.ItemWidth = 250;
    lOptions.ItemHeight = 122;
    connect(fCollectionActivity, &tCtrlCollection::OnItemSelected, this, [this](int aSection, int aItem) {
        ShowCourseDescription(false);
        ActivitySelected(aSection, aItem);
    });
    connect(fCollectionActivity, &tCtrlCollection::OnItemDblClick, this, [this](int aSection, int aItem) {
        ActivitySelected(aSection, aItem);
        ClickBeginIfEnabled();
    });
    fCollectionActivity->hide();
}

void tHomeScreenFrame::CreateLessonTree()
{
    fTreeLesson = new QTreeWidget(fLayoutLessonChoice);
    fTreeLesson->setObjectName("TreeView_Lesson");
    fTreeLesson->setHeaderHidden(true);
    fTreeLesson->setColumnCount(2);
    fTreeLesson->header()->setStretchLastSection(false);
    fTreeLesson->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    fTreeLesson->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    fTreeLesson->header()->resizeSection(1, 150);
    fTreeLesson->setIconSize({cPassStateIconSize, cPassStateIconSize});
    fTreeLesson->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fTreeLesson->setFrameShape(QFrame::NoFrame);
    SetFontSize(fTreeLesson, 15);
    QPalette lPalette = fTreeLesson->palette();
    lPalette.setColor(QPalette::Base, QColor(0, 0, 0, 90));
    lPalette.setColor(QPalette::Window, QColor(0, 0, 0, 0));
    lPalette.setColor(QPalette::Text, Qt::white);
    lPalette.setColor(QPalette::Highlight, QColor(225, 195, 127, 110));
    lPalette.setColor(QPalette::HighlightedText, Qt::white);
    fTreeLesson->setPalette(lPalette);
    fTreeLesson->viewport()->setAutoFillBackground(true);
    connect(fTreeLesson, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) {
        ShowCourseDescription(false);
        if (aItem->data(0, cLessonRole).isValid())
            TreeView_LessonItemClick(aItem);
        else
            TreeView_ModuleItemClick(aItem);
    });
    connect(fTreeLesson, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem) {
        if (aItem->data(0, cLessonRole).isValid()) {
            TreeView_LessonItemClick(aItem);
            ClickBeginIfEnabled();
        }
    });
    // The keyboard walks the tree as the mouse does.
    connect(fTreeLesson, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (!fUpdating && aItem && aItem->data(0, cLessonRole).isValid() && aItem != fSelectedLessonItem)
            TreeView_LessonItemClick(aItem);
    });
    fTreeLesson->installEventFilter(this);
    fTreeLesson->hide();
}

void tHomeScreenFrame::CreateStepButtons()
{
    const auto lSwitchButton = [this](const char* aName, QLabel*& aHead, QLabel*& aSelected, int aTag) {
        auto* const lButton = new tRectangle(fLayoutLessonChoice, 0x40000000, 0x50C0C0C0, 1, 6);
        lButton->setObjectName(aName);
        lButton->setCursor(Qt::PointingHandCursor);
        aHead = NewLabel(lButton, 12, cHoverLabelColor);
        aSelected = NewLabel(lButton, 16, cTextColor, true);
        QLabel* const lSymbol = NewLabel(lButton, 20, cTextColor);
        lSymbol->setText(QString::fromUtf8("⇆"));
        lSymbol->setObjectName("SwitchSymbol");
        connect(lButton, &tRectangle::OnClick, this, [this, aTag] {
            ShowCourseDescription(false);
            SetLessonSelectionStep(static_cast<tLessonSelectionStep>(aTag));
        });
        return lButton;
    };
    fButtonActivity =
        lSwitchButton("Button_Activity", fLabelSelectedActivityHead, fLabelSelectedActivity, Ord(lsActivity));
    fButtonLesson = lSwitchButton("Button_Lesson", fLabelSelectedLessonHead, fLabelSelectedLesson, Ord(lsLesson));
    fButtonActivity->hide();
    fButtonLesson->hide();

    fButtonBegin = LookButton(fLayoutLessonChoice, "Button_Begin", tButtonLook::Orange);
    SetFontSize(fButtonBegin, 18, true);
    fButtonBegin->setEnabled(false);
    connect(fButtonBegin, &QPushButton::clicked, this, [this] {
        ShowCourseDescription(false);
        fVM->DoBeginClick();
    });

    fButtonHelp2 = new tHomeRoundButton(fLayoutLessonChoice, "AID_Help", 48);
    fButtonHelp2->OnClick = [this] { Button_HelpClick(); };
}

void tHomeScreenFrame::CreateViewModel()
{
    fVM = std::make_unique<tVMHomeScreen>(tVMHomeScreenLinks{
        .CourseMode = []() -> std::shared_ptr<tCourseMode> {
            const std::shared_ptr<tLoginUser> lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
            return lUser ? std::shared_ptr<tCourseMode>(lUser, &lUser->CourseMode()) : nullptr;
        },
        .MayResume =
            [] {
                const tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
                return lUser != nullptr && lUser->Preferences().GetOption(tUserSettingBoolean::usbResumeTrainingMode)
                       && !lUser->FirstRunAfterUpgrade();
            },
        .IsChangingExercise = [this] { return fKernel.IsChangingExercise(); },
        .SetMode = [this](tExerciseID aExercise) { fKernel.SetMode(Ord(aExercise), true, true); },
        .EnableBegin = [this](bool aEnabled) { fButtonBegin->setEnabled(aEnabled); },
        .SaveUser = [this] { fKernel.SaveLoginUser(true, true, false, "tVMHomeScreen.ResetSelectedActivity"); },
        .OrganizedResults = []() -> tOrganizedResults* {
            return gVMResults ? gVMResults->OrganizedResults() : nullptr;
        },
        .PrepareResults =
            [](bool /*aUpdate*/) {
                if (gVMResults)
                    gVMResults->PrepareResults(true);
            },
        .CloudUser = []() -> tHomeCloudUser {
            const tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
            if (lUser == nullptr)
                return {};
            return {.Authentication = lUser->UserAuthentication(),
                    .Accountname = lUser->CloudAccountname(),
                    .Username = lUser->CloudUsername()};
        }});
    fVM->OnUpdateModeList = [this](const tTrainingModeList& aList) { DoUpdateModeList(aList); };
    fVM->OnUpdateExerciselist = [this](tExerciseSet, tExerciseID) { DoUpdateExerciselist(); };
    fVM->OnSelectedModeChanged = [this](bool aHasActivityList, bool aHasLessonList) {
        DoSelectedModeChanged(aHasActivityList, aHasLessonList);
    };
    fVM->OnUpdateLessonList = [this](int aModule, int aLesson, const tCourse* aCourse) {
        DoUpdateLessonList(aModule, aLesson, aCourse);
    };
    fVM->OnSelectedModuleChanged = [this](int aModule, int aLesson, const tCourse* aCourse) {
        DoSelectedModuleChanged(aModule, aLesson, aCourse);
    };
    fVM->OnSelectedActivityChanged = [this](tExerciseID aExercise) { DoSelectedActivityChanged(aExercise); };
    fVM->OnSetVisible = [this](bool aVisible) { DoSetVisible(aVisible); };
}

void tHomeScreenFrame::LoadLanguage()
{
    fButtonResults->HoverLabel()->setText(tProgStr::RemoveAmp(ProgStr(str::ResultsButton)));
    fButtonHelp->HoverLabel()->setText(tProgStr::RemoveAmp(ProgStr(str::HelpMenu)));
    fButtonHelp2->HoverLabel()->setText(tProgStr::RemoveAmp(ProgStr(str::HelpMenu)));
    fButtonSettings->HoverLabel()->setText(tProgStr::RemoveAmp(ProgStr(str::Preferences)));
    fButtonTrainingModeConfig->HoverLabel()->setText(ProgStr(str::HomeScreenPreferences));
    fButtonCloudLogin->HoverLabel()->setText(ProgStr(str::CloudLoginHover));
    fButtonBegin->setText(ProgStr(str::HomeBeginButton));
    fLabelAnyQuestions->setText(ProgStr(str::AnyQuestions));
    fLabelAnyQuestions->adjustSize();
    fButtonStudentView->SetText(ProgStr(str::StudentView));
    fButtonTeacherView->SetText(ProgStr(str::TeacherView));
    const std::array<int, 4> lTileTexts{str::UsersAndResults, str::AssignmentManager, str::CourseEditor,
                                        str::MusicLibrary};
    for (size_t lIndex = 0; lIndex < fTeacherTiles.size(); ++lIndex)
        fTeacherTiles[lIndex]->SetText(ProgStr(lTileTexts[lIndex]));
    fLabelSelectedActivityHead->setText(ProgStr(str::SelectedActivityHead));
    fLabelSelectedLessonHead->setText(ProgStr(str::SelectedLessonHead));
    if (fLessonSelectionStep == lsActivity)
        fLabelActivity->setText(ProgStr(str::ChooseActivity).toUpper());
    else if (fLessonSelectionStep == lsLesson)
        fLabelActivity->setText(ProgStr(str::ChooseLesson).toUpper());
    // Texts that come from the program's strings inside the lists: build them again.
    if (fVM && gLocalUsers && gLocalUsers->LoginUser())
        RefreshContents(false, false);
    LayOut();
}

void tHomeScreenFrame::DoGUINotify(tGUINotifyEventType aEvent)
{
    switch (aEvent) {
    case tGUINotifyEventType::gnyAfterUserLogin: {
        // Another user's modes are not those being chosen in; what the new user last chose is theirs to resume
        if (LessonChoiceShowing() && !fVM->ChosenModeIsSelected())
            ShowLessonChoice(false, false);
        const bool lTeacher = gLocalUsers && gLocalUsers->TeacherMode();
        fButtonTeacherView->setVisible(lTeacher);
        fButtonStudentView->setVisible(lTeacher);
        SkinButton_TeacherViewClick(lTeacher);
        RequestLiveInfo();
        fVM->CreateResults();
        SelectLessonItem(nullptr);
        UpdateCloudLoginStatus();
        Layout_TrainingModeResize();
        break;
    }
    case tGUINotifyEventType::gnyPreferencesChanged: RefreshContents(true, false); break;
    case tGUINotifyEventType::gnyUpdateOrganizedResults:
        fVM->UpdateResults();
        RefreshContents(false, false);
        break;
    case tGUINotifyEventType::gnyAssignmentsUpdated: RefreshContents(false, false); break;
    default: break;
    }
}

// Showing

void tHomeScreenFrame::Show(const tScreenShowArgs& /*aArgs*/)
{
    RefreshContents(true, true);
    DoSetVisible(true);
}

void tHomeScreenFrame::RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity)
{
    fVM->RefreshContents(aFullUpdate, aCheckResumeSelectedActivity);
}

void tHomeScreenFrame::DoSetVisible(bool aVisible)
{
    if (aVisible) {
        if (gLocalUsers && gLocalUsers->LoginUser()) {
            UpdateCloudLoginStatus();
            if (gCloudSync) {
                gCloudSync->OnOnlineStatusChanged = fDeferred.Bind([this] { UpdateCloudLoginStatus(); });
                fHookedOnlineStatus = true;
            }
        }
        show();
        raise();
        if (!OSIsSmallScreen() && fTimerTag < 2)
            fTimerAnyQuestions.Start(cBannerIntervalMs);
    } else {
        fTimerAnyQuestions.Stop();
        hide();
    }
}

bool tHomeScreenFrame::LessonChoiceShowing() const
{
    return !fLayoutLessonChoice->isHidden();
}

std::vector<tListBoxItemModeList*> tHomeScreenFrame::ModeItems() const
{
    return fListBoxTrainingMode->ItemsOfType<tListBoxItemModeList>();
}

QWidget& tHomeScreenFrame::ActivityButton() const
{
    return *fButtonActivity;
}

QWidget& tHomeScreenFrame::LessonButton() const
{
    return *fButtonLesson;
}

QWidget& tHomeScreenFrame::CourseDescriptionButton() const
{
    return *fButtonCourseDescription;
}

QWidget& tHomeScreenFrame::CourseDescriptionPopup() const
{
    return *fCalloutCourseDescription;
}

QWidget& tHomeScreenFrame::CloudLoginButton() const
{
    return *fButtonCloudLogin;
}

QWidget& tHomeScreenFrame::ModeConfigButton() const
{
    return *fButtonTrainingModeConfig;
}

void tHomeScreenFrame::FinishAnimations()
{
    for (QPropertyAnimation* const lAnimation : {fBannerAnimation.data(), fPopupAnimation.data()})
        if (lAnimation != nullptr && lAnimation->state() == QAbstractAnimation::Running)
            lAnimation->setCurrentTime(lAnimation->totalDuration());
}

void tHomeScreenFrame::DoShowWindowAction(tWindowShowing aView, bool aShown)
{
    if (aView == wsCloudLogin) {
        if (aShown) {
            fRectangleCloudPopup->setGeometry(rect());
            fRectangleCloudPopup->show();
            fRectangleCloudPopup->raise();
        } else {
            // Hidden with the focus inside, the pop-up would hand it on as Tab does, and the next round button would
            // show the ring of a keyboard focus: the focus goes back to the cloud button, without a ring
            if (QWidget* const lFocus = QApplication::focusWidget();
                lFocus && fRectangleCloudPopup->isAncestorOf(lFocus)) {
                if (fButtonCloudLogin->isVisible())
                    fButtonCloudLogin->setFocus(Qt::OtherFocusReason);
                else
                    lFocus->clearFocus();
            }
            fRectangleCloudPopup->hide();
        }
    }
    fMainWindow.ShowWindowAction(aView, aShown, tWindowShowingAction::wsaNone, {});
}

// The mode list

void tHomeScreenFrame::DoUpdateModeList(const tTrainingModeList& aList)
{
    fUpdating = true;
    fListBoxTrainingMode->Clear();  // rows go later: this may run inside a click of one of them
    if (!fModeListSkinHost) {
        // The bin of a removable course turns red under the pointer, on the list's own ground
        fModeListSkinHost = std::make_unique<tSkinBtnHost>(DataModule_Styling().SkinBtnHost_Transparent);
        fModeListSkinHost->TextSettings.StateColors.Hover = 0xFFFF0000;
    }
    for (int lIndex = 0; lIndex < aList.Count(); ++lIndex) {
        const tTrainingModeItem& lMode = aList.Item(lIndex);
        int lStep = 0;
        Guarded(OSFormat("tHomeScreenFrame.DoUpdateModeList: Item:%d Count:%d CourseType:%s Step:%d", lIndex,
                         aList.Count(), lMode.GetDebugTypeStr(false), lStep),
                [&] {
                    auto* const lItem = new tListBoxItemModeList(fListBoxTrainingMode);
                    lItem->setObjectName(QString("ModeItem_%1").arg(lIndex));
                    lStep = 1;
                    lItem->SetBitmap(tVMHomeScreen::CreateCourseBitmap(lMode, 2));
                    lItem->setEnabled(lMode.Enabled);
                    lItem->SetText(lMode.Title);  // drawn as it is: no mnemonic, no markup
                    lItem->SetTextColor(cTextColor);
                    lItem->SetLabelFontFamily("Calibri");
                    connect(lItem, &tListBoxItem::OnClick, this, [this, lItem] {
                        const int lRow = fListBoxTrainingMode->IndexOf(lItem);
                        if (lRow >= 0)
                            fVM->SetModeClicked(lRow);
                    });
                    lStep = 2;
                    if (lMode.AttachedFunctionType == tTrainingModeAttachedType::atClearCourse) {
                        // The bin is drawn about its centre, so it stands in the middle of the row.
                        tCtrlSkinBtnIcon* const lBin =
                            lItem->CreateCustomButton({10, 0}, 0.9, tVectorSymbolID::vsBin, fModeListSkinHost.get());
                        const int lRow = lIndex;
                        connect(lBin, &tCtrlBase::OnClick, this, [this, lRow] {
                            if (lRow < fVM->TrainingMode().Count())
                                fVM->CourseClearedClicked(fVM->TrainingMode().Item(lRow));
                        });
                        if (!lMode.Enabled && lMode.CourseType == tCourseType::ctExternalOwnChoice) {
                            lItem->setEnabled(true);
                            lItem->SetErrorMode(true);
                            disconnect(lItem, &tListBoxItem::OnClick, this, nullptr);
                            const QString lMessage = lMode.TitleSub;
                            connect(lItem, &tListBoxItem::OnClick, this,
                                    [lMessage] { OSShowMessageStr(tOSMessageType::omtAlert, lMessage); });
                        }
                    }
                    lStep = 3;
                    if (lMode.AttachedFunctionType == tTrainingModeAttachedType::atNewAssignments)
                        lItem->SetText(lItem->Text() + QString::fromUtf8("   ⚐"));
                    lStep = 4;
                    switch (lMode.ExSetupSource) {
                    case tExSetupSource::ceCustomized:
                        tHelpTopics::Add(lItem, str::HelpCustomizedPractice, 30, 0, tReferencePoint::rpsCenterLeft);
                        break;
                    case tExSetupSource::ceCourse:
                        if (lMode.CourseType == tCourseType::ctStandard)
                            tHelpTopics::Add(lItem, str::HelpGeneralCourse, 30, 0, tReferencePoint::rpsCenterLeft);
                        else if (lMode.CourseType == tCourseType::ctJazz)
                            tHelpTopics::Add(lItem, str::HelpJazzCourse, 30, 0, tReferencePoint::rpsCenterLeft);
                        else if (lMode.CourseType == tCourseType::ctTesmo)
                            tHelpTopics::Add(lItem, str::HelpBeginnersCourse, 30, 0, tReferencePoint::rpsCenterLeft);
                        else if (lMode.HasAssetText(tCourseAssetStrIndex::casShortDescription))
                            tHelpTopics::Add(
                                lItem, lMode.CourseHeader->Assets->GetText(tCourseAssetStrIndex::casShortDescription),
                                30, 0, tReferencePoint::rpsCenterLeft);
                        else if (const QString lDescription = lMode.Description(); !lDescription.isEmpty())
                            tHelpTopics::Add(lItem, lDescription, 30, 0, tReferencePoint::rpsCenterLeft);
                        break;
                    default:
                        WarnInternal("tHomeScreenFrame.DoUpdateModeList: unsupported value of ExSetupSource:%s",
                                     lMode.GetDebugTypeStr(false));
                    }
                });
    }
    Layout_TrainingModeResize();
    fUpdating = false;
    if (fLessonSelectionStep != lsTrainingMode) {
        if (fVM->ChosenModeIsSelected())
            fVM->UpdateSelectedLesson();
        else
            ShowLessonChoice(false);  // what the student was choosing in is gone from the list, or hidden
    }
}

void tHomeScreenFrame::Layout_TrainingModeResize()
{
    const int lWidth = fLayoutTrainingMode->width();
    const int lHeight = fLayoutTrainingMode->height();
    if (lWidth <= 0 || lHeight <= 0)
        return;
    const bool lTeacherToggle = !fButtonTeacherView->isHidden();
    const std::vector<tListBoxItemModeList*> lItems = ModeItems();
    const int lCount = static_cast<int>(lItems.size());
    if (lCount > 0) {
        const int lTop = cLessonTreeTop;
        int lBottom = lHeight - cModeItemHeight - 3;
        if (lTeacherToggle)
            lBottom -= cModeItemHeight;
        const int lAvailable = std::max(0, lBottom - lTop);
        int lItemHeight = lAvailable / lCount;
        int lListTop = lTop;
        int lListHeight = lAvailable;
        if (lItemHeight > cModeItemHeight) {
            lItemHeight = cModeItemHeight;
            lListTop = lTop + static_cast<int>((lAvailable - cModeItemHeight * lCount) * 0.2);
            lListHeight = lBottom - lListTop;
        }
        lItemHeight = std::max(lItemHeight, 1);
        const int lListX = static_cast<int>(lWidth * 0.4) - 110;
        const int lListWidth = std::clamp(lWidth - lListX - 80, 0, 1000);
        fListBoxTrainingMode->setGeometry(lListX, lListTop, lListWidth, lListHeight);
        const double lFontSize = lItemHeight < 60 ? lItemHeight / 60.0 * 35 : 35;
        const double lScale = lFontSize / 35;
        for (tListBoxItemModeList* const lItem : lItems) {
            lItem->SetLabelFontSize(lFontSize);
            const int lMargin = static_cast<int>(lScale * 50 + 16);
            lItem->SetLabelLeftMargin(lMargin);
            if (lItem->CustomButton() != nullptr && lItem->LabelTextWidth() > 0) {
                lItem->SetCustomButtonWidth(std::max(
                    lItemHeight, static_cast<int>(lListWidth - (lMargin + lScale * 10 + lItem->LabelTextWidth()))));
                lItem->SetCustomButtonScale(lScale);
            }
        }
        fListBoxTrainingMode->SetItemHeight(lItemHeight);
        fButtonTrainingModeConfig->resize(lItemHeight, lItemHeight);
        fButtonTrainingModeConfig->move(lListX + static_cast<int>((double(cModeItemHeight) / lItemHeight - 1) * 8),
                                        lListTop + lCount * lItemHeight);
        fButtonTrainingModeConfig->PlaceLabel();
        fButtonTrainingModeConfig->setVisible(!fListBoxTrainingMode->isHidden());
    } else {
        fButtonTrainingModeConfig->move(static_cast<int>(lWidth * 0.4) - 110, cLessonTreeTop);
    }
    if (lTeacherToggle) {
        const int lStudentX = static_cast<int>(std::lround(lWidth * 0.5));
        fButtonStudentView->move(lStudentX, lHeight - fTeacherToggleBottom);
        fButtonTeacherView->move(lStudentX - fButtonTeacherView->width() + 3, lHeight - fTeacherToggleBottom);
    }
    update();
}

void tHomeScreenFrame::SkinButton_TeacherViewClick(bool aTeacher)
{
    fButtonTeacherView->SetChecked(aTeacher);
    fButtonStudentView->SetChecked(!aTeacher);
    fLayoutTeacherView->setVisible(aTeacher);
    fListBoxTrainingMode->setVisible(!aTeacher);
    fButtonTrainingModeConfig->setVisible(!aTeacher);
    if (!fButtonTeacherView->isHidden())
        DoShowWindowAction(wsTeacherView, aTeacher);
}

// The steps of the choice

void tHomeScreenFrame::DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList)
{
    Guarded("tHomeScreenFrame.DoSelectedModeChanged", [&] {
        const tTrainingModeItem* const lMode = fVM->TrainingMode().SelectedItem();
        if (lMode == nullptr)
            return;
        const bool lTeacherCourse = lMode->ExSetupSource == tExSetupSource::ceCourse
                                    && (lMode->CourseType == tCourseType::ctExternalByTeacher
                                        || lMode->CourseType == tCourseType::ctExternalByClass);
        if (lTeacherCourse) {
            fLabelSelectedMode->setText(lMode->Title);
            fLabelSelectedMode->show();
            fLabelCourseTitle->setText(lMode->CourseHeader ? lMode->CourseHeader->GetTitle() : lMode->TitleSub);
        } else {
            fLabelSelectedMode->hide();
            fLabelCourseTitle->setText(lMode->Title);
        }
        const QImage lIcon = tVMHomeScreen::CreateCourseBitmap(*lMode, 2);
        fImageCourseIcon->setPixmap(Fitted(lIcon, {32, 32}, devicePixelRatioF()));
        fImageCourseIcon->setVisible(!lIcon.isNull());
        fButtonCourseDescription->setVisible(aHasLessonList && !lMode->Description().isEmpty());
        Layout_LessonChoiceResize();
        SetLessonSelectionStep(aHasActivityList ? lsActivity : lsLesson);
        fButtonActivity->hide();
        fButtonLesson->setVisible(aHasActivityList && aHasLessonList);
        ShowLessonChoice(true);
    });
}

void tHomeScreenFrame::SetLessonSelectionStep(tLessonSelectionStep aStep)
{
    fLessonSelectionStep = aStep;
    const tTrainingModeItem* const lMode =
        fVM->TrainingMode().Count() > 0 ? fVM->TrainingMode().SelectedItem() : nullptr;
    const bool lBoth = lMode != nullptr && lMode->LessonOrganizing().Contains(lsActivity)
                       && lMode->LessonOrganizing().Contains(lsLesson);
    switch (aStep) {
    case lsActivity:
        fButtonLesson->setVisible(lBoth);
        fTreeLesson->hide();
        fButtonActivity->hide();
        fCollectionActivity->show();
        fLabelActivity->setText(ProgStr(str::ChooseActivity).toUpper());
        DoShowWindowAction(wsChooseActivity, true);
        break;
    case lsLesson:
        fButtonActivity->setVisible(lBoth);
        fCollectionActivity->hide();
        fButtonLesson->hide();
        fTreeLesson->show();
        fLabelActivity->setText(ProgStr(str::ChooseLesson).toUpper());
        DoShowWindowAction(wsChooseLesson, true);
        break;
    case lsTrainingMode:
        fListBoxTrainingMode->SetSelected(nullptr);
        DoShowWindowAction(wsNormalView, true);
        break;
    }
    LayOut();
}

void tHomeScreenFrame::ShowLessonChoice(bool aShow, bool aResetActivity)
{
    fLayoutLessonChoice->setVisible(aShow);
    fLayoutTrainingMode->setVisible(!aShow);
    if (!aShow) {
        ShowCourseDescription(false);
        SetLessonSelectionStep(lsTrainingMode);
        if (fVM && aResetActivity)
            fVM->ResetSelectedActivity();
    }
    LayOut();
}

void tHomeScreenFrame::DoSelectedActivityChanged(tExerciseID aExercise)
{
    fLabelSelectedActivity->setProperty(
        "FullText", aExercise == tExerciseID::excNone ? QString() : tProgStr::SectionLine(aExercise));
    LayOut();
}

void tHomeScreenFrame::DoSelectedModuleChanged(int aModule, int aLesson, const tCourse* aCourse)
{
    QString lText;
    if (aCourse != nullptr) {
        const tCourseModuleList& lModules = aCourse->GetActiveModuleList();
        if (aModule >= 0 && aModule < lModules.Count() && aLesson >= 0 && aLesson < lModules[aModule]->Count())
            lText = (*lModules[aModule])[aLesson]->GetNumberAndTitle();
    }
    fLabelSelectedLesson->setProperty("FullText", lText);
    LayOut();
}

void tHomeScreenFrame::DoUpdateExerciselist()
{
    int lSelectedSection = -1;
    int lSelectedItem = -1;
    fVM->GetSelectedActivity(lSelectedSection, lSelectedItem);
    fUpdating = true;
    fCollectionActivity->Clear();
    for (int lIndex = 0; lIndex < fVM->ActivitySectionCount(); ++lIndex) {
        const tActivitySection lSection = fVM->GetActivitySection(lIndex);
        tCtrlCollectionSection& lTiles = fCollectionActivity->AddSection();
        lTiles.Header()->SetText(lSection.GroupTitle());
        for (int lActivity = 0; lActivity < lSection.ActivityCount; ++lActivity) {
            const tExerciseID lExercise = lSection.Activities[static_cast<size_t>(lActivity)];
            tCtrlCollectionItem* const lTile = lTiles.AddItem();
            lTile->SetImageActivityIcon(BitmapLoadFromResource(QString("AID_LargeEx_%1").arg(Ord(lExercise))));
            lTile->SetActivityTitle(tProgStr::SectionLine(lExercise));
            lTile->SetActivityDescription(tProgStr::ExerciseShortDescription(lExercise));
        }
    }
    fCollectionActivity->UpdateControls();
    fCollectionActivity->SelectItem(lSelectedSection, lSelectedItem);
    fUpdating = false;
}

void tHomeScreenFrame::ActivitySelected(int aSectionIndex, int aItemIndex)
{
    if (fUpdating)
        return;
    const tActivitySection lSection = fVM->GetActivitySection(aSectionIndex);
    if (aItemIndex < 0 || aItemIndex >= lSection.ActivityCount)
        return;
    fVM->SetExerciseClicked(lSection.Activities[static_cast<size_t>(aItemIndex)]);
}

// The description, help and links

void tHomeScreenFrame::Button_CourseDescriptionClick()
{
    if (fCalloutCourseDescription->isVisible()) {
        ShowCourseDescription(false);
        return;
    }
    const tTrainingModeItem* const lMode =
        fVM->TrainingMode().Count() > 0 ? fVM->TrainingMode().SelectedItem() : nullptr;
    if (lMode == nullptr)
        return;
    Layout_LessonChoiceResize();
    fHtPanelCourseDescription->SetHtPanelText(tHtml::GetWrapped(lMode->Description(), 14, "#FFFFFF"));
    fHtPanelCourseDescription->setGeometry(12, 12, fCalloutCourseDescription->width() - 24, 10);
    const int lTextHeight =
        tHtmlPanel::GetRenderTextHeight(fHtPanelCourseDescription->toHtml(), fHtPanelCourseDescription->width());
    int lHeight = lTextHeight + 40;
    const int lRoom = fLayoutLessonChoice->height() - fCalloutCourseDescription->y();
    if (lHeight > lRoom)
        lHeight = std::max(0, lRoom);
    fCalloutCourseDescription->resize(fCalloutCourseDescription->width(), lHeight);
    fHtPanelCourseDescription->setGeometry(12, 12, fCalloutCourseDescription->width() - 24, std::max(0, lHeight - 24));
    fHtPanelCourseDescription->setVerticalScrollBarPolicy(lTextHeight + 40 > lHeight ? Qt::ScrollBarAsNeeded
                                                                                     : Qt::ScrollBarAlwaysOff);
    ShowCourseDescription(true);
}

void tHomeScreenFrame::ShowCourseDescription(bool aShow)
{
    if (fCalloutCourseDescription->isVisible() == aShow)
        return;
    if (aShow) {
        // It unfolds downwards from the button.
        const QRect lEnd = fCalloutCourseDescription->geometry();
        fCalloutCourseDescription->setGeometry(lEnd.x(), lEnd.y(), lEnd.width(), 1);
        fCalloutCourseDescription->show();
        fCalloutCourseDescription->raise();
        auto* const lAnimation = new QPropertyAnimation(fCalloutCourseDescription, "geometry", this);
        lAnimation->setDuration(cPopupMs);
        lAnimation->setStartValue(QRect(lEnd.x(), lEnd.y(), lEnd.width(), 1));
        lAnimation->setEndValue(lEnd);
        lAnimation->setEasingCurve(QEasingCurve::OutCubic);
        if (fPopupAnimation)
            fPopupAnimation->stop();
        fPopupAnimation = lAnimation;
        lAnimation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        if (fPopupAnimation) {
            fPopupAnimation->setCurrentTime(fPopupAnimation->totalDuration());
            fPopupAnimation->stop();
        }
        fCalloutCourseDescription->hide();
    }
    DoShowWindowAction(wsCourseDescription, aShow);
}

void tHomeScreenFrame::Button_HelpClick()
{
    ShowCourseDescription(false);
    tInfoLayerFrame::CreateShow(this, fMainWindow.ShowWindowActionProc(), nullptr);
}

void tHomeScreenFrame::UrlClick(const QUrl& aLink)
{
    if (aLink.toString() == "EmailFeedback")
        OSSendFeedbackMail();
    else if (const std::optional<QString> lAddress = tHtmlPanel::ParseUrlElement(aLink))
        OSOpenWebLink(*lAddress);  // an address left empty says so, and opens nothing
}

void tHomeScreenFrame::Button_CloudLoginClick()
{
    fTimerAnyQuestions.Stop();
    fLayoutAnyQuestions->hide();
    if (!fCloudLogin)
        fCloudLogin = CreateHostedScreen(tHostedScreen::hsCloudLogin, fMainWindow);
    if (!fCloudLogin)
        return;
    fCloudLoginHost->setGeometry(fButtonCloudLogin->x() + 8, fButtonCloudLogin->y() + fButtonCloudLogin->height() + 24,
                                 std::min(420, width() - 40), std::min(460, height() - 140));
    QWidget* const lPanel = fCloudLogin->Panel();
    if (lPanel->parentWidget() != fCloudLoginHost)
        lPanel->setParent(fCloudLoginHost);
    lPanel->setGeometry(fCloudLoginHost->rect());
    DoShowWindowAction(wsCloudLogin, true);
    tScreenShowArgs lArgs;
    lArgs.OnStatusChanged = [this] { UpdateCloudLoginStatus(); };
    lArgs.OnClose = [this] { DoShowWindowAction(wsCloudLogin, false); };
    fCloudLogin->Show(lArgs);
    lPanel->show();
}

void tHomeScreenFrame::UpdateCloudLoginStatus()
{
    const QString lStatus = fVM->GetCloudLoginStatus();
    fLabelCloudLogin->setText(lStatus);
    fButtonCloudLogin->SetAsset(fVM->GetCloudLoginBitmap());
    fButtonCloudLogin->LabelTag = lStatus.isEmpty() ? 0 : 1;
    fButtonCloudLogin->HoverLabel()->hide();
    LayOut();
}

void tHomeScreenFrame::RequestLiveInfo()
{
    fHtPanelLiveInfo->clear();
    fRectangleLiveInfo->hide();
    fVM->RequestInfoText(fDeferred.Bind([this](const QString& aHtml) { DoInfoTextReceived(aHtml); }));
}

void tHomeScreenFrame::DoInfoTextReceived(const QString& aHtml)
{
    if (fHasCustomBranding)
        return;
    fHtPanelLiveInfo->SetHtPanelText(tHtml::GetWrapped(tHtml::FontToDiv(aHtml), 12, "#FFFFFF", " text-align: center"));
    const int lWidth = 300;
    fHtPanelLiveInfo->setGeometry(8, 4, lWidth - 16, 10);
    const int lHeight =
        static_cast<int>(std::lround(double(tHtmlPanel::GetRenderTextHeight(fHtPanelLiveInfo->toHtml(), lWidth - 16))))
        + 4;
    fHtPanelLiveInfo->resize(lWidth - 16, lHeight);
    fRectangleLiveInfo->resize(lWidth, fHtPanelLiveInfo->y() + lHeight + 10);
    fRectangleLiveInfo->show();
    LayOut();
}

// The banner

void tHomeScreenFrame::Timer_AnyQuestionsTimer()
{
    const int lTag = fTimerTag++;
    if (lTag == 0) {
        const int lDesignedX = BannerX();
        fLayoutAnyQuestions->move(fLayoutTrainingMode->width(), fLayoutAnyQuestions->y());
        fLayoutAnyQuestions->show();
        fLayoutAnyQuestions->raise();
        auto* const lAnimation = new QPropertyAnimation(fLayoutAnyQuestions, "pos", this);
        lAnimation->setDuration(cBannerSlideMs);
        lAnimation->setStartValue(QPoint(fLayoutTrainingMode->width(), fLayoutAnyQuestions->y()));
        lAnimation->setEndValue(QPoint(lDesignedX, fLayoutAnyQuestions->y()));
        lAnimation->setEasingCurve(QEasingCurve::OutCubic);
        fBannerAnimation = lAnimation;
        lAnimation->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (lTag == 1) {
        fLayoutAnyQuestions->hide();
        fTimerAnyQuestions.Stop();
    } else {
        fTimerAnyQuestions.Stop();
    }
}

// Painting and layout

int tHomeScreenFrame::BannerX() const
{
    int lX = fButtonHelp->x() + fButtonHelp->width() + 16;
    // The button under the mode list may come down to the banner's height: then the banner starts after it.
    const QRect lConfig = fButtonTrainingModeConfig->geometry();
    const int lTop = fButtonHelp->y() + (fButtonHelp->height() - fLayoutAnyQuestions->height()) / 2;
    if (!fButtonTrainingModeConfig->isHidden() && lConfig.bottom() >= lTop
        && lConfig.top() <= lTop + fLayoutAnyQuestions->height())
        lX = std::max(lX, lConfig.right() + 16);
    return lX;
}

void tHomeScreenFrame::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    const QSizeF lPicture = gAssetContainer ? gAssetContainer->BitmapSize(cBackground) : QSizeF();
    if (lPicture.isEmpty() || width() <= 0 || height() <= 0) {
        lPainter.fillRect(rect(), QColor(0x1A, 0x24, 0x33));
        return;
    }
    // Cover the screen, cut evenly at the sides that stick out. The picture is drawn for the screen's pixels, not
    // at its own size, which is larger than most screens.
    const double lScale = std::max(width() / lPicture.width(), height() / lPicture.height());
    const QSizeF lSize = lPicture * lScale;
    gAssetContainer->Draw(lPainter, cBackground,
                          QRectF(QPointF((width() - lSize.width()) / 2, (height() - lSize.height()) / 2), lSize));
}

void tHomeScreenFrame::resizeEvent(QResizeEvent* /*aEvent*/)
{
    LayOut();
}

bool tHomeScreenFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const bool lKey = aEvent->type() == QEvent::KeyPress;
    const int lCode = lKey ? static_cast<QKeyEvent*>(aEvent)->key() : 0;
    const bool lChoose = lCode == Qt::Key_Return || lCode == Qt::Key_Enter || lCode == Qt::Key_Space;
    if (aWatched == fListBoxTrainingMode) {
        if (aEvent->type() == QEvent::FocusIn && fListBoxTrainingMode->Selected() == nullptr)
            fListBoxTrainingMode->SetItemIndex(std::max(0, fVM->TrainingMode().SelectedIndex()));
        if (lChoose && fListBoxTrainingMode->Selected() != nullptr) {
            const int lRow = fListBoxTrainingMode->ItemIndex();
            fDeferred.Post([this, lRow] {  // the list is rebuilt by the choice: not inside its own key handling
                if (lRow < fVM->TrainingMode().Count())
                    fVM->SetModeClicked(lRow);
            });
            return true;
        }
    } else if (aWatched == fTreeLesson && (lCode == Qt::Key_Return || lCode == Qt::Key_Enter)) {
        if (QTreeWidgetItem* const lItem = fTreeLesson->currentItem(); lItem && lItem->data(0, cLessonRole).isValid()) {
            TreeView_LessonItemClick(lItem);
            ClickBeginIfEnabled();
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void tHomeScreenFrame::mousePressEvent(QMouseEvent* aEvent)
{
    ShowCourseDescription(false);
    QWidget::mousePressEvent(aEvent);
}

void tHomeScreenFrame::PlaceCourseIcon()
{
    const QFontMetrics lMetrics(fLabelCourseTitle->font());
    const int lTextWidth = lMetrics.horizontalAdvance(fLabelCourseTitle->text());
    const int lTextHeight = lMetrics.height();
    if (lTextWidth <= 0 || lTextHeight <= 0)
        return;
    const int lLeft = (fLayoutLessonChoice->width() - lTextWidth) / 2;
    const QRect lTitle = fLabelCourseTitle->geometry();
    const int lIconSize = std::min(lTextHeight, 36);
    fImageCourseIcon->setGeometry(lLeft - lIconSize - 8, lTitle.top() + (lTitle.height() - lIconSize) / 2, lIconSize,
                                  lIconSize);
    fButtonCourseDescription->move(lLeft + lTextWidth + 8,
                                   lTitle.top() + (lTitle.height() - fButtonCourseDescription->height()) / 2);
}

void tHomeScreenFrame::Layout_LessonChoiceResize()
{
    PlaceCourseIcon();
    if (!fButtonCourseDescription->isHidden()) {
        const int lWidth = std::min(420, std::max(256, fLayoutLessonChoice->width() / 3));
        int lX = fButtonCourseDescription->x() - 16;
        lX = std::clamp(lX, 8, std::max(8, fLayoutLessonChoice->width() - lWidth - 8));
        fCalloutCourseDescription->setGeometry(lX,
                                               fButtonCourseDescription->y() + fButtonCourseDescription->height() + 5,
                                               lWidth, fCalloutCourseDescription->height());
    }
}

void tHomeScreenFrame::LayOut()
{
    const int lWidth = width();
    const int lHeight = height();
    if (lWidth <= 0 || lHeight <= 0)
        return;
    fLayoutTrainingMode->setGeometry(rect());
    fLayoutLessonChoice->setGeometry(rect());
    if (fRectangleCloudPopup->isVisible())
        fRectangleCloudPopup->setGeometry(rect());

    // The mode screen: sign-in at the top left, the name and the news at the top right, round buttons at the
    // bottom left.
    fButtonCloudLogin->move(20, 12);
    fButtonCloudLogin->PlaceLabel();
    fLabelCloudLogin->setGeometry(0, fButtonCloudLogin->geometry().bottom() + 2, 120 + 20, 20);
    fImageBackgroundTxt->move(lWidth - 16 - fImageBackgroundTxt->width(), 20);
    fRectangleLiveInfo->move(lWidth - 16 - fRectangleLiveInfo->width(), fImageBackgroundTxt->geometry().bottom() + 12);
    const int lRoundY = lHeight - 60 - 34;
    int lRoundX = 20;
    for (tHomeRoundButton* const lButton : {fButtonSettings, fButtonResults, fButtonHelp}) {
        lButton->move(lRoundX, lRoundY);
        lButton->PlaceLabel();
        if (!lButton->isHidden())
            lRoundX += 100;
    }
    // The toggles sit in the band that the mode list leaves free for them, above the round buttons and the hint.
    fTeacherToggleBottom = cModeItemHeight + 3 + (cModeItemHeight + fButtonTeacherView->height()) / 2;
    // The banner points at the help button, at its height, and is made smaller where the window is narrow.
    SetFontSize(fLabelAnyQuestions, 30, true);
    fLabelAnyQuestions->adjustSize();
    const int lBannerRoom = lWidth - 16 - BannerX() - fImageAnyQuestions->width() - 12;
    if (fLabelAnyQuestions->width() > lBannerRoom && fLabelAnyQuestions->width() > 0) {
        SetFontSize(fLabelAnyQuestions, std::max(12.0, 30.0 * lBannerRoom / fLabelAnyQuestions->width()), true);
        fLabelAnyQuestions->adjustSize();
    }
    fImageAnyQuestions->move(0, std::max(0, (fLabelAnyQuestions->height() - fImageAnyQuestions->height()) / 2));
    fLabelAnyQuestions->move(fImageAnyQuestions->width() + 12, 0);
    fLayoutAnyQuestions->resize(fLabelAnyQuestions->geometry().right() + 1,
                                std::max(fLabelAnyQuestions->height(), fImageAnyQuestions->height()));
    const int lBannerY = fButtonHelp->y() + (fButtonHelp->height() - fLayoutAnyQuestions->height()) / 2;
    if (!fBannerAnimation)
        fLayoutAnyQuestions->move(BannerX(), lBannerY);
    else
        fLayoutAnyQuestions->move(fLayoutAnyQuestions->x(), lBannerY);

    // Teachers' tiles in a centred row, or in two where the window is narrow. Their captions stand at a fixed
    // height, so they keep their size.
    const int lTileGap = 24;
    int lTileCount = 0;
    for (const tCtrlSkinBtn* const lTile : fTeacherTiles)
        lTileCount += lTile->isHidden() ? 0 : 1;
    const int lColumns = std::max(1, lWidth >= lTileCount * (200 + lTileGap) + 40 ? lTileCount : (lTileCount + 1) / 2);
    const int lRows = lTileCount == 0 ? 0 : (lTileCount + lColumns - 1) / lColumns;
    const int lTeacherWidth = lColumns * 200 + (lColumns - 1) * lTileGap;
    const int lTeacherHeight = std::max(0, lRows * 230 + (lRows - 1) * lTileGap);
    const int lTeacherBottom = lHeight - fTeacherToggleBottom - 12;
    fLayoutTeacherView->setGeometry((lWidth - lTeacherWidth) / 2,
                                    std::max(fButtonCloudLogin->geometry().bottom() + 8,
                                             std::min((lHeight - lTeacherHeight) / 2, lTeacherBottom - lTeacherHeight)),
                                    lTeacherWidth, lTeacherHeight);
    int lPlace = 0;
    for (tCtrlSkinBtn* const lTile : fTeacherTiles) {
        if (lTile->isHidden())
            continue;
        lTile->setGeometry((lPlace % lColumns) * (200 + lTileGap), (lPlace / lColumns) * (230 + lTileGap), 200, 230);
        ++lPlace;
    }
    Layout_TrainingModeResize();

    // The lesson choice: the title above, the tiles or the tree in the middle, and a bar at the bottom.
    fButtonBack->move(12, 10);
    fLabelSelectedMode->setGeometry(70, 8, std::max(0, lWidth - 140), fLabelSelectedMode->isHidden() ? 0 : 28);
    const int lTitleTop = fLabelSelectedMode->isHidden() ? 14 : 36;
    fLabelCourseTitle->setGeometry(70, lTitleTop, std::max(0, lWidth - 140), 44);
    fLabelActivity->setGeometry(0, lTitleTop + 48, lWidth, 22);
    const int lChoiceTop = lTitleTop + 76;
    const int lChoiceWidth = std::min(lWidth - 40, 1100);
    const int lChoiceLeft = (lWidth - lChoiceWidth) / 2;
    const int lBarTop = lHeight - cBottomBarHeight;
    const int lChoiceHeight = std::max(0, lBarTop - 8 - lChoiceTop);
    fCollectionActivity->setGeometry(lChoiceLeft, lChoiceTop, lChoiceWidth, lChoiceHeight);
    fTreeLesson->setGeometry(lChoiceLeft, lChoiceTop, lChoiceWidth, lChoiceHeight);
    fTreeLesson->header()->resizeSection(1, 150);

    fButtonHelp2->move(20, lBarTop + (cBottomBarHeight - fButtonHelp2->height()) / 2);
    fButtonHelp2->PlaceLabel();
    fButtonBegin->setGeometry(lWidth - 20 - 150, lBarTop + 10, 150, 44);
    const int lSwitchLeft = fButtonHelp2->geometry().right() + 24;
    const int lSwitchWidth = std::max(0, std::min(520, fButtonBegin->x() - 24 - lSwitchLeft));
    for (auto [lButton, lHead, lSelected] :
         {std::tuple{fButtonActivity, fLabelSelectedActivityHead, fLabelSelectedActivity},
          std::tuple{fButtonLesson, fLabelSelectedLessonHead, fLabelSelectedLesson}}) {
        lButton->setGeometry(lSwitchLeft + (fButtonBegin->x() - 24 - lSwitchLeft - lSwitchWidth) / 2, lBarTop + 6,
                             lSwitchWidth, cBottomBarHeight - 12);
        lHead->setGeometry(14, 3, std::max(0, lSwitchWidth - 60), 18);
        QLabel* const lSymbol = lButton->findChild<QLabel*>("SwitchSymbol");
        lSymbol->setGeometry(lSwitchWidth - 40, 0, 30, lButton->height());
        lSelected->setGeometry(14, 21, std::max(0, lSwitchWidth - 60), lButton->height() - 23);
        const QString lFull = lSelected->property("FullText").toString();
        lSelected->setText(QFontMetrics(lSelected->font()).elidedText(lFull, Qt::ElideRight, lSelected->width()));
        // A lesson's title is the course's text: never markup.
        lSelected->setToolTip(lSelected->text() == lFull ? QString() : Qt::convertFromPlainText(lFull));
    }
    Layout_LessonChoiceResize();
}

void RegisterHomeScreen()
{
    RegisterHostedScreen(tHostedScreen::hsHome, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tHomeScreenFrame>(aMainWindow, *gKelKernel);
    });
}
