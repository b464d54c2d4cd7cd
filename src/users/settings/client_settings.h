#pragma once

#include "foundation/datetime.h"
#include "foundation/enums.h"

#include <QString>

#include <memory>

/// The kinds of sound output that each have a latency of their own.
enum class tLatencyCompensateType : std::uint8_t { lctBuiltin, lctBluetooth };

/// When the student is next reminded to practise. A desktop does not store it.
struct tNotificationState {
    int NextIndex = 0;
    tDateTime Time = 0;
    bool PermissionAsked = false;
};

/// How the student has answered the request to rate the program. A desktop does not store it.
struct tAppRateState {
    bool Rated = false;
    bool NoThanks = false;
    bool RemindMeLater = false;
    QString StateStr;
    QString KLVersion;
    int RunCount = 0;
    tDateTime Time = 0;
};

/// The settings that belong to the machine, not to a user: the sign-in to use at start-up, and the sound devices.
class tClientSettings {
public:
    static constexpr int cNotSet = -1;

    /// Replaces everything with what is stored. Always true.
    bool Load();

    QString CloudDefaultAccount() const { return fCloudDefaultAccount.toLower(); }
    QString CloudDefaultUsername() const { return fCloudDefaultUsername.toLower(); }
    // As the user typed them.
    const QString& CloudDefaultAccountGUI() const { return fCloudDefaultAccount; }
    const QString& CloudDefaultUsernameGUI() const { return fCloudDefaultUsername; }
    const QString& CloudDefaultPassword() const { return fCloudDefaultPassword; }
    /// Stores them if anything has changed. An empty password removes the stored one.
    void SetSaveCloudDefaults(const QString& aAccount, const QString& aUsername, const QString& aPassword);
    /// The password is stored encrypted.
    void SaveCloudDefaults() const;

    /// In milliseconds; the default while none is set.
    int GetLatencyCompensate(tLatencyCompensateType aType) const;
    static int GetDefaultLatencyCompensate(tLatencyCompensateType aType);
    /// Sets the default, and answers it.
    int ResetLatencyCompensate(tLatencyCompensateType aType);
    /// Stores the devices, the latencies and the buffer size.
    void SaveMidiDeviceSettings() const;

    void ResetNotifications() { Notification = {}; }
    void ResetAppRate() { AppRate = {}; }
    /// A desktop has no setting that an upgrade changes.
    void SetDefaultsOnFirstRunAfterUpgrade() {}
    static constexpr bool AllowCheckForUpdate() { return true; }

    // An empty name means that no device is chosen.
    QString MidiInDeviceName;
    QString MidiOutPitchDeviceName;
    QString MidiOutPercussionDeviceName;
    QString AudioOutputDeviceName;
    QString AudioInputDeviceName;
    tEnumArray<tLatencyCompensateType, int> LatencyCompensate{{cNotSet, cNotSet}};
    int FluidBufferSize = cNotSet;  ///< of the SoundFont synthesizer
    tNotificationState Notification;
    tAppRateState AppRate;

private:
    void LoadCloudDefaults();
    void LoadMidiDeviceSettings();

    QString fCloudDefaultAccount;
    QString fCloudDefaultUsername;
    QString fCloudDefaultPassword;
};

extern constinit std::unique_ptr<tClientSettings> gClientSettings;
