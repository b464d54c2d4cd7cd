#include "screens/music_library/scores_frame.h"

#include "answers/strings.h"
#include "cloud/strings.h"
#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/list_box.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/standard_dialogs.h"
#include "controls/windows/widget_utils.h"
#include "courses/strings.h"
#include "foundation/deferred.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "foundation/system/registry.h"
#include "library/musicxml/musicxml_importer.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/strings.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/time_signature.h"
#include "music/theory/tones_naming.h"
#include "screens/music_library/score_edit_frame.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "sound/midi/player_beat.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int cRowHeight = 36;
constexpr int cTitleWidth = 300;
constexpr int cMinTitleWidth = 160;
/// Rows made at a time: more than a screen holds.
constexpr int cRowBatch = 60;
constexpr int cMostListedEntries = 5;
constexpr tAlphaColor cListGround = 0xFFF4F5F7;
const QString cDatabaseSuffix = ".db";
/// The address of the help page about importing MusicXML; none by default.
const QString cMusicXmlHelpSetting = "MusicXmlHelpAddress";

QString JoinEntries(const QStringList& aEntries)
{
    QStringList lShown = aEntries.mid(0, cMostListedEntries);
    QString lText = lShown.join("\n\n");
    if (aEntries.size() > cMostListedEntries)
        lText += "\n\n...";
    return lText;
}

QString HelpTail()
{
    const QString lAddress = tOSregAccess().ReadString(cMusicXmlHelpSetting);
    return lAddress.isEmpty() ? QString() : "\n\n" + ProgStr(str::ImportHelp) + '\n' + lAddress;
}

QString DatabaseFilter()
{
    return ProgStr(str::ScoreDatabaseFilter) + "|*" + cDatabaseSuffix;
}

QString LastFolder()
{
    return gSettings ? gSettings->GetLastDir(true) : QString();
}

tCtrlSkinBtnIcon* NewToolButton(QWidget* aParent, const char* aName, tVectorSymbolID aSymbol)
{
    auto* lButton = new tCtrlSkinBtnIcon(aParent, DataModule_Styling().SkinBtnHost_ToolButton, aSymbol, 1.2);
    lButton->setObjectName(aName);
    lButton->setFixedSize(40, 36);
    return lButton;
}

}  // namespace

tListBoxItemScoreLibItem::tListBoxItemScoreLibItem(tListBox* aListBox, tListBoxColumns& aColumns,
                                                   std::shared_ptr<tLibScore> aScore)
    : tCustomPlayListBoxItem(aListBox, aColumns), fScoreItem(std::move(aScore))
{
    SetHeight(cRowHeight);
    const tLibScore& lScore = *fScoreItem;
    const QString lTexts[] = {lScore.Title(),
                              lScore.Category(),
                              lScore.Composer(),
                              gTonesNaming.GetKeyNameLong(lScore.Key(), lScore.ScaleMode()),
                              tTimeSignature::ToStr(lScore.TimeSignature()),
                              QString::number(lScore.BarCount()),
                              lScore.VoiceCountString()};
    int lColumn = 1;
    for (const QString& lText : lTexts)
        TextFields.push_back({.Column = lColumn++, .Text = lText, .Color = colors::cBlack, .FontSize = 15});
}

tToneLibraryScoresFrame::tToneLibraryScoresFrame(QWidget* aParent)
    : QWidget(aParent), fLibraryColumns(std::make_unique<tListBoxColumns>(
                            std::vector<int>{6, cTitleWidth, 120, 200, 90, 90, 90, 90}, cRowHeight, 1, false))
{
    setObjectName("tToneLibraryScoresFrame");
    fLibraryColumns->RowSeperatorColor = 0xFFDDDDDD;
    fLibraryColumns->LastColumnFloats = true;
    CreateControls();
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tToneLibraryScoresFrame.Create");
    hide();
}

tToneLibraryScoresFrame::~tToneLibraryScoresFrame()
{
    fLanguage = {};
    fDeferred.CancelAll();
    fListBox->Clear();
}

void tToneLibraryScoresFrame::CreateControls()
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    lLayout->addWidget(CreateFilterBar());
    lLayout->addWidget(CreateListPanel(), 1);
    // The commands stand under the list, beside the count, so that the filter has the whole top row
    lLayout->addWidget(CreateCommandBar());

    ConnectFilter();
    ConnectCommands();
    ConnectList();
}

QWidget* tToneLibraryScoresFrame::CreateFilterBar()
{
    auto* lTopPanel = new QWidget(this);
    lTopPanel->setObjectName("Layout_TopPanel");
    SetBackgroundColor(lTopPanel, 0xFF293445);
    auto* lTop = new QHBoxLayout(lTopPanel);
    lTop->setContentsMargins(12, 8, 12, 8);
    lTop->setSpacing(8);
    const auto lLabel = [lTopPanel](const char* aName) {
        auto* lResult = new QLabel(lTopPanel);
        lResult->setObjectName(aName);
        lResult->setTextFormat(Qt::PlainText);
        SetTextColor(lResult, colors::cWhite);
        return lResult;
    };
    fLabelFilter = lLabel("Label_Filter");
    SetFontSize(fLabelFilter, 14, true);
    fLabelCategory = lLabel("Label_FilterCategory");
    fComboCategory = new tCtrlComboBox(lTopPanel);
    fComboCategory->setObjectName("ComboBox_FilterCategory");
    fComboCategory->setFixedHeight(30);
    fComboCategory->setMinimumWidth(150);
    fComboCategory->SetIsFramed(true);
    fLabelTitle = lLabel("Label_FilterTitle");
    fEditTitle = new QLineEdit(lTopPanel);
    fEditTitle->setObjectName("Edit_FilterTitle");
    fEditTitle->setMinimumWidth(120);
    fLabelComposer = lLabel("Label_FilterComposer");
    fEditComposer = new QLineEdit(lTopPanel);
    fEditComposer->setObjectName("Edit_FilterComposer");
    fEditComposer->setMinimumWidth(120);
    fButtonClearFilter =
        new tCtrlSkinBtnIcon(lTopPanel, DataModule_Styling().SkinBtnHost_ToolButton, tVectorSymbolID::vsClear, 1);
    fButtonClearFilter->setObjectName("Button_ClearFilter");
    fButtonClearFilter->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fButtonClearFilter->SetVectorSymbolOffset({0, 5});  // the ring lies above its origin
    fButtonClearFilter->setFixedHeight(32);
    fButtonClearFilter->hide();
    for (QWidget* lControl :
         std::initializer_list<QWidget*>{fLabelFilter, fLabelCategory, fComboCategory, fLabelTitle, fEditTitle,
                                         fLabelComposer, fEditComposer, fButtonClearFilter})
        lTop->addWidget(lControl);
    for (QWidget* lBox : std::initializer_list<QWidget*>{fComboCategory, fEditTitle, fEditComposer}) {
        lBox->setMaximumWidth(280);
        lTop->setStretchFactor(lBox, 1);
    }
    lTop->addStretch();
    return lTopPanel;
}

QWidget* tToneLibraryScoresFrame::CreateListPanel()
{
    auto* lListPanel = new QWidget(this);
    SetBackgroundColor(lListPanel, cListGround);
    lListPanel->setPalette(LightPalette());
    auto* lListLayout = new QVBoxLayout(lListPanel);
    lListLayout->setContentsMargins(8, 4, 8, 4);
    fListBox = new tListBox(lListPanel);
    fListBox->setObjectName("ListBox_ScoreList");
    fListBox->SetItemHeight(cRowHeight);
    tCustomPlayListBoxItem::FollowMouse(fListBox);
    lListLayout->addWidget(fListBox, 1);
    return lListPanel;
}

QWidget* tToneLibraryScoresFrame::CreateCommandBar()
{
    auto* lCommandBar = new QWidget(this);
    SetBackgroundColor(lCommandBar, 0xFF293445);
    auto* lCommands = new QHBoxLayout(lCommandBar);
    lCommands->setContentsMargins(12, 6, 12, 6);
    lCommands->setSpacing(8);
    fLabelScoreCount = new QLabel(lCommandBar);
    fLabelScoreCount->setObjectName("Label_ScoreCount");
    SetTextColor(fLabelScoreCount, colors::cWhite);
    lCommands->addWidget(fLabelScoreCount);
    lCommands->addStretch();
    fButtonEdit = NewToolButton(lCommandBar, "Button_ScoreEdit", tVectorSymbolID::vsEditPen);
    fButtonDelete = NewToolButton(lCommandBar, "Button_ScoreDelete", tVectorSymbolID::vsBin);
    fButtonDelete->SetVectorSymbolScale(1);
    fButtonSelectAll = NewToolButton(lCommandBar, "Button_SelectAll", tVectorSymbolID::vsSelectAll);
    fButtonUnselectAll = NewToolButton(lCommandBar, "Button_UnselectAll", tVectorSymbolID::vsUnSelectAll);
    fButtonImportDB = NewToolButton(lCommandBar, "Button_ImportDB", tVectorSymbolID::vsImport);
    fButtonExportDB = NewToolButton(lCommandBar, "ButtonExportDB", tVectorSymbolID::vsExport);
    fButtonImportXML = NewToolButton(lCommandBar, "Button_ImportXML", tVectorSymbolID::vsImportPlus);
    fButtonImportXML->setFixedWidth(180);
    // The icon stands before the caption; the tray reaches left of its origin
    fButtonImportXML->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fButtonImportXML->SetVectorSymbolOffset({-6, 0});
    for (QWidget* lButton :
         std::initializer_list<QWidget*>{fButtonEdit, fButtonDelete, fButtonSelectAll, fButtonUnselectAll,
                                         fButtonImportDB, fButtonExportDB, fButtonImportXML})
        lCommands->addWidget(lButton);
    return lCommandBar;
}

void tToneLibraryScoresFrame::ConnectFilter()
{
    connect(fComboCategory, &tCtrlComboBox::OnSelectionChanged, this, [this] {
        if (fIsUpdating || fComboCategory->ItemIndex() < 0 || fComboCategory->Text() == fScoreLibFilter.Category)
            return;
        fScoreLibFilter.Category = fComboCategory->Text();
        RefreshScoreList();
    });
    const auto lTextFilter = [this](QLineEdit* aEdit, QString tScoreLibFilter::*aField) {
        connect(aEdit, &QLineEdit::textChanged, this, [this, aEdit, aField] {
            if (fIsUpdating || aEdit->text() == fScoreLibFilter.*aField)
                return;
            fScoreLibFilter.*aField = aEdit->text();
            RefreshScoreList();
        });
    };
    lTextFilter(fEditTitle, &tScoreLibFilter::Title);
    lTextFilter(fEditComposer, &tScoreLibFilter::Composer);
    connect(fButtonClearFilter, &tCtrlSkinBtnIcon::OnClick, this, [this] {
        {
            const QScopedValueRollback lUpdating(fIsUpdating, true);
            fScoreLibFilter.Reset();
            fEditTitle->clear();
            fEditComposer->clear();
            fComboCategory->SetItemIndex(0);
        }
        RefreshScoreList();
    });
}

void tToneLibraryScoresFrame::ConnectCommands()
{
    connect(fButtonEdit, &tCtrlSkinBtnIcon::OnClick, this, [this] {
        if (fSelectedScores.Count() != 1) {
            WarnInternal("tToneLibraryScoresFrame.Button_ScoreEditClick: fSelectedScores.Count=%d",
                         fSelectedScores.Count());
            return;
        }
        const std::shared_ptr<tLibScore> lScore = fSelectedScores[0];
        fDeferred.After(10, [this, lScore] { EditScore(lScore); });
    });
    ConnectGuarded(fButtonDelete, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryScoresFrame.Button_ScoreDeleteClick",
                   [this] { DeleteSelectedScore(); });
    connect(fButtonSelectAll, &tCtrlSkinBtnIcon::OnClick, this, [this] { SelectAll(); });
    connect(fButtonUnselectAll, &tCtrlSkinBtnIcon::OnClick, this, [this] { UnselectAll(); });
    ConnectGuarded(fButtonImportXML, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryScoresFrame.Button_ImportXMLClick",
                   [this] { ImportMusicXMLClicked(); });
    ConnectGuarded(fButtonImportDB, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryScoresFrame.Button_ImportDBClick",
                   [this] { ImportDatabaseClicked(); });
    ConnectGuarded(fButtonExportDB, &tCtrlSkinBtnIcon::OnClick, this, "tToneLibraryScoresFrame.ButtonExportDBClick",
                   [this] { ExportDatabaseClicked(); });
}

void tToneLibraryScoresFrame::ConnectList()
{
    connect(fListBox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { BuildMoreRowsIfNeeded(); });
    connect(fListBox, &tListBox::OnResize, this, [this] {
        FitTitleColumn();
        BuildMoreRowsIfNeeded();
    });
    connect(fListBox, &tListBox::OnItemClick, this, [this](tListBoxItem* aItem) {
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibItem*>(aItem))
            SetSelectedItem(lRow, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        else
            SetSelectedItem(nullptr, false);
    });
    connect(fListBox, &tListBox::OnItemDblClick, this, [this](tListBoxItem* aItem) {
        auto* lRow = dynamic_cast<tListBoxItemScoreLibItem*>(aItem);
        if (lRow == nullptr) {
            WarnInternal("tToneLibraryScoresFrame.ListBox_ScoreListItemDblClick: aSender not tListBoxItemScoreLibItem");
            return;
        }
        // Later, so that the list has finished its own click handling
        const std::shared_ptr<tLibScore> lScore = lRow->ScoreItem();
        fDeferred.After(10, [this, lScore] { EditScore(lScore); });
    });
}

void tToneLibraryScoresFrame::LoadLanguage()
{
    fLabelFilter->setText(ProgStr(str::FilterHeading));
    fLabelTitle->setText(ProgStr(str::ColumnScore));
    fLabelCategory->setText(ProgStr(str::ScoreCategory));
    fLabelComposer->setText(ProgStr(str::ScoreComposer));
    fButtonClearFilter->SetText("    " + ProgStr(str::ClearFilter));
    fButtonClearFilter->SetButtonWidthFromText(100);
    fButtonImportXML->SetText("      " + ProgStr(str::ImportMusicXML));
    fButtonImportDB->setToolTip(ProgStr(str::ImportDatabaseHint));
    fButtonExportDB->setToolTip(ProgStr(str::ExportDatabaseHint));
    fButtonUnselectAll->setToolTip(ProgStr(str::UnselectAll));
    fButtonSelectAll->setToolTip(ProgStr(str::SelectAll));
    fButtonEdit->setToolTip(ProgStr(str::ScoreEditHint));
    fButtonDelete->setToolTip(ProgStr(str::ScoreDeleteHint));
    const int lTitles[] = {str::ColumnScore,        str::ScoreCategory,  str::ScoreComposer, str::ColumnKey,
                           str::SetupTimeSignature, str::ColumnBarCount, str::ColumnVoices};
    for (int i = 0; i < 7; ++i)
        fLibraryColumns->SetColumnTitle(i + 1, ProgStr(lTitles[i]));
    if (fHeader)
        fHeader->FullRepaint();
}

void tToneLibraryScoresFrame::Bind(tScoreLibraryBase* aScoreLibrary, tShowWindowAction aShowWindowAction)
{
    if (!aShowWindowAction)
        WarnInternal("tToneLibraryScoresFrame.CheckCreate: ShowWindowAction not assigned");
    if (aScoreLibrary != fScoreLibrary) {
        fSelectedScores.Clear();
        fFiltered.Clear();
        fListBox->Clear();
    }
    fScoreLibrary = aScoreLibrary;
    fShowWindowAction = std::move(aShowWindowAction);
}

void tToneLibraryScoresFrame::ShowWindowAction(tWindowShowing aWindow, bool aShow)
{
    if (!fShowWindowAction) {
        WarnInternal("tToneLibraryScoresFrame.ShowWindowAction: ShowWindowAction not assigned");
        return;
    }
    // What becomes visible again when an import or a score view closes is the music library
    if (!aShow && (aWindow == tWindowShowing::wsMusicXmlImport || aWindow == tWindowShowing::wsScoreViewer)) {
        aWindow = tWindowShowing::wsMusicLibrary;
        aShow = true;
    }
    fShowWindowAction(aWindow, aShow, tWindowShowingAction::wsaNone, {});
}

void tToneLibraryScoresFrame::PrepareToShow(tShowFrameEvent aPopupParentShow, QWidget* aNextButton)
{
    fPopupParentShow = std::move(aPopupParentShow);
    fNextButton = aNextButton;
    fSelectedScores.Clear();
    fAllowMultiScoreSelect = aNextButton == nullptr;
    for (QWidget* lButton :
         std::initializer_list<QWidget*>{fButtonSelectAll, fButtonUnselectAll, fButtonImportDB, fButtonExportDB})
        lButton->setVisible(fAllowMultiScoreSelect);
    if (fNextButton)
        fNextButton->setEnabled(false);
    if (fScoreLibrary != nullptr)
        fScoreLibrary->Refresh();
    RefreshCategories();
    RefreshScoreList();
}

void tToneLibraryScoresFrame::FinishedShow()
{
    hide();
    StopPlaying();
    fDeferred.CancelAll();
}

void tToneLibraryScoresFrame::Abortshow()
{
    // A score view asked for a moment ago would open behind the closed window, and the player would keep its way of
    // playing for the exercises
    fDeferred.CancelAll();
    if (fScoreEditCancelButton)
        fScoreEditCancelButton->click();
}

QPushButton* tToneLibraryScoresFrame::ScoreEditOkButton() const
{
    return fScoreEditOkButton;
}

void tToneLibraryScoresFrame::RefreshCategories()
{
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const QString lSelected = fComboCategory->ItemIndex() >= 0 ? fComboCategory->Text() : QString();
    fComboCategory->Clear();
    fComboCategory->AddItem(ProgStr(str::AllCategories), 0);
    if (fScoreLibrary != nullptr) {
        int lID = 1;
        for (const QString& lCategory : fScoreLibrary->ReadCategories())
            fComboCategory->AddItem(lCategory, lID++);
    }
    int lIndex = -1;
    for (int i = 0; i < fComboCategory->ItemCount(); ++i) {
        if (!lSelected.isEmpty() && fComboCategory->GetItem(i).Text == lSelected)
            lIndex = i;
    }
    // A category that no score holds any more filters nothing: the box then shows all categories, and so does the
    // list
    if (lIndex < 0 && fScoreLibFilter.Category == lSelected)
        fScoreLibFilter.Category.clear();
    fComboCategory->SetItemIndex(std::max(lIndex, 0));
}

void tToneLibraryScoresFrame::RefreshScoreList()
{
    SetSelectedItem(nullptr, false);
    fListBox->setUpdatesEnabled(false);
    fListBox->Clear();
    fHeader = new tColumnHeaderListBoxItem(fListBox, *fLibraryColumns);
    fHeader->SetSelectable(false);
    fFiltered = fScoreLibrary != nullptr ? fScoreLibrary->GetFilteredScorelist(fScoreLibFilter) : tScoreList();
    fFiltered.Sort(false);
    fBuiltCount = 0;
    BuildRows(cRowBatch);
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(fListBox);
    fListBox->setUpdatesEnabled(true);
    if (fFiltered.Count() == 1)
        SetSelectedItem(FindScoreItem(fFiltered[0].get()), false);
    fButtonClearFilter->setVisible(!fScoreLibFilter.IsEmpty());
    const int lTotal = fScoreLibrary != nullptr ? fScoreLibrary->GetTotalCount() : 0;
    fLabelScoreCount->setText(fFiltered.Count() == lTotal ? ProgStr(str::ScoreCountAll, lTotal)
                                                          : ProgStr(str::ScoreCountFiltered, fFiltered.Count()));
}

void tToneLibraryScoresFrame::BuildRows(int aCount)
{
    const int lEnd = std::min(fFiltered.Count(), fBuiltCount + aCount);
    for (; fBuiltCount < lEnd; ++fBuiltCount) {
        const std::shared_ptr<tLibScore>& lScore = fFiltered[fBuiltCount];
        auto* lRow = new tListBoxItemScoreLibItem(fListBox, *fLibraryColumns, lScore);
        lRow->OnPlayClick = [this, lRow] { PlayRow(lRow); };
        lRow->OnStopClick = [this] { StopPlaying(); };
        for (const auto& lSelected : fSelectedScores) {
            if (lSelected == lScore)
                lRow->SetIsMarked(true);
        }
        fHeader->SubItems.emplace_back(lRow);
    }
}

void tToneLibraryScoresFrame::BuildMoreRowsIfNeeded()
{
    if (fBuiltCount >= fFiltered.Count() || fHeader == nullptr)
        return;
    if (fListBox->NearsEnd())
        BuildRows(cRowBatch);
}

void tToneLibraryScoresFrame::FitTitleColumn()
{
    // A narrow window takes its width from the title column, down to a minimum, before the list scrolls sideways
    std::vector<int> lWidths = fLibraryColumns->GetColumnWidthArray();
    const int lOthers = std::accumulate(lWidths.begin(), lWidths.end(), 0) - lWidths[1];
    const int lTitle = std::clamp(fListBox->viewport()->width() - lOthers, cMinTitleWidth, cTitleWidth);
    if (lTitle == lWidths[1])
        return;
    fLibraryColumns->SetColumnWidth(1, lTitle);
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(fListBox);
}

tListBoxItemScoreLibItem* tToneLibraryScoresFrame::FindScoreItem(const tLibScore* aScore) const
{
    for (tListBoxItemScoreLibItem* lRow : fListBox->ItemsOfType<tListBoxItemScoreLibItem>()) {
        if (lRow->ScoreItem().get() == aScore)
            return lRow;
    }
    return nullptr;
}

void tToneLibraryScoresFrame::SetSelectedItem(tListBoxItemScoreLibItem* aItem, bool aToggle)
{
    bool lRemoved = false;
    if (aToggle && aItem != nullptr) {
        tScoreList lKept;
        for (const auto& lScore : fSelectedScores) {
            if (lScore == aItem->ScoreItem())
                lRemoved = true;
            else
                lKept.Add(lScore);
        }
        if (lRemoved) {
            aItem->SetIsMarked(false);
            fSelectedScores = lKept;
        }
    }
    if (aItem == nullptr || !aToggle || !fAllowMultiScoreSelect) {
        for (const auto& lScore : fSelectedScores) {
            if (tListBoxItemScoreLibItem* lRow = FindScoreItem(lScore.get()))
                lRow->SetIsMarked(false);
        }
        fSelectedScores.Clear();
    }
    if (aItem != nullptr && !lRemoved) {
        aItem->SetIsMarked(true);
        fSelectedScores.Add(aItem->ScoreItem());
    }
    UpdateButtons();
}

void tToneLibraryScoresFrame::UpdateButtons()
{
    if (fNextButton)
        fNextButton->setEnabled(!fSelectedScores.IsEmpty());
    fButtonEdit->setEnabled(fSelectedScores.Count() == 1);
    fButtonDelete->setEnabled(fSelectedScores.Count() == 1);
}

void tToneLibraryScoresFrame::SelectAll()
{
    if (!fAllowMultiScoreSelect) {
        WarnInternal("tToneLibraryScoresFrame.Button_SelectAllClick: Multiselect not allowed here");
        return;
    }
    fSelectedScores = fFiltered;
    for (tListBoxItemScoreLibItem* lRow : fListBox->ItemsOfType<tListBoxItemScoreLibItem>())
        lRow->SetIsMarked(true);
    UpdateButtons();
}

void tToneLibraryScoresFrame::UnselectAll()
{
    fSelectedScores.Clear();
    for (tListBoxItemScoreLibItem* lRow : fListBox->ItemsOfType<tListBoxItemScoreLibItem>())
        lRow->SetIsMarked(false);
    UpdateButtons();
}

void tToneLibraryScoresFrame::SelectItemWithScore(const std::shared_ptr<tLibScore>& aScore)
{
    if (!aScore)
        return;
    while (FindScoreItem(aScore.get()) == nullptr && fBuiltCount < fFiltered.Count())
        BuildRows(cRowBatch);
    if (tListBoxItemScoreLibItem* lRow = FindScoreItem(aScore.get())) {
        fListBox->ScrollToItem(lRow);
        SetSelectedItem(lRow, false);
    }
}

void tToneLibraryScoresFrame::PlayRow(tListBoxItemScoreLibItem* aRow)
{
    if (!gMidiPlayer)
        return;
    gMidiPlayer->SetOnPlayerNotification([this](int, int, int, int aCurrentBeat) {
        if (aCurrentBeat == cBeatFinished) {
            tCustomPlayListBoxItem::PlayingStop(fListBox);
            UnhookPlayer();
        }
    });
    fHooksPlayer = true;
    tCustomPlayListBoxItem::PlayingStop(fListBox);
    PlayScore(*aRow->ScoreItem(), tMainProfileID::ptPiano, 0, -1);
}

void tToneLibraryScoresFrame::StopPlaying()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll();
    UnhookPlayer();
    tCustomPlayListBoxItem::PlayingStop(fListBox);
}

void tToneLibraryScoresFrame::UnhookPlayer()
{
    // What plays next, in a score's view or on another screen, is not the row's
    if (gMidiPlayer && std::exchange(fHooksPlayer, false))
        gMidiPlayer->SetOnPlayerNotification(nullptr);
}

// Opening a score

void tToneLibraryScoresFrame::EditScore(const std::shared_ptr<tLibScore>& aScore)
{
    Guarded("tToneLibraryScoresFrame.EditScore", [&] {
        tPostModalStack lStack;
        lStack.Add([this, aScore](bool& aResult) {
            if (!aResult || fScoreLibrary == nullptr)
                return;
            fScoreLibrary->WriteScore(aScore);
            RefreshCategories();
            RefreshScoreList();
            SelectItemWithScore(aScore);
        });
        ShowScore(aScore, std::move(lStack));
    });
}

void tToneLibraryScoresFrame::ShowScore(const std::shared_ptr<tLibScore>& aScore, tPostModalStack aStack)
{
    if (fScoreEditFrame == nullptr)
        fScoreEditFrame = new tToneLibScoreEditFrame(parentWidget());
    QComboBox* lCategories = fScoreEditFrame->CategoryBox();
    lCategories->clear();
    if (fScoreLibrary != nullptr)
        lCategories->addItems(fScoreLibrary->ReadCategories());
    fScoreEditFrame->PrepareToShow(aScore);
    ShowWindowAction(tWindowShowing::wsScoreViewer, true);
    // An import is stored on OK even when nothing was changed in its review
    const bool lIsImport = aScore == fImportedScore;
    aStack.Add([this, lIsImport](bool& aResult) {
        ShowWindowAction(tWindowShowing::wsScoreViewer, false);
        const bool lChanged = fScoreEditFrame->FinishedShow();
        if (aResult)
            fScoreEditFrame->UpdateScore();
        aResult = aResult && (lChanged || lIsImport);
        if (fPopupParentShow)
            fPopupParentShow(fScoreEditFrame, false);
        fScoreEditCancelButton = nullptr;
        fScoreEditOkButton = nullptr;
    });
    fScoreEditCancelButton =
        AddOkCancelPanel(fScoreEditFrame, std::move(aStack), ProgStr(str::Ok), ProgStr(str::Cancel));
    fScoreEditOkButton = nullptr;
    for (QPushButton* lButton : fScoreEditCancelButton->parentWidget()->findChildren<QPushButton*>()) {
        if (lButton != fScoreEditCancelButton)
            fScoreEditOkButton = lButton;
    }
    if (fPopupParentShow)
        fPopupParentShow(fScoreEditFrame, true);
}

void tToneLibraryScoresFrame::DeleteSelectedScore()
{
    if (fSelectedScores.Count() != 1 || fScoreLibrary == nullptr)
        return;
    const std::shared_ptr<tLibScore> lScore = fSelectedScores[0];
    const QString lText = ProgStr(str::ScoreDeleteConfirm) + "\n\n\"" + lScore->Title() + '"';
    if (OSMessageDlg(tOSMessageType::omtGeneral, lText, {}, cButtonsYesNo, tDialogType::mtConfirmation)
        != tModalResult::mrYes)
        return;
    SetSelectedItem(nullptr, false);
    const bool lRemoved = fScoreLibrary->Remove(*lScore);
    RefreshScoreList();
    if (!lRemoved)
        OSShowMessageStr(tOSMessageType::omtAlert,
                         "tToneLibraryScoresFrame.Button_ScoreDeleteClick: Error Deleting Score from Database");
}

// Databases

int tToneLibraryScoresFrame::ImportDatabase(const QString& aFileName)
{
    auto* lDatabase = dynamic_cast<tSQLiteScoreLib*>(fScoreLibrary);
    if (lDatabase == nullptr) {
        WarnInternal("tToneLibraryScoresFrame.ImportDatabaseClicked: fScoreLibrary not tSQLiteScoreLib");
        return -1;
    }
    int lCount = -1;
    try {
        lCount = lDatabase->ImportDatabase(aFileName);
    } catch (const std::exception& lException) {
        OSShowMessageExc(tOSMessageType::omtException, "tToneLibraryScoresFrame.ImportDatabaseClicked", lException);
        lCount = -1;
    }
    if (lCount > 0) {
        RefreshCategories();
        RefreshScoreList();
    }
    return lCount;
}

void tToneLibraryScoresFrame::ImportDatabaseClicked()
{
    QString lFile;
    if (!OSFileDialog(window(), false, lFile, ProgStr(str::ImportDatabaseTitle), DatabaseFilter(), LastFolder()))
        return;
    const int lCount = ImportDatabase(lFile);
    if (lCount < 0)
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::ImportDatabaseFailed));
    else
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::ImportDatabaseDone) + ' ' + QString::number(lCount));
}

bool tToneLibraryScoresFrame::ExportDatabase(const QString& aFileName)
{
    const auto* lDatabase = dynamic_cast<const tSQLiteScoreLib*>(fScoreLibrary);
    if (lDatabase == nullptr) {
        WarnInternal("tToneLibraryScoresFrame.ExportDatabaseClicked: fScoreLibrary not tSQLiteScoreLib");
        return false;
    }
    // The library refuses to write the export over its own file
    return lDatabase->ExportDatabase(aFileName, fSelectedScores);
}

void tToneLibraryScoresFrame::ExportDatabaseClicked()
{
    if (fSelectedScores.IsEmpty()) {
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::ExportNothingSelected));
        return;
    }
    QString lFile;
    if (!OSFileDialog(window(), true, lFile, ProgStr(str::ExportDatabaseTitle), DatabaseFilter(), LastFolder()))
        return;
    if (ExportDatabase(lFile))
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::ExportDatabaseDone, fSelectedScores.Count()));
    else
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::ExportDatabaseFailed));
}

// MusicXML

void tToneLibraryScoresFrame::ImportMusicXMLClicked()
{
    fImportedScore = nullptr;
    tPostModalStack lStack;
    lStack.Add([this](bool&) {
        if (!fImportedScore)
            return;
        RefreshScoreList();
        RefreshCategories();
        SelectItemWithScore(fImportedScore);
        fImportedScore = nullptr;
    });
    ShowWindowAction(tWindowShowing::wsMusicXmlImport, true);
    QStringList lFiles;
    const bool lChosen =
        OSOpenFileDialogMulti(window(), lFiles, ProgStr(str::ImportMusicXML), "MusicXML|*.xml; *.mxl; *.musicxml");
    ShowWindowAction(tWindowShowing::wsMusicXmlImport, false);
    if (!lChosen || lFiles.isEmpty()) {
        lStack.ExecuteAll(false);
        return;
    }
    if (lFiles.size() == 1) {
        QString lMessage;
        ImportMusicXMLFile(lFiles[0], true, lMessage, std::move(lStack));
        return;
    }
    ImportMusicXMLFiles(lFiles);
    RefreshScoreList();
    RefreshCategories();
}

tMusicXMLImportResult tToneLibraryScoresFrame::ImportMusicXMLFile(const QString& aFileName, bool aSingle,
                                                                  QString& aMessage, tPostModalStack aStack)
{
    aMessage.clear();
    tMusicXMLImporter lImporter;
    tVoiceListEdit lVoices;
    tMusicXMLImportResult lResult = tMusicXMLImportResult::xiRejectInvalidXML;
    try {
        lResult = lImporter.XMLtoVoicelist(aFileName, lVoices);
    } catch (const std::exception&) {
        lResult = tMusicXMLImportResult::xiRejectInvalidXML;
    }
    const QString lFileName = QFileInfo(aFileName).fileName();
    if (lResult != tMusicXMLImportResult::xiSuccess)
        aMessage =
            ProgStr(str::ImportWarning) + ' ' + ImportResultText(lResult) + '\n' + lImporter.UnsupportedElements();
    if (IsImportAccepted(lResult) && fScoreLibrary != nullptr) {
        std::shared_ptr<tLibScore> lScore = fScoreLibrary->CreateNewScore();
        lScore->AssignVoiceList(lVoices);
        lScore->SetTitle(lImporter.GetTitle());
        lScore->SetComposer(ScoreFieldStored(lImporter.Composer()));
        lScore->SetTempo(lImporter.GetTempoBPM());
        const bool lFiltered =
            !fScoreLibFilter.Category.isEmpty() && fScoreLibFilter.Category != ProgStr(str::AllCategories);
        lScore->SetCategory(lFiltered ? fScoreLibFilter.Category : ScoreFieldStored({}));
        fImportedScore = lScore;
        if (aSingle && lResult != tMusicXMLImportResult::xiSuccess)
            ShowImportResult({}, {ProgStr(str::ImportWarningsFor, lFileName) + "\n\n" + aMessage});
        if (aSingle) {
            aStack.Add([this](bool& aResult) {
                if (aResult && fImportedScore && fScoreLibrary != nullptr)
                    aResult = fScoreLibrary->WriteScore(fImportedScore);
                else
                    fImportedScore = nullptr;
            });
            // The review runs the stack when it closes
            ShowScore(lScore, std::move(aStack));
            return lResult;
        }
        fScoreLibrary->WriteScore(lScore);
    } else if (aSingle) {
        ShowImportResult({ProgStr(str::FileNameLabel) + tProgStr::GetColon(1) + lFileName + '\n' + aMessage}, {});
        fImportedScore = nullptr;
    }
    aStack.ExecuteAll(false);
    return lResult;
}

bool tToneLibraryScoresFrame::ImportMusicXMLFiles(const QStringList& aFileNames)
{
    QStringList lRejected;
    QStringList lWarnings;
    bool lAllOk = true;
    for (const QString& lFile : aFileNames) {
        QString lMessage;
        const tMusicXMLImportResult lResult = ImportMusicXMLFile(lFile, false, lMessage, {});
        const QString lName = QFileInfo(lFile).fileName();
        if (!IsImportAccepted(lResult))
            lRejected << lName + tProgStr::GetColon(1) + lMessage;
        else if (lResult != tMusicXMLImportResult::xiSuccess)
            lWarnings << "* " + lName + lMessage;
        lAllOk = lAllOk && lResult == tMusicXMLImportResult::xiSuccess;
    }
    fImportedScore = nullptr;
    if (!lAllOk)
        ShowImportResult(lRejected, lWarnings);
    return lAllOk;
}

void tToneLibraryScoresFrame::ShowImportResult(const QStringList& aRejected, const QStringList& aWarnings)
{
    const QString lHeading = ProgStr(str::ImportMusicXML);
    if (!aRejected.isEmpty())
        OSShowMessageStr(tOSMessageType::omtAlert, lHeading + "\n\n" + ProgStr(str::ImportRejected) + "\n\n"
                                                       + JoinEntries(aRejected) + HelpTail());
    if (!aWarnings.isEmpty()) {
        const QString lIntro = aWarnings.size() > 1 ? ProgStr(str::ImportWarningsFor, "*") + "\n\n" : QString();
        OSShowMessageStr(tOSMessageType::omtAlert, lHeading + "\n\n" + lIntro + JoinEntries(aWarnings) + HelpTail());
    }
}
