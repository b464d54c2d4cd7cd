#pragma once

#include "controls/base/colors.h"
#include "foundation/events.h"
#include "screens/setup_editor/setup_lists.h"
#include "screens/setup_editor/vm_ex_setup.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class tCtrlSkinBtnIcon;
class tCustomExSetupPresets;
class tExSetupPreset;
class tExSetupPresetsFrame;
class tLessonScoreReference;
class tLibScore;
struct tScoreRefCapabilities;
class tListBox;
class tListBoxColumns;

/// What the window that shows the setup editor does for it.
class iExSetupEditorHost {
public:
    virtual ~iExSetupEditorHost() = default;

    /// The home button: back to the choice of activities.
    virtual void GoHome() = 0;
    /// Hides the area that shows the editor.
    virtual void HideEditor() = 0;
    /// The exercise begins anew with another setup.
    virtual void ExerciseBegins() = 0;
    /// Shows the help markers over the editor, or hides them when they are shown.
    virtual void ToggleHelp(QWidget* aRoot) = 0;
};

/// Where the editor reaches the music library, which lives above it.
struct tExSetupLibraryHooks {
    /// Lets the user edit the tone definitions of the list.
    std::function<void(tToneDefinitionList& aList)> EditToneList;
    /// Lets the user choose a score for a reference of these capabilities; none when the user cancels.
    std::function<std::shared_ptr<tLessonScoreReference>(const tScoreRefCapabilities& aCapabilities)> ChooseScore;
    /// Lets the user edit a reference played at that tempo; true when it changed.
    std::function<bool(tLessonScoreReference& aReference, int aTempo)> EditReference;
};

/// The screen on which the user edits an exercise setup and begins the exercise: a master list of settings, the choices
/// of the chosen setting, the presets, and Begin.
class tExSetupMainFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr tAlphaColor cBarColor = 0x5A000000;

    /// The kernel and the host must outlive it.
    tExSetupMainFrame(iExSetupKernel& aKernel, iExSetupEditorHost& aHost, QWidget* aParent = nullptr);
    ~tExSetupMainFrame() override;

    /// Saves the presets when asked; replaces the handler of an earlier caller.
    std::function<void()> OnSavePresets;
    /// For the course editor: a change that alters the lesson's material.
    std::function<void(tExSetupSettingID aSetting, int aValue)> OnExSetupSettingChanged;
    /// Turns a library score into the copy that the edited setup refers to.
    std::function<std::shared_ptr<tLibScore>(const tLibScore& aScore)> CopyScoreToLibraryEvent;
    tExSetupLibraryHooks LibraryHooks;

    /// A setup is given exactly for the course editor; the custom modes edit the user's selected preset of the
    /// selected exercise. The editor moves into aParent.
    void ShowIt(QWidget* aParent, tExSetupShowMode aShowMode, const std::shared_ptr<tExSetupBase>& aExSetup,
                tCustomExSetupPresets* aPresets);
    /// Centres the editor in its host, of that size.
    void ParentPositionChanged(QSize aHostSize);
    void SavePresetsIfModified();
    /// As the editor is left: the shown setup gives up the score library as its source while it has no scores.
    void FallBackFromEmptyScoreList();
    bool PresetsModified() const { return fPresetsModified; }
    void SetPresetsModified(bool aValue) { fPresetsModified = aValue; }
    bool MinimizeHeight() const { return fMinimizeHeight; }
    void SetMinimizeHeight(bool aValue) { fMinimizeHeight = aValue; }

    tVMExSetupMain& VMExSetupMain() { return fVMExSetupMain; }
    /// Null while no setup is shown.
    tExSetupFrameCtrlBase* ActiveController() const;
    tListBox* MasterList() const { return fMasterList; }
    tListBox* DetailList() const { return fDetailList; }
    QPushButton* BeginButton() const { return fBeginButton; }
    QPushButton* LessonInfoButton() const { return fLessonInfoButton; }
    QWidget* PlayButton() const { return fShared.PlayButton; }
    QLabel* PresetLabel() const { return fPresetLabel; }
    QLabel* CourseIcon() const { return fCourseIcon; }
    QLabel* TitleLabel() const { return fTitleLabel; }
    QWidget* TopBar() const { return fTopBar; }
    QWidget* BottomBar() const { return fBottomBar; }
    const tExSetupSharedControls& SharedControls() const { return fShared; }

    void Button_BeginClick();
    void SkinButton_PresetsClick();

    /// What Tab passes through, in order: the settings, the detail toolbar, the detail rows, Begin, the top bar.
    QList<QWidget*> TabChain() const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    bool focusNextPrevChild(bool aNext) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    void CreateTopBar();
    void CreateDetailArea();
    void CreateBottomBar();
    void CreateKeySettings();
    void LoadTexts();
    void LayoutTitle();
    void UpdatePresetLabel();
    void PresetSelected(const std::shared_ptr<tExSetupPreset>& aPreset);
    void LeaveRoomForPresets(int aCoveredWidth);
    void BindPresetEvents();
    void ConnectControllers(bool aToPresets);
    std::shared_ptr<tExSetupPreset> SelectedPreset() const;
    tExerciseID ActiveExercise() const;
    /// The exercise whose setup the editor shows; before it shows one, the running exercise.
    tExerciseID ShownExercise() const;
    void ScoreButtonClicked(int aAction);
    void MarkScoreRow(int aRowIndex);
    void ToneLibraryClicked();

    iExSetupKernel& fKernel;
    iExSetupEditorHost& fHost;
    tVMExSetupMain fVMExSetupMain;
    tExSetupSharedControls fShared;
    std::unique_ptr<tListBoxColumns> fLibraryColumns;
    std::array<std::unique_ptr<tExSetupFrameCtrlBase>, 4> fExSetupFrames;
    tCustomExSetupPresets* fExSetupPresets = nullptr;
    QPointer<tExSetupPresetsFrame> fExSetupPresetsFrame;
    bool fPresetsPanelOpened = false;
    bool fMinimizeHeight = true;
    bool fPresetsModified = false;
    int fMarkedScoreRow = -1;

    QWidget* fTopBar = nullptr;
    QLabel* fTitleLabel = nullptr;
    QLabel* fPresetLabel = nullptr;
    QLabel* fCourseIcon = nullptr;
    QWidget* fCourseIconBalance = nullptr;
    QWidget* fTitleBalance = nullptr;
    tCtrlSkinBtnIcon* fBackButton = nullptr;
    tCtrlSkinBtnIcon* fHelpButton = nullptr;
    tCtrlSkinBtnIcon* fPresetsButton = nullptr;
    tListBox* fMasterList = nullptr;
    QWidget* fDetailArea = nullptr;
    QWidget* fDetailToolbar = nullptr;
    tListBox* fDetailList = nullptr;
    std::vector<tCtrlSkinBtnIcon*> fScoreButtons;
    QWidget* fBottomBar = nullptr;
    QPushButton* fBeginButton = nullptr;
    QPushButton* fLessonInfoButton = nullptr;
    QWidget* fParking = nullptr;
    tSubscription fLanguageNotify;
    tSubscription fPresetModifiedNotify;
    tSubscription fPresetsModifiedNotify;
};
