#include "screens/setup_editor/setup_editor_frame.h"

#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/columns.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/selectors/button_piano.h"
#include "controls/selectors/circle_of_fifths.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "library/scores/score_reference.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/tones_naming.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "questions/strings.h"
#include "screens/setup_editor/presets_frame.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/enum_string.h"
#include "users/strings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using enum tExSetupSettingID;

namespace {

constexpr int cBarHeight = 60;
constexpr int cCourseIconGap = 8;
constexpr int cMasterWidth = 360;
constexpr int cMasterItemHeight = 66;
/// The circle of fifths draws within its padding of 5 above and below.
constexpr QSize cCircleSize{251, 220};
constexpr QMargins cCirclePadding{0, 5, 0, 5};
constexpr int cKeyButtonSize = 44;
constexpr int cKeySettingsWidth = 430;
constexpr int cKeySettingsHeight = cCircleSize.height() + 44;
constexpr int cHighHostHeight = 700;
constexpr double cHighHostShare = 0.85;

enum tScoreAction { saAdd, saEdit, saClone, saDelete, saMoveUp, saMoveDown };

QLabel* WhiteLabel(QWidget* aParent, double aFontSize, bool aBold = false)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setAlignment(Qt::AlignCenter);
    SetFontSize(lLabel, aFontSize, aBold);
    SetTextColor(lLabel, colors::cWhite);
    return lLabel;
}

tCtrlSkinBtnIcon* IconButton(QWidget* aParent, tVectorSymbolID aSymbol, int aSize = cKeyButtonSize)
{
    auto* lButton = new tCtrlSkinBtnIcon(aParent, DataModule_Styling().SkinBtnHost_Transparent, aSymbol);
    lButton->setFixedSize(aSize, aSize);
    return lButton;
}

}  // namespace

tExSetupMainFrame::tExSetupMainFrame(iExSetupKernel& aKernel, iExSetupEditorHost& aHost, QWidget* aParent)
    : QWidget(aParent), fKernel(aKernel), fHost(aHost), fVMExSetupMain(aKernel)
{
    setObjectName("Rectangle_Main");
    SetBackgroundColor(this, colors::cPanel);
    auto* lColumn = new QVBoxLayout(this);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    fParking = new QWidget(this);
    fParking->hide();
    fShared.Parking = fParking;
    fLibraryColumns = std::make_unique<tListBoxColumns>(std::vector<int>{6, 240, 70, 90, 90}, 36, 1, false);
    fLibraryColumns->RowSeperatorColor = 0xFFDDDDDD;
    fLibraryColumns->LastColumnFloats = true;
    fShared.LibraryColumns = fLibraryColumns.get();

    CreateTopBar();
    lColumn->addWidget(fTopBar);
    auto* lMiddle = new QHBoxLayout;
    lMiddle->setSpacing(0);
    fMasterList = new tListBox(this);
    fMasterList->setFixedWidth(cMasterWidth);
    fMasterList->setObjectName("ListBox_MasterList");
    lMiddle->addWidget(fMasterList);
    CreateDetailArea();
    lMiddle->addWidget(fDetailArea, 1);
    lColumn->addLayout(lMiddle, 1);
    CreateBottomBar();
    lColumn->addWidget(fBottomBar);
    CreateKeySettings();

    fShared.Piano = new tCtrlBtnPiano(fParking);
    fShared.Piano->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExSetupMain);
    fShared.Piano->hide();
    ConnectGuarded(fShared.Piano, &tCtrlBtnPiano::OnChanged, this, "tExSetupMainFrame.CtrlBtnPianoChanged", [this] {
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->PianoChanged();
    });
    auto* lPlay = IconButton(fParking, tVectorSymbolID::vsPlayTriangle, 36);
    lPlay->setObjectName("Button_Play");
    lPlay->hide();
    fShared.PlayButton = lPlay;
    ConnectGuarded(lPlay, &tCtrlBase::OnClick, this, "tExSetupMainFrame.Button_ItemPlayClick", [this] {
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->PlaySelected();
    });

    fExSetupFrames[Ord(tExerciseSetupType::xstChord)] =
        std::make_unique<tExSetupFrameCtrlBase>(fVMExSetupMain.VMExSetupChord(), fMasterList, fDetailList, fShared);
    fExSetupFrames[Ord(tExerciseSetupType::xstRhythm)] =
        std::make_unique<tExSetupFrameCtrlBase>(fVMExSetupMain.VMExSetupRhythm(), fMasterList, fDetailList, fShared);
    fExSetupFrames[Ord(tExerciseSetupType::xstMelody)] =
        std::make_unique<tExSetupFrameCtrlBase>(fVMExSetupMain.VMExSetupMelody(), fMasterList, fDetailList, fShared);
    for (const auto& lCtrl : fExSetupFrames) {
        if (lCtrl)
            lCtrl->OnExSetupSettingChanged = [this](tExSetupSettingID aSetting, int aValue) {
                if (OnExSetupSettingChanged)
                    OnExSetupSettingChanged(aSetting, aValue);
            };
    }
    connect(fDetailList, &tListBox::OnChange, this, [this] {
        tExSetupFrameCtrlBase* lCtrl = ActiveController();
        if (lCtrl == nullptr)
            return;
        // Score rows bring play buttons of their own.
        if (lCtrl->MasterTag() == ecsLibraryQuestionList)
            tCustomPlayListBoxItem::ListBoxChange(fDetailList);
        else
            lCtrl->UpdatePlayButton();
    });
    connect(fMasterList, &tListBox::OnChange, this, [this] { MarkScoreRow(-1); });
    connect(fDetailList, &tListBox::OnItemClick, this, [this](tListBoxItem* aItem) {
        if (ActiveController() != nullptr && ActiveController()->MasterTag() == ecsLibraryQuestionList)
            MarkScoreRow(aItem->Index());
    });
    fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tExSetupMainFrame.Create");
    hide();
}

tExSetupMainFrame::~tExSetupMainFrame()
{
    // The controllers' rows go with the lists; the lent controls must not go with a row first.
    for (auto& lCtrl : fExSetupFrames)
        lCtrl.reset();
}

void tExSetupMainFrame::CreateTopBar()
{
    fTopBar = new QWidget(this);
    fTopBar->setObjectName("Rectangle_Topbar");
    fTopBar->setFixedHeight(cBarHeight);
    SetBackgroundColor(fTopBar, cBarColor);
    auto* lRow = new QHBoxLayout(fTopBar);
    lRow->setContentsMargins(8, 2, 8, 2);
    fBackButton = IconButton(fTopBar, tVectorSymbolID::vsCircleArrowBack);
    fBackButton->setObjectName("SkinButton_Back");
    lRow->addWidget(fBackButton);
    fTitleBalance = new QWidget(fTopBar);
    lRow->addWidget(fTitleBalance);
    auto* lTitles = new QVBoxLayout;
    lTitles->setSpacing(0);
    fTitleLabel = WhiteLabel(fTopBar, 22);
    fTitleLabel->setObjectName("Label_LessonTitle");
    fPresetLabel = WhiteLabel(fTopBar, 12);
    fPresetLabel->setObjectName("Label_SelectedPreset");
    fPresetLabel->setCursor(Qt::PointingHandCursor);
    fPresetLabel->hide();
    fPresetLabel->installEventFilter(this);
    // The course icon stands left of the title, which stays centred: a gap as wide balances it on the right.
    const int lIconSize = fTitleLabel->fontMetrics().height();
    fCourseIcon = new QLabel(fTopBar);
    fCourseIcon->setObjectName("Image_CourseIcon");
    fCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    fCourseIcon->setFixedSize(lIconSize, lIconSize);
    const QImage lIcon = tVMExSetupMain::CreateCourseBitmap(devicePixelRatioF());
    if (!lIcon.isNull()) {
        QPixmap lPixmap = QPixmap::fromImage(lIcon.scaled(QSize(lIconSize, lIconSize) * devicePixelRatioF(),
                                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lPixmap.setDevicePixelRatio(devicePixelRatioF());
        fCourseIcon->setPixmap(lPixmap);
    }
    auto* lTitleRow = new QHBoxLayout;
    lTitleRow->setSpacing(cCourseIconGap);
    lTitleRow->addStretch(1);
    lTitleRow->addWidget(fCourseIcon, 0, Qt::AlignVCenter);
    lTitleRow->addWidget(fTitleLabel);
    fCourseIconBalance = new QWidget(fTopBar);
    fCourseIconBalance->setFixedSize(lIconSize, 1);
    lTitleRow->addWidget(fCourseIconBalance);
    lTitleRow->addStretch(1);
    lTitles->addLayout(lTitleRow, 1);
    lTitles->addWidget(fPresetLabel);
    lRow->addLayout(lTitles, 1);
    fPresetsButton = IconButton(fTopBar, tVectorSymbolID::vsStar);
    fPresetsButton->setObjectName("SkinButton_Presets");
    lRow->addWidget(fPresetsButton);
    fHelpButton = IconButton(fTopBar, tVectorSymbolID::vsCircleQuestionMark);
    fHelpButton->setObjectName("SkinButton_Help");
    lRow->addWidget(fHelpButton);
    tHelpTopics::Add(fPresetsButton, str::HintPresetsButton, 0.0, 0.5, 0);

    connect(fBackButton, &tCtrlBase::OnClick, this, [this] { fHost.GoHome(); });
    connect(fHelpButton, &tCtrlBase::OnClick, this, [this] { fHost.ToggleHelp(this); });
    connect(fPresetsButton, &tCtrlBase::OnClick, this, [this] { SkinButton_PresetsClick(); });
}

void tExSetupMainFrame::CreateDetailArea()
{
    fDetailArea = new QWidget(this);
    fDetailArea->setObjectName("Rectangle_DetailSettings");
    auto* lColumn = new QVBoxLayout(fDetailArea);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    fDetailToolbar = new QWidget(fDetailArea);
    fDetailToolbar->setObjectName("Rectangle_DetailToolbar");
    SetBackgroundColor(fDetailToolbar, 0x1E000000);
    auto* lToolbar = new QVBoxLayout(fDetailToolbar);
    lToolbar->setContentsMargins(12, 6, 12, 6);
    auto* lTitle = WhiteLabel(fDetailToolbar, 18);
    lTitle->setObjectName("Label_DetailTitle");
    fShared.DetailTitle = lTitle;
    lToolbar->addWidget(lTitle);
    auto* lTools = new QHBoxLayout;
    auto* lSelectAll = new QCheckBox(fDetailToolbar);
    SetTextColor(lSelectAll, colors::cWhite);
    fShared.SelectAll = lSelectAll;
    auto* lRandom = new QCheckBox(fDetailToolbar);
    SetTextColor(lRandom, colors::cWhite);
    fShared.RandomOrder = lRandom;
    auto* lToneLibrary = new QPushButton(fDetailToolbar);
    SetButtonLook(lToneLibrary, tButtonLook::Blue);
    fShared.ToneLibraryButton = lToneLibrary;
    lTools->addWidget(lSelectAll);
    lTools->addWidget(lRandom);
    lTools->addStretch(1);
    lTools->addWidget(lToneLibrary);
    auto* lScoreButtons = new QWidget(fDetailToolbar);
    auto* lScoreRow = new QHBoxLayout(lScoreButtons);
    lScoreRow->setContentsMargins(0, 0, 0, 0);
    const std::array cSymbols{tVectorSymbolID::vsPlus, tVectorSymbolID::vsEditPen, tVectorSymbolID::vsClone,
                              tVectorSymbolID::vsBin,  tVectorSymbolID::vsArrowUp, tVectorSymbolID::vsArrowDown};
    for (int i = 0; i < static_cast<int>(cSymbols.size()); ++i) {
        auto* lButton = IconButton(lScoreButtons, cSymbols[i], 38);
        lButton->SetToolSymbolScale(1);
        lScoreRow->addWidget(lButton);
        connect(lButton, &tCtrlBase::OnClick, this, [this, i] { ScoreButtonClicked(i); });
        fScoreButtons.push_back(lButton);
    }
    fShared.ScoreButtons = lScoreButtons;
    lTools->addWidget(lScoreButtons);
    lToolbar->addLayout(lTools);
    lColumn->addWidget(fDetailToolbar);
    fDetailList = new tListBox(fDetailArea);
    fDetailList->setObjectName("ListBox_DetailList");
    fDetailList->SetDefaultItemStyle(tListItemStyle::Separated);
    lColumn->addWidget(fDetailList, 1);
    for (QWidget* lTool : {static_cast<QWidget*>(lSelectAll), static_cast<QWidget*>(lRandom),
                           static_cast<QWidget*>(lToneLibrary), lScoreButtons})
        lTool->hide();

    ConnectGuarded(lSelectAll, &QCheckBox::toggled, this, "tExSetupMainFrame.CheckBox_SelectAllChange", [this] {
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->SelectAllChanged();
    });
    ConnectGuarded(lRandom, &QCheckBox::toggled, this, "tExSetupMainFrame.CheckBox_RandomOrderChange", [this] {
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->RandomOrderChanged();
    });
    connect(lToneLibrary, &QPushButton::clicked, this, [this] { ToneLibraryClicked(); });
}

void tExSetupMainFrame::CreateBottomBar()
{
    fBottomBar = new QWidget(this);
    fBottomBar->setObjectName("Rectangle_Bottombar");
    fBottomBar->setFixedHeight(cBarHeight);
    SetBackgroundColor(fBottomBar, cBarColor);
    auto* lRow = new QHBoxLayout(fBottomBar);
    lRow->setContentsMargins(12, 8, 12, 8);
    fLessonInfoButton = new QPushButton(fBottomBar);
    SetButtonLook(fLessonInfoButton, tButtonLook::Transparent);
    fBeginButton = LookButton(fBottomBar, "Button_Begin", tButtonLook::Orange);
    fBeginButton->setMinimumWidth(160);
    SetFontSize(fBeginButton, 16, true);
    lRow->addStretch(1);
    lRow->addWidget(fLessonInfoButton);
    lRow->addWidget(fBeginButton);
    lRow->addStretch(1);
    connect(fBeginButton, &QPushButton::clicked, this, [this] { Button_BeginClick(); });
    connect(fLessonInfoButton, &QPushButton::clicked, this, [this] { Button_BeginClick(); });
}

void tExSetupMainFrame::CreateKeySettings()
{
    auto* lKeys = new QWidget(fParking);
    lKeys->setObjectName("Layout_KeySettings");
    lKeys->resize(cKeySettingsWidth, cKeySettingsHeight);
    lKeys->setProperty("designHeight", cKeySettingsHeight);
    fShared.KeySettings = lKeys;
    auto* lCircle = new tCtrlCircleOfFifths(lKeys);
    lCircle->setGeometry(QRect({20, 0}, cCircleSize));
    lCircle->setContentsMargins(cCirclePadding);
    fShared.CircleOfFifths = lCircle;
    ConnectGuarded(lCircle, &tCtrlCircleOfFifths::OnChanged, this, "tExSetupMainFrame.CircleOfFifthsChanged", [this] {
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->CircleOfFifthsChanged();
    });
    auto* lCycleCaption = new QLabel(lKeys);
    lCycleCaption->setObjectName("Label_KeyCycle");
    lCycleCaption->setTextFormat(Qt::PlainText);
    lCycleCaption->setWordWrap(true);
    SetTextColor(lCycleCaption, colors::cWhite);
    lCycleCaption->setGeometry(cCircleSize.width() + 40, 20, cKeySettingsWidth - cCircleSize.width() - 40, 40);
    const std::array<std::pair<tVectorSymbolID, int>, 3> cCycles{
        {{tVectorSymbolID::vsArrowCW, 1}, {tVectorSymbolID::vsArrowCCW, 2}, {tVectorSymbolID::vsRandom, 0}}};
    int lX = cCircleSize.width() + 40;
    for (const auto& [lSymbol, lCycle] : cCycles) {
        auto* lButton = new tCtrlSkinBtnIcon(lKeys, DataModule_Styling().SkinBtnHost_ExSetupMain, lSymbol);
        lButton->setGeometry(lX, 70, cKeyButtonSize, cKeyButtonSize);
        lButton->setProperty("cycle", lCycle);
        ConnectGuarded(lButton, &tCtrlBase::OnClick, this, "tExSetupMainFrame.SkinButton_KeyChoiceCWClick",
                       [this, lCycle = lCycle] {
                           if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
                               lCtrl->KeyCycleClicked(lCycle);
                       });
        fShared.KeyCycleButtons.emplace_back(lButton);
        lX += cKeyButtonSize + 4;
    }
    auto* lRootCaption = new QLabel(lKeys);
    lRootCaption->setTextFormat(Qt::PlainText);
    lRootCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColor(lRootCaption, colors::cWhite);
    lRootCaption->setGeometry(0, cCircleSize.height() + 8, 200, 30);
    fShared.ChordRootCaption = lRootCaption;
    auto* lRootCombo = new tCtrlComboBox(lKeys);
    lRootCombo->setGeometry(206, cCircleSize.height() + 8, 200, 30);
    fShared.ChordRootCombo = lRootCombo;
    ConnectGuarded(lRootCombo, &tCtrlComboBox::OnSelectionChanged, this,
                   "tExSetupMainFrame.ComboBox_KeyChordRootPosChanged", [this] {
                       if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
                           lCtrl->ChordRootChanged();
                   });
    lKeys->hide();
}

void tExSetupMainFrame::LoadTexts()
{
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey) {
        fShared.CircleOfFifths->SetKeySignatureTextMajor(lKey, gTonesNaming.GetKeyName(lKey, tScaleMode::roMajor));
        fShared.CircleOfFifths->SetKeySignatureTextMinor(lKey, gTonesNaming.GetKeyName(lKey, tScaleMode::roMinor));
    }
    if (auto* lCaption = fShared.KeySettings->findChild<QLabel*>("Label_KeyCycle"))
        lCaption->setText(ProgStr(str::KeyCycleCaption));
    const std::array cCycleHints{tKeySignCycleFileV6::ksCyclicCW, tKeySignCycleFileV6::ksCyclicCCW,
                                 tKeySignCycleFileV6::ksRandom};
    for (std::size_t i = 0; i < fShared.KeyCycleButtons.size(); ++i)
        fShared.KeyCycleButtons[i]->setToolTip(tEnumString::KeySignatureCycle(cCycleHints[i]));
    for (int lPitchClass = 0; lPitchClass < cSemitonesPerOctave; ++lPitchClass) {
        fShared.Piano->SetAbsoluteTonename(lPitchClass, true,
                                           gTonesNaming.GetAbsoluteToneName(lPitchClass, tAccidentalSign::asSharp));
        fShared.Piano->SetAbsoluteTonename(lPitchClass, false,
                                           gTonesNaming.GetAbsoluteToneName(lPitchClass, tAccidentalSign::asFlat));
    }
    fShared.Piano->UpdateButtonText();
    fShared.ChordRootCaption->setText(ProgStr(str::SetupRootInKey) + tProgStr::GetColon());
    {
        fShared.ChordRootCombo->SetAllowFireOnChanged(false);
        fShared.ChordRootCombo->Clear();
        for (int lOption = 0; lOption <= Ord(tChordRootOptions::crRootOfKey); ++lOption)
            fShared.ChordRootCombo->AddItem(tEnumString::ChordRootOption(static_cast<tChordRootOptions>(lOption)),
                                            lOption);
        fShared.ChordRootCombo->SetAllowFireOnChanged(true);
    }
    fShared.SelectAll->setText(tProgStr::EscapeAmp(ProgStr(str::SelectAll)));
    qobject_cast<QPushButton*>(fShared.ToneLibraryButton.data())
        ->setText(tProgStr::EscapeAmp(ProgStr(str::MusicLibraryButton)) + "...");
    fShared.RandomOrder->setText(tProgStr::EscapeAmp(ProgStr(str::RandomOrder)));
    fBeginButton->setText(tProgStr::EscapeAmp(ProgStr(str::BeginButton)));
    fLessonInfoButton->setText(tProgStr::EscapeAmp(ProgStr(str::LessonInfoButton)) + " ");
    const std::array<std::pair<int, int>, 4> cColumnTitles{
        {{1, str::ColumnScore}, {2, str::ColumnBars}, {3, str::ColumnEvaluated}, {4, str::ColumnAccompanying}}};
    for (const auto& [lColumn, lLine] : cColumnTitles)
        fLibraryColumns->SetColumnTitle(lColumn, ProgStr(lLine));
}

tExSetupFrameCtrlBase* tExSetupMainFrame::ActiveController() const
{
    const tVMExSetupBase* lVM = fVMExSetupMain.ActiveVMExSetup();
    if (lVM == nullptr || lVM->ExerciseSetup() == nullptr)
        return nullptr;
    return fExSetupFrames[Ord(fVMExSetupMain.ActiveExSetupType())].get();
}

tExerciseID tExSetupMainFrame::ActiveExercise() const
{
    const auto lRunning = fKernel.SelectedExerciseSetup();
    return lRunning != nullptr ? lRunning->ExerciseID() : tExerciseID::excNone;
}

tExerciseID tExSetupMainFrame::ShownExercise() const
{
    const tVMExSetupBase* lVM = fVMExSetupMain.ActiveVMExSetup();
    return lVM != nullptr && lVM->ExerciseSetup() != nullptr ? lVM->ExerciseSetup()->ExerciseID() : ActiveExercise();
}

std::shared_ptr<tExSetupPreset> tExSetupMainFrame::SelectedPreset() const
{
    if (fExSetupPresets == nullptr || fVMExSetupMain.ActiveExSetupType() == tExerciseSetupType::xstNone)
        return nullptr;
    return fExSetupPresets->GetSelected(ShownExercise());
}

void tExSetupMainFrame::ConnectControllers(bool aToPresets)
{
    for (const auto& lCtrl : fExSetupFrames) {
        if (!lCtrl)
            continue;
        if (aToPresets)
            lCtrl->OnExSetupChangedNotify = [this](tExSetupBase& aExSetup) {
                // Every edit becomes the modification of the selected preset.
                if (fExSetupPresets != nullptr)
                    fExSetupPresets->DoSelectedExSetupChanged(aExSetup);
            };
        else
            lCtrl->OnExSetupChangedNotify = nullptr;
    }
}

void tExSetupMainFrame::BindPresetEvents()
{
    fPresetModifiedNotify = fExSetupPresets->OnSelectedModifiedChanged.Subscribe(
        [this](const tPresetPtr&) { UpdatePresetLabel(); }, "tExSetupMainFrame.UpdatePresetLabel");
    fPresetsModifiedNotify = fExSetupPresets->OnPresetsModified.Subscribe(
        [this](bool aSaveNow, const tPresetPtr&, const QString&) {
            fPresetsModified = true;
            if (aSaveNow)
                SavePresetsIfModified();
        },
        "tExSetupMainFrame.PresetsModified");
}

void tExSetupMainFrame::ShowIt(QWidget* aParent, tExSetupShowMode aShowMode,
                               const std::shared_ptr<tExSetupBase>& aExSetup, tCustomExSetupPresets* aPresets)
{
    Guarded("tExSetupMainFrame.ShowIt", [&] {
        const bool lCourseEditor = aShowMode == tExSetupShowMode::exmCourseEditor;
        if ((aExSetup != nullptr) != lCourseEditor) {
            WarnInternal("tExSetupMainFrame.ShowIt: Wrong mode");
            return;
        }
        if (fKernel.TutorMode()) {
            WarnInternal("tExSetupMainFrame.ShowIt: Tutormode is set");
            return;
        }
        CopyScoreToLibraryEvent = nullptr;
        ConnectControllers(false);
        if (fExSetupPresetsFrame && fExSetupPresetsFrame->IsVisible())
            fExSetupPresetsFrame->DoHide(false);
        fPresetModifiedNotify = {};
        fPresetsModifiedNotify = {};
        fExSetupPresets = aPresets;

        std::shared_ptr<tExSetupBase> lExSetup = aExSetup;
        if (!lCourseEditor && fExSetupPresets != nullptr) {
            const tExerciseID lExercise = ActiveExercise();
            lExSetup = fExSetupPresets->GetSelectedExSetup(lExercise);
            ConnectControllers(true);
            BindPresetEvents();
            if (const tPresetPtr lPreset = fExSetupPresets->GetSelected(lExercise))
                CopyScoreToLibraryEvent = [lWeak = std::weak_ptr(lPreset)](const tLibScore& aScore) {
                    const auto lPresetNow = lWeak.lock();
                    return lPresetNow != nullptr ? lPresetNow->AddCopyOfScore(aScore) : nullptr;
                };
        }
        if (lExSetup == nullptr)
            return;
        fVMExSetupMain.PrepareToShow(lExSetup, aShowMode);
        UpdatePresetLabel();

        fTopBar->setVisible(!lCourseEditor);
        fTitleLabel->setText(fVMExSetupMain.GetTitleStr());
        const bool lShowIcon = !fTitleLabel->text().isEmpty() && !fCourseIcon->pixmap().isNull();
        fCourseIcon->setVisible(lShowIcon);
        fCourseIconBalance->setVisible(lShowIcon);
        fBackButton->setVisible(aShowMode == tExSetupShowMode::exmCustomNew);
        fBottomBar->setVisible(!lCourseEditor);
        fBeginButton->setVisible(aShowMode == tExSetupShowMode::exmCustomNew);
        fLessonInfoButton->setVisible(!lCourseEditor);
        setParent(aParent);
        show();
        raise();
        // The detail rows take their button sizes from the width of the detail list: lay the editor out first, and
        // fit its height to the master list afterwards.
        if (aParent != nullptr)
            ParentPositionChanged(aParent->size());
        // A hidden editor is not laid out by itself
        layout()->setGeometry(rect());
        fDetailArea->layout()->setGeometry(fDetailArea->rect());
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->PrepareToShow(false);
        if (aParent != nullptr)
            ParentPositionChanged(aParent->size());
        LayoutTitle();
    });
}

void tExSetupMainFrame::ParentPositionChanged(QSize aHostSize)
{
    const int lWidth = std::min(aHostSize.width(), std::max(cMasterWidth * 2 + 40, aHostSize.width() * 9 / 10));
    const int lX = (aHostSize.width() - lWidth) / 2;
    if (!fMinimizeHeight) {
        setGeometry(lX, 1, lWidth, aHostSize.height() - 5);
        LayoutTitle();
        return;
    }
    double lAvailable = aHostSize.height() - 10;
    if (lAvailable > cHighHostHeight)
        lAvailable = (lAvailable - cHighHostHeight) * cHighHostShare + cHighHostHeight;
    const int lBars = (fTopBar->isVisibleTo(this) ? cBarHeight : 0) + (fBottomBar->isVisibleTo(this) ? cBarHeight : 0);
    const int lContent = fMasterList->Count() * cMasterItemHeight + lBars;
    const int lHeight = lAvailable > lContent ? lContent : static_cast<int>(lAvailable);
    setGeometry(lX, 0, lWidth, lHeight);
    LayoutTitle();
}

void tExSetupMainFrame::LayoutTitle()
{
    // The title stands in the middle of the bar, whichever buttons flank it.
    const int lSpacing = fTopBar->layout()->spacing();
    const int lRight = fPresetsButton->width() + fHelpButton->width() + 2 * lSpacing;
    const int lLeft = fBackButton->isVisibleTo(this) ? fBackButton->width() + 2 * lSpacing : lSpacing;
    fTitleBalance->setFixedWidth(std::max(0, lRight - lLeft));
}

void tExSetupMainFrame::UpdatePresetLabel()
{
    const tPresetPtr lPreset = SelectedPreset();
    if (lPreset == nullptr || fVMExSetupMain.ActiveVMExSetup() == nullptr
        || fVMExSetupMain.ActiveVMExSetup()->ShowMode() == tExSetupShowMode::exmCourseEditor) {
        fPresetLabel->hide();
        return;
    }
    fPresetLabel->setText(ProgStr(str::SelectedPresetLabel, lPreset->TitleCheckModified()));
    fPresetLabel->setVisible(!lPreset->IsFactoryDefault() || fPresetsPanelOpened);
    LayoutTitle();
}

void tExSetupMainFrame::FallBackFromEmptyScoreList()
{
    // Only Begin refuses a score list left empty: a setup kept that way plays generated music instead, as it
    // would once read back, rather than asking the empty library for questions.
    tVMExSetupBase* lVM = fVMExSetupMain.ActiveVMExSetup();
    if (lVM == nullptr || lVM->ShowMode() == tExSetupShowMode::exmCourseEditor)
        return;
    auto* lSetup = dynamic_cast<tScoreLibExSetup*>(lVM->ExerciseSetup());
    if (lSetup == nullptr || lSetup->ValidateData() != tExSetupValidationResult::evrScoreListEmpty)
        return;
    lSetup->GenerateIfNoScores();
    if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
        lCtrl->ExSetupChanged();
    fPresetsModified = true;
}

void tExSetupMainFrame::SavePresetsIfModified()
{
    if (OnSavePresets && fPresetsModified) {
        OnSavePresets();
        fPresetsModified = false;
    }
}

void tExSetupMainFrame::SkinButton_PresetsClick()
{
    Guarded("tExSetupMainFrame.SkinButton_PresetsClick", [&] {
        if (fExSetupPresets == nullptr)
            return;
        if (!fExSetupPresetsFrame) {
            fExSetupPresetsFrame = new tExSetupPresetsFrame(this);
            fExSetupPresetsFrame->OnPresetSelected = [this](const tPresetPtr& aPreset) { PresetSelected(aPreset); };
            fExSetupPresetsFrame->OnCoveredWidthChanged = [this](int aCovered) { LeaveRoomForPresets(aCovered); };
        }
        fPresetsPanelOpened = true;
        UpdatePresetLabel();
        if (fExSetupPresetsFrame->IsVisible())
            fExSetupPresetsFrame->DoHide(true);
        else
            fExSetupPresetsFrame->PrepareToShow(fDetailArea, fExSetupPresets, ShownExercise());
    });
}

void tExSetupMainFrame::LeaveRoomForPresets(int aCoveredWidth)
{
    // The panel lies over the right of the choices: what is there (the music library, a row's stepper) moves
    // left of it, so that it stays within reach while the presets show. The room follows the panel as it
    // slides, so that the choices move with its edge instead of jumping at the start of the slide.
    fDetailArea->layout()->setContentsMargins(0, 0, aCoveredWidth, 0);
}

void tExSetupMainFrame::PresetSelected(const std::shared_ptr<tExSetupPreset>& aPreset)
{
    Guarded("tExSetupMainFrame.PresetSelected", [&] {
        tVMExSetupBase* lVM = fVMExSetupMain.ActiveVMExSetup();
        if (aPreset == nullptr || lVM == nullptr)
            return;
        // A choice confirmed after the running exercise has changed is still one for the exercise shown here; a
        // preset of another exercise is not the editor's to show.
        const tExerciseID lExercise = ShownExercise();
        if (aPreset->ExerciseID() != lExercise)
            return;
        // The editor always shows what Begin will run: the exercise's selected preset, with its edits.
        const tPresetPtr lSelected = fExSetupPresets != nullptr ? fExSetupPresets->GetSelected(lExercise) : aPreset;
        const tPresetPtr lShown = lSelected != nullptr ? lSelected : aPreset;
        lVM->PrepareToShow(lShown->ExSetupGetActive(), lVM->ShowMode());
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->PrepareToShow(true);
        CopyScoreToLibraryEvent = [lWeak = std::weak_ptr(lShown)](const tLibScore& aScore) {
            const auto lPresetNow = lWeak.lock();
            return lPresetNow != nullptr ? lPresetNow->AddCopyOfScore(aScore) : nullptr;
        };
        UpdatePresetLabel();
    });
}

void tExSetupMainFrame::Button_BeginClick()
{
    Guarded("tExSetupMainFrame.Button_BeginClick", [&] {
        // The exercise may start at once, while this frame still slides away: what plays from now on is its own
        tExSetupFrameCtrlBase::ReleasePlayerNotification();
        bool lSetupChanged = false;
        switch (fVMExSetupMain.BeginClicked(lSetupChanged)) {
        case tExSetupCanClose::excOkToClose: fHost.HideEditor(); break;
        case tExSetupCanClose::excResetExSetup:
            if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
                lCtrl->ResetExSetup();
            fHost.HideEditor();
            break;
        case tExSetupCanClose::excNoScores:
            if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
                lCtrl->SelectMasterItemByID(ecsLibraryQuestionList, true);
            OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::NoScoresToBegin));
            break;
        }
        if (lSetupChanged) {
            fHost.ExerciseBegins();
            SavePresetsIfModified();
        }
    });
}

void tExSetupMainFrame::ToneLibraryClicked()
{
    Guarded("tExSetupMainFrame.Button_ToneLibraryClick", [&] {
        auto* lChordVM = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup());
        if (lChordVM == nullptr || lChordVM->ToneDefinitionList() == nullptr) {
            WarnInternal("tExSetupMainFrame.Button_ToneLibraryClick");
            return;
        }
        if (LibraryHooks.EditToneList)
            LibraryHooks.EditToneList(*lChordVM->ToneDefinitionList());
        if (fExSetupPresets != nullptr)
            fExSetupPresets->VerifySelectedChords(ShownExercise());
        // The edited copy as well, whatever the presets lost: the next edit records it as the preset's modification.
        if (lChordVM->OwnsExerciseSetup())
            lChordVM->ExSetupChord()->VerifySelectedChords();
        if (tExSetupFrameCtrlBase* lCtrl = ActiveController())
            lCtrl->ResetExSetup();
    });
}

void tExSetupMainFrame::MarkScoreRow(int aRowIndex)
{
    tListBox& lDetail = *fDetailList;
    const int lReferenceCount = lDetail.Count() - 1;
    fMarkedScoreRow = aRowIndex >= 1 && aRowIndex <= lReferenceCount ? aRowIndex : -1;
    for (int i = 1; i < lDetail.Count(); ++i) {
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibRef*>(lDetail.Item(i)))
            lRow->SetIsMarked(i == fMarkedScoreRow);
    }
    const bool lMarked = fMarkedScoreRow >= 1;
    fScoreButtons[saEdit]->setEnabled(lMarked);
    fScoreButtons[saClone]->setEnabled(lMarked);
    fScoreButtons[saDelete]->setEnabled(lMarked);
    fScoreButtons[saMoveUp]->setEnabled(lMarked && fMarkedScoreRow > 1);
    fScoreButtons[saMoveDown]->setEnabled(lMarked && fMarkedScoreRow < lReferenceCount);
}

void tExSetupMainFrame::ScoreButtonClicked(int aAction)
{
    Guarded("tExSetupMainFrame.Button_QuestionClick", [&] {
        tExSetupFrameCtrlBase* lCtrl = ActiveController();
        auto* lScoreVM = dynamic_cast<tVMExSetupScoreLib*>(fVMExSetupMain.ActiveVMExSetup());
        tLessonScoreRefList* lReferences = lScoreVM != nullptr ? lScoreVM->GetScoreReferenceList() : nullptr;
        if (lCtrl == nullptr || lReferences == nullptr)
            return;
        const int lMarked = fMarkedScoreRow;
        const auto lChanged = [&](int aCountChange, int aMarkRow) {
            if (aCountChange != 0 && OnExSetupSettingChanged)
                OnExSetupSettingChanged(ecsLibraryQuestionList, aCountChange);
            lCtrl->ExSetupChanged();
            lCtrl->ReBuildDetailList();
            MarkScoreRow(aMarkRow);
        };
        if (aAction == saAdd) {
            const auto lReference =
                LibraryHooks.ChooseScore ? LibraryHooks.ChooseScore(lReferences->Capabilities()) : nullptr;
            if (lReference == nullptr)
                return;
            if (CopyScoreToLibraryEvent && lReference->GetScore() != nullptr)
                lReference->ReplaceScore(CopyScoreToLibraryEvent(*lReference->GetScore()));
            lReferences->Add(lReference);
            lChanged(+1, lReferences->Count());
            return;
        }
        if (lMarked < 1 || lMarked > lReferences->Count()) {
            WarnInternal(aAction == saDelete
                             ? "tExSetupMainFrame.Button_QuestionDeleteClick: fSelectedItem not assigned"
                             : "tExSetupMainFrame.Button_QuestionMoveUpClick: fSelectedItem not assigned");
            return;
        }
        switch (aAction) {
        case saEdit: {
            tLessonScoreReference& lReference = *(*lReferences)[lMarked - 1];
            if (LibraryHooks.EditReference
                && LibraryHooks.EditReference(lReference, lScoreVM->GetScoreRefTempo(lReference)))
                lChanged(0, lMarked);
            break;
        }
        case saClone:
            lReferences->CloneItem(lMarked - 1);
            lChanged(+1, lMarked);
            break;
        case saDelete:
            lReferences->Delete(lMarked - 1);
            lChanged(-1, -1);
            break;
        case saMoveUp:
        case saMoveDown: {
            const int lOffset = aAction == saMoveUp ? -1 : 1;
            if (lReferences->CheckMove(lMarked - 1, lOffset))
                lChanged(0, lMarked + lOffset);
            break;
        }
        default: break;
        }
    });
}

QList<QWidget*> tExSetupMainFrame::TabChain() const
{
    // The rows come and go with the chosen setting, so the chain is drawn up at each step.
    QList<QWidget*> lChain;
    const auto lAdd = [&](QWidget* aArea, const QWidget* aSkip) {
        if (aArea->focusPolicy() & Qt::TabFocus)
            lChain << aArea;
        for (QWidget* lChild : aArea->findChildren<QWidget*>()) {
            if ((aSkip && (lChild == aSkip || aSkip->isAncestorOf(lChild))) || !(lChild->focusPolicy() & Qt::TabFocus))
                continue;
            if (lChild->isVisibleTo(this) && lChild->isEnabled())
                lChain << lChild;
        }
    };
    lAdd(fMasterList, nullptr);
    lAdd(fDetailToolbar, nullptr);
    lAdd(fDetailArea, fDetailToolbar);
    lAdd(fBottomBar, nullptr);
    lAdd(fTopBar, nullptr);
    return lChain;
}

bool tExSetupMainFrame::focusNextPrevChild(bool aNext)
{
    const QList<QWidget*> lChain = TabChain();
    if (lChain.isEmpty())
        return QWidget::focusNextPrevChild(aNext);
    qsizetype lIndex = -1;
    for (QWidget* lFocus = focusWidget(); lFocus && lIndex < 0 && lFocus != this; lFocus = lFocus->parentWidget())
        lIndex = lChain.indexOf(lFocus);
    const qsizetype lCount = lChain.size();
    const qsizetype lNext = lIndex < 0 ? (aNext ? 0 : lCount - 1) : (lIndex + (aNext ? 1 : lCount - 1)) % lCount;
    lChain[lNext]->setFocus(aNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void tExSetupMainFrame::hideEvent(QHideEvent* aEvent)
{
    // What plays next belongs to whatever is shown now
    tExSetupFrameCtrlBase::ReleasePlayerNotification();
    QWidget::hideEvent(aEvent);
}

bool tExSetupMainFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fPresetLabel && aEvent->type() == QEvent::MouseButtonRelease)
        SkinButton_PresetsClick();
    return QWidget::eventFilter(aWatched, aEvent);
}
