#pragma once

#include "foundation/events.h"
#include "users/settings/profile_string.h"

#include <memory>
#include <vector>

/// The roles by which a sound can be asked for.
enum class tMainProfileID : std::uint8_t { ptPrimary, ptPiano, ptStrings, ptClap };

/// Every sound profile, and which of them are in use. A profile lives as long as the list. Main thread only.
class tProfiles {
public:
    tProfiles();
    Q_DISABLE_COPY_MOVE(tProfiles)

    /// All zero for `spNone`.
    static tInstrumentSoundV6 GetDefaultProfileValues(tSoundProfileID aProfileID);

    const std::vector<std::unique_ptr<tProfile>>& Items() const { return fItems; }
    // The first that matches; null, with a warning, when none does.
    tProfile* GetProfile(tSoundProfileID aProfileID) const;
    tProfileString* GetProfileFromStringScheme(tStringScheme aScheme) const;
    /// One profile for the piano and for each standard string instrument.
    std::vector<tProfile*> ListInstrumentProfiles(bool aOnlyStrings) const;

    // The profiles in use are never null.
    tProfile* GetMainProfil(tMainProfileID aRole) const;
    /// The sound of the questions.
    tProfile* Primary() const { return fPrimary; }
    /// One of this list's. A string profile also becomes `Strings`.
    void SetPrimary(tProfile* aProfile);
    tProfile* Piano() const { return fPiano; }
    tProfileString* Strings() const { return fStrings; }
    /// Throws for `stNone`.
    void SetStringsProfile(tStringScheme aScheme);
    tProfileStringCustom* Custom() const { return fCustom; }
    tProfile* Chords() const { return fChords; }
    tProfile* Metronome() const { return fMetronome; }
    tProfile* MetronomeFirstBeat() const { return fMetronomeFirstBeat; }
    tProfile* ClapShort() const { return fClapShort; }
    tProfile* ClapSustained() const { return fClapSustained; }
    /// One of this list's.
    void SetClapSustained(tProfile* aProfile);
    /// The sustained or the short one, as `SustainClaps` says.
    tProfile* Clap() const { return fSustainClaps ? fClapSustained : fClapShort; }
    bool SustainClaps() const { return fSustainClaps; }
    void SetSustainClaps(bool aSustain) { fSustainClaps = aSustain; }

    /// All string instruments share the channel, the bank and the attack. The instrument is that of `Strings` and of
    /// its other tunings only.
    void UpdateStringsProfile(const tInstrumentSoundV6& aSound);
    // These two are passed on to every string profile.
    bool LeftHanded() const { return fLeftHanded; }
    void SetLeftHanded(bool aLeftHanded);
    bool ShowDots() const { return fShowDots; }
    /// A bowed instrument still shows none.
    void SetShowDots(bool aShow);
    int SoundTransposition() const { return fSoundTransposition; }
    /// For every profile but the drums. Throws beyond 127 semitones.
    void SetSoundTransposition(int aSemitones);

    /// The lowest channel that no profile uses; 0 when all are taken.
    int GetAvailableMidichannel() const;

private:
    template <class T, class... A>
    T* Add(A&&... aArguments);
    std::vector<tProfileString*> StringProfiles() const;
    void UpdateCaptions();

    std::vector<std::unique_ptr<tProfile>> fItems;
    tProfile* fPrimary;
    tProfile* fPiano;
    tProfileString* fStrings;
    tProfileStringCustom* fCustom;
    tProfile* fChords;
    tProfile* fMetronome;
    tProfile* fMetronomeFirstBeat;
    tProfile* fClapShort;
    tProfile* fClapSustained;
    bool fSustainClaps = false;
    bool fLeftHanded = false;
    bool fShowDots = true;
    int fSoundTransposition = 0;
    tSubscription fLanguageLoaded;
};

/// Created at start-up, before the MIDI player.
extern constinit std::unique_ptr<tProfiles> gProfiles;
