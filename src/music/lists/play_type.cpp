#include "music/lists/play_type.h"

#include "foundation/random.h"

#include <algorithm>
#include <numeric>
#include <span>

std::vector<int> tPlayType::GetOrderIndexes(int aToneCount) const
{
    std::vector<int> lOrder(static_cast<size_t>(std::max(aToneCount, 0)));
    std::iota(lOrder.begin(), lOrder.end(), 0);
    if (PlayChoice == tPlayMethodFileV6::pcRandom && !lOrder.empty()) {
        auto lShuffled = std::span(lOrder).subspan(RandomFirstIsRoot ? 1 : 0);
        Shuffle(lShuffled);
    }
    return lOrder;
}
