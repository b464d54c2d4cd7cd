#include "sound/midi/midi_devices.h"

#include "sound/midi/ports/sf2_midi_out.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/sound/test_midi.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using enum tMidiCommand;
using enum tMidiDirection;
using enum tMidiOutDevice;

namespace {

constexpr char cSynth[] = "FluidR3 GM Kelvorane";

class MidiDevices : public testing::Test {
protected:
    void Plug(tMidiDirection aDirection, const QStringList& aNames)
    {
        fMidi.Ports.SetPorts(aDirection, aNames);
        tFakeMidi::AwaitPoll();
    }

    std::vector<tMidiData> TakeSent()
    {
        std::vector<tMidiData> lMessages;
        for (const tSentMidi& lSent : fMidi.Ports.Sent())
            lMessages.push_back(lSent.Message);
        fMidi.Ports.ClearSent();
        return lMessages;
    }

    tTestMidi fMidi{{"A", "B"}};
    tMidiOutList& fOut = gMidiDevices->Output();
    tMidiInList& fIn = gMidiDevices->Input();
};

TEST_F(MidiDevices, AnOutputIsOpenWhileItHasARole)
{
    EXPECT_THAT(fOut.ListDevices(), ElementsAre(cSynth, "A", "B"));
    EXPECT_THAT(fOut.ListSoundFonts(), ElementsAre(cSynth));
    const tMidiOutPtr lSynth = fOut.PitchDevice();
    EXPECT_EQ(lSynth->DeviceID(), 1001);
    QStringList lEvents;
    fOut.SetOnDeviceOpen([&](tMidiOut& aDevice) { lEvents.append("+" + aDevice.DeviceName()); });
    fOut.SetOnDeviceClose([&](tMidiOut& aDevice) { lEvents.append("-" + aDevice.DeviceName()); });

    fOut.SetUserChosenPercussionDevice("B");
    EXPECT_TRUE(lSynth->Opened());
    fOut.SetUserChosenPitchDevice("A");
    EXPECT_FALSE(lSynth->Opened());
    fOut.SetUserChosenPitchDevice("Gone");
    EXPECT_EQ(fOut.PitchDevice(), lSynth);

    fMidi.Ports.SetBusy({"A"});
    ExpectReport("SetPercussionDevice: error opening Midi device: A");
    fOut.SetUserChosenPercussionDevice("A");
    EXPECT_EQ(fOut.PercussionDevice(), lSynth);
    EXPECT_THAT(lEvents, ElementsAre("+B", "+A", "-A", QString("+") + cSynth, "-B"));

    // A SoundFont of the user's own comes after the ports.
    fOut.Add(
        std::make_shared<tSF2MidiOut>(*gMidiDevices->SoundFonts(), "Soundfonts/Own.sf2", tMidiOutType::mtSoundFont));
    EXPECT_THAT(fOut.ListSoundFonts(), ElementsAre(cSynth, "Own"));
}

TEST_F(MidiDevices, TheChosenOutputIsFollowedAsPortsComeAndGo)
{
    int lChanges = 0;
    gMidiDevices->SetOnDevicesChanged([&] { ++lChanges; });
    fOut.SetUserChosenPitchDevice("B");
    const tMidiOutPtr lPort = fOut.PitchDevice();
    tFakeMidi::AwaitPoll();
    EXPECT_EQ(lChanges, 0);

    Plug(mdOutput, {"B", "A", "B"});
    EXPECT_THAT(fOut.ListDevices(), ElementsAre(cSynth, "B", "A", "B"));
    EXPECT_EQ(fOut.PitchDevice(), lPort);
    EXPECT_EQ(lPort->DeviceIndex(), 0);
    EXPECT_NE(fOut.Devices()[3], lPort);

    Plug(mdOutput, {"A"});
    EXPECT_EQ(fOut.PitchDevice()->DeviceName(), cSynth);
    lPort->NoteOn(0, 60, 100);
    EXPECT_THAT(TakeSent(), IsEmpty());

    Plug(mdOutput, {"A", "B"});
    EXPECT_EQ(fOut.PitchDevice()->DeviceName(), "B");
    EXPECT_EQ(lChanges, 3);
}

TEST(MidiDevicesAtStartUp, UseTheReducedSoundFontOrNone)
{
    tFakeMidi lPorts;
    lPorts.SetPorts(mdOutput, {"A"});
    {
        ExpectReport("Soundfont FluidR3 GM Kelvorane not found");
        tMidiDevices lDevices(lPorts, TestPath());
        EXPECT_FALSE(lDevices.Output().UpdateDevices());
        lPorts.SetPorts(mdOutput, {"B", "A"});
        EXPECT_TRUE(lDevices.Output().UpdateDevices());
        EXPECT_THAT(lDevices.Output().ListDevices(), ElementsAre("B", "A"));
        lPorts.SetPorts(mdOutput, {});
        EXPECT_TRUE(lDevices.Output().UpdateDevices());
        EXPECT_EQ(lDevices.Output().PitchDevice(), nullptr);
    }
    WriteTestFile(TestPath("Soundfonts/FluidR3 Kelvorane.sf2"));
    tMidiDevices lDevices(lPorts, TestPath());
    EXPECT_EQ(lDevices.DefaultSynthName(), "FluidR3 Kelvorane");
    EXPECT_TRUE(lDevices.Output().Devices().at(0)->IsReducedDefaultSoundfont());
    EXPECT_FALSE(tSF2MidiOut::IsReducedDefaultSoundfont(QString("Soundfonts/") + cSynth + ".sf2"));
}

TEST_F(MidiDevices, APortSendsBanksVolumesAndControllersAndSilencesWhatSounds)
{
    fOut.SetUserChosenPitchDevice("A");
    tMidiOut& lPort = *fOut.PitchDevice();
    lPort.ProgramSelect(1, 128, 5);
    lPort.KeyPressure(2, 60, 30);
    lPort.ChannelPressure(3, 40);
    lPort.PitchBend(1, 64 + 128, 3 + 256);
    EXPECT_THAT(TakeSent(), ElementsAre(tMidiData(0xB1, 32, 0), tMidiData(0xB1, 0, 1), tMidiData(0xC1, 5, 0),
                                        tMidiData(0xA2, 60, 30), tMidiData(0xD3, 40, 0), tMidiData(0xE1, 3, 64)));
    for (const auto& [lPercent, lKept, lValue] : {std::tuple{0, 0, 0}, {10, 10, 13}, {50, 50, 64}, {250, 100, 127}}) {
        lPort.SetVolume(lPercent);
        EXPECT_EQ(lPort.Volume(), lKept);
        const std::vector<tMidiData> lSent = TakeSent();
        ASSERT_EQ(lSent.size(), 16U);
        EXPECT_EQ(lSent.front(), tMidiData(0xB0, 7, lValue));
        EXPECT_EQ(lSent.back(), tMidiData(0xBF, 7, lValue));
    }

    lPort.NoteOn(9, 127, 0);
    lPort.NoteOn(0, 60, 90);
    lPort.NoteOn(0, 62, 90);
    lPort.NoteOff(0, 62);
    TakeSent();
    for (const int lTone : {64, 128, -1})
        lPort.MidiSendNoteOn(0, lTone, 90);
    lPort.MidiSendNoteOff(0, 60);
    EXPECT_THAT(TakeSent(), IsEmpty()) << "only booked";
    lPort.Close();
    EXPECT_THAT(TakeSent(), ElementsAre(tMidiData(0x80, 64, 0), tMidiData(0x89, 127, 0)));
    lPort.MidiSendNoteOn(1, 50, 90);
    lPort.AllNotesOff();
    EXPECT_THAT(TakeSent(), IsEmpty()) << "closed";
}

TEST_F(MidiDevices, TheRolesTakeNotesProgramsAndResets)
{
    fOut.SetUserChosenPitchDevice("A");
    fOut.SetUserChosenPercussionDevice("B");
    TakeSent();
    const tInstrumentSoundV6 lDrum{9, 5, 110, 39, 128};
    fOut.ProgramSelect(modPercussion, lDrum);
    fOut.NoteOn(modPercussion, lDrum);
    fOut.NoteOff(modPercussion, 39);
    fOut.NoteOn(modPitch, 2, 60, 80);
    fOut.NoteOff(modPitch, 2, 60);
    fOut.ProgramChange(modPitch, 0, 7);
    fOut.ProgramSelect(modPitch, 1, 0, 8);
    std::vector<tSentMidi> lSent = fMidi.Ports.Sent();
    std::vector<std::pair<QString, tMidiData>> lToDevices;
    for (const tSentMidi& lMessage : lSent)
        lToDevices.emplace_back(lMessage.Device, lMessage.Message);
    EXPECT_THAT(lToDevices, ElementsAre(std::pair{"B", tMidiData(0xB9, 32, 0)}, std::pair{"B", tMidiData(0xB9, 0, 1)},
                                        std::pair{"B", tMidiData(0xC9, 5, 0)}, std::pair{"B", tMidiData(0x99, 39, 110)},
                                        std::pair{"B", tMidiData(0x89, 39, 0)}, std::pair{"A", tMidiData(0x92, 60, 80)},
                                        std::pair{"A", tMidiData(0x82, 60, 0)}, std::pair{"A", tMidiData(0xC0, 7, 0)},
                                        std::pair{"A", tMidiData(0xB1, 32, 0)}, std::pair{"A", tMidiData(0xB1, 0, 0)},
                                        std::pair{"A", tMidiData(0xC1, 8, 0)}));

    // A device with both roles is reset once.
    for (const QString lPercussion : {"B", "A"}) {
        fOut.SetUserChosenPercussionDevice(lPercussion);
        TakeSent();
        fOut.ResetControllers();
        const std::vector<tMidiData> lResets = TakeSent();
        EXPECT_EQ(lResets.size(), lPercussion == "A" ? 16U : 32U);
        EXPECT_EQ(lResets.at(15), tMidiData(0xBF, 121, 0));
    }
}

TEST_F(MidiDevices, TheProfilesReachThePitchOutputAndItsInstruments)
{
    EXPECT_EQ(gProfiles->Piano()->GetInstrumentList().at(0).Name, "0 - Grand Piano");
    EXPECT_EQ(fOut.PitchDevice()->InstrumentNameByProgram(127), "127 - Gun Shot");

    fOut.SetUserChosenPitchDevice("B");
    gProfiles->Strings()->SendMidiProgramChange();
    EXPECT_EQ(fMidi.Ports.Sent().at(0).Device, "B");
    EXPECT_THAT(TakeSent(), ElementsAre(tMidiData(0xC1, 24, 0)));
    EXPECT_EQ(gProfiles->Piano()->GetInstrumentList().at(40), (tMidiInstrumentName{"40 - Violin", 40}));
    EXPECT_EQ(gProfiles->Metronome()->GetInstrumentList().size(), 1U);
    EXPECT_EQ(fOut.PitchDevice()->InstrumentNameByProgram(128), "");
}

TEST_F(MidiDevices, AStartedInputPassesOnNotesControllersAndPrograms)
{
    std::vector<tMidiData> lReceived;
    fIn.SetOnMidiShortEvent([&](tMidiData aEvent) { lReceived.push_back(aEvent); });
    fIn.SetUserChosenDevice("Gone");
    fIn.Start(7);
    EXPECT_EQ(gMidiInIndex, 7);
    for (const int lStatus : {0x40, 0x99, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF8, 0xFE})
        fMidi.Ports.Receive({lStatus, 64, 0});
    EXPECT_THAT(lReceived, IsEmpty());

    fIn.Stop();
    fMidi.Ports.PressKey(60);
    TestClock().RunPending();
    EXPECT_THAT(lReceived, ElementsAre(tMidiData(0x89, 64, 0), tMidiData(0xB0, 64, 0), tMidiData(0xC0, 64, 0)));
    EXPECT_TRUE(fMidi.Ports.IsInputOpen());
    EXPECT_EQ(gMidiInIndex, 0);
}

TEST_F(MidiDevices, ARunningInputMovesToTheChosenPortAndBack)
{
    fIn.SetUserChosenDevice("Piano");
    fIn.Start(3);
    const std::pair<QStringList, QString> lSteps[]{
        {{"Pads", "Keyboard"}, "Keyboard"}, {{"Keyboard", "Piano"}, "Piano"}, {{}, {}}, {{"Pads"}, "Pads"}};
    for (const auto& [lPorts, lInUse] : lSteps) {
        Plug(mdInput, lPorts);
        for (const QString& lPort : lPorts)
            EXPECT_EQ(fMidi.Ports.IsInputOpen(lPort), lPort == lInUse);
        EXPECT_EQ(fIn.SelectedDevice() && fIn.SelectedDevice()->Started(), !lPorts.isEmpty());
        EXPECT_EQ(gMidiInIndex, 3);
    }

    fMidi.Ports.SetBusy({"Piano"});
    ExpectReport("tMidiIn.Open");
    ExpectReport("Error opening Midi input device: Piano");
    Plug(mdInput, {"Piano"});
    EXPECT_EQ(TestDialogs().Shown.size(), 1U);
}

TEST_F(MidiDevices, HeldKeysAndPedalsAreRemembered)
{
    for (const int lKey : {67, 60, 64, 60, 72})
        fIn.AddNotesOn(lKey);
    fIn.RemoveNotesOn(64);
    fIn.RemoveNotesOn(1);
    EXPECT_THAT(fIn.MidiNotesOn(), ElementsAre(60, 60, 67));
    for (int lCount = 0; lCount < 200; ++lCount)
        fIn.AddNotesOn(50);
    EXPECT_EQ(fIn.MidiNotesOnCount(), 128);

    std::vector<bool> lPressed;
    for (const int lValue : {127, 64, 63, 64})
        lPressed.push_back(fIn.SetMidiCtrlsOn(64, lValue));
    EXPECT_THAT(lPressed, ElementsAre(true, false, false, true));
    EXPECT_FALSE(fIn.SetMidiCtrlsOn(128, 127));
    EXPECT_TRUE(fIn.SetMidiCtrlsOn(127, 100));
    EXPECT_FALSE(fIn.SetMidiCtrlsOn(66, 10));
    EXPECT_EQ(fIn.MidiCtrlsOn().count(), 2U);
    EXPECT_TRUE(fIn.MidiCtrlsOn()[64] && fIn.MidiCtrlsOn()[127]);
}

}  // namespace
