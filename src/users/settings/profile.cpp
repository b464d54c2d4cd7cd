#include "users/settings/profile.h"

#include "foundation/diagnostics.h"
#include "foundation/events.h"
#include "music/theory/diatonic.h"
#include "music/voices/note.h"

#include <cmath>

using enum tSoundProfileID;

namespace {

constexpr tSoundProfileIDs cPercussionProfiles{spMetronome, spMetronomeBeat, spClap};
constexpr tSoundProfileIDs cPlainProfiles = cPercussionProfiles | tSoundProfileIDs{spPiano, spChords, spClapSustained};

constexpr int cNoteOff = 0x80;
constexpr int cNoteOn = 0x90;
constexpr int cHighestChannel = 15;
constexpr int cHighestDataByte = 127;

constexpr int cFallbackAttack = 100;
constexpr int cSoftestAttack = 10;
constexpr int cAttackPerAccent = 12;
constexpr int cHighestAccent = 6;

constexpr std::uint32_t PackMessage(int aStatus, int aKey, int aVelocity)
{
    return static_cast<std::uint32_t>(aVelocity << 16 | aKey << 8 | aStatus);
}

}  // namespace

tProfileMidiHooks& ProfileMidiHooks()
{
    static tProfileMidiHooks lHooks;
    return lHooks;
}

int FoldIntoMidiRange(int aTone)
{
    if (aTone < 0)
        return PitchClass(aTone);
    return aTone > cHighestMidiTone ? cHighestMidiTone - PitchClass(cHighestMidiTone - aTone) : aTone;
}

tProfile::tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound)
    : tProfile(aProfileID, aSound, cPlainProfiles,
               "tProfile.SetSoundProfileID: error, tSoundProfileID:%d must be a non-string profile")
{
}

tProfile::tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound, tSoundProfileIDs aAllowed,
                   const char* aRefusal)
    : fSoundProfileID(aProfileID), fCaption("x" + EnumName(aProfileID).mid(2))
{
    Assert(aAllowed.Contains(aProfileID), aRefusal, aProfileID);
    SetAsInstrumentSoundV6(aSound);
}

void tProfile::Assign(const tProfile& aSource)
{
    fSoundProfileID = aSource.fSoundProfileID;
    fCaption = aSource.fCaption;
    fChannel = aSource.fChannel;
    fInstrument = aSource.fInstrument;
    fAttack = aSource.fAttack;
    fTone = aSource.fTone;
    fSoundTransposition = aSource.fSoundTransposition;
}

tMidiOutDevice tProfile::MidiOutDeviceType() const
{
    return cPercussionProfiles.Contains(fSoundProfileID) ? tMidiOutDevice::modPercussion : tMidiOutDevice::modPitch;
}

tInstrumentSoundV6 tProfile::AsInstrumentSoundV6() const
{
    const auto lWord = [](int aValue) { return static_cast<std::uint16_t>(aValue); };
    return {lWord(fChannel), lWord(fInstrument), lWord(fAttack), lWord(fTone), lWord(fBank)};
}

void tProfile::SetAsInstrumentSoundV6(const tInstrumentSoundV6& aSound)
{
    const auto lChecked = [this](int aValue, int aHighest, int aFallback, const char* aAlert) {
        if (aValue <= aHighest)
            return aValue;
        OSShowMessageStr(tOSMessageType::omtAlert, OSFormat(aAlert, fCaption, aValue));
        return aFallback;
    };
    fChannel = lChecked(aSound.Channel, cHighestChannel, 0,
                        "tProfile.SetInstrumentSoundV6: profile:%s channel:%d out of range");
    fInstrument = lChecked(aSound.Instrument, cHighestDataByte, 0,
                           "tProfile.SetInstrumentSoundV6: profile:%s: instrument:%d out of range");
    fAttack = lChecked(aSound.Attack, cHighestDataByte, cFallbackAttack,
                       "tProfile.SetInstrumentSoundV6: profile:%s: attack:%d out of range");
    SetTone(aSound.Tone);
    fBank = aSound.Bank;
}

int tProfile::NotationToSound(int aNotationTone) const
{
    if (!InRange(aNotationTone, 0, cHighestMidiTone))
        WarnInternal("tProfiles.NotationToSound: value out of range (%d %d)", aNotationTone, cHighestMidiTone);
    return FoldIntoMidiRange(aNotationTone + fSoundTransposition);
}

int tProfile::SoundToNotation(int aSoundTone) const
{
    return FoldIntoMidiRange(aSoundTone - fSoundTransposition);
}

float tProfile::SoundToNotation(float aFrequency) const
{
    return aFrequency * std::exp2(static_cast<float>(-fSoundTransposition) / cSemitonesPerOctave);
}

int tProfile::GetNoteAttack(int aAccentuation, int aAttackOffset) const
{
    const int lAttack = aAccentuation <= cHighestAccent ? fAttack + cAttackPerAccent * aAccentuation : aAccentuation;
    return Clamp(lAttack + aAttackOffset, cSoftestAttack, cHighestDataByte);
}

std::uint32_t tProfile::NoteMessage(int aStatus, const tNote* aNote, int aAttackOffset) const
{
    if (!aNote)
        return PackMessage(aStatus + fChannel, fTone, GetNoteAttack(0, 0));
    const int lKey = aNote->IsPercussive() ? fTone : NotationToSound(aNote->Tone());
    return PackMessage(aStatus + fChannel, lKey, GetNoteAttack(aNote->Accentuation(), aAttackOffset));
}

std::uint32_t tProfile::GetMidiNoteOn(const tNote* aNote, int aAttackOffset) const
{
    return NoteMessage(cNoteOn, aNote, aAttackOffset);
}

std::uint32_t tProfile::GetMidiNoteOff(const tNote* aNote, int aAttackOffset) const
{
    return NoteMessage(cNoteOff, aNote, aAttackOffset);
}

std::uint32_t tProfile::GetMidiNoteOnBase(int aAccentuation) const
{
    return PackMessage(cNoteOn + fChannel, 0, GetNoteAttack(aAccentuation, 0));
}

std::uint32_t tProfile::GetMidiNoteOffBase(int aAccentuation) const
{
    return PackMessage(cNoteOff + fChannel, 0, GetNoteAttack(aAccentuation, 0));
}

void tProfile::SendMidiProgramChange() const
{
    CallIfSet(ProfileMidiHooks().SendProgramChange, fChannel, fInstrument);
}

tMidiInstrumentNames tProfile::GetInstrumentList() const
{
    const auto& lList = ProfileMidiHooks().ListInstruments;
    return lList ? lList(fBank) : tMidiInstrumentNames();
}
