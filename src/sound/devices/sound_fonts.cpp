#include "sound/devices/sound_fonts.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"
#include "sound/audio/audio_def.h"

#include <QFile>
#include <QFileInfo>
#include <fluidsynth.h>

#include <set>

namespace {

constexpr int cAudioPeriods = 8;
constexpr int cSmallestPeriodSize = 128;
constexpr double cSynthGain = 0.9;
// A small room, heard a little.
constexpr double cReverbDamp = 0.4;
constexpr double cReverbLevel = 0.1;
constexpr double cReverbRoomSize = 0.1;
constexpr double cReverbWidth = 40;

fluid_settings_t* NewSettings()
{
    // Otherwise the library probes every sound system that it knows, and complains of each on stderr.
    const char* lDrivers[]{"pulseaudio", "alsa", nullptr};
    fluid_audio_driver_register(lDrivers);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(
        FLUID_ERR, [](int, const char* aMessage, void*) { LogInfo(QString("FluidSynth: ") + aMessage); }, nullptr);
    return new_fluid_settings();
}

/// The library's PulseAudio driver buffers one period however many are asked for, and crackles whenever the computer
/// is busy. The only way past it is PulseAudio's own variable, which is read when a stream connects.
class tPulseLatency {
public:
    explicit tPulseLatency(int aFrames) : fIsOurs(!qEnvironmentVariableIsSet(cVariable))
    {
        if (fIsOurs)
            qputenv(cVariable, QByteArray::number(aFrames * 1000 / tAudioDef::SampleRate()));
    }
    Q_DISABLE_COPY_MOVE(tPulseLatency)

    ~tPulseLatency()
    {
        if (fIsOurs)
            qunsetenv(cVariable);
    }

private:
    static constexpr char cVariable[] = "PULSE_LATENCY_MSEC";
    const bool fIsOurs;
};

std::vector<fluid_preset_t*> Presets(fluid_synth_t* aSynth, int aSFontID)
{
    std::vector<fluid_preset_t*> lPresets;
    if (fluid_sfont_t* lSoundFont = aSynth ? fluid_synth_get_sfont_by_id(aSynth, aSFontID) : nullptr) {
        fluid_sfont_iteration_start(lSoundFont);
        while (fluid_preset_t* lPreset = fluid_sfont_iteration_next(lSoundFont))
            lPresets.push_back(lPreset);
    }
    return lPresets;
}

}  // namespace

tSoundFonts::tSoundFonts(tOutput aOutput)
    : fOutput(aOutput), fSettings(NewSettings(), &delete_fluid_settings), fSynth(nullptr, &delete_fluid_synth),
      fAudioDriver(nullptr, &delete_fluid_audio_driver)
{
    fluid_settings_t* const lSettings = fSettings.get();
    if (!lSettings) {
        WarnInternal("tSoundFonts.ConfigLibrary: Getting Settings Failed");
        return;
    }
    SetAudioPeriods(cAudioPeriods);
    fluid_settings_setint(lSettings, "audio.period-size", fAudioPeriodSize);
    fluid_settings_setint(lSettings, "synth.dynamic-sample-loading", 1);
    SetSampleRate(tAudioDef::SampleRate());
    SetSynthGain(cSynthGain);
    if (const int lResult = fluid_settings_setint(lSettings, "synth.reverb.active", 1); lResult != FLUID_OK)
        WarnInternal("tSoundFonts.ConfigLibrary: setting \"synth.reverb.active\" Failed, result:%d", lResult);
    SetReverb(cReverbDamp, cReverbLevel, cReverbRoomSize, cReverbWidth);
}

tSoundFonts::~tSoundFonts()
{
    AwaitPresets();
}

void tSoundFonts::AwaitPresets() const
{
    std::shared_future<int> lLoading;
    {
        const std::scoped_lock lLock(fLoadingLock);
        lLoading = fLoading;
    }
    if (lLoading.valid())
        lLoading.wait();
}

bool tSoundFonts::Open()
{
    Close();
    fSynth.reset(fSettings ? new_fluid_synth(fSettings.get()) : nullptr);
    return OpenAudioDriver();
}

void tSoundFonts::Close()
{
    AwaitPresets();
    fAudioDriver.reset();
    fIsRendered = false;
    fLoadedSFonts.clear();
    {
        // The ids of the SoundFonts in the synthesizer before give nothing in the next one.
        const std::scoped_lock lLock(fLoadingLock);
        fSFontIDs.clear();
    }
    fSynth.reset();
}

/// Left to itself the library would take the card from the sound server.
bool tSoundFonts::OpenAudioDriver()
{
    const auto lTry = [this](const char* aDriver) {
        if (fluid_settings_setstr(fSettings.get(), "audio.driver", aDriver) == FLUID_OK)
            fAudioDriver.reset(new_fluid_audio_driver(fSettings.get(), fSynth.get()));
        return fAudioDriver != nullptr;
    };
    fAudioDriver.reset();
    const tPulseLatency lLatency(cAudioPeriods * fAudioPeriodSize);
    // Without a card, ALSA would complain on stderr.
    return fIsRendered = fSynth
                         && (fOutput == tOutput::soOffline || lTry("pulseaudio")
                             || (QFileInfo::exists("/dev/snd") && lTry("alsa")));
}

void tSoundFonts::SetAudioPeriodSize(int aFrames)
{
    const int lFrames = aFrames < cSmallestPeriodSize ? cDefaultAudioPeriodSize : aFrames;
    if (!fSettings || lFrames == fAudioPeriodSize
        || fluid_settings_setint(fSettings.get(), "audio.period-size", lFrames) != FLUID_OK)
        return;
    fAudioPeriodSize = lFrames;
    OpenAudioDriver();
}

namespace {

void PutSetting(fluid_settings_t* aSettings, const char* aName, int aValue)
{
    fluid_settings_setint(aSettings, aName, aValue);
}
void PutSetting(fluid_settings_t* aSettings, const char* aName, double aValue)
{
    fluid_settings_setnum(aSettings, aName, aValue);
}
void GetSetting(fluid_settings_t* aSettings, const char* aName, int& aValue)
{
    fluid_settings_getint(aSettings, aName, &aValue);
}
void GetSetting(fluid_settings_t* aSettings, const char* aName, double& aValue)
{
    fluid_settings_getnum(aSettings, aName, &aValue);
}

/// Writes a setting that differs from aFormer and answers what the library has taken; without settings, aFormer.
template <typename T>
T ChangeSetting(fluid_settings_t* aSettings, const char* aName, T aValue, T aFormer)
{
    T lValue = aFormer;
    if (aSettings && aValue != aFormer) {
        PutSetting(aSettings, aName, aValue);
        GetSetting(aSettings, aName, lValue);
    }
    return lValue;
}

}  // namespace

void tSoundFonts::SetAudioPeriods(int aPeriods)
{
    fAudioPeriods = ChangeSetting(fSettings.get(), "audio.periods", aPeriods, fAudioPeriods);
}

void tSoundFonts::SetSampleRate(double aRate)
{
    fSampleRate = ChangeSetting(fSettings.get(), "synth.sample-rate", aRate, fSampleRate);
}

void tSoundFonts::SetSynthGain(double aGain)
{
    fSynthGain = ChangeSetting(fSettings.get(), "synth.gain", aGain, fSynthGain);
}

void tSoundFonts::SetReverb(double aDamp, double aLevel, double aRoomSize, double aWidth)
{
    if (!fSettings)
        return;
    fluid_settings_setnum(fSettings.get(), "synth.reverb.damp", aDamp);
    fluid_settings_setnum(fSettings.get(), "synth.reverb.level", aLevel);
    fluid_settings_setnum(fSettings.get(), "synth.reverb.room-size", aRoomSize);
    fluid_settings_setnum(fSettings.get(), "synth.reverb.width", aWidth);
}

void tSoundFonts::Render(std::span<std::int16_t> aSamples)
{
    if (fSynth) {
        const int lFrames = static_cast<int>(aSamples.size() / 2);
        fluid_synth_write_s16(fSynth.get(), lFrames, aSamples.data(), 0, 2, aSamples.data(), 1, 2);
    }
}

int tSoundFonts::LoadSoundFont(const QString& aFileName)
{
    if (!fSynth || !OSFileExists(aFileName) || fLoadedSFonts.contains(aFileName))
        return 0;
    const QByteArray lFile = QFile::encodeName(aFileName);
    if (!fluid_is_soundfont(lFile.constData()))
        return FLUID_FAILED;
    const bool lResetPresets = !fLoadedSFonts.isEmpty();
    fLoadedSFonts.append(aFileName);
    const std::scoped_lock lLock(fLoadingLock);
    fLoading = std::async(std::launch::async, [lSynth = fSynth.get(), lFile, lResetPresets, lBefore = fLoading] {
                   if (lBefore.valid())
                       lBefore.wait();
                   const int lID = fluid_synth_sfload(lSynth, lFile.constData(), lResetPresets);
                   if (lID == FLUID_FAILED)
                       WarnInternal("tSoundFonts.LoadSoundFont: damaged SoundFont %s", QFile::decodeName(lFile));
                   else
                       fluid_synth_program_reset(lSynth);
                   return lID;
               }).share();
    const int lSFontID = fNextSFontID++;
    fSFontIDs.emplace(lSFontID, fLoading);
    return lSFontID;
}

int tSoundFonts::SynthSFontID(int aSFontID) const
{
    std::shared_future<int> lLoad;
    {
        const std::scoped_lock lLock(fLoadingLock);
        const auto lFound = fSFontIDs.find(aSFontID);
        if (lFound == fSFontIDs.end())
            return FLUID_FAILED;
        lLoad = lFound->second;
    }
    return lLoad.get();
}

std::vector<int> tSoundFonts::ListBanks(int aSFontID) const
{
    std::set<int> lBanks;
    for (fluid_preset_t* lPreset : Presets(fSynth.get(), SynthSFontID(aSFontID)))
        lBanks.insert(fluid_preset_get_banknum(lPreset));
    return {lBanks.begin(), lBanks.end()};
}

tMidiInstrumentNames tSoundFonts::ListInstruments(int aSFontID, int aBankNum) const
{
    tMidiInstrumentNames lNames;
    for (fluid_preset_t* lPreset : Presets(fSynth.get(), SynthSFontID(aSFontID))) {
        if (const int lProgram = fluid_preset_get_num(lPreset); fluid_preset_get_banknum(lPreset) == aBankNum)
            lNames.push_back({OSFormat("%d - %s", lProgram, fluid_preset_get_name(lPreset)), lProgram});
    }
    return lNames;
}

QString tSoundFonts::InstrumentNameByProgram(int aSFontID, int aBank, int aProgram) const
{
    const tMidiInstrumentNames lNames = ListInstruments(aSFontID, aBank);
    const auto lFound = std::ranges::find(lNames, aProgram, &tMidiInstrumentName::Number);
    return lFound != lNames.end() ? lFound->Name : QString();
}

int tSoundFonts::GetSoundFontCount() const
{
    AwaitPresets();
    return fSynth ? fluid_synth_sfcount(fSynth.get()) : 0;
}

void tSoundFonts::Send(tMidiData aMessage)
{
    const int lChannel = aMessage.GetChannel();
    switch (aMessage.Command()) {
        using enum tMidiCommand;
    case mcNoteOn: NoteOn(lChannel, aMessage.Data1(), aMessage.Data2()); break;
    case mcNoteOff: NoteOff(lChannel, aMessage.Data1()); break;
    case mcControlChange: ControlChange(lChannel, aMessage.Data1(), aMessage.Data2()); break;
    case mcProgramChange: ProgramChange(lChannel, aMessage.Data1()); break;
    case mcPitchBend: PitchBend(lChannel, aMessage.Data1() + cMidiValueCount * aMessage.Data2()); break;
    default: break;
    }
}

void tSoundFonts::NoteOn(int aChannel, int aTone, int aVelocity)
{
    if (!fSynth || !fIsRendered)
        return;
    // A note needs its channel's instrument.
    AwaitPresets();
    fluid_synth_noteon(fSynth.get(), aChannel, aTone, aVelocity);
}

void tSoundFonts::NoteOff(int aChannel, int aTone)
{
    if (fSynth)
        fluid_synth_noteoff(fSynth.get(), aChannel, aTone);
}

void tSoundFonts::ControlChange(int aChannel, int aKey, int aValue)
{
    if (fSynth)
        fluid_synth_cc(fSynth.get(), aChannel, aKey, aValue);
}

void tSoundFonts::PitchBend(int aChannel, int aValue)
{
    if (fSynth)
        fluid_synth_pitch_bend(fSynth.get(), aChannel, aValue);
}

void tSoundFonts::ProgramChange(int aChannel, int aProgram)
{
    if (!fSynth)
        return;
    // The reset of the channels after a SoundFont is read would undo it.
    AwaitPresets();
    fluid_synth_program_change(fSynth.get(), aChannel, aProgram);
}

void tSoundFonts::ProgramSelect(int aChannel, int aSFontID, int aBankNum, int aPresetNum)
{
    const int lSynthSFontID = SynthSFontID(aSFontID);
    AwaitPresets();
    if (fSynth && lSynthSFontID != FLUID_FAILED)
        fluid_synth_program_select(fSynth.get(), aChannel, lSynthSFontID, aBankNum, aPresetNum);
}

std::optional<tSynthProgram> tSoundFonts::GetProgram(int aChannel) const
{
    if (!fSynth)
        return std::nullopt;
    // Until the SoundFonts are read, the channels have not got their instruments.
    AwaitPresets();
    int lSynthSFontID = 0;
    tSynthProgram lProgram{0, 0, 0};
    if (fluid_synth_get_program(fSynth.get(), aChannel, &lSynthSFontID, &lProgram.BankNum, &lProgram.PresetNum)
        != FLUID_OK)
        return std::nullopt;
    const std::scoped_lock lLock(fLoadingLock);
    const auto lOurs =
        std::ranges::find_if(fSFontIDs, [&](const auto& aID) { return aID.second.get() == lSynthSFontID; });
    if (lOurs != fSFontIDs.end())
        lProgram.SFontID = lOurs->first;
    return lProgram;
}
