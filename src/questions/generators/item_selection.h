#pragma once

#include "questions/generators/voice_generator.h"

#include <vector>

/// The base of the generators that ask the items of a list, each once before any comes again. Examples go round a
/// list of their own, so that they take no item from the round of the questions.
class tVGItemSelection : public tBasicVoiceGenerator {
public:
    /// Starts the examples over; outside example mode also the questions.
    void Reset() override;

protected:
    /// Another count starts a new round.
    void SetItemCount(int aCount);
    /// The next item, drawn or in list order; -1 when there are no items.
    int GetScoreIndex(bool aRandom);

private:
    int fItemCount = 0;
    tPerMode<std::vector<int>> fQuestionSelectionSet;  ///< what is left of each round
};
