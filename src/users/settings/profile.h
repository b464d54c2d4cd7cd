#pragma once

#include "music/file_vocabulary.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class tNote;

enum class tSoundProfileID : std::uint8_t {
    spPiano,
    spGuitar,
    spBass,
    spViolin,
    spCello,
    spMandolin,
    spBanjo,
    spCustomString,
    spChords,
    spMetronome,
    spMetronomeBeat,
    spClap,
    spClapSustained,
    spNone
};
using tSoundProfileIDs = tEnumSet<tSoundProfileID>;

/// The string instruments, without the user's own.
inline constexpr auto cStandardStringProfiles =
    tSoundProfileIDs::Range(tSoundProfileID::spGuitar, tSoundProfileID::spBanjo);

/// Pitched sounds and drums can go to different MIDI outputs.
enum class tMidiOutDevice : std::uint8_t { modPitch, modPercussion };

/// One sound that a MIDI output offers.
struct tMidiInstrumentName {
    QString Name;
    int Number = 0;  ///< its program

    bool operator==(const tMidiInstrumentName&) const = default;
};
using tMidiInstrumentNames = std::vector<tMidiInstrumentName>;

/// How the profiles reach the pitch output. The MIDI devices fill these in while they live; an empty one does nothing.
struct tProfileMidiHooks {
    std::function<void(int aChannel, int aInstrument)> SendProgramChange;
    std::function<tMidiInstrumentNames(int aBank)> ListInstruments;
};
tProfileMidiHooks& ProfileMidiHooks();

/// Moves a tone by whole octaves until it lies in the MIDI range.
int FoldIntoMidiRange(int aTone);

/// How one kind of sound is played over MIDI.
class tProfile {
public:
    /// Throws for the id of a string instrument: see `tProfileString`.
    explicit tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound = {});
    Q_DISABLE_COPY_MOVE(tProfile)
    virtual ~tProfile() = default;

    /// Takes over the id, the caption, the transposition and all of the sound but its bank.
    virtual void Assign(const tProfile& aSource);

    tSoundProfileID ProfileID() const { return fSoundProfileID; }
    tMidiOutDevice MidiOutDeviceType() const;
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aCaption) { fCaption = aCaption; }

    int Channel() const { return fChannel; }
    void SetChannel(int aChannel) { fChannel = aChannel; }
    int Instrument() const { return fInstrument; }
    void SetInstrument(int aInstrument) { fInstrument = aInstrument; }
    /// The velocity of a note without an accent.
    int Attack() const { return fAttack; }
    void SetAttack(int aAttack) { fAttack = aAttack; }
    /// The key that is played for a percussive note.
    int Tone() const { return fTone; }
    void SetTone(int aTone) { fTone = Clamp(aTone, 0, cHighestMidiTone); }
    int Bank() const { return fBank; }
    void SetBank(int aBank) { fBank = aBank; }

    tInstrumentSoundV6 AsInstrumentSoundV6() const;
    /// Corrects an impossible channel, instrument or attack, and alerts the user.
    void SetAsInstrumentSoundV6(const tInstrumentSoundV6& aSound);

    /// How many semitones the sound lies above the notation.
    int SoundTransposition() const { return fSoundTransposition; }
    void SetSoundTransposition(int aSemitones) { fSoundTransposition = aSemitones; }
    int NotationToSound(int aNotationTone) const;
    int SoundToNotation(int aSoundTone) const;
    float SoundToNotation(float aFrequency) const;

    /// A velocity from 10 to 127. An accentuation up to 6 counts steps from `Attack`; a higher one is a velocity.
    int GetNoteAttack(int aAccentuation, int aAttackOffset) const;

    // Short MIDI messages: the status in bits 0-7, the key in bits 8-15 and the velocity in bits 16-23.
    /// Without a note, the profile's own tone and attack.
    std::uint32_t GetMidiNoteOn(const tNote* aNote, int aAttackOffset) const;
    std::uint32_t GetMidiNoteOff(const tNote* aNote, int aAttackOffset) const;
    /// With key 0, for the caller to fill in.
    std::uint32_t GetMidiNoteOnBase(int aAccentuation) const;
    std::uint32_t GetMidiNoteOffBase(int aAccentuation) const;

    void SendMidiProgramChange() const;
    /// What the pitch output offers in this profile's bank.
    tMidiInstrumentNames GetInstrumentList() const;

protected:
    /// Throws aRefusal, a pattern for the id, unless the id is one of aAllowed.
    tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound, tSoundProfileIDs aAllowed,
             const char* aRefusal);

private:
    std::uint32_t NoteMessage(int aStatus, const tNote* aNote, int aAttackOffset) const;

    tSoundProfileID fSoundProfileID;
    QString fCaption;
    int fChannel = 0;
    int fInstrument = 0;
    int fAttack = 0;
    int fTone = 0;
    int fBank = 0;
    int fSoundTransposition = 0;
};
