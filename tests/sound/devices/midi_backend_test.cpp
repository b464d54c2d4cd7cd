#include "sound/devices/rt_midi_backend.h"

#include "foundation/system/paths.h"
#include "music/lists/voice_list.h"
#include "music/voices/voice_text.h"
#include "sound/devices/sound_fonts.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "sound/midi/ports/sf2_midi_out.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/sound/sound_servers.h"

#include <QScopeGuard>
#include <gmock/gmock.h>

#include <complex>
#include <numbers>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

constexpr int cRate = 44100;

QString DefaultSoundFont()
{
    return gPath.ProgramFolder() + "Soundfonts/FluidR3 GM Kelvorane.sf2";
}

double Amplitude(std::span<const float> aSamples, double aFrequency)
{
    std::complex<double> lSum;
    for (std::size_t lIndex = 0; lIndex < aSamples.size(); ++lIndex)
        lSum += std::polar(1.0, 2 * std::numbers::pi * aFrequency * lIndex / cRate) * double{aSamples[lIndex]};
    return std::abs(lSum) / aSamples.size();
}

/// The strongest whole frequency from 400 to 520 Hz, in the next half second.
int RenderedFrequency(tSoundFonts& aSynth)
{
    std::vector<std::int16_t> lStereo(cRate);
    aSynth.Render(lStereo);
    std::vector<float> lMono;
    for (std::size_t lFrame = 0; lFrame < lStereo.size(); lFrame += 2)
        lMono.push_back(static_cast<float>(lStereo[lFrame] + lStereo[lFrame + 1]));
    std::pair<double, int> lPeak;
    for (int lFrequency = 400; lFrequency < 520; ++lFrequency)
        lPeak = std::max(lPeak, {Amplitude(lMono, lFrequency), lFrequency});
    return lPeak.second;
}

/// The real devices, as the program has them after its start.
struct tRealMidi {
    tRealMidi()
    {
        Devices.Output().SetUserChosenPitchDevice({});
        Devices.Output().SetUserChosenPercussionDevice({});
    }

    const std::unique_ptr<iMidiBackend> Backend = CreateRtMidiBackend();
    tMidiDevices Devices{*Backend, gPath.ProgramFolder()};
    tProfiles Profiles;
    tMidiPlayer Player{Devices.Output(), Profiles};
};

TEST(SoundFonts, Note69SoundsAt440HzAlsoAfterReopening)
{
    tSoundFonts lSynth(tSoundFonts::tOutput::soOffline);
    ASSERT_TRUE(lSynth.Open());
    tSF2MidiOut lDevice(lSynth, DefaultSoundFont(), tMidiOutType::mtSoundFontDefault);
    ASSERT_TRUE(lDevice.Open());
    EXPECT_EQ(lSynth.LoadSoundFont(DefaultSoundFont()), 0);
    lDevice.NoteOn(0, 69, 100);
    EXPECT_NEAR(RenderedFrequency(lSynth), 440, 1);

    EXPECT_TRUE(lDevice.Close());
    EXPECT_EQ(lDevice.InstrumentNameByProgram(40), "40 - Violin");
    EXPECT_EQ(lDevice.ListInstruments(0).size(), 128U);
    EXPECT_EQ(lDevice.ListBanks().back(), 128);

    ASSERT_TRUE(lDevice.Open());
    lDevice.ProgramSelect(1, 0, 1);
    lDevice.PitchBend(1, 127, 127);
    lDevice.NoteOn(1, 69, 127);
    EXPECT_NEAR(RenderedFrequency(lSynth), 494, 2) << "a whole tone up";

    const std::optional<tSynthProgram> lPiano = lSynth.GetProgram(1);
    ASSERT_TRUE(lPiano);
    EXPECT_GT(lPiano->SFontID, 0);
    EXPECT_EQ(lPiano->BankNum, 0);
    EXPECT_EQ(lPiano->PresetNum, 1);
    EXPECT_EQ(lSynth.GetProgram(9)->BankNum, 128);
    EXPECT_EQ(lSynth.GetProgram(99), std::nullopt);
    EXPECT_EQ(tSoundFonts().GetProgram(0), std::nullopt) << "not opened";
}

TEST(SoundFonts, KeepTheSettingsThatTheLibraryTakesAndPlayWithoutADevice)
{
    tSoundFonts lSynth(tSoundFonts::tOutput::soOffline);
    EXPECT_EQ(lSynth.AudioPeriods(), 8);
    EXPECT_EQ(lSynth.SampleRate(), cRate);
    EXPECT_DOUBLE_EQ(lSynth.SynthGain(), 0.9);
    // Beyond the library's limits the value before stays.
    lSynth.SetAudioPeriods(1);
    lSynth.SetSynthGain(20);
    EXPECT_EQ(lSynth.AudioPeriods(), 8);
    EXPECT_DOUBLE_EQ(lSynth.SynthGain(), 0.9);
    lSynth.SetSynthGain(0.5);
    EXPECT_DOUBLE_EQ(lSynth.SynthGain(), 0.5);
    EXPECT_EQ(lSynth.GetSoundFontCount(), 0);

    ASSERT_TRUE(lSynth.Open());
    ASSERT_GT(lSynth.LoadSoundFont(DefaultSoundFont()), 0);
    EXPECT_TRUE(lSynth.UnloadSoundFont(DefaultSoundFont()));
    EXPECT_EQ(lSynth.GetSoundFontCount(), 1) << "its instruments are still listed";
    lSynth.ProgramChange(2, 0);
    lSynth.PitchBend(2, 8192 + 4096);
    lSynth.NoteOn(2, 69, 127);
    EXPECT_NEAR(RenderedFrequency(lSynth), 466, 2) << "a semitone up";
    lSynth.NoteOff(2, 69);

    lSynth.Close();
    EXPECT_EQ(lSynth.GetSoundFontCount(), 0);
    EXPECT_EQ(lSynth.GetProgram(2), std::nullopt);
    EXPECT_EQ(lSynth.LoadSoundFont(DefaultSoundFont()), 0) << "no synthesizer to load it into";
}

TEST(SoundFonts, AFileThatIsMissingOrRefusedDoesNotOpen)
{
    tSoundFonts lSynth(tSoundFonts::tOutput::soOffline);
    lSynth.Open();
    for (const QString& lFile : {TestPath("missing.sf2"), WriteTestFile(TestPath("damaged.sf2"), "RIFF and no more")}) {
        tSF2MidiOut lDevice(lSynth, lFile, tMidiOutType::mtSoundFont);
        EXPECT_FALSE(lDevice.Open());
        EXPECT_THAT(lDevice.ListBanks(), IsEmpty());
        EXPECT_EQ(lDevice.InstrumentNameByProgram(0), "0 - Piano 1");
    }
}

TEST(SoundFonts, OneDamagedBehindItsHeaderIsReportedOnceLoadedAndListsNothing)
{
    tSoundFonts lSynth(tSoundFonts::tOutput::soOffline);
    lSynth.Open();
    const QString lFile = WriteTestFile(TestPath("cut.sf2"), QByteArray("RIFF\x20\0\0\0sfbkLIST and then nothing", 33));
    ExpectReport("damaged SoundFont");
    tSF2MidiOut lDevice(lSynth, lFile, tMidiOutType::mtSoundFont);
    // The file is read after the start; until then it counts as open.
    EXPECT_TRUE(lDevice.Open());
    EXPECT_THAT(lDevice.ListBanks(), IsEmpty());
    lDevice.NoteOn(0, 69, 100);
    lDevice.ProgramSelect(0, 0, 1);
}

TEST(RtMidiBackend, OffersOtherProgramsPortsUnderLastingNames)
{
    using testing::_;
    EXPECT_THAT(UsableMidiPorts({"Midi Through:Midi Through Port-0 14:0", "Kelvorane:Output 129:0",
                                 "Stage Piano:MIDI 1 20:0", "Kelvorane-01:Input", "FLUID Synth (71):Input 128:0"}),
                ElementsAre(FieldsAre(_, 2, "Stage Piano:MIDI 1", false),
                            FieldsAre(_, 4, "FLUID Synth (71):Input", true),
                            FieldsAre(_, 0, "Midi Through:Midi Through Port-0", false)));
}

TEST(RtMidiBackend, PlaysEveryBeatWithoutASoundServer)
{
    const QByteArray lServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + TestPath("no-server").toUtf8());
    const QScopeGuard lRestore(
        [&] { lServer.isEmpty() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", lServer); });
    tRealMidi lMidi;
    ASSERT_NE(lMidi.Devices.Output().PitchDevice(), nullptr);
    EXPECT_EQ(lMidi.Devices.Output().PitchDevice()->DeviceType(), tMidiOutType::mtSoundFontDefault);
    EXPECT_EQ(lMidi.Devices.Output().PercussionDevice(), lMidi.Devices.Output().PitchDevice());

    std::vector<int> lBeats;
    lMidi.Player.BufferPlayer().SetOnPlayerCallback(
        [&](std::uint64_t aWord, int) { lBeats.push_back(tPlayerBeat::Unpack(aWord).CurrentBeat); });
    tVoiceListStaff lPiece;
    lPiece.Add(MakeVoice("C4/2 E4"));
    lMidi.Player.AddVoiceList(lPiece);
    lMidi.Player.PlayBuffer(true);
    TestClock().Advance(3000);
    EXPECT_THAT(lBeats, ElementsAre(1, 2, 3, 4, cBeatFinished));
}

TEST_F(SoundServers, AChordIsHeardOnTheLoudspeakersAfterTheBufferSizeHasChanged)
{
    tRealMidi lMidi;
    iSoundFonts& lSynth = *lMidi.Devices.SoundFonts();
    const QString lStream = Run("pactl list short sink-inputs");
    lSynth.SetAudioPeriodSize(64);
    EXPECT_EQ(lSynth.AudioPeriodSize(), 256);
    EXPECT_EQ(Run("pactl list short sink-inputs"), lStream);
    lSynth.SetAudioPeriodSize(512);
    const QString lReopened = Run("pactl list short sink-inputs");
    EXPECT_NE(lReopened, lStream);
    // Heard through a generous buffer: while a busy machine holds up the test process for longer than the buffer
    // lasts, the loudspeakers fall silent, and their gaps smear the chord's tones into the notes between them.
    lSynth.SetAudioPeriodSize(2048);
    EXPECT_EQ(lSynth.AudioPeriodSize(), 2048);
    EXPECT_NE(Run("pactl list short sink-inputs"), lReopened);

    const auto lHeard = Hear(0.5, [&] { lMidi.Player.PlaySingleChord(ParseNotes("C4 E4 G4")); });
    ASSERT_GE(lHeard.size(), cRate / 2);
    const double lBetween = std::max(Amplitude(lHeard, 293.66), Amplitude(lHeard, 349.23));
    for (const double lFrequency : {261.63, 329.63, 392.0})
        EXPECT_GT(Amplitude(lHeard, lFrequency), 5 * lBetween) << lFrequency;
}

TEST_F(SoundServers, NotesComeInThroughOnePortAndLeaveThroughAnother)
{
    // Declared before the devices: their player still delivers what has come in while it closes.
    std::vector<int> lKeys;
    tRealMidi lMidi;
    QProcess lKeyboard, lMonitor;
    const QScopeGuard lStop([&] {
        for (QProcess* lProcess : {&lKeyboard, &lMonitor}) {
            lProcess->terminate();
            lProcess->waitForFinished();
        }
    });
    lKeyboard.startCommand("jack_midiseq keyboard 4410 0 65 2000");
    lMonitor.startCommand("stdbuf -oL jack_midi_dump monitor");
    tMidiInList& lInputs = lMidi.Devices.Input();
    tMidiOutList& lOutputs = lMidi.Devices.Output();
    lOutputs.SetUserChosenPitchDevice("monitor:input");
    lInputs.Start(1);

    lInputs.SetOnMidiShortEvent([&](tMidiData aEvent) { lKeys.push_back(aEvent.GetNote()); });
    // A port is listed a moment before its program lets it be connected.
    AllowReport("opening Midi");
    ASSERT_TRUE(TestClock().AwaitThreads([&] {
        lMidi.Devices.DoDevicesChanged();
        return !lKeys.empty() && lOutputs.PitchDevice()->DeviceName() == "monitor:input"
               && lOutputs.PitchDevice()->Opened();
    }));
    EXPECT_EQ(lKeys.front(), 65);
    EXPECT_THAT(lInputs.ListDevices(), ElementsAre("keyboard:out"));

    lOutputs.PitchDevice()->ProgramChange(0, 5);
    lMidi.Player.NoteOn(ParseNote("A4").get());
    QString lDump;
    EXPECT_TRUE(TestClock().AwaitThreads([&] { return (lDump += lMonitor.readAll()).contains("90 45 5f"); }));
    EXPECT_TRUE(lDump.contains("c0 05") && !lDump.contains("c0 05 00")) << lDump.toStdString();
}

}  // namespace
