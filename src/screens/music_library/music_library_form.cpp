#include "screens/music_library/music_library_form.h"

#include "answers/strings.h"
#include "cloud/strings.h"
#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "courses/strings.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/guarded_connect.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/strings.h"
#include "library/tones/tone_library.h"
#include "screens/music_library/score_edit_frame.h"
#include "screens/music_library/scores_frame.h"
#include "screens/music_library/tone_edit_frames.h"
#include "screens/strings.h"
#include "users/results/enum_string.h"
#include "users/settings/user_settings.h"
#include "users/settings/window_position.h"
#include "users/strings.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QPointer<tToneLibraryForm> gToneLibraryForm;

constexpr tAlphaColor cBarGround = 0xFF293445;
constexpr int cItemHeight = 28;
constexpr QSize cDefaultSize{1100, 720};

const tToneDefinitionType cTabTypes[] = {tToneDefinitionType::tdtChord, tToneDefinitionType::tdtChordInversion,
                                         tToneDefinitionType::tdtChordProgression, tToneDefinitionType::tdtScale};
const tWindowShowing cTabViews[] = {tWindowShowing::wsMusicLibChord, tWindowShowing::wsMusicLibChordInversion,
                                    tWindowShowing::wsMusicLibChordProgression, tWindowShowing::wsMusicLibScale,
                                    tWindowShowing::wsMusicLibrary};

tToneLibShowModeSet ShowModesOf(const tScoreRefCapabilities& aCapabilities)
{
    tToneLibShowModeSet lModes;
    lModes.Set(tToneLibShowMode::tmsScoreRefAccompanying, aCapabilities.CanHaveAccompaniment);
    lModes.Set(tToneLibShowMode::tmsScoreRefMultiVoiceEvaluation, aCapabilities.CanHaveMultiVoiceEvaluation);
    lModes.Set(tToneLibShowMode::tmsScoreRefChordVoiceEvaluation, aCapabilities.CanHaveChordVoiceEvaluation);
    return lModes;
}

QPushButton* NewBottomButton(QWidget* aParent, const char* aName, tButtonLook aLook)
{
    auto* lButton = LookButton(aParent, aName, aLook);
    lButton->setMinimumWidth(110);
    // Enter in an edit box must not close the window
    lButton->setAutoDefault(false);
    lButton->setDefault(false);
    return lButton;
}

}  // namespace

tToneLibraryForm& tToneLibraryForm::Ensure(QWidget* aParent)
{
    if (!gToneLibraryForm)
        gToneLibraryForm = new tToneLibraryForm(aParent);
    else if (gToneLibraryForm->parentWidget() != aParent)
        gToneLibraryForm->setParent(aParent, gToneLibraryForm->windowFlags());
    return *gToneLibraryForm;
}

tToneLibraryForm& tToneLibraryForm::CheckCreate(QWidget* aParent, tShowWindowAction aShowWindowAction)
{
    Ensure(aParent);
    gToneLibraryForm->fShowWindowAction = std::move(aShowWindowAction);
    gToneLibraryForm->ShowWindowAction(tWindowShowing::wsMusicLibrary, true);
    return *gToneLibraryForm;
}

tToneLibraryForm::tToneLibraryForm(QWidget* aParent) : QDialog(aParent)
{
    setObjectName("tToneLibraryForm");
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(900, 560);
    resize(cDefaultSize);
    CreateControls();
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibraryForm.FormCreate");
    fNotify = tGUINotify::AddNotifyEvent([this](tGUINotifyEventType aEvent) { DoGUINotify(aEvent); },
                                         "tToneLibraryForm.FormCreate");
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fTabDefType->setCurrentIndex(dtScores);
    }
}

tToneLibraryForm::~tToneLibraryForm()
{
    fLanguage = {};
    fNotify = {};
    // The edit frames' panels live in the detail area: the frames go first, and take their panels and staves along
    delete fChordEditFrame;
    delete fProgEditFrame;
}

void tToneLibraryForm::CreateControls()
{
    SetBackgroundColor(this, colors::cPanel);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    CreateTopBar();
    CreateBody();
    CreateBottomPanel();
    lLayout->addWidget(fRectangleTopBar);
    lLayout->addWidget(fBody, 1);
    lLayout->addWidget(fLayoutBottomPanel);
    ConnectControls();
}

void tToneLibraryForm::CreateTopBar()
{
    fRectangleTopBar = new QWidget(this);
    fRectangleTopBar->setObjectName("Rectangle_TopBar");
    SetBackgroundColor(fRectangleTopBar, cBarGround);
    auto* lTop = new QHBoxLayout(fRectangleTopBar);
    lTop->setContentsMargins(14, 6, 14, 0);
    fLabelTitle = new QLabel(fRectangleTopBar);
    fLabelTitle->setObjectName("Label_Title");
    SetTextColor(fLabelTitle, colors::cWhite);
    SetFontSize(fLabelTitle, 17, true);
    fTabDefType = new QTabBar(fRectangleTopBar);
    fTabDefType->setObjectName("TabControl_DefType");
    fTabDefType->setExpanding(false);
    fTabDefType->setDrawBase(false);
    for (int i = 0; i <= dtScores; ++i)
        fTabDefType->addTab({});
    lTop->addWidget(fLabelTitle);
    lTop->addWidget(fTabDefType, 1, Qt::AlignBottom);
}

void tToneLibraryForm::CreateBody()
{
    fBody = new QWidget(this);
    auto* lBody = new QHBoxLayout(fBody);
    lBody->setContentsMargins(10, 10, 10, 10);
    lBody->setSpacing(10);
    CreateItemList();
    fLayoutDetail = new QWidget(fBody);
    fLayoutDetail->setObjectName("Layout_Detail");
    QSizePolicy lKeepRoom = fLayoutDetail->sizePolicy();
    lKeepRoom.setRetainSizeWhenHidden(true);  // the list stays at the left while there is nothing to show
    fLayoutDetail->setSizePolicy(lKeepRoom);
    fDetailLayout = new QGridLayout(fLayoutDetail);
    fDetailLayout->setContentsMargins(0, 0, 0, 0);
    lBody->addWidget(fRectangleLeftList);
    lBody->addWidget(fLayoutDetail, 1);
}

void tToneLibraryForm::CreateItemList()
{
    fRectangleLeftList = new QWidget(fBody);
    fRectangleLeftList->setObjectName("Rectangle_LeftList");
    fRectangleLeftList->setFixedWidth(300);
    SetBackgroundColor(fRectangleLeftList, cBarGround);
    auto* lLeft = new QVBoxLayout(fRectangleLeftList);
    lLeft->setContentsMargins(6, 5, 6, 6);
    fTabChordList = new QTabBar(fRectangleLeftList);
    fTabChordList->setObjectName("TabControl_ChordList");
    fTabChordList->addTab({});
    fTabChordList->addTab({});
    fTabChordList->setExpanding(true);
    fListBoxItems = new tListBox(fRectangleLeftList);
    fListBoxItems->setObjectName("ListBox_ItemList");
    fListBoxItems->SetItemHeight(cItemHeight);
    auto* lBottomBar = new QWidget(fRectangleLeftList);
    lBottomBar->setObjectName("Rectangle_BottomBar");
    auto* lBottom = new QHBoxLayout(lBottomBar);
    lBottom->setContentsMargins(0, 4, 0, 0);
    fButtonAddItem =
        new tCtrlSkinBtnIcon(lBottomBar, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsPlus, 1.2);
    fButtonAddItem->setObjectName("Button_AddItem");
    fButtonDeleteItem =
        new tCtrlSkinBtnIcon(lBottomBar, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsBin, 1.2);
    fButtonDeleteItem->setObjectName("Button_DeleteItem");
    fButtonDeleteItem->SetVectorSymbolScale(1);
    for (tCtrlSkinBtnIcon* lButton : {fButtonAddItem, fButtonDeleteItem}) {
        lButton->setFixedSize(44, 36);
        lBottom->addWidget(lButton);
    }
    lBottom->addStretch();
    lLeft->addWidget(fTabChordList);
    lLeft->addWidget(fListBoxItems, 1);
    lLeft->addWidget(lBottomBar);
}

void tToneLibraryForm::CreateBottomPanel()
{
    fLayoutBottomPanel = new QWidget(this);
    fLayoutBottomPanel->setObjectName("Layout_BottomPanel");
    SetBackgroundColor(fLayoutBottomPanel, cBarGround);
    auto* lButtons = new QHBoxLayout(fLayoutBottomPanel);
    lButtons->setContentsMargins(14, 8, 14, 8);
    fButtonCancel = NewBottomButton(fLayoutBottomPanel, "Button_Cancel", tButtonLook::Blue);
    fButtonNext = NewBottomButton(fLayoutBottomPanel, "Button_Next", tButtonLook::Orange);
    fButtonOk = NewBottomButton(fLayoutBottomPanel, "Button_Ok", tButtonLook::Orange);
    fButtonClose = NewBottomButton(fLayoutBottomPanel, "Button_Close", tButtonLook::Orange);
    lButtons->addStretch();
    for (QPushButton* lButton : {fButtonCancel, fButtonNext, fButtonOk, fButtonClose})
        lButtons->addWidget(lButton);
}

void tToneLibraryForm::ConnectControls()
{
    ConnectGuarded(fTabDefType, &QTabBar::currentChanged, this, "tToneLibraryForm.TabControl_DefTypeChange",
                   [this](int aIndex) {
                       if (!fIsUpdating)
                           SelectDefTab(static_cast<tDefTab>(aIndex));
                   });
    ConnectGuarded(fTabChordList, &QTabBar::currentChanged, this, "tToneLibraryForm.TabControl_ChordListChange",
                   [this](int aIndex) {
                       if (!fIsUpdating)
                           ShowCustomItems(aIndex == 1);
                   });
    ConnectGuarded(fListBoxItems, &tListBox::OnChange, this, "tToneLibraryForm.ListBox_ItemListChange", [this] {
        if (!fIsUpdating)
            ItemListChange();
    });
    ConnectGuarded(fButtonAddItem, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryForm.Button_AddItemClick",
                   [this] { Button_AddItemClick(); });
    ConnectGuarded(fButtonDeleteItem, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryForm.Button_DeleteItemClick",
                   [this] { Button_DeleteItemClick(); });
    ConnectGuarded(fButtonNext, &QPushButton::clicked, this, "tToneLibraryForm.Button_NextClick",
                   [this] { Button_NextClick(); });
    ConnectGuarded(fButtonOk, &QPushButton::clicked, this, "tToneLibraryForm.Button_OkClick", [this] {
        if (fScoreRefFrame != nullptr && fScoreRefFrame->isVisible()) {
            if (!fScoreRefFrame->IsValid())
                return;
            fScoreRefFrame->OnOkClick();
            fScoreRefFrame->EndOfShow();
        }
        accept();
    });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(fButtonClose, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery()) {
            FinishShowing();
            accept();
        }
    });
}

void tToneLibraryForm::LoadLanguage()
{
    fButtonDeleteItem->setToolTip(ProgStr(str::ToneDelete));
    const int lTabs[] = {str::TypeChords, str::TypeInversions, str::TypeProgressions, str::TypeScales, str::TypeScores};
    for (int i = 0; i <= dtScores; ++i)
        fTabDefType->setTabText(i, ProgStr(lTabs[i]));
    fTabChordList->setTabText(0, ProgStr(str::ToneListBuiltIn));
    fTabChordList->setTabText(1, ProgStr(str::ToneListCustom));
    fButtonOk->setText(ProgStr(str::Ok));
    fButtonCancel->setText(ProgStr(str::Cancel));
    fButtonNext->setText(ProgStr(str::NextButton));
    fButtonClose->setText(ProgStr(str::Close));
    if (windowTitle().isEmpty())
        setWindowTitle(ProgStr(str::MusicLibrary));
}

void tToneLibraryForm::DoGUINotify(tGUINotifyEventType aEvent)
{
    if (!gSettings)
        return;
    tWindowPosition& lPosition = gSettings->D.WindowPositions[tWindowIDs::wniToneLibrary];
    if (aEvent == tGUINotifyEventType::gnyBeforeLogOut) {
        lPosition.GetFromForm(isMaximized() ? tWindowState::wsMaximized : tWindowState::wsNormal,
                              tRect::From(normalGeometry()));
        return;
    }
    if (aEvent != tGUINotifyEventType::gnyAfterUserLogin)
        return;
    const QScreen* lScreen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (lScreen == nullptr)
        return;
    const QRect lArea = lScreen->availableGeometry();
    tWindowPosition lShown = lPosition;
    if (lShown.BoundsRect.Width() < minimumWidth() || lShown.BoundsRect.Height() < minimumHeight()) {
        const QSize lSize = cDefaultSize.boundedTo(lArea.size() - QSize(40, 60));
        lShown.BoundsRect = tRect::From(QRect(lArea.center() - QPoint(lSize.width() / 2, lSize.height() / 2), lSize));
    }
    lShown.KeepWithin(lArea.width(), lArea.height());
    setGeometry(lShown.BoundsRect.ToQRect());
    if (lShown.WindowState == tWindowState::wsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void tToneLibraryForm::ShowWindowAction(tWindowShowing aWindow, bool aShow)
{
    if (!fShowWindowAction) {
        WarnInternal("tToneLibraryForm.ShowWindowAction: ShowWindowAction not assigned");
        return;
    }
    if (aShow && aWindow == tWindowShowing::wsMusicLibrary && fToneLibrary != nullptr)
        aWindow = cTabViews[std::clamp(fTabDefType->currentIndex(), 0, static_cast<int>(dtScores))];
    fShowWindowAction(aWindow, aShow, tWindowShowingAction::wsaNone, {});
}

int tToneLibraryForm::ExecModal()
{
    fToneLibraryChanged = false;
    return exec();
}

// The whole library

void tToneLibraryForm::PrepareMusicLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary)
{
    fScoreLibrary = &aScoreLibrary;
    fToneLibrary = &aToneLibrary;
    fToneLibraryChanged = false;
    setWindowTitle(ProgStr(str::MusicLibrary));
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fTabDefType->setCurrentIndex(dtScores);
        fTabDefType->setEnabled(true);
    }
    PrepareToShowScoreLibrary(aScoreLibrary, tToneLibShowModeSet{tToneLibShowMode::tsmList});
}

bool tToneLibraryForm::ShowMusicLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary)
{
    PrepareMusicLibrary(aScoreLibrary, aToneLibrary);
    ExecModal();
    const bool lChanged = fToneLibraryChanged;
    if (fScoresFrame != nullptr)
        fScoresFrame->FinishedShow();
    fScoreLibrary = nullptr;
    fToneLibrary = nullptr;
    fCurrentToneDefinitionList = nullptr;
    return lChanged;
}

void tToneLibraryForm::SelectDefTab(tDefTab aTab)
{
    if (fScoreLibrary == nullptr || fToneLibrary == nullptr)
        return;
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fTabDefType->setCurrentIndex(aTab);
    }
    if (aTab == dtScores) {
        PrepareToShowScoreLibrary(*fScoreLibrary, tToneLibShowModeSet{tToneLibShowMode::tsmList});
    } else {
        if (fScoresFrame != nullptr)
            fScoresFrame->FinishedShow();
        if (const auto lList = fToneLibrary->GetToneDefinitionList(cTabTypes[aTab]))
            ShowToneDefinitionList(*lList, true);
    }
    ShowWindowAction(tWindowShowing::wsMusicLibrary, true);
}

// One list of definitions

bool tToneLibraryForm::ShowToneDefinitionListModal(tToneDefinitionList& aList)
{
    fScoreLibrary = nullptr;
    fToneLibrary = nullptr;
    fToneLibraryChanged = false;
    ShowToneDefinitionList(aList, false);
    ExecModal();
    fCurrentToneDefinitionList = nullptr;
    return fToneLibraryChanged;
}

void tToneLibraryForm::CheckCreateEditFrame(bool aProgression)
{
    if (aProgression && fProgEditFrame == nullptr) {
        fProgEditFrame = new tToneLibChordProgEditFrame(this);
        fProgEditFrame->OnEditStateChanged = [this](QWidget&, tToneEditState aState) { EditStateChanged(aState); };
    } else if (!aProgression && fChordEditFrame == nullptr) {
        fChordEditFrame = new tToneLibChordEditFrame(this);
        fChordEditFrame->OnEditStateChanged = [this](QWidget&, tToneEditState aState) { EditStateChanged(aState); };
    }
}

void tToneLibraryForm::ShowToneDefinitionList(tToneDefinitionList& aList, bool aFromTabs)
{
    SetScoresMode(false);
    fRectangleLeftList->show();
    if (!aFromTabs) {
        fLayoutBottomPanel->hide();
        fButtonClose->hide();
        fTabDefType->hide();
        fButtonCancel->show();
        fLabelTitle->show();
        setWindowTitle(ProgStr(str::MusicLibrary));
    }
    fCurrentToneDefinitionList = &aList;
    CheckCreateEditFrame(aList.ToneDefinitionType() == tToneDefinitionType::tdtChordProgression);
    const bool lHasBuiltIn = aList.PredefinedCount() > 0;
    fTabChordList->setVisible(lHasBuiltIn);
    fRectangleLeftList->layout()->setContentsMargins(6, lHasBuiltIn ? 5 : 20, 6, 6);
    fButtonAddItem->setToolTip(tEnumString::NewCustomToneDefinition(aList.ToneDefinitionType()));
    fLabelTitle->setText(tEnumString::ToneDefinitionBaseType(aList.ToneDefinitionType()));
    ShowCustomItems(!lHasBuiltIn || aList.GetCustomCount() > 0);
}

void tToneLibraryForm::ShowCustomItems(bool aCustom)
{
    fShowingCustom = aCustom;
    fButtonDeleteItem->setEnabled(aCustom);
    FillItemList(aCustom, -1);
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fTabChordList->setCurrentIndex(aCustom ? 1 : 0);
}

void tToneLibraryForm::FillItemList(bool aCustom, int aSelectID)
{
    if (aSelectID < 0 && fListBoxItems->Selected() != nullptr && fListedCustom == aCustom)
        aSelectID = fListBoxItems->Selected()->Tag();
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fListBoxItems->Clear();
        fListedCustom = aCustom;
        tToneDefinitionList* const lList = fCurrentToneDefinitionList;
        if (lList != nullptr) {
            const int lCount = aCustom ? lList->GetCustomCount() : lList->PredefinedCount();
            for (int i = 0; i < lCount; ++i) {
                const auto lDefinition = aCustom ? lList->GetCustomByIndexDynamic(i) : lList->GetDefinedByIDDynamic(i);
                if (!lDefinition || lDefinition->IsTemporary())
                    continue;
                const QString lName = lDefinition->Name().isEmpty()
                                          ? tEnumString::NewCustomToneDefinition(lList->ToneDefinitionType())
                                          : lDefinition->NamePlainText();
                tListBoxItem* lItem = fListBoxItems->AddItem(lName, lDefinition->ChordID());
                lItem->SetHeight(cItemHeight);
                lItem->SetTextFont(16);
                if (lDefinition->ChordID() == aSelectID)
                    fListBoxItems->SetSelected(lItem);
            }
        }
    }
    if (fListBoxItems->Selected() == nullptr && fListBoxItems->Count() > 0)
        fListBoxItems->SetItemIndex(0);
    else if (fListBoxItems->Selected() != nullptr)
        ItemListChange();
    if (fListBoxItems->Selected() == nullptr) {
        fLayoutDetail->hide();
    } else {
        fListBoxItems->ScrollToItem(fListBoxItems->Selected());
    }
}

tToneLibEditFrameBase* tToneLibraryForm::ActiveEditFrame() const
{
    if (fCurrentToneDefinitionList == nullptr)
        return nullptr;
    if (fCurrentToneDefinitionList->ToneDefinitionType() == tToneDefinitionType::tdtChordProgression)
        return fProgEditFrame;
    return fChordEditFrame;
}

void tToneLibraryForm::PlaceInDetail(QWidget* aWidget, bool aCentred)
{
    if (fDetailLayout->indexOf(aWidget) < 0)
        fDetailLayout->addWidget(aWidget, 0, 0, aCentred ? Qt::AlignCenter : Qt::Alignment());
}

void tToneLibraryForm::ShowDetailFrame(QWidget* aWidget)
{
    for (QWidget* lOther : std::initializer_list<QWidget*>{
             fChordEditFrame != nullptr ? fChordEditFrame->RectangleMain() : nullptr,
             fProgEditFrame != nullptr ? fProgEditFrame->RectangleMain() : nullptr, fScoresFrame, fScoreRefFrame}) {
        if (lOther != nullptr && lOther != aWidget)
            lOther->hide();
    }
    if (aWidget != nullptr)
        aWidget->show();
    fLayoutDetail->show();
}

void tToneLibraryForm::ItemListChange()
{
    tListBoxItem* const lItem = fListBoxItems->Selected();
    tToneLibEditFrameBase* const lFrame = ActiveEditFrame();
    if (lItem == nullptr || lFrame == nullptr || fCurrentToneDefinitionList == nullptr)
        return;
    lFrame->ShowIt(fLayoutDetail, *fCurrentToneDefinitionList, lItem->Tag());
    PlaceInDetail(lFrame->RectangleMain(), true);
    lFrame->SetEditState(fShowingCustom ? tToneEditState::tesEditAllowed : tToneEditState::tesReadOnly);
    ShowDetailFrame(lFrame->RectangleMain());
}

void tToneLibraryForm::Button_AddItemClick()
{
    if (fCurrentToneDefinitionList == nullptr)
        return;
    if (!fShowingCustom)
        ShowCustomItems(true);
    fListChangedBeforeNew = fCurrentToneDefinitionList->IsChanged();
    const auto lNew = fCurrentToneDefinitionList->NewCustomItem();
    fNewIDBeginEdited = lNew->ChordID();
    FillItemList(true, fNewIDBeginEdited);
    if (tToneLibEditFrameBase* lFrame = ActiveEditFrame())
        lFrame->SetEditState(tToneEditState::tesEditBegin);
}

void tToneLibraryForm::EditStateChanged(tToneEditState aEditState)
{
    // While a definition is edited, no other one can be chosen, nor another list, nor one added or deleted
    const bool lEditing = aEditState == tToneEditState::tesEditBegin;
    fRectangleLeftList->setEnabled(!lEditing);
    fTabChordList->setEnabled(!lEditing);
    fTabDefType->setEnabled(!lEditing);
    fButtonAddItem->setEnabled(!lEditing);
    fButtonDeleteItem->setEnabled(!lEditing && fShowingCustom);
    if (aEditState == tToneEditState::tesEditSaved) {
        if (fCurrentToneDefinitionList != nullptr)
            fCurrentToneDefinitionList->SetIsChanged(true);
        fToneLibraryChanged = true;
        fNewIDBeginEdited = -1;
        FillItemList(true, -1);
    } else if (aEditState == tToneEditState::tesEditCancelled && fNewIDBeginEdited >= 0) {
        const int lID = fNewIDBeginEdited;
        fNewIDBeginEdited = -1;
        if (fCurrentToneDefinitionList != nullptr && fCurrentToneDefinitionList->Delete(lID, false))
            fCurrentToneDefinitionList->SetIsChanged(fListChangedBeforeNew);
        FillItemList(true, -1);
    }
}

bool tToneLibraryForm::Button_DeleteItemClick()
{
    tListBoxItem* const lItem = fListBoxItems->Selected();
    if (lItem == nullptr || fCurrentToneDefinitionList == nullptr)
        return false;
    const QString lText = QString("%1 (%2)...").arg(ProgStr(str::ToneDelete), lItem->Text()) + "\n\n"
                          + ProgStr(str::ToneDeleteNote) + "\n\n" + ProgStr(str::DoYouWantToContinue);
    if (OSMessageDlg(tOSMessageType::omtGeneral, lText, {}, cButtonsOkCancel, tDialogType::mtConfirmation)
        != tModalResult::mrOk)
        return false;
    if (!fCurrentToneDefinitionList->Delete(lItem->Tag(), true))
        return false;
    fToneLibraryChanged = true;
    FillItemList(true, -1);
    return true;
}

// Scores

void tToneLibraryForm::SetScoresMode(bool aOn)
{
    fRectangleLeftList->setVisible(!aOn);
    if (aOn) {
        fCurrentToneDefinitionList = nullptr;
        if (fChordEditFrame != nullptr)
            fChordEditFrame->RectangleMain()->hide();
        if (fProgEditFrame != nullptr)
            fProgEditFrame->RectangleMain()->hide();
        // An empty list of definitions may have hidden the detail area; the score pages need it
        fLayoutDetail->show();
    }
    fLayoutBottomPanel->setVisible(aOn);
}

void tToneLibraryForm::PopupParentShow(QWidget* aFrame, bool aShow)
{
    setUpdatesEnabled(false);
    auto* lLayout = static_cast<QVBoxLayout*>(layout());
    if (aShow && lLayout->indexOf(aFrame) < 0) {
        aFrame->setParent(this);
        lLayout->insertWidget(1, aFrame, 1);
    }
    fLayoutBottomPanel->setVisible(!aShow);
    fBody->setVisible(!aShow);
    fRectangleTopBar->setVisible(!aShow);
    aFrame->setVisible(aShow);
    fPopupFrame = aShow ? aFrame : nullptr;
    setUpdatesEnabled(true);
}

void tToneLibraryForm::PrepareToShowScoreLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibShowModeSet aShowmodeSet,
                                                 const tScoreRefCapabilities& aCapabilities)
{
    SetScoresMode(true);
    if (fScoreRefFrame == nullptr)
        fScoreRefFrame = new tToneLibScoreRefEditFrame(fLayoutDetail);
    fScoreRefFrame->hide();
    if (fScoresFrame == nullptr)
        fScoresFrame = new tToneLibraryScoresFrame(fLayoutDetail);
    fScoresFrame->Bind(&aScoreLibrary, fShowWindowAction);
    fShowmodeSet = aShowmodeSet;
    fCapabilities = aCapabilities;
    const bool lBrowsing = aShowmodeSet == tToneLibShowModeSet{tToneLibShowMode::tsmList};
    fTabDefType->setVisible(lBrowsing && fToneLibrary != nullptr);
    fLabelTitle->setVisible(!lBrowsing || fToneLibrary == nullptr);
    fButtonNext->setVisible(!lBrowsing);
    fButtonCancel->setVisible(!lBrowsing);
    fButtonClose->setVisible(lBrowsing);
    fButtonOk->hide();
    const auto lPopup = [this](QWidget* aFrame, bool aShow) { PopupParentShow(aFrame, aShow); };
    if (lBrowsing) {
        setWindowTitle(ProgStr(str::MusicLibrary));
        fLabelTitle->setText(ProgStr(str::TypeScores));
        fScoresFrame->PrepareToShow(lPopup, nullptr);
    } else {
        setWindowTitle(ProgStr(str::MusicLibrary) + " - " + ProgStr(str::TypeScores));
        fScoresFrame->PrepareToShow(lPopup, fButtonNext);
        fLabelTitle->setText(ProgStr(str::StepOfSteps, 1, 2) + tProgStr::GetColon(1) + ProgStr(str::ChooseScoreStep));
    }
    PlaceInDetail(fScoresFrame, false);
    ShowDetailFrame(fScoresFrame);
}

std::shared_ptr<tLessonScoreReference>
tToneLibraryForm::ChooseScoreReference(tScoreLibraryBase& aScoreLibrary, const tScoreRefCapabilities& aCapabilities)
{
    fToneLibrary = nullptr;
    fScoreLibrary = &aScoreLibrary;
    PrepareToShowScoreLibrary(aScoreLibrary, ShowModesOf(aCapabilities), aCapabilities);
    const bool lConfirmed = ExecModal() == QDialog::Accepted;
    std::shared_ptr<tLessonScoreReference> lResult = lConfirmed ? fNewScoreRef : nullptr;
    fNewScoreRef = nullptr;
    if (fScoresFrame != nullptr)
        fScoresFrame->FinishedShow();
    if (fScoreRefFrame != nullptr)
        fScoreRefFrame->EndOfShow();
    fScoreLibrary = nullptr;
    return lResult;
}

void tToneLibraryForm::Button_NextClick()
{
    if (fScoresFrame == nullptr || fScoresFrame->SelectedScores().Count() != 1) {
        WarnInternal("tToneLibraryForm.Button_NextClick: SelectedScores.Count=%d",
                     fScoresFrame != nullptr ? fScoresFrame->SelectedScores().Count() : 0);
        return;
    }
    const std::shared_ptr<tLibScore> lScore = fScoresFrame->SelectedScores()[0];
    fScoresFrame->FinishedShow();
    fLabelTitle->setText(ProgStr(str::StepOfSteps, 2, 2) + tProgStr::GetColon(1) + ProgStr(str::ChooseBarsStep));
    fButtonNext->hide();
    fButtonOk->show();
    fNewScoreRef = tLessonScoreReference::CreateFromScore(lScore, fCapabilities);
    ShowScoreRefFrame(*fNewScoreRef, -1);
}

void tToneLibraryForm::ShowScoreRefFrame(tLessonScoreReference& aScoreRef, int aPlaybackTempo)
{
    if (fScoreRefFrame == nullptr)
        fScoreRefFrame = new tToneLibScoreRefEditFrame(fLayoutDetail);
    PlaceInDetail(fScoreRefFrame, false);
    fScoreRefFrame->PrepareToShow(fShowmodeSet, aScoreRef, aPlaybackTempo, fButtonOk);
    ShowDetailFrame(fScoreRefFrame);
    ShowWindowAction(tWindowShowing::wsScoreEditor, true);
}

bool tToneLibraryForm::ShowScoreRefEdit(tLessonScoreReference& aScoreRef, int aPlaybackTempo)
{
    // A reference whose score has gone from the library has nothing to show
    if (aScoreRef.GetScore() == nullptr)
        return false;
    fToneLibrary = nullptr;
    fShowmodeSet = ShowModesOf(aScoreRef.Capabilities());
    fShowmodeSet.Include(tToneLibShowMode::tmsScoreRefEditExisting);
    SetScoresMode(true);
    if (fScoresFrame != nullptr)
        fScoresFrame->hide();
    setWindowTitle(ProgStr(str::MusicLibrary) + " - " + ProgStr(str::TypeScores));
    tLessonScoreReference lCopy(aScoreRef.Capabilities());
    lCopy.Assign(aScoreRef);
    ShowScoreRefFrame(lCopy, aPlaybackTempo);
    fButtonNext->hide();
    fButtonClose->hide();
    fRectangleTopBar->hide();
    fButtonOk->show();
    fButtonCancel->show();  // editing an existing reference can always be given up
    const bool lConfirmed = ExecModal() == QDialog::Accepted;
    fRectangleTopBar->show();
    if (fScoreRefFrame->isVisible())
        fScoreRefFrame->EndOfShow();
    if (lConfirmed)
        aScoreRef.Assign(lCopy);
    return lConfirmed;
}

// Closing

bool tToneLibraryForm::FormCloseQuery()
{
    if (fPopupFrame && fScoresFrame != nullptr) {
        fScoresFrame->Abortshow();
        return false;
    }
    tToneLibEditFrameBase* const lFrame = ActiveEditFrame();
    if (fNewIDBeginEdited >= 0) {
        if (fCurrentToneDefinitionList == nullptr) {
            WarnInternal("tToneLibraryForm.FormCloseQuery: fCurrentToneDefinitionList not assigned");
            return true;
        }
        if (lFrame == fProgEditFrame)
            EditStateChanged(tToneEditState::tesEditCancelled);
        else if (!fChordEditFrame->CloseRequest())
            return false;
    } else if (lFrame != nullptr && lFrame->EditState() == tToneEditState::tesEditBegin) {
        // Closing gives up the edit of an existing definition, which frees the tabs for the next showing
        lFrame->Button_CancelClick();
    }
    return true;
}

void tToneLibraryForm::FinishShowing()
{
    if (fScoreRefFrame != nullptr && fScoreRefFrame->isVisible())
        fScoreRefFrame->EndOfShow();
}

void tToneLibraryForm::reject()
{
    if (!FormCloseQuery())
        return;
    FinishShowing();
    QDialog::reject();
}

void tToneLibraryForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter presses no button of this window: it only ends the input of a box
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        aEvent->accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

void tToneLibraryForm::hideEvent(QHideEvent* aEvent)
{
    if (fScoreRefFrame != nullptr && fScoreRefFrame->isVisible())
        fScoreRefFrame->EndOfShow();
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsMusicLibrary, false, tWindowShowingAction::wsaNone, {});
    if (fScoresFrame != nullptr)
        fScoresFrame->Abortshow();
    QDialog::hideEvent(aEvent);
}

// Entries

bool ShowMusicLibraryWindow(QWidget* aParent, tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary,
                            tShowWindowAction aShowWindowAction)
{
    return tToneLibraryForm::CheckCreate(aParent, std::move(aShowWindowAction))
        .ShowMusicLibrary(aScoreLibrary, aToneLibrary);
}

tExSetupLibraryHooks MusicLibraryHooks(const std::function<QWidget*()>& aParent,
                                       const tShowWindowAction& aShowWindowAction,
                                       const std::function<tScoreLibraryBase*()>& aScoreLibrary)
{
    tExSetupLibraryHooks lHooks;
    lHooks.EditToneList = [aParent, aShowWindowAction](tToneDefinitionList& aList) {
        tToneLibraryForm::CheckCreate(aParent(), aShowWindowAction).ShowToneDefinitionListModal(aList);
    };
    lHooks.ChooseScore = [aParent, aShowWindowAction, aScoreLibrary](
                             const tScoreRefCapabilities& aCapabilities) -> std::shared_ptr<tLessonScoreReference> {
        tScoreLibraryBase* const lLibrary = aScoreLibrary();
        if (lLibrary == nullptr)
            return nullptr;
        return tToneLibraryForm::CheckCreate(aParent(), aShowWindowAction)
            .ChooseScoreReference(*lLibrary, aCapabilities);
    };
    lHooks.EditReference = [aParent, aShowWindowAction](tLessonScoreReference& aReference, int aTempo) {
        return tToneLibraryForm::CheckCreate(aParent(), aShowWindowAction).ShowScoreRefEdit(aReference, aTempo);
    };
    return lHooks;
}

namespace {

/// The music library as the main window opens it from its menu and from the teacher's tile.
class tMusicLibraryScreen final : public iHostedScreen {
public:
    explicit tMusicLibraryScreen(iMainWindow& aMainWindow) : fMainWindow(aMainWindow) {}

    QWidget* Panel() override { return &tToneLibraryForm::Ensure(fMainWindow.Widget()); }
    void Show(const tScreenShowArgs&) override
    {
        Guarded("tMainForm.ShowMusicLibraryOnClick", [&] {
            if (!gKelKernel || !gToneLibrary)
                return;
            ShowMusicLibraryWindow(fMainWindow.Widget(), gKelKernel->ScoreLibrary(), *gToneLibrary,
                                   fMainWindow.ShowWindowActionProc());
            if (gToneLibrary->GetIsChanged())
                gToneLibrary->SaveToFile(gPath.ChordFile());
        });
    }

private:
    iMainWindow& fMainWindow;
};

}  // namespace

void RegisterMusicLibraryScreen()
{
    RegisterHostedScreen(tHostedScreen::hsMusicLibrary,
                         [](iMainWindow& aMainWindow) { return std::make_unique<tMusicLibraryScreen>(aMainWindow); });
}
