#include "screens/music_library/tone_edit_frames.h"

#include "answers/managers/mngr_untimed_cursor.h"
#include "answers/strings.h"
#include "cloud/strings.h"
#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "library/strings.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/diatonic.h"
#include "music/theory/tones_naming.h"
#include "screens/music_library/score_playback.h"
#include "screens/strings.h"
#include "users/strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr tAlphaColor cChordGround = 0xFF293445;
constexpr tAlphaColor cProgressionGround = 0xEFC1C5D1;
constexpr int cRowSpacing = 36;
const char* const cStepNames[] = {"I", "bII", "II", "bIII", "III", "IV", "bV", "V", "bVI", "VI", "bVII", "VII"};

QLabel* NewLabel(QWidget* aParent, const char* aName, tAlphaColor aColor, double aSize = 14)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    SetTextColor(lLabel, aColor);
    SetFontSize(lLabel, aSize);
    return lLabel;
}

}  // namespace

tRedArrow::tRedArrow(QWidget* aParent) : QWidget(aParent)
{
    setObjectName("Label_RedArrow");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    hide();
}

void tRedArrow::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::Antialiasing);
    const QColor lRed(0xE0, 0x20, 0x20);
    const double lMid = height() / 2.0;
    QPainterPath lArrow;
    lArrow.moveTo(2, lMid);
    lArrow.lineTo(18, lMid - 12);
    lArrow.lineTo(18, lMid - 5);
    lArrow.lineTo(36, lMid - 5);
    lArrow.lineTo(36, lMid + 5);
    lArrow.lineTo(18, lMid + 5);
    lArrow.lineTo(18, lMid + 12);
    lArrow.closeSubpath();
    lPainter.fillPath(lArrow, lRed);
    QFont lFont = font();
    lFont.setPixelSize(28);
    lFont.setBold(true);
    lPainter.setFont(lFont);
    lPainter.setPen(lRed);
    lPainter.drawText(QRectF(40, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, "?");
}

// The shared part

tToneLibEditFrameBase::tToneLibEditFrameBase(QWidget* aParent) : QWidget(aParent), fRectangleMain(new QWidget(this))
{
    fRectangleMain->setObjectName("Rectangle_Main");
    hide();
}

void tToneLibEditFrameBase::CreateButtons(QWidget* aRow)
{
    auto* lLayout = new QHBoxLayout(aRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    fButtonPlay =
        new tCtrlSkinBtnIcon(aRow, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsPlayTriangle, 1.6);
    fButtonPlay->setObjectName("SkinButton_Play");
    fButtonPlay->setFixedSize(44, 40);
    fButtonEdit = LookButton(aRow, "Button_Edit", tButtonLook::Orange);
    fButtonCancel = LookButton(aRow, "Button_Cancel", tButtonLook::Blue);
    fButtonSave = LookButton(aRow, "Button_Save", tButtonLook::Orange);
    for (QPushButton* lButton : {fButtonEdit, fButtonCancel, fButtonSave}) {
        lButton->setAutoDefault(false);  // Enter in the name box must not save or cancel
        lButton->setMinimumWidth(96);
    }
    lLayout->addWidget(fButtonPlay);
    lLayout->addStretch();
    lLayout->addWidget(fButtonEdit);
    lLayout->addWidget(fButtonCancel);
    lLayout->addWidget(fButtonSave);
    ConnectGuarded(fButtonPlay, &tCtrlSkinBtnIcon::OnClick, this, "Button_PlayClick", [this] { fVM->Play(); });
    ConnectGuarded(fButtonEdit, &QPushButton::clicked, this, "Button_EditClick",
                   [this] { SetEditState(tToneEditState::tesEditBegin); });
    ConnectGuarded(fButtonSave, &QPushButton::clicked, this, "Button_SaveClick", [this] { SaveEdit(); });
    ConnectGuarded(fButtonCancel, &QPushButton::clicked, this, "Button_CancelClick", [this] { Button_CancelClick(); });
}

void tToneLibEditFrameBase::LoadLanguage()
{
    fButtonEdit->setText(ProgStr(str::ToneEdit));
    fButtonSave->setText(ProgStr(str::Save));
    fButtonCancel->setText(ProgStr(str::Cancel));
    fButtonPlay->setToolTip(ProgStr(str::PlayHint));
}

void tToneLibEditFrameBase::ShowIt(QWidget* aParent, tToneDefinitionList& aList, int aToneDefinitionID)
{
    fToneDefinitionList = &aList;
    fVM->PrepareToShow(aList.GetDefinedByIDDynamic(aToneDefinitionID), aList.ToneDefinitionType(), &aList);
    if (fRectangleMain->parentWidget() != aParent)
        fRectangleMain->setParent(aParent);
}

void tToneLibEditFrameBase::Button_CancelClick()
{
    CancelInput();
    fVM->UpdateVoiceFromToneDef();
    SetEditState(tToneEditState::tesEditCancelled);
}

void tToneLibEditFrameBase::FinishEditState(tToneEditState aEditState)
{
    fEditState = aEditState;
    const bool lEditing = aEditState == tToneEditState::tesEditBegin;
    fButtonSave->setVisible(lEditing);
    fButtonCancel->setVisible(lEditing);
    if (OnEditStateChanged)
        OnEditStateChanged(*this, aEditState);
}

// Chords, inversions and scales

tToneLibChordEditFrame::tToneLibChordEditFrame(QWidget* aParent) : tToneLibEditFrameBase(aParent)
{
    CreateControls();
    fVM = std::make_unique<tVMToneLibraryEdit>(fStaff);
    fVM->OnUpdateFromToneDefinition = [this] { UpdateFromToneDefinition(); };
    fVM->ChordEditManager().SetCallback([this](tMngrBase&, tManagerEvent aEvent, const tInstMsgData&, int) {
        if (aEvent == tManagerEvent::meVoiceChanged && fRedArrow->isVisible())
            fRedArrow->hide();
    });
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibChordEditFrame.Create");
}

tToneLibChordEditFrame::~tToneLibChordEditFrame()
{
    fLanguage = {};
    fVM->ChordEditManager().SetCallback({});
    fVM.reset();            // before the staff goes
    delete fRectangleMain;  // it may live in the window's detail area meanwhile
}

void tToneLibChordEditFrame::CreateControls()
{
    fRectangleMain->setFixedSize(507, 458);
    SetBackgroundColor(fRectangleMain, cChordGround);
    auto* lLayout = new QVBoxLayout(fRectangleMain);
    lLayout->setContentsMargins(16, 12, 16, 12);
    lLayout->setSpacing(6);

    fLabelNameHeading = NewLabel(fRectangleMain, "Label_NameHeading", colors::cWhite);
    fEditName = new QLineEdit(fRectangleMain);
    fEditName->setObjectName("Edit_Name");
    fEditName->setClearButtonEnabled(true);
    fEditName->setMaxLength(60);
    fLabelName = NewLabel(fRectangleMain, "Label_Name", colors::cWhite, 18);
    fComboBaseChord = new tCtrlComboBox(fRectangleMain);
    fComboBaseChord->setObjectName("ComboBox_BaseChord");
    fComboBaseChord->setFixedHeight(30);
    fComboBaseChord->SetIsFramed(true);
    fLabelInversionHeading = NewLabel(fRectangleMain, "Label_InversionHeading", colors::cWhite);
    fComboInversion = new tCtrlComboBox(fRectangleMain);
    fComboInversion->setObjectName("ComboBox_Inversion");
    fComboInversion->setFixedHeight(30);
    fComboInversion->SetIsFramed(true);
    fLabelStaffHeading = NewLabel(fRectangleMain, "Label_StaffHeading", colors::cWhite);
    fLabelStaffHeading->setWordWrap(true);

    fStaff = NewLibraryStaff(fRectangleMain, fStaffImages);
    fStaff->SetZoom(100);

    auto* lButtons = new QWidget(fRectangleMain);
    CreateButtons(lButtons);

    auto* lInversionRow = new QHBoxLayout;
    lInversionRow->addWidget(fLabelInversionHeading);
    lInversionRow->addWidget(fComboInversion, 1);
    lLayout->addWidget(fLabelNameHeading);
    lLayout->addWidget(fEditName);
    lLayout->addWidget(fComboBaseChord);
    lLayout->addLayout(lInversionRow);
    lLayout->addWidget(fLabelName);
    lLayout->addWidget(fLabelStaffHeading);
    lLayout->addWidget(fStaff, 1);
    lLayout->addWidget(lButtons);

    fRedArrow = new tRedArrow(fRectangleMain);

    connect(fEditName, &QLineEdit::textChanged, this, [this] { fRedArrow->hide(); });
    ConnectGuarded(fComboBaseChord, &tCtrlComboBox::OnSelectionChanged, this,
                   "tToneLibChordEditFrame.ComboBox_BaseChordChange", [this] { ComboBox_BaseChordChange(); });
    ConnectGuarded(fComboInversion, &tCtrlComboBox::OnSelectionChanged, this,
                   "tToneLibChordEditFrame.ComboBox_InversionChange", [this] { ComboBox_InversionChange(); });
}

void tToneLibChordEditFrame::LoadLanguage()
{
    tToneLibEditFrameBase::LoadLanguage();
    fLabelNameHeading->setText(ProgStr(str::ToneNameHeading));
    fLabelInversionHeading->setText(ProgStr(str::InversionHeading));
    fLabelStaffHeading->setText(fVM->GetStaffDescriptionStr());
}

bool tToneLibChordEditFrame::IsInversion() const
{
    return fVM->CurrentToneDefinitionType() == tToneDefinitionType::tdtChordInversion;
}

void tToneLibChordEditFrame::UpdateFromToneDefinition()
{
    const auto& lDefinition = fVM->CurrentToneDefinition();
    const QString lName = lDefinition ? lDefinition->NamePlainText() : QString();
    fEditName->setText(lName);
    fLabelName->setText(lName);
}

void tToneLibChordEditFrame::ShowIt(QWidget* aParent, tToneDefinitionList& aList, int aToneDefinitionID)
{
    tToneLibEditFrameBase::ShowIt(aParent, aList, aToneDefinitionID);
    for (QWidget* lHidden : std::initializer_list<QWidget*>{fRedArrow, fLabelNameHeading, fEditName, fComboBaseChord,
                                                            fLabelInversionHeading, fComboInversion})
        lHidden->hide();
    fLabelName->show();
    fLabelStaffHeading->setText(fVM->GetStaffDescriptionStr());
    if (!IsInversion())
        return;
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fComboBaseChord->Clear();
    for (const tToneListEntry& lEntry : fVM->GetBaseChordList())
        fComboBaseChord->AddItem(lEntry.Text, lEntry.ID);
    const auto& lDefinition = fVM->CurrentToneDefinition();
    if (!lDefinition || !lDefinition->HasBaseChord() || lDefinition->GetBaseChordID() < 0) {
        fComboBaseChord->SetItemIndex(fComboBaseChord->ItemCount() > 0 ? 0 : -1);
        fWantedInversion = 0;
    } else {
        SelectBaseChord(lDefinition->GetBaseChordID(), lDefinition->GetBaseChordInversion());
    }
}

void tToneLibChordEditFrame::SelectBaseChord(int aBaseChordID, int aInversion)
{
    fWantedInversion = aInversion;
    if (!fComboBaseChord->SelectItemByID(aBaseChordID))
        fComboBaseChord->SetItemIndex(-1);
}

void tToneLibChordEditFrame::CancelInput()
{
    fRedArrow->hide();
    if (!IsInversion())
        return;
    // Back to the stored base chord and inversion, so that the staff does not redraw the cancelled choice
    const auto& lDefinition = fVM->CurrentToneDefinition();
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    if (lDefinition && lDefinition->HasBaseChord() && lDefinition->GetBaseChordID() >= 0)
        SelectBaseChord(lDefinition->GetBaseChordID(), lDefinition->GetBaseChordInversion());
    else
        fComboBaseChord->SetItemIndex(fComboBaseChord->ItemCount() > 0 ? 0 : -1);
}

void tToneLibChordEditFrame::SetEditState(tToneEditState aEditState)
{
    using enum tToneEditState;
    const bool lEditing = aEditState == tesEditBegin;
    fButtonEdit->setVisible(aEditState == tesEditAllowed || aEditState == tesEditSaved
                            || aEditState == tesEditCancelled);
    fVM->SetIsReadOnly(!lEditing);
    fLabelNameHeading->setVisible(lEditing && !IsInversion());
    fEditName->setVisible(lEditing && !IsInversion());
    fLabelName->setVisible(!lEditing);
    fComboBaseChord->setVisible(lEditing && IsInversion());
    if (IsInversion()) {
        ComboBox_BaseChordChange();
    } else if (!lEditing) {
        fLabelInversionHeading->hide();
        fComboInversion->hide();
    }
    if (lEditing && !IsInversion())
        fEditName->setFocus();
    FinishEditState(aEditState);
}

void tToneLibChordEditFrame::ComboBox_BaseChordChange()
{
    if (fIsUpdating && !fVM->IsReadOnly())
        return;
    const int lChordID = fComboBaseChord->GetSelectedID();
    if (fComboBaseChord->ItemIndex() < 0) {
        fLabelInversionHeading->hide();
        fComboInversion->hide();
        return;
    }
    int lBottom = fWantedInversion >= 0 ? fWantedInversion : std::max(fComboInversion->ItemIndex(), 0);
    fWantedInversion = -1;
    const bool lHasInversions = fVM->BaseChordSelected(lChordID, lBottom);
    fLabelInversionHeading->setVisible(lHasInversions && !fVM->IsReadOnly());
    fComboInversion->setVisible(lHasInversions && !fVM->IsReadOnly());
    if (fVM->IsReadOnly())
        fLabelName->setText(fVM->CurrentToneDefinition() ? fVM->CurrentToneDefinition()->NamePlainText() : QString());
    fRedArrow->hide();
    if (!lHasInversions)
        return;
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fComboInversion->Clear();
    for (const tToneListEntry& lEntry : fVM->GetInversionList(lChordID))
        fComboInversion->AddItem(lEntry.Text, lEntry.ID);
    fComboInversion->SetItemIndex(lBottom);
}

void tToneLibChordEditFrame::ComboBox_InversionChange()
{
    if (fIsUpdating || fComboBaseChord->ItemIndex() < 0 || fComboInversion->ItemIndex() < 0)
        return;
    int lBottom = fComboInversion->ItemIndex();
    fVM->BaseChordSelected(fComboBaseChord->GetSelectedID(), lBottom);
}

void tToneLibChordEditFrame::PointRedArrowAt(QWidget* aControl)
{
    const QRect lBox = aControl->geometry();
    const int lX = std::min(lBox.right() - fRedArrow->width() - 8, fRectangleMain->width() - fRedArrow->width());
    const int lY = lBox.top() + std::min(lBox.height(), 80) / 2 - fRedArrow->height() / 2;
    fRedArrow->move(std::max(lX, 0), std::max(lY, 0));
    fRedArrow->raise();
    fRedArrow->show();
}

bool tToneLibChordEditFrame::ValidateInput()
{
    if (IsInversion()) {
        // Only chords of three tones or more are offered; without one nothing can be stored
        if (fComboBaseChord->ItemIndex() < 0) {
            PointRedArrowAt(fComboBaseChord);
            return false;
        }
        return true;
    }
    if (fEditName->text().trimmed().isEmpty()) {
        PointRedArrowAt(fEditName);
        return false;
    }
    if (!fVM->IsVoiceContentValid()) {
        PointRedArrowAt(fStaff);
        return false;
    }
    return true;
}

bool tToneLibChordEditFrame::SaveEdit()
{
    if (!ValidateInput())
        return false;
    const bool lChanged = fVM->Save(fEditName->text().trimmed());
    fVM->UpdateVoiceFromToneDef();
    SetEditState(lChanged ? tToneEditState::tesEditSaved : tToneEditState::tesEditCancelled);
    return true;
}

bool tToneLibChordEditFrame::CloseRequest()
{
    if (fVM->IsVoiceContentValid() && !IsInversion())
        return SaveEdit();
    fRedArrow->hide();
    SetEditState(tToneEditState::tesEditCancelled);
    return true;
}

// Chord progressions

tToneLibChordProgEditFrame::tToneLibChordProgEditFrame(QWidget* aParent) : tToneLibEditFrameBase(aParent)
{
    fVM = std::make_unique<tVMToneLibraryEdit>(nullptr);
    fVM->OnUpdateFromToneDefinition = [this] { UpdateFromToneDefinition(); };
    CreateControls();
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibChordProgEditFrame.Create");
}

tToneLibChordProgEditFrame::~tToneLibChordProgEditFrame()
{
    fLanguage = {};
    delete fRectangleMain;
}

void tToneLibChordProgEditFrame::CreateControls()
{
    fRectangleMain->setFixedSize(499, 458);
    SetBackgroundColor(fRectangleMain, cProgressionGround);
    fRectangleMain->setPalette(LightPalette());
    fLabelNameHeading = NewLabel(fRectangleMain, "Label_NameHeading", colors::cBlack, 18);
    fLabelNameHeading->setGeometry(20, 12, 460, 30);
    fLabelNumberOfChords = NewLabel(fRectangleMain, "Label_NumberOfChords", colors::cBlack);
    fLabelNumberOfChords->setGeometry(20, 50, 180, 28);
    fSpinChordCount = new QSpinBox(fRectangleMain);
    fSpinChordCount->setObjectName("SpinBox_ChordCount");
    fSpinChordCount->setRange(1, cMaxChords);
    fSpinChordCount->setValue(2);
    fSpinChordCount->setGeometry(210, 50, 70, 28);
    for (int i = 0; i < cMaxChords; ++i) {
        tStepRow& lRow = fRows[static_cast<size_t>(i)];
        lRow.Number = NewLabel(fRectangleMain, i == 0 ? "Label_1ChordNumber" : "", colors::cBlack);
        lRow.Number->setGeometry(20, 92, 40, 30);
        lRow.Step = new tCtrlComboBox(fRectangleMain);
        lRow.Step->setGeometry(70, 92, 120, 30);
        lRow.Quality = new tCtrlComboBox(fRectangleMain);
        lRow.Quality->setGeometry(200, 92, 200, 30);
        for (tCtrlComboBox* lBox : {lRow.Step, lRow.Quality}) {
            lBox->SetStyleIsDark(true);
            lBox->SetIsFramed(true);
            ConnectGuarded(lBox, &tCtrlComboBox::OnSelectionChanged, this,
                           "tToneLibChordProgEditFrame.ComboBox_1StepChange", [this] {
                               if (!fIsUpdating)
                                   StepsChanged();
                           });
        }
        if (i == 0) {
            lRow.Step->setObjectName("ComboBox_1Step");
            lRow.Quality->setObjectName("ComboBox_1Quality");
        }
    }
    auto* lButtons = new QWidget(fRectangleMain);
    lButtons->setGeometry(16, 458 - 56, 499 - 32, 44);
    CreateButtons(lButtons);
    connect(fSpinChordCount, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (fIsUpdating)
            return;
        Guarded("tToneLibChordProgEditFrame.SpinBox_ChordCountChange", [&] {
            ShowStepRows(aValue);
            StepsChanged();
        });
    });
    ShowStepRows(2);
}

void tToneLibChordProgEditFrame::LoadLanguage()
{
    tToneLibEditFrameBase::LoadLanguage();
    fLabelNumberOfChords->setText(ProgStr(str::NumberOfChords));
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    for (int i = 0; i < cMaxChords; ++i) {
        const tStepRow& lRow = fRows[static_cast<size_t>(i)];
        const int lStep = lRow.Step->ItemIndex();
        const int lQuality = lRow.Quality->ItemIndex();
        lRow.Step->Clear();
        lRow.Quality->Clear();
        for (int s = 0; s < 12; ++s)
            lRow.Step->AddItem(cStepNames[s], s);
        for (int q = 0; q < cQualityCount; ++q) {
            const QString lName = q < 2 ? tPredefinedTones::Chord(q).NamePlainText()
                                        : tTonesNaming::GetChordQualityNameShort(static_cast<tChordQuality>(q + 1));
            lRow.Quality->AddItem(lName, q);
        }
        lRow.Step->SetItemIndex(std::max(lStep, 0));
        lRow.Quality->SetItemIndex(std::max(lQuality, 0));
        lRow.Number->setText(QString::number(i + 1) + tProgStr::GetColon());
    }
}

void tToneLibChordProgEditFrame::UpdateFromToneDefinition()
{
    const auto& lDefinition = fVM->CurrentToneDefinition();
    fLabelNameHeading->setText(lDefinition ? lDefinition->NamePlainText() : QString());
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    // A progression from a file may hold more chords, or other qualities, than the rows can show
    const int lCount = lDefinition ? std::min(lDefinition->TonesCount(), cMaxChords) : 0;
    for (int i = 0; i < cMaxChords; ++i) {
        const tStepRow& lRow = fRows[static_cast<size_t>(i)];
        int lStep = 0;
        int lQuality = 0;
        if (i < lCount) {
            const tBasicNote& lTone = lDefinition->Tones[static_cast<size_t>(i)];
            lStep = ((lTone.Tone + 12) % 12 + 12) % 12;
            const int lQualityValue = static_cast<int>(lTone.ChordQuality);
            lQuality = lQualityValue >= 1 && lQualityValue <= cQualityCount ? lQualityValue - 1 : 0;
        }
        lRow.Step->SetItemIndex(lStep);
        lRow.Quality->SetItemIndex(lQuality);
    }
    // A new progression starts with two chords
    const int lShown = lCount > 0 ? lCount : 2;
    fSpinChordCount->setValue(lShown);
    ShowStepRows(lShown);
}

void tToneLibChordProgEditFrame::ShowStepRows(int aCount)
{
    int lY = fRows[0].Step->y();
    fRows[0].Number->setVisible(aCount > 0);
    fRows[0].Step->setVisible(aCount > 0);
    fRows[0].Quality->setVisible(aCount > 0);
    for (int i = 1; i < cMaxChords; ++i) {
        lY += cRowSpacing;
        const tStepRow& lRow = fRows[static_cast<size_t>(i)];
        for (QWidget* lControl : std::initializer_list<QWidget*>{lRow.Number, lRow.Step, lRow.Quality}) {
            lControl->move(lControl->x(), lY);
            lControl->setVisible(i < aCount);
        }
    }
}

void tToneLibChordProgEditFrame::StepsChanged()
{
    tChordDefinitionDynamic* const lCopy = fVM->EditedToneDefinition();
    if (lCopy == nullptr)
        return;
    const int lCount = fSpinChordCount->value();
    lCopy->Tones.clear();
    for (int i = 0; i < lCount; ++i) {
        const tStepRow& lRow = fRows[static_cast<size_t>(i)];
        const int lTone = 60 + std::max(lRow.Step->ItemIndex(), 0);
        const auto lAccidental =
            tDiatonic::IsDiatonicMidiTone(lTone) ? tAccidentalCode::acNone : tAccidentalCode::acFlat;
        const auto lQuality = static_cast<tChordQuality>(std::max(lRow.Quality->ItemIndex(), 0) + 1);
        lCopy->Tones.emplace_back(lTone, lAccidental, 0, lQuality);
    }
    lCopy->AutoCalcName();
    fLabelNameHeading->setText(lCopy->NamePlainText());
}

void tToneLibChordProgEditFrame::SetEditState(tToneEditState aEditState)
{
    using enum tToneEditState;
    const bool lEditing = aEditState == tesEditBegin;
    fButtonEdit->setVisible(aEditState == tesEditAllowed || aEditState == tesEditSaved
                            || aEditState == tesEditCancelled);
    fVM->SetIsReadOnly(!lEditing);
    fSpinChordCount->setEnabled(lEditing);
    for (const tStepRow& lRow : fRows) {
        lRow.Step->setEnabled(lEditing);
        lRow.Quality->setEnabled(lEditing);
    }
    if (lEditing)
        StepsChanged();  // a new progression gets the chords that the rows show
    FinishEditState(aEditState);
}

bool tToneLibChordProgEditFrame::SaveEdit()
{
    const tChordDefinitionDynamic* const lCopy = fVM->EditedToneDefinition();
    const bool lChanged = lCopy != nullptr && fVM->Save(lCopy->Name());
    fVM->UpdateVoiceFromToneDef();
    SetEditState(lChanged ? tToneEditState::tesEditSaved : tToneEditState::tesEditCancelled);
    return true;
}
