#pragma once

#include "controls/lists/column_items.h"
#include "foundation/deferred.h"
#include "foundation/dialogs.h"
#include "foundation/events.h"
#include "library/musicxml/import_result.h"
#include "library/scores/score_list.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tListBox;
class tScoreLibraryBase;
class tToneLibScoreEditFrame;

/// The frame shows the score view through this: it makes room for the frame (true) or takes it away again.
using tShowFrameEvent = std::function<void(QWidget* aFrame, bool aShow)>;

/// A row of the score list: title, category, composer, key, meter, bars and voices.
class tListBoxItemScoreLibItem final : public tCustomPlayListBoxItem {
    Q_OBJECT

public:
    tListBoxItemScoreLibItem(tListBox* aListBox, tListBoxColumns& aColumns, std::shared_ptr<tLibScore> aScore);
    const std::shared_ptr<tLibScore>& ScoreItem() const { return fScoreItem; }

private:
    std::shared_ptr<tLibScore> fScoreItem;
};

/// The score page of the music library: the scores of a library, filtered by category, title and composer. The
/// user plays, opens, deletes, imports and exports them; when a lesson needs a score, one is chosen for the window's
/// Next button.
///
/// The filtered list is kept in memory, and rows are made only for as much of it as has been scrolled into view, so
/// that a keystroke in a filter answers at once however large the library is.
class tToneLibraryScoresFrame final : public QWidget {
    Q_OBJECT

public:
    explicit tToneLibraryScoresFrame(QWidget* aParent = nullptr);
    ~tToneLibraryScoresFrame() override;

    /// Binds the frame to a library and the main window's callback before a showing.
    void Bind(tScoreLibraryBase* aScoreLibrary, tShowWindowAction aShowWindowAction);
    /// Without a Next button several scores can be selected.
    void PrepareToShow(tShowFrameEvent aPopupParentShow, QWidget* aNextButton);
    void FinishedShow();
    /// Closes an open score view as cancelled.
    void Abortshow();
    const tScoreList& SelectedScores() const { return fSelectedScores; }
    /// The scores that the filter leaves, in their order.
    const tScoreList& FilteredScores() const { return fFiltered; }

    void RefreshCategories();
    void RefreshScoreList();
    void SelectItemWithScore(const std::shared_ptr<tLibScore>& aScore);
    /// Selects a row alone, or with aToggle adds it to the selection or takes it away.
    void SetSelectedItem(tListBoxItemScoreLibItem* aItem, bool aToggle);
    void SelectAll();
    void UnselectAll();
    /// Opens the score view; OK writes the changed properties into the library.
    void EditScore(const std::shared_ptr<tLibScore>& aScore);
    /// Imports one file as the single-file button does: an accepted score is reviewed before it is stored.
    tMusicXMLImportResult ImportMusicXMLFile(const QString& aFileName, bool aSingle, QString& aMessage,
                                             tPostModalStack aStack);
    /// Imports files one after another without review; true when every file came in whole.
    bool ImportMusicXMLFiles(const QStringList& aFileNames);
    /// Answers the number of scores added, -1 on failure.
    int ImportDatabase(const QString& aFileName);
    bool ExportDatabase(const QString& aFileName);
    void DeleteSelectedScore();

    tListBox* ScoreList() const { return fListBox; }
    tCtrlComboBox* CategoryFilter() const { return fComboCategory; }
    QLineEdit* TitleFilter() const { return fEditTitle; }
    QLabel* ScoreCount() const { return fLabelScoreCount; }
    tCtrlSkinBtnIcon* ClearFilterButton() const { return fButtonClearFilter; }
    tCtrlSkinBtnIcon* EditButton() const { return fButtonEdit; }
    tCtrlSkinBtnIcon* DeleteButton() const { return fButtonDelete; }
    tToneLibScoreEditFrame* ScoreEditFrame() const { return fScoreEditFrame; }
    /// OK of the score view that is open; null when none is.
    QPushButton* ScoreEditOkButton() const;

private:
    void CreateControls();
    QWidget* CreateFilterBar();
    QWidget* CreateListPanel();
    QWidget* CreateCommandBar();
    void ConnectFilter();
    void ConnectCommands();
    void ConnectList();
    void LoadLanguage();
    void BuildRows(int aCount);
    void BuildMoreRowsIfNeeded();
    void FitTitleColumn();
    tListBoxItemScoreLibItem* FindScoreItem(const tLibScore* aScore) const;
    void UpdateButtons();
    void ShowScore(const std::shared_ptr<tLibScore>& aScore, tPostModalStack aStack);
    void ShowWindowAction(tWindowShowing aWindow, bool aShow);
    void PlayRow(tListBoxItemScoreLibItem* aRow);
    void StopPlaying();
    void UnhookPlayer();
    void ImportMusicXMLClicked();
    void ImportDatabaseClicked();
    void ExportDatabaseClicked();
    void ShowImportResult(const QStringList& aRejected, const QStringList& aWarnings);

    tShowWindowAction fShowWindowAction;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tScoreLibFilter fScoreLibFilter;
    tScoreList fSelectedScores;
    tScoreList fFiltered;
    int fBuiltCount = 0;
    std::unique_ptr<tListBoxColumns> fLibraryColumns;
    QPointer<tColumnHeaderListBoxItem> fHeader;
    QPointer<QWidget> fNextButton;
    tShowFrameEvent fPopupParentShow;
    bool fIsUpdating = false;
    bool fHooksPlayer = false;  ///< the player's notifications come here while a row plays
    bool fAllowMultiScoreSelect = true;
    QPointer<QPushButton> fScoreEditCancelButton;
    QPointer<QPushButton> fScoreEditOkButton;
    std::shared_ptr<tLibScore> fImportedScore;
    tToneLibScoreEditFrame* fScoreEditFrame = nullptr;

    tListBox* fListBox;
    QLabel* fLabelFilter;
    QLabel* fLabelCategory;
    tCtrlComboBox* fComboCategory;
    QLabel* fLabelTitle;
    QLineEdit* fEditTitle;
    QLabel* fLabelComposer;
    QLineEdit* fEditComposer;
    tCtrlSkinBtnIcon* fButtonClearFilter;
    QLabel* fLabelScoreCount;
    tCtrlSkinBtnIcon* fButtonEdit;
    tCtrlSkinBtnIcon* fButtonDelete;
    tCtrlSkinBtnIcon* fButtonImportXML;
    tCtrlSkinBtnIcon* fButtonImportDB;
    tCtrlSkinBtnIcon* fButtonExportDB;
    tCtrlSkinBtnIcon* fButtonSelectAll;
    tCtrlSkinBtnIcon* fButtonUnselectAll;
    tSubscription fLanguage;
    tDeferredCalls fDeferred;
};
