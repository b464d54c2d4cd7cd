#include "foundation/system/contact.h"
#include "foundation/system/developer_settings.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "foundation/system/registry.h"
#include "foundation/system/shell.h"
#include "foundation/system/version.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QFile>
#include <QSysInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

void SetAddress(const QString& aName, const QString& aValue)
{
    tOSregAccess(cAddressesKey).WriteString(aName, aValue);
}

}  // namespace

TEST(Registry, KeepsValuesByKeyInAPrivateFile)
{
    const tOSregAccess lMidi("MIDI");
    lMidi.WriteString("InputDevice", "@Keys, 1 ");
    lMidi.WriteInteger("FluidBufferSize", -512);
    EXPECT_EQ(lMidi.ReadString("InputDevice"), "@Keys, 1 ");
    EXPECT_EQ(lMidi.ReadInteger("FluidBufferSize"), -512);
    EXPECT_EQ(lMidi.ReadInteger("InputDevice"), std::nullopt);
    EXPECT_EQ(tOSregAccess().ReadString("InputDevice", "none"), "none");
    EXPECT_FALSE(QFile::permissions(gPath.RegistryFile()) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Registry, StoresSeveralValuesInOneWriteAndNoneThatItHoldsAlready)
{
    const tOSregAccess lMidi("MIDI");
    lMidi.WriteStrings({{"InputDevice", "Keys"}, {"AudioInputDevice", ""}, {"SyncrodelayPitch", "80"}});
    // A replacement of the file drops this comment
    const QString lFile = gPath.RegistryFile();
    WriteTestFile(lFile, ReadTestFile(lFile) + "; untouched\n");

    lMidi.WriteStrings({{"InputDevice", "Keys"}, {"AudioInputDevice", ""}});
    lMidi.WriteInteger("SyncrodelayPitch", 80);
    EXPECT_TRUE(ReadTestFile(lFile).contains("; untouched"));

    lMidi.WriteStrings({{"InputDevice", "Keys"}, {"AudioInputDevice", "Microphone"}, {"AudioOutputDevice", ""}});
    EXPECT_FALSE(ReadTestFile(lFile).contains("; untouched"));
    EXPECT_EQ(lMidi.ReadString("AudioInputDevice"), "Microphone");
    EXPECT_EQ(lMidi.ReadString("AudioOutputDevice", "none"), "");
    EXPECT_EQ(lMidi.ReadInteger("SyncrodelayPitch"), 80);
    EXPECT_FALSE(QFile::permissions(lFile) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Contact, EveryAddressShipsEmpty)
{
    for (const tContactKind lKind : cEnumMembers<tContactKind>)
        EXPECT_EQ(gContactInfo.FeedbackAddress(lKind), "");
    EXPECT_EQ(gContactInfo.UrlCloudServerFront() + gContactInfo.UrlKelvoraneCloudApi() + gContactInfo.UrlWebSite("/a")
                  + gContactInfo.UrlAnalytics("/g/collect"),
              "");
}

TEST(Contact, PrefersTheRegionThenTheLanguage)
{
    SetAddress("WebSite", "example.org/");
    SetAddress("Support", "/support");
    EXPECT_EQ(gContactInfo.FeedbackAddress(tContactKind::Support), "https://example.org/support");
    SetAddress("Support.en", "help@example.org");
    SetAddress("Support.China", "cn.example.org");
    SetAddress("CloudServer", "http://localhost:8080");
    SetAddress("CloudServer.China", "cn.example.org");
    EXPECT_EQ(gContactInfo.FeedbackAddress(tContactKind::Support), "help@example.org");
    EXPECT_EQ(gContactInfo.UrlKelvoraneCloudApi(), "http://localhost:8080/api/1.2");

    gContactInfo.SetInsideFirewallChina(true);
    EXPECT_EQ(gContactInfo.FeedbackAddress(tContactKind::Support), "https://cn.example.org");
    EXPECT_EQ(gContactInfo.UrlKelvoraneCloudApi(), "https://cn.example.org/api/1.2");
}

TEST(Shell, OpensDocumentsButOnlyWebLinksFromTexts)
{
    EXPECT_FALSE(OSOpenDocument(""));
    for (const char* lLink : {"file:///etc/passwd", "/bin/sh", "smb://host/share", ""})
        EXPECT_FALSE(OSOpenWebLink(lLink)) << lLink;
    EXPECT_EQ(TestDialogs().Shown.size(), 1u);  // for the empty address

    EXPECT_TRUE(OSOpenDocument("/reports/C# minor.html"));
    EXPECT_TRUE(OSOpenWebLink("HTTPS://example.org/?a=1&b=2"));
    EXPECT_EQ(TestDialogs().Opened, (QStringList{"file:///reports/C%23%20minor.html", "https://example.org/?a=1&b=2"}));
}

TEST(Shell, TellsTheUserWhatItCouldNotOpen)
{
    SetOpenDocumentHandler([](const QUrl&) { return false; });
    EXPECT_FALSE(OSOpenDocument("/tmp/Kelvorane/Shortcuts.html"));
    EXPECT_FALSE(OSOpenDocument("https://example.org/update.html"));  // whose callers give the address themselves
    const QByteArray lPath = qgetenv("PATH");
    qputenv("PATH", TestPath().toLocal8Bit());
    EXPECT_FALSE(OSOpenSoundControlPanel());
    qputenv("PATH", lPath);
    SetOpenDocumentHandler([](const QUrl& aUrl) {
        TestDialogs().Opened << aUrl.toString(QUrl::FullyEncoded);
        return true;
    });

    ASSERT_EQ(TestDialogs().Shown.size(), 2U);
    EXPECT_TRUE(TestDialogs().Shown[0].Text.endsWith("\r\n/tmp/Kelvorane/Shortcuts.html"));
    EXPECT_TRUE(TestDialogs().Shown[1].Text.startsWith("No program for the sound settings"));
}

TEST(Shell, ComposesTheFeedbackMail)
{
    SetAddress("Feedback", "feedback@example.org");
    ASSERT_TRUE(OSSendFeedbackMail());
    EXPECT_TRUE(TestDialogs().Opened.last().startsWith(
        "mailto:feedback@example.org?subject=Kelvorane%20feedback&body=%0D%0A%0D%0AKelvorane%207."));
}

TEST(DeveloperSettings, ChosenFlagsTakeEffectAtTheNextStart)
{
    using enum tDeveloperFlag;
    const QString lFileName =
        WriteTestFile(gPath.DeveloperSettingsFile(), "UseSamplerate48000=true\r\nUseDX=yes\r\nOther=true");
    tDeveloperSettings lSettings;
    lSettings.LoadFromFile();
    EXPECT_TRUE(lSettings.IsActive(UseSamplerate48000));
    EXPECT_FALSE(lSettings.IsActive(UseDX));
    EXPECT_FALSE(lSettings.FileWouldChange());

    lSettings.SetFlag(UseMeasureLatency, true);
    EXPECT_FALSE(lSettings.IsActive(UseMeasureLatency));
    EXPECT_TRUE(lSettings.FileWouldChange());
    EXPECT_TRUE(lSettings.Save());
    EXPECT_EQ(ReadTestFile(lFileName), "UseMeasureLatency=true\nUseSamplerate48000=true\n");

    EXPECT_TRUE(lSettings.Reset());
    EXPECT_FALSE(lSettings.GetFlag(UseMeasureLatency));
    EXPECT_FALSE(lSettings.Reset());
}

TEST(Version, PacksAndParses)
{
    EXPECT_EQ(tVersionInfo::Parse("7.1.300"), 0x0701012C);
    EXPECT_EQ(VersionIntToStr(0x0701012C), "7.1.300");
    EXPECT_EQ(VersionIntToStr(static_cast<int>(0xFF02FFFFU)), "255.2.65535") << "the top bit is the major's";
    for (const char* lText : {"", "7.1", "7..0", "7.x.0", "7.-1.0"})
        EXPECT_EQ(tVersionInfo::Parse(lText), 0) << lText;
    EXPECT_GE(OSGetProgramVersion().AsInteger(), 0x07010000);
}

TEST(Version, TheSystemIsNamedByItsReleaseNotItsKernel)
{
    if (QSysInfo::productType() == "unknown")
        GTEST_SKIP() << "this system does not name itself";
    EXPECT_EQ(OSVersionStr(), QSysInfo::prettyProductName());
}
