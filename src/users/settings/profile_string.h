#pragma once

#include "users/settings/profile.h"

#include <array>
#include <bitset>

enum class tStringScheme : std::uint8_t {
    stGuitar6Str,
    stGuitar6StrDropD,
    stGuitar7Str,
    stGuitar7StrDropA,
    stBass4Str,
    stBass5Str,
    stBass5StrJazz,
    stBass6Str,
    stViolin,
    stCello,
    stMandolin,
    stBanjoTenor,
    stBanjoPlectrum,
    stCustom,
    stNone
};

inline constexpr int cMaxStrings = 8;
/// The screen tones of the open strings; 0 where there is no string.
using tStringPitches = std::array<int, cMaxStrings>;
/// Bit n stands for fret n.
using tFretSet = std::bitset<32>;

/// A standard string instrument: its sound, and how notes lie on its strings.
///
/// A screen tone is a string's tuning plus a fret. Guitar and bass are written an octave above their screen tones.
class tProfileString : public tProfile {
public:
    /// Throws unless both the id and the scheme are standard ones.
    tProfileString(tSoundProfileID aProfileID, tStringScheme aScheme, const tInstrumentSoundV6& aSound = {});

    /// From a string profile also its hand, its dots and its scheme.
    void Assign(const tProfile& aSource) override;

    tStringScheme StringScheme() const { return fStringScheme; }
    virtual void SetStringScheme(tStringScheme aScheme);
    bool ShowDots() const { return fShowDots; }
    /// A standard bowed instrument never shows any.
    virtual void SetShowDots(bool aShow);
    bool LeftHanded() const { return fLeftHanded; }
    void SetLeftHanded(bool aLeftHanded) { fLeftHanded = aLeftHanded; }
    bool ShowFrets() const { return fShowFrets; }
    void SetShowFrets(bool aShow) { fShowFrets = aShow; }
    const QString& StringTuningCaption() const { return fStringTuningCaption; }
    void SetStringTuningCaption(const QString& aCaption) { fStringTuningCaption = aCaption; }
    /// "Guitar 6 strings (Standard - EADGBE)".
    virtual QString DetailedCaption() const;

    bool IsBowedInstrument() const;
    virtual int NumberOfStrings() const;
    // These two throw for a string that the instrument does not have.
    virtual int GetStringTuning(int aString) const;
    /// From 1, the thinnest, to 4.
    virtual int GetStringThickness(int aString) const;
    virtual bool DisplayStringTuning() const { return true; }

    /// The frets that are drawn.
    virtual tFretSet Frets() const;
    /// Whether a finger goes on the fret's line instead of behind it.
    virtual bool PlaceOnFret() const { return IsBowedInstrument(); }
    /// 0, 1 or 2 inlays.
    virtual int GetFretDots(int aFret) const;

    /// How many semitones a screen tone lies above its notation.
    virtual int ScreenTransposition() const;
    // These two throw for a tone outside the MIDI range.
    int ScreenToNotation(int aScreenTone) const;
    int NotationToScreen(int aNotationTone) const;

protected:
    /// The user's own instrument.
    explicit tProfileString(const tInstrumentSoundV6& aSound);

    tStringScheme fStringScheme;
    bool fShowDots = true;

private:
    bool fLeftHanded = false;
    bool fShowFrets = true;
    QString fStringTuningCaption;
};

/// What sets a string instrument of the user's own apart. The defaults are those of a guitar.
struct tCustomStringOptions {
    /// Those before the first 0 are strings, at most seven.
    tStringPitches Pitches{40, 45, 50, 55, 59, 64};
    int ScreenTransposition = -cSemitonesPerOctave;
    bool ShowDots = true;
    bool LeftHanded = false;
    bool ShowFrets = true;
    bool PlaceOnFret = false;
    bool DisplayStringTuning = true;
};

/// A string instrument that can be strung at will. Through `Assign` it can stand in for any other.
class tProfileStringCustom final : public tProfileString {
public:
    explicit tProfileStringCustom(const tCustomStringOptions& aOptions = {}, const tInstrumentSoundV6& aSound = {});

    /// From a string profile also its strings, its screen transposition and what it displays.
    void Assign(const tProfile& aSource) override;

    void SetStringScheme(tStringScheme aScheme) override { fStringScheme = aScheme; }
    void SetShowDots(bool aShow) override { fShowDots = aShow; }
    QString DetailedCaption() const override { return Caption() + "..."; }

    /// Throws while there is no string.
    int NumberOfStrings() const override;
    /// Added strings are tuned like the last one. Throws outside 0 to `cMaxStrings`.
    void SetNumberOfStrings(int aCount);
    int GetStringTuning(int aString) const override;
    void SetStringTuning(int aString, int aTone);
    int GetStringThickness(int aString) const override;
    bool DisplayStringTuning() const override { return fDisplayStringTuning; }
    void SetDisplayStringTuning(bool aDisplay) { fDisplayStringTuning = aDisplay; }

    tFretSet Frets() const override { return fFrets; }
    void SetFrets(tFretSet aFrets) { fFrets = aFrets; }
    bool PlaceOnFret() const override { return fPlaceOnFret; }
    void SetPlaceOnFret(bool aOnFret) { fPlaceOnFret = aOnFret; }
    int GetFretDots(int aFret) const override;

    int ScreenTransposition() const override { return fScreenTransposition; }
    void SetScreenTransposition(int aSemitones) { fScreenTransposition = aSemitones; }

private:
    tStringPitches fStringPitches;
    int fNumberOfStrings = 0;
    int fScreenTransposition;
    tFretSet fFrets;
    bool fPlaceOnFret;
    bool fDisplayStringTuning;
};
