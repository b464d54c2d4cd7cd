#include "users/settings/file_settings.h"

#include <algorithm>

using enum tSoundProfileID;

namespace {

/// The entry of `StringGroupInstruments`; none for a sound that is no string instrument.
std::optional<int> StringGroupOf(tSoundProfileID aProfileID)
{
    const auto lFound = std::ranges::find(cStringGroupProfiles, aProfileID == spMandolin ? spGuitar : aProfileID);
    if (lFound == cStringGroupProfiles.end())
        return std::nullopt;
    return static_cast<int>(lFound - cStringGroupProfiles.begin());
}

/// Null for a sound that is not stored.
template <class Midi>
auto* StoredSound(Midi& aMidi, tSoundProfileID aProfileID)
{
    switch (aProfileID) {
    case spPiano: return &aMidi.Piano;
    case spMetronome: return &aMidi.Metro;
    case spMetronomeBeat: return &aMidi.Metro1beat;
    case spClap: return &aMidi.RhythmInstr[0];
    case spClapSustained: return &aMidi.RhythmInstr[1];
    default: return StringGroupOf(aProfileID) ? &aMidi.Guitar : nullptr;
    }
}

bool IsPlayable(const tStringTones& aStrings)
{
    return InRange<int>(aStrings.Count, 1, cMaxStrings)
           && std::all_of(aStrings.Tones.begin(), aStrings.Tones.begin() + aStrings.Count,
                          [](int aTone) { return aTone <= cHighestMidiTone; });
}

}  // namespace

void tMidiV6file::SetDefaultMidiProfile(bool aReducedGM)
{
    static constexpr tMidiV6file cReduced{.Piano{0, 0, 95, 60, 0},
                                          .Guitar{1, 1, 95, 60, 0},
                                          .Metro{9, 0, 110, 77, 128},
                                          .Metro1beat{9, 0, 125, 76, 128},
                                          .StringGroupInstruments{1, 1, 1, 1, 1, 1}};
    const tMidiV6file lDefaults = aReducedGM ? cReduced : tMidiV6file();
    Piano = lDefaults.Piano;
    Guitar = lDefaults.Guitar;
    Metro = lDefaults.Metro;
    Metro1beat = lDefaults.Metro1beat;
    StringGroupInstruments = lDefaults.StringGroupInstruments;
}

tEnumArray<tExerciseID, tAnswerInstruments> tFileSettingsV6::DefaultAnswermodes()
{
    using enum tAnswerInstrument;
    constexpr tAnswerInstruments cIdentify{aiMultipleChoice, aiPiano, aiStaff};
    return {{{
        {},                                      // excNone
        cIdentify,                               // excChordId
        cIdentify,                               // excIntvalId
        {aiPiano, aiStaff},                      // excIntvalComp
        {aiStaff},                               // excRhythmImit
        {aiStaff},                               // excRhythmRead
        {aiStaff},                               // excRhythmCorr
        cIdentify,                               // excChordInv
        cIdentify,                               // excScaleId
        {aiPiano, aiStaff, aiSolfege},           // excMelodyDict
        {aiMultipleChoice, aiStaff, aiSolfege},  // excChordProg
        {aiStaff},                               // excRhythmDict
        {aiStaff, aiWave},                       // excIntvalSing
        {aiStaff, aiInstToneNames, aiWave},      // excMelodyRead
        {aiStaff, aiWave},                       // excMelodyImit
    }}};
}

void tFileSettingsV6::SetUserID(int aUserID)
{
    if (InRange(aUserID, 0, cMaxUserID))
        fUserID = aUserID;
    else
        WarnInternal("tFileSettingsV6.SetUserID: out of range aValue:%s", OSFormat("%.6x", aUserID));
}

tInstrumentSoundV6 tFileSettingsV6::GetSoundProfile(tSoundProfileID aProfileID) const
{
    const tInstrumentSoundV6* lStored = StoredSound(Midi, aProfileID);
    if (!lStored) {
        WarnInternal("tFileSettingsV6.GetSoundProfile: Unsupported ProfileID:%s", EnumName(aProfileID));
        return Midi.Piano;
    }
    tInstrumentSoundV6 lSound = *lStored;
    if (const auto lGroup = StringGroupOf(aProfileID))
        lSound.Instrument = Midi.StringGroupInstruments[*lGroup];
    return lSound;
}

void tFileSettingsV6::SetSoundProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound)
{
    tInstrumentSoundV6* lStored = StoredSound(Midi, aProfileID);
    if (!lStored) {
        WarnInternal("tFileSettingsV6.SetSoundProfile: Unsupported ProfileID:%s", EnumName(aProfileID));
        return;
    }
    tInstrumentSoundV6 lSound = aSound;
    if (const auto lGroup = StringGroupOf(aProfileID))
        Midi.StringGroupInstruments[*lGroup] = std::exchange(lSound.Instrument, lStored->Instrument);
    *lStored = lSound;
}

void tFileSettingsV6::ResetUnusableFields()
{
    const tFileSettingsV6 lDefaults;
    if (GuitarTuningSelection == tStringScheme::stNone)
        GuitarTuningSelection = lDefaults.GuitarTuningSelection;
    if (!IsPlayable(GuitarCustomStringTones))
        GuitarCustomStringTones = lDefaults.GuitarCustomStringTones;
    if (TransposingInstrument < -cHighestMidiTone)
        TransposingInstrument = lDefaults.TransposingInstrument;
}
