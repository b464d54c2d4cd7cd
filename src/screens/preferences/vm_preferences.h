#pragma once

#include "courses/states/course_state.h"
#include "music/file_vocabulary.h"
#include "screens/preferences/pref_setting_id.h"
#include "users/settings/client_settings.h"
#include "users/settings/profile.h"

#include <QString>

#include <memory>
#include <vector>

class tMidiOut;
class tUserInfo;
class tUserSettings;
enum class tAudioInputPermission;
struct tMidiRemoteMessage;

/// One entry of a setting's list: its text, and the number or the profile that it stands for.
struct tPrefOption {
    QString Text;
    int Value = 0;
    tProfile* Profile = nullptr;  ///< only in the list of string instruments
};
using tPrefOptions = std::vector<tPrefOption>;

/// The preferences screen's state. While the screen shows, the user's settings and preferences and the machine's
/// latencies are edited in copies, which are applied when it closes; devices, the cloud server and the developer
/// switches act at once. It knows no widget: the screen asks for texts, lists and values, and hands back choices.
class tVMPreferences {
public:
    tVMPreferences();
    ~tVMPreferences();
    Q_DISABLE_COPY_MOVE(tVMPreferences)

    const tUserInfo& User() const { return *fUser; }
    const tUserSettings& Settings() const { return *fSettings; }

    /// Takes the copies from what is in force, and pauses the exercise.
    void PrepareToShow();

    bool GetSettingBool(tPrefSettingID aID) const;
    /// True on an action performs it.
    void SetSettingBool(tPrefSettingID aID, bool aValue);
    /// -1 for a setting that has no number.
    int GetSettingInteger(tPrefSettingID aID) const;
    void SetSettingInteger(tPrefSettingID aID, int aValue);
    /// Of the entries of the home screen: -1 for free practice, else a course type.
    bool GetSettingListBool(tPrefSettingID aID, int aListItemID) const;
    void SetSettingListBool(tPrefSettingID aID, int aListItemID, bool aValue);
    /// aSelected is -1 when no entry is chosen.
    tPrefOptions GetStringListOptions(tPrefSettingID aID, int& aSelected) const;
    void SetStringListOption(tPrefSettingID aID, const tPrefOption& aOption);

    /// aValue of -100 or below: the setting's title; otherwise the title of that option.
    QString GetSettingIDTitleStr(tPrefSettingID aID, int aValue = -100) const;
    /// What the list of categories shows beside one.
    QString GetSettingIDSettingStr(tPrefSettingID aID) const;
    bool AllowShowSetting(tPrefSettingID aID) const;
    /// Answers whether the screen must show the values anew.
    bool FunctionButtonClick(tPrefSettingID aID);
    QString GetCreditsStr() const;
    tPrefOptions GetCustomToneRangeClefList() const;
    /// Keeps the range within the staff and at least 11 semitones wide; aRange shows what was kept.
    void SetCustomToneRange(tToneRange& aRange);

    /// Leaving the screen: the changes take effect, and the exercise that the showing paused goes on. One that was
    /// already paused, under an introduction or a setup, waits for its own Begin.
    void ApplyChangesOnClose();
    /// The program is closing.
    void ApplyChangesOnExit();

    // The sound and device settings

    tSoundProfileID PrimaryProfileID() const { return fPrimaryProfileID; }
    void SetPrimaryProfileID(tSoundProfileID aID) { UpdatePrimaryProfile(aID, true); }
    tSoundProfileID StringsProfileID() const { return fStringsProfileID; }
    void SetStringsProfileID(tSoundProfileID aID) { UpdateStringsProfile(aID, true); }

    void DeleteResults();
    void ShowMicWizard();
    void RequestMicPermission();
    void MicPermissionRequestCompleted(tAudioInputPermission aState);
    void PlayMidiPitchExample();
    void PlayMidiPercExample();
    void PlayPrimaryProfile();
    tInstrumentSoundV6 SettingIDToProfile(tPrefSettingID aID) const;
    static tSoundProfileID SettingIDToProfileID(tPrefSettingID aID, tSoundProfileID aStringsProfile);
    tMidiInstrumentNames GetMidiInstrumentList(bool aPercussive) const;
    /// Whether that setting's sound plays on another device than the program's synthesizer; then aText names it.
    bool GetProfileMidiDeviceStr(tPrefSettingID aID, QString& aText) const;

    /// The name of a drum key; empty outside the drums.
    static QString PercussionKeyName(int aKey);

private:
    void ApplyChanges(bool aOnExit);
    void ResetSettings();
    void ClearCloudCache();
    void ResetDeveloperSettings(bool aShowMessage);

    /// The state of a course type on the home screen; null, with a warning, for an entry that has none.
    tCourseStatePtr HomeElementState(const char* aOperation, int aListItemID) const;
    static int SettingIDToDebugID(tPrefSettingID aID);
    static int SettingsIDtoMidiRemoteIndex(tPrefSettingID aID);

    // Sounds and devices
    bool GetSoundSettingInteger(tPrefSettingID aID, int& aValue) const;
    bool SetSoundSettingInteger(tPrefSettingID aID, int aValue);
    bool GetRemoteInteger(tPrefSettingID aID, int& aValue) const;
    bool SetRemoteInteger(tPrefSettingID aID, int aValue);
    tMidiRemoteMessage& RemoteMessage(tPrefSettingID aID) const;
    bool GetSoundOptions(tPrefSettingID aID, tPrefOptions& aOptions, int& aSelected) const;
    bool SetSoundOption(tPrefSettingID aID, const tPrefOption& aOption);
    tPrefOptions RemoteOptions(tPrefSettingID aID, int& aSelected) const;
    QString SoundTitle(tPrefSettingID aID) const;
    QString SoundSummary(tPrefSettingID aID) const;
    QString InstrumentName(tSoundProfileID aProfileID) const;
    void UpdatePrimaryProfile(tSoundProfileID aID, bool aApply);
    void UpdateStringsProfile(tSoundProfileID aID, bool aApply);
    void PlayProfileExample(tSoundProfileID aProfileID);
    /// A device that does not open is replaced, and the user is told.
    void ChooseOutputDevice(tMidiOutDevice aRole, const QString& aName);
    void ChooseMidiInDevice(const QString& aName);
    /// The sound's channels return to the profiles' defaults, without examples.
    void ResetChannels(std::initializer_list<tPrefSettingID> aChannels);

    std::unique_ptr<tUserInfo> fUser;
    std::unique_ptr<tUserSettings> fSettings;
    tEnumArray<tLatencyCompensateType, int> fLatencyCompensate{{0, 0}};
    tSoundProfileID fPrimaryProfileID = tSoundProfileID::spPiano;
    tSoundProfileID fStringsProfileID = tSoundProfileID::spGuitar;
    std::unique_ptr<tProfile> fProfile;
    bool fSilence = false;
    bool fResumeExercise = false;
};

/// The pitch and the percussion device in use; null when there is none.
const tMidiOut* PrefPitchDevice();
const tMidiOut* PrefPercussionDevice();
/// Whether the device is the program's own synthesizer.
bool IsDefaultSynth(const tMidiOut* aDevice);
