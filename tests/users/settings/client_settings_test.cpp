#include "users/settings/client_settings.h"

#include "foundation/system/paths.h"
#include "foundation/system/registry.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <gtest/gtest.h>

using enum tLatencyCompensateType;

namespace {

tClientSettings Loaded()
{
    tClientSettings lSettings;
    lSettings.Load();
    return lSettings;
}

TEST(ClientSettings, TheSignInIsRememberedWithoutAReadablePassword)
{
    tClientSettings lSettings;
    lSettings.SetSaveCloudDefaults("School", "Ann", "Sécret, really");
    EXPECT_EQ(lSettings.CloudDefaultUsernameGUI(), "Ann");

    EXPECT_EQ(Loaded().CloudDefaultAccountGUI(), "school");
    EXPECT_EQ(Loaded().CloudDefaultUsername(), "ann");
    EXPECT_EQ(Loaded().CloudDefaultPassword(), "Sécret, really");
    EXPECT_FALSE(ReadTestFile(gPath.RegistryFile()).contains("really"));
    EXPECT_FALSE(QByteArray::fromBase64(tOSregAccess().ReadString("CloudPassword").toLatin1()).contains("really"));

    lSettings.SetSaveCloudDefaults("School", "Ann", {});
    EXPECT_EQ(tOSregAccess().ReadString("CloudPassword"), "");
    tOSregAccess().WriteString("CloudPassword", "garbled!");
    EXPECT_EQ(Loaded().CloudDefaultPassword(), "");
}

TEST(ClientSettings, DevicesAndLatenciesAreRemembered)
{
    tClientSettings lSettings;
    lSettings.MidiOutPercussionDeviceName = "Drums, port 1";
    lSettings.AudioInputDeviceName = "Microphone";
    lSettings.LatencyCompensate[lctBuiltin] = 0;
    lSettings.FluidBufferSize = 128;
    lSettings.SaveMidiDeviceSettings();

    const tClientSettings lLoaded = Loaded();
    EXPECT_EQ(lLoaded.MidiOutPercussionDeviceName, "Drums, port 1");
    EXPECT_EQ(lLoaded.AudioInputDeviceName, "Microphone");
    EXPECT_EQ(lLoaded.MidiInDeviceName, "");
    EXPECT_EQ(lLoaded.GetLatencyCompensate(lctBuiltin), 0);
    EXPECT_EQ(lLoaded.GetLatencyCompensate(lctBluetooth), 240);
    EXPECT_EQ(lLoaded.FluidBufferSize, 128);

    tOSregAccess("MIDI").WriteInteger("FluidBufferSize", 64);
    tOSregAccess("MIDI").WriteString("SyncrodelayPitch", "soon");
    EXPECT_EQ(Loaded().FluidBufferSize, tClientSettings::cNotSet);
    EXPECT_EQ(Loaded().GetLatencyCompensate(lctBuiltin), 80);
}

}  // namespace
