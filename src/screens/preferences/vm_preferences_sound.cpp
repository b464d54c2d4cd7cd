// The sound and device settings of the preferences: the instruments and their sounds, the MIDI and audio devices,
// and the MIDI remote control.

#include "screens/preferences/vm_preferences.h"

#include "engine/kernel/kernel_startup.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "music/theory/tones_naming.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/results/enum_string.h"
#include "users/settings/client_settings.h"
#include "users/settings/midi_remote_message.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"

namespace {

using enum tPrefSettingID;
using enum tSoundProfileID;

constexpr int cFirstDrumKey = 27;
constexpr int cLastDrumKey = 87;
constexpr int cExampleTempo = 120;
constexpr int cExampleTone = 60;
constexpr int cSynthBufferSmall = 256;
constexpr int cSynthBufferLarge = 512;
constexpr int cSustainController = 64;
constexpr int cRemoteCommandCount = 7;
constexpr int cRemoteFirst = +RemoteNewQuestion;
constexpr int cRemoteLast = +RemoteInsertToneNumber;

// The remote ids come in fours: enabled, channel, kind, number.
enum class tRemotePart { Enabled, Channel, Type, Number };

bool IsRemoteID(tPrefSettingID aID)
{
    return +aID >= cRemoteFirst && +aID <= cRemoteLast;
}
tRemotePart RemotePart(tPrefSettingID aID)
{
    return static_cast<tRemotePart>((+aID - cRemoteFirst) % 4);
}

constexpr std::array<const char*, cLastDrumKey - cFirstDrumKey + 1> cDrumNames{
    "High Q",          "Slap",           "Scratch Push",  "Scratch Pull",  "Sticks",         "Square Click",
    "Metronome Click", "Metronome Bell", "Bass Drum",     "Bass Drum 1",   "Side Stick",     "Snare Drum",
    "Hand Clap",       "Electric Snare", "Low Floor Tom", "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat",
    "Low Tom",         "Open Hi-Hat",    "Low-Mid Tom",   "Hi-Mid Tom",    "Crash Cymbal 1", "High Tom",
    "Ride Cymbal 1",   "Chines Cymbal",  "Ride Bell",     "Tambourine",    "Splash Cymbal",  "Cowbell",
    "Crash Cymbal 2",  "Vibra-slap",     "Ride Cymbal 2", "High Bongo",    "Low Bongo",      "Mute Hi Conga",
    "Open Hi Conga",   "Low Conga",      "High Timbale",  "Low Timbale",   "High Agogo",     "Low Agogo",
    "Cabasa",          "Maracas",        "Short Whistle", "Long Whistle",  "Short Guiro",    "Long Guiro",
    "Claves",          "Hi Wood Block",  "Lo Wood Block", "Mute Cuica",    "Open Cuica",     "Mute Triangle",
    "Open Triangle",   "Shaker",         "Jingle Bell",   "Bell Tree",     "Castanets",      "Mute Surdo",
    "Open Surdo"};

/// The settings of the instruments' sounds, by what they set.
constexpr std::array cInstrumentIDs{KeyboardInstrument,       FingerboardInstrument, MetronomeInstrument,
                                    Metronome1beatInstrument, ClapInstrument,        ClapSustainedInstrument};
constexpr std::array cAttackIDs{KeyboardAttack,       FingerboardAttack, MetronomeAttack,
                                Metronome1beatAttack, ClapAttack,        ClapSustainedAttack};
constexpr std::array cChannelIDs{KeyboardChannel, FingerboardChannel, MetronomeChannel, ClapChannel,
                                 ClapSustainedChannel};
constexpr std::array cPercussionDeviceIDs{
    MetronomeInstrument,  MetronomeAttack, MetronomeChannel, Metronome1beatInstrument,
    Metronome1beatAttack, ClapInstrument,  ClapAttack,       ClapChannel};

template <std::size_t N>
bool IsOneOf(const std::array<tPrefSettingID, N>& aIDs, tPrefSettingID aID)
{
    return std::ranges::find(aIDs, aID) != aIDs.end();
}

bool IsSoundProfileSetting(tPrefSettingID aID)
{
    return IsOneOf(cInstrumentIDs, aID) || IsOneOf(cAttackIDs, aID) || IsOneOf(cChannelIDs, aID);
}

bool IsPercussiveList(tPrefSettingID aID)
{
    return aID == MetronomeInstrument || aID == Metronome1beatInstrument || aID == ClapInstrument;
}

int IndexOfName(const QStringList& aNames, const QString& aName)
{
    return aName.isEmpty() ? -1 : static_cast<int>(aNames.indexOf(aName));
}

tPrefOptions OptionsOfNames(const QStringList& aNames)
{
    tPrefOptions lOptions;
    for (int lIndex = 0; lIndex < aNames.size(); ++lIndex)
        lOptions.push_back({aNames[lIndex], lIndex});
    return lOptions;
}

/// The entry that stands for that number; -1 when none does.
int IndexOfValue(const tPrefOptions& aOptions, int aValue)
{
    const auto lFound = std::ranges::find(aOptions, aValue, &tPrefOption::Value);
    return lFound == aOptions.end() ? -1 : static_cast<int>(lFound - aOptions.begin());
}

bool IsSoundFont(const tMidiOut* aDevice)
{
    return aDevice && aDevice->IsSoundFont();
}

}  // namespace

const tMidiOut* PrefPitchDevice()
{
    return gMidiDevices ? gMidiDevices->Output().PitchDevice().get() : nullptr;
}

const tMidiOut* PrefPercussionDevice()
{
    return gMidiDevices ? gMidiDevices->Output().PercussionDevice().get() : nullptr;
}

bool IsDefaultSynth(const tMidiOut* aDevice)
{
    return aDevice && aDevice->DeviceType() == tMidiOutType::mtSoundFontDefault;
}

QString tVMPreferences::PercussionKeyName(int aKey)
{
    if (aKey < cFirstDrumKey || aKey > cLastDrumKey)
        return {};
    return QString::fromLatin1(cDrumNames[aKey - cFirstDrumKey]);
}

// Profiles

tSoundProfileID tVMPreferences::SettingIDToProfileID(tPrefSettingID aID, tSoundProfileID aStringsProfile)
{
    switch (aID) {
    case KeyboardInstrument:
    case KeyboardAttack:
    case KeyboardChannel: return spPiano;
    case FingerboardInstrument:
    case FingerboardAttack:
    case FingerboardChannel: return aStringsProfile;
    case MetronomeInstrument:
    case MetronomeAttack:
    case MetronomeChannel: return spMetronome;
    case Metronome1beatInstrument:
    case Metronome1beatAttack: return spMetronomeBeat;
    case ClapInstrument:
    case ClapAttack:
    case ClapChannel: return spClap;
    case ClapSustainedInstrument:
    case ClapSustainedAttack:
    case ClapSustainedChannel: return spClapSustained;
    default:
        WarnInternal("tVMPreferences.SettingIDToProfile: SettingID:%s not in cSoundProfileSettings",
                     PrefSettingName(aID));
        return spNone;
    }
}

tInstrumentSoundV6 tVMPreferences::SettingIDToProfile(tPrefSettingID aID) const
{
    const tSoundProfileID lProfile = SettingIDToProfileID(aID, fStringsProfileID);
    return lProfile == spNone ? tInstrumentSoundV6{} : fSettings->GetSoundProfile(lProfile);
}

void tVMPreferences::UpdatePrimaryProfile(tSoundProfileID aID, bool aApply)
{
    fPrimaryProfileID = aID;
    tFileSettingsV6& lSettings = fSettings->D;
    lSettings.PrimaryProfileIsStrings = cStandardStringProfiles.Contains(aID);
    if (lSettings.PrimaryProfileIsStrings)
        fStringsProfileID = aID;
    if (!aApply)
        return;
    int lTransposition = 0;
    if (const auto* const lStrings =
            gProfiles ? dynamic_cast<const tProfileString*>(gProfiles->GetProfile(fStringsProfileID)) : nullptr) {
        lTransposition = lStrings->ScreenTransposition();
        lSettings.GuitarTuningSelection = lStrings->StringScheme();
    }
    if (lSettings.PrimaryProfileIsStrings)
        lSettings.TransposingInstrument = static_cast<std::int8_t>(lTransposition);
    else if (lTransposition == -cSemitonesPerOctave && lSettings.TransposingInstrument == -cSemitonesPerOctave)
        lSettings.TransposingInstrument = 0;
}

void tVMPreferences::UpdateStringsProfile(tSoundProfileID aID, bool aApply)
{
    fStringsProfileID = aID;
    if (const auto* const lStrings =
            gProfiles ? dynamic_cast<const tProfileString*>(gProfiles->GetProfile(aID)) : nullptr)
        fSettings->D.GuitarTuningSelection = lStrings->StringScheme();
    if (cStandardStringProfiles.Contains(fPrimaryProfileID))
        UpdatePrimaryProfile(aID, aApply);
}

// The numbers of the sounds

bool tVMPreferences::GetSoundSettingInteger(tPrefSettingID aID, int& aValue) const
{
    if (aID == PrimaryProfile)
        aValue = Ord(fPrimaryProfileID);
    else if (aID == StringProfile)
        aValue = Ord(fStringsProfileID);
    else if (aID == FingerboardColor)
        aValue = Ord(fSettings->D.GuitarFretboard);
    else if (IsOneOf(cInstrumentIDs, aID)) {
        const tInstrumentSoundV6 lSound = SettingIDToProfile(aID);
        aValue = lSound.IsPercussive() ? lSound.Tone : lSound.Instrument;
    } else if (IsOneOf(cAttackIDs, aID))
        aValue = SettingIDToProfile(aID).Attack;
    else if (IsOneOf(cChannelIDs, aID))
        aValue = SettingIDToProfile(aID).Channel + 1;
    else
        return false;
    return true;
}

bool tVMPreferences::SetSoundSettingInteger(tPrefSettingID aID, int aValue)
{
    if (aID == PrimaryProfile) {
        if (aValue >= Ord(spPiano) && aValue <= Ord(spBanjo)) {
            SetPrimaryProfileID(static_cast<tSoundProfileID>(aValue));
            PlayPrimaryProfile();
        }
        return true;
    }
    if (aID == StringProfile) {
        if (cStandardStringProfiles.Contains(static_cast<tSoundProfileID>(aValue)))
            SetStringsProfileID(static_cast<tSoundProfileID>(aValue));
        return true;
    }
    if (aID == FingerboardColor) {
        if (aValue == Ord(tStringFretboard::sfDarkWood) || aValue == Ord(tStringFretboard::sfLightWood))
            fSettings->D.GuitarFretboard = static_cast<tStringFretboard>(aValue);
        return true;
    }
    if (!IsSoundProfileSetting(aID))
        return false;
    const tSoundProfileID lProfile = SettingIDToProfileID(aID, fStringsProfileID);
    tInstrumentSoundV6 lSound = fSettings->GetSoundProfile(lProfile);
    const auto lWord = static_cast<std::uint16_t>(Clamp(aValue, 0, 0xFFFF));
    if (IsOneOf(cInstrumentIDs, aID))
        (lSound.IsPercussive() ? lSound.Tone : lSound.Instrument) = lWord;
    else if (IsOneOf(cAttackIDs, aID))
        lSound.Attack = lWord;
    else
        lSound.Channel = static_cast<std::uint16_t>(Clamp(aValue - 1, 0, cMidiChannelCount - 1));
    fSettings->SetSoundProfile(lProfile, lSound);
    if (!fSilence)
        PlayProfileExample(lProfile);
    return true;
}

// The remote control

int tVMPreferences::SettingsIDtoMidiRemoteIndex(tPrefSettingID aID)
{
    if (!IsRemoteID(aID)) {
        WarnInternal("tVMPreferences.SettingsIDtoMidiRemoteIndex: Unsupported SettingID:%s", PrefSettingName(aID));
        return -1;
    }
    return (+aID - cRemoteFirst) / 4;
}

tMidiRemoteMessage& tVMPreferences::RemoteMessage(tPrefSettingID aID) const
{
    return fSettings->D.Midi.MidiInRemoteMessages[Clamp(SettingsIDtoMidiRemoteIndex(aID), 0, cRemoteCommandCount - 1)];
}

bool tVMPreferences::GetRemoteInteger(tPrefSettingID aID, int& aValue) const
{
    if (!IsRemoteID(aID) || RemotePart(aID) == tRemotePart::Enabled)
        return false;
    const tMidiRemoteMessage& lMessage = RemoteMessage(aID);
    switch (RemotePart(aID)) {
    case tRemotePart::Channel: aValue = lMessage.AnyChannel() ? -1 : lMessage.Channel(); break;
    case tRemotePart::Type: aValue = lMessage.Type(); break;
    default: aValue = lMessage.Number(); break;
    }
    return true;
}

bool tVMPreferences::SetRemoteInteger(tPrefSettingID aID, int aValue)
{
    if (!IsRemoteID(aID) || RemotePart(aID) == tRemotePart::Enabled)
        return false;
    tMidiRemoteMessage& lMessage = RemoteMessage(aID);
    switch (RemotePart(aID)) {
    case tRemotePart::Channel:
        lMessage.SetAnyChannel(aValue <= 0);
        if (aValue > 0)
            lMessage.SetChannel(Clamp(aValue, 1, cMidiChannelCount) - 1);
        break;
    case tRemotePart::Type: lMessage.SetType(aValue); break;
    default: lMessage.SetNumber(Clamp(aValue, 0, cHighestMidiTone)); break;
    }
    return true;
}

tPrefOptions tVMPreferences::RemoteOptions(tPrefSettingID aID, int& aSelected) const
{
    const tMidiRemoteMessage& lMessage = RemoteMessage(aID);
    tPrefOptions lOptions;
    switch (RemotePart(aID)) {
    case tRemotePart::Channel:
        lOptions.push_back({"*", 0});
        for (int lChannel = 1; lChannel <= cMidiChannelCount; ++lChannel)
            lOptions.push_back({QString::number(lChannel), lChannel});
        aSelected = lMessage.AnyChannel() ? 0 : lMessage.Channel() + 1;
        return lOptions;
    case tRemotePart::Type:
        for (const int lLine : {str::PrefRemoteTypeNote, str::PrefRemoteTypeController, str::PrefRemoteTypeProgram})
            lOptions.push_back({ProgStr(lLine), static_cast<int>(lOptions.size())});
        aSelected = lMessage.Type();
        return lOptions;
    default: break;
    }
    switch (lMessage.Type()) {
    case tMidiRemoteMessage::cNote:
        for (int lTone = 0; lTone <= cHighestMidiTone; ++lTone)
            lOptions.push_back(
                {QString::number(lTone) + " - " + gTonesNaming.GetStdToneNameWoctave(lTone, false), lTone});
        break;
    case tMidiRemoteMessage::cController:
        for (int lNumber = 0; lNumber <= cHighestMidiTone; ++lNumber)
            lOptions.push_back(
                {lNumber == cSustainController ? "64 - " + ProgStr(str::PrefSustainPedal) : QString::number(lNumber),
                 lNumber});
        break;
    case tMidiRemoteMessage::cProgramChange:
        for (const tMidiInstrumentName& lInstrument : GetMidiInstrumentList(false))
            lOptions.push_back({lInstrument.Name, lInstrument.Number});
        break;
    default: break;
    }
    // An instrument list need not be in the order of the programs: the entry is found by its number.
    aSelected = IndexOfValue(lOptions, lMessage.Number());
    return lOptions;
}

// Lists of sounds and devices

tMidiInstrumentNames tVMPreferences::GetMidiInstrumentList(bool aPercussive) const
{
    tMidiInstrumentNames lNames;
    if (!aPercussive) {
        if (const tMidiOut* const lDevice = PrefPitchDevice())
            lNames = lDevice->ListInstruments(0);
        return lNames;
    }
    if (IsDefaultSynth(PrefPercussionDevice())) {
        for (int lKey = cFirstDrumKey; lKey <= cLastDrumKey; ++lKey)
            lNames.push_back({PercussionKeyName(lKey), lKey});
        return lNames;
    }
    for (int lKey = 0; lKey <= cHighestMidiTone; ++lKey)
        lNames.push_back({OSFormat("%d - %s", lKey, PercussionKeyName(lKey)), lKey});
    return lNames;
}

bool tVMPreferences::GetSoundOptions(tPrefSettingID aID, tPrefOptions& aOptions, int& aSelected) const
{
    if (IsOneOf(cInstrumentIDs, aID)) {
        for (const tMidiInstrumentName& lInstrument : GetMidiInstrumentList(IsPercussiveList(aID)))
            aOptions.push_back({lInstrument.Name, lInstrument.Number});
        aSelected = IndexOfValue(aOptions, GetSettingInteger(aID));
        return true;
    }
    if (IsRemoteID(aID) && RemotePart(aID) != tRemotePart::Enabled) {
        aOptions = RemoteOptions(aID, aSelected);
        return true;
    }
    switch (aID) {
    case StringProfile:
        if (gProfiles) {
            for (tProfile* const lProfile : gProfiles->ListInstrumentProfiles(true)) {
                if (lProfile->ProfileID() == fStringsProfileID)
                    aSelected = static_cast<int>(aOptions.size());
                aOptions.push_back({lProfile->Caption(), Ord(lProfile->ProfileID()), lProfile});
            }
        }
        return true;
    case MidiOutDevicePitch:
    case MidiOutDevicePerc:
        if (gMidiDevices) {
            const QStringList lNames = gMidiDevices->Output().ListDevices();
            aOptions = OptionsOfNames(lNames);
            const tMidiOut* const lDevice = aID == MidiOutDevicePitch ? PrefPitchDevice() : PrefPercussionDevice();
            aSelected = lDevice ? IndexOfName(lNames, lDevice->DeviceName()) : -1;
        }
        return true;
    case MidiInDevice:
        if (gMidiDevices) {
            const QStringList lNames = gMidiDevices->Input().ListDevices();
            aOptions = OptionsOfNames(lNames);
            const tMidiIn* const lDevice = gMidiDevices->Input().SelectedDevice();
            aSelected = lDevice ? IndexOfName(lNames, lDevice->DeviceName()) : -1;
        }
        return true;
    case AudioInDevice:
        if (gAudioInput) {
            const QStringList lNames = gAudioInput->ListDevices();
            aOptions = OptionsOfNames(lNames);
            aSelected = IndexOfName(lNames, gAudioInput->DeviceName());
        }
        return true;
    case AudioBuffersize: {
        aOptions = {{ProgStr(str::PrefBuffer256), cSynthBufferSmall}, {ProgStr(str::PrefBuffer512), cSynthBufferLarge}};
        const int lStored = gClientSettings ? gClientSettings->FluidBufferSize : tClientSettings::cNotSet;
        aSelected = IndexOfValue(aOptions, lStored < 1 ? cSynthBufferSmall : lStored);
        return true;
    }
    case AudioOutDevice:
        if (gAudioOutput) {
            gAudioOutput->UpdateDevices();
            const QStringList lNames = gAudioOutput->ListDevices();
            aOptions = OptionsOfNames(lNames);
            aSelected = IndexOfName(lNames, gAudioOutput->OutputDeviceName());
        }
        return true;
    default: return false;
    }
}

bool tVMPreferences::SetSoundOption(tPrefSettingID aID, const tPrefOption& aOption)
{
    switch (aID) {
    case MidiOutDevicePitch: ChooseOutputDevice(tMidiOutDevice::modPitch, aOption.Text); return true;
    case MidiOutDevicePerc: ChooseOutputDevice(tMidiOutDevice::modPercussion, aOption.Text); return true;
    case MidiInDevice: ChooseMidiInDevice(aOption.Text); return true;
    case AudioInDevice:
        if (gAudioInput)
            gAudioInput->SetUserChosenDeviceName(aOption.Text);
        return true;
    case AudioBuffersize:
        if (gMidiDevices && gMidiDevices->SoundFonts())
            gMidiDevices->SoundFonts()->SetAudioPeriodSize(aOption.Value);
        return true;
    case AudioOutDevice:
        if (gAudioOutput)
            gAudioOutput->SetOutputDeviceName(aOption.Text);
        return true;
    case StringProfile:
        if (!aOption.Profile)
            WarnInternal("tVMPreferences.SetStringListOption: not tProfile SettingID:%s", PrefSettingName(aID));
        else
            SetStringsProfileID(aOption.Profile->ProfileID());
        return true;
    default: break;
    }
    if (IsOneOf(cInstrumentIDs, aID) || (IsRemoteID(aID) && RemotePart(aID) != tRemotePart::Enabled)) {
        if (aOption.Profile)
            WarnInternal("tVMPreferences.SetStringListOption: not tIntObject SettingID:%s", PrefSettingName(aID));
        else
            SetSettingInteger(aID, aOption.Value);
        return true;
    }
    return false;
}

// Device choices, which act at once

void tVMPreferences::ResetChannels(std::initializer_list<tPrefSettingID> aChannels)
{
    const bool lSilence = std::exchange(fSilence, true);
    for (const tPrefSettingID lID : aChannels) {
        const tSoundProfileID lProfile = SettingIDToProfileID(lID, spGuitar);
        // The profiles count channels from 0, the settings from 1.
        SetSettingInteger(lID, tProfiles::GetDefaultProfileValues(lProfile).Channel + 1);
    }
    fSilence = lSilence;
}

void tVMPreferences::ChooseOutputDevice(tMidiOutDevice aRole, const QString& aName)
{
    if (!gMidiDevices)
        return;
    const bool lPitch = aRole == tMidiOutDevice::modPitch;
    tMidiOutList& lOutput = gMidiDevices->Output();
    if (lPitch)
        lOutput.SetUserChosenPitchDevice(aName);
    else
        lOutput.SetUserChosenPercussionDevice(aName);
    const tMidiOut* const lInUse = lPitch ? PrefPitchDevice() : PrefPercussionDevice();
    const QString lInUseName = lInUse ? lInUse->DeviceName() : QString();
    if (lInUseName != aName)
        OSShowMessageStr(
            tOSMessageType::omtAlert,
            OSFormat(lPitch ? "Error opening MIDI device: %s" : "Error opening MIDI output device: %s", aName),
            OSFormat("Falling back to: %s", lInUseName));
    if (!lInUse || lInUseName != gMidiDevices->DefaultSynthName())
        return;
    if (lPitch)
        ResetChannels({KeyboardChannel, FingerboardChannel, ClapSustainedChannel});
    else
        ResetChannels({MetronomeChannel, ClapChannel});
}

void tVMPreferences::ChooseMidiInDevice(const QString& aName)
{
    if (!gMidiDevices)
        return;
    tMidiInList& lInput = gMidiDevices->Input();
    lInput.SetUserChosenDevice(aName);
    if (!lInput.SelectedDevice()) {
        OSShowMessageStr(tOSMessageType::omtAlert, OSFormat("Error opening MIDI input device: %s", aName));
        return;
    }
    if (gMidiInIndex == cMidiInPreferences) {
        lInput.Stop();
        lInput.Start(cMidiInPreferences);
    }
}

// Texts

QString tVMPreferences::SoundTitle(tPrefSettingID aID) const
{
    if (IsOneOf(cInstrumentIDs, aID))
        return ProgStr(str::PrefInstrument);
    if (IsOneOf(cAttackIDs, aID))
        return tProgStr::LineNoColon(str::PrefAttack);
    if (IsOneOf(cChannelIDs, aID))
        return tProgStr::LineNoColon(str::PrefMidiChannel);
    return {};
}

QString tVMPreferences::InstrumentName(tSoundProfileID aProfileID) const
{
    const tInstrumentSoundV6 lSound = fSettings->GetSoundProfile(aProfileID);
    if (!lSound.IsPercussive()) {
        const tMidiOut* const lDevice = PrefPitchDevice();
        return lDevice ? lDevice->InstrumentNameByProgram(lSound.Instrument) : QString();
    }
    if (IsDefaultSynth(PrefPercussionDevice()))
        return PercussionKeyName(lSound.Tone);
    return OSFormat("%d - %s", lSound.Tone, PercussionKeyName(lSound.Tone));
}

QString tVMPreferences::SoundSummary(tPrefSettingID aID) const
{
    const auto lCaption = [](tSoundProfileID aProfile) {
        const tProfile* const lProfile = gProfiles ? gProfiles->GetProfile(aProfile) : nullptr;
        return lProfile ? lProfile->Caption() : QString();
    };
    switch (aID) {
    case PrimaryProfile: return lCaption(fPrimaryProfileID);
    case GRPKeyboardSettings: return InstrumentName(spPiano);
    case GRPFingerboardSettings: return InstrumentName(fStringsProfileID);
    case StringProfile: return lCaption(fStringsProfileID);
    case FingerboardColor: return tEnumString::StringFretboard(fSettings->D.GuitarFretboard);
    case GRPProfileMetronome: return InstrumentName(spMetronome);
    case GRPProfileClap: return InstrumentName(spClap);
    default:
        if (IsOneOf(cInstrumentIDs, aID))
            return InstrumentName(SettingIDToProfileID(aID, fStringsProfileID));
        return {};
    }
}

bool tVMPreferences::GetProfileMidiDeviceStr(tPrefSettingID aID, QString& aText) const
{
    const bool lPercussion = IsOneOf(cPercussionDeviceIDs, aID);
    const tMidiOut* const lDevice = lPercussion ? PrefPercussionDevice() : PrefPitchDevice();
    if (!lDevice || IsDefaultSynth(lDevice))
        return false;
    aText = ProgStr(lPercussion ? str::PrefPercussionDevice : str::PrefPitchDevice) + " " + lDevice->DeviceName();
    return true;
}

bool tVMPreferences::AllowShowSetting(tPrefSettingID aID) const
{
    switch (aID) {
    case KeyboardChannel:
    case FingerboardChannel:
    case ClapSustainedChannel: return !IsDefaultSynth(PrefPitchDevice());
    case MetronomeChannel:
    case ClapChannel: return !IsDefaultSynth(PrefPercussionDevice());
    case MidiOutProgChange: return !(IsSoundFont(PrefPitchDevice()) && IsSoundFont(PrefPercussionDevice()));
    case MidiInSingleToneInput: return gMidiDevices && gMidiDevices->Input().SelectedDevice();
    default: return true;
    }
}

// Examples

void tVMPreferences::PlayProfileExample(tSoundProfileID aProfileID)
{
    if (!gMidiPlayer || !gProfiles)
        return;
    gMidiPlayer->SetTempo(cExampleTempo, tNoteValue::nvQuarter);
    tInstrumentSoundV6 lSound = fSettings->GetSoundProfile(aProfileID);
    if (!lSound.IsPercussive())
        lSound.Tone = cExampleTone;
    // The scratch profile plays on the device of the profile whose sound it takes.
    const tProfile* const lSource = gProfiles->GetProfile(aProfileID);
    const tSoundProfileID lScratchID =
        lSource && lSource->MidiOutDeviceType() == tMidiOutDevice::modPercussion ? spMetronome : spPiano;
    if (fProfile->ProfileID() != lScratchID) {
        fProfile = std::make_unique<tProfile>(lScratchID);
        fProfile->SetCaption("pref");
    }
    fProfile->SetAsInstrumentSoundV6(lSound);
    gMidiPlayer->PlayTestTone(*fProfile, fProfile->Tone(), tNoteValue::nvQuarter);
}

void tVMPreferences::PlayPrimaryProfile()
{
    if (!fSilence)
        PlayProfileExample(fPrimaryProfileID);
}

void tVMPreferences::PlayMidiPitchExample()
{
    if (gMidiPlayer)
        gMidiPlayer->PlayTestChordProgression();
}

void tVMPreferences::PlayMidiPercExample()
{
    if (!gMidiPlayer)
        return;
    if (fProfile->ProfileID() != spMetronome) {
        fProfile = std::make_unique<tProfile>(spMetronome);
        fProfile->SetCaption("pref");
    }
    fProfile->SetAsInstrumentSoundV6(fSettings->GetSoundProfile(spClap));
    gMidiPlayer->PlayTestDrums(*fProfile, fSettings->GetSoundProfile(spMetronomeBeat).Tone,
                               fSettings->GetSoundProfile(spMetronome).Tone);
}

// The microphone

void tVMPreferences::ShowMicWizard()
{
    if (gAudioInput && gAudioInput->IsRecording())
        gAudioInput->Stop();
    if (gKelKernel)
        gKelKernel->ShowPreferencesMicWizard();
}

void tVMPreferences::RequestMicPermission()
{
    if (!gAudioInput || gAudioInput->GetPermissionState() == tAudioInputPermission::aipGranted)
        return;
    gAudioInput->StartAudioCheckPermission(
        tAudioProcessingType::aptNone, [this](tAudioInputPermission aState) { MicPermissionRequestCompleted(aState); });
}

void tVMPreferences::MicPermissionRequestCompleted(tAudioInputPermission aState)
{
    if (aState == tAudioInputPermission::aipGranted)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyRecordingStateChanged);
}
