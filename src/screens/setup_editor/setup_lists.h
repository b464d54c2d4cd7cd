#pragma once

#include "controls/lists/column_items.h"
#include "controls/lists/sub_control_item.h"
#include "questions/setups/ex_setup_setting.h"

#include <QCheckBox>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class tCtrlBtnPiano;
class tCtrlCircleOfFifths;
class tCtrlComboBox;
class tCtrlSkinBtnBase;
class tCtrlSkinBtnIcon;
class tExSetupBase;
class tLessonScoreReference;
class tMasterDetailListBoxSet;
class tRhythmBaseSelectionItem;
class tVMExSetupBase;
class tVMValueSelectionList;

/// A detail row for one setting, or for one of its values (`EnumValue`, -1 for the setting itself).
class tListBoxItemExSetup : public tListBoxItemSubControls {
    Q_OBJECT

public:
    tListBoxItemExSetup(tListBox* aListBox, tExSetupSettingID aSetting, int aSubValue);

    tExSetupSettingID SettingID() const { return fSettingID; }
    /// Keeps the check box or radio button on a line of that height at the top, above what the row shows below.
    void PinLineToTop(int aLineHeight);
    /// A second check box in the right half of the row; the row's own keeps the left half.
    void SetSecondColumn(QCheckBox* aCheckBox);
    /// A choice box under the row's check box or radio button, captioned on its left.
    tCtrlComboBox* AddComboUnder(const QString& aCaption);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void ApplyPinnedLine();
    void PlaceColumns();

    tExSetupSettingID fSettingID;
    QPointer<QCheckBox> fSecondColumn;
    int fPinnedLineHeight = 0;
};

/// A row of toggle buttons for note values, note groups or meters. Each button's item is in the selection model.
class tListBoxItemImageButtons : public tListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 76;

    /// aItems must outlive the row.
    tListBoxItemImageButtons(tListBox* aListBox, tVMValueSelectionList& aModel,
                             std::vector<tRhythmBaseSelectionItem*> aItems, int aIndent, int aButtonWidth,
                             bool aAllowToggle, double aScale);

    std::function<void()> OnButtonClick;
    /// Shows the items' selected and enabled states.
    void UpdateButtons();
    const std::vector<tCtrlSkinBtnBase*>& Buttons() const { return fButtons; }

private:
    void ButtonClicked(int aIndex);

    tVMValueSelectionList& fModel;
    std::vector<tRhythmBaseSelectionItem*> fItems;
    std::vector<tCtrlSkinBtnBase*> fButtons;
    bool fAllowToggle;
};

/// One score reference of a library-based setup: its score, bars, evaluated and accompanying voices.
class tListBoxItemScoreLibRef : public tCustomPlayListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 36;

    /// The reference must outlive the row.
    tListBoxItemScoreLibRef(tListBox* aListBox, tListBoxColumns& aColumns, tLessonScoreReference& aReference);

    void RefreshText();
    /// Warns when it has no score.
    tLessonScoreReference& ScoreLibraryRef() const;

private:
    tLessonScoreReference& fScoreLibraryRef;
};

/// The controls of the editor that the lists borrow or show: one set, shared by the three families' controllers.
struct tExSetupSharedControls {
    QPointer<QLabel> DetailTitle;
    QPointer<QCheckBox> SelectAll;
    QPointer<QCheckBox> RandomOrder;
    QPointer<QWidget> ToneLibraryButton;
    QPointer<QWidget> ScoreButtons;
    /// The circle of fifths with the key-cycle buttons and the chord-root choice, and where it rests when not lent.
    QPointer<QWidget> KeySettings;
    QPointer<tCtrlCircleOfFifths> CircleOfFifths;
    std::vector<QPointer<tCtrlSkinBtnIcon>> KeyCycleButtons;
    QPointer<QLabel> ChordRootCaption;
    QPointer<tCtrlComboBox> ChordRootCombo;
    QPointer<tCtrlBtnPiano> Piano;
    QPointer<QWidget> Parking;
    QPointer<QWidget> PlayButton;
    /// The columns of the score references; the frame's.
    tListBoxColumns* LibraryColumns = nullptr;
};

/// Fills the master list with the settings of one family of setups, and the detail list with the choices of the
/// chosen setting, and turns every change of a detail control into a change of the setup.
class tExSetupFrameCtrlBase {
public:
    /// The lists and the controls must outlive it.
    tExSetupFrameCtrlBase(tVMExSetupBase& aVMExSetup, tListBox* aMasterList, tListBox* aDetailList,
                          tExSetupSharedControls& aShared);
    ~tExSetupFrameCtrlBase();
    Q_DISABLE_COPY_MOVE(tExSetupFrameCtrlBase)

    /// After every change, with the edited setup.
    std::function<void(tExSetupBase& aExSetup)> OnExSetupChangedNotify;
    /// A change that alters the lesson's material; for the course editor.
    std::function<void(tExSetupSettingID aSetting, int aValue)> OnExSetupSettingChanged;

    tVMExSetupBase& VMExSetup() const { return fVMExSetup; }
    tListBox* MasterList() const;
    tListBox* DetailList() const;

    /// With aKeepSelection the master item that was chosen stays chosen, if it is still there.
    void PrepareToShow(bool aKeepSelection);
    void ExSetupChanged();
    /// Refreshes the summaries and rebuilds the detail list.
    void ReBuildDetailList();
    void ResetExSetup() { ReBuildDetailList(); }
    void UpdateMasterListSettings();
    bool SelectMasterItemByID(tExSetupSettingID aSetting, bool aWarnIfMissing);
    /// The setting and the value of the chosen detail row.
    bool GetSelectedIDs(tExSetupSettingID& aSetting, int& aSubValue) const;
    /// Null, with a warning, when there is none.
    tListBoxItemExSetup* GetDetailItemByID(tExSetupSettingID aSetting, int aSubValue, bool aWarn = true) const;
    tExSetupSettingID MasterTag() const;
    void PlaySelected();
    /// Takes back the player's notification that the score rows gave it, if it still has it.
    static void ReleasePlayerNotification();
    /// The score row's own play and stop buttons.
    void PlayButtonClick(tListBoxItem* aRow);
    void StopButtonClick();
    /// Floats the play button over the chosen detail row when it has an example.
    void UpdatePlayButton();

    // The frame's handlers of the borrowed controls.
    void CircleOfFifthsChanged();
    void PianoChanged();
    void KeyCycleClicked(int aCycle);
    void ChordRootChanged();
    void SelectAllChanged();
    void RandomOrderChanged();

private:
    tExSetupBase& Setup() const;
    bool Supports(tExSetupSettingID aSetting) const;

    void BuildMasterList();
    void AddMasterSettingItem(tExSetupSettingID aSetting);
    void AddMasterHeader(int aLine = -1);
    void BuildChordMaster();
    void BuildRhythmMaster();
    void BuildMelodyMaster();
    void TakeBackLentControls();
    void UpdateToolbar(tExSetupSettingID aSetting);
    void BuildDetailList(tExSetupSettingID aSetting);

    tListBoxItemExSetup* AddCheckItem(tExSetupSettingID aSetting, int aSubValue, bool aChecked);
    tListBoxItemExSetup* AddSettingCheckItem(tExSetupSettingID aSetting);
    tListBoxItemExSetup* AddRadioItem(tExSetupSettingID aSetting, int aValue, bool aSmall, int aHeight = 0,
                                      int aInsertAt = -1);
    void AddRadioItems(tExSetupSettingID aSetting, bool aSmall);
    tCtrlStepperBase* AddStepperItem(tExSetupSettingID aSetting, tListBoxItemExSetup* aRow = nullptr);
    tCtrlComboBox* AddComboToItem(tExSetupSettingID aSetting, bool aEnabled, tListBoxItemExSetup* aRow);
    void SetPlayingOptionsVisible(tExSetupSettingID aMainSetting, tExSetupSettingID aOptionSetting, bool aVisible);
    void AddPitchRange();
    void AddExecution();
    void AddTransposition();
    void AddKeySettings();
    void AddRootSettings();
    void AddMusicalMaterial();
    void AddMelodyGenerator();
    void AddTempo();
    void AddTimingModifiers();
    void AddPlayTonic();
    void AddCommonTone();
    void AddScoreReferenceList();
    void AddChordList();
    void AddNoteValueRows();
    void AddTimeSignatureRows();
    tListBoxItemImageButtons* AddImageRow(tVMValueSelectionList& aModel, std::vector<tRhythmBaseSelectionItem*> aItems,
                                          int aIndent, int aButtonWidth, bool aAllowToggle);
    double GetScaleFactor() const;
    void LendTo(QWidget* aControl, tListBoxItem* aRow, int aTop);

    void CheckedValueChanged(tExSetupSettingID aSetting, int aSubValue, bool aChecked);
    void RadioChanged(tExSetupSettingID aSetting, int aValue);
    void IntegerValueChanged(tExSetupSettingID aSetting, int aValue);
    void ImageButtonsChanged();
    void UpdateKeyCycleChecked();
    void UpdateKeysAndRootsEnabled();
    void UpdateNewKeyEachQuestion();
    void ParkPlayButton();
    void EnableRow(tExSetupSettingID aSetting, int aSubValue, bool aEnabled);

    tVMExSetupBase& fVMExSetup;
    tExSetupSharedControls& fShared;
    std::unique_ptr<tMasterDetailListBoxSet> fLists;
    /// The help markers of neighbouring rows alternate, so that they do not overlap.
    bool fIndentHelpHint = false;
    bool fIsUpdating = false;
};
