#include "screens/music_library/score_ref_frame.h"

#include "answers/strings.h"
#include "cloud/strings.h"
#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "library/scores/score_reference.h"
#include "library/strings.h"
#include "music/lists/voice_list.h"
#include "music/voices/voice_staff.h"
#include "screens/music_library/score_playback.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/user_preferences.h"
#include "users/strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int cMostVoiceRows = 8;
constexpr int cGridRowHeight = 25;
constexpr tAlphaColor cWarningColor = 0xFFF88C8C;
const tVectorSymbolID cRoleSymbols[] = {tVectorSymbolID::vsVrEvaluated, tVectorSymbolID::vsVrAccompanying,
                                        tVectorSymbolID::vsVrNotIncluded};
const double cRoleScales[] = {1.2, 1.0, 0.6};

QLabel* WhiteLabel(QWidget* aParent, const char* aName = "")
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    SetTextColor(lLabel, colors::cWhite);
    return lLabel;
}

}  // namespace

tToneLibScoreRefEditFrame::tToneLibScoreRefEditFrame(QWidget* aParent)
    : QWidget(aParent), fVoiceList(std::make_shared<tVoiceListStaff>())
{
    setObjectName("tToneLibScoreRefEditFrame");
    CreateControls();
    fPlayback = new tScorePlayback(this, *fStaff, *fButtonPlay, *fButtonRewind);
    fPlayback->SetPlayProc([this] {
        if (fScoreRef != nullptr)
            PlayScoreReference(*fScoreRef, fPlayBackTempo);
    });
    fStaff->SetShowBarNumbers(true);
    fStaff->SetTimeNotationMode(tStaffTimeNotationMode::tnPropFixed2);
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibScoreRefEditFrame.Create");
    fNotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                         "tToneLibScoreRefEditFrame.Create");
    hide();
}

tToneLibScoreRefEditFrame::~tToneLibScoreRefEditFrame()
{
    fLanguage = {};
    fNotify = {};
    fStaff->SetOnSubBarPositionChanged({});
    delete fPlayback;
}

void tToneLibScoreRefEditFrame::CreateControls()
{
    SetBackgroundColor(this, 0xFF1E293A);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    QWidget* const lTitleBar = CreateTitleBar();

    auto* lConfig = new QWidget(this);
    lConfig->setObjectName("Rectangle_Config");
    auto* lConfigLayout = new QHBoxLayout(lConfig);
    lConfigLayout->setContentsMargins(14, 8, 14, 8);
    lConfigLayout->setSpacing(24);
    lConfigLayout->addLayout(CreateBarsColumn(lConfig));
    lConfigLayout->addLayout(CreateVoicesColumn(lConfig), 1);
    lConfigLayout->addLayout(CreatePlayButtons(lConfig));

    fStaff = NewLibraryStaff(this, fStaffImages);

    lLayout->addWidget(lTitleBar);
    lLayout->addWidget(lConfig);
    lLayout->addWidget(fStaff, 1);

    connect(fStepperStart, &tCtrlStepperCustom::OnValueChanged, this, [this] { StepperPositionChanged(true); });
    connect(fStepperEnd, &tCtrlStepperCustom::OnValueChanged, this, [this] { StepperPositionChanged(false); });
    connect(fSwitchTrim, &tCtrlSwitch::OnSwitch, this, [this] {
        if (!fIsUpdating)
            UpdateTrimControls();
    });
    connect(fButtonTrimEdit, &tCtrlSkinBtnIcon::OnClick, this, [this] { SetTrimSelectionEditMode(true); });
    connect(fButtonTrimPreview, &tCtrlSkinBtnIcon::OnClick, this, [this] { SetTrimSelectionEditMode(false); });
}

QWidget* tToneLibScoreRefEditFrame::CreateTitleBar()
{
    auto* lTitleBar = new QWidget(this);
    lTitleBar->setObjectName("Rectangle_TopBar");
    SetBackgroundColor(lTitleBar, 0xFF293445);
    auto* lTitle = new QHBoxLayout(lTitleBar);
    lTitle->setContentsMargins(14, 6, 14, 6);
    fLabelQuestionBasedOn = WhiteLabel(lTitleBar, "Label_QuestionBasedOn");
    fLabelScoreTitle = WhiteLabel(lTitleBar, "Label_ScoreTitle");
    SetFontSize(fLabelScoreTitle, 16, true);
    lTitle->addWidget(fLabelQuestionBasedOn);
    lTitle->addWidget(fLabelScoreTitle, 1);
    return lTitleBar;
}

QLayout* tToneLibScoreRefEditFrame::CreateBarsColumn(QWidget* aConfig)
{
    auto* lBars = new QGridLayout;
    lBars->setVerticalSpacing(6);
    fLabelIncludedBars = WhiteLabel(aConfig, "Label_IncludedBars");
    SetFontSize(fLabelIncludedBars, 14, true);
    const auto lStepper = [aConfig](const char* aName) {
        auto* lResult = new tCtrlStepperCustom(aConfig);
        lResult->setObjectName(aName);
        lResult->SetFormatString("%d");
        lResult->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ScoreRefEditor_TrimStepper);
        lResult->SetButtonStyle(tStepperButtonStyle::sbsPosInGroup);
        lResult->SetBackgroundColor(colors::cOrange);
        lResult->setFixedSize(110, 32);
        return lResult;
    };
    fStepperStart = lStepper("Stepper_StartBarNum");
    fStepperEnd = lStepper("Stepper_EndBarNum");
    fLabelSelectedBars = WhiteLabel(aConfig, "Label_SelectedBars");
    fLabelTrimSelection = WhiteLabel(aConfig, "Label_TrimSelection");
    fSwitchTrim = new tCtrlSwitch(aConfig);
    fSwitchTrim->setObjectName("Switch_TrimSelection");
    fSwitchTrim->setFixedSize(52, 26);
    tSwitchColors lColors;
    lColors.Checked = {0xFFFFA500, 0xFFFF8C00, 0xFF444444, 0xFFFF8C00};
    lColors.Unchecked = {0x00000000, 0xFFA9A9A9, 0xFF444444, 0xFF808080};
    lColors.Edge = {0xFFFFFFFF, 0xFFD3D3D3, 0xFF444444, 0xFFFFFFFF};
    lColors.Focus = 0xFFFFFFFF;
    fSwitchTrim->SetColors(lColors);
    fSwitchTrim->SetDrawNewApproach(true);
    fButtonTrimEdit = new tCtrlSkinBtnIcon(aConfig, DataModule_Styling().SkinBtnHost_ScoreRefEditor_TrimSwitch,
                                           tVectorSymbolID::vsEditPen, 1);
    fButtonTrimEdit->setObjectName("Button_TrimSelectionEdit");
    fButtonTrimEdit->SetButtonPosInGroup(tButtonPosInGroup::pigLeft);
    fButtonTrimPreview = new tCtrlSkinBtnIcon(aConfig, DataModule_Styling().SkinBtnHost_ScoreRefEditor_TrimSwitch,
                                              tVectorSymbolID::vsPreview, 1);
    fButtonTrimPreview->setObjectName("Button_TrimSelectionPreview");
    fButtonTrimPreview->SetButtonPosInGroup(tButtonPosInGroup::pigRight);
    for (tCtrlSkinBtnIcon* lButton : {fButtonTrimEdit, fButtonTrimPreview})
        lButton->setFixedSize(40, 30);
    lBars->addWidget(fLabelIncludedBars, 0, 0, 1, 3);
    lBars->addWidget(fStepperStart, 1, 0);
    QLabel* const lTo = WhiteLabel(aConfig);
    lTo->setText(QString(QChar(0x2013)));
    lTo->setAlignment(Qt::AlignCenter);
    lBars->addWidget(lTo, 1, 1);
    lBars->addWidget(fStepperEnd, 1, 2);
    lBars->addWidget(fLabelSelectedBars, 2, 0, 1, 3);
    auto* lTrimRow = new QHBoxLayout;
    lTrimRow->addWidget(fSwitchTrim);
    lTrimRow->addWidget(fLabelTrimSelection, 1);
    lTrimRow->addWidget(fButtonTrimEdit);
    lTrimRow->setSpacing(6);
    lTrimRow->addWidget(fButtonTrimPreview);
    lBars->addLayout(lTrimRow, 3, 0, 1, 3);
    lBars->setRowStretch(4, 1);
    return lBars;
}

QLayout* tToneLibScoreRefEditFrame::CreateVoicesColumn(QWidget* aConfig)
{
    auto* lVoices = new QVBoxLayout;
    lVoices->setSpacing(4);
    fLabelIncludedVoices = WhiteLabel(aConfig, "Label_IncludedVoices");
    SetFontSize(fLabelIncludedVoices, 14, true);
    auto* lHeadings = new QWidget(aConfig);
    lHeadings->setObjectName("Rectangle_ConfigVoices");
    auto* lHeadingRow = new QHBoxLayout(lHeadings);
    lHeadingRow->setContentsMargins(0, 0, 0, 0);
    fLabelVoice = WhiteLabel(lHeadings, "Label_Voice");
    fLabelVoice->setFixedWidth(140);
    fLabelRole = WhiteLabel(lHeadings, "Label_Role");
    fLabelRole->setFixedWidth(110);
    fLabelComment = WhiteLabel(lHeadings, "Label_Comment");
    lHeadingRow->addWidget(fLabelVoice);
    lHeadingRow->addWidget(fLabelRole);
    lHeadingRow->addWidget(fLabelComment, 1);
    fGridHost = new QWidget(aConfig);
    fGridHost->setObjectName("Grid_Included");
    fGrid = new QGridLayout(fGridHost);
    fGrid->setContentsMargins(0, 0, 0, 0);
    fGrid->setHorizontalSpacing(0);
    fGrid->setVerticalSpacing(2);
    fGrid->setColumnMinimumWidth(0, 140);
    fGrid->setColumnMinimumWidth(4, 240);
    fGrid->setColumnStretch(4, 1);
    lVoices->addWidget(fLabelIncludedVoices);
    lVoices->addWidget(lHeadings);
    lVoices->addWidget(fGridHost);
    lVoices->addStretch();
    return lVoices;
}

QLayout* tToneLibScoreRefEditFrame::CreatePlayButtons(QWidget* aConfig)
{
    auto* lPlay = new QHBoxLayout;
    lPlay->setSpacing(0);
    const tSkinBtnHost& lPlaybackSkin = DataModule_Styling().SkinBtnHost_ScoreRefEditor_PlayCursor;
    fButtonRewind = NewPlaybackButton(aConfig, "Button_Rewind", false, lPlaybackSkin);
    fButtonPlay = NewPlaybackButton(aConfig, "Button_Play", true, lPlaybackSkin);
    for (tCtrlSkinBtnIcon* lButton : {fButtonRewind, fButtonPlay})
        lPlay->addWidget(lButton, 0, Qt::AlignTop);
    return lPlay;
}

void tToneLibScoreRefEditFrame::LoadLanguage()
{
    fLabelQuestionBasedOn->setText(ProgStr(str::QuestionBasedOn));
    fLabelIncludedBars->setText(ProgStr(str::IncludedBars));
    fLabelTrimSelection->setText(ProgStr(str::TrimSelection));
    fLabelIncludedVoices->setText(tProgStr::LineNoColon(str::IncludedVoices));
    fLabelVoice->setText(ProgStr(str::ColumnVoice));
    fLabelRole->setText(ProgStr(str::ColumnRole));
    fLabelComment->setText(ProgStr(str::ColumnComment));
    fButtonTrimEdit->setToolTip(ProgStr(str::TrimEditHint));
    fButtonTrimPreview->setToolTip(ProgStr(str::TrimPreviewHint));
    fButtonPlay->setToolTip(ProgStr(str::PlayHint));
    fButtonRewind->setToolTip(ProgStr(str::PlayCursorRewind));
    const int lHints[] = {str::RoleEvaluated, str::RoleAccompanying, str::RoleNotIncluded};
    for (const tVoiceRow& lRow : fRows) {
        for (int r = 0; r < 3; ++r)
            lRow.Roles[static_cast<size_t>(r)]->setToolTip(ProgStr(lHints[r]));
    }
    if (fScoreRef != nullptr)
        UpdateSelectedBarsLabel();
}

void tToneLibScoreRefEditFrame::DoGUINotify(tGUINotifyEventType aEvent)
{
    if (aEvent != tGUINotifyEventType::gnyAfterUserLogin && aEvent != tGUINotifyEventType::gnyPreferencesChanged)
        return;
    const tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
    if (lUser != nullptr)
        fStaff->SetTTFStyle(lUser->Preferences().GetOption(tUserSettingBoolean::usbStaffJazzStyle)
                                ? tTTFStyle::ttJazz
                                : tTTFStyle::ttClassical);
}

int tToneLibScoreRefEditFrame::BarLength() const
{
    return fScoreRef != nullptr && fScoreRef->GetScore() ? fScoreRef->GetScore()->GetBarLength() : 0;
}

bool tToneLibScoreRefEditFrame::CanHaveAccompaniment() const
{
    return fScoreRef != nullptr && fScoreRef->Capabilities().CanHaveAccompaniment;
}

void tToneLibScoreRefEditFrame::PrepareToShow(tToneLibShowModeSet aShowmodeSet, tLessonScoreReference& aScoreRef,
                                              int aPlaybackTempo, QWidget* aOkButton)
{
    const tLibScore& lScore = *aScoreRef.GetScore();
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fShowmodeSet = aShowmodeSet;
        fScoreRef = &aScoreRef;
        fPlayBackTempo = aPlaybackTempo;
        fOkButton = aOkButton;
        fLabelScoreTitle->setText(lScore.Title());
        BuildVoiceGrid();
        const int lBars = std::max(lScore.BarCount(), 1);
        fTrimSelectionPositionMin = {0, 0};
        fTrimSelectionPositionMax = {lBars - 1, lScore.GetBarLength()};
        for (tCtrlStepperCustom* lStepper : {fStepperStart, fStepperEnd}) {
            lStepper->SetValueMin(1);
            lStepper->SetValueMax(lBars);
        }
        // Stored bars may lie beyond a score that has changed since: the range that applies lies within it
        std::tie(fTrimSelectionPositionStart, fTrimSelectionPositionEnd) = aScoreRef.GetEffectiveRange();
        fStepperStart->SetValue(fTrimSelectionPositionStart.BarNum + 1);
        fStepperEnd->SetValue(fTrimSelectionPositionEnd.BarNum + 1);
        fPlayback->SetPlayCursorActive(true);
        if (gMidiPlayer)
            gMidiPlayer->SetUseEventList(true);
        fPlayback->SetVoiceList(fVoiceList);
        const bool lHasMeter = lScore.TimeSignature() != tTimeSignatureIndex::tsNoTime;
        fSwitchTrim->setVisible(lHasMeter);
        fLabelTrimSelection->setVisible(lHasMeter);
        fSwitchTrim->SetIsChecked(lHasMeter && aScoreRef.GetIsSubBarActive());
    }
    SetTrimSelectionEditMode(!fSwitchTrim->IsChecked());
    UpdateTrimControls();
    UpdateSelectedBarsLabel();
    show();
}

void tToneLibScoreRefEditFrame::BuildVoiceGrid()
{
    for (tVoiceRow& lRow : fRows) {
        delete lRow.Name;
        for (tCtrlSkinBtnIcon* lButton : lRow.Roles)
            delete lButton;
        delete lRow.Comment;
    }
    fRows.clear();
    const tLibScore& lScore = *fScoreRef->GetScore();
    fVoiceCount = std::min(lScore.TotalVoiceCount(), cMostVoiceRows);
    fRows.resize(static_cast<size_t>(fVoiceCount));
    for (int v = 0; v < fVoiceCount; ++v) {
        tVoiceRow& lRow = fRows[static_cast<size_t>(v)];
        lRow.Name = WhiteLabel(fGridHost);
        lRow.Name->setText(lScore.VoiceIndexString(v));
        lRow.Name->setFixedHeight(cGridRowHeight);
        fGrid->addWidget(lRow.Name, v, 0);
        CreateVoiceRoleTypeControls(v, lRow);
        lRow.Comment = WhiteLabel(fGridHost);
        lRow.Comment->setContentsMargins(12, 0, 0, 0);
        fGrid->addWidget(lRow.Comment, v, 4);
    }
    LoadLanguage();
}

void tToneLibScoreRefEditFrame::CreateVoiceRoleTypeControls(int aVoice, tVoiceRow& aRow)
{
    const tLessonScoreReference& lRef = *fScoreRef;
    const bool lAccompaniment = CanHaveAccompaniment();
    const bool lCanEvaluate = lRef.VoiceCanBeEvaluated(aVoice);
    const bool lOnlyOne = lRef.GetVoicesCanBeEvaluatedCount() <= 1;
    const bool lEvaluated = lRef.GetVoiceIsEvaluated(aVoice);
    const bool lAccompanying = lAccompaniment && lRef.GetVoiceIsAccompanying(aVoice);
    const bool lChecked[] = {lEvaluated, lAccompanying, !lEvaluated && !lAccompanying};
    const bool lEnabled[] = {lCanEvaluate, !(lCanEvaluate && (lOnlyOne || !lAccompaniment)),
                             !(lCanEvaluate && lOnlyOne)};
    const tButtonPosInGroup lPositions[] = {lAccompaniment ? tButtonPosInGroup::pigLeft : tButtonPosInGroup::pigAlone,
                                            tButtonPosInGroup::pigMiddleHoriz, tButtonPosInGroup::pigRight};
    for (int r = 0; r < 3; ++r) {
        auto* lButton = new tCtrlSkinBtnIcon(fGridHost, DataModule_Styling().SkinBtnHost_ScoreRefEditor_VoiceRole,
                                             cRoleSymbols[r], cRoleScales[r] * cGridRowHeight / 34.0);
        lButton->setFixedSize(31, cGridRowHeight);
        lButton->SetTag(aVoice);
        lButton->SetButtonPosInGroup(lPositions[r]);
        lButton->SetChecked(lChecked[r]);
        lButton->setEnabled(lEnabled[r]);
        lButton->setVisible(r == 0 || lAccompaniment);
        fGrid->addWidget(lButton, aVoice, r + 1);
        const auto lRole = static_cast<tRole>(r);
        ConnectGuarded(lButton, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibScoreRefEditFrame.VoiceRoleTypeChanged",
                       [this, aVoice, lRole] { VoiceRoleTypeChanged(aVoice, lRole); });
        aRow.Roles[static_cast<size_t>(r)] = lButton;
    }
}

tCtrlSkinBtnIcon* tToneLibScoreRefEditFrame::GetVoiceRoleTypeControl(int aVoice, tRole aRole) const
{
    if (aVoice < 0 || aVoice >= static_cast<int>(fRows.size())) {
        WarnInternal("tToneLibScoreRefEditFrame.GetVoiceRoleTypeControl: not assigned");
        return nullptr;
    }
    return fRows[static_cast<size_t>(aVoice)].Roles[static_cast<size_t>(aRole)];
}

QLabel* tToneLibScoreRefEditFrame::GetVoiceCommentLabel(int aVoice) const
{
    if (aVoice < 0 || aVoice >= static_cast<int>(fRows.size())) {
        WarnInternal("tToneLibScoreRefEditFrame.GetVoiceCommentLabel: not assigned");
        return nullptr;
    }
    return fRows[static_cast<size_t>(aVoice)].Comment;
}

void tToneLibScoreRefEditFrame::VoiceRoleTypeChanged(int aVoice, tRole aRole)
{
    if (fIsUpdating || fScoreRef == nullptr || aVoice < 0 || aVoice >= fVoiceCount)
        return;
    if (!GetVoiceRoleTypeControl(aVoice, aRole)->isEnabled())
        return;
    const bool lAccompaniment = CanHaveAccompaniment();
    if (!fScoreRef->Capabilities().CanHaveMultiVoiceEvaluation && aRole == crEvaluated) {
        // Only one voice is asked: the one that was asked before steps back
        for (int v = 0; v < fVoiceCount; ++v) {
            tCtrlSkinBtnIcon* const lEvaluated = GetVoiceRoleTypeControl(v, crEvaluated);
            if (v == aVoice || !lEvaluated->Checked())
                continue;
            lEvaluated->SetChecked(false);
            GetVoiceRoleTypeControl(v, lAccompaniment ? crAccompanying : crNotIncluded)->SetChecked(true);
            fScoreRef->SetVoiceIsEvaluated(v, false);
            fScoreRef->SetVoiceIsAccompanying(v, lAccompaniment);
        }
    }
    for (const tRole lRole : {crEvaluated, crAccompanying, crNotIncluded})
        GetVoiceRoleTypeControl(aVoice, lRole)->SetChecked(lRole == aRole);
    fScoreRef->SetVoiceIsEvaluated(aVoice, aRole == crEvaluated);
    fScoreRef->SetVoiceIsAccompanying(aVoice, lAccompaniment && aRole == crAccompanying);
    UpdateVoicelist(false);
}

void tToneLibScoreRefEditFrame::StepperPositionChanged(bool aStartChanged)
{
    if (fIsUpdating || fScoreRef == nullptr)
        return;
    int lStart = fStepperStart->Value();
    int lEnd = fStepperEnd->Value();
    if (lEnd < lStart) {
        // The other stepper follows without coming back here
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        if (aStartChanged) {
            fStepperEnd->SetValue(lStart);
            lEnd = lStart;
        } else {
            fStepperStart->SetValue(lEnd);
            lStart = lEnd;
        }
    }
    // A new range of bars always starts at the first tick of its first bar and ends with its last bar
    fTrimSelectionPositionStart = {lStart - 1, 0};
    fTrimSelectionPositionEnd = {lEnd - 1, BarLength()};
    UpdateSelectedBarsLabel();
    ApplySelectionToScoreRef(true);
    UpdateTrimControls();
}

void tToneLibScoreRefEditFrame::UpdateSelectedBarsLabel()
{
    const int lBars = fScoreRef != nullptr && fScoreRef->GetScore() ? fScoreRef->GetScore()->BarCount() : 0;
    fLabelSelectedBars->setText(ProgStr(str::SelectedBars, fStepperEnd->Value() - fStepperStart->Value() + 1, lBars));
}

bool tToneLibScoreRefEditFrame::IsTrimEditActive() const
{
    return fSwitchTrim->IsChecked() && fTrimSelectionEditMode && fButtonTrimEdit->isEnabled();
}

void tToneLibScoreRefEditFrame::SetTrimSelectionEditMode(bool aEdit)
{
    fTrimSelectionEditMode = aEdit;
    const bool lTrimming = fSwitchTrim->IsChecked() && fSwitchTrim->isVisible();
    fButtonTrimEdit->setVisible(lTrimming);
    fButtonTrimEdit->setEnabled(fStepperStart->Value() != fStepperEnd->Value());
    fButtonTrimEdit->SetChecked(aEdit);
    fButtonTrimPreview->setVisible(lTrimming);
    fButtonTrimPreview->SetChecked(!aEdit);
    UpdateSubBarEditing();
}

void tToneLibScoreRefEditFrame::UpdateTrimControls()
{
    SetTrimSelectionEditMode(fTrimSelectionEditMode);
}

void tToneLibScoreRefEditFrame::UpdateSubBarEditing()
{
    if (IsTrimEditActive()) {
        fStaff->SetOnSubBarPositionChanged([this](tInstStaff&, const tNotePosition& aPosition) {
            SubBarPositionChanged(aPosition.BarNum, aPosition.PositionInBar);
        });
    } else {
        fStaff->SetOnSubBarPositionChanged({});
    }
    fPlayback->SetPlayCursorActive(true, !IsTrimEditActive());
    ApplySelectionToScoreRef(true);
}

void tToneLibScoreRefEditFrame::SubBarPositionChanged(int aBarOffset, int aPosition)
{
    if (aBarOffset == 0)
        fTrimSelectionPositionStart.PositionInBar = aPosition;
    if (aBarOffset + fTrimSelectionPositionStart.BarNum == fTrimSelectionPositionEnd.BarNum)
        fTrimSelectionPositionEnd.PositionInBar = aPosition;
    ApplySelectionToScoreRef(true);
}

void tToneLibScoreRefEditFrame::ApplySelectionToScoreRef(bool aUpdate)
{
    if (fScoreRef == nullptr)
        return;
    tNotePosition lStart = fTrimSelectionPositionStart;
    tNotePosition lEnd = fTrimSelectionPositionEnd;
    if (!fSwitchTrim->IsChecked()) {
        lStart.PositionInBar = fTrimSelectionPositionMin.PositionInBar;
        lEnd.PositionInBar = fTrimSelectionPositionMax.PositionInBar;
    }
    fScoreRef->SetPositionStart(lStart);
    fScoreRef->SetPositionEnd(lEnd);
    if (aUpdate)
        UpdateVoicelist(true);
}

void tToneLibScoreRefEditFrame::UpdateVoicelist(bool aResetCursor)
{
    if (fScoreRef == nullptr)
        return;
    fVoiceList->SetAssignMode(IsTrimEditActive() ? tAssignMode::amGrayed : tAssignMode::amPreview);
    fVoiceList->SetHasSubBarPositions(fSwitchTrim->IsChecked());
    fScoreRef->ApplyToVoicelist(*fVoiceList);
    UpdateVoiceComments();
    CheckEvaluatedVoices();
    if (aResetCursor)
        fStaff->ResetPlayCursor();
    else
        fStaff->ResetPlayCursorSelectedNote();
    fStaff->SetRecalculate(tCalcNeeded::cnAll, true, "tToneLibScoreRefEditFrame.UpdateVoicelist");
}

void tToneLibScoreRefEditFrame::UpdateVoiceComments()
{
    const tLibScore& lScore = *fScoreRef->GetScore();
    for (int v = 0; v < fVoiceCount; ++v) {
        QLabel* const lLabel = fRows[static_cast<size_t>(v)].Comment;
        SetTextColor(lLabel, colors::cWhite);
        const tVoicePtr lShown = fVoiceList->GetVoiceIndexVoice(v);
        QString lText;
        if (fScoreRef->Capabilities().RequirePitchEvaluation && !lScore.VoiceIndexHasPitch(v)) {
            lText = ProgStr(str::VoiceNoPitch);
        } else if (lShown == nullptr || lShown->Count() == 0) {
            lText = ProgStr(str::VoiceEmpty);
        } else {
            if (lShown->IsPolyphonicConverted())
                lText = "xConvertedMonophonic ";
            else if (lShown->IsPolyphonic())
                lText = "xPolyphonic ";
            else if (lScore.VoiceIndexIsPolyphonic(v))
                lText = "xPolyphonicOrig ";
            if (!lScore.VoiceIndexIsChords(v) && !lScore.VoiceIndexHasPitch(v))
                lText += "xPercussive";
        }
        lLabel->setText(lText);
    }
}

void tToneLibScoreRefEditFrame::CheckEvaluatedVoices()
{
    bool lValid = false;
    const int lFirst = fScoreRef->GetEvaluationVoiceIndex();
    if (lFirst >= 0) {
        lValid = true;
        for (int v = 0; v < fVoiceCount; ++v) {
            if (!fScoreRef->GetVoiceIsEvaluated(v))
                continue;
            const tVoicePtr lShown = fVoiceList->GetVoiceIndexVoice(v);
            lValid = lValid && lShown != nullptr && lShown->Count() > 0 && fScoreRef->VoiceCanBeEvaluated(v);
            SetTextColor(fRows[static_cast<size_t>(v)].Comment, lValid ? colors::cWhite : cWarningColor);
        }
    } else if (fVoiceCount > 0) {
        int lVoice = 0;
        for (int v = 0; v < fVoiceCount; ++v) {
            if (fScoreRef->VoiceCanBeEvaluated(v)) {
                lVoice = v;
                break;
            }
        }
        QLabel* const lLabel = fRows[static_cast<size_t>(lVoice)].Comment;
        lLabel->setText(ProgStr(str::NoEvaluatedVoice));
        SetTextColor(lLabel, cWarningColor);
    }
    fIsValid = lValid;
    if (fOkButton)
        fOkButton->setEnabled(lValid);
}

void tToneLibScoreRefEditFrame::OnOkClick()
{
    if (fScoreRef == nullptr)
        return;
    fVoiceList->SetAssignMode(tAssignMode::amConvert);
    fVoiceList->SetHasSubBarPositions(false);
    fScoreRef->ApplyToVoicelist(*fVoiceList);
}

void tToneLibScoreRefEditFrame::EndOfShow()
{
    hide();
    if (fPlayback->IsPlaying())
        fPlayback->Stop();
    fPlayback->SetPlayCursorActive(false);
    if (gMidiPlayer)
        gMidiPlayer->SetUseEventList(false);
    fStaff->SetOnSubBarPositionChanged({});
    fScoreRef = nullptr;
    fOkButton = nullptr;
}
