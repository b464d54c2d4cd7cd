#pragma once

#include "music/music_defs.h"

#include <cstdint>

enum class tSolfegeOption : std::uint8_t {
    soTwoOctaves,
    soAddTopTone,           ///< one more button closes the last octave
    soPrefRomanTonenaming,  ///< Roman rather than Arabic degrees while the naming is absolute
    soStickyUpdate          ///< the keyboard does not shrink from one question to the next
};
using tSolfegeOptions = tEnumSet<tSolfegeOption>;

/// Which tones the solfège keyboard offers.
struct tSolfegeSettings {
    int KeyStepI = cMiddleC;
    int OctaveOffsetFromStepI = 0;
    tSolfegeOptions Options;

    constexpr void Clear() { *this = {}; }
    constexpr bool HasOption(tSolfegeOption aOption) const { return Options.Contains(aOption); }
    constexpr void SetOption(tSolfegeOption aOption, bool aOn) { Options.Set(aOption, aOn); }

    constexpr int GetButtonCount() const
    {
        return (HasOption(tSolfegeOption::soTwoOctaves) ? 2 : 1) * cSemitonesPerOctave
               + (HasOption(tSolfegeOption::soAddTopTone) ? 1 : 0);
    }
    constexpr int GetFirstButtonTone() const { return KeyStepI + cSemitonesPerOctave * OctaveOffsetFromStepI; }
    constexpr int GetHighestButtonTone() const { return GetFirstButtonTone() + GetButtonCount() - 1; }

    constexpr bool operator==(const tSolfegeSettings&) const = default;
};
