#include "users/settings/profiles.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "questions/strings.h"
#include "users/strings.h"

#include <algorithm>

using enum tSoundProfileID;
using enum tStringScheme;

constinit std::unique_ptr<tProfiles> gProfiles;

namespace {

constexpr int cChannelCount = 16;

struct tProfileDefaults {
    tInstrumentSoundV6 Sound;
    int Caption = 0;  ///< none for the sounds that the user never sees listed
};

constexpr tEnumArray<tSoundProfileID, tProfileDefaults> cDefaults{{{
    {{0, 0, 95, 60, 0}, str::InstrumentPiano},
    {{1, 24, 95, 60, 0}, str::InstrumentGuitar},
    {{1, 33, 95, 60, 0}, str::ProfileBass},
    {{1, 40, 95, 60, 0}, str::ProfileViolin},
    {{1, 42, 95, 60, 0}, str::ProfileCello},
    {{1, 105, 95, 60, 0}, str::ProfileMandolin},
    {{1, 105, 95, 60, 0}, str::ProfileBanjo},
    {{1, 24, 95, 60, 0}, str::ProfileCustomString},
    {{0, 0, 95, 60, 0}},     // spChords
    {{9, 0, 110, 37, 128}},  // spMetronome
    {{9, 0, 125, 56, 128}},  // spMetronomeBeat
    {{9, 0, 110, 39, 128}},  // spClap
    {{8, 0, 110, 60, 0}},    // spClapSustained
    {},                      // spNone
}}};

struct tTuning {
    tStringScheme Scheme;
    tSoundProfileID Instrument;
    int Caption;
};

constexpr tTuning cTunings[] = {
    {stGuitar6Str, spGuitar, str::TuningStandard},   {stGuitar6StrDropD, spGuitar, str::TuningDropD},
    {stGuitar7Str, spGuitar, str::TuningStandard},   {stGuitar7StrDropA, spGuitar, str::TuningDropA},
    {stBass4Str, spBass, str::TuningStandard},       {stBass5Str, spBass, str::TuningStandard},
    {stBass5StrJazz, spBass, str::TuningJazz},       {stBass6Str, spBass, str::TuningStandard},
    {stViolin, spViolin, str::TuningStandard},       {stCello, spCello, str::TuningStandard},
    {stMandolin, spMandolin, str::TuningStandard},   {stBanjoTenor, spBanjo, str::TuningTenor},
    {stBanjoPlectrum, spBanjo, str::TuningPlectrum},
};

}  // namespace

template <class T, class... A>
T* tProfiles::Add(A&&... aArguments)
{
    return static_cast<T*>(fItems.emplace_back(std::make_unique<T>(std::forward<A>(aArguments)...)).get());
}

tProfiles::tProfiles()
{
    const auto lAddPlain = [this](tSoundProfileID aID) { return Add<tProfile>(aID, GetDefaultProfileValues(aID)); };
    fPrimary = fPiano = lAddPlain(spPiano);
    fChords = lAddPlain(spChords);
    fMetronome = lAddPlain(spMetronome);
    fMetronomeFirstBeat = lAddPlain(spMetronomeBeat);
    fClapShort = lAddPlain(spClap);
    fClapSustained = lAddPlain(spClapSustained);
    for (const tTuning& lTuning : cTunings)
        Add<tProfileString>(lTuning.Instrument, lTuning.Scheme, GetDefaultProfileValues(lTuning.Instrument));
    fCustom = Add<tProfileStringCustom>(tCustomStringOptions(), GetDefaultProfileValues(spCustomString));
    SetStringsProfile(stGuitar6Str);
    fLanguageLoaded = tProgStr::AddNotifyMeOnLoad([this] { UpdateCaptions(); }, "tProfiles.Create");
}

tInstrumentSoundV6 tProfiles::GetDefaultProfileValues(tSoundProfileID aProfileID)
{
    return cDefaults[aProfileID].Sound;
}

void tProfiles::UpdateCaptions()
{
    for (const auto& lProfile : fItems) {
        if (const int lCaption = cDefaults[lProfile->ProfileID()].Caption)
            lProfile->SetCaption(ProgStr(lCaption));
    }
    for (const tTuning& lTuning : cTunings) {
        if (tProfileString* lProfile = GetProfileFromStringScheme(lTuning.Scheme))
            lProfile->SetStringTuningCaption(ProgStr(lTuning.Caption));
    }
}

std::vector<tProfileString*> tProfiles::StringProfiles() const
{
    std::vector<tProfileString*> lStrings;
    for (const auto& lProfile : fItems) {
        if (auto* lString = dynamic_cast<tProfileString*>(lProfile.get()))
            lStrings.push_back(lString);
    }
    return lStrings;
}

tProfile* tProfiles::GetProfile(tSoundProfileID aProfileID) const
{
    if (const auto lFound = std::ranges::find(fItems, aProfileID, &tProfile::ProfileID); lFound != fItems.end())
        return lFound->get();
    WarnInternal("tProfile.GetProfile: Profile not found for SoundProfileID:%s", EnumName(aProfileID));
    return nullptr;
}

tProfileString* tProfiles::GetProfileFromStringScheme(tStringScheme aScheme) const
{
    for (tProfileString* lProfile : StringProfiles()) {
        if (lProfile->StringScheme() == aScheme)
            return lProfile;
    }
    WarnInternal("tProfile.GetProfileFromStringScheme: Profile not found for StringScheme:%d", aScheme);
    return nullptr;
}

std::vector<tProfile*> tProfiles::ListInstrumentProfiles(bool aOnlyStrings) const
{
    tSoundProfileIDs lWanted = cStandardStringProfiles;
    lWanted.Set(spPiano, !aOnlyStrings);
    std::vector<tProfile*> lProfiles;
    for (const tSoundProfileID lID : lWanted)
        lProfiles.push_back(GetProfile(lID));
    return lProfiles;
}

tProfile* tProfiles::GetMainProfil(tMainProfileID aRole) const
{
    switch (aRole) {
    case tMainProfileID::ptPiano: return fPiano;
    case tMainProfileID::ptStrings: return fStrings;
    case tMainProfileID::ptClap: return Clap();
    default: return fPrimary;
    }
}

void tProfiles::SetPrimary(tProfile* aProfile)
{
    Assert(aProfile, "tProfiles.SetPrimary: aProfile not assigned");
    fPrimary = aProfile;
    if (auto* lStrings = dynamic_cast<tProfileString*>(aProfile))
        fStrings = lStrings;
}

void tProfiles::SetStringsProfile(tStringScheme aScheme)
{
    tProfileString* lStrings = GetProfileFromStringScheme(aScheme);
    Assert(lStrings, "tProfile.SetStringsProfile: error, strings is nil for scheme:%d", aScheme);
    fStrings = lStrings;
}

void tProfiles::SetClapSustained(tProfile* aProfile)
{
    Assert(aProfile, "tProfiles.SetClapSustained: aProfile not assigned");
    fClapSustained = aProfile;
}

void tProfiles::UpdateStringsProfile(const tInstrumentSoundV6& aSound)
{
    // One profile takes the sound first, so that a damaged value is corrected, and reported once.
    tInstrumentSoundV6 lSound = aSound;
    lSound.Tone = fStrings->AsInstrumentSoundV6().Tone;
    fStrings->SetAsInstrumentSoundV6(lSound);
    for (tProfileString* lProfile : StringProfiles()) {
        lProfile->SetChannel(fStrings->Channel());
        lProfile->SetBank(fStrings->Bank());
        lProfile->SetAttack(fStrings->Attack());
        if (lProfile->ProfileID() == fStrings->ProfileID())
            lProfile->SetInstrument(fStrings->Instrument());
    }
}

void tProfiles::SetLeftHanded(bool aLeftHanded)
{
    fLeftHanded = aLeftHanded;
    for (tProfileString* lProfile : StringProfiles())
        lProfile->SetLeftHanded(aLeftHanded);
}

void tProfiles::SetShowDots(bool aShow)
{
    fShowDots = aShow;
    for (tProfileString* lProfile : StringProfiles())
        lProfile->SetShowDots(aShow);
}

void tProfiles::SetSoundTransposition(int aSemitones)
{
    Assert(InRange(aSemitones, -cHighestMidiTone, cHighestMidiTone),
           "tProfiles.SetSoundTransposition: error, value out of range (%d %d)", aSemitones, cHighestMidiTone);
    fSoundTransposition = aSemitones;
    for (const auto& lProfile : fItems) {
        if (lProfile->MidiOutDeviceType() == tMidiOutDevice::modPitch)
            lProfile->SetSoundTransposition(aSemitones);
    }
}

int tProfiles::GetAvailableMidichannel() const
{
    for (int lChannel = 0; lChannel < cChannelCount; ++lChannel) {
        if (std::ranges::find(fItems, lChannel, &tProfile::Channel) == fItems.end())
            return lChannel;
    }
    return 0;
}
