#include "screens/lesson_intro/lesson_intro_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/icons/vector_symbols.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/html_panel.h"
#include "courses/model/course_lesson.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "foundation/system/shell.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/text/inst_tone_ladder.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/vm_main.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr tAlphaColor cBarColor = 0x5A000000;
constexpr tAlphaColor cTextColor = 0xFFFFFFFF;
constexpr tAlphaColor cSubTextColor = 0xFFE0E0E0;
constexpr tAlphaColor cExamplesGround = 0x78000000;
constexpr int cBarHeight = 52;
constexpr int cTitleFontSize = 22;
constexpr int cTextFontSize = 18;
constexpr int cExamplesWidth = 549;
constexpr double cExamplesShare = 0.55;
constexpr int cListStaffHeight = 230;
constexpr int cStaffMinimumHeight = 120;
constexpr int cButtonHeight = 44;
constexpr int cBeginWidth = 160;
constexpr int cBeginHeight = 33;
constexpr int cLessonInfoWidth = 518;
constexpr int cListIconSize = 30;
/// Below this the lesson leaves some of the area free, for the exercise screen's toolbar to show.
constexpr int cTallArea = 700;
constexpr int cHeightMargin = 30;
constexpr int cMaxHeight = 850;
constexpr const char* cBackgroundAsset = "AID_CourseBackground_Violin";

QLabel* WhiteLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor = cTextColor)
{
    return PlainTextLabel(aParent, aName, aFontSize, aColor);
}

QPushButton* BlueButton(QWidget* aParent, const char* aName)
{
    auto* lButton = LookButton(aParent, aName, tButtonLook::Blue);
    SetFontSize(lButton, 16);
    lButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lButton->setFixedHeight(cButtonHeight);
    return lButton;
}

}  // namespace

tLessonIntroFrame::tLessonIntroFrame(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fMainWindow(aMainWindow), fStaffImages(std::make_unique<tImagesStaff>()),
      fVMLessonIntro(std::make_unique<tVMLessonIntro>(aKernel, fMngrStandalone)), fRectangleMain(new QWidget(this))
{
    setObjectName("LessonIntroArea");
    fStaffImages->LoadProgramImages();
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->installEventFilter(this);  // it paints the course's picture behind the lesson
    auto* lColumn = new QVBoxLayout(fRectangleMain);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    CreateTopBar();
    lColumn->addWidget(fTopBar);

    fMiddle = new QWidget(fRectangleMain);
    auto* lRow = new QHBoxLayout(fMiddle);
    lRow->setContentsMargins(21, 11, 4, 1);
    lRow->setSpacing(12);
    fHtmlText = new tHtmlPanel(fMiddle);
    fHtmlText->setObjectName("HtmlText");
    fHtmlText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetFontSize(fHtmlText, cTextFontSize);
    // Pictures of a lesson are the course's own, named by their id
    fHtmlText->SetImageSource([this](const QString& aID) { return fVMLessonIntro->GetCourseAssetBytes(aID); });
    connect(fHtmlText, &tHtmlPanel::OnUrlClick, this, [](const QString& aAddress) { OSOpenWebLink(aAddress); });
    lRow->addWidget(fHtmlText, 1);
    CreateExamples();
    lRow->addWidget(fLayoutExamples);
    lColumn->addWidget(fMiddle, 1);

    CreateBottomBar();
    lColumn->addWidget(fBottomBar);

    fVMLessonIntro->OnExampleListChanged = [this](bool aHasList) { DoExampleListChanged(aHasList); };
    fVMLessonIntro->OnPlayingChanged = [this](int aButton) { DoPlayingChanged(aButton); };
    fVMLessonIntro->OnLessonChanged = [this] { DoLessonChanged(); };
    fVMLessonIntro->OnBackgroundChanged = [this] { DoBackgroundChanged(); };
    fVMLessonIntro->OnExampleChanged = [](tVoiceListQuestion& /*aVoiceList*/) {};
    AttachHelpTopics();
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { DoLanguageLoaded(); }, "tLessonIntroFrame.Create");
    fGUINotify =
        tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); }, "tLessonIntroFrame");
    DoLanguageLoaded();
    hide();
}

tLessonIntroFrame::~tLessonIntroFrame()
{
    fLanguage = {};
    fGUINotify = {};
    // The instruments leave their manager before it goes, and the view model before them
    fVMLessonIntro.reset();
    delete fRectangleMain;
}

void tLessonIntroFrame::CreateTopBar()
{
    fTopBar = new tRectangle(fRectangleMain, cBarColor);
    fTopBar->setObjectName("Rectangle_Topbar");
    fTopBar->setFixedHeight(cBarHeight);
    const tSkinBtnHost& lSkin = DataModule_Styling().SkinBtnHost_Transparent;
    fButtonBack = new tCtrlSkinBtnIcon(fTopBar, lSkin, tVectorSymbolID::vsCircleArrowBack);
    fButtonBack->setObjectName("SkinButton_Back");
    fButtonBack->setGeometry(4, 0, cBarHeight, cBarHeight);
    fButtonHelp = new tCtrlSkinBtnIcon(fTopBar, lSkin, tVectorSymbolID::vsCircleQuestionMark);
    fButtonHelp->setObjectName("SkinButton_Help");
    fImageCourseIcon = new QLabel(fTopBar);
    fImageCourseIcon->setObjectName("Image_CourseIcon");
    fImageCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    fImageCourseIcon->setScaledContents(true);
    fImageCourseIcon->hide();
    fLabelLessonTitle = WhiteLabel(fTopBar, "Label_LessonTitle", cTitleFontSize);
    fLabelLessonTitle->setWordWrap(false);
    fLabelLessonTitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    fTopBar->installEventFilter(this);
    connect(fButtonBack, &tCtrlBase::OnClick, this, [this] { Button_BackClick(); });
    connect(fButtonHelp, &tCtrlBase::OnClick, this, [this] { HelpClick(); });
}

void tLessonIntroFrame::CreateExamples()
{
    fLayoutExamples = new tRectangle(fMiddle, cExamplesGround, 0, 0, 8);
    fLayoutExamples->setObjectName("Layout_Examples");
    fLayoutExamples->setFixedWidth(cExamplesWidth);
    fLayoutExamples->installEventFilter(this);
    auto* lColumn = new QVBoxLayout(fLayoutExamples);
    lColumn->setContentsMargins(10, 8, 10, 10);
    lColumn->setSpacing(6);
    fLabelExerciseTask = WhiteLabel(fLayoutExamples, "Label_ExerciseTask", 18);
    lColumn->addWidget(fLabelExerciseTask);
    fLabelExampleDescription = WhiteLabel(fLayoutExamples, "Label_ExampleDescription", 15, cSubTextColor);
    lColumn->addWidget(fLabelExampleDescription);

    fStaff = new tInstStaff(fLayoutExamples);
    fStaff->setObjectName("Staff");
    fStaff->SetFrames(fStaffImages.get());
    fStaff->SetZoom(100);
    fStaff->SetInstrumentManager(&fMngrStandalone);
    fStaff->installEventFilter(this);  // its zoom follows its width
    fStaff->setMinimumHeight(cStaffMinimumHeight);
    lColumn->addWidget(fStaff, 1);
    fLabelExampleStaff = WhiteLabel(fStaff, "Label_ExampleStaff", 13, 0xFF404040);
    fLabelExampleStaff->move(8, 4);
    fToneLadder = new tInstToneLadder(fLayoutExamples);
    fToneLadder->setObjectName("ToneLadder");
    fToneLadder->SetInstrumentManager(&fMngrStandalone);
    fToneLadder->setMinimumHeight(cStaffMinimumHeight);
    fToneLadder->hide();
    lColumn->addWidget(fToneLadder, 1);
    fLabelExampleToneLadder = WhiteLabel(fToneLadder, "Label_ExampleToneLadder", 13, 0xFF404040);
    fLabelExampleToneLadder->move(8, 4);

    fListExamples = new QListWidget(fLayoutExamples);
    fListExamples->setObjectName("ListBox_ExampleList");
    fListExamples->setFrameShape(QFrame::NoFrame);
    fListExamples->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fListExamples->viewport()->setAutoFillBackground(false);
    fListExamples->setAutoFillBackground(false);
    SetTextColor(fListExamples, cTextColor);
    SetFontSize(fListExamples, 18);
    fListExamples->hide();
    lColumn->addWidget(fListExamples);
    connect(fListExamples, &QListWidget::itemClicked, this, [this](QListWidgetItem* aItem) {
        if (aItem && aItem->isSelected())
            fVMLessonIntro->DoExampleItemClicked(fListExamples->row(aItem));
    });

    fLayoutButtons = new QWidget(fLayoutExamples);
    fLayoutButtons->setObjectName("Layout_Buttons");
    auto* lButtons = new QHBoxLayout(fLayoutButtons);
    lButtons->setContentsMargins(0, 0, 0, 0);
    lButtons->setSpacing(4);
    fButtonNewExample = BlueButton(fLayoutButtons, "Button_NewExample");
    fButtonPlay = BlueButton(fLayoutButtons, "Button_Play");
    fButtonPlay2 = BlueButton(fLayoutButtons, "Button_Play2");
    for (QPushButton* lButton : {fButtonNewExample, fButtonPlay, fButtonPlay2})
        lButtons->addWidget(lButton, 1);
    lColumn->addWidget(fLayoutButtons);
    connect(fButtonNewExample, &QPushButton::clicked, this, [this] { fVMLessonIntro->NewExample(true); });
    connect(fButtonPlay, &QPushButton::clicked, this, [this] { fVMLessonIntro->DoPlayClicked(1); });
    connect(fButtonPlay2, &QPushButton::clicked, this, [this] { fVMLessonIntro->DoPlayClicked(2); });
}

void tLessonIntroFrame::CreateBottomBar()
{
    fBottomBar = new tRectangle(fRectangleMain, cBarColor);
    fBottomBar->setObjectName("Rectangle_Bottombar");
    fBottomBar->setFixedHeight(cBarHeight);
    fBottomBar->installEventFilter(this);
    fButtonLessonInfo =
        new tCtrlSkinBtnIcon(fBottomBar, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsBracketUp);
    fButtonLessonInfo->setObjectName("SkinButton_LessonInfo");
    fButtonLessonInfo->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextTrailing);
    fButtonLessonInfo->SetVectorSymbolOffset({16, 0});
    fButtonBegin = LookButton(fBottomBar, "Button_Begin", tButtonLook::Orange);
    SetFontSize(fButtonBegin, 16);
    connect(fButtonLessonInfo, &tCtrlBase::OnClick, this, [this] { Button_BeginClick(); });
    connect(fButtonBegin, &QPushButton::clicked, this, [this] { Button_BeginClick(); });
}

void tLessonIntroFrame::AttachHelpTopics()
{
    using enum tReferencePoint;
    tHelpTopics::Add(fButtonBack, str::HelpIntroHome, 0, 0, rpsCenter);
    tHelpTopics::Add(fLabelLessonTitle, str::HelpLessonTitle, 0, 0, rpsCenter);
    tHelpTopics::Add(fButtonLessonInfo, str::HelpLessonInfoBar, 0, 0, rpsCenter);
    tHelpTopics::Add(fHtmlText, str::HelpLessonText, 100, 50, rpsTopLeft);
    tHelpTopics::Add(fStaff, str::HelpExampleStaff, 150, 80, rpsTopLeft);
    tHelpTopics::Add(fToneLadder, str::HelpExampleStaff, 150, 80, rpsTopLeft);
    tHelpTopics::Add(fListExamples, str::HelpExampleList, 50, 65, rpsTopLeft);
}

// Showing

void tLessonIntroFrame::CreateShow(bool aIsDropDown)
{
    if (parentWidget() && parentWidget() != fFilledArea) {
        if (fFilledArea)
            fFilledArea->removeEventFilter(this);
        fFilledArea = parentWidget();
        fFilledArea->installEventFilter(this);  // the screen fills its area, whatever size the window takes
    }
    fIsDropDown = aIsDropDown;
    fVMLessonIntro->PrepareToShow();
    fButtonBack->setVisible(!aIsDropDown);
    fButtonLessonInfo->setEnabled(aIsDropDown);
    fButtonLessonInfo->SetVectorSymbolVisible(aIsDropDown);
    fButtonBegin->setVisible(!aIsDropDown);
    if (aIsDropDown)
        fButtonBegin->setText(ProgStr(str::NextButton));
    LayoutTitle();
    fHtmlText->setVisible(false);
    fRectangleMain->show();
    ParentPositionChanged();
}

void tLessonIntroFrame::SetAnimationFinished(bool aIsShowing)
{
    fHtmlText->setVisible(aIsShowing);
    if (!aIsShowing)
        fVMLessonIntro->StopPlay(true);  // an example must not play on, nor its beats reach what shows next
}

void tLessonIntroFrame::ParentPositionChanged()
{
    int lHeight = height();
    if (lHeight > cTallArea)
        lHeight -= cHeightMargin;
    // A window narrower than the lesson's width takes all of it
    const int lWidth = std::min(fTargetWidth, width());
    // On a small window the examples leave the text its share
    fLayoutExamples->setFixedWidth(std::min(cExamplesWidth, static_cast<int>(lWidth * cExamplesShare)));
    fRectangleMain->setGeometry(static_cast<int>(std::trunc((width() - lWidth) / 2.0)), 0, lWidth,
                                std::min(lHeight, cMaxHeight));
    LayoutTitle();
}

void tLessonIntroFrame::HelpClick()
{
    tInfoLayerFrame::CreateShow(fRectangleMain, fMainWindow.ShowWindowActionProc(), nullptr);
}

void tLessonIntroFrame::Button_BeginClick()
{
    if (!fHtmlText->isVisible())
        return;  // still sliding in
    // Asked before the click moves on: a step onto the last lesson must show that lesson, not go home
    const bool lWasLastInstruction = fVMLessonIntro->IsInstructionLesson() && fVMLessonIntro->IsLastLesson();
    if (fVMLessonIntro->DoBeginClicked()) {
        fHtmlText->hide();
        fMainWindow.ShowDropDownView(false, true);
    } else if (lWasLastInstruction) {
        Button_BackClick();
    }
}

void tLessonIntroFrame::Button_BackClick()
{
    fVMLessonIntro->StopPlay(true);
    fMainWindow.GoHome();
}

// The view model's events

void tLessonIntroFrame::DoLanguageLoaded()
{
    fButtonNewExample->setText(ProgStr(str::NewExample));
    fLabelExampleStaff->setText(ProgStr(str::ExampleHeader));
    fLabelExampleStaff->adjustSize();
    fLabelExampleToneLadder->setText(ProgStr(str::ExampleHeader));
    fLabelExampleToneLadder->adjustSize();
    fLabelExerciseTask->setText(ProgStr(str::ExerciseTaskHeader));
    if (fVMLessonIntro->Lesson())
        DoLessonChanged();
}

void tLessonIntroFrame::DoGUINotify(tGUINotifyEventType aEvent)
{
    if (aEvent != tGUINotifyEventType::gnyAfterUserLogin && aEvent != tGUINotifyEventType::gnyPreferencesChanged)
        return;
    const bool lJazz = gLocalUsers && gLocalUsers->LoginUser()
                       && gLocalUsers->LoginUser()->Preferences().GetOption(tUserSettingBoolean::usbStaffJazzStyle);
    fStaff->SetTTFStyle(lJazz ? tTTFStyle::ttJazz : tTTFStyle::ttClassical);
}

void tLessonIntroFrame::DoLessonChanged()
{
    tVMLessonIntro& lVM = *fVMLessonIntro;
    const std::shared_ptr<tCourseLesson>& lLesson = lVM.Lesson();
    fButtonLessonInfo->SetText(fMainWindow.VMMain().GetCurrentLessonShort(lLesson.get()) + ' ');
    fLessonTitle = lLesson ? lLesson->GetNumberAndTitle() : QString();
    fCourseIcon = lVM.CourseImage(devicePixelRatioF());
    LayoutTitle();

    const bool lLadder = lVM.ExamplesInstrument() == tInstrumentType::instToneLadder;
    fToneLadder->setVisible(lLadder);
    fStaff->setVisible(!lLadder);
    fHtmlText->SetHtPanelText(tHtml::GetWrapped(lLesson ? lLesson->GetDescriptionHtml() : QString(), cTextFontSize,
                                                "#FFFFFF", "body {margin: 10px} a {color: #8CC8FF}"),
                              [this](int aSize) { fHtmlTextFontSize = aSize; });

    fLayoutExamples->setVisible(lVM.HasExamples());
    int lTarget = cDesignedWidth;
    if (lVM.HasExamples()) {
        const bool lShowTask = !lVM.IsInstructionLesson() && !OSIsSmallScreen();
        fLabelExerciseTask->setVisible(lShowTask);
        fLabelExampleDescription->setVisible(lShowTask);
        fLabelExampleDescription->setText(lVM.GetExampleDescription());
        fButtonNewExample->setVisible(lVM.IsNewExampleButtonVisible());
        fButtonPlay->setText(lVM.GetPlayButtonText());
        fButtonPlay2->setVisible(lVM.Has2PlayButtons());
        if (lVM.Has2PlayButtons())
            fButtonPlay2->setText(lVM.GetPlayButton2Text());
        LayoutExampleList();
    } else {
        lTarget = cTextOnlyWidth;
    }
    if (fTargetWidth != lTarget) {
        fTargetWidth = lTarget;
        ParentPositionChanged();
    }

    if (!fIsDropDown)
        fButtonBegin->setText(lVM.GetBeginButtonText());
    const int lTopic = !lVM.IsInstructionLesson() ? str::HelpBeginLesson
                       : lVM.IsLastLesson()       ? str::HelpIntroHome
                                                  : str::HelpNextInstruction;
    tHelpTopics::Clear(fButtonBegin);
    tHelpTopics::Add(fButtonBegin, lTopic, 0, 0, tReferencePoint::rpsCenter);
}

void tLessonIntroFrame::DoExampleListChanged(bool aHasList)
{
    fListExamples->clear();
    if (aHasList) {
        const QStringList lNames = fVMLessonIntro->GetExampleList();
        const int lItemHeight = lNames.size() > 6 ? 30 : cButtonHeight;
        const QIcon lPlay(QPixmap::fromImage(tVectorSymbols::GetRenderedBitmap(cListIconSize, cListIconSize, 0, 0, 0.75,
                                                                               tVectorSymbolID::vsCirclePlay)));
        for (const QString& lName : lNames) {
            auto* lItem = new QListWidgetItem(lPlay, lName, fListExamples);
            lItem->setSizeHint({0, lItemHeight});
        }
        fListExamples->setIconSize({cListIconSize, cListIconSize});
        if (fListExamples->count() > 0)
            fListExamples->setCurrentRow(0);
        const tToneDefinitionType lType = fVMLessonIntro->GetToneDefinitionType();
        const bool lProgression = lType == tToneDefinitionType::tdtChordProgression;
        fStaff->SetZoom(lProgression ? 100 : lType == tToneDefinitionType::tdtScale ? 110 : 120);
        fListShare = lProgression ? 0.5 : 0.63;
    } else {
        fStaff->SetZoom(100);
    }
    // One chord or scale needs a single row: the panel then ends below its list instead of showing empty paper
    fStaff->setMaximumHeight(aHasList ? cListStaffHeight : QWIDGETSIZE_MAX);
    fStaff->setMinimumHeight(aHasList ? cListStaffHeight : cStaffMinimumHeight);
    if (auto* const lRow = qobject_cast<QBoxLayout*>(fMiddle->layout()))
        lRow->setAlignment(fLayoutExamples, aHasList ? Qt::AlignTop : Qt::Alignment());
    fListExamples->setVisible(aHasList);
    fLayoutButtons->setVisible(!aHasList);
    fButtonPlay->setVisible(!aHasList);
    LayoutExampleList();
}

void tLessonIntroFrame::DoPlayingChanged(int aPlayingButton)
{
    fButtonPlay->setText(aPlayingButton == 1 ? ProgStr(str::StopExample) : fVMLessonIntro->GetPlayButtonText());
    fButtonPlay2->setText(aPlayingButton == 2 ? ProgStr(str::StopExample) : fVMLessonIntro->GetPlayButton2Text());
}

void tLessonIntroFrame::DoBackgroundChanged()
{
    const bool lWasEmpty = fBackground.isNull();
    fBackground = BitmapLoadFromResource(cBackgroundAsset, devicePixelRatioF());
    if (fBackground.isNull()) {
        WarnInternal("tLessonIntroFrame.DoBackgroundChanged: Background image not loaded");
        return;
    }
    if (lWasEmpty)
        fRectangleMain->update();
}

// Layout

void tLessonIntroFrame::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    ParentPositionChanged();
}

bool tLessonIntroFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Paint && aWatched == fRectangleMain)
        PaintBackground(*fRectangleMain);
    if (aEvent->type() == QEvent::Resize) {
        if (aWatched == fFilledArea && fFilledArea == parentWidget())
            setGeometry(fFilledArea->rect());
        else if (aWatched == fStaff && fVMLessonIntro->ExampleBarsPerRow() > 0)
            fStaff->AutoAdjustZoom(fVMLessonIntro->ExampleBarsPerRow());
        else if (aWatched == fTopBar)
            LayoutTitle();
        else if (aWatched == fLayoutExamples)
            LayoutExampleList();
        else if (aWatched == fBottomBar) {
            const int lTop = (cBarHeight - cBeginHeight) / 2;
            const int lInfoWidth = std::min(cLessonInfoWidth, fBottomBar->width() - 2 * (cBeginWidth + 24));
            fButtonLessonInfo->setGeometry((fBottomBar->width() - lInfoWidth) / 2, lTop, std::max(lInfoWidth, 0),
                                           cBeginHeight);
            fButtonBegin->setGeometry(fBottomBar->width() - cBeginWidth - 12, lTop, cBeginWidth, cBeginHeight);
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void tLessonIntroFrame::PaintBackground(QWidget& aTarget)
{
    QPainter lPainter(&aTarget);
    lPainter.fillRect(aTarget.rect(), QColor(0x1E, 0x29, 0x3A));
    if (fBackground.isNull() || fBackground.height() == 0 || aTarget.height() == 0)
        return;
    // The picture keeps its shape, covers the width or the height, and is centred in height
    const double lAspect = static_cast<double>(fBackground.width()) / fBackground.height();
    QSizeF lSize(aTarget.width(), aTarget.width() / lAspect);
    if (static_cast<double>(aTarget.width()) / aTarget.height() <= lAspect)
        lSize = {lAspect * aTarget.height(), static_cast<double>(aTarget.height())};
    lPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    lPainter.drawImage(QRectF(QPointF(0, (aTarget.height() - lSize.height()) / 2), lSize), fBackground);
}

void tLessonIntroFrame::LayoutTitle()
{
    const int lBarWidth = fTopBar->width();
    const QFontMetrics lMetrics(fLabelLessonTitle->font());
    const int lRoom = std::max(0, lBarWidth - 2 * (cBarHeight + 12));
    // Before the bar has its width there is nothing to shorten the title for
    const int lTextRoom = lRoom - 40;
    const QString lText = lTextRoom > 0 ? lMetrics.elidedText(fLessonTitle, Qt::ElideRight, lTextRoom) : fLessonTitle;
    fLabelLessonTitle->setText(lText);
    fLabelLessonTitle->setToolTip(lText == fLessonTitle ? QString() : fLessonTitle);
    const int lTextWidth = lMetrics.horizontalAdvance(lText);
    const int lTextHeight = lMetrics.height();
    fButtonHelp->setGeometry(lBarWidth - cBarHeight - 4, 0, cBarHeight, cBarHeight);
    if (lTextWidth == 0 || lTextHeight == 0)
        return;
    const int lLeft = (lBarWidth - lTextWidth) / 2;
    fLabelLessonTitle->setGeometry(lLeft, 0, lTextWidth + 2, cBarHeight);
    const int lSide = static_cast<int>(lTextHeight * (OSIsSmallScreen() ? 1.33 : 1.0));
    fImageCourseIcon->setVisible(!fCourseIcon.isNull());
    if (!fCourseIcon.isNull()) {
        fImageCourseIcon->setPixmap(QPixmap::fromImage(fCourseIcon));
        fImageCourseIcon->setGeometry(lLeft - 8 - lSide, (cBarHeight - lSide) / 2, lSide, lSide);
    }
}

void tLessonIntroFrame::LayoutExampleList()
{
    if (!fListExamples->isVisibleTo(fLayoutExamples))
        return;
    const QWidget* const lInstrument =
        fStaff->isVisibleTo(fLayoutExamples) ? static_cast<QWidget*>(fStaff) : static_cast<QWidget*>(fToneLadder);
    // The room that the area offers, as the panel itself may end below its list
    const int lFree = std::max(0, fMiddle->height() - fLayoutExamples->y() - lInstrument->y() - 20);
    const int lItemHeight = fListExamples->count() > 0 ? fListExamples->sizeHintForRow(0) : cButtonHeight;
    int lHeight = static_cast<int>(std::trunc(fListShare * lFree));
    lHeight = std::min(lHeight, lItemHeight * fListExamples->count() + 4);
    lHeight = std::min(lHeight, lFree - lInstrument->minimumHeight());
    fListExamples->setFixedHeight(std::max(lHeight, 0));
}

// Screen

tLessonIntroScreen::tLessonIntroScreen(iMainWindow& aMainWindow, tKelKernel& aKernel)
    : fFrame(new tLessonIntroFrame(aMainWindow, aKernel))
{
}

tLessonIntroScreen::~tLessonIntroScreen()
{
    delete fFrame;
}

void tLessonIntroScreen::Show(const tScreenShowArgs& aArgs)
{
    fFrame->CreateShow(aArgs.IsDropDown);
}

void tLessonIntroScreen::ParentPositionChanged(const QRect& /*aArea*/)
{
    fFrame->ParentPositionChanged();
}

void tLessonIntroScreen::SetAnimationFinished(bool aFinished, const QString& /*aCaller*/)
{
    fFrame->SetAnimationFinished(aFinished);
}

void tLessonIntroScreen::HelpClick()
{
    fFrame->HelpClick();
}

void RegisterLessonIntroScreen()
{
    RegisterHostedScreen(tHostedScreen::hsLessonIntro, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tLessonIntroScreen>(aMainWindow, *gKelKernel);
    });
}
