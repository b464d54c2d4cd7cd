#include "questions/generators/item_selection.h"

#include "foundation/random.h"

#include <numeric>
#include <utility>

void tVGItemSelection::Reset()
{
    fQuestionSelectionSet.Example.clear();
    if (!ExampleMode())
        fQuestionSelectionSet.Normal.clear();
}

void tVGItemSelection::SetItemCount(int aCount)
{
    if (std::exchange(fItemCount, aCount) != aCount)
        fQuestionSelectionSet = {};
}

int tVGItemSelection::GetScoreIndex(bool aRandom)
{
    if (fItemCount < 1)
        return -1;
    std::vector<int>& lRound = fQuestionSelectionSet.Of(*this);
    if (lRound.empty()) {
        lRound.resize(fItemCount);
        std::iota(lRound.begin(), lRound.end(), 0);
    }
    const auto lTaken = lRound.begin() + (aRandom ? Random(static_cast<int>(lRound.size())) : 0);
    const int lIndex = *lTaken;
    lRound.erase(lTaken);
    return lIndex;
}
