#pragma once

#include "questions/generators/voice_generator.h"

#include <vector>

/// The base of the generators that ask the items of a list, each once before any comes again.
class tVGItemSelection : public tBasicVoiceGenerator {
public:
    void Reset() override;

protected:
    /// Another count starts a new round.
    void SetItemCount(int aCount);
    /// The next item, drawn or in list order; -1 when there are no items.
    int GetScoreIndex(bool aRandom);

private:
    int fItemCount = 0;
    std::vector<int> fQuestionSelectionSet;  ///< what is left of the round
};
