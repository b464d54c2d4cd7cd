#pragma once

#include "music/theory/chord_definition.h"
#include "questions/generators/chord_generator.h"

#include <array>
#include <vector>

class tVoiceListQuestion;

enum class tOptionIndex : std::uint8_t { biNone, biButtonA, biButtonB };

/// Asks which of two intervals is the larger. The question voice holds A as notes 0 and 1 and B as notes 2 and 3, each
/// with its lower tone first.
class tVGIntervalComparison : public tVGChordExSetup {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;

    /// The checked intervals, in the setup's order, with tones relative to middle C.
    const std::vector<tChordDefinitionStatic>& DefinedChords() const { return fDefinedChords; }
    /// A and B; empty before the first question.
    tChordDefinitionStatic QuestionChord1() const { return DefinedChord(fQuestionChordIndexes[0]); }
    tChordDefinitionStatic QuestionChord2() const { return DefinedChord(fQuestionChordIndexes[1]); }
    /// The right answer; B when the two are alike.
    tOptionIndex LargestInterval() const { return fLargestInterval; }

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

    tChordDefinitionStatic DefinedChord(int aIndex) const;
    void ChoosePair();
    tPlacement PlaceOnCommonTone(tPair aSizes, tPlayMethodFileV6 aPlayType) const;
    tPlacement PlaceFreely(tPair aSizes) const;

    std::vector<tChordDefinitionStatic> fDefinedChords;
    tPair fQuestionChordIndexes{-1, -1};
    tPair fLastNoteHeights{};
    tOptionIndex fLargestInterval = tOptionIndex::biNone;
};
