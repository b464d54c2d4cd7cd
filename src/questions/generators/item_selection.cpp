#include "questions/generators/item_selection.h"

#include "foundation/diagnostics.h"
#include "foundation/random.h"

#include <numeric>
#include <utility>

void tVGItemSelection::Reset()
{
    if (!ExampleMode())
        fQuestionSelectionSet.clear();
}

void tVGItemSelection::SetItemCount(int aCount)
{
    if (std::exchange(fItemCount, aCount) != aCount)
        fQuestionSelectionSet.clear();
}

int tVGItemSelection::GetScoreIndex(bool aRandom)
{
    if (ExampleMode())
        WarnInternal("tVGItemSelection.PickRandomQuestionSelection: Not implemented for exampleMode");
    if (fItemCount < 1)
        return -1;
    if (fQuestionSelectionSet.empty()) {
        fQuestionSelectionSet.resize(fItemCount);
        std::iota(fQuestionSelectionSet.begin(), fQuestionSelectionSet.end(), 0);
    }
    const auto lTaken =
        fQuestionSelectionSet.begin() + (aRandom ? Random(static_cast<int>(fQuestionSelectionSet.size())) : 0);
    const int lIndex = *lTaken;
    fQuestionSelectionSet.erase(lTaken);
    return lIndex;
}
