#include "screens/home/home_screen_frame.h"

#include "controls/look/program_look.h"
#include "controls/tiles/collection.h"
#include "courses/model/course.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr tAlphaColor cTextColor = 0xFFFFFFFF;
constexpr tAlphaColor cHeadColor = 0xFFE1C37F;
constexpr int cMaxModeItemHeight = 88;

}  // namespace

tHomeScreenFrame::tHomeScreenFrame(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fMainWindow(aMainWindow), fKernel(aKernel), fBackground(BitmapLoadFromResource("HomeBackGround2048")),
      fLayoutTrainingMode(new QWidget(this)), fLabelChooseMode(new QLabel(fLayoutTrainingMode)),
      fModeList(new QWidget(fLayoutTrainingMode)), fModeListLayout(new QVBoxLayout(fModeList)),
      fLayoutLessonChoice(new QWidget(this)), fButtonBack(new QPushButton(fLayoutLessonChoice)),
      fLabelCourseTitle(new QLabel(fLayoutLessonChoice)), fLabelActivity(new QLabel(fLayoutLessonChoice)),
      fCollectionActivity(new tCtrlCollection(fLayoutLessonChoice)), fTreeLesson(new QTreeWidget(fLayoutLessonChoice)),
      fLabelSelectedActivity(new QLabel(fLayoutLessonChoice)), fButtonBegin(new QPushButton(fLayoutLessonChoice))
{
    setObjectName("HomeScreen");
    Guarded("tHomeScreenFrame.Create", [&] {
        for (QLabel* const lLabel : {fLabelChooseMode, fLabelCourseTitle, fLabelActivity, fLabelSelectedActivity}) {
            lLabel->setTextFormat(Qt::PlainText);  // course and mode titles are never markup
            lLabel->setAlignment(Qt::AlignCenter);
            SetTextColor(lLabel, cTextColor);
        }
        SetFontSize(fLabelChooseMode, 26, true);
        SetFontSize(fLabelCourseTitle, 26, true);
        SetFontSize(fLabelActivity, 15, true);
        SetTextColor(fLabelActivity, cHeadColor);
        SetFontSize(fLabelSelectedActivity, 16);
        fModeListLayout->setContentsMargins(0, 0, 0, 0);
        fModeListLayout->setSpacing(8);

        fButtonBack->setObjectName("Button_BackToModes");
        SetButtonLook(fButtonBack, tButtonLook::Transparent);
        connect(fButtonBack, &QPushButton::clicked, this, [this] { ShowLessonChoice(false); });

        tCtrlCollectionOptions& lOptions = fCollectionActivity->Options();
        lOptions.BackgroundColor = 0x33000000;
        lOptions.SectionHeaderHeight = 34;
        lOptions.SectionHeaderBackgroundColor = 0x28E1C37F;
        lOptions.SectionHeaderFontSize = 25;
        lOptions.ItemWidth = 250;
        lOptions.ItemHeight = 122;
        connect(fCollectionActivity, &tCtrlCollection::OnItemSelected, this,
                [this](int aSection, int aItem) { ActivitySelected(aSection, aItem); });
        connect(fCollectionActivity, &tCtrlCollection::OnItemDblClick, this, [this](int aSection, int aItem) {
            ActivitySelected(aSection, aItem);
            if (fButtonBegin->isEnabled())
                fButtonBegin->click();
        });

        fTreeLesson->setObjectName("TreeView_Lesson");
        fTreeLesson->setHeaderHidden(true);
        fTreeLesson->setColumnCount(1);
        SetFontSize(fTreeLesson, 15);
        fTreeLesson->setStyleSheet("QTreeWidget { background: rgba(0,0,0,90); color: white; border: none; }"
                                   "QTreeWidget::item { padding: 4px; }"
                                   "QTreeWidget::item:selected { background: rgba(225,195,127,90); }");
        fTreeLesson->hide();
        connect(fTreeLesson, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) {
            const QVariant lModule = aItem->data(0, Qt::UserRole);
            const QVariant lLesson = aItem->data(0, Qt::UserRole + 1);
            if (lLesson.isValid())
                fVM->SetLessonClicked(lModule.toInt(), lLesson.toInt());
        });
        connect(fTreeLesson, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem) {
            if (aItem->data(0, Qt::UserRole + 1).isValid() && fButtonBegin->isEnabled())
                fButtonBegin->click();
        });

        fButtonBegin->setObjectName("Button_Begin");
        SetButtonLook(fButtonBegin, tButtonLook::Orange);
        SetFontSize(fButtonBegin, 18, true);
        fButtonBegin->setEnabled(false);
        connect(fButtonBegin, &QPushButton::clicked, this, [this] { fVM->DoBeginClick(); });

        fVM = std::make_unique<tVMHomeScreen>(tVMHomeScreenLinks{
            .CourseMode = [this]() -> tCourseMode* {
                tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
                return lUser != nullptr ? &lUser->CourseMode() : nullptr;
            },
            .MayResume =
                [this] {
                    const tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
                    return lUser != nullptr
                           && lUser->Preferences().GetOption(tUserSettingBoolean::usbResumeTrainingMode)
                           && !lUser->FirstRunAfterUpgrade();
                },
            .IsChangingExercise = [this] { return fKernel.IsChangingExercise(); },
            .SetMode = [this](tExerciseID aExercise) { fKernel.SetMode(static_cast<int>(aExercise), true, true); },
            .EnableBegin = [this](bool aEnabled) { fButtonBegin->setEnabled(aEnabled); },
            .SaveUser = [this] { fKernel.SaveLoginUser(true, true, false, "tVMHomeScreen.ResetSelectedActivity"); }});
        fVM->OnUpdateModeList = [this](const tTrainingModeList& aList) { DoUpdateModeList(aList); };
        fVM->OnUpdateExerciselist = [this](tExerciseSet, tExerciseID aSelected) { DoUpdateExerciselist(aSelected); };
        fVM->OnSelectedModeChanged = [this](bool aHasActivityList, bool aHasLessonList) {
            DoSelectedModeChanged(aHasActivityList, aHasLessonList);
        };
        fVM->OnUpdateLessonList = [this](int aModule, int aLesson, const tCourse* aCourse) {
            DoUpdateLessonList(aModule, aLesson, aCourse);
        };
        fVM->OnSelectedActivityChanged = [this](tExerciseID aExercise) { DoSelectedActivityChanged(aExercise); };
        fVM->OnSetVisible = [this](bool aVisible) { setVisible(aVisible); };
        fLayoutLessonChoice->hide();
        LoadLanguage();
        fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tHomeScreenFrame.Create");
        fKernel.SetHomeScreen(this);
    });
}

tHomeScreenFrame::~tHomeScreenFrame()
{
    fLanguage = {};
    if (fKernel.HomeScreen() == this)
        fKernel.SetHomeScreen(nullptr);
}

void tHomeScreenFrame::LoadLanguage()
{
    fLabelChooseMode->setText(ProgStr(str::ChooseTrainingMode));
    fButtonBack->setText(ProgStr(str::BackToTrainingModes));
    fButtonBegin->setText(ProgStr(str::HomeBeginButton));
    fLabelActivity->setText(
        ProgStr(fCollectionActivity->isHidden() ? str::ChooseLesson : str::ChooseActivity).toUpper());
    if (LessonChoiceShowing())
        DoSelectedActivityChanged(fVM->GetSelectedExercise());
    LayOut();
}

void tHomeScreenFrame::Show(const tScreenShowArgs& /*aArgs*/)
{
    RefreshContents(true, true);
    show();
}

void tHomeScreenFrame::RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity)
{
    fVM->RefreshContents(aFullUpdate, aCheckResumeSelectedActivity);
}

bool tHomeScreenFrame::LessonChoiceShowing() const
{
    return !fLayoutLessonChoice->isHidden();
}

void tHomeScreenFrame::DoUpdateModeList(const tTrainingModeList& aList)
{
    for (QPushButton* const lButton : fModeButtons)
        lButton->deleteLater();  // the list may be rebuilt inside a click of one of them
    fModeButtons.clear();
    for (int lIndex = 0; lIndex < aList.Count(); ++lIndex) {
        const tTrainingModeItem& lItem = aList.Item(lIndex);
        Guarded(OSFormat("tHomeScreenFrame.DoUpdateModeList: Item:%d Count:%d", lIndex, aList.Count()), [&] {
            auto* const lButton = new QPushButton(fModeList);
            lButton->setText(tProgStr::EscapeAmp(lItem.Title));
            lButton->setEnabled(lItem.Enabled);
            SetButtonLook(lButton, tButtonLook::Blue);
            SetFontSize(lButton, 22);
            lButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            connect(lButton, &QPushButton::clicked, this, [this, lIndex] { fVM->SetModeClicked(lIndex); });
            fModeListLayout->addWidget(lButton);
            fModeButtons.push_back(lButton);
        });
    }
    LayOut();
}

void tHomeScreenFrame::DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList)
{
    Guarded("tHomeScreenFrame.DoSelectedModeChanged", [&] {
        if (const tTrainingModeItem* const lMode = fVM->TrainingMode().SelectedItem())
            fLabelCourseTitle->setText(lMode->Title);
        fLabelActivity->setText(ProgStr(aHasActivityList ? str::ChooseActivity : str::ChooseLesson).toUpper());
        fCollectionActivity->setVisible(aHasActivityList);
        fTreeLesson->setVisible(aHasLessonList);
        if (!aHasActivityList)
            fLabelSelectedActivity->clear();
        fTreeLesson->clear();
        ShowLessonChoice(true);
    });
}

void tHomeScreenFrame::DoUpdateExerciselist(tExerciseID /*aSelected*/)
{
    int lSelectedSection = -1;
    int lSelectedItem = -1;
    fVM->GetSelectedActivity(lSelectedSection, lSelectedItem);
    fCollectionActivity->Clear();
    for (int lIndex = 0; lIndex < fVM->ActivitySectionCount(); ++lIndex) {
        const tActivitySection lSection = fVM->GetActivitySection(lIndex);
        tCtrlCollectionSection& lTiles = fCollectionActivity->AddSection();
        lTiles.Header()->SetText(lSection.GroupTitle());
        for (int lActivity = 0; lActivity < lSection.ActivityCount; ++lActivity) {
            const tExerciseID lExercise = lSection.Activities[static_cast<size_t>(lActivity)];
            tCtrlCollectionItem* const lTile = lTiles.AddItem();
            lTile->SetImageActivityIcon(
                BitmapLoadFromResource(QString("AID_LargeEx_%1").arg(static_cast<int>(lExercise))));
            lTile->SetActivityTitle(tProgStr::SectionLine(lExercise));
            lTile->SetActivityDescription(tProgStr::ExerciseShortDescription(lExercise));
        }
    }
    fCollectionActivity->UpdateControls();
    fCollectionActivity->SelectItem(lSelectedSection, lSelectedItem);
}

void tHomeScreenFrame::DoUpdateLessonList(int aModule, int aLesson, const tCourse* aCourse)
{
    Guarded("tHomeScreenFrame.DoUpdateLessonList", [&] {
        fTreeLesson->clear();
        if (aCourse == nullptr)
            return;
        QTreeWidgetItem* lSelected = nullptr;
        const tCourseModuleList& lModules = aCourse->GetActiveModuleList();
        for (int lModule = 0; lModule < lModules.Count(); ++lModule) {
            const tCourseModule& lEntry = *lModules[lModule];
            if (lEntry.IsEmpty())
                continue;
            auto* const lModuleItem = new QTreeWidgetItem(fTreeLesson);
            lModuleItem->setText(0, QString("%1: %2").arg(lModule + 1).arg(lEntry.GetTitle()));
            lModuleItem->setData(0, Qt::UserRole, lModule);
            QFont lBold = fTreeLesson->font();
            lBold.setBold(true);
            lModuleItem->setFont(0, lBold);
            for (int lLesson = 0; lLesson < lEntry.Count(); ++lLesson) {
                auto* const lLessonItem = new QTreeWidgetItem(lModuleItem);
                lLessonItem->setText(0, lEntry[lLesson]->GetNumberAndTitle());
                lLessonItem->setData(0, Qt::UserRole, lModule);
                lLessonItem->setData(0, Qt::UserRole + 1, lLesson);
                if (lModule == aModule && lLesson == aLesson)
                    lSelected = lLessonItem;
            }
            lModuleItem->setExpanded(lModule == aModule || aModule < 0);
        }
        if (lSelected != nullptr) {
            fTreeLesson->setCurrentItem(lSelected);
            fTreeLesson->scrollToItem(lSelected);
        }
    });
}

void tHomeScreenFrame::DoSelectedActivityChanged(tExerciseID aExercise)
{
    fLabelSelectedActivity->setText(
        aExercise == tExerciseID::excNone
            ? QString()
            : QString("%1: %2").arg(ProgStr(str::SelectedActivityHead), tProgStr::SectionLine(aExercise)));
}

void tHomeScreenFrame::ActivitySelected(int aSectionIndex, int aItemIndex)
{
    const tActivitySection lSection = fVM->GetActivitySection(aSectionIndex);
    if (aItemIndex < 0 || aItemIndex >= lSection.ActivityCount)
        return;
    fVM->SetExerciseClicked(lSection.Activities[static_cast<size_t>(aItemIndex)]);
}

void tHomeScreenFrame::ShowLessonChoice(bool aShow)
{
    fLayoutLessonChoice->setVisible(aShow);
    fLayoutTrainingMode->setVisible(!aShow);
    fMainWindow.ShowWindowAction(aShow ? tWindowShowing::wsChooseActivity : tWindowShowing::wsNormalView, true,
                                 tWindowShowingAction::wsaNone, {});
    if (!aShow)
        fVM->ResetSelectedActivity();
    LayOut();
}

void tHomeScreenFrame::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    if (fBackground.isNull() || width() <= 0 || height() <= 0) {
        lPainter.fillRect(rect(), QColor(0x1A, 0x24, 0x33));
        return;
    }
    // Cover the screen, cut evenly at the sides that stick out.
    const double lScale = std::max(double(width()) / fBackground.width(), double(height()) / fBackground.height());
    const QSizeF lSize(width() / lScale, height() / lScale);
    const QRectF lSource(
        QPointF((fBackground.width() - lSize.width()) / 2, (fBackground.height() - lSize.height()) / 2), lSize);
    lPainter.drawImage(QRectF(rect()), fBackground, lSource);
}

void tHomeScreenFrame::resizeEvent(QResizeEvent* /*aEvent*/)
{
    LayOut();
}

void tHomeScreenFrame::LayOut()
{
    const int lWidth = width();
    const int lHeight = height();
    fLayoutTrainingMode->setGeometry(rect());
    fLayoutLessonChoice->setGeometry(rect());
    if (lWidth <= 0 || lHeight <= 0)
        return;

    // The modes: a column of large buttons, no higher than they need, centred in the upper part.
    fLabelChooseMode->setGeometry(0, lHeight / 8, lWidth, 44);
    const int lCount = std::max(1, static_cast<int>(fModeButtons.size()));
    const int lTop = fLabelChooseMode->geometry().bottom() + 24;
    const int lAvailable = lHeight - lTop - 40;
    const int lItemHeight = std::clamp((lAvailable - (lCount - 1) * 8) / lCount, 24, cMaxModeItemHeight);
    const int lListWidth = std::min(620, lWidth - 80);
    fModeList->setGeometry((lWidth - lListWidth) / 2, lTop, lListWidth, lCount * lItemHeight + (lCount - 1) * 8);

    // The exercise choice: title, the tiles, and Begin under them.
    fButtonBack->adjustSize();
    fButtonBack->move(16, 12);
    fLabelCourseTitle->setGeometry(0, 10, lWidth, 40);
    fLabelActivity->setGeometry(0, 52, lWidth, 24);
    const int lBottomBar = 64;
    const int lCollectionWidth = std::max(0, lWidth - 40);
    const int lCollectionTop = 82;
    const int lChoiceHeight = std::max(0, lHeight - lCollectionTop - lBottomBar - 8);
    const bool lBoth = !fCollectionActivity->isHidden() && !fTreeLesson->isHidden();
    const int lTilesHeight = lBoth ? lChoiceHeight / 2 : lChoiceHeight;
    const int lLeft = (lWidth - lCollectionWidth) / 2;
    fCollectionActivity->setGeometry(lLeft, lCollectionTop, lCollectionWidth, lTilesHeight);
    const int lTreeTop = !fCollectionActivity->isHidden() ? lCollectionTop + lTilesHeight + 8 : lCollectionTop;
    fTreeLesson->setGeometry(lLeft, lTreeTop, lCollectionWidth, std::max(0, lCollectionTop + lChoiceHeight - lTreeTop));
    fLabelSelectedActivity->setGeometry(20, lHeight - lBottomBar + 8, lWidth / 2, 44);
    fLabelSelectedActivity->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fButtonBegin->setGeometry(lWidth - 220, lHeight - lBottomBar + 8, 200, 46);
}

void RegisterHomeScreen()
{
    RegisterHostedScreen(tHostedScreen::hsHome, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tHomeScreenFrame>(aMainWindow, *gKelKernel);
    });
}
