#pragma once

#include "music/music_defs.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The enumerations and small records that setups, courses and settings store. Ordinals are the stored values.

enum class tKeySignCycleFileV6 : std::uint8_t { ksRandom, ksCyclicCW, ksCyclicCCW };
enum class tRootNKeyFileV7 : std::uint8_t { rnkRandom, rnkSpecificKey, rnkMelody, rnkNoTranspose, rnkSpecificRoot };
enum class tPlayMethodFileV6 : std::uint8_t { pcHarmonic, pcAscending, pcDescending, pcRandom };
using tPlayStyleSet = tEnumSet<tPlayMethodFileV6>;
enum class tPlayCombinationFileV6 : std::uint8_t { poForw, poForwBackw, poForwHarm, poHarmForw };
enum class tCommonToneOptionsFileV6 : std::uint8_t { ctolFirstTone, ctolFirstLastTone, ctolNearbyTones };
enum class tChordVoicingFileV6 : std::uint8_t { cvRoot, cvClosed, cvOpen };
enum class tChordProgVoicingFileV5 : std::uint8_t { cpvAllRoot, cpvLastIsRoot, cpvRandomInversion };
enum class tTempoSourceFileV7 : std::uint8_t { tsScoreLib, tsFixed };
enum class tMelodyGeneratedTypeFileV6 : std::uint8_t { mgtScale, mgtChordProg, mgtCustomScale };
enum class tMetronomeClickTypeFileV6 : std::uint8_t { mcNone, mcFirstBeat, mcCompound, mcAll, mcNotUsed };
enum class tNoteArticulationFileV6 : std::uint8_t { naUserChoice, naSustained, naLegato, naStaccato, naMelodic };

enum class tToneNamingFileV6 : std::uint8_t {
    tnNone,
    tnStandard,
    tnFixedDo,
    tnRelativeDo_LaMinor,
    tnRelativeDo_DoMinor,
    tnDegreeArabic,
    tnDegreeRoman
};

enum class tCleffSettingV6 : std::uint8_t {
    csNotSet,
    csGrandStaff,
    csAutoGF,
    csG,
    csF,
    csC,
    csPercussion,
    csTextOnly,
    csG_8vb
};

/// The one clef that a setting stands for; `ctNoClef` when it leaves the choice open or means two staves.
tClefType ClefOfSetting(tCleffSettingV6 aSetting);

/// A range of MIDI tones, both ends included.
struct tPitchRangeFileV6 {
    std::int8_t Lo = cNoTone;
    std::int8_t Hi = cNoTone;

    constexpr tPitchRangeFileV6() = default;
    constexpr tPitchRangeFileV6(int aLo, int aHi)
        : Lo(static_cast<std::int8_t>(Clamp(aLo, INT8_MIN, INT8_MAX))),
          Hi(static_cast<std::int8_t>(Clamp(aHi, INT8_MIN, INT8_MAX)))
    {
    }
    /// The low tone is in the low byte.
    static constexpr tPitchRangeFileV6 FromPacked(std::uint16_t aPacked)
    {
        return {static_cast<std::int8_t>(aPacked & 0xFF), static_cast<std::int8_t>(aPacked >> 8)};
    }
    constexpr std::uint16_t Packed() const
    {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(Lo) | static_cast<std::uint8_t>(Hi) << 8);
    }

    constexpr bool IsSet() const { return Lo > 0 && Hi >= Lo; }
    constexpr bool Contains(int aTone) const { return InRange(aTone, Lo, Hi); }
    constexpr void Clear() { *this = {}; }
    /// Widens the range to cover another. A range that is not set covers nothing.
    constexpr void ExtendWithRange(tPitchRangeFileV6 aRange)
    {
        if (aRange.IsSet())
            *this = IsSet() ? tPitchRangeFileV6(std::min(Lo, aRange.Lo), std::max(Hi, aRange.Hi)) : aRange;
    }
    constexpr void ExtendWithTone(int aTone) { ExtendWithRange({aTone, aTone}); }

    constexpr bool operator==(const tPitchRangeFileV6&) const = default;
};
using tToneRange = tPitchRangeFileV6;

enum class tToneRangeOption : std::uint8_t {
    tr1octave,
    tr2octaves,
    tr3octaves,
    trCustom,
    trUserVoice,
    trSoprano,
    trAlto,
    trTenor,
    trBass,
    trAltoCclef,
    trMezzoSoprano,
    trContraAlto,
    trCounterTenor,
    trBaritone,
    trInstPiano,
    trInstGuitar,
    trInstBass
};

/// The fixed range of an option; 0 to 0 for `trCustom` and `trUserVoice`, whose ranges the setup and the user hold.
tToneRange FixedToneRange(tToneRangeOption aOption);
/// The clef that an option implies; `ctNoClef` when it has none of its own.
tClefType FixedToneRangeClef(tToneRangeOption aOption);

/// The MIDI channel of the drums, counted from 0.
inline constexpr int cPercussionChannel = 9;

struct tInstrumentSoundV6 {
    std::uint16_t Channel = 0;
    std::uint16_t Instrument = 0;
    std::uint16_t Attack = 0;
    std::uint16_t Tone = 0;  ///< the drum key of a percussive sound
    std::uint16_t Bank = 0;

    constexpr bool IsPercussive() const { return Channel == cPercussionChannel; }
    constexpr bool operator==(const tInstrumentSoundV6&) const = default;
};

using tChordQualityFileV6 = tChordQuality;

/// One definition tone as it is stored; nothing in it has been checked yet.
struct tBasicNoteFileV6 {
    std::int8_t Tone = 0;
    std::int8_t Accidental = 0;
    std::uint8_t Alteration = 0;
    tChordQualityFileV6 ChordQuality = tChordQuality::cqNone;

    constexpr bool operator==(const tBasicNoteFileV6&) const = default;
};

/// A chord or scale as it is stored, in 49 bytes.
struct tChordItemFileV6 {
    static constexpr int cMaxTones = 12;

    std::array<tBasicNoteFileV6, cMaxTones> Tones{};
    std::uint8_t TonesCount = 0;

    constexpr bool operator==(const tChordItemFileV6&) const = default;
};

/// The bit of each controlled setting in a stored set. Bits that carry no setting any more are known by number.
enum class tControlledSettingFileV6 : std::uint8_t {
    lsV6MultipleChoice,
    lsV6Piano,
    lsV6Guitar,
    lsV6Staff,
    lsV6MidiIn,
    lsV6Wave,
    lsV6PlayToneOnClick,
    lsV6ShowFirstTone,
    lsV6_8,
    lsV6Tempo,
    lsV6_10,
    lsV6EvaluateLength,
    lsV6AutoReplayQuestion,
    lsV6AutoNewQuestion,
    lsV6Solfege,
    lsV6InstToneNames,
    lsV6ShowClaps,
    lsV6ShowPitchCurve,
    lsV6PlayFirstTone,
    lsV6_19,
    lsV6Metronome,
    lsV6ToneNaming,
    lsV6_22,
    lsV6AutoAnswer,
    lsV6PlayCountIn,
    lsV6MaxPlayQuestion,
    lsV6AnswerTimeLimit,
    lsV6NoteArticulation,
    lsV6_28,
    lsV6_29,
    lsV6_30,
    lsV6_31
};

/// Both 0 and 6 are the whole note. An unknown value is reported and gives `nvNotSet`.
tNoteValue NoteValueFromV6(int aStored);
/// A value that is not set is reported and gives 0.
std::uint8_t NoteValueToV6(tNoteValue aValue);
tNoteValueSet NoteValueSetFromV6(std::uint8_t aStored);
std::uint8_t NoteValueSetToV6(tNoteValueSet aValues);

tScaleMode ScaleModeFromV6(int aStored);
std::uint8_t ScaleModeToV6(tScaleMode aMode);

/// A stored set has `tsNoTime` in bit 0.
tTimeSignatureIndexSet TimeSignSetFromV6(std::uint16_t aStored);
/// Throws for a set that holds `tsNotSet`.
std::uint16_t TimeSignSetToV6(tTimeSignatureIndexSet aMeters);
