#pragma once

#include "music/file_vocabulary.h"

#include <vector>

/// How the tones of an interval, a chord or a scale are played.
struct tPlayType {
    /// The indexes 0 to aToneCount - 1 in the order of play: rising, or shuffled for pcRandom.
    std::vector<int> GetOrderIndexes(int aToneCount) const;

    bool operator==(const tPlayType&) const = default;

    tPlayMethodFileV6 PlayChoice = tPlayMethodFileV6::pcAscending;
    tPlayCombinationFileV6 AscOrder = tPlayCombinationFileV6::poForw;
    tPlayCombinationFileV6 DescOrder = tPlayCombinationFileV6::poForw;
    bool RandomFirstIsRoot = false;  ///< a random order starts on the first tone
    tNoteArticulationFileV6 NoteArticulation = tNoteArticulationFileV6::naMelodic;
};
