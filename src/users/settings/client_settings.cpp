#include "users/settings/client_settings.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/base64.h"
#include "foundation/storage/container.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/registry.h"

constinit std::unique_ptr<tClientSettings> gClientSettings;

namespace {

constexpr char cAccountValue[] = "CloudAccount";
constexpr char cUsernameValue[] = "CloudUsername";
constexpr char cPasswordValue[] = "CloudPassword";

constexpr char cMidiKey[] = "MIDI";
constexpr char cBufferSizeValue[] = "FluidBufferSize";
constexpr int cMinBufferSize = 128;

constexpr std::pair<const char*, QString tClientSettings::*> cDeviceValues[] = {
    {"InputDevice", &tClientSettings::MidiInDeviceName},
    {"PitchOutputDevice", &tClientSettings::MidiOutPitchDeviceName},
    {"PercussionOutputDevice", &tClientSettings::MidiOutPercussionDeviceName},
    {"AudioOutputDevice", &tClientSettings::AudioOutputDeviceName},
    {"AudioInputDevice", &tClientSettings::AudioInputDeviceName}};

constexpr tEnumArray<tLatencyCompensateType, const char*> cLatencyValues{
    {"SyncrodelayPitch", "LatencyCompensateBluetooth"}};
constexpr tEnumArray<tLatencyCompensateType, int> cDefaultLatencies{{80, 240}};

/// A password that cannot be encrypted is not stored.
QString SealPassword(const QString& aPassword)
{
    return aPassword.isEmpty() ? QString()
                               : StreamToBase64(tSharedFiles::Encrypt(aPassword.toUtf8()).value_or(QByteArray()));
}

/// What cannot be decrypted is no password, and the user is asked to sign in.
QString UnsealPassword(const QString& aStored)
{
    return QString::fromUtf8(DecryptContainer(Base64ToBytes(aStored).value_or(QByteArray())).value_or(QByteArray()));
}

}  // namespace

bool tClientSettings::Load()
{
    *this = {};
    Guarded("tClientSettings.LoadLocalUser: Error loading data", [this] { LoadCloudDefaults(); });
    LoadMidiDeviceSettings();
    return true;
}

void tClientSettings::LoadCloudDefaults()
{
    const tOSregAccess lKey;
    fCloudDefaultAccount = lKey.ReadString(cAccountValue);
    fCloudDefaultUsername = lKey.ReadString(cUsernameValue);
    fCloudDefaultPassword = UnsealPassword(lKey.ReadString(cPasswordValue));
}

void tClientSettings::SetSaveCloudDefaults(const QString& aAccount, const QString& aUsername, const QString& aPassword)
{
    if (aAccount == fCloudDefaultAccount && aUsername == fCloudDefaultUsername && aPassword == fCloudDefaultPassword)
        return;
    fCloudDefaultAccount = aAccount;
    fCloudDefaultUsername = aUsername;
    fCloudDefaultPassword = aPassword;
    SaveCloudDefaults();
}

void tClientSettings::SaveCloudDefaults() const
{
    Guarded("tClientSettings.SaveCloudDefaults: Error saving data", [this] {
        tOSregAccess().WriteStrings({{cAccountValue, CloudDefaultAccount()},
                                     {cUsernameValue, CloudDefaultUsername()},
                                     {cPasswordValue, SealPassword(fCloudDefaultPassword)}});
    });
}

int tClientSettings::GetLatencyCompensate(tLatencyCompensateType aType) const
{
    return LatencyCompensate[aType] >= 0 ? LatencyCompensate[aType] : GetDefaultLatencyCompensate(aType);
}

int tClientSettings::GetDefaultLatencyCompensate(tLatencyCompensateType aType)
{
    return cDefaultLatencies[aType];
}

int tClientSettings::ResetLatencyCompensate(tLatencyCompensateType aType)
{
    return LatencyCompensate[aType] = GetDefaultLatencyCompensate(aType);
}

void tClientSettings::LoadMidiDeviceSettings()
{
    const tOSregAccess lKey(cMidiKey);
    for (const auto& [lName, lDevice] : cDeviceValues)
        this->*lDevice = lKey.ReadString(lName);
    for (const auto lType : cEnumMembers<tLatencyCompensateType>)
        LatencyCompensate[lType] = lKey.ReadInteger(cLatencyValues[lType]).value_or(cNotSet);
    if (const auto lSize = lKey.ReadInteger(cBufferSizeValue); lSize >= cMinBufferSize)
        FluidBufferSize = *lSize;
}

void tClientSettings::SaveMidiDeviceSettings() const
{
    Guarded("tClientSettings.SaveMidiDeviceSettings", [this] {
        std::vector<std::pair<QString, QString>> lValues;
        for (const auto& [lName, lDevice] : cDeviceValues)
            lValues.emplace_back(lName, this->*lDevice);
        for (const auto lType : cEnumMembers<tLatencyCompensateType>)
            lValues.emplace_back(cLatencyValues[lType], QString::number(LatencyCompensate[lType]));
        if (FluidBufferSize > 0)
            lValues.emplace_back(cBufferSizeValue, QString::number(FluidBufferSize));
        tOSregAccess(cMidiKey).WriteStrings(lValues);
    });
}
