#pragma once

#include "foundation/enums.h"

#include <cstdint>

/// An answer instrument or an aid that an exercise offers, and that a lesson may force.
enum class tControlledSetting : std::uint8_t {
    lsMultipleChoice,
    lsPiano,
    lsGuitar,
    lsStaff,
    lsSolfege,
    lsInstToneNames,
    lsInstToneLadder,
    lsClap,
    lsMidiIn,
    lsWave,  ///< the microphone
    lsShowClaps,
    lsShowPitchCurve,
    lsPlayFirstTone,
    lsShowFirstTone,
    lsEvaluateLength,
    lsPlayToneOnClick,
    lsAutoNewQuestion,
    lsPlayQuestionWithMetro,
    lsPlayCountIn,
    lsCountInBars,
    lsCountInPos,
    lsTempo,
    lsVoiceSoloing,
    lsRepeatRhythm_Deprecated,
    lsAutoReplayQuestion,
    lsMaxPlayQuestion,
    lsAnswerTimeLimit,
    lsNoteArticulation,
    lsToneNaming,
    lsAutoAnswer,
    lsMetronome,
    lsNotSet,
    lsAutoNewQuestionThreshold,
    lsAutoNewQuestionDelay,
    lsAutoReplayQuestionDelay,
    lsNoteArticulationSustained
};
using tControlledSettings = tEnumSet<tControlledSetting>;

inline constexpr tControlledSetting cInstrumentNotSet = tControlledSetting::lsNotSet;

// The exercise screen shows two answer instruments, one above the other.
inline constexpr tControlledSettings cAllowedOnlyUpper{tControlledSetting::lsStaff, tControlledSetting::lsInstToneNames,
                                                       tControlledSetting::lsInstToneLadder};
inline constexpr tControlledSettings cAllowedOnlyLower{tControlledSetting::lsMultipleChoice, tControlledSetting::lsClap,
                                                       tControlledSetting::lsWave};
inline constexpr tControlledSettings cAllowedUpperAndLower{tControlledSetting::lsPiano, tControlledSetting::lsGuitar,
                                                           tControlledSetting::lsSolfege};
inline constexpr tControlledSettings cAllowedUpper = cAllowedOnlyUpper | cAllowedUpperAndLower;
inline constexpr tControlledSettings cAllowedLower = cAllowedOnlyLower | cAllowedUpperAndLower;
inline constexpr tControlledSettings cAnswerInstruments = cAllowedUpper | cAllowedLower;

/// The settings whose availability follows the material, and so may change while the program runs.
inline constexpr tControlledSettings cDynamicAvailable{
    tControlledSetting::lsPlayQuestionWithMetro, tControlledSetting::lsPlayCountIn, tControlledSetting::lsAutoAnswer,
    tControlledSetting::lsMetronome};

inline constexpr int cMinTempo = 20;
inline constexpr int cMaxTempo = 500;

enum class tControlSettingState : std::uint8_t { cssUserMayChoose, cssForcedValue };
enum class tAutoNewQuestionType : std::uint8_t { anqDisabled, anqIfAboveThreshold, anqAlways };
enum class tAutoAnswerFileV6 : std::uint8_t { aaDisabled, aaToneCount, aaCorrectAnswer };
enum class tCountInPositionFileV71 : std::uint8_t {
    cipNotSet,
    cipFirstQuestion,
    cipEachQuestion,
    cipQuestionAndAnswer
};
