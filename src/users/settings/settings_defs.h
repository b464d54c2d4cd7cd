#pragma once

#include "foundation/enums.h"

#include <cstdint>

// The choices that a user's settings hold. Ordinals are the stored values.

enum class tAnswerInstrument : std::uint8_t {
    aiMultipleChoice,
    aiPiano,
    aiGuitar,
    aiStaff,
    aiSolfege,
    aiInstToneNames,
    aiNotSet,
    aiWave,
    aiMidi,
    aiInstToneLadder
};
using tAnswerInstruments = tEnumSet<tAnswerInstrument>;

enum class tSettingsOption : std::uint8_t {
    settingShowClaps = 2,
    settingShowPitchCurve,
    settingPlayFirstTone,
    settingPlayFirstToneImitation = 6
};
using tSettingsOptions = tEnumSet<tSettingsOption>;

enum class tGuitarSetting : std::uint8_t { goLeftHanded, goShowDots };
using tGuitarSettings = tEnumSet<tGuitarSetting>;

enum class tStringFretboard : std::uint8_t { sfDarkWood, sfLightWood };
/// What a tap on the clap pad sounds like.
enum class tUserClapInstr : std::uint8_t { ciMidi, ciWave, ciNone };

/// How the staff spaces its notes, from in proportion to their lengths to all alike.
enum class tStaffTimeNotationMode : std::uint8_t { tnTimeProportional, tnPropFixed1, tnPropFixed2, tnFixedSpace };
