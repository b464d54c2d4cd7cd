#include "screens/setup_editor/presets_frame.h"

#include "controls/base/canvas.h"
#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/prog_str.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/strings.h"
#include "screens/strings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr tAlphaColor cRowColor = 0xFF222222;
constexpr tAlphaColor cMarkColor = 0xFFAD26CE;
constexpr tAlphaColor cHeaderColor = 0xFFC0C0C0;
constexpr int cHeaderHeight = 22;
constexpr int cToolbarHeight = 52;
constexpr int cPenWidth = 32;
constexpr int cMarkWidth = 6;
constexpr int cSlideFrameMs = 16;

}  // namespace

// Rows

tListBoxItemPreset::tListBoxItemPreset(tListBox* aListBox, std::shared_ptr<tExSetupPreset> aPreset, int aInsertAt)
    : tListBoxItem(aListBox), fPreset(std::move(aPreset))
{
    if (aInsertAt >= 0)
        aListBox->MoveItem(this, aInsertAt);
    SetHeight(cRowHeight);
    SetStyle(tListItemStyle::Transparent);
    SetTextFont(13);
    SetTextColor(colors::cWhite);
    SetText(fPreset->Title());
    if (!fPreset->IsFactory()) {
        fEditButton =
            new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsEditPen);
        fEditButton->setToolTip(ProgStr(str::RenamePresetCaption));
        fEditButton->hide();
        connect(fEditButton, &tCtrlBase::OnClick, this, [this] { SetEditMode(!EditMode()); });
        // The list gives the row its width before the pen exists, and arranging it later keeps that width without
        // a resize: the pen takes its place at the right end now.
        PlaceEditControls();
    }
}

void tListBoxItemPreset::resizeEvent(QResizeEvent* aEvent)
{
    tListBoxItem::resizeEvent(aEvent);
    PlaceEditControls();
}

void tListBoxItemPreset::PlaceEditControls()
{
    if (fEditButton != nullptr)
        fEditButton->setGeometry(width() - cPenWidth, 0, cPenWidth, height());
    if (fEditBox)
        fEditBox->setGeometry(4, 2, width() - 8 - (fEditButton != nullptr ? cPenWidth : 0), height() - 4);
}

void tListBoxItemPreset::InternalPaint(tCanvas& aCanvas)
{
    const QRectF lBounds = rect();
    aCanvas.SetFill(cRowColor);
    aCanvas.FillRect(lBounds);
    aCanvas.SetFill(colors::cBlack);
    aCanvas.FillRect(QRectF(0, lBounds.height() - 1, lBounds.width(), 1));
    if (IsSelected()) {
        aCanvas.SetFill(cMarkColor);
        aCanvas.FillRect(QRectF(0, 0, cMarkWidth, lBounds.height()));
    }
    if (!EditMode()) {
        const QRectF lText(cMarkWidth + 10, 0, lBounds.width() - cMarkWidth - 10 - (fEditButton ? cPenWidth : 0),
                           lBounds.height());
        aCanvas.SetFill(colors::cWhite);
        aCanvas.SetFontSize(13);
        aCanvas.FillText(lText, Text(), tTextWrap::Words, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void tListBoxItemPreset::SetEditMode(bool aOn)
{
    if (aOn == EditMode())
        return;
    if (aOn) {
        fEditBox = new QLineEdit(fPreset->Title(), this);
        fEditBox->setGeometry(4, 2, width() - 8 - (fEditButton != nullptr ? cPenWidth : 0), height() - 4);
        fEditBox->show();
        fEditBox->setFocus();
        fEditBox->selectAll();
        connect(fEditBox, &QLineEdit::editingFinished, this,
                [this] { fDeferred.Post([this] { SetEditMode(false); }); });
        update();
        return;
    }
    QPointer<QLineEdit> lBox = fEditBox;
    fEditBox = nullptr;
    const QString lTitle = lBox->text().trimmed();
    if (!lTitle.isEmpty() && lTitle != fPreset->Title()) {
        if (OnPresetRename)
            OnPresetRename(fPreset, lTitle);
        else
            WarnInternal("tListBoxItemPreset.RenamePreset: OnPresetRename not assigned");
    }
    SetText(fPreset->Title());
    lBox->hide();
    lBox->deleteLater();
    update();
}

void tListBoxItemPreset::UpdateSelectedStatus()
{
    if (!IsSelected())
        SetEditMode(false);
    if (fEditButton != nullptr)
        fEditButton->setVisible(IsSelected());
    update();
}

// Panel

tExSetupPresetsFrame::tExSetupPresetsFrame(QWidget* aOwner)
    : QWidget(aOwner), fList(new tListBox(this)),
      fSave(new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsImport)),
      fSaveAs(new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsImportPlus)),
      fDelete(new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsBin))
{
    setObjectName("Rectangle_Main");
    SetBackgroundColor(this, colors::cBlack);
    auto* lColumn = new QVBoxLayout(this);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    lColumn->addWidget(fList, 1);
    auto* lToolbar = new QWidget(this);
    lToolbar->setFixedHeight(cToolbarHeight);
    SetBackgroundColor(lToolbar, 0x0EFFFFFF);
    auto* lButtons = new QHBoxLayout(lToolbar);
    lButtons->setContentsMargins(2, 2, 2, 2);
    lButtons->setSpacing(0);
    for (tCtrlSkinBtnIcon* lButton : {fSave, fSaveAs, fDelete}) {
        lButton->setParent(lToolbar);
        lButton->setFixedSize(68, 48);
        lButtons->addWidget(lButton);
    }
    lColumn->addWidget(lToolbar);
    fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tExSetupPresetsFrame.Create");
    tHelpTopics::Add(fSave, str::SavePresetHint, 0.0, 0.0, 0);
    tHelpTopics::Add(fSaveAs, str::SavePresetCaption, 0.0, 0.0, 0);
    tHelpTopics::Add(fDelete, str::DeletePresetHint, 0.0, 0.0, 0);
    fSlideTimer.SetOnTimer([this] { SlideStep(); });
    connect(fSave, &tCtrlBase::OnClick, this, [this] { SaveClick(); });
    connect(fSaveAs, &tCtrlBase::OnClick, this, [this] { SaveAsClick(); });
    connect(fDelete, &tCtrlBase::OnClick, this, [this] { DeleteClick(); });
    connect(fList, &tListBox::OnChange, this, [this] { ListChanged(); });
    connect(fList, &tListBox::OnItemClick, this, [this](tListBoxItem* aItem) {
        // Choosing the selected preset again offers to drop its changes.
        if (auto* lRow = dynamic_cast<tListBoxItemPreset*>(aItem);
            lRow != nullptr && lRow->Preset()->IsModified() && fPresets != nullptr
            && fPresets->GetSelected(fExerciseID) == lRow->Preset())
            RowChosen(lRow);
    });
    hide();
}

void tExSetupPresetsFrame::LoadTexts()
{
    fSave->setToolTip(ProgStr(str::SavePresetHint));
    fSaveAs->setToolTip(ProgStr(str::SavePresetCaption));
    fDelete->setToolTip(ProgStr(str::DeletePresetHint));
}

tExSetupPresetsFrame::~tExSetupPresetsFrame()
{
    if (fHost)
        fHost->removeEventFilter(this);
}

void tExSetupPresetsFrame::PrepareToShow(QWidget* aHost, tCustomExSetupPresets* aPresets, tExerciseID aExerciseID)
{
    if (fHost)
        fHost->removeEventFilter(this);
    fHost = aHost;
    fPresets = aPresets;
    fExerciseID = aExerciseID;
    setParent(aHost);
    aHost->installEventFilter(this);
    setGeometry(aHost->width(), 0, cPanelWidth, aHost->height());
    FillList();
    show();
    raise();
    Slide(aHost->width(), aHost->width() - cPanelWidth, false);
}

void tExSetupPresetsFrame::DoHide(bool aAnimated)
{
    if (isHidden())
        return;
    if (!aAnimated || !fHost) {
        fSlideTimer.Stop();
        hide();
        ReportCover();
        return;
    }
    Slide(fHost->width() - cPanelWidth, fHost->width(), true);
}

void tExSetupPresetsFrame::Slide(int aFromX, int aToX, bool aHideAtEnd)
{
    fSlideFromX = aFromX;
    fSlideToX = aToX;
    fHideAtEnd = aHideAtEnd;
    fSlideStart = OSGetTickCount();
    MoveTo(aFromX);
    fSlideTimer.Start(cSlideFrameMs);
}

void tExSetupPresetsFrame::SlideStep()
{
    const double lShare = std::min(1.0, static_cast<double>(OSGetTickCount() - fSlideStart) / cSlideMs);
    MoveTo(fSlideFromX + Round((fSlideToX - fSlideFromX) * lShare));
    if (lShare < 1)
        return;
    fSlideTimer.Stop();
    if (fHideAtEnd) {
        hide();
        ReportCover();
    }
}

void tExSetupPresetsFrame::MoveTo(int aX)
{
    move(aX, 0);
    ReportCover();
}

int tExSetupPresetsFrame::CoveredWidth() const
{
    if (isHidden() || !fHost)
        return 0;
    return std::clamp(fHost->width() - x(), 0, width());
}

void tExSetupPresetsFrame::ReportCover()
{
    if (OnCoveredWidthChanged)
        OnCoveredWidthChanged(CoveredWidth());
}

bool tExSetupPresetsFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fHost && aEvent->type() == QEvent::Resize && isVisible())
        PlaceInHost();
    return QWidget::eventFilter(aWatched, aEvent);
}

void tExSetupPresetsFrame::PlaceInHost()
{
    if (IsSliding() && fHideAtEnd)
        return;
    fSlideTimer.Stop();
    setGeometry(fHost->width() - cPanelWidth, 0, cPanelWidth, fHost->height());
    ReportCover();
}

void tExSetupPresetsFrame::AddHeader(const QString& aText)
{
    tListBoxItem* lHeader = fList->AddItem(aText, -1);
    lHeader->SetSelectable(false);
    lHeader->SetStyle(tListItemStyle::Transparent);
    lHeader->SetHeight(cHeaderHeight);
    lHeader->SetTextFont(12, true);
    lHeader->SetTextColor(cHeaderColor);
    lHeader->SetTextAlignment(Qt::AlignCenter);
}

tListBoxItemPreset* tExSetupPresetsFrame::AddPresetRow(const std::shared_ptr<tExSetupPreset>& aPreset, int aInsertAt)
{
    auto* lRow = new tListBoxItemPreset(fList, aPreset, aInsertAt);
    lRow->OnPresetRename = [this](const std::shared_ptr<tExSetupPreset>& aRenamed, const QString& aTitle) {
        if (fPresets == nullptr)
            return;
        fPresets->RenamePreset(aRenamed, aTitle);
        fPresets->OnSelectedModifiedChanged.Notify(aRenamed);
    };
    return lRow;
}

void tExSetupPresetsFrame::FillList()
{
    const QScopedValueRollback lQuiet(fIgnoreListBoxChanges, true);
    fList->Clear();
    const std::vector<tPresetPtr> lPresets = fPresets->PresetsOf(fExerciseID);
    AddHeader(ProgStr(str::FactoryPresetsHeader));
    for (const tPresetPtr& lPreset : lPresets) {
        if (lPreset->IsFactory())
            AddPresetRow(lPreset, -1);
    }
    AddHeader(ProgStr(str::UserPresetsHeader));
    for (const tPresetPtr& lPreset : lPresets) {
        if (!lPreset->IsFactory())
            AddPresetRow(lPreset, -1);
    }
    UpdateButtons();
    SelectRowOf(fPresets->GetSelected(fExerciseID));
}

tListBoxItemPreset* tExSetupPresetsFrame::RowOf(const std::shared_ptr<tExSetupPreset>& aPreset) const
{
    for (auto* lRow : fList->ItemsOfType<tListBoxItemPreset>()) {
        if (lRow->Preset() == aPreset)
            return lRow;
    }
    return nullptr;
}

tListBoxItemPreset* tExSetupPresetsFrame::SelectedRow() const
{
    return dynamic_cast<tListBoxItemPreset*>(fList->Selected());
}

void tExSetupPresetsFrame::SelectRowOf(const std::shared_ptr<tExSetupPreset>& aPreset)
{
    {
        const QScopedValueRollback lQuiet(fIgnoreListBoxChanges, true);
        tListBoxItemPreset* lRow = RowOf(aPreset);
        fList->SetSelected(lRow);
        for (auto* lEach : fList->ItemsOfType<tListBoxItemPreset>())
            lEach->UpdateSelectedStatus();
        if (lRow != nullptr)
            fList->ScrollToItem(lRow);
    }
}

void tExSetupPresetsFrame::UpdateButtons()
{
    const tPresetPtr lSelected = fPresets != nullptr ? fPresets->GetSelected(fExerciseID) : nullptr;
    const bool lOwn = lSelected != nullptr && !lSelected->IsFactory();
    fSave->setEnabled(lOwn);
    fDelete->setEnabled(lOwn);
    fSaveAs->setEnabled(true);
}

void tExSetupPresetsFrame::ListChanged()
{
    if (fIgnoreListBoxChanges || fPresets == nullptr)
        return;
    tListBoxItemPreset* lRow = SelectedRow();
    if (lRow == nullptr) {
        // A header cannot be chosen.
        SelectRowOf(fPresets->GetSelected(fExerciseID));
        return;
    }
    for (auto* lEach : fList->ItemsOfType<tListBoxItemPreset>())
        lEach->UpdateSelectedStatus();
    RowChosen(lRow);
}

void tExSetupPresetsFrame::RowChosen(tListBoxItemPreset* aRow)
{
    if (!OnPresetSelected)
        return;
    // Its own reference: selecting a preset may rebuild the row
    const tPresetPtr lClicked = aRow->Preset();  // NOLINT(performance-unnecessary-copy-initialization)
    const tPresetPtr lModified = fPresets->GetSelected(fExerciseID);
    if (lModified == nullptr || !lModified->IsModified()) {
        SelectPreset(lClicked);
        return;
    }
    // Asked after the list has finished with its click.
    fDeferred.Post([this, lClicked, lModified] {
        OSMessageDialog(tOSMessageType::omtGeneral, ProgStr(str::DropPresetChanges, lModified->Title()), {},
                        cButtonsOkCancel, tDialogType::mtConfirmation,
                        fDeferred.Bind([this, lClicked, lModified](tModalResult aResult) {
                            if (aResult == tModalResult::mrOk)
                                SelectPreset(lClicked);
                            else if (lClicked != lModified)
                                SelectRowOf(lModified);
                        }));
    });
}

void tExSetupPresetsFrame::SelectPreset(const std::shared_ptr<tExSetupPreset>& aPreset)
{
    const tPresetPtr lLeft = fPresets->GetSelected(fExerciseID);
    fPresets->SetSelected(fExerciseID, aPreset);
    // The editor leaves that preset here, as it leaves the one it shows when it closes.
    if (lLeft != nullptr && lLeft != aPreset)
        lLeft->GenerateIfNoScores();
    fPresets->OnSelectedModifiedChanged.Notify(aPreset);
    UpdateButtons();
    SelectRowOf(aPreset);
    if (OnPresetSelected)
        OnPresetSelected(aPreset);
}

void tExSetupPresetsFrame::SaveClick()
{
    Guarded("tExSetupPresetsFrame.SkinButton_SaveClick", [&] {
        if (tListBoxItemPreset* lRow = SelectedRow(); lRow != nullptr && !lRow->Preset()->IsFactory())
            fPresets->SavePreset(lRow->Preset());
    });
}

void tExSetupPresetsFrame::SaveAsClick()
{
    Guarded("tExSetupPresetsFrame.SkinButton_SaveAsClick", [&] {
        tListBoxItemPreset* lBase = SelectedRow();
        if (lBase == nullptr)
            return;
        const tPresetPtr lBasePreset = lBase->Preset();
        const tPresetPtr lNew = fPresets->SavePresetAs(lBasePreset);
        tListBoxItemPreset* lRow = nullptr;
        if (lBasePreset->IsFactory()) {
            // The factory preset stays selected, without the edits that went into the new one.
            lRow = AddPresetRow(lNew, -1);
            SelectRowOf(nullptr);
            fPresets->OnSelectedModifiedChanged.Notify(lBasePreset);
            if (OnPresetSelected)
                OnPresetSelected(fPresets->GetSelected(fExerciseID));
        } else {
            lRow = AddPresetRow(lNew, lBase->Index() + 1);
            SelectPreset(lNew);
        }
        fList->ScrollToItem(lRow);
        lRow->SetEditMode(true);
    });
}

void tExSetupPresetsFrame::DeleteClick()
{
    Guarded("tExSetupPresetsFrame.SkinButton_DeleteClick", [&] {
        tListBoxItemPreset* lRow = SelectedRow();
        if (lRow == nullptr || lRow->Preset()->IsFactory())
            return;
        const tPresetPtr lPreset = lRow->Preset();
        {
            const QScopedValueRollback lQuiet(fIgnoreListBoxChanges, true);
            fList->DeleteItem(lRow);
        }
        fPresets->RemovePreset(lPreset);
        const tPresetPtr lNext = fPresets->GetSelected(fExerciseID);
        SelectRowOf(lNext);
        UpdateButtons();
        fPresets->OnSelectedModifiedChanged.Notify(lNext);
        if (OnPresetSelected)
            OnPresetSelected(lNext);
    });
}
