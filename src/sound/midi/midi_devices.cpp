#include "sound/midi/midi_devices.h"

#include "foundation/events.h"
#include "foundation/storage/os_files.h"
#include "sound/midi/ports/sf2_midi_out.h"

constinit std::unique_ptr<tMidiDevices> gMidiDevices;

tMidiDevices::tMidiDevices(iMidiBackend& aBackend, const QString& aResourcePath)
    : fDefaultSynthName(cFullSoundFontName), fOutputDeviceList(aBackend), fInputDeviceList(aBackend),
      fPollTimer([this] { DoDevicesChanged(); })
{
    AddDefaultSoundFont(aBackend, IncludeTrailingDelimiter(aResourcePath) + "Soundfonts/");
    fOutputDeviceList.AddOSDevices();
    ServeProfiles();
    fPollTimer.Start(cPollIntervalMs);
}

tMidiDevices::~tMidiDevices()
{
    ProfileMidiHooks() = {};
}

void tMidiDevices::AddDefaultSoundFont(iMidiBackend& aBackend, const QString& aFolder)
{
    const auto lPathOf = [&](const QString& aName) { return aFolder + aName + ".sf2"; };
    if (!OSFileExists(lPathOf(cFullSoundFontName)) && OSFileExists(lPathOf(cReducedSoundFontName)))
        fDefaultSynthName = cReducedSoundFontName;
    const QString lPath = lPathOf(fDefaultSynthName);
    if (!OSFileExists(lPath)) {
        WarnInternal("tMidiDevices.Create: Soundfont %s not found", fDefaultSynthName);
        return;
    }

    // A synthesizer that nobody hears is listed all the same: without an output no exercise could run.
    fSoundFonts = aBackend.CreateSoundFonts();
    // No sound server is a state of the system, not a fault of the program
    if (!fSoundFonts->Open())
        LogInfo("tMidiDevices.Create: the SoundFonts have no audio output");
    const auto lDevice = std::make_shared<tSF2MidiOut>(*fSoundFonts, lPath, tMidiOutType::mtSoundFontDefault);
    fOutputDeviceList.Add(lDevice);
    if (!lDevice->Open())
        WarnInternal("tMidiDevices.Create: Failed to open SF2MidiOut SoundFont:%s", lPath);
}

void tMidiDevices::ServeProfiles()
{
    ProfileMidiHooks().SendProgramChange = [this](int aChannel, int aInstrument) {
        fOutputDeviceList.ProgramChange(tMidiOutDevice::modPitch, aChannel, aInstrument);
    };
    ProfileMidiHooks().ListInstruments = [this](int aBank) {
        const tMidiOutPtr& lDevice = fOutputDeviceList.PitchDevice();
        return lDevice ? lDevice->ListInstruments(aBank) : tMidiInstrumentNames();
    };
}

void tMidiDevices::DoDevicesChanged()
{
    const bool lInputsChanged = fInputDeviceList.UpdateDevices();
    if (fOutputDeviceList.UpdateDevices() || lInputsChanged)
        CallIfSet(fOnDevicesChanged);
}
