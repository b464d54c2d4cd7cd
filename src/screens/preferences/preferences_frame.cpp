#include "screens/preferences/preferences_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/buttons/skin_button.h"
#include "controls/inputs/stepper.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/catalog/course_icons.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "questions/strings.h"
#include "screens/common/rectangle.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"
#include "users/accounts/base_user.h"
#include "users/settings/profiles.h"
#include "users/strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

using enum tPrefSettingID;

constexpr int cMasterWidth = 400;
constexpr int cMasterItemHeight = 44;
constexpr int cTopBarHeight = 40;
constexpr int cMarkerWidth = 6;
constexpr int cCheckRowHeight = 24;
constexpr int cControlRowHeight = 29;
constexpr int cComboWidth = 200;
constexpr int cStepperWidth = 150;
constexpr int cShortHeaderLength = 70;
constexpr int cHomeRowHeight = 36;
constexpr int cMeterLowDB = -65;
constexpr int cLampSize = 12;
constexpr int cMidiActivityFull = 100;
constexpr int cMidiActivityStep = 10;
constexpr tAlphaColor cDetailFill = 0xFFFBFBFB;
constexpr tAlphaColor cTopBarFill = 0xFFF0F0F0;
constexpr tAlphaColor cWhiteSmoke = 0xFFF5F5F5;
constexpr tAlphaColor cDodgerBlue = 0xFF1E90FF;
constexpr char cSettingProperty[] = "PrefSettingID";

constexpr std::array cDeveloperBoxes{DeveloperUseDX,
                                     DeveloperUseDXInDX9Mode,
                                     DeveloperUseDXSoftware,
                                     DeveloperUseDirect2D,
                                     DeveloperUseGDIPlusClearType,
                                     DeveloperUseGPUCanvas,
                                     DeveloperUseMetal,
                                     DeveloperUseSkia,
                                     DeveloperUseSkiaRaster,
                                     DeveloperUseVulkan,
                                     DeveloperUseMeasureLatency,
                                     DeveloperUseSamplerate48000};

QColor ToColor(tAlphaColor aColor)
{
    return QColor::fromRgba(aColor);
}

/// The colour a part of the way from off to on.
tAlphaColor FadedLampColor(int aPercent)
{
    const auto lPart = [aPercent](int aShift) {
        const int lOff = (tMidiActivityLamp::cOffColor >> aShift) & 0xFF;
        const int lOn = (tMidiActivityLamp::cOnColor >> aShift) & 0xFF;
        return static_cast<tAlphaColor>(lOff + Round((lOn - lOff) * aPercent / 100.0)) << aShift;
    };
    return 0xFF000000 | lPart(16) | lPart(8) | lPart(0);
}

}  // namespace

// Rows

tListBoxItemPreferences::tListBoxItemPreferences(tListBox* aListBox, tPrefSettingID aSettingID, int aOptionValue)
    : tListBoxItemSubControls(aListBox, false, false, aOptionValue), fSettingID(aSettingID)
{
    SetTag(+aSettingID);
}

tMidiActivityLamp::tMidiActivityLamp(QWidget* aParent) : QWidget(aParent)
{
    resize(cLampSize, cLampSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void tMidiActivityLamp::SetFill(tAlphaColor aFill)
{
    if (fFill == aFill)
        return;
    fFill = aFill;
    update();
}

void tMidiActivityLamp::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(ToColor(0xFF808080), 1));
    lPainter.setBrush(ToColor(fFill));
    lPainter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The frame

tPreferencesFrame::tPreferencesFrame(QWidget* aParent)
    : QWidget(aParent), fVMPreferences(std::make_unique<tVMPreferences>())
{
    setObjectName("tPreferencesFrame");
    resize(900, 700);
    fRectangleMain = new tRectangle(this, colors::cWhite);
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->SetClientAligned(true);
    fRectangleMain->setPalette(LightPalette());
    auto* lColumns = new QHBoxLayout(fRectangleMain);
    lColumns->setContentsMargins(0, 0, 0, 0);
    lColumns->setSpacing(0);

    fListBoxMasterList = new tListBox(fRectangleMain);
    fListBoxMasterList->setObjectName("ListBox_MasterList");
    fListBoxMasterList->setFixedWidth(cMasterWidth);
    fListBoxMasterList->setFocusPolicy(Qt::NoFocus);
    fListBoxMasterList->SetDefaultItemStyle(tListItemStyle::BottomDetail);
    lColumns->addWidget(fListBoxMasterList);
    fRectangleSelectedItem = new tRectangle(fRectangleMain, cDodgerBlue);
    fRectangleSelectedItem->setObjectName("Rectangle_SelectedItem");
    fRectangleSelectedItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    fRectangleSelectedItem->hide();

    auto* lBorder = new tRectangle(fRectangleMain, cWhiteSmoke);
    lBorder->setFixedWidth(1);
    lColumns->addWidget(lBorder);
    auto* lDetail = new tRectangle(fRectangleMain, cDetailFill);
    lDetail->setObjectName("Rectangle_Detail");
    lColumns->addWidget(lDetail, 1);
    auto* lRows = new QVBoxLayout(lDetail);
    lRows->setContentsMargins(0, 0, 0, 0);
    lRows->setSpacing(0);
    auto* lTopBar = new tRectangle(lDetail, cTopBarFill);
    lTopBar->setObjectName("Rectangle_DetailTopBar");
    lTopBar->setFixedHeight(cTopBarHeight);
    auto* lTopLayout = new QVBoxLayout(lTopBar);
    lTopLayout->setContentsMargins(10, 0, 10, 2);
    fLabelDetailTitle = new QLabel(lTopBar);
    fLabelDetailTitle->setObjectName("Label_DetailTitle");
    fLabelDetailTitle->setTextFormat(Qt::PlainText);
    fLabelDetailTitle->setAlignment(Qt::AlignCenter);
    SetFontSize(fLabelDetailTitle, 20);
    lTopLayout->addWidget(fLabelDetailTitle, 0, Qt::AlignBottom);
    lRows->addWidget(lTopBar);
    fListBoxDetail = new tListBox(lDetail);
    fListBoxDetail->setObjectName("ListBox_Detail");
    fListBoxDetail->setFocusPolicy(Qt::NoFocus);
    fListBoxDetail->SetDefaultItemStyle(tListItemStyle::Separated);
    lRows->addWidget(fListBoxDetail, 1);

    fLanguageLoaded = tProgStr::AddNotifyMeOnLoad(
        [this] {
            // The texts change, the edits in progress stay.
            if (fListeningToDevices) {
                BuildMasterList();
                RefreshSummaries();
            }
        },
        "tPreferencesFrame.Create");
}

tPreferencesFrame::~tPreferencesFrame()
{
    StopMidiActivity();
    StopAudioPeakProgress();
    if (fListeningToDevices && gMidiDevices)
        gMidiDevices->SetOnDevicesChanged({});
}

void tPreferencesFrame::CreateShow(QWidget* aParent, int aCategory)
{
    if (!aParent) {
        WarnInternal("tPreferencesFrame.CreateShow: aParent not TComponent");
        return;
    }
    fRectangleMain->SetClientAligned(false);
    fRectangleMain->setParent(aParent);
    fRectangleMain->SetClientAligned(true);
    fRectangleMain->show();
    fRectangleMain->raise();
    fMasterItemSelected = aCategory;
    ShowSettings();
}

void tPreferencesFrame::TakeBack()
{
    fRectangleMain->SetClientAligned(false);
    fRectangleMain->setParent(this);
    fRectangleMain->SetClientAligned(true);
}

int tPreferencesFrame::ShownCategory() const
{
    return fListBoxMasterList->Tag();
}

void tPreferencesFrame::ShowSettings()
{
    fVMPreferences->PrepareToShow();
    BuildMasterList();
    RefreshSummaries();
    if (!fListeningToDevices && gMidiDevices)
        gMidiDevices->SetOnDevicesChanged([this] {
            if (ShownCategory() == +GRPMidiDevices)
                BuildDetailList();
        });
    fListeningToDevices = true;
    fNotification = tGUINotify::AddNotifyEvent(
        [this](tGUINotifyEventType aEvent) { OnNotify(static_cast<int>(aEvent)); }, "tPreferencesFrame.ShowSettings");
}

void tPreferencesFrame::BuildMasterList()
{
    // The marker lives in a row: it must not go with the rows.
    fRectangleSelectedItem->setParent(fRectangleMain);
    fRectangleSelectedItem->hide();
    fListBoxMasterList->Clear();
    fListBoxMasterList->SetTag(0);
    tListBoxItem* lChosen = nullptr;
    const auto lAddHeader = [this](const QString& aText) {
        tListBoxItem* const lHeader = fListBoxMasterList->AddItem(aText, -1);
        lHeader->SetStyle(tListItemStyle::Header);
        lHeader->SetSelectable(false);
        lHeader->SetHeight(aText.isEmpty() ? 20 : 30);
    };
    const auto lAddCategories = [&](std::initializer_list<tPrefSettingID> aCategories) {
        for (const tPrefSettingID lID : aCategories) {
            tListBoxItem* const lItem = fListBoxMasterList->AddItem(fVMPreferences->GetSettingIDTitleStr(lID), +lID);
            lItem->SetStyle(tListItemStyle::BottomDetail);
            lItem->SetHeight(cMasterItemHeight);
            const QPointer<tListBoxItem> lClicked = lItem;
            connect(lItem, &tListBoxItem::OnClick, this, [this, lClicked] {
                // The list finishes its own handling of the click first.
                fCategoryChange.After(cClickDelayMs, [this, lClicked] {
                    if (lClicked)
                        ListBox_MasterListChange(lClicked);
                });
            });
            if (+lID == fMasterItemSelected)
                lChosen = lItem;
        }
    };
    lAddCategories({VocalRange, GRPStaff, TransposingInstrument, HomeScreen, GRPOptions});
    lAddHeader(ProgStr(str::PrefSoundHeader));
    lAddCategories({PrimaryProfile, GRPKeyboardSettings, GRPFingerboardSettings, GRPProfileMetronome, GRPProfileClap,
                    GRPMidiDevices, GRPRemoteControl, GRPAudio});
    lAddHeader({});
    lAddCategories({GRPResetApp, Developer, About});
    if (lChosen)
        ListBox_MasterListChange(lChosen);
}

void tPreferencesFrame::MoveSelectionMarker(tListBoxItem* aItem)
{
    fRectangleSelectedItem->setParent(aItem);
    fRectangleSelectedItem->setGeometry(0, 0, cMarkerWidth, aItem->height() - 1);
    fRectangleSelectedItem->show();
    fRectangleSelectedItem->raise();
}

void tPreferencesFrame::ListBox_MasterListChange(tListBoxItem* aItem)
{
    Guarded("tPreferencesFrame.ListBox_MasterListChange", [&] {
        if (!aItem || aItem->ListBox() != fListBoxMasterList || aItem->Tag() <= cFirstPrefSettingID) {
            WarnInternal("tPreferencesFrame.ListBox_MasterListChange: Sender not TListBoxItem");
            return;
        }
        fListBoxMasterList->SetTag(aItem->Tag());
        fMasterItemSelected = aItem->Tag();
        fListBoxMasterList->SetSelected(aItem);
        MoveSelectionMarker(aItem);
        fLabelDetailTitle->setText(aItem->Text());
        BuildDetailList();
    });
}

void tPreferencesFrame::RefreshSummaries()
{
    for (tListBoxItem* const lItem : fListBoxMasterList->Items()) {
        if (lItem->Tag() <= cFirstPrefSettingID)
            continue;
        const QString lSummary = fVMPreferences->GetSettingIDSettingStr(PrefSettingID(lItem->Tag()));
        if (lSummary != lItem->Detail())
            lItem->SetDetail(lSummary);
    }
}

void tPreferencesFrame::BuildDetailList()
{
    StopMidiActivity();
    StopAudioPeakProgress();
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fListBoxDetail->Clear();
        AddCategoryRows(PrefSettingID(ShownCategory()));
    }
    const int lCategory = ShownCategory();
    if (lCategory == +VocalRange || lCategory == +TransposingInstrument) {
        for (tListBoxItemPreferences* const lRow : fListBoxDetail->ItemsOfType<tListBoxItemPreferences>()) {
            if (lRow->RadioButton() && lRow->RadioButton()->isChecked())
                fListBoxDetail->ScrollToItem(lRow);
        }
    }
    if (fAudioPeakProgress && gAudioInput) {
        if (gAudioInput->IsRecording())
            gAudioInput->Stop();
        gAudioInputOwnerID = 0;
        gAudioInput->Start(tAudioProcessingType::aptNone, true);
    }
    if (fMidiActivityProgress && gMidiDevices)
        gMidiDevices->Input().Start(cMidiInPreferences);
}

tListBoxItemPreferences* tPreferencesFrame::DetailRow(tPrefSettingID aID, int aOptionValue) const
{
    for (tListBoxItemPreferences* const lRow : fListBoxDetail->ItemsOfType<tListBoxItemPreferences>()) {
        if (lRow->SettingID() == aID && (aOptionValue < 0 || lRow->EnumValue() == aOptionValue))
            return lRow;
    }
    return nullptr;
}

// The rows of each category

void tPreferencesFrame::AddCategoryRows(tPrefSettingID aCategory)
{
    switch (aCategory) {
    case VocalRange: AddVocalRangeRows(); break;
    case GRPStaff: AddStaffRows(); break;
    case TransposingInstrument:
        AddHeader(ProgStr(str::PrefTransposingHeader), false, 60);
        for (int lValue = 12; lValue >= -26; --lValue)
            AddRadio(TransposingInstrument, lValue);
        break;
    case HomeScreen:
        AddHeader(ProgStr(str::HomeScreenPreferences));
        AddHomeScreenRows();
        AddHeader(ProgStr(str::SetupOptions));
        AddCheckBox(ResumeTrainingMode);
        AddHeader(ProgStr(str::PrefHomeScreenFooter), true);
        break;
    case GRPOptions: AddOptionsRows(); break;
    case PrimaryProfile:
        for (int lValue = Ord(tSoundProfileID::spPiano); lValue <= Ord(tSoundProfileID::spBanjo); ++lValue)
            AddRadio(PrimaryProfile, lValue);
        break;
    case GRPKeyboardSettings:
        AddDeviceHeader(KeyboardInstrument);
        AddCombo(KeyboardInstrument);
        AddStepper(KeyboardAttack, 1, 127, 1, cStepperWidth);
        AddStepper(KeyboardChannel, 1, 16, 1, cStepperWidth);
        break;
    case GRPFingerboardSettings: AddFingerboardRows(); break;
    case GRPProfileMetronome: AddMetronomeRows(); break;
    case GRPProfileClap: AddClapRows(); break;
    case GRPMidiDevices: AddMidiDeviceRows(); break;
    case GRPAudio: AddAudioRows(); break;
    case GRPRemoteControl: AddRemoteRows(); break;
    case GRPResetApp: AddResetRows(); break;
    case About: AddAboutRows(); break;
    case Developer: AddDeveloperRows(); break;
    default: break;
    }
}

void tPreferencesFrame::AddStaffRows()
{
    AddHeader(ProgStr(str::PrefMusicFontHeader));
    AddRadio(StaffJazzFont, 0);
    AddRadio(StaffJazzFont, 1);
    AddHeader(ProgStr(str::PrefNoteSpacingHeader));
    for (const tStaffTimeNotationMode lMode :
         {tStaffTimeNotationMode::tnTimeProportional, tStaffTimeNotationMode::tnPropFixed2,
          tStaffTimeNotationMode::tnFixedSpace})
        AddRadio(StaffNoteSpacing, Ord(lMode));
    AddHeader({});
    AddCheckBox(StaffMouseAccidentals);
}

void tPreferencesFrame::AddOptionsRows()
{
    const QString lMilliseconds = "%d " + ProgStr(str::PrefMilliseconds);
    AddCheckBox(SoundEffects);
    AddHeader({});
    AddCombo(Language, false, 16);
    AddHeader(ProgStr(str::PrefAutoInsertHeader));
    AddStepper(AutoInsertToneDelay, 600, 4000, 100, cStepperWidth, lMilliseconds);
    AddHeader(ProgStr(str::PrefAutoInsertFooter), true, 80);
    AddHeader(ProgStr(str::PrefLatencyHeader));
    AddStepper(LatencyCompensateBuiltin, 0, 400, 10, cStepperWidth, lMilliseconds);
    AddHeader(ProgStr(str::PrefCloudServerHeader));
    AddCheckBox(AltCloudURL);
    AddHeader(ProgStr(str::PrefAltCloudFooter), true);
}

void tPreferencesFrame::AddFingerboardRows()
{
    tVMPreferences& lVM = *fVMPreferences;
    AddCombo(StringProfile);
    QString lDevice;
    if (lVM.GetProfileMidiDeviceStr(FingerboardInstrument, lDevice))
        AddHeader(lDevice);
    else
        AddHeader({});
    AddCombo(FingerboardInstrument);
    AddStepper(FingerboardAttack, 1, 127, 1, cStepperWidth);
    AddStepper(FingerboardChannel, 1, 16, 1, cStepperWidth);
    AddHeader(lVM.GetSettingIDTitleStr(FingerboardColor));
    AddRadio(FingerboardColor, 0);
    AddRadio(FingerboardColor, 1);
    AddHeader({});
    AddCheckBox(FingerboardLefthanded);
}

void tPreferencesFrame::AddMetronomeRows()
{
    AddDeviceHeader(MetronomeInstrument);
    AddHeader(tProgStr::LineNoColon(str::PrefMetronomeHeader));
    AddCombo(MetronomeInstrument);
    AddStepper(MetronomeAttack, 1, 127, 1, cStepperWidth);
    AddStepper(MetronomeChannel, 1, 16, 1, cStepperWidth);
    AddHeader(tProgStr::LineNoColon(str::PrefMetronomeFirstBeatHeader));
    AddCombo(Metronome1beatInstrument);
    AddStepper(Metronome1beatAttack, 1, 127, 1, cStepperWidth);
}

void tPreferencesFrame::AddClapRows()
{
    AddHeader(tProgStr::LineNoColon(str::PrefClapHeader));
    AddDeviceHeader(ClapInstrument);
    AddCombo(ClapInstrument);
    AddStepper(ClapAttack, 1, 127, 1, cStepperWidth);
    AddStepper(ClapChannel, 1, 16, 1, cStepperWidth);
    AddHeader(tProgStr::LineNoColon(str::PrefClapSustainedHeader));
    AddDeviceHeader(ClapSustainedInstrument);
    AddCombo(ClapSustainedInstrument);
    AddStepper(ClapSustainedAttack, 1, 127, 1, cStepperWidth);
    AddStepper(ClapSustainedChannel, 1, 16, 1, cStepperWidth);
}

void tPreferencesFrame::AddMidiDeviceRows()
{
    tVMPreferences& lVM = *fVMPreferences;
    AddHeader(ProgStr(str::PrefMidiOutputHeader));
    AddPlayButton(AddCombo(MidiOutDevicePitch));
    AddPlayButton(AddCombo(MidiOutDevicePerc));
    if (lVM.AllowShowSetting(MidiOutProgChange))
        AddCheckBox(MidiOutProgChange);
    AddHeader(ProgStr(str::MidiInput));
    AddCombo(MidiInDevice);
    if (lVM.AllowShowSetting(MidiInSingleToneInput)) {
        AddMidiActivity();
        AddCheckBox(MidiInSingleToneInput);
    }
}

void tPreferencesFrame::AddAudioRows()
{
    AddHeader(ProgStr(str::PrefRecordingHeader));
    AddCombo(AudioInDevice);
    AddAudioPeakProgress();
    AddButton(tPrefSettingID::ShowMicWizard);
    AddHeader(ProgStr(str::PrefPlaybackHeader));
    if (tListBoxItemPreferences* const lOutput = AddCombo(AudioOutDevice))
        lOutput->ComboBox()->setEnabled(false);
    AddCombo(AudioBuffersize);
}

void tPreferencesFrame::AddResetRows()
{
    AddHeader(ProgStr(str::PrefResetSettingsHeader));
    AddButton(tPrefSettingID::ResetSettings);
    if (!gPath.CloudMode()) {
        AddHeader(ProgStr(str::PrefDeleteResultsHeader));
        AddButton(tPrefSettingID::DeleteResults);
        AddHeader(ProgStr(str::PrefClearCloudCacheHeader));
        AddButton(tPrefSettingID::ClearCloudCache);
    }
}

void tPreferencesFrame::AddDeveloperRows()
{
    AddHeader(ProgStr(str::PrefDeveloperResetHeader));
    AddButton(tPrefSettingID::ResetDeveloperSettings);
    AddHeader(ProgStr(str::PrefDeveloper));
    for (const tPrefSettingID lID : cDeveloperBoxes)
        AddCheckBox(lID);
    AddHeader(ProgStr(str::PrefDeveloperFooter), true);
}

void tPreferencesFrame::AddVocalRangeRows()
{
    using enum tToneRangeOption;
    AddHeader(ProgStr(str::SetupPitchRange));
    for (const tToneRangeOption lRange : {trSoprano, trMezzoSoprano, trAlto, trAltoCclef, trContraAlto, trCounterTenor,
                                          trTenor, trBaritone, trBass, trInstPiano, trInstGuitar, trInstBass}) {
        AddRadio(VocalRange, Ord(lRange));
    }
    tListBoxItemPreferences* const lCustom = AddRadio(VocalRange, Ord(trCustom), 87);
    const tVMPreferences& lVM = *fVMPreferences;
    lCustom->AddToneRangeSteppers({lVM.GetSettingInteger(CustomRangeLo), lVM.GetSettingInteger(CustomRangeHi)}, 10);
    lCustom->OnToneRangeChanged = [this](tToneRange& aRange) {
        Guarded("tPreferencesFrame.Stepper_ToneRangeChanged", [&] {
            fVMPreferences->SetCustomToneRange(aRange);
            RefreshSummaries();
        });
    };
    auto* lClef = new QComboBox(lCustom);
    lClef->setProperty(cSettingProperty, +CustomRangeClef);
    lClef->resize(cStepperWidth, 25);
    lCustom->AnchorRight(lCustom->Adopt(lClef), 10, 58);
    FillCombo(lClef, CustomRangeClef);
    connect(lClef, &QComboBox::activated, this, [this, lCustom, lClef] { ComboBox_Change(lCustom, lClef); });
    auto* lLabel = lCustom->AddSubLabel(ProgStr(str::PrefClef) + tProgStr::GetColon(), false);
    lLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lLabel->resize(300, 25);
    lCustom->AnchorRight(lLabel, 10 + cStepperWidth + 10, 58);
    lLabel->lower();
    AddHeader(ProgStr(str::PrefCustomRangeFooter), true, 80);
}

void tPreferencesFrame::AddHomeScreenRows()
{
    int lSelected = -1;
    const tPrefOptions lEntries = fVMPreferences->GetStringListOptions(VisibleHomeElements, lSelected);
    const tPrefOptions lPaths = fVMPreferences->GetStringListOptions(VisibleHomeElementsPath, lSelected);
    const int lIconSize = Round(cHomeRowHeight * 0.66);
    for (std::size_t lIndex = 0; lIndex < lEntries.size(); ++lIndex) {
        const tPrefOption& lEntry = lEntries[lIndex];
        auto* lRow = new tListBoxItemPreferencesVisibleHomeElements(fListBoxDetail, VisibleHomeElements);
        lRow->SetHeight(cHomeRowHeight);
        auto* lCheck = lRow->Adopt(new QCheckBox(lRow));
        lCheck->setProperty(cSettingProperty, lEntry.Value);
        lCheck->setChecked(fVMPreferences->GetSettingListBool(VisibleHomeElements, lEntry.Value));
        lCheck->adjustSize();
        lCheck->move(15, (cHomeRowHeight - lCheck->height()) / 2);
        lRow->ImageCourseIcon = lRow->Adopt(new QLabel(lRow));
        lRow->ImageCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString lPath = lIndex < lPaths.size() ? lPaths[lIndex].Text : QString();
        const QImage lIcon = tCourseIconAssets::CreateCourseBackgroundBitmap(lEntry.Value, lPath, devicePixelRatioF());
        if (!lIcon.isNull())
            lRow->ImageCourseIcon->setPixmap(QPixmap::fromImage(lIcon.scaled(
                QSize(lIconSize, lIconSize) * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        lRow->ImageCourseIcon->setGeometry(Round(cHomeRowHeight * 1.5), (cHomeRowHeight - lIconSize) / 2, lIconSize,
                                           lIconSize);
        lRow->ImageCourseIcon->setScaledContents(true);
        lRow->CourseTitle = lRow->Adopt(new QLabel(lRow));
        lRow->CourseTitle->setTextFormat(Qt::PlainText);
        lRow->CourseTitle->setText(lEntry.Text);
        lRow->CourseTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetFontSize(lRow->CourseTitle, 15);
        lRow->CourseTitle->adjustSize();
        lRow->CourseTitle->move(lRow->ImageCourseIcon->geometry().right() + 1 + 8,
                                (cHomeRowHeight - lRow->CourseTitle->height()) / 2);
        lRow->ImageCourseIcon->setEnabled(lCheck->isChecked());
        lRow->CourseTitle->setEnabled(lCheck->isChecked());
        connect(lCheck, &QCheckBox::toggled, this,
                [this, lRow](bool aChecked) { CheckboxListVisibleHomeElements_Change(lRow, aChecked); });
    }
}

void tPreferencesFrame::AddRemoteRows()
{
    for (int lCommand = 0; lCommand < 7; ++lCommand) {
        const tPrefSettingID lEnabled = RemoteNewQuestion + lCommand * 4;
        AddCheckBox(lEnabled);
        for (int lPart = 1; lPart <= 3; ++lPart)
            AddCombo(lEnabled + lPart, true);
        AddHeader({});
    }
}

void tPreferencesFrame::AddAboutRows()
{
    const auto lAddInfo = [this](const QString& aLabel, const QString& aDetail) {
        auto* lRow = new tListBoxItemSubControls(fListBoxDetail, false, false);
        lRow->SetHeight(cControlRowHeight);
        lRow->SetSelectable(false);
        lRow->AddLabel(aLabel);
        lRow->AddDetailLabel(aDetail);
    };
    lAddInfo("Kelvorane build", OSGetProgramVersion().ToString() + " 64bit");
    lAddInfo("OS", OSVersionStr());
    if (tClientSettings::AllowCheckForUpdate())
        AddCheckBox(CheckForUpdates);
    AddHeader(ProgStr(str::PrefCreditsHeader));
    tListBoxItem* const lCredits = AddSpacer(380);
    auto* lText = new QLabel(lCredits);
    lText->setTextFormat(Qt::PlainText);
    lText->setWordWrap(true);
    lText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lText->setText(QString(fVMPreferences->GetCreditsStr()).replace("\r\n", "\n"));
    SetFontSize(lText, 13);
    auto* lLayout = new QVBoxLayout(lCredits);
    lLayout->setContentsMargins(15, 4, 15, 4);
    lLayout->addWidget(lText);
}

// Kinds of rows

tListBoxItemSubControls* tPreferencesFrame::AddHeader(const QString& aText, bool aFooter, int aHeight)
{
    auto* lRow = new tListBoxItemSubControls(fListBoxDetail, false, false);
    lRow->SetTag(-1);
    lRow->SetSelectable(false);
    lRow->SetText(aText);
    const bool lLong = aText.size() > cShortHeaderLength;
    // A long caption takes two lines, which only the remark's look wraps.
    lRow->SetStyle(aFooter || lLong ? tListItemStyle::Footer : tListItemStyle::Header);
    lRow->SetHeight(aHeight > 0 ? aHeight : aText.isEmpty() ? 20 : lLong ? 60 : 32);
    return lRow;
}

tListBoxItem* tPreferencesFrame::AddSpacer(int aHeight)
{
    tListBoxItem* const lRow = fListBoxDetail->AddItem({}, -1);
    lRow->SetStyle(tListItemStyle::Transparent);
    lRow->SetSelectable(false);
    lRow->SetHeight(aHeight);
    return lRow;
}

void tPreferencesFrame::AddDeviceHeader(tPrefSettingID aID)
{
    QString lText;
    if (fVMPreferences->GetProfileMidiDeviceStr(aID, lText))
        AddHeader(lText);
}

tListBoxItemPreferences* tPreferencesFrame::AddCheckBox(tPrefSettingID aID)
{
    auto* lRow = new tListBoxItemPreferences(fListBoxDetail, aID);
    lRow->SetHeight(cCheckRowHeight);
    QCheckBox* const lCheck = lRow->AddCheckBox(true);
    lCheck->setText(fVMPreferences->GetSettingIDTitleStr(aID));
    lCheck->setChecked(fVMPreferences->GetSettingBool(aID));
    connect(lCheck, &QCheckBox::toggled, this, [this, lRow](bool aChecked) { Checkbox_Change(lRow, aChecked); });
    return lRow;
}

tListBoxItemPreferences* tPreferencesFrame::AddRadio(tPrefSettingID aID, int aValue, int aHeight)
{
    auto* lRow = new tListBoxItemPreferences(fListBoxDetail, aID, aValue);
    lRow->SetHeight(aHeight > 0 ? aHeight : cCheckRowHeight);
    QRadioButton* const lRadio = lRow->AddRadioButton(true);
    lRadio->setText(fVMPreferences->GetSettingIDTitleStr(aID, aValue));
    lRadio->setChecked(fVMPreferences->GetSettingInteger(aID) == aValue);
    if (aHeight > 0)
        lRow->layout()->setContentsMargins(0, 2, 0, aHeight - cCheckRowHeight + 2);
    connect(lRadio, &QRadioButton::toggled, this, [this, lRow](bool aChecked) { Radiobutton_Change(lRow, aChecked); });
    return lRow;
}

tListBoxItemPreferences* tPreferencesFrame::AddStepper(tPrefSettingID aID, int aMin, int aMax, int aStep, int aWidth,
                                                       const QString& aFormat)
{
    if (!fVMPreferences->AllowShowSetting(aID))
        return nullptr;
    auto* lRow = new tListBoxItemPreferences(fListBoxDetail, aID);
    lRow->SetHeight(cControlRowHeight);
    tCtrlStepperBase* const lStepper = lRow->AddStepper(fVMPreferences->GetSettingIDTitleStr(aID));
    lStepper->setFixedWidth(aWidth);
    if (!aFormat.isEmpty())
        lStepper->SetFormatString(aFormat);
    lStepper->SetValueMin(aMin);
    lStepper->SetValueMax(aMax);
    lStepper->SetValueStep(aStep);
    lStepper->SetValue(fVMPreferences->GetSettingInteger(aID));
    lStepper->UpdateLabel();
    lStepper->SetTag(+aID);
    connect(lStepper, &tCtrlStepperBase::OnValueChanged, this,
            [this, lRow, lStepper] { CtrlStepper_Change(lRow, lStepper->Value()); });
    return lRow;
}

void tPreferencesFrame::FillCombo(QComboBox* aCombo, tPrefSettingID aID)
{
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const QSignalBlocker lQuiet(aCombo);
    int lSelected = -1;
    const tPrefOptions lOptions = fVMPreferences->GetStringListOptions(aID, lSelected);
    aCombo->clear();
    for (const tPrefOption& lOption : lOptions)
        aCombo->addItem(lOption.Text, lOption.Value);
    aCombo->setCurrentIndex(lSelected);
}

tListBoxItemPreferences* tPreferencesFrame::AddCombo(tPrefSettingID aID, bool aRightAlignedLabel, int aDropDownCount)
{
    auto* lRow = new tListBoxItemPreferences(fListBoxDetail, aID);
    lRow->SetHeight(cControlRowHeight);
    QComboBox* const lCombo = lRow->AddComboBox(fVMPreferences->GetSettingIDTitleStr(aID));
    lCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lCombo->setFixedWidth(cComboWidth);
    if (aDropDownCount > 0)
        lCombo->setMaxVisibleItems(aDropDownCount);
    FillCombo(lCombo, aID);
    if (aRightAlignedLabel && lRow->TextLabel()) {
        lRow->TextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lRow->TextLabel()->setContentsMargins(0, 0, 10, 0);
    }
    // Only the user's choice counts: filling the list must not switch a device.
    connect(lCombo, &QComboBox::activated, this, [this, lRow, lCombo] { ComboBox_Change(lRow, lCombo); });
    return lRow;
}

void tPreferencesFrame::AddPlayButton(tListBoxItemPreferences* aRow)
{
    auto* lButton = new tCtrlSkinBtnIcon(aRow, DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar,
                                         tVectorSymbolID::vsPlayTriangle, 1.5);
    lButton->setFocusPolicy(Qt::StrongFocus);
    lButton->SetTag(+aRow->SettingID());
    lButton->setFixedSize(26, cControlRowHeight - 4);
    auto* lLine = static_cast<QHBoxLayout*>(aRow->layout());
    lLine->addWidget(aRow->Adopt(lButton), 0, Qt::AlignVCenter);
    lLine->addSpacing(10);
    const tPrefSettingID lID = aRow->SettingID();
    connect(lButton, &tCtrlBase::OnClick, this, [this, lID] { FunctionButtonClick(lID); });
}

void tPreferencesFrame::AddButton(tPrefSettingID aID)
{
    tListBoxItem* const lRow = AddSpacer(50);
    auto* lButton = new tCtrlSkinBtnInternal(lRow);
    lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar);
    lButton->setFocusPolicy(Qt::StrongFocus);
    lButton->SetTag(+aID);
    lButton->SetText(fVMPreferences->GetSettingIDTitleStr(aID));
    lButton->resize(cComboWidth, 30);
    lRow->AnchorRight(lButton, 10, 5);
    lButton->show();
    connect(lButton, &tCtrlBase::OnClick, this, [this, aID] { FunctionButtonClick(aID); });
}

// Changes

void tPreferencesFrame::Checkbox_Change(tListBoxItemPreferences* aRow, bool aChecked)
{
    if (fIsUpdating)
        return;
    Guarded("tPreferencesFrame.Checkbox_Change", [&] {
        fVMPreferences->SetSettingBool(aRow->SettingID(), aChecked);
        RefreshSummaries();
    });
}

void tPreferencesFrame::Radiobutton_Change(tListBoxItemPreferences* aRow, bool aChecked)
{
    if (fIsUpdating || !aChecked)
        return;
    Guarded("tPreferencesFrame.Radiobutton_Change", [&] {
        if (aRow->Tag() != +aRow->SettingID()) {
            WarnInternal("tPreferencesFrame.Radiobutton_Change: SettingID:%d Tag:%d", +aRow->SettingID(), aRow->Tag());
            return;
        }
        fVMPreferences->SetSettingInteger(aRow->SettingID(), aRow->EnumValue());
        RefreshSummaries();
    });
}

void tPreferencesFrame::CtrlStepper_Change(tListBoxItemPreferences* aRow, int aValue)
{
    if (fIsUpdating)
        return;
    Guarded("tPreferencesFrame.CtrlStepper_Change", [&] {
        fVMPreferences->SetSettingInteger(aRow->SettingID(), aValue);
        RefreshSummaries();
    });
}

void tPreferencesFrame::ComboBox_Change(tListBoxItemPreferences* aRow, QComboBox* aCombo)
{
    if (fIsUpdating || aCombo->currentIndex() < 0)
        return;
    Guarded("tPreferencesFrame.ComboBox_Change", [&] {
        const int lOwnID = aCombo->property(cSettingProperty).toInt();
        const tPrefSettingID lID = lOwnID > cFirstPrefSettingID ? PrefSettingID(lOwnID) : aRow->SettingID();
        tPrefOption lChoice{aCombo->currentText(), aCombo->currentData().toInt()};
        if (lID == StringProfile && gProfiles)
            lChoice.Profile = gProfiles->GetProfile(static_cast<tSoundProfileID>(lChoice.Value));
        fVMPreferences->SetStringListOption(lID, lChoice);
        if (lID == MidiOutDevicePitch || lID == MidiOutDevicePerc)
            BringMidiOutputRowsInLine();
        const bool lIsRemoteType =
            lID >= RemoteNewQuestionType && lID <= RemoteInsertToneType && (+lID - +RemoteNewQuestion) % 4 == 2;
        if (lIsRemoteType)
            if (tListBoxItemPreferences* const lNumber = DetailRow(lID + 1))
                FillCombo(lNumber->ComboBox(), lID + 1);
        RefreshSummaries();
    });
}

void tPreferencesFrame::BringMidiOutputRowsInLine()
{
    const auto lFollow = [this](tPrefSettingID aID, const tMidiOut* aDevice) {
        tListBoxItemPreferences* const lRow = DetailRow(aID);
        if (!lRow || !aDevice)
            return;
        const int lIndex = lRow->ComboBox()->findText(aDevice->DeviceName());
        if (lIndex != lRow->ComboBox()->currentIndex()) {
            const QScopedValueRollback lUpdating(fIsUpdating, true);
            const QSignalBlocker lQuiet(lRow->ComboBox());
            lRow->ComboBox()->setCurrentIndex(lIndex);
        }
    };
    lFollow(MidiOutDevicePitch, PrefPitchDevice());
    lFollow(MidiOutDevicePerc, PrefPercussionDevice());
    tListBoxItemPreferences* const lProgramChange = DetailRow(MidiOutProgChange);
    const bool lAllowed = fVMPreferences->AllowShowSetting(MidiOutProgChange);
    if (lAllowed && !lProgramChange) {
        if (tListBoxItemPreferences* const lPercussion = DetailRow(MidiOutDevicePerc)) {
            const QScopedValueRollback lUpdating(fIsUpdating, true);
            fListBoxDetail->MoveItem(AddCheckBox(MidiOutProgChange), lPercussion->Index() + 1);
        }
    } else if (!lAllowed && lProgramChange) {
        fListBoxDetail->DeleteItem(lProgramChange);
    }
}

void tPreferencesFrame::CheckboxListVisibleHomeElements_Change(tListBoxItemPreferencesVisibleHomeElements* aRow,
                                                               bool aChecked)
{
    if (fIsUpdating)
        return;
    Guarded("tPreferencesFrame.CheckboxListVisibleHomeElements_Change", [&] {
        const auto* const lCheck = qobject_cast<QCheckBox*>(sender());
        const int lItem = lCheck ? lCheck->property(cSettingProperty).toInt() : tVisibleCourse::cFreePractice;
        fVMPreferences->SetSettingListBool(VisibleHomeElements, lItem, aChecked);
        aRow->ImageCourseIcon->setEnabled(aChecked);
        aRow->CourseTitle->setEnabled(aChecked);
    });
}

void tPreferencesFrame::FunctionButtonClick(tPrefSettingID aID)
{
    if (+aID <= cFirstPrefSettingID)
        return;
    // The button's row may go while its action runs, so the action waits until the click is over.
    fDeferred.After(cClickDelayMs, [this, aID] {
        Guarded("tPreferencesFrame.FunctionButtonClick", [&] {
            if (!fVMPreferences->FunctionButtonClick(aID))
                return;
            if (aID == tPrefSettingID::ResetDeveloperSettings) {
                const QScopedValueRollback lUpdating(fIsUpdating, true);
                for (const tPrefSettingID lFlag : cDeveloperBoxes) {
                    if (tListBoxItemPreferences* const lRow = DetailRow(lFlag))
                        lRow->CheckBox()->setChecked(fVMPreferences->GetSettingBool(lFlag));
                }
            } else {
                RefreshSummaries();
            }
        });
    });
}

void tPreferencesFrame::OnNotify(int aEvent)
{
    const auto lEvent = static_cast<tGUINotifyEventType>(aEvent);
    if (ShownCategory() != +GRPAudio)
        return;
    if (lEvent == tGUINotifyEventType::gnyAudioDevicesChanged) {
        if (tListBoxItemPreferences* const lRow = DetailRow(AudioOutDevice)) {
            FillCombo(lRow->ComboBox(), AudioOutDevice);
            lRow->update();
        }
    } else if (lEvent == tGUINotifyEventType::gnyRecordingStateChanged) {
        BuildDetailList();
    }
}

// The MIDI lamp

void tPreferencesFrame::AddMidiActivity()
{
    tListBoxItem* const lRow = AddSpacer(20);
    fMidiActivityProgress = new tMidiActivityLamp(lRow);
    lRow->AnchorRight(fMidiActivityProgress, 210 - cLampSize, 4);
    fMidiActivityProgress->show();
    fMidiActivityValueStr = new QLabel(lRow);
    fMidiActivityValueStr->setTextFormat(Qt::PlainText);
    fMidiActivityValueStr->resize(200, 16);
    SetFontSize(fMidiActivityValueStr, 12);
    lRow->AnchorRight(fMidiActivityValueStr, 210 - 20 - 200, 2);
    fMidiActivityValueStr->show();
    SetMidiActivityOn(false);
    if (gKelKernel)
        gKelKernel->OnMidiInActivity = [this](tMidiData aMessage) { MidiActivity(aMessage); };
}

void tPreferencesFrame::MidiActivity(tMidiData aMessage)
{
    if (!fMidiActivityProgress)
        return;
    if (aMessage != fMidiActivityValue) {
        fMidiActivityValue = aMessage;
        fMidiActivityValueStr->setText(aMessage.AsString());
    }
    SetMidiActivityOn(true);
}

void tPreferencesFrame::SetMidiActivityOn(bool aOn)
{
    if (aOn) {
        if (!fMidiActivityOn && fMidiActivityProgress)
            fMidiActivityProgress->SetFill(tMidiActivityLamp::cOnColor);
        fMidiActivityOn = true;
        if (!fMidiActivityTimer)
            fMidiActivityTimer = std::make_unique<tTimer>([this] { MidiActivityTimerEvent(); });
        fMidiActivityTag = cMidiActivityFull;
        fMidiActivityTimer->Start(cMidiActivityTickMs);
        return;
    }
    fMidiActivityOn = false;
    fMidiActivityValue = {};
    if (fMidiActivityProgress)
        fMidiActivityProgress->SetFill(tMidiActivityLamp::cOffColor);
    if (fMidiActivityValueStr)
        fMidiActivityValueStr->clear();
    if (fMidiActivityTimer)
        fMidiActivityTimer->Stop();
}

void tPreferencesFrame::MidiActivityTimerEvent()
{
    const bool lDone = Guarded("tPreferencesFrame.MidiActivityTimerEvent", [&] {
        if (fMidiActivityTag < 1) {
            SetMidiActivityOn(false);
            return;
        }
        if (fMidiActivityProgress)
            fMidiActivityProgress->SetFill(FadedLampColor(fMidiActivityTag));
        fMidiActivityTag -= cMidiActivityStep;
    });
    if (!lDone && fMidiActivityTimer)
        fMidiActivityTimer->Stop();
}

void tPreferencesFrame::StopMidiActivity()
{
    SetMidiActivityOn(false);
    fMidiActivityProgress = nullptr;
    fMidiActivityValueStr = nullptr;
    fMidiActivityTimer.reset();
    if (gMidiDevices && gMidiInIndex == cMidiInPreferences)
        gMidiDevices->Input().Stop();
    if (gKelKernel)
        gKelKernel->OnMidiInActivity = {};
}

// The level meter

void tPreferencesFrame::AddAudioPeakProgress()
{
    tListBoxItem* const lRow = AddSpacer(20);
    fAudioPeakProgress = new QProgressBar(lRow);
    fAudioPeakProgress->setTextVisible(false);
    fAudioPeakProgress->setRange(cMeterLowDB, 0);
    fAudioPeakProgress->setValue(cMeterLowDB);
    fAudioPeakProgress->resize(200, 12);
    lRow->AnchorRight(fAudioPeakProgress, 10, 4);
    fAudioPeakProgress->show();
    if (gAudioInput)
        gAudioInput->SetOnPeakMeter2([this](int aDB) {
            if (fAudioPeakProgress)
                fAudioPeakProgress->setValue(Clamp(aDB, cMeterLowDB, 0));
        });
}

void tPreferencesFrame::StopAudioPeakProgress()
{
    const bool lWasMetering = fAudioPeakProgress != nullptr;
    fAudioPeakProgress = nullptr;
    if (!gAudioInput)
        return;
    if (lWasMetering)
        gAudioInput->Stop();
    gAudioInput->SetOnPeakMeter2({});
}

// Hiding

void tPreferencesFrame::Aftershow()
{
    // A page built behind the closed screen would keep the MIDI input or the microphone on for it
    fCategoryChange.CancelAll();
    if (fListeningToDevices && gMidiDevices)
        gMidiDevices->SetOnDevicesChanged({});
    fListeningToDevices = false;
    fNotification = {};
    StopMidiActivity();
    StopAudioPeakProgress();
    fVMPreferences->ApplyChangesOnClose();
}

void tPreferencesFrame::ApplyChangesOnExit()
{
    fVMPreferences->ApplyChangesOnExit();
}
