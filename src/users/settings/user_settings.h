#pragma once

#include "foundation/screen_metrics.h"
#include "questions/setups/controlled_setting.h"
#include "users/settings/file_settings.h"

#include <memory>

/// A user's settings on this machine. All users' records share one file, apart from the user files.
class tUserSettings {
public:
    /// The default windows are laid out in that work area.
    explicit tUserSettings(const QRectF& aWorkArea = ScreenMetrics().WorkArea);

    void ResetToDefault();
    void Assign(const tUserSettings& aSource) { D = aSource.D; }
    /// Whether the two would be stored alike.
    bool IsEqual(const tUserSettings& aOther) const { return D.ToBytes() == aOther.D.ToBytes(); }

    /// Loads the user's record, else the one for new users, and sets `gTodaysDuration`. Without either the settings are
    /// the defaults, and the answer is false unless those could be stored.
    bool LoadFromFile(int aUserID);
    /// After a load that could not read the file, it refuses to replace a record with what stood in for it.
    bool SaveToFile(int aUserID) const;
    /// Also true when the user had no record.
    static bool DeleteSettings(int aUserID);

    // These answer whether the setting is kept here. When it is not, they change nothing.
    bool GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool& aChecked) const;
    bool SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExercise, bool aChecked);
    /// -1 for a setting that is not kept here.
    int GetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExercise) const;
    /// A number is limited to what the record can hold; a choice that does not exist is ignored.
    void SetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExercise, int aValue);

    void SetFlag(tSettingsOption aFlag, bool aValue) { D.Flags.Set(aFlag, aValue); }
    /// The folder last used for courses, or for other files.
    QString GetLastDir(bool aIsTutor) const { return aIsTutor ? D.LastTutorLoadSaveDir : D.LastExSetupLoadSaveDir; }
    tInstrumentSoundV6 GetSoundProfile(tSoundProfileID aProfileID) const { return D.GetSoundProfile(aProfileID); }
    void SetSoundProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound)
    {
        D.SetSoundProfile(aProfileID, aSound);
    }

    tFileSettingsV6 D;

private:
    bool LoadRecord(const QByteArray& aFile, int aUserID);

    QRectF fWorkArea;
    bool fFileWasUnreadable = false;
};

/// The logged-in user's.
extern constinit std::unique_ptr<tUserSettings> gSettings;
/// How long the user had practised today when the settings were loaded.
extern constinit tDateTime gTodaysDuration;
