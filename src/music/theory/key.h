#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/basic_note.h"
#include "music/theory/chord_definition.h"
#include "music/theory/spelling.h"
#include "music/theory/tonic_tones.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class tNote;
class tNoteList;
class tTimeSignature;

/// How a tone outside the key is spelled when only its pitch is known, as from a keyboard or a voice.
enum class tPreferedAccidentalMethod : std::uint8_t {
    pamAllFlat,  ///< as a lowered degree: bII, bIII, bV, bVI, bVII
    pamMelodic,  ///< as melodies mostly have it: leading tones raised, blue third and seventh lowered
    pamChords,   ///< as a chord tone above `ChordRootMidiTone`
    pamCustom    ///< from the custom accidentals
};

/// The tonality of a voice list. It spells and names tones and makes the tonic tones.
///
/// Three tones must not be confused. The key root is the major tonic of the signature. The scale root is the tonic of
/// the mode, from which scale degrees (0 to 6) count. Step I is the tone that relative names count from: the scale
/// root, unless a question makes its own root step I.
class tKey {
public:
    /// Back to C major without tonic tones. The spelling method and the numbering are the exercise's, and stay.
    void Reset();
    /// Takes over signature, mode and roots. Unlike a copy, it keeps the own tonic type and way of spelling.
    void Assign(const tKey& aOther);

    /// Sharps are positive, flats negative.
    int Signature() const { return fKeySignature; }
    /// Clamped to seven signs. The mode stays.
    void SetSignature(int aSignature);
    tScaleMode Scale() const { return fScale; }
    /// The signature stays, so the scale root moves: C major becomes A minor.
    void SetScale(tScaleMode aScale);
    /// Puts the scale root on any tone, given as if the key root were C. Off the white keys the mode is `roUnknown`.
    void SetScaleRootRelativeTone(int aRelativeTone, tAccidentalCode aAccidental);
    /// Changes the signature so that the scale root lies `aRootOffset` semitones above the present key root:
    /// with 0, A minor becomes C minor.
    void AdjustKeyToRoot(int aRootOffset);

    /// Pitch classes.
    int KeyRootAbsoluteTone() const { return tSpelling(fKeySignature).PitchClass(); }
    int ScaleRootAbsoluteTone() const { return ScaleRoot().PitchClass(); }
    /// Semitones and steps from the key root up to the scale root.
    int ScaleRootRelTone() const { return fScaleRootInKey.PitchClass(); }
    int ScaleRootRelDegree() const { return fScaleRootInKey.Step(); }
    tSpelling ScaleRoot() const { return tSpelling(fKeySignature) + fScaleRootInKey; }

    /// The scale root in the octave of the tonic tones. A change of signature or mode puts it near middle C.
    int ScaleRootMidiTone() const { return fScaleRootMidiTone; }
    void SetScaleRootMidiTone(int aMidiTone);
    /// Moves the scale root to its octave nearest to a tone.
    void SetScaleRootNear(int aMidiTone);
    int StepImiditone() const { return fStepI ? fStepI->Tone : fScaleRootMidiTone; }
    /// -1 gives step I back to the scale root. Pass the note's accidental where it is known, since the relative names
    /// of chromatic tones depend on how step I is written.
    void SetStepImiditone(int aMidiTone, std::optional<tAccidentalCode> aAccidental = std::nullopt);
    int ChordRootMidiTone() const { return fChordRootMidiTone; }
    void SetChordRootMidiTone(int aMidiTone) { fChordRootMidiTone = aMidiTone; }

    // Spelling

    /// The signature's sign on the step of a white key.
    tAccidentalCode FixedAccidentalAtTone(int aNotationTone) const;
    /// The degree on which a question writes a root with this tone. It depends on signature and mode alone.
    int GetScaleDegree(int aMidiTone) const;
    /// The degree of a tone that is already spelled.
    int GetScaleDegree(int aMidiTone, tAccidentalCode aAccidental) const;
    /// Spells a tone on a degree, which may lie outside 0 to 6. Where that takes three signs, it is spelled plainly.
    tAccidentalCode AccidentalOnDegree(int aMidiTone, int aScaleDegree) const;
    /// Spells a tone by `PreferedAccidentalMethod`.
    tAccidentalCode GetPreferredAccidental(int aMidiTone) const;
    /// The tone `aSteps` diatonic steps above step I, or below when negative. `acNone` takes the key's accidental.
    tBasicNote CalculateToneFromKeyboard(int aSteps, tAccidentalCode aAccidental) const;

    /// Sets a note's accidental from its scale degree. The degree -1 means "unknown" and gives the preferred one, so
    /// spell by a computed degree with `AccidentalOnDegree`. Notes without pitch are left alone, here and below.
    void CalculateAccidental(tNote& aNote) const;
    void CalculateAccidentals(const tNoteList& aNotes) const;
    /// Sets a note's scale degree from its spelling.
    void CalculateScaleDegree(tNote& aNote) const;
    /// Respells each block chord or bar as a whole where that avoids double accidentals. No interval in it changes.
    void SimplifyAccidentals(const tNoteList& aNotes) const;

    tPreferedAccidentalMethod PreferedAccidentalMethod() const { return fPreferedAccidentalMethod; }
    void SetPreferedAccidentalMethod(tPreferedAccidentalMethod aMethod) { fPreferedAccidentalMethod = aMethod; }
    /// Fills the custom accidentals by another method, reckoned from `aRefTone` or, with -1, from the scale root.
    void ResetCustomAccidentals(tPreferedAccidentalMethod aMethod, int aRefTone);
    /// Holds for this tone. In the other octaves it holds as long as they have no spelling of their own.
    void SetCustomAccidentalAbsolute(int aMidiTone, tAccidentalCode aAccidental);
    /// Takes the spellings of a voice as custom accidentals; the first of each tone counts.
    void DetectAndSetCustomAccidentals(const tNoteList& aNotes);

    // Naming

    /// Semitones 0 to 11 above the scale root, whatever the naming.
    int GetRelativeNote(int aMidiTone) const { return PitchClass(aMidiTone - ScaleRootAbsoluteTone()); }
    /// Whether step I is called "la": a minor key under la-based solfège.
    bool SolfegeMinorScale() const;
    /// The naming root, which is called "do" or "1": step I, or the relative major above it when step I is "la".
    int GetRootForRelativeNote() const;
    /// The interval from the naming root up to a tone, as one that has a syllable. When the accidental does not spell
    /// the tone, it tells instead whether the degree is raised or lowered.
    tSpelling GetRelativeSpelling(int aMidiTone, tAccidentalCode aAccidental) const;
    /// Whether the tone `aRelativeTone` semitones above the naming root, written on the white key `aNotationTone`,
    /// is a raised (`acSharp`), a lowered (`acFlat`) or a plain degree of the major scale.
    tAccidentalCode GetRelativeAccidental(int aRelativeTone, int aNotationTone) const;
    /// The same for the preferred spelling.
    tAccidentalCode GetPreferredAccidentalRelative(int aRelativeTone) const;

    /// The name in the current naming, without octave. `aForceRelative` gives a degree in place of an absolute name.
    QString GetToneName(int aMidiTone, tAccidentalCode aAccidental, bool aForceRelative = false) const;
    /// The name of the tone `aRelativeTone` semitones above the naming root, with a relative accidental.
    /// `aPreserveToneNaming` is used when the current naming is absolute.
    QString GetRelativeToneName(int aRelativeTone, tAccidentalCode aAccidental,
                                tToneNamingFileV6 aPreserveToneNaming) const;
    /// Whether degrees count on in the second octave: 9 in place of 2.
    bool TwoOctaveNumbering() const { return fTwoOctaveNumbering; }
    void SetTwoOctaveNumbering(bool aValue) { fTwoOctaveNumbering = aValue; }

    // Tonic tones

    tTonicType TonicType() const { return fTonicType; }
    void SetTonicType(tTonicType aType);
    /// The scale that the tonic tones walk, from any first tone. None, or one of the modes, means the key's own mode.
    tChordDefinitionBase ScaleTones() const;
    void SetScaleTones(const tChordDefinitionBase& aTones);

    /// The notes that the staff shows and lays out. They are replaced when the key changes.
    tNoteList& TonicTones() const { return fTonicTones.Shown(*this); }
    const tNoteList& TonicTonesPlayed() const { return fTonicTones.Played(); }
    /// Makes the played notes from bar `aBar` on, and moves `aBar` past them. Without a meter their lengths are already
    /// stretched to the tempo's base beat.
    void UpdateTonicTonesPlayed(const tTimeSignature& aMeter, int& aBar);
    void UpdateTonicTonesPlayedBarNum(int aBarOffset) { fTonicTones.MoveByBars(aBarOffset); }
    /// Follows the playback: selects the tones that sound on a beat, counted from 1. Without a bar length, none.
    void ShowTonicTones(bool aShow, int aBarNum = -1, int aBarLength = -1, int aBeatInBar = -1, int aBeatsInBar = -1);
    bool IsPlayingTonicTones() const { return fTonicTones.IsPlaying(); }
    /// Shows no tonic tone, as before the first question of an exercise, where the key is that of no question; the next
    /// `ShowTonicTones` shows them again.
    void SetTonicTonesHidden(bool aHidden) { fTonicTones.SetHidden(*this, aHidden); }
    tToneRange ExtendToneRangeWithTonicTones(tToneRange aRange) const;

private:
    /// The spelling of one MIDI tone under `pamCustom`.
    struct tCustomAccidental {
        std::optional<tAccidentalCode> Code;
        bool IsOwn = false;  ///< set for this very tone, not for one of its octaves
    };

    void TonalityChanged();
    tSpelling SpellByMethod(int aMidiTone, tPreferedAccidentalMethod aMethod, int aRefTone) const;
    tSpelling SpellInKey(int aMidiTone, int aFlattest) const;
    tSpelling SpellAsRoot(int aMidiTone) const;
    tSpelling NamingRoot() const;

    int fKeySignature = 0;
    tScaleMode fScale = tScaleMode::roMajor;
    tSpelling fScaleRootInKey;
    int fScaleRootMidiTone = cMiddleC;
    std::optional<tBasicNote> fStepI;
    int fChordRootMidiTone = cNoTone;

    tPreferedAccidentalMethod fPreferedAccidentalMethod = tPreferedAccidentalMethod::pamAllFlat;
    std::array<tCustomAccidental, cHighestMidiTone + 1> fCustomAccidentals{};
    bool fTwoOctaveNumbering = false;

    tTonicType fTonicType = tTonicType::tncNone;
    tChordDefinitionBase fScaleTones;
    mutable tTonicTones fTonicTones;
};
