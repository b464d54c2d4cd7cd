#pragma once

#include "questions/setups/controlled_setting.h"
#include "questions/setups/internal/stored_fields.h"

#include <array>

// The parts that the stored records of several setups share.

/// 17 bytes.
struct tExPermissionsFileV6 {
    std::uint32_t epEnabledSettings = 0;
    std::uint32_t epCheckedSettings = 0;
    tToneNamingFileV6 epToneNaming{};
    std::uint8_t epNoteIdentification_Deprecated = 1;  ///< "in any octave"
    std::uint8_t epMaxPlayQuestion = 0;
    std::uint8_t epAutoNewQuestionDelay = 0;
    std::uint8_t epAutoReplayQuestionDelay = 0;
    std::uint8_t epAnswerTimeLimit = 0;
    tAutoAnswerFileV6 epAutoEvaluateType{};
    tNoteArticulationFileV6 epNoteArticulation{};
    tMetronomeClickTypeFileV6 epMetronomeClickType{};

    auto Fields()
    {
        return std::tie(epEnabledSettings, epCheckedSettings, epToneNaming, epNoteIdentification_Deprecated,
                        epMaxPlayQuestion, epAutoNewQuestionDelay, epAutoReplayQuestionDelay, epAnswerTimeLimit,
                        epAutoEvaluateType, epNoteArticulation, epMetronomeClickType);
    }
};

/// What a version-7 record holds where a later version may name an instrument.
inline constexpr std::uint8_t cAnyInstrument = 255;

/// 18 bytes.
struct tExPermissionsFileV7 {
    std::uint32_t epEnabledSettings = 0;
    std::uint32_t epCheckedSettings = 0;
    std::uint8_t epAllowedInputInst = cAnyInstrument;
    tToneNamingFileV6 epToneNaming{};
    std::uint8_t epAutoNewQuestionThreshold = 0;
    std::uint8_t epMaxPlayQuestion = 0;
    std::uint8_t epAutoNewQuestionDelay = 0;
    std::uint8_t epAutoReplayQuestionDelay = 0;
    std::uint8_t epAnswerTimeLimit = 0;
    tAutoAnswerFileV6 epAutoEvaluateType{};
    tNoteArticulationFileV6 epNoteArticulation{};
    tMetronomeClickTypeFileV6 epMetronomeClickType{};

    auto Fields()
    {
        return std::tie(epEnabledSettings, epCheckedSettings, epAllowedInputInst, epToneNaming,
                        epAutoNewQuestionThreshold, epMaxPlayQuestion, epAutoNewQuestionDelay,
                        epAutoReplayQuestionDelay, epAnswerTimeLimit, epAutoEvaluateType, epNoteArticulation,
                        epMetronomeClickType);
    }
    bool operator==(const tExPermissionsFileV7&) const = default;
};

enum class tKeyModeFileV6 : std::uint8_t { kmRandom, kmSpecific, kmMelody };

struct tKeyChoiceFileV6 {
    std::array<bool, 13> Keys{};  ///< from six flats to six sharps, of which the last is not used
    tKeySignCycleFileV6 Cycle{};
    bool IsSpecificRoot = false;

    auto Fields() { return std::tie(Keys, Cycle, IsSpecificRoot); }
};

struct tToneRangeFileV6 {
    std::uint8_t Code = 0;
    tToneRange Range;

    auto Fields() { return std::tie(Code, Range); }
};

enum class tSwingFlag { Swing8th, Swing16th };
using tSwingFileV6 = tStoredFlags<std::uint8_t, tSwingFlag>;
