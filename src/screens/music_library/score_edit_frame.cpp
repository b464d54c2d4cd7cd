#include "screens/music_library/score_edit_frame.h"

#include "answers/strings.h"
#include "cloud/strings.h"
#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/notify.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "library/scores/lib_score.h"
#include "library/strings.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/tones_naming.h"
#include "questions/setups/permissions.h"
#include "screens/music_library/score_playback.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/user_preferences.h"
#include "users/strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int cScaleModeCount = 7;
const QString cEmptyField = "-";

tLoginUser* CurrentUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

}  // namespace

QString ScoreFieldShown(const QString& aStored)
{
    return aStored == cEmptyField ? QString() : aStored;
}

QString ScoreFieldStored(const QString& aShown)
{
    const QString lTrimmed = aShown.trimmed();
    return lTrimmed.isEmpty() ? cEmptyField : lTrimmed;
}

tToneLibScoreEditFrame::tToneLibScoreEditFrame(QWidget* aParent) : QWidget(aParent)
{
    setObjectName("tToneLibScoreEditFrame");
    CreateControls();
    fVoiceList = std::make_shared<tVoiceListEdit>();
    fPlayback = new tScorePlayback(this, *fStaff, *fButtonPlay, *fButtonRewind);
    fPlayback->SetPlayProc([this] { PlayVoiceList(*fVoiceList, fStepperTempo->Value()); });
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibScoreEditFrame.Create");
    fNotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                         "tToneLibScoreEditFrame.Create");
}

tToneLibScoreEditFrame::~tToneLibScoreEditFrame()
{
    fLanguage = {};
    fNotify = {};
    delete fPlayback;  // before the staff
}

void tToneLibScoreEditFrame::CreateControls()
{
    SetBackgroundColor(this, 0xFF1E293A);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    fTopPanel = new QWidget(this);
    fTopPanel->setObjectName("Rectangle_TopPanel");
    SetBackgroundColor(fTopPanel, 0xFF293445);
    auto* lGrid = new QGridLayout(fTopPanel);
    lGrid->setContentsMargins(16, 10, 16, 10);
    lGrid->setHorizontalSpacing(10);
    const auto lLabel = [this](const char* aName) {
        auto* lResult = new QLabel(fTopPanel);
        lResult->setObjectName(aName);
        lResult->setTextFormat(Qt::PlainText);
        SetTextColor(lResult, colors::cWhite);
        return lResult;
    };
    fLabelTitle = lLabel("Label_Title");
    fEditTitle = new QLineEdit(fTopPanel);
    fEditTitle->setObjectName("Edit_Title");
    fLabelCategory = lLabel("Label_Category");
    fComboCategory = new QComboBox(fTopPanel);
    fComboCategory->setObjectName("ComboEdit_Category");
    fComboCategory->setEditable(true);
    fComboCategory->setInsertPolicy(QComboBox::NoInsert);
    fLabelComposer = lLabel("Label_Composer");
    fEditComposer = new QLineEdit(fTopPanel);
    fEditComposer->setObjectName("Edit_Composer");
    fLabelTempo = lLabel("Label_Tempo");
    fStepperTempo = new tCtrlStepper(fTopPanel);
    fStepperTempo->setObjectName("Stepper_Tempo");
    fStepperTempo->SetValueMin(tExPermissions::IntegerMinValue(tControlledSetting::lsTempo));
    fStepperTempo->SetValueMax(tExPermissions::IntegerMaxValue(tControlledSetting::lsTempo));
    fStepperTempo->setFixedSize(130, 32);
    fLabelModality = lLabel("Label_Modality");
    fComboModality = new tCtrlComboBox(fTopPanel);
    fComboModality->setObjectName("Combo_Modality");
    fComboModality->SetIsFramed(true);
    fComboModality->setFixedHeight(32);
    fLabelSwing8 = lLabel("Label_Swing8");
    fSwitchSwing8 = new tCtrlSwitch(fTopPanel);
    fSwitchSwing8->setObjectName("Switch_Swing8");
    fSwitchSwing8->setFixedSize(52, 26);
    const tSkinBtnHost& lPlaybackSkin = DataModule_Styling().SkinBtnHost_ToolButton;
    fButtonRewind = NewPlaybackButton(fTopPanel, "Button_Rewind", false, lPlaybackSkin);
    fButtonPlay = NewPlaybackButton(fTopPanel, "Button_Play", true, lPlaybackSkin);

    lGrid->addWidget(fLabelTitle, 0, 0);
    lGrid->addWidget(fEditTitle, 0, 1);
    lGrid->addWidget(fLabelTempo, 0, 2);
    lGrid->addWidget(fStepperTempo, 0, 3);
    lGrid->addWidget(fLabelCategory, 1, 0);
    lGrid->addWidget(fComboCategory, 1, 1);
    lGrid->addWidget(fLabelModality, 1, 2);
    lGrid->addWidget(fComboModality, 1, 3);
    lGrid->addWidget(fLabelComposer, 2, 0);
    lGrid->addWidget(fEditComposer, 2, 1);
    lGrid->addWidget(fLabelSwing8, 2, 2);
    lGrid->addWidget(fSwitchSwing8, 2, 3, Qt::AlignLeft);
    auto* lPlayRow = new QHBoxLayout;
    lPlayRow->setSpacing(0);
    lPlayRow->addWidget(fButtonRewind);
    lPlayRow->addWidget(fButtonPlay);
    lGrid->addLayout(lPlayRow, 0, 4, 3, 1, Qt::AlignCenter);
    lGrid->setColumnStretch(1, 1);

    fStaff = NewLibraryStaff(this, fStaffImages);
    fStaff->SetShowBarNumbers(true);
    lLayout->addWidget(fTopPanel);
    lLayout->addWidget(fStaff, 1);

    ConnectGuarded(fStepperTempo, &tCtrlStepper::OnValueChanged, this,
                   "tToneLibScoreEditFrame.Stepper_TempoValueChanged", [this] {
                       if (!fIsUpdating)
                           TempoChanged();
                   });
    connect(fSwitchSwing8, &tCtrlSwitch::OnSwitch, this, [this] {
        if (!fIsUpdating)
            fVoiceList->SetSwingOptions(fSwitchSwing8->IsChecked(), false);
    });
}

void tToneLibScoreEditFrame::LoadLanguage()
{
    fLabelCategory->setText(ProgStr(str::ScoreCategory));
    fLabelTitle->setText(ProgStr(str::ColumnScore));
    fLabelComposer->setText(ProgStr(str::ScoreComposer));
    fLabelSwing8->setText(ProgStr(str::SetupSwing8));
    fLabelTempo->setText(ProgStr(str::SetupTempo));
    fLabelModality->setText(ProgStr(str::ScoreModality));
    fButtonPlay->setToolTip(ProgStr(str::PlayHint));
    fButtonRewind->setToolTip(ProgStr(str::PlayCursorRewind));
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const int lSelected = fComboModality->GetSelectedID();
    fComboModality->Clear();
    for (int i = 0; i < cScaleModeCount; ++i)
        fComboModality->AddItem(tTonesNaming::GetModalityStr(static_cast<tScaleMode>(i)), i);
    fComboModality->SelectItemByID(lSelected);
    // The box's text stands at its right: a box wider than its longest mode would show an empty strip on its left
    fComboModality->setFixedWidth(fComboModality->ItemsWidth());
}

void tToneLibScoreEditFrame::DoGUINotify(tGUINotifyEventType aEvent)
{
    tLoginUser* const lUser = CurrentUser();
    if (lUser == nullptr)
        return;
    if (aEvent == tGUINotifyEventType::gnyAfterUserLogin || aEvent == tGUINotifyEventType::gnyPreferencesChanged) {
        const tUserPreferences& lPreferences = lUser->Preferences();
        fStaff->SetTTFStyle(lPreferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle) ? tTTFStyle::ttJazz
                                                                                           : tTTFStyle::ttClassical);
        if (aEvent == tGUINotifyEventType::gnyAfterUserLogin)
            fStaff->SetZoom(lPreferences.GetStaffZoom(tStaffZoomIndex::zixScoreEditor));
    } else if (aEvent == tGUINotifyEventType::gnyBeforeLogOut) {
        lUser->Preferences().SetStaffZoom(tStaffZoomIndex::zixScoreEditor, Round<int>(fStaff->Zoom()));
    }
}

void tToneLibScoreEditFrame::PrepareToShow(const std::shared_ptr<tLibScore>& aScore)
{
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fOrigScore = aScore;
    fComboCategory->setCurrentText(ScoreFieldShown(aScore->Category()));
    fEditTitle->setText(aScore->Title());
    fEditComposer->setText(ScoreFieldShown(aScore->Composer()));
    fStepperTempo->SetValue(aScore->Tempo());
    fComboModality->SelectItemByID(static_cast<int>(aScore->ScaleMode()));

    const tVoiceListEdit& lScoreVoices = aScore->GetVoiceList();
    fVoiceList = std::make_shared<tVoiceListEdit>();
    fVoiceList->AssignVoicelist(lScoreVoices);
    fSwitchSwing8->SetIsChecked(lScoreVoices.Swing8th());
    for (const tVoicePtr& lVoice : fVoiceList->RealVoices())
        lVoice->SetVisible(true);
    fVoiceList->UpdateTimeSignatureSettings();
    fStaff->SetTimeNotationMode(fVoiceList->GetShortestNoteValue(false) >= tNoteValue::nvEighth
                                    ? tStaffTimeNotationMode::tnTimeProportional
                                    : tStaffTimeNotationMode::tnPropFixed2);
    fStaff->ScrollToTop();
    fPlayback->SetPlayCursorActive(true);
    if (gMidiPlayer)
        gMidiPlayer->SetUseEventList(true);
    fVoiceList->SyncVoiceLengths();
    fPlayback->SetVoiceList(fVoiceList);
    fStaff->SetRecalculate(tCalcNeeded::cnAll, true, "tToneLibScoreEditFrame.PrepareToShow");
}

void tToneLibScoreEditFrame::TempoChanged()
{
    if (gMidiPlayer)
        gMidiPlayer->SetTempo(fStepperTempo->Value(), fVoiceList->TimeSignature().GetTempoBaseBeat());
}

bool tToneLibScoreEditFrame::FinishedShow()
{
    if (fPlayback->IsPlaying())
        fPlayback->Stop();
    fPlayback->SetPlayCursorActive(false);
    if (gMidiPlayer)
        gMidiPlayer->SetUseEventList(false);
    if (!fOrigScore)
        return false;
    const tLibScore& lScore = *fOrigScore;
    const int lMode = fComboModality->GetSelectedID();
    return ScoreFieldStored(fComboCategory->currentText()) != lScore.Category()
           || fEditTitle->text().trimmed() != lScore.Title()
           || ScoreFieldStored(fEditComposer->text()) != lScore.Composer() || fStepperTempo->Value() != lScore.Tempo()
           || (lMode >= 0 && lMode != static_cast<int>(lScore.GetVoiceList().Key().Scale()))
           || fSwitchSwing8->IsChecked() != lScore.GetVoiceList().Swing8th();
}

void tToneLibScoreEditFrame::UpdateScore()
{
    if (!fOrigScore)
        return;
    tLibScore& lScore = *fOrigScore;
    lScore.SetCategory(ScoreFieldStored(fComboCategory->currentText()));
    lScore.SetTitle(fEditTitle->text().trimmed());
    lScore.SetComposer(ScoreFieldStored(fEditComposer->text()));
    lScore.SetTempo(fStepperTempo->Value());
    tVoiceListEdit& lVoices = lScore.GetVoiceList();
    if (const int lMode = fComboModality->GetSelectedID(); lMode >= 0)
        lVoices.Key().SetScale(static_cast<tScaleMode>(lMode));
    lVoices.SetSwingOptions(fSwitchSwing8->IsChecked(), false);
    lScore.VoiceListChanged();
}
