#pragma once

#include "controls/lists/sub_control_item.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "screens/common/rectangle.h"
#include "screens/preferences/vm_preferences.h"
#include "sound/midi/midi_data.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

/// A row of the detail list that stands for one setting, or for one option of it.
class tListBoxItemPreferences : public tListBoxItemSubControls {
    Q_OBJECT

public:
    tListBoxItemPreferences(tListBox* aListBox, tPrefSettingID aSettingID, int aOptionValue = -1);

    tPrefSettingID SettingID() const { return fSettingID; }

private:
    tPrefSettingID fSettingID;
};

/// A row of the home screen's entries: a check box, the course's icon and its title.
class tListBoxItemPreferencesVisibleHomeElements final : public tListBoxItemPreferences {
    Q_OBJECT

public:
    using tListBoxItemPreferences::tListBoxItemPreferences;

    QLabel* ImageCourseIcon = nullptr;
    QLabel* CourseTitle = nullptr;
};

/// The lamp that lights up when a MIDI message arrives.
class tMidiActivityLamp final : public QWidget {
    Q_OBJECT

public:
    static constexpr tAlphaColor cOffColor = 0xFFD3D3D3;
    static constexpr tAlphaColor cOnColor = 0xFF32CD32;

    explicit tMidiActivityLamp(QWidget* aParent);

    tAlphaColor Fill() const { return fFill; }
    void SetFill(tAlphaColor aFill);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    tAlphaColor fFill = cOffColor;
};

/// The preferences: the categories on the left, and the chosen category's settings, built from the view model, on
/// the right. It lights a lamp for MIDI input on the MIDI page and meters the microphone on the audio page.
class tPreferencesFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cClickDelayMs = 10;
    static constexpr int cMidiActivityTickMs = 100;

    explicit tPreferencesFrame(QWidget* aParent = nullptr);
    ~tPreferencesFrame() override;

    tVMPreferences& VMPreferences() { return *fVMPreferences; }
    /// Moves into the area, and shows that category.
    void CreateShow(QWidget* aParent, int aCategory);
    /// Gives the panel back to the frame.
    void TakeBack();
    void ShowSettings();
    /// The screen has gone: the indicators stop, and the changes take effect.
    void Aftershow();
    void ApplyChangesOnExit();

    // What the screen shows
    tListBox* MasterList() const { return fListBoxMasterList; }
    tListBox* DetailList() const { return fListBoxDetail; }
    QLabel* DetailTitle() const { return fLabelDetailTitle; }
    QWidget* SelectionMarker() const { return fRectangleSelectedItem; }
    /// The category shown; 0 before the first.
    int ShownCategory() const;
    /// The first row of the setting, with that option when one is given.
    tListBoxItemPreferences* DetailRow(tPrefSettingID aID, int aOptionValue = -1) const;
    tMidiActivityLamp* MidiActivityLamp() const { return fMidiActivityProgress; }
    QLabel* MidiActivityLabel() const { return fMidiActivityValueStr; }
    QProgressBar* LevelMeter() const { return fAudioPeakProgress; }

    /// As a click on a category of the master list.
    void ListBox_MasterListChange(tListBoxItem* aItem);

private:
    void BuildMasterList();
    void BuildDetailList();
    void AddCategoryRows(tPrefSettingID aCategory);
    void RefreshSummaries();
    void MoveSelectionMarker(tListBoxItem* aItem);

    // Rows
    tListBoxItemSubControls* AddHeader(const QString& aText, bool aFooter = false, int aHeight = 0);
    tListBoxItem* AddSpacer(int aHeight);
    void AddDeviceHeader(tPrefSettingID aID);
    tListBoxItemPreferences* AddCheckBox(tPrefSettingID aID);
    tListBoxItemPreferences* AddRadio(tPrefSettingID aID, int aValue, int aHeight = 0);
    tListBoxItemPreferences* AddStepper(tPrefSettingID aID, int aMin, int aMax, int aStep, int aWidth,
                                        const QString& aFormat = {});
    tListBoxItemPreferences* AddCombo(tPrefSettingID aID, bool aRightAlignedLabel = false, int aDropDownCount = 0);
    void AddPlayButton(tListBoxItemPreferences* aRow);
    void AddButton(tPrefSettingID aID);
    void AddVocalRangeRows();
    void AddStaffRows();
    void AddOptionsRows();
    void AddFingerboardRows();
    void AddMetronomeRows();
    void AddClapRows();
    void AddMidiDeviceRows();
    void AddAudioRows();
    void AddResetRows();
    void AddDeveloperRows();
    void AddHomeScreenRows();
    void AddRemoteRows();
    void AddAboutRows();
    void FillCombo(QComboBox* aCombo, tPrefSettingID aID);

    // Changes
    void Checkbox_Change(tListBoxItemPreferences* aRow, bool aChecked);
    void Radiobutton_Change(tListBoxItemPreferences* aRow, bool aChecked);
    void CtrlStepper_Change(tListBoxItemPreferences* aRow, int aValue);
    void ComboBox_Change(tListBoxItemPreferences* aRow, QComboBox* aCombo);
    void CheckboxListVisibleHomeElements_Change(tListBoxItemPreferencesVisibleHomeElements* aRow, bool aChecked);
    void FunctionButtonClick(tPrefSettingID aID);
    void BringMidiOutputRowsInLine();
    void OnNotify(int aEvent);

    // The indicators
    void AddMidiActivity();
    void MidiActivity(tMidiData aMessage);
    void SetMidiActivityOn(bool aOn);
    void MidiActivityTimerEvent();
    void StopMidiActivity();
    void AddAudioPeakProgress();
    void StopAudioPeakProgress();

    bool fIsUpdating = false;
    int fMasterItemSelected = +tPrefSettingID::VocalRange;
    std::unique_ptr<tVMPreferences> fVMPreferences;
    tMidiData fMidiActivityValue;
    bool fMidiActivityOn = false;
    int fMidiActivityTag = 0;
    std::unique_ptr<tTimer> fMidiActivityTimer;
    QPointer<tMidiActivityLamp> fMidiActivityProgress;
    QPointer<QLabel> fMidiActivityValueStr;
    QPointer<QProgressBar> fAudioPeakProgress;
    bool fListeningToDevices = false;
    tSubscription fNotification;
    tSubscription fLanguageLoaded;
    tDeferredCalls fDeferred;
    /// The page of a category clicked; it is dropped when the screen closes first.
    tDeferredCalls fCategoryChange;

    tRectangle* fRectangleMain;
    tListBox* fListBoxMasterList;
    QWidget* fRectangleSelectedItem;
    tListBox* fListBoxDetail;
    QLabel* fLabelDetailTitle;
};
