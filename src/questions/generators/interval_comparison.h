#pragma once

#include "music/theory/chord_definition.h"
#include "questions/generators/chord_generator.h"

#include <array>
#include <vector>

class tVoiceListQuestion;

enum class tOptionIndex : std::uint8_t { biNone, biButtonA, biButtonB };

/// Asks which of two intervals is the larger. The question voice holds A as notes 0 and 1 and B as notes 2 and 3, each
/// with its lower tone first. An example is drawn and answered apart from the questions: it neither steers the next
/// question's draws nor changes the answer that the latest question waits for.
class tVGIntervalComparison : public tVGChordExSetup {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;

    /// The checked intervals, in the setup's order, with tones relative to middle C.
    const std::vector<tChordDefinitionStatic>& DefinedChords() const { return fDefinedChords; }
    // Of the latest question or, in example mode, the latest example.
    /// A and B; empty before the first.
    tChordDefinitionStatic QuestionChord1() const { return DefinedChord(Run().ChordIndexes[0]); }
    tChordDefinitionStatic QuestionChord2() const { return DefinedChord(Run().ChordIndexes[1]); }
    /// The right answer; B when the two are alike.
    tOptionIndex LargestInterval() const { return Run().LargestInterval; }

    /// Sets up the two answer buttons, with the option ids 0 and 1.
    void UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aShowIntervalNames) const;

protected:
    bool CheckSetup() const override;
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    using tPair = std::array<int, 2>;
    struct tPlacement {
        tPair LowerTones;
        bool SharesUpperTone = false;
    };
    struct tRun {
        tPair ChordIndexes{-1, -1};
        tPair LastNoteHeights{};  ///< the lower tones of the latest pair
        tOptionIndex LargestInterval = tOptionIndex::biNone;
    };

    tChordDefinitionStatic DefinedChord(int aIndex) const;
    tRun& Run() { return fRuns.Of(*this); }
    const tRun& Run() const { return fRuns.Of(*this); }
    void ChoosePair();
    tPlacement PlaceOnCommonTone(tPair aSizes, tPlayMethodFileV6 aPlayType) const;
    tPlacement PlaceFreely(tPair aSizes) const;

    std::vector<tChordDefinitionStatic> fDefinedChords;
    tPerMode<tRun> fRuns;
};
