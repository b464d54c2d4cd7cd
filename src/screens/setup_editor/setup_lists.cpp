#include "screens/setup_editor/setup_lists.h"

#include "controls/buttons/icon_button.h"
#include "controls/buttons/note_buttons.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/lists/master_detail.h"
#include "controls/look/program_look.h"
#include "controls/selectors/button_piano.h"
#include "controls/selectors/circle_of_fifths.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "library/scores/score_reference.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/time_signature.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "screens/setup_editor/vm_ex_setup.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "users/results/enum_string.h"
#include "users/strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>

using enum tExSetupSettingID;
using enum tExerciseSetupType;

namespace {

constexpr int cSmallRadioHeight = 24;
constexpr int cCheckRowHeight = 34;
constexpr int cStepperRowHeight = 29;
constexpr int cComboGrowth = 29;
constexpr int cCustomRangeRowHeight = 58;
constexpr int cNoteButtonWidth = 72;
constexpr int cPatternButtonWidth = 132;
constexpr int cMeterButtonWidth = 60;
constexpr int cImageButtonHeight = 68;
constexpr int cFullScaleWidth = 432;
constexpr int cLentMargin = 6;
/// Around the piano of the root tones.
constexpr QMargins cPianoMargins{50, 5, 50, 10};
constexpr int cPlayOptionCount = 4;
constexpr int cDependentIndent = 26;

const std::vector<tToneRangeOption> cToneRangeOrder{
    tToneRangeOption::tr1octave,      tToneRangeOption::tr2octaves,  tToneRangeOption::tr3octaves,
    tToneRangeOption::trUserVoice,    tToneRangeOption::trSoprano,   tToneRangeOption::trMezzoSoprano,
    tToneRangeOption::trAlto,         tToneRangeOption::trAltoCclef, tToneRangeOption::trContraAlto,
    tToneRangeOption::trCounterTenor, tToneRangeOption::trTenor,     tToneRangeOption::trBaritone,
    tToneRangeOption::trBass,         tToneRangeOption::trInstPiano, tToneRangeOption::trInstGuitar,
    tToneRangeOption::trInstBass,     tToneRangeOption::trCustom};

QString SettingName(tExSetupSettingID aSetting, const tExSetupBase& aSetup)
{
    return tEnumString::ExSetupSetting(aSetting, aSetup.ExerciseID());
}

}  // namespace

// Rows

tListBoxItemExSetup::tListBoxItemExSetup(tListBox* aListBox, tExSetupSettingID aSetting, int aSubValue)
    : tListBoxItemSubControls(aListBox, false, false, aSubValue), fSettingID(aSetting)
{
    SetTag(Ord(aSetting));
    SetStyle(tListItemStyle::Separated);
}

void tListBoxItemExSetup::PinLineToTop(int aLineHeight)
{
    fPinnedLineHeight = aLineHeight;
    ApplyPinnedLine();
}

void tListBoxItemExSetup::ApplyPinnedLine()
{
    auto* lLine = layout();
    if (lLine == nullptr || fPinnedLineHeight <= 0)
        return;
    const QMargins lMargins = lLine->contentsMargins();
    lLine->setContentsMargins(lMargins.left(), lMargins.top(), lMargins.right(),
                              std::max(0, height() - fPinnedLineHeight));
}

void tListBoxItemExSetup::resizeEvent(QResizeEvent* aEvent)
{
    tListBoxItemSubControls::resizeEvent(aEvent);
    ApplyPinnedLine();
    PlaceColumns();
}

void tListBoxItemExSetup::SetSecondColumn(QCheckBox* aCheckBox)
{
    fSecondColumn = aCheckBox;
    PlaceColumns();
}

void tListBoxItemExSetup::PlaceColumns()
{
    if (!fSecondColumn)
        return;
    const int lColumn = width() / 2;
    if (CheckBox() != nullptr)
        CheckBox()->setMaximumWidth(std::max(0, lColumn - 20));
    fSecondColumn->setGeometry(lColumn, 0, std::max(0, lColumn - 10), height());
}

tCtrlComboBox* tListBoxItemExSetup::AddComboUnder(const QString& aCaption)
{
    QWidget* lAbove = RadioButton() != nullptr ? static_cast<QWidget*>(RadioButton()) : CheckBox();
    if (lAbove == nullptr)
        WarnInternal("tListBoxItemExSetup.AddComboBox: RadioButton and CheckBox not assigned");
    const int lTop = height();
    SetHeight(height() + cComboGrowth);
    auto* lCaption = Adopt(new QLabel(aCaption, this));
    lCaption->setTextFormat(Qt::PlainText);
    lCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCaption->setGeometry(0, lTop, 257, cComboGrowth - 4);
    auto* lCombo = AddSubCustomCombo();
    lCombo->setGeometry(262, lTop, 160, cComboGrowth - 4);
    if (fPinnedLineHeight <= 0)
        PinLineToTop(lTop);
    return lCombo;
}

tListBoxItemImageButtons::tListBoxItemImageButtons(tListBox* aListBox, tVMValueSelectionList& aModel,
                                                   std::vector<tRhythmBaseSelectionItem*> aItems, int aIndent,
                                                   int aButtonWidth, bool aAllowToggle, double aScale)
    : tListBoxItem(aListBox), fModel(aModel), fItems(std::move(aItems)), fAllowToggle(aAllowToggle)
{
    SetSelectable(false);
    SetStyle(tListItemStyle::Transparent);
    SetHeight(cRowHeight);
    const int lHeight = Round(cImageButtonHeight * aScale);
    const int lWidth = Round(aButtonWidth * aScale);
    const int lLast = static_cast<int>(fItems.size()) - 1;
    for (int i = 0; i <= lLast; ++i) {
        tRhythmBaseSelectionItem* lItem = fItems[i];
        tCtrlSkinBtnBase* lButton = nullptr;
        if (const auto* lNote = dynamic_cast<const tNoteValueSelectionItem*>(lItem))
            lButton = new tCtrlSkinBtnNote(this, lNote->NoteValue(), lNote->NoteType(), lNote->Rest(), aScale);
        else if (const auto* lPattern = dynamic_cast<const tNotePatternSelectionItem*>(lItem))
            lButton = new tCtrlSkinBtnNoteList(this, tRhythmGenerateExSetup::GetRhythmPattern(lPattern->PatternID()),
                                               lPattern->IsBeamed());
        else if (const auto* lMeter = dynamic_cast<const tTimeSignatureSelectionItem*>(lItem)) {
            const tTimeSignature lSignature(lMeter->TimeSignature());
            lButton = new tCtrlSkinBtnTimeSignature(this, lSignature.BeatsInBar(), lSignature.BeatNoteNumber(), aScale);
        } else {
            lButton = new tCtrlSkinBtnInternal(this);
            lButton->SetText(lItem->AsString());
        }
        lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExerciseContents_MultipleChoice);
        lButton->SetButtonPosInGroup(lLast == 0   ? tButtonPosInGroup::pigAlone
                                     : i == 0     ? tButtonPosInGroup::pigLeft
                                     : i == lLast ? tButtonPosInGroup::pigRight
                                                  : tButtonPosInGroup::pigMiddleHoriz);
        lButton->setGeometry((i + aIndent) * lWidth + 20, (cRowHeight - lHeight) / 2, lWidth, lHeight);
        lButton->setToolTip(lItem->AsString());
        connect(lButton, &tCtrlBase::OnClick, this, [this, i] { ButtonClicked(i); });
        lButton->show();
        fButtons.push_back(lButton);
    }
    UpdateButtons();
}

void tListBoxItemImageButtons::UpdateButtons()
{
    for (std::size_t i = 0; i < fButtons.size(); ++i) {
        fButtons[i]->SetChecked(fItems[i]->Selected());
        fButtons[i]->setEnabled(fItems[i]->Enabled());
    }
}

void tListBoxItemImageButtons::ButtonClicked(int aIndex)
{
    Guarded("tListBoxItemImageButtons.ButtonClicked", [&] {
        const bool lNewValue = !(fAllowToggle && fItems.at(aIndex)->Selected());
        fModel.ItemClicked(*fItems.at(aIndex), lNewValue);
        if (OnButtonClick)
            OnButtonClick();
    });
}

tListBoxItemScoreLibRef::tListBoxItemScoreLibRef(tListBox* aListBox, tListBoxColumns& aColumns,
                                                 tLessonScoreReference& aReference)
    : tCustomPlayListBoxItem(aListBox, aColumns), fScoreLibraryRef(aReference)
{
    SetHeight(cRowHeight);
    for (int lColumn = 1; lColumn <= 4; ++lColumn)
        TextFields.push_back({.Column = lColumn, .FontSize = 13, .Margins = {4, 0, 0, 0}});
    RefreshText();
}

tLessonScoreReference& tListBoxItemScoreLibRef::ScoreLibraryRef() const
{
    if (!fScoreLibraryRef.IsSane())
        WarnInternal("tListBoxItemScoreLibRef.ScoreLibraryRef: InSane");
    return fScoreLibraryRef;
}

void tListBoxItemScoreLibRef::RefreshText()
{
    const auto& lScore = fScoreLibraryRef.GetScore();
    TextFields[0].Text = lScore != nullptr ? lScore->Title() : QString();
    TextFields[1].Text = lScore != nullptr ? fScoreLibraryRef.PositionStartEndStr() : QString();
    TextFields[2].Text = lScore != nullptr ? fScoreLibraryRef.GetVoicesEvaluatedStr() : QString();
    TextFields[3].Text = lScore != nullptr ? fScoreLibraryRef.GetVoicesAccompanyingStr() : QString();
    RepaintWithSubItems();
}

// Controller

tExSetupFrameCtrlBase::tExSetupFrameCtrlBase(tVMExSetupBase& aVMExSetup, tListBox* aMasterList, tListBox* aDetailList,
                                             tExSetupSharedControls& aShared)
    : fVMExSetup(aVMExSetup), fShared(aShared),
      fLists(std::make_unique<tMasterDetailListBoxSet>(aMasterList, aDetailList))
{
    fLists->OnBuildDetailList = [this](int aCategory) {
        Guarded("tExSetupFrameCtrlBase.ReBuildDetailList",
                [&] { BuildDetailList(static_cast<tExSetupSettingID>(aCategory)); });
    };
}

tExSetupFrameCtrlBase::~tExSetupFrameCtrlBase() = default;

tListBox* tExSetupFrameCtrlBase::MasterList() const
{
    return fLists->Master();
}

tListBox* tExSetupFrameCtrlBase::DetailList() const
{
    return fLists->Detail();
}

tExSetupBase& tExSetupFrameCtrlBase::Setup() const
{
    return *fVMExSetup.ExerciseSetup();
}

bool tExSetupFrameCtrlBase::Supports(tExSetupSettingID aSetting) const
{
    return Setup().GetIsSettingSupported(aSetting);
}

tExSetupSettingID tExSetupFrameCtrlBase::MasterTag() const
{
    return static_cast<tExSetupSettingID>(MasterList()->Tag());
}

void tExSetupFrameCtrlBase::PrepareToShow(bool aKeepSelection)
{
    if (fVMExSetup.ExerciseSetup() == nullptr)
        return;
    const int lPreviousTag = MasterList()->Tag();
    BuildMasterList();
    UpdateMasterListSettings();
    if (aKeepSelection && lPreviousTag >= 0
        && SelectMasterItemByID(static_cast<tExSetupSettingID>(lPreviousTag), false)) {
        ReBuildDetailList();
        return;
    }
    fLists->SetActive();
    tExSetupSettingID lFirst = ecsMultipleChoice;
    if (const auto* lScoreLib = dynamic_cast<const tScoreLibExSetup*>(&Setup())) {
        const bool lLibrary = lScoreLib->MelodySource() == tMelodySource::msScoreLibrary;
        if (Setup().ExerciseSetupType() == xstRhythm)
            lFirst = lLibrary ? ecsLibraryQuestionList : ecsNoteValues;
        else
            lFirst = lLibrary ? ecsLibraryQuestionList : ecsGRPMusicalMaterial;
    }
    MasterList()->SetTag(-1);
    {
        // The master list kept the selection of the exercise shown before; its details are built anew for this one
        const QSignalBlocker lQuiet(MasterList());
        MasterList()->SetSelected(nullptr);
        MasterList()->verticalScrollBar()->setValue(0);
    }
    SelectMasterItemByID(lFirst, true);
}

void tExSetupFrameCtrlBase::AddMasterHeader(int aLine)
{
    fLists->AddMasterHeaderItem(aLine < 0 ? QString() : tProgStr::LineNoColon(aLine));
}

void tExSetupFrameCtrlBase::AddMasterSettingItem(tExSetupSettingID aSetting)
{
    if (!Supports(aSetting))
        return;
    tListBoxItem* lItem = fLists->AddMasterItem();
    lItem->SetText(SettingName(aSetting, Setup()));
    lItem->SetTag(Ord(aSetting));
    const int lLine = fVMExSetup.GetHintProgStr(aSetting, -1);
    if (lLine >= 0)
        tHelpTopics::Add(lItem, lLine, 0.4, 0, 0);
}

void tExSetupFrameCtrlBase::BuildChordMaster()
{
    AddMasterSettingItem(ecsMultipleChoice);
    AddMasterSettingItem(ecsGRPExecution);
    AddMasterHeader();
    AddMasterSettingItem(ecsPitchRange);
    AddMasterSettingItem(ecsGRPTransposition);
    AddMasterSettingItem(ecsPlayTonic);
    const bool lAnyOption =
        Supports(ecsCommonTone) || Supports(ecsShowIntervalNames) || Supports(ecsAddDeepRoot) || Supports(ecsRemove5th);
    if (lAnyOption || Supports(ecsChordVoicing) || Supports(ecsChordProgVoicing)) {
        AddMasterHeader();
        AddMasterSettingItem(ecsChordVoicing);
        AddMasterSettingItem(ecsChordProgVoicing);
        AddMasterSettingItem(ecsCommonTone);
        if (Supports(ecsShowIntervalNames) || Supports(ecsAddDeepRoot) || Supports(ecsRemove5th))
            AddMasterSettingItem(ecsGRPOptions);
    }
}

void tExSetupFrameCtrlBase::BuildRhythmMaster()
{
    using enum tMelodySource;
    auto& lSetup = *Setup().AsScoreLib();
    if (lSetup.MelodySource() != msScoreLibrary && lSetup.MelodySource() != msGeneratedRhythm)
        lSetup.SetMelodySource(msGeneratedRhythm);
    AddMasterSettingItem(ecsGRPMusicalMaterial);
    if (lSetup.MelodySource() == msGeneratedRhythm) {
        AddMasterSettingItem(ecsBars);
        AddMasterHeader(str::RhythmHeader);
        AddMasterSettingItem(ecsTimeSignature);
        AddMasterSettingItem(ecsNoteValues);
        AddMasterSettingItem(ecsGRPTimingModifiers);
    } else {
        AddMasterHeader(str::SourceScoreLibrary);
        AddMasterSettingItem(ecsLibraryQuestionList);
        AddMasterSettingItem(ecsLibraryOptions);
    }
    AddMasterHeader();
    AddMasterSettingItem(ecsTempo);
    AddMasterSettingItem(ecsEvaluationLevel);
    AddMasterSettingItem(ecsErrorCount);
}

void tExSetupFrameCtrlBase::BuildMelodyMaster()
{
    using enum tMelodySource;
    const auto& lSetup = *Setup().AsScoreLib();
    const tMelodySource lSource = lSetup.MelodySource();
    AddMasterSettingItem(ecsGRPMusicalMaterial);
    if (lSource == msGeneratedPitch)
        AddMasterSettingItem(ecsTones);
    if (lSource == msGeneratedPitchRhythm)
        AddMasterSettingItem(ecsBars);
    if (lSource == msGeneratedPitch || lSource == msGeneratedPitchRhythm) {
        AddMasterHeader(str::MelodyHeader);
        AddMasterSettingItem(ecsGRPMelodyGenerator);
        AddMasterSettingItem(ecsLargestInterval);
        AddMasterSettingItem(ecsAmbit);
        if (Setup().AsMelody()->CanChooseLastTone())
            AddMasterSettingItem(ecsFirstLastTone);
        AddMasterSettingItem(ecsGRPOptions);
    }
    if (lSource == msGeneratedPitchRhythm) {
        AddMasterHeader(str::RhythmHeader);
        AddMasterSettingItem(ecsTimeSignature);
        AddMasterSettingItem(ecsNoteValues);
        AddMasterSettingItem(ecsGRPTimingModifiers);
    }
    if (lSource == msScoreLibrary) {
        AddMasterHeader(str::SourceScoreLibrary);
        AddMasterSettingItem(ecsLibraryQuestionList);
        AddMasterSettingItem(ecsLibraryOptions);
    }
    AddMasterHeader();
    AddMasterSettingItem(ecsTempo);
    AddMasterSettingItem(ecsPitchRange);
    AddMasterSettingItem(ecsGRPTransposition);
    AddMasterSettingItem(ecsPlayTonic);
}

void tExSetupFrameCtrlBase::BuildMasterList()
{
    const int lTag = MasterList()->Tag();
    // A rebuild leaves the list where the user scrolled it, with the chosen setting in view.
    const int lScrolled = MasterList()->verticalScrollBar()->value();
    const QSignalBlocker lQuiet(MasterList());
    MasterList()->Clear();
    switch (Setup().ExerciseSetupType()) {
    case xstChord: BuildChordMaster(); break;
    case xstRhythm: BuildRhythmMaster(); break;
    case xstMelody: BuildMelodyMaster(); break;
    default: break;
    }
    // A lesson's question count belongs to the course editor.
    if (fVMExSetup.ShowMode() != tExSetupShowMode::exmCourseEditor) {
        AddMasterHeader();
        AddMasterSettingItem(ecsQuestionCount);
    }
    MasterList()->SetTag(lTag);
    for (tListBoxItem* lItem : MasterList()->Items()) {
        if (lItem->Tag() == lTag && lTag >= 0)
            MasterList()->SetSelected(lItem);
    }
    MasterList()->verticalScrollBar()->setValue(lScrolled);
    MasterList()->ScrollToItem(MasterList()->Selected());
}

void tExSetupFrameCtrlBase::UpdateMasterListSettings()
{
    for (tListBoxItem* lItem : MasterList()->Items()) {
        if (lItem->Tag() >= 0)
            lItem->SetDetail(fVMExSetup.GetMasterListSettingStr(static_cast<tExSetupSettingID>(lItem->Tag())));
    }
}

bool tExSetupFrameCtrlBase::SelectMasterItemByID(tExSetupSettingID aSetting, bool aWarnIfMissing)
{
    for (tListBoxItem* lItem : MasterList()->Items()) {
        if (lItem->Tag() == Ord(aSetting)) {
            if (lItem->IsSelected())
                return true;
            MasterList()->SetSelected(lItem);
            return true;
        }
    }
    if (aWarnIfMissing)
        WarnInternal("tExSetupFrameCtrlBase.SelectMasterItemByID: ID not found: %d", Ord(aSetting));
    return false;
}

void tExSetupFrameCtrlBase::ExSetupChanged()
{
    UpdateMasterListSettings();
    if (OnExSetupChangedNotify)
        OnExSetupChangedNotify(Setup());
}

void tExSetupFrameCtrlBase::ReBuildDetailList()
{
    UpdateMasterListSettings();
    fLists->ReBuildDetailList();
}

void tExSetupFrameCtrlBase::TakeBackLentControls()
{
    for (QWidget* lControl : {fShared.KeySettings.data(), static_cast<QWidget*>(fShared.Piano.data())}) {
        if (lControl == nullptr)
            continue;
        lControl->hide();
        lControl->setParent(fShared.Parking);
    }
    ParkPlayButton();
}

void tExSetupFrameCtrlBase::ParkPlayButton()
{
    if (!fShared.PlayButton)
        return;
    fShared.PlayButton->hide();
    fShared.PlayButton->setParent(fShared.Parking);
}

void tExSetupFrameCtrlBase::UpdateToolbar(tExSetupSettingID aSetting)
{
    const auto lShow = [](QWidget* aControl, bool aVisible) {
        if (aControl != nullptr)
            aControl->setVisible(aVisible);
    };
    lShow(fShared.RandomOrder, aSetting == ecsLibraryQuestionList);
    lShow(fShared.SelectAll, aSetting == ecsMultipleChoice && Setup().ExerciseSetupType() == xstChord);
    lShow(fShared.ScoreButtons, aSetting == ecsLibraryQuestionList);
    const auto* lChord = dynamic_cast<tVMExSetupChord*>(&fVMExSetup);
    const bool lCanEditTones = lChord != nullptr && lChord->ToneDefinitionList() != nullptr
                               && lChord->ToneDefinitionList()->CanHaveCustomTones();
    lShow(fShared.ToneLibraryButton, aSetting == ecsMultipleChoice && lCanEditTones);
    if (fShared.DetailTitle)
        fShared.DetailTitle->setText(SettingName(aSetting, Setup()));
}

void tExSetupFrameCtrlBase::BuildDetailList(tExSetupSettingID aSetting)
{
    TakeBackLentControls();
    UpdateToolbar(aSetting);
    fIndentHelpHint = false;
    tListBox& lDetail = *DetailList();
    lDetail.Clear();
    const bool lPitch = dynamic_cast<tPitchExSetup*>(&Setup()) != nullptr;
    if ((aSetting == ecsPitchRange || aSetting == ecsGRPTransposition) && !lPitch) {
        WarnInternal("tExSetupFrameCtrlBase.BuildDetailList: ExerciseSetup not tPitchExSetup");
        return;
    }
    switch (aSetting) {
    case ecsQuestionCount:
    case ecsBars:
    case ecsTones:
    case ecsErrorCount: AddStepperItem(aSetting); break;
    case ecsMultipleChoice: AddChordList(); break;
    case ecsPitchRange: AddPitchRange(); break;
    case ecsGRPExecution: AddExecution(); break;
    case ecsGRPTransposition: AddTransposition(); break;
    case ecsGRPMusicalMaterial: AddMusicalMaterial(); break;
    case ecsLibraryQuestionList: AddScoreReferenceList(); break;
    case ecsLibraryOptions:
        for (const auto lOption :
             {ecsImitShowStaffBefore, ecsLibraryShowAccompanying, ecsLibraryConvToRhythm, ecsEmphasizeEvaluated})
            AddSettingCheckItem(lOption);
        break;
    case ecsGRPMelodyGenerator: AddMelodyGenerator(); break;
    case ecsTempo: AddTempo(); break;
    case ecsLargestInterval:
    case ecsAmbit:
        for (int lValue = 1; lValue <= 7; ++lValue)
            AddRadioItem(aSetting, lValue, true);
        AddRadioItem(aSetting, 0, true);
        break;
    case ecsFirstLastTone:
    case ecsChordVoicing:
    case ecsChordProgVoicing: AddRadioItems(aSetting, true); break;
    case ecsTimeSignature: AddTimeSignatureRows(); break;
    case ecsNoteValues: AddNoteValueRows(); break;
    case ecsEvaluationLevel:
        for (int lValue = 0; lValue < tVMExSetupRhythm::cEvaluationSettingCount; ++lValue)
            AddRadioItem(aSetting, lValue, true);
        break;
    case ecsGRPTimingModifiers: AddTimingModifiers(); break;
    case ecsPlayTonic: AddPlayTonic(); break;
    case ecsCommonTone: AddCommonTone(); break;
    case ecsGRPOptions:
        for (const auto lOption : {ecsImitShowStaffBefore, ecsShowIntervalNames, ecsAddDeepRoot, ecsRemove5th})
            AddSettingCheckItem(lOption);
        break;
    default: break;
    }
    UpdatePlayButton();
}

// Row makers

tListBoxItemExSetup* tExSetupFrameCtrlBase::AddCheckItem(tExSetupSettingID aSetting, int aSubValue, bool aChecked)
{
    auto* lRow = new tListBoxItemExSetup(DetailList(), aSetting, aSubValue);
    const int lLine = fVMExSetup.GetHintProgStr(aSetting, aSubValue);
    if (lLine >= 0) {
        tHelpTopics::Add(lRow, lLine, fIndentHelpHint ? -0.3 : -0.4, 0, 0);
        fIndentHelpHint = !fIndentHelpHint;
    }
    QCheckBox* lCheck = lRow->AddCheckBox(aSubValue < 0);
    lCheck->setChecked(aChecked);
    if (aSubValue < 0) {
        lCheck->setText(tProgStr::EscapeAmp(SettingName(aSetting, Setup())));
        lRow->SetHeight(cCheckRowHeight);
    }
    ConnectGuarded(lCheck, &QCheckBox::toggled, lRow, "tExSetupFrameCtrlBase.Checkbox_Change",
                   [this, aSetting, aSubValue](bool aIsChecked) {
                       if (!fIsUpdating)
                           CheckedValueChanged(aSetting, aSubValue, aIsChecked);
                   });
    return lRow;
}

tListBoxItemExSetup* tExSetupFrameCtrlBase::AddSettingCheckItem(tExSetupSettingID aSetting)
{
    if (!Supports(aSetting))
        return nullptr;
    return AddCheckItem(aSetting, -1, Setup().GetSettingChecked(aSetting));
}

tListBoxItemExSetup* tExSetupFrameCtrlBase::AddRadioItem(tExSetupSettingID aSetting, int aValue, bool aSmall,
                                                         int aHeight, int aInsertAt)
{
    auto* lRow = new tListBoxItemExSetup(DetailList(), aSetting, aValue);
    if (aInsertAt >= 0)
        DetailList()->MoveItem(lRow, aInsertAt);
    const int lLine = fVMExSetup.GetHintProgStr(aSetting, aValue);
    if (lLine >= 0) {
        tHelpTopics::Add(lRow, lLine, fIndentHelpHint ? -0.3 : -0.4, 0, 0);
        fIndentHelpHint = !fIndentHelpHint;
    }
    if (aSmall)
        lRow->SetHeight(cSmallRadioHeight);
    if (aHeight > 0)
        lRow->SetHeight(aHeight);
    QRadioButton* lRadio = lRow->AddRadioButton(!aSmall);
    // The choices that belong to the check box above them stand a little to its right.
    static constexpr tExSetupSettings cDependentChoices{ecsExecAscOptions, ecsExecDescOptions, ecsPlayTonic,
                                                        ecsCommonToneOption};
    if (cDependentChoices.Contains(aSetting)) {
        const QMargins lMargins = lRow->layout()->contentsMargins();
        lRow->layout()->setContentsMargins(lMargins.left() + cDependentIndent, lMargins.top(), lMargins.right(),
                                           lMargins.bottom());
    }
    lRadio->setText(tProgStr::EscapeAmp(
        tEnumString::ExSetupSettingEnums(aSetting, aValue, Setup().ExerciseSetupType() != xstChord)));
    lRadio->setChecked(Setup().GetSettingInteger(aSetting) == aValue);
    ConnectGuarded(lRadio, &QRadioButton::toggled, lRow, "tExSetupFrameCtrlBase.Radiobutton_Change",
                   [this, aSetting, aValue](bool aChecked) {
                       if (aChecked && !fIsUpdating)
                           RadioChanged(aSetting, aValue);
                   });
    return lRow;
}

void tExSetupFrameCtrlBase::AddRadioItems(tExSetupSettingID aSetting, bool aSmall)
{
    for (int lValue = Setup().GetSettingIntegerMin(aSetting); lValue <= Setup().GetSettingIntegerMax(aSetting);
         ++lValue)
        AddRadioItem(aSetting, lValue, aSmall);
}

tCtrlStepperBase* tExSetupFrameCtrlBase::AddStepperItem(tExSetupSettingID aSetting, tListBoxItemExSetup* aRow)
{
    tListBoxItemExSetup* lRow = aRow;
    if (lRow == nullptr) {
        lRow = new tListBoxItemExSetup(DetailList(), aSetting, -1);
        lRow->SetHeight(cStepperRowHeight + 12);
    }
    tCtrlStepperBase* lStepper = lRow->AddStepper(aRow == nullptr ? SettingName(aSetting, Setup()) : QString());
    lStepper->SetValueMin(Setup().GetSettingIntegerMin(aSetting));
    lStepper->SetValueMax(Setup().GetSettingIntegerMax(aSetting));
    // A tempo rescaled by a change of meter may lie outside the range; the stepper shows it without writing it back.
    {
        const QSignalBlocker lQuiet(lStepper);
        lStepper->SetValue(Setup().GetSettingInteger(aSetting));
    }
    lStepper->UpdateLabel();
    lStepper->setProperty("setting", Ord(aSetting));
    ConnectGuarded(lStepper, &tCtrlStepperBase::OnValueChanged, lRow, "tExSetupFrameCtrlBase.CtrlStepper_Change",
                   [this, aSetting, lStepper] {
                       if (!fIsUpdating)
                           IntegerValueChanged(aSetting, lStepper->Value());
                   });
    return lStepper;
}

tCtrlComboBox* tExSetupFrameCtrlBase::AddComboToItem(tExSetupSettingID aSetting, bool aEnabled,
                                                     tListBoxItemExSetup* aRow)
{
    tCtrlComboBox* lCombo = aRow->AddComboUnder(SettingName(aSetting, Setup()) + tProgStr::GetColon());
    lCombo->SetAllowFireOnChanged(false);
    const bool lScoreLib = Setup().ExerciseSetupType() != xstChord;
    const int lMin = Setup().GetSettingIntegerMin(aSetting);
    for (int lValue = lMin; lValue <= Setup().GetSettingIntegerMax(aSetting); ++lValue) {
        QString lText = aSetting == ecsScale ? tPredefinedTones::Scale(lValue).NamePlainText()
                                             : tEnumString::ExSetupSettingEnums(aSetting, lValue, lScoreLib);
        lCombo->AddItem(lText, lValue);
    }
    lCombo->SelectItemByID(Setup().GetSettingInteger(aSetting));
    lCombo->SetAllowFireOnChanged(true);
    lCombo->setEnabled(aEnabled);
    ConnectGuarded(lCombo, &tCtrlComboBox::OnSelectionChanged, aRow, "tExSetupFrameCtrlBase.Combobox_Change",
                   [this, aSetting, lCombo, lMin] {
                       if (!fIsUpdating && lCombo->ItemIndex() >= 0)
                           IntegerValueChanged(aSetting, lMin + lCombo->ItemIndex());
                   });
    return lCombo;
}

void tExSetupFrameCtrlBase::SetPlayingOptionsVisible(tExSetupSettingID aMainSetting, tExSetupSettingID aOptionSetting,
                                                     bool aVisible)
{
    if (!Supports(aOptionSetting))
        return;
    ParkPlayButton();
    tListBox& lDetail = *DetailList();
    int lMainIndex = -1;
    for (int i = 0; i < lDetail.Count(); ++i) {
        if (lDetail.Item(i)->Tag() == Ord(aMainSetting)) {
            lMainIndex = i;
            break;
        }
    }
    if (lMainIndex < 0) {
        WarnInternal("tExSetupChordFrameCtrl.SetPlayingOptionsVisible: lMainIndex<0");
        return;
    }
    const bool lShown = lMainIndex + 1 < lDetail.Count() && lDetail.Item(lMainIndex + 1)->Tag() == Ord(aOptionSetting);
    if (lShown == aVisible)
        return;
    if (aVisible) {
        for (int lValue = cPlayOptionCount - 1; lValue >= 0; --lValue)
            AddRadioItem(aOptionSetting, lValue, false, 0, lMainIndex + 1);
    } else {
        for (int i = 0; i < cPlayOptionCount; ++i)
            lDetail.DeleteItem(lDetail.Item(lMainIndex + 1));
    }
}

void tExSetupFrameCtrlBase::AddPitchRange()
{
    auto& lPitch = *Setup().AsPitch();
    for (const tToneRangeOption lOption : cToneRangeOrder) {
        if (lOption != tToneRangeOption::trCustom) {
            AddRadioItem(ecsPitchRange, Ord(lOption), true);
            continue;
        }
        tListBoxItemExSetup* lRow = AddRadioItem(ecsPitchRange, Ord(lOption), true, cCustomRangeRowHeight);
        lRow->PinLineToTop(cSmallRadioHeight);
        lRow->AddToneRangeSteppers(lPitch.ToneRangeCustom(), 10);
        lRow->OnToneRangeChanged = [this](tToneRange& aRange) {
            Guarded("tExSetupFrameCtrlBase.Stepper_ToneRangeChanged", [&] {
                auto& lSetup = *Setup().AsPitch();
                lSetup.SetToneRangeCustom(aRange);
                aRange = lSetup.ToneRangeCustom();
                ExSetupChanged();
            });
        };
    }
}

void tExSetupFrameCtrlBase::AddExecution()
{
    AddSettingCheckItem(ecsExecSimultan);
    AddSettingCheckItem(ecsExecAsc);
    if (Supports(ecsExecAsc) && Setup().GetSettingChecked(ecsExecAsc))
        SetPlayingOptionsVisible(ecsExecAsc, ecsExecAscOptions, true);
    AddSettingCheckItem(ecsExecDesc);
    if (Supports(ecsExecDesc) && Setup().GetSettingChecked(ecsExecDesc))
        SetPlayingOptionsVisible(ecsExecDesc, ecsExecDescOptions, true);
    AddSettingCheckItem(ecsExecRandom);
}

void tExSetupFrameCtrlBase::AddTransposition()
{
    using enum tRootNKeyFileV7;
    if (Supports(ecsNoTranspose))
        AddRadioItem(ecsGRPTransposition, Ord(rnkNoTranspose), true);
    if (Supports(ecsLibraryDefinedKey))
        AddRadioItem(ecsGRPTransposition, Ord(rnkMelody), true);
    AddRadioItem(ecsGRPTransposition, Ord(rnkRandom), true);
    AddKeySettings();
    if (Supports(ecsTranspDefRoot))
        AddRootSettings();
    AddSettingCheckItem(ecsNewKeyEachQuestion);
    UpdateKeyCycleChecked();
    UpdateKeysAndRootsEnabled();
    UpdateNewKeyEachQuestion();
}

void tExSetupFrameCtrlBase::LendTo(QWidget* aControl, tListBoxItem* aRow, int aTop)
{
    aControl->setParent(aRow);
    aControl->move(0, aTop);
    aControl->resize(DetailList()->viewport()->width(), aControl->height());
    aControl->show();
}

void tExSetupFrameCtrlBase::AddKeySettings()
{
    AddRadioItem(ecsGRPTransposition, Ord(tRootNKeyFileV7::rnkSpecificKey), true);
    if (!fShared.KeySettings || !fShared.CircleOfFifths)
        return;
    const auto& lPitch = *Setup().AsPitch();
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        fShared.CircleOfFifths->SetKeySignatures(lKey, lPitch.GetKeySignatureSetting(lKey));
    const bool lChordRoot = Supports(ecsTranspChordRoot);
    if (fShared.ChordRootCaption)
        fShared.ChordRootCaption->setVisible(lChordRoot);
    if (fShared.ChordRootCombo) {
        fShared.ChordRootCombo->setVisible(lChordRoot);
        if (const auto* lChord = dynamic_cast<const tChordExSetup*>(&lPitch)) {
            const QScopedValueRollback lQuiet(fIsUpdating, true);
            fShared.ChordRootCombo->SetAllowFireOnChanged(false);
            fShared.ChordRootCombo->SelectItemByID(Ord(lChord->StoredChordRootSelection()));
            fShared.ChordRootCombo->SetAllowFireOnChanged(true);
        }
    }
    const int lDesignHeight = fShared.KeySettings->property("designHeight").toInt();
    fShared.KeySettings->resize(fShared.KeySettings->width(),
                                lChordRoot ? lDesignHeight : fShared.CircleOfFifths->geometry().bottom() + 1);
    auto* lRow = new tListBoxItemExSetup(DetailList(), ecsTranspDefKey, -1);
    lRow->SetSelectable(false);
    lRow->SetHeight(fShared.KeySettings->height() + 2 * cLentMargin);
    LendTo(fShared.KeySettings, lRow, cLentMargin);
}

void tExSetupFrameCtrlBase::AddRootSettings()
{
    AddRadioItem(ecsGRPTransposition, Ord(tRootNKeyFileV7::rnkSpecificRoot), true);
    if (!fShared.Piano)
        return;
    tCtrlBtnPiano& lPiano = *fShared.Piano;
    {
        const QSignalBlocker lQuiet(&lPiano);
        lPiano.SetSharpsAndFlats(false);
        lPiano.SetScale(tScaleMode::roMajor);
        lPiano.SetRelativeTonenaming(false);
        const auto& lPitch = *Setup().AsPitch();
        for (int lPitchClass = 0; lPitchClass < cSemitonesPerOctave; ++lPitchClass)
            lPiano.SetButtonChecked(lPitchClass,
                                    lPitch.GetKeySignatureSetting(tVMExSetupBase::RootKeySignature(lPitchClass)));
    }
    lPiano.setProperty("masterTag", Ord(ecsGRPTransposition));
    auto* lRow = new tListBoxItemExSetup(DetailList(), ecsTranspDefRoot, -1);
    lRow->SetSelectable(false);
    lRow->SetHeight(cPianoMargins.top() + lPiano.sizeHint().height() + cPianoMargins.bottom());
    LendTo(&lPiano, lRow, cPianoMargins.top());
    lPiano.move(cPianoMargins.left(), cPianoMargins.top());
    lPiano.resize(std::min(lPiano.sizeHint().width(),
                           DetailList()->viewport()->width() - cPianoMargins.left() - cPianoMargins.right()),
                  lPiano.sizeHint().height());
}

void tExSetupFrameCtrlBase::AddMusicalMaterial()
{
    using enum tMelodySource;
    const std::pair<tMelodySource, tExSetupSettingID> cSources[]{
        {msGeneratedRhythm, ecsGeneratedRhythm},
        {msGeneratedPitch, ecsMelodyGeneratedPitch},
        {msGeneratedPitchRhythm, ecsMelodyGeneratedPitchRhythm},
        {msScoreLibrary, ecsMelodyLibrary}};
    for (const auto& [lSource, lSetting] : cSources) {
        if (Supports(lSetting))
            AddRadioItem(ecsGRPMusicalMaterial, Ord(lSource), true);
    }
}

void tExSetupFrameCtrlBase::AddMelodyGenerator()
{
    using enum tMelodyGeneratedTypeFileV6;
    const auto& lMelody = *Setup().AsMelody();
    const bool lScale = lMelody.GeneratedPitchType() == mgtScale;
    const bool lCustom = lMelody.GeneratedPitchType() == mgtCustomScale;
    tListBoxItemExSetup* lScaleRow = AddRadioItem(ecsGRPMelodyGenerator, Ord(mgtScale), true);
    AddComboToItem(ecsScale, lScale, lScaleRow);

    tListBoxItemExSetup* lCustomRow = AddRadioItem(ecsGRPMelodyGenerator, Ord(mgtCustomScale), true);
    if (fShared.Piano) {
        tCtrlBtnPiano& lPiano = *fShared.Piano;
        {
            const QSignalBlocker lQuiet(&lPiano);
            lPiano.SetScale(lMelody.CustomScaleMode());
            lPiano.SetSharpsAndFlats(true);
            lPiano.SetRelativeTonenaming(true);
            lPiano.SetTones(lMelody.CustomScale());
        }
        lPiano.setProperty("masterTag", Ord(ecsGRPMelodyGenerator));
        const int lPianoTop = cSmallRadioHeight + 4;
        lCustomRow->SetHeight(lPianoTop + lPiano.sizeHint().height() + 2 * cLentMargin);
        lCustomRow->PinLineToTop(cSmallRadioHeight);
        LendTo(&lPiano, lCustomRow, lPianoTop);
        lPiano.resize(std::min(lPiano.sizeHint().width(), DetailList()->viewport()->width() - 20),
                      lPiano.sizeHint().height());
        lPiano.move(10, lPianoTop);
        lPiano.setEnabled(lCustom);
    }
    AddComboToItem(ecsCustomScaleMode, lCustom, lCustomRow);
}

void tExSetupFrameCtrlBase::AddTempo()
{
    if (!Supports(ecsTempoSource)) {
        AddStepperItem(ecsTempo);
    } else {
        AddRadioItem(ecsTempoSource, 0, true);
        tListBoxItemExSetup* lFixed = AddRadioItem(ecsTempoSource, 1, true);
        lFixed->SetHeight(cStepperRowHeight + 8);
        AddStepperItem(ecsTempo, lFixed);
    }
    if (const auto* lMelody = dynamic_cast<const tMelodyExSetup*>(&Setup());
        lMelody != nullptr && lMelody->MelodySource() == tMelodySource::msGeneratedPitch)
        fLists->AddDetailFooterItem(lMelody->GetNoteDurationAtTempoStr());
}

void tExSetupFrameCtrlBase::AddTimingModifiers()
{
    AddSettingCheckItem(ecsImitShowStaffBefore);
    AddSettingCheckItem(ecsTies);
    if (!Supports(ecsSwing8) && !Supports(ecsSwing16))
        return;
    const auto* lScoreLib = dynamic_cast<tVMExSetupScoreLib*>(&fVMExSetup);
    const bool lAllowSwing = lScoreLib != nullptr && lScoreLib->AllowSwing();
    for (const auto lSwing : {ecsSwing8, ecsSwing16}) {
        if (tListBoxItemExSetup* lRow = AddSettingCheckItem(lSwing))
            lRow->setEnabled(lAllowSwing);
    }
    if (!lAllowSwing) {
        using enum tTimeSignatureIndex;
        fLists->AddDetailFooterItem(
            ProgStr(str::SwingOnlyInMeters, tTimeSignatureList::ListTimeSignaturesString({ts3_4, ts4_4, ts5_4})));
    }
}

void tExSetupFrameCtrlBase::AddPlayTonic()
{
    AddSettingCheckItem(ecsPlayTonic);
    for (int lValue = 1; lValue <= Setup().GetSettingIntegerMax(ecsPlayTonic); ++lValue)
        AddRadioItem(ecsPlayTonic, lValue, false);
}

void tExSetupFrameCtrlBase::AddCommonTone()
{
    AddSettingCheckItem(ecsCommonTone);
    for (int lValue = 0; lValue <= 2; ++lValue) {
        tListBoxItemExSetup* lRow = AddRadioItem(ecsCommonToneOption, lValue, false);
        if (lValue == 2)
            AddComboToItem(ecsCommonToneDistance, Setup().GetSettingInteger(ecsCommonToneOption) == 2, lRow);
    }
}

void tExSetupFrameCtrlBase::AddScoreReferenceList()
{
    auto* lScoreLib = dynamic_cast<tScoreLibExSetup*>(&Setup());
    if (lScoreLib == nullptr || fShared.LibraryColumns == nullptr)
        return;
    if (fShared.RandomOrder) {
        const QSignalBlocker lQuiet(fShared.RandomOrder);
        fShared.RandomOrder->setChecked(lScoreLib->RandomOrder());
    }
    auto* lHeader = new tColumnHeaderListBoxItem(DetailList(), *fShared.LibraryColumns);
    lHeader->SetTag(-1);
    lHeader->SetSelectable(false);
    tLessonScoreRefList& lReferences = lScoreLib->ScoreReferenceList();
    for (int i = 0; i < lReferences.Count(); ++i) {
        auto* lRow = new tListBoxItemScoreLibRef(DetailList(), *fShared.LibraryColumns, *lReferences[i]);
        lRow->SetTag(i);
        lRow->OnPlayClick = [this, lRow] { PlayButtonClick(lRow); };
        lRow->OnStopClick = [this] { StopButtonClick(); };
        lHeader->SubItems.emplace_back(lRow);
    }
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(DetailList());
}

void tExSetupFrameCtrlBase::PlayButtonClick(tListBoxItem* aRow)
{
    Guarded("tExSetupFrameCtrlBase.PlayButtonClick", [&] {
        DetailList()->SetSelected(aRow);
        PlaySelected();
    });
}

void tExSetupFrameCtrlBase::StopButtonClick()
{
    if (gMidiPlayer != nullptr)
        gMidiPlayer->ClearAll();
    tCustomPlayListBoxItem::PlayingStop(DetailList());
}

namespace {

constexpr char cChordIDProperty[] = "chordID";

void StyleDefinitionCheck(QCheckBox* aCheck, const tChordDefinitionStatic& aDefinition, bool aTemporary)
{
    aCheck->setText(tProgStr::EscapeAmp(aDefinition.NamePlainText()));
    aCheck->setProperty(cChordIDProperty, aDefinition.ChordID);
    if (aTemporary) {
        QFont lFont = aCheck->font();
        lFont.setItalic(true);
        aCheck->setFont(lFont);
    }
}

}  // namespace

void tExSetupFrameCtrlBase::AddChordList()
{
    auto* lChordVM = dynamic_cast<tVMExSetupChord*>(&fVMExSetup);
    if (lChordVM == nullptr)
        return;
    const auto lList = lChordVM->ToneDefinitionList();
    if (lList == nullptr)
        return;
    lList->SetExerciseSetupMode(true);
    const tChordExSetup& lChord = *lChordVM->ExSetupChord();
    const auto lIsTemporary = [&](int aIndex) {
        return aIndex >= lList->PredefinedCount()
               && lList->GetCustomByIndexDynamic(aIndex - lList->PredefinedCount())->IsTemporary();
    };
    const auto lAddRow = [&](int aIndex) {
        const tChordDefinitionStatic lDefinition = lList->GetDefinedByIndexStatic(aIndex);
        tListBoxItemExSetup* lRow =
            AddCheckItem(ecsMultipleChoice, lDefinition.ChordID, lChord.CheckedID(lDefinition.ChordID));
        StyleDefinitionCheck(lRow->CheckBox(), lDefinition, lIsTemporary(aIndex));
        return lRow;
    };
    if (lList->ToneDefinitionType() != tToneDefinitionType::tdtIntervalSing) {
        for (int i = 0; i < lList->GetCount(); ++i) {
            if (lChordVM->IsListed(i))
                lAddRow(i);
        }
    } else {
        // Sung intervals upwards on the left and downwards on the right, each beside its partner; the unison stands
        // alone.
        const int lHalf = (lList->GetCount() + 1) / 2;
        for (int lLeft = 0; lLeft < lHalf; ++lLeft) {
            tListBoxItemExSetup* lRow = lAddRow(lLeft);
            const int lRight = lLeft == 0 ? -1 : lHalf + lLeft - 1;
            if (lRight < 0 || lRight >= lList->GetCount() || !lChordVM->IsListed(lRight))
                continue;
            const tChordDefinitionStatic lDefinition = lList->GetDefinedByIndexStatic(lRight);
            auto* lCheck = lRow->Adopt(new QCheckBox(lRow));
            lCheck->setPalette(lRow->CheckBox()->palette());
            lCheck->setFont(lRow->CheckBox()->font());
            StyleDefinitionCheck(lCheck, lDefinition, lIsTemporary(lRight));
            lCheck->setChecked(lChord.CheckedID(lDefinition.ChordID));
            lRow->SetSecondColumn(lCheck);
            ConnectGuarded(lCheck, &QCheckBox::toggled, lRow, "tExSetupFrameCtrlBase.Checkbox_Change",
                           [this, lID = lDefinition.ChordID](bool aIsChecked) {
                               if (!fIsUpdating)
                                   CheckedValueChanged(ecsMultipleChoice, lID, aIsChecked);
                           });
        }
    }
    lList->SetExerciseSetupMode(false);
    if (fShared.SelectAll) {
        const QScopedValueRollback lQuiet(fIsUpdating, true);
        fShared.SelectAll->setChecked(lChordVM->AllMultipleChoiceSelected());
    }
}

double tExSetupFrameCtrlBase::GetScaleFactor() const
{
    const int lWidth = DetailList()->width() - 50;
    return lWidth >= cFullScaleWidth ? 1.0 : std::max(0.3, static_cast<double>(lWidth) / cFullScaleWidth);
}

tListBoxItemImageButtons* tExSetupFrameCtrlBase::AddImageRow(tVMValueSelectionList& aModel,
                                                             std::vector<tRhythmBaseSelectionItem*> aItems, int aIndent,
                                                             int aButtonWidth, bool aAllowToggle)
{
    auto* lRow = new tListBoxItemImageButtons(DetailList(), aModel, std::move(aItems), aIndent, aButtonWidth,
                                              aAllowToggle, GetScaleFactor());
    lRow->OnButtonClick = [this] { ImageButtonsChanged(); };
    return lRow;
}

template <class tRow>
static std::vector<tRhythmBaseSelectionItem*> ItemsOf(const tRow& aRow)
{
    std::vector<tRhythmBaseSelectionItem*> lItems;
    for (const auto& lItem : aRow.Items())
        lItems.push_back(lItem.get());
    return lItems;
}

void tExSetupFrameCtrlBase::AddNoteValueRows()
{
    auto* lScoreLib = dynamic_cast<tVMExSetupScoreLib*>(&fVMExSetup);
    if (lScoreLib == nullptr)
        return;
    tVMNoteValueSelectionList& lModel = lScoreLib->NoteValueSelection();
    fLists->AddDetailHeaderItem(tProgStr::LineNoColon(str::NoteValuesCaption));
    for (const tNoteType lType : cEnumMembers<tNoteType>) {
        for (const tNoteValueItemList* lRow : {&lModel.GetNoteValueList(lType), &lModel.GetRestValueList(lType)}) {
            if (!lRow->IsEmpty())
                AddImageRow(lModel, ItemsOf(*lRow), lRow->GUIindent(), cNoteButtonWidth, true);
        }
    }
    fLists->AddDetailHeaderItem(ProgStr(str::NotePatternsCaption));
    for (int lGroup = 0; lGroup < lModel.SpecialPatternsGroupCount(); ++lGroup) {
        const tNotePatternItemList& lRow = lModel.GetSpecialPatterns(lGroup);
        if (!lRow.IsEmpty())
            AddImageRow(lModel, ItemsOf(lRow), 0, cPatternButtonWidth, true);
    }
}

void tExSetupFrameCtrlBase::AddTimeSignatureRows()
{
    auto* lScoreLib = dynamic_cast<tVMExSetupScoreLib*>(&fVMExSetup);
    if (lScoreLib == nullptr)
        return;
    tVMTimeSignatureSelectionList& lModel = lScoreLib->TimeSignatureSelection();
    for (int lGroup = 0; lGroup < lModel.TimeSignaturesGroupCount(); ++lGroup) {
        const tTimeSignatureItemList& lRow = lModel.GetTimeSignatureGroup(lGroup);
        if (!lRow.IsEmpty())
            AddImageRow(lModel, ItemsOf(lRow), 0, cMeterButtonWidth, false);
    }
}

// Changes

void tExSetupFrameCtrlBase::CheckedValueChanged(tExSetupSettingID aSetting, int aSubValue, bool aChecked)
{
    if (fIsUpdating)
        return;
    if (aSetting == ecsMultipleChoice) {
        if (auto* lChordVM = dynamic_cast<tVMExSetupChord*>(&fVMExSetup)) {
            lChordVM->ExSetupChord()->SetCheckedID(aSubValue, aChecked);
            if (fShared.SelectAll) {
                const QScopedValueRollback lQuiet(fIsUpdating, true);
                fShared.SelectAll->setChecked(lChordVM->AllMultipleChoiceSelected());
            }
        }
    } else if (aSetting != ecsTranspDefKey && aSetting != ecsTranspDefRoot) {
        Setup().SetSettingChecked(aSetting, aChecked);
    }
    if (aSetting == ecsExecAsc)
        SetPlayingOptionsVisible(ecsExecAsc, ecsExecAscOptions, aChecked);
    if (aSetting == ecsExecDesc)
        SetPlayingOptionsVisible(ecsExecDesc, ecsExecDescOptions, aChecked);
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::SelectAllChanged()
{
    auto* lChordVM = dynamic_cast<tVMExSetupChord*>(&fVMExSetup);
    if (fIsUpdating || lChordVM == nullptr || MasterTag() != ecsMultipleChoice || !fShared.SelectAll)
        return;
    const bool lChecked = fShared.SelectAll->isChecked();
    lChordVM->SetAllMultipleChoiceSelected(lChecked);
    {
        const QScopedValueRollback lQuiet(fIsUpdating, true);
        for (auto* lCheck : DetailList()->widget()->findChildren<QCheckBox*>()) {
            if (const QVariant lID = lCheck->property(cChordIDProperty); lID.isValid())
                lCheck->setChecked(lChordVM->ExSetupChord()->CheckedID(lID.toInt()));
        }
    }
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::RandomOrderChanged()
{
    auto* lScoreLib = dynamic_cast<tScoreLibExSetup*>(&Setup());
    if (lScoreLib == nullptr || !fShared.RandomOrder)
        return;
    lScoreLib->SetRandomOrder(fShared.RandomOrder->isChecked());
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::EnableRow(tExSetupSettingID aSetting, int aSubValue, bool aEnabled)
{
    if (tListBoxItemExSetup* lRow = GetDetailItemByID(aSetting, aSubValue, false)) {
        lRow->SetSubControlsEnabled(aEnabled);
        for (auto* lCombo : lRow->findChildren<tCtrlComboBox*>())
            lCombo->setEnabled(aEnabled);
    }
}

void tExSetupFrameCtrlBase::RadioChanged(tExSetupSettingID aSetting, int aValue)
{
    IntegerValueChanged(aSetting, aValue);
    if (aSetting == ecsGRPTransposition) {
        UpdateKeysAndRootsEnabled();
        const auto lMode = static_cast<tRootNKeyFileV7>(aValue);
        if (lMode == tRootNKeyFileV7::rnkSpecificKey)
            CircleOfFifthsChanged();
        else if (lMode == tRootNKeyFileV7::rnkSpecificRoot)
            PianoChanged();
        else
            UpdateNewKeyEachQuestion();
        BuildMasterList();
        UpdateMasterListSettings();
    } else if (aSetting == ecsGRPMelodyGenerator) {
        EnableRow(ecsGRPMelodyGenerator, 0, aValue == 0);
        EnableRow(ecsGRPMelodyGenerator, 2, aValue == 2);
        if (fShared.Piano)
            fShared.Piano->setEnabled(aValue == 2);
    } else if (aSetting == ecsCommonToneOption) {
        EnableRow(ecsCommonToneOption, 2, Setup().GetSettingInteger(ecsCommonToneOption) == 2);
    }
}

void tExSetupFrameCtrlBase::IntegerValueChanged(tExSetupSettingID aSetting, int aValue)
{
    const int lCurrent = Setup().GetSettingInteger(aSetting);
    bool lRebuild = (aSetting == ecsGRPMusicalMaterial && aValue != lCurrent)
                    || (aSetting == ecsTones && (lCurrent < 2) != (aValue < 2));
    const auto* lMelody = dynamic_cast<const tMelodyExSetup*>(&Setup());
    const bool lCouldChooseLastTone = lMelody != nullptr && lMelody->CanChooseLastTone();
    Setup().SetSettingInteger(aSetting, aValue);
    if (lMelody != nullptr && lMelody->CanChooseLastTone() != lCouldChooseLastTone)
        lRebuild = true;
    if (lRebuild)
        BuildMasterList();
    ExSetupChanged();
    if (aSetting == ecsTempo && lMelody != nullptr && lMelody->MelodySource() == tMelodySource::msGeneratedPitch) {
        const auto lFooters = DetailList()->ItemsOfType<tListBoxItemSubControls>();
        if (!lFooters.empty() && lFooters.back()->TextLabel() != nullptr)
            lFooters.back()->TextLabel()->setText(lMelody->GetNoteDurationAtTempoStr());
    }
    if (aSetting == ecsCustomScaleMode && lMelody != nullptr && fShared.Piano)
        fShared.Piano->SetScale(lMelody->CustomScaleMode());
    if (aSetting == ecsGRPMusicalMaterial && OnExSetupSettingChanged)
        OnExSetupSettingChanged(aSetting, aValue);
}

void tExSetupFrameCtrlBase::ImageButtonsChanged()
{
    for (auto* lRow : DetailList()->ItemsOfType<tListBoxItemImageButtons>())
        lRow->UpdateButtons();
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::CircleOfFifthsChanged()
{
    auto* lPitch = dynamic_cast<tPitchExSetup*>(&Setup());
    if (lPitch == nullptr || !fShared.CircleOfFifths)
        return;
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        lPitch->SetKeySignatureSetting(lKey, fShared.CircleOfFifths->GetKeySignatures(lKey));
    ExSetupChanged();
    UpdateNewKeyEachQuestion();
}

void tExSetupFrameCtrlBase::PianoChanged()
{
    if (!fShared.Piano)
        return;
    if (MasterTag() == ecsGRPTransposition) {
        auto* lPitch = dynamic_cast<tPitchExSetup*>(&Setup());
        if (lPitch == nullptr)
            return;
        for (int lPitchClass = 0; lPitchClass < cSemitonesPerOctave; ++lPitchClass)
            lPitch->SetKeySignatureSetting(tVMExSetupBase::RootKeySignature(lPitchClass),
                                           fShared.Piano->GetButtonChecked(lPitchClass));
        ExSetupChanged();
        UpdateNewKeyEachQuestion();
    } else if (MasterTag() == ecsGRPMelodyGenerator) {
        if (auto* lMelody = dynamic_cast<tMelodyExSetup*>(&Setup())) {
            lMelody->SetCustomScale(fShared.Piano->Tones());
            ExSetupChanged();
        }
    }
}

void tExSetupFrameCtrlBase::KeyCycleClicked(int aCycle)
{
    Setup().SetSettingInteger(ecsKeyCycle, aCycle);
    UpdateKeyCycleChecked();
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::ChordRootChanged()
{
    auto* lChord = dynamic_cast<tChordExSetup*>(&Setup());
    if (fIsUpdating || lChord == nullptr || !fShared.ChordRootCombo || fShared.ChordRootCombo->GetSelectedID() < 0)
        return;
    lChord->SetChordRootSelection(static_cast<tChordRootOptions>(fShared.ChordRootCombo->GetSelectedID()));
    ExSetupChanged();
}

void tExSetupFrameCtrlBase::UpdateKeyCycleChecked()
{
    if (!Supports(ecsKeyCycle))
        return;
    const int lCycle = Setup().GetSettingInteger(ecsKeyCycle);
    for (const auto& lButton : fShared.KeyCycleButtons) {
        if (lButton)
            lButton->SetChecked(lButton->property("cycle").toInt() == lCycle);
    }
}

void tExSetupFrameCtrlBase::UpdateKeysAndRootsEnabled()
{
    const auto* lPitch = dynamic_cast<const tPitchExSetup*>(&Setup());
    if (lPitch == nullptr)
        return;
    if (fShared.KeySettings) {
        for (auto* lChild : fShared.KeySettings->findChildren<QWidget*>())
            lChild->setEnabled(lPitch->RootNKey() == tRootNKeyFileV7::rnkSpecificKey);
    }
    if (fShared.Piano && MasterTag() == ecsGRPTransposition)
        fShared.Piano->setEnabled(lPitch->RootNKey() == tRootNKeyFileV7::rnkSpecificRoot);
}

void tExSetupFrameCtrlBase::UpdateNewKeyEachQuestion()
{
    const auto* lPitch = dynamic_cast<const tPitchExSetup*>(&Setup());
    tListBoxItemExSetup* lRow = GetDetailItemByID(ecsNewKeyEachQuestion, -1, false);
    if (lPitch != nullptr && lRow != nullptr && lRow->CheckBox() != nullptr)
        lRow->CheckBox()->setEnabled(lPitch->CanChooseMultipleKeys());
}

// Selection and examples

bool tExSetupFrameCtrlBase::GetSelectedIDs(tExSetupSettingID& aSetting, int& aSubValue) const
{
    const tListBoxItem* lSelected = DetailList()->Selected();
    if (MasterList()->Tag() < 0 || lSelected == nullptr)
        return false;
    if (const auto* lRow = dynamic_cast<const tListBoxItemExSetup*>(lSelected)) {
        aSetting = lRow->SettingID();
        aSubValue = lRow->EnumValue();
    } else {
        aSetting = MasterTag();
        aSubValue = lSelected->Tag();
    }
    return true;
}

tListBoxItemExSetup* tExSetupFrameCtrlBase::GetDetailItemByID(tExSetupSettingID aSetting, int aSubValue,
                                                              bool aWarn) const
{
    for (auto* lRow : DetailList()->ItemsOfType<tListBoxItemExSetup>()) {
        if (lRow->SettingID() == aSetting && lRow->EnumValue() == aSubValue)
            return lRow;
    }
    if (aWarn)
        WarnInternal("tExSetupFrameCtrlBase.GetDetailItemByID: No Item found");
    return nullptr;
}

void tExSetupFrameCtrlBase::UpdatePlayButton()
{
    if (!fShared.PlayButton)
        return;
    tExSetupSettingID lSetting{};
    int lSubValue = -1;
    const tListBoxItem* lSelected = DetailList()->Selected();
    const bool lCanPlay = GetSelectedIDs(lSetting, lSubValue)
                          && (fVMExSetup.CanPlayExample(lSetting, lSubValue) || MasterTag() == ecsLibraryQuestionList);
    if (!lCanPlay || lSelected == nullptr) {
        ParkPlayButton();
        return;
    }
    QWidget* lButton = fShared.PlayButton;
    lButton->setParent(const_cast<tListBoxItem*>(lSelected));
    const int lSize = std::min(lSelected->height(), 36);
    lButton->setGeometry(lSelected->width() - lSize - 4, (lSelected->height() - lSize) / 2, lSize, lSize);
    lButton->show();
    lButton->raise();
}

namespace {

/// Ends the play state of the score rows when their playback ends.
struct tScoreRowsPlaybackEnd {
    QPointer<tListBox> List;

    void operator()(int /*aTimeStamp*/, int /*aBarNum*/, int /*aBeatsInBar*/, int aCurrentBeat) const
    {
        if ((aCurrentBeat == cBeatFinished || aCurrentBeat == cBeatAborted) && List)
            tCustomPlayListBoxItem::PlayingStop(List);
    }
};

}  // namespace

void tExSetupFrameCtrlBase::PlaySelected()
{
    tExSetupSettingID lSetting{};
    int lSubValue = -1;
    if (!GetSelectedIDs(lSetting, lSubValue))
        return;
    if (gMidiPlayer != nullptr && lSetting == ecsLibraryQuestionList) {
        // The score row shows its stop button until the playback ends.
        gMidiPlayer->SetOnPlayerNotification(tScoreRowsPlaybackEnd{QPointer<tListBox>(DetailList())});
    }
    fVMExSetup.PlayExample(lSetting, lSubValue);
}

void tExSetupFrameCtrlBase::ReleasePlayerNotification()
{
    if (gMidiPlayer != nullptr && gMidiPlayer->OnPlayerNotification().target<tScoreRowsPlaybackEnd>() != nullptr)
        gMidiPlayer->SetOnPlayerNotification(nullptr);
}
