#pragma once

#include <bitset>
#include <cstdint>

/// The bits of a lesson's stored options.
enum class tLessonOption : std::uint8_t {
    loNotUsed,
    loAdaptiveQuestions,
    loInstructionLesson,  ///< text only
    loHasOpaqueWord,
    loAppendAutoDescription,
    loHideExamples
};

/// What the course editor shows of a lesson. The integer of a controlled setting is its state (may the student choose,
/// or is it forced); a member that ends in "Value" is the value that goes with the one before it.
enum class tLessonSettingID : std::uint8_t {
    lsiDescriptionPage = 100,
    lsiQuestionsPage,
    lsiQuestionsInLesson,
    lsiSupplementalQuestions,
    lsiAdaptiveQuestions,
    lsiAutoNewQuestion,
    lsiAutoNewQuestionValue,
    lsiAutoNewQuestionDelay,
    lsiAutoNewQuestionThreshold,
    lsiAutoReplayQuestion,
    lsiAutoReplayQuestionDelay = 110,
    lsiMaxPlayQuestion,
    lsiMaxPlayQuestionValue,
    lsiAnswerTimeLimit,
    lsiAnswerTimeLimitValue,
    lsiAutoAnswer,
    lsiAutoAnswerValue,
    lsiScoresPage,
    lsiDowngradeScore,
    lsiUpgradeScore,
    lsiPriorLesson = 120,
    lsiOptionsPage,
    lsiToneNaming,
    lsiToneNamingValue,
    lsiMetronome,
    lsiMetronomeValue,
    lsiPlayQuestionWithMetro,
    lsiTempo,
    lsiPlayCountIn,
    lsiCountInPos,
    lsiCountInBars = 130,
    lsiShowFirstTone,
    lsiPlayFirstTone,
    lsiShowClaps,
    lsiShowPitchCurve,
    lsiEvaluateLength,
    lsiPlayToneOnClick,  ///< checked when the permission is not
    lsiVoiceSoloing,
    lsiInstrumentsPage,
    lsiMultipleChoice,
    lsiPiano = 140,
    lsiGuitar,
    lsiStaff,
    lsiSolfege,
    lsiInstToneNames,
    lsiInstToneLadder,
    lsiMidiIn,
    lsiWave
};

/// A set of the ids from 96 to 159.
class tLessonSettings {
public:
    bool Contains(tLessonSettingID aID) const { return Bit(aID) < fBits.size() && fBits.test(Bit(aID)); }
    void Include(tLessonSettingID aID) { fBits.set(Bit(aID)); }
    int Count() const { return static_cast<int>(fBits.count()); }
    bool operator==(const tLessonSettings&) const = default;

private:
    static constexpr std::size_t cFirstID = 96;
    static std::size_t Bit(tLessonSettingID aID) { return static_cast<std::size_t>(aID) - cFirstID; }

    std::bitset<64> fBits;
};
