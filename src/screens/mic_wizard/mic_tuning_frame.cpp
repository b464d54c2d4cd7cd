#include "screens/mic_wizard/mic_tuning_frame.h"

#include "controls/base/colors.h"
#include "controls/exercise/microphone.h"
#include "controls/look/program_look.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/format.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/shell.h"
#include "music/theory/tones_naming.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/main/vm_main.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "users/settings/client_settings.h"
#include "users/settings/user_settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr tAlphaColor cLime = 0xFF00FF00;
constexpr tAlphaColor cTooHighColor = 0xFFF88C8C;
constexpr tAlphaColor cTooLowColor = 0xFFA1BBFF;
constexpr int cStepsFontSize = 15;
constexpr int cLongSteps = 600;
constexpr int cPitchBufferSize = 50;
constexpr int cPitchShowMs = 50;
constexpr double cNoPitchHz = 10;
constexpr char cLineBreak[] = "\r\n";
constexpr int cCheckMarkWidth = 80;

/// White and centred unless told.
QLabel* MakeCentredLabel(QWidget* aParent, const char* aName, double aFontSize, tAlphaColor aColor = colors::cWhite,
                         Qt::Alignment aAlignment = Qt::AlignCenter)
{
    return PlainTextLabel(aParent, aName, aFontSize, aColor, aAlignment);
}

QWidget* MakeLayoutWidget(QWidget* aParent, const char* aName)
{
    auto* const lWidget = new QWidget(aParent);
    lWidget->setObjectName(aName);
    return lWidget;
}

}  // namespace

tMicTuningFrame::tMicTuningFrame(tKelKernel& aKernel, iMainWindow& aMainWindow)
    : fKernel(aKernel), fMainWindow(aMainWindow)
{
    setObjectName("MicTuningFrame");
    hide();
    CreateControls();
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { DoLanguageLoaded(); }, "tMicTuningFrame.Create");
}

tMicTuningFrame::~tMicTuningFrame()
{
    fCloseStep.CancelAll();
    fPageStep.CancelAll();
    fPermission.CancelAll();
    Unhook();
    if (fRectangleMain && fRectangleMain->parentWidget() != this)
        delete fRectangleMain;
}

QWidget* tMicTuningFrame::Panel() const
{
    return fRectangleMain;
}

void tMicTuningFrame::CreateControls()
{
    fRectangleMain = new tRectangle(this, colors::cPanel, 0, 0, 12);
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->hide();
    auto* const lMain = new QVBoxLayout(fRectangleMain);
    lMain->setContentsMargins(28, 16, 28, 12);
    lMain->setSpacing(6);
    CreateHeading(*lMain);
    lMain->addWidget(CreateClapLamps());
    lMain->addWidget(CreateMicrophonePage());
    lMain->addWidget(CreateDevicePage());

    fLabelSkip = LookButton(fRectangleMain, "Label_Skip", tButtonLook::Transparent);
    SetFontSize(fLabelSkip, 16);
    fLabelSkip->setCursor(Qt::PointingHandCursor);
    connect(fLabelSkip, &QPushButton::clicked, this, [this] { Label_SkipClick(); });
    lMain->addWidget(fLabelSkip, 0, Qt::AlignRight);
}

void tMicTuningFrame::CreateHeading(QVBoxLayout& aMain)
{
    fLabelTitle = MakeCentredLabel(fRectangleMain, "Label_Title", 40);
    QFont lTitleFont = fLabelTitle->font();
    lTitleFont.setFamily("Carlito");
    lTitleFont.setStyleName({});
    fLabelTitle->setFont(lTitleFont);
    fLabelSubTitle = MakeCentredLabel(fRectangleMain, "Label_SubTitle", 15);
    fLabelSubTitle->setWordWrap(true);
    fLabelAskForAction = MakeCentredLabel(fRectangleMain, "Label_AskForAction", 30);
    fLabelCheckMark = MakeCentredLabel(fRectangleMain, "Label_CheckMark", 60, cLime);
    fLabelCheckMark->setText(QString::fromUtf8("\u2713"));
    fLabelCheckMark->setFixedSize(cCheckMarkWidth, 64);
    aMain.addWidget(fLabelTitle);
    aMain.addWidget(fLabelSubTitle);
    // The mark has its place beside the request, balanced on the other side, so that it covers no text
    auto* const lAsk = new QHBoxLayout;
    lAsk->addSpacing(cCheckMarkWidth);
    lAsk->addWidget(fLabelAskForAction, 1);
    lAsk->addWidget(fLabelCheckMark);
    aMain.addLayout(lAsk);
}

QWidget* tMicTuningFrame::CreateClapLamps()
{
    fLayoutClapLamps = MakeLayoutWidget(fRectangleMain, "Layout_ClapLamps");
    auto* const lLamps = new QHBoxLayout(fLayoutClapLamps);
    lLamps->setContentsMargins(0, 4, 0, 4);
    lLamps->setSpacing(16);
    lLamps->addStretch();
    for (std::size_t lIndex = 0; lIndex < fClapLamps.size(); ++lIndex) {
        auto* const lLamp =
            new tRectangle(fLayoutClapLamps, fClapNormalColors.FillColor, fClapNormalColors.StrokeColor, 2, 10);
        lLamp->setObjectName(QString("Rectangle_Clap%1").arg(lIndex + 1));
        lLamp->setFixedSize(72, 36);
        lLamps->addWidget(lLamp);
        fClapLamps[lIndex] = lLamp;
    }
    lLamps->addStretch();
    return fLayoutClapLamps;
}

// The first page: the microphone, and the way to the help
QWidget* tMicTuningFrame::CreateMicrophonePage()
{
    fLayoutPage1 = MakeLayoutWidget(fRectangleMain, "Layout_Page1");
    auto* const lPage1 = new QHBoxLayout(fLayoutPage1);
    lPage1->setContentsMargins(0, 0, 0, 0);
    lPage1->setSpacing(24);
    fCtrlMicrophone = new tCtrlMicrophone(fLayoutPage1);
    fCtrlMicrophone->setObjectName("CtrlMicrophone");
    fCtrlMicrophone->setFixedSize(200, 200);
    lPage1->addWidget(fCtrlMicrophone);
    auto* const lHelpColumn = new QVBoxLayout;
    lHelpColumn->setSpacing(8);
    lHelpColumn->addStretch();
    fLabelHelp = MakeCentredLabel(fLayoutPage1, "Label_Help", 18, colors::cWhite, Qt::AlignLeft | Qt::AlignVCenter);
    fButtonHelp = LookButton(fLayoutPage1, "Button_Help", tButtonLook::Orange);
    SetFontSize(fButtonHelp, 18);
    fButtonHelp->setMinimumHeight(44);
    fButtonHelp->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(fButtonHelp, &QPushButton::clicked, this, [this] { Button_HelpClick(); });
    lHelpColumn->addWidget(fLabelHelp);
    lHelpColumn->addWidget(fButtonHelp);
    lHelpColumn->addSpacing(18);
    auto* const lHeadset = new QHBoxLayout;
    lHeadset->setSpacing(12);
    fImageHeadset = new QLabel(fLayoutPage1);
    fImageHeadset->setObjectName("Image_Headset");
    fImageHeadset->setPixmap(QPixmap::fromImage(BitmapLoadFromResource("AID_Headphones")));
    fImageHeadset->setFixedSize(48, 48);
    fImageHeadset->setScaledContents(true);
    fLabelHeadset =
        MakeCentredLabel(fLayoutPage1, "Label_Headset", 14, colors::cWhite, Qt::AlignLeft | Qt::AlignVCenter);
    fLabelHeadset->setWordWrap(true);
    lHeadset->addWidget(fImageHeadset);
    lHeadset->addWidget(fLabelHeadset, 1);
    lHelpColumn->addLayout(lHeadset);
    lHelpColumn->addStretch();
    lPage1->addLayout(lHelpColumn, 1);
    return fLayoutPage1;
}

// The second page: the device, the level, what was heard, and what to try
QWidget* tMicTuningFrame::CreateDevicePage()
{
    fLayoutPage2 = MakeLayoutWidget(fRectangleMain, "Layout_Page2");
    auto* const lPage2 = new QVBoxLayout(fLayoutPage2);
    lPage2->setContentsMargins(0, 0, 0, 0);
    lPage2->setSpacing(8);
    lPage2->addLayout(CreateDeviceRow());
    lPage2->addLayout(CreateLevelRow());
    lPage2->addWidget(CreateClapSensitivityRow());
    return fLayoutPage2;
}

QLayout* tMicTuningFrame::CreateDeviceRow()
{
    auto* const lDevice = new QHBoxLayout;
    lDevice->setSpacing(10);
    fLabelDevice = MakeCentredLabel(fLayoutPage2, "Label_Device", 14, colors::cWhite, Qt::AlignLeft | Qt::AlignVCenter);
    fComboBoxDeviceList = new QComboBox(fLayoutPage2);
    fComboBoxDeviceList->setObjectName("ComboBox_DeviceList");
    SetFontSize(fComboBoxDeviceList, 14);
    fComboBoxDeviceList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fComboBoxDeviceList->setMinimumContentsLength(16);
    connect(fComboBoxDeviceList, &QComboBox::currentTextChanged, this, [this](const QString& aName) {
        if (fIsUpdating || !gAudioInput || aName.isEmpty())
            return;
        gAudioInput->SetUserChosenDeviceName(aName);
        if (gClientSettings)
            gClientSettings->AudioInputDeviceName = gAudioInput->UserChosenDeviceName();
    });
    fButtonOSAudioSettings = LookButton(fLayoutPage2, "Button_OSAudioSettings", tButtonLook::Blue);
    SetFontSize(fButtonOSAudioSettings, 14);
    connect(fButtonOSAudioSettings, &QPushButton::clicked, this, [] { OSOpenSoundControlPanel(); });
    lDevice->addWidget(fLabelDevice);
    lDevice->addWidget(fComboBoxDeviceList, 1);
    lDevice->addWidget(fButtonOSAudioSettings);
    return lDevice;
}

QLayout* tMicTuningFrame::CreateLevelRow()
{
    auto* const lMiddle = new QHBoxLayout;
    lMiddle->setSpacing(18);
    auto* const lPeak = new tRectangle(fLayoutPage2, 0xFF1A2433, 0, 0, 8);
    lPeak->setObjectName("Rectangle_Peak");
    auto* const lPeakLayout = new QHBoxLayout(lPeak);
    lPeakLayout->setContentsMargins(10, 8, 10, 8);
    auto* const lBands = new QVBoxLayout;
    fLabelTooHigh = MakeCentredLabel(lPeak, "Label_TooHigh", 13, cTooHighColor, Qt::AlignRight | Qt::AlignTop);
    fLabelIdealVolume = MakeCentredLabel(lPeak, "Label_IdealVolume", 13, cLime, Qt::AlignRight | Qt::AlignVCenter);
    fLabelTooLow = MakeCentredLabel(lPeak, "Label_TooLow", 13, cTooLowColor, Qt::AlignRight | Qt::AlignBottom);
    lBands->addWidget(fLabelTooHigh);
    lBands->addWidget(fLabelIdealVolume);
    lBands->addWidget(fLabelTooLow);
    fLedMeter = new tCtrlLedMeter(lPeak);
    fLedMeter->setObjectName("LedMeter");
    fLedMeter->setFixedSize(22, 168);
    lPeakLayout->addLayout(lBands);
    lPeakLayout->addWidget(fLedMeter);
    lMiddle->addWidget(lPeak);
    fPitchLabels = MakeLayoutWidget(fLayoutPage2, "Layout_Pitch");
    auto* const lPitch = new QVBoxLayout(fPitchLabels);
    lPitch->setContentsMargins(0, 0, 0, 0);
    fLabelPitchTone = MakeCentredLabel(fPitchLabels, "Label_PitchTone", 72);
    fLabelPitchTone->setMinimumWidth(170);
    fLabelPitchFreq = MakeCentredLabel(fPitchLabels, "Label_PitchFreq", 16, colors::cSilver);
    lPitch->addStretch();
    lPitch->addWidget(fLabelPitchTone);
    lPitch->addWidget(fLabelPitchFreq);
    lPitch->addStretch();
    lMiddle->addWidget(fPitchLabels);
    fLabelSteps =
        MakeCentredLabel(fLayoutPage2, "Label_Steps", cStepsFontSize, colors::cWhite, Qt::AlignLeft | Qt::AlignVCenter);
    fLabelSteps->setWordWrap(true);
    fLabelSteps->setProperty("DesignedFontSize", cStepsFontSize);
    lMiddle->addWidget(fLabelSteps, 1);
    return lMiddle;
}

QWidget* tMicTuningFrame::CreateClapSensitivityRow()
{
    fRectangleClapSensitivity = MakeLayoutWidget(fLayoutPage2, "Rectangle_ClapSensitivity");
    auto* const lSensitivity = new QHBoxLayout(fRectangleClapSensitivity);
    lSensitivity->setContentsMargins(0, 0, 0, 0);
    lSensitivity->setSpacing(10);
    fLabelClapSensitivity = MakeCentredLabel(fRectangleClapSensitivity, "Label_ClapSensitivity", 14, colors::cWhite,
                                             Qt::AlignLeft | Qt::AlignVCenter);
    fLabelClapSensLow = MakeCentredLabel(fRectangleClapSensitivity, "Label_ClapSensLow", 13, colors::cSilver);
    fTrackBarClapSensitivity = new QSlider(Qt::Horizontal, fRectangleClapSensitivity);
    fTrackBarClapSensitivity->setObjectName("TrackBar_ClapSensitivity");
    fTrackBarClapSensitivity->setRange(0, tAudioRhythmDetect::cMaxClapSensitivity);
    fTrackBarClapSensitivity->setSingleStep(1);
    fTrackBarClapSensitivity->setPageStep(1);
    fTrackBarClapSensitivity->setTickPosition(QSlider::TicksBelow);
    fTrackBarClapSensitivity->setValue(2);
    connect(fTrackBarClapSensitivity, &QSlider::valueChanged, this, [this](int aValue) {
        if (!fIsUpdating && gAudioInput)
            gAudioInput->RhythmDetect().SetClapSensitivity(aValue);
    });
    fLabelClapSensHi = MakeCentredLabel(fRectangleClapSensitivity, "Label_ClapSensHi", 13, colors::cSilver);
    lSensitivity->addWidget(fLabelClapSensitivity);
    lSensitivity->addWidget(fLabelClapSensLow);
    lSensitivity->addWidget(fTrackBarClapSensitivity, 1);
    lSensitivity->addWidget(fLabelClapSensHi);
    return fRectangleClapSensitivity;
}

void tMicTuningFrame::DoLanguageLoaded()
{
    fLabelTitle->setText(ProgStr(str::PrefShowMicWizard));
    fButtonHelp->setText(ProgStr(str::MicHelpButton));
    fLabelHelp->setText(ProgStr(str::MicHelpQuestion));
    fLabelDevice->setText(ProgStr(str::PrefDevice));
    fLabelTooHigh->setText(ProgStr(str::VolumeTooHigh));
    fLabelIdealVolume->setText(ProgStr(str::VolumeIdeal));
    fLabelTooLow->setText(ProgStr(str::VolumeTooLow));
    fLabelHeadset->setText(ProgStr(str::MicHeadsetHint));
    fButtonOSAudioSettings->setText(ProgStr(str::OpenSoundSettings) + "...");
    fLabelClapSensHi->setText(ProgStr(str::ClapSensitivityHigh));
    fLabelClapSensLow->setText(ProgStr(str::ClapSensitivityLow));
    fLabelClapSensitivity->setText(ProgStr(str::ClapSensitivityCaption));
    fLabelSkip->setText(
        ProgStr(fConfigMode == tMicWizardConfigMode::mcmLessonIntro ? str::ProgressCancel : str::Close));
    if (fShowing) {
        fLabelAskForAction->setText(fIsPercussiveMode ? ProgStr(str::MicAskClap, tClapRhythmCheck::cClapCount)
                                                      : ProgStr(str::MicAskSing));
        UpdateStateTexts();
    }
}

void tMicTuningFrame::CreateShow(QWidget* aParent, bool aPercussive, bool aSetActiveWhenClosed,
                                 tMicWizardConfigMode aConfigMode)
{
    Guarded("tMicTuningFrame.CreateShow", [&] {
        // A close whose late step is still pending belongs to the previous showing: it must not undo this one
        fCloseStep.CancelAll();
        fPageStep.CancelAll();
        fPermission.CancelAll();
        if (fAnimation)
            fAnimation->stop();
        Unhook();
        fShownOver = fMainWindow.VMMain().WindowShowingMain();
        fShownOverChanges = fMainWindow.VMMain().MainViewChanges();
        fMainWindow.ShowWindowAction(tWindowShowing::wsMicrophoneWizard, true, tWindowShowingAction::wsaNone, {});
        fSetActiveWhenClosed = aSetActiveWhenClosed;
        fConfigMode = aConfigMode;
        if (aParent && fRectangleMain->parentWidget() != aParent)
            fRectangleMain->setParent(aParent);
        fIsPercussiveMode = aPercussive;
        fIsUpdating = true;
        fShowing = true;
        gAudioInputOwnerID = 0;  // no exercise reacts to what the wizard hears
        DoLanguageLoaded();
        FillDeviceList();
        fLedMeter->SetValue(0);
        fLabelPitchTone->setText("--");
        fLabelPitchFreq->clear();
        Hook();
        fCtrlMicrophone->SetClapInputMode(aPercussive);
        fLayoutClapLamps->setVisible(aPercussive);
        if (aPercussive)
            SetUpClaps();
        else
            SetUpPitch();
        ShowPage(aConfigMode != tMicWizardConfigMode::mcmLessonIntro, true);
        fIsUpdating = false;
        fRectangleMain->show();
        fRectangleMain->raise();
    });
}

void tMicTuningFrame::FillDeviceList()
{
    fComboBoxDeviceList->clear();
    if (!gAudioInput)
        return;
    fComboBoxDeviceList->addItems(gAudioInput->ListDevices());
    fComboBoxDeviceList->setCurrentIndex(fComboBoxDeviceList->findText(gAudioInput->DeviceName()));
}

void tMicTuningFrame::SetUpPitch()
{
    fLabelAskForAction->setText(ProgStr(str::MicAskSing));
    fStablePitchDetector = std::make_unique<tStablePitchDetect>(cPitchBufferSize, -1);
    fLastPitchShowedTimestamp = 0;
    if (gAudioInput) {
        gAudioInput->SetOnPitchData([this](const tArrayOfPitchData& aItems) { DoPitchData(aItems); });
        gAudioInput->StartAudioCheckPermission(
            tAudioProcessingType::aptPitchRealTime,
            fPermission.Bind([this](tAudioInputPermission aPermission) { DoPermission(aPermission); }));
    }
}

void tMicTuningFrame::SetUpClaps()
{
    fLabelAskForAction->setText(ProgStr(str::MicAskClap, tClapRhythmCheck::cClapCount));
    fClapCheck.Clear();
    fTrackBarClapSensitivity->setValue(gAudioInput ? gAudioInput->RhythmDetect().ClapSensitivity() : 2);
    LightClapLamp(-1);
    if (gAudioInput) {
        gAudioInput->RhythmDetect().SetOnClapDetected2([this](int aTimeStamp) { DoClapDetected(aTimeStamp); });
        gAudioInput->StartAudioCheckPermission(
            tAudioProcessingType::aptClaps,
            fPermission.Bind([this](tAudioInputPermission aPermission) { DoPermission(aPermission); }));
    }
}

void tMicTuningFrame::DoPermission(tAudioInputPermission aPermission)
{
    if (aPermission == fMicPermissionState)
        return;
    fMicPermissionState = aPermission;
    UpdateStateTexts();
}

void tMicTuningFrame::UpdateStateTexts()
{
    using enum tAudioInputPermission;
    const bool lPreferences = fConfigMode == tMicWizardConfigMode::mcmPreferences;
    QString lSubTitle;
    if (fMicPermissionState != aipNotSupported && fMicPermissionState != aipGranted)
        lSubTitle = tAudioInputApi::GetNoMicPermissionStr(lPreferences) + cLineBreak + cLineBreak;
    else if (!lPreferences)
        lSubTitle = fIsPercussiveMode ? ProgStr(str::MicCheckClaps) + ' ' + ProgStr(str::MicCheckClapsHow)
                                      : ProgStr(str::MicCheckPitch) + ' ' + ProgStr(str::MicCheckPitchHow);
    fLabelSubTitle->setText(lSubTitle.trimmed());
    fLabelSubTitle->setVisible(!lSubTitle.trimmed().isEmpty());

    QString lSteps = ProgStr(str::MicStepsHeader) + cLineBreak;
    if (fIsPercussiveMode)
        lSteps += ProgStr(str::MicStepClapDevice) + cLineBreak + cLineBreak + ProgStr(str::MicStepMeter) + cLineBreak
                  + ProgStr(str::MicStepClapSettings) + ' ' + ProgStr(str::MicStepUnmute) + cLineBreak + cLineBreak
                  + ProgStr(str::MicStepSensitivity) + cLineBreak + ProgStr(str::MicStepSensitivityLess);
    else
        lSteps += ProgStr(str::MicStepPitchDevice) + cLineBreak + cLineBreak + ProgStr(str::MicStepMeter) + cLineBreak
                  + ProgStr(str::MicStepPitchSettings) + ' ' + ProgStr(str::MicStepUnmute);
    // Qt breaks lines at a line feed; the carriage returns are the stored form of a break
    fLabelSteps->setText(QString(lSteps).remove('\r'));
    const int lDesigned = fLabelSteps->property("DesignedFontSize").toInt();
    SetFontSize(fLabelSteps, lSteps.size() <= cLongSteps ? lDesigned : lDesigned - 2);
}

bool tMicTuningFrame::IsSecondPageShown() const
{
    return fLayoutPage2->isVisibleTo(fRectangleMain);
}

void tMicTuningFrame::ShowPage(bool aSecond, bool aPlace)
{
    fLayoutPage1->setVisible(!aSecond);
    fLayoutPage2->setVisible(aSecond);
    fLabelSkip->setVisible(aSecond || !fButtonHelp->isVisibleTo(fRectangleMain));
    fPitchLabels->setVisible(!fIsPercussiveMode);
    fRectangleClapSensitivity->setVisible(fIsPercussiveMode);
    UpdateStateTexts();
    SetSuccessMark(false);
    FitHeight(aPlace);
}

int tMicTuningFrame::PageHeight() const
{
    QLayout* const lLayout = fRectangleMain->layout();
    lLayout->invalidate();
    return lLayout->hasHeightForWidth() ? lLayout->totalHeightForWidth(cWidth) : lLayout->totalSizeHint().height();
}

void tMicTuningFrame::FitHeight(bool aPlace)
{
    const QWidget* const lArea = fRectangleMain->parentWidget();
    const bool lInArea = lArea && lArea != this;
    int lHeight = PageHeight();
    if (lInArea)
        lHeight = std::min(lHeight, lArea->height());
    fRectangleMain->resize(std::min(cWidth, lInArea ? lArea->width() : cWidth), lHeight);
    if (lInArea && aPlace)
        ParentPositionChanged(lArea->rect());
}

void tMicTuningFrame::ParentPositionChanged(const QRect& aParentBounds)
{
    if (fAnimation && fAnimation->state() == QAbstractAnimation::Running)
        return;  // it ends where this would place it
    const int lWidth = std::min(cWidth, aParentBounds.width());
    const int lHeight = std::min(fRectangleMain->height(), aParentBounds.height());
    fRectangleMain->setGeometry(static_cast<int>((aParentBounds.width() - lWidth) * 0.5),
                                aParentBounds.height() - lHeight, lWidth, lHeight);
}

void tMicTuningFrame::Button_HelpClick()
{
    if (!fShowing || IsSecondPageShown())
        return;
    const QWidget* const lArea = fRectangleMain->parentWidget();
    const int lBottom = lArea ? lArea->height() : fRectangleMain->geometry().bottom() + 1;
    // Down until only the heading shows, then the help page comes up in full, its bottom edge staying put
    const QWidget* const lHeading = fLayoutClapLamps->isVisible() ? fLayoutClapLamps : fLabelAskForAction;
    AnimateTop(lBottom - lHeading->geometry().bottom(), [this, lBottom] {
        ShowPage(true, false);
        const int lTop = lBottom - fRectangleMain->height();
        fPageStep.After(10, [this, lTop] { AnimateTop(lTop, {}); });
    });
}

void tMicTuningFrame::AnimateTop(int aTo, const std::function<void()>& aOnFinished)
{
    if (fAnimation) {
        fAnimation->stop();
        fAnimation->deleteLater();
    }
    fAnimation = new QPropertyAnimation(fRectangleMain, "pos", this);
    fAnimation->setObjectName("FloatAnimation_Position");
    fAnimation->setDuration(cAnimationMs);
    fAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    fAnimation->setStartValue(fRectangleMain->pos());
    fAnimation->setEndValue(QPoint(fRectangleMain->x(), aTo));
    connect(fAnimation, &QPropertyAnimation::finished, this, [this, aOnFinished] {
        if (fAnimation)
            fAnimation->deleteLater();
        if (aOnFinished)
            aOnFinished();
    });
    fAnimation->start();
}

void tMicTuningFrame::FinishAnimation()
{
    if (fAnimation && fAnimation->state() == QAbstractAnimation::Running)
        fAnimation->setCurrentTime(fAnimation->duration());
}

void tMicTuningFrame::SetSuccessMark(bool aSuccess)
{
    // Shown or not, the mark keeps its place, so that nothing moves when it comes
    fLabelCheckMark->setText(aSuccess ? QString::fromUtf8("\u2713") : QString());
    SetTextColor(fLabelAskForAction, aSuccess ? cLime : colors::cWhite);
    SetTextColor(fLabelPitchTone, aSuccess ? cLime : colors::cWhite);
}

void tMicTuningFrame::LightClapLamp(int aLamp)
{
    fCurrentClapLamp = aLamp;
    for (int lIndex = 0; lIndex < static_cast<int>(fClapLamps.size()); ++lIndex) {
        const tRectColorDefine& lColors = lIndex == aLamp ? fClapSelectColors : fClapNormalColors;
        fClapLamps[lIndex]->SetFill(lColors.FillColor);
        fClapLamps[lIndex]->SetStroke(lColors.StrokeColor, 2);
    }
}

void tMicTuningFrame::Hook()
{
    if (!gAudioInput)
        return;
    gAudioInput->SetOnPeakMeter2([this](int aPeakDB) { DoPeakMeter(aPeakDB); });
    // The device's own notice of plugged devices belongs to the kernel, which passes it on to everybody
    fDevicesChanged = tGUINotify::AddNotifyEvent(
        [this](tGUINotifyEventType aEvent) {
            if (aEvent != tGUINotifyEventType::gnyAudioDevicesChanged)
                return;
            fIsUpdating = true;
            FillDeviceList();
            fIsUpdating = false;
        },
        "tMicTuningFrame.CreateShow");
}

void tMicTuningFrame::Unhook()
{
    fDevicesChanged = {};
    if (!gAudioInput)
        return;
    gAudioInput->SetOnPitchData({});
    gAudioInput->SetOnPeakMeter2({});
    gAudioInput->RhythmDetect().SetOnClapDetected2({});
}

void tMicTuningFrame::DoPeakMeter(int aPeakDB)
{
    if (!fShowing)
        return;
    fLedMeter->SetValue(PeakToMeterValue(aPeakDB));
    if (!fIsPercussiveMode)
        fCtrlMicrophone->DoPeakValueChanged(aPeakDB);
}

void tMicTuningFrame::DoPitchData(const tArrayOfPitchData& aItems)
{
    if (!fShowing || !fStablePitchDetector || aItems.empty())
        return;
    Guarded("tMicTuningFrame.DoPitchData", [&] {
        fStablePitchDetector->AddPitchData(aItems);
        const bool lStable = fStablePitchDetector->IsStablePitch();
        SetSuccessMark(lStable);
        if (lStable && fConfigMode == tMicWizardConfigMode::mcmLessonIntro) {
            fKernel.SetMicWizShownWithSuccess(false);
            Close(true);
            return;
        }
        const int lTimeStamp = aItems.front().Timestamp;
        if (lTimeStamp - fLastPitchShowedTimestamp <= cPitchShowMs || !fLabelPitchTone->isVisibleTo(fRectangleMain))
            return;
        fLastPitchShowedTimestamp = lTimeStamp;
        const double lFrequency = fStablePitchDetector->GetImmediatePitch();
        if (lFrequency > cNoPitchHz && gAudioInput) {
            int lCents = 0;
            const int lTone = gAudioInput->PitchDetect().FreqToMidi(lFrequency, lCents);
            fLabelPitchTone->setText(gTonesNaming.GetStdToneNameWoctave(lTone, true));
            fLabelPitchFreq->setText(ProgStr(str::PitchFrequency, QString::number(lFrequency, 'f', 1)));
        } else {
            fLabelPitchTone->setText("--");
            fLabelPitchFreq->clear();
        }
    });
}

void tMicTuningFrame::DoClapDetected(int aTimeStamp)
{
    if (!fShowing)
        return;
    fCtrlMicrophone->DoClapDetected();
    LightClapLamp((fCurrentClapLamp + 1) % static_cast<int>(fClapLamps.size()));
    const bool lEven = fClapCheck.AddClap(aTimeStamp);
    if (fClapCheck.Count() < tClapRhythmCheck::cClapCount)
        return;
    SetSuccessMark(lEven);
    if (lEven) {
        fKernel.SetMicWizShownWithSuccess(true);
        Close(true);
    }
}

void tMicTuningFrame::Close(bool aDelayed)
{
    if (!fShowing)
        return;  // data that was queued before the close must not close it again
    fShowing = false;
    Guarded("tMicTuningFrame.Close", [&] {
        // Also when its device has gone: the recording would come back with the device, for nobody
        if (gAudioInput)
            gAudioInput->Stop();
        if (fIsPercussiveMode && gSettings && gAudioInput)
            gSettings->D.Wave.RhythmSensitiv = static_cast<std::uint8_t>(gAudioInput->RhythmDetect().ClapSensitivity());
    });
    fPageStep.CancelAll();
    fCloseStep.CancelAll();
    // A success stays in view until the exercise goes on, so that no click meets the exercise still paused
    const auto lHide = [this] {
        Guarded("tMicTuningFrame.Close", [&] {
            fMainWindow.ShowWindowAction(tWindowShowing::wsMicrophoneWizard, false, tWindowShowingAction::wsaNone, {});
        });
    };
    if (!aDelayed)
        lHide();
    fCloseStep.After((aDelayed ? cSuccessShownMs : 0) + cCloseStepMs, [this, aDelayed, lHide] {
        if (aDelayed)
            lHide();
        CloseStep();
    });
}

void tMicTuningFrame::CloseStep()
{
    Guarded("tMicTuningFrame.Close", [&] {
        Unhook();
        fStablePitchDetector.reset();
        fMainWindow.HideMicTuningWizard([this] {
            tExerciseList& lExercises = fKernel.Exercises();
            // The exercise starts where the student still is: on its screen, or over the view that asked for the
            // check and is sliding away to it. One who has gone on to an introduction, a setup or home since, or
            // has left the view that asked and opened it again, leaves what is selected there to its own Begin
            const tVMMain& lVM = fMainWindow.VMMain();
            const tWindowShowing lShowing = lVM.WindowShowingMain();
            const bool lStillOver = lShowing == fShownOver && lVM.MainViewChanges() == fShownOverChanges;
            if (fSetActiveWhenClosed && lExercises.Selected()
                && lExercises.SelectedState() == tExerciseState::esSelectedPaused
                && (lShowing == tWindowShowing::wsExercise || lStillOver))
                lExercises.SetSelectedState(tExerciseState::esSelectedActive);
            else if (fConfigMode == tMicWizardConfigMode::mcmPreferences)
                tGUINotify::NotifyAll(tGUINotifyEventType::gnyRecordingStateChanged);
        });
    });
}

// Screen

tMicWizardScreen::tMicWizardScreen(tKelKernel& aKernel, iMainWindow& aMainWindow)
    : fFrame(std::make_unique<tMicTuningFrame>(aKernel, aMainWindow))
{
}

tMicWizardScreen::~tMicWizardScreen() = default;

QWidget* tMicWizardScreen::Panel()
{
    return fFrame->Panel();
}

void tMicWizardScreen::Show(const tScreenShowArgs& aArgs)
{
    fFrame->CreateShow(fFrame->Panel()->parentWidget(), aArgs.Percussive, aArgs.SetActiveWhenClosed, aArgs.MicMode);
}

void tMicWizardScreen::ParentPositionChanged(const QRect& aArea)
{
    fFrame->ParentPositionChanged(aArea);
}

void RegisterMicWizardScreen()
{
    RegisterHostedScreen(tHostedScreen::hsMicWizard, [](iMainWindow& aMainWindow) -> std::unique_ptr<iHostedScreen> {
        if (gKelKernel == nullptr)
            return nullptr;
        return std::make_unique<tMicWizardScreen>(*gKelKernel, aMainWindow);
    });
}
