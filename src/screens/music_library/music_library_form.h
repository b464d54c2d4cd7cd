#pragma once

#include "foundation/basic_defs.h"
#include "foundation/events.h"
#include "foundation/notify.h"
#include "library/scores/score_reference.h"
#include "screens/main/main_window.h"
#include "screens/music_library/score_ref_frame.h"
#include "screens/music_library/vm_tone_library_edit.h"
#include "screens/setup_editor/setup_editor_frame.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class QTabBar;
class tCtrlSkinBtnIcon;
class tListBox;
class tScoreLibraryBase;
class tToneDefinitionList;
class tToneLibChordEditFrame;
class tToneLibChordProgEditFrame;
class tToneLibEditFrameBase;
class tToneLibrary;
class tToneLibraryScoresFrame;

/// The music library: the chords, inversions, progressions and scales, built in and the user's own, and the score
/// library. It also serves the setup editor, to edit one list of definitions or to choose a score and its bars and
/// voices for a lesson. One window, made on first use and kept; every entry shows it modally.
class tToneLibraryForm final : public QDialog {
    Q_OBJECT

public:
    enum tDefTab { dtChords, dtInversions, dtProgressions, dtScales, dtScores };

    /// Makes the window when there is none; it stands over aParent from now on. Reports it as shown.
    static tToneLibraryForm& CheckCreate(QWidget* aParent, tShowWindowAction aShowWindowAction);
    /// The same without a report, for whoever only needs the window to exist.
    static tToneLibraryForm& Ensure(QWidget* aParent);

    explicit tToneLibraryForm(QWidget* aParent);
    ~tToneLibraryForm() override;

    /// The whole library, with tabs. True when a definition was changed, added or deleted.
    bool ShowMusicLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary);
    /// The definitions of one list, without tabs. True when one was changed, added or deleted.
    bool ShowToneDefinitionListModal(tToneDefinitionList& aList);
    /// Step 1 chooses a score, step 2 its bars and voices. None when the user cancels; the caller owns the result.
    std::shared_ptr<tLessonScoreReference> ChooseScoreReference(tScoreLibraryBase& aScoreLibrary,
                                                                const tScoreRefCapabilities& aCapabilities);
    /// Edits a copy, which goes back into aScoreRef on OK. A reference without its score is not opened.
    bool ShowScoreRefEdit(tLessonScoreReference& aScoreRef, int aPlaybackTempo);

    // The steps that the modal entries are made of, for whoever drives the window without showing it modally.
    void PrepareMusicLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary);
    void PrepareToShowScoreLibrary(tScoreLibraryBase& aScoreLibrary, tToneLibShowModeSet aShowmodeSet,
                                   const tScoreRefCapabilities& aCapabilities = {});
    void ShowToneDefinitionList(tToneDefinitionList& aList, bool aFromTabs);
    void SelectDefTab(tDefTab aTab);
    void ShowCustomItems(bool aCustom);
    void FillItemList(bool aCustom, int aSelectID);
    void Button_AddItemClick();
    /// Asks first; true when the definition was deleted.
    bool Button_DeleteItemClick();
    void Button_NextClick();
    /// The close checks of the close button, Escape and the title bar (through `reject`); false keeps the window
    /// open.
    bool FormCloseQuery();
    /// Ends the showing as the bottom buttons do.
    void FinishShowing();

    QTabBar* DefTypeTabs() const { return fTabDefType; }
    QTabBar* ChordListTabs() const { return fTabChordList; }
    tListBox* ItemList() const { return fListBoxItems; }
    QWidget* LeftList() const { return fRectangleLeftList; }
    QWidget* Detail() const { return fLayoutDetail; }
    QWidget* BottomPanel() const { return fLayoutBottomPanel; }
    QPushButton* OkButton() const { return fButtonOk; }
    QPushButton* CancelButton() const { return fButtonCancel; }
    QPushButton* NextButton() const { return fButtonNext; }
    QPushButton* CloseButton() const { return fButtonClose; }
    tCtrlSkinBtnIcon* AddButton() const { return fButtonAddItem; }
    tCtrlSkinBtnIcon* DeleteButton() const { return fButtonDeleteItem; }
    QLabel* TitleLabel() const { return fLabelTitle; }
    tToneLibChordEditFrame* ChordEditFrame() const { return fChordEditFrame; }
    tToneLibChordProgEditFrame* ProgEditFrame() const { return fProgEditFrame; }
    tToneLibraryScoresFrame* ScoresFrame() const { return fScoresFrame; }
    tToneLibScoreRefEditFrame* ScoreRefFrame() const { return fScoreRefFrame; }
    tToneDefinitionList* CurrentToneDefinitionList() const { return fCurrentToneDefinitionList; }
    /// A definition was changed, added or deleted since the window was last shown.
    bool ToneLibraryChanged() const { return fToneLibraryChanged; }
    std::shared_ptr<tLessonScoreReference> NewScoreRef() const { return fNewScoreRef; }

protected:
    void reject() override;
    void hideEvent(QHideEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void CreateControls();
    /// The title and the tabs of the kinds of definition.
    void CreateTopBar();
    /// The list of definitions at the left and the place of the editing frame beside it.
    void CreateBody();
    void CreateItemList();
    void CreateBottomPanel();
    void ConnectControls();
    void LoadLanguage();
    void DoGUINotify(tGUINotifyEventType aEvent);
    void ShowWindowAction(tWindowShowing aWindow, bool aShow);
    void SetScoresMode(bool aOn);
    void PopupParentShow(QWidget* aFrame, bool aShow);
    void ItemListChange();
    tToneLibEditFrameBase* ActiveEditFrame() const;
    void EditStateChanged(tToneEditState aEditState);
    void ShowScoreRefFrame(tLessonScoreReference& aScoreRef, int aPlaybackTempo);
    void PlaceInDetail(QWidget* aWidget, bool aCentred);
    void ShowDetailFrame(QWidget* aWidget);
    void CheckCreateEditFrame(bool aProgression);
    int ExecModal();

    tShowWindowAction fShowWindowAction;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tToneLibrary* fToneLibrary = nullptr;
    tToneLibShowModeSet fShowmodeSet;
    tScoreRefCapabilities fCapabilities;
    std::shared_ptr<tLessonScoreReference> fNewScoreRef;
    tToneDefinitionList* fCurrentToneDefinitionList = nullptr;
    int fNewIDBeginEdited = -1;
    // Whether the list had changes of its own before the new definition was added, which a cancel leaves it with
    bool fListChangedBeforeNew = false;
    /// The list shows the user's own definitions, not the built-in ones.
    bool fShowingCustom = false;
    bool fListedCustom = false;
    bool fToneLibraryChanged = false;
    bool fIsUpdating = false;

    QWidget* fRectangleTopBar;
    QLabel* fLabelTitle;
    QTabBar* fTabDefType;
    QWidget* fBody;
    QWidget* fRectangleLeftList;
    QTabBar* fTabChordList;
    tListBox* fListBoxItems;
    tCtrlSkinBtnIcon* fButtonAddItem;
    tCtrlSkinBtnIcon* fButtonDeleteItem;
    QWidget* fLayoutDetail;
    QGridLayout* fDetailLayout;
    QWidget* fLayoutBottomPanel;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
    QPushButton* fButtonNext;
    QPushButton* fButtonClose;
    tToneLibChordEditFrame* fChordEditFrame = nullptr;
    tToneLibChordProgEditFrame* fProgEditFrame = nullptr;
    tToneLibraryScoresFrame* fScoresFrame = nullptr;
    tToneLibScoreRefEditFrame* fScoreRefFrame = nullptr;
    QPointer<QWidget> fPopupFrame;
    tSubscription fLanguage;
    tSubscription fNotify;
};

/// Opens the whole music library modally over aParent, which may be the main window or the course editor. Answers
/// whether a tone definition was changed, added or deleted; writing the tone library is the caller's step.
bool ShowMusicLibraryWindow(QWidget* aParent, tScoreLibraryBase& aScoreLibrary, tToneLibrary& aToneLibrary,
                            tShowWindowAction aShowWindowAction);
/// What the setup editor needs of the music library, over the window that aParent answers at the time of the call.
/// aScoreLibrary answers the library that scores are chosen from.
tExSetupLibraryHooks MusicLibraryHooks(const std::function<QWidget*()>& aParent,
                                       const tShowWindowAction& aShowWindowAction,
                                       const std::function<tScoreLibraryBase*()>& aScoreLibrary);

/// Offers the music library to the main window, on `gKelKernel` and `gToneLibrary`.
void RegisterMusicLibraryScreen();
