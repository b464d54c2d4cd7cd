#pragma once

#include "users/results/tree/organized_results.h"

#include <memory>

/// The organised results of the user who is logged in, as the results screen and the home screen's lesson tree read
/// them. It holds nothing of its own: the tree belongs to the login user and lives as long as that user.
class tVMResults {
public:
    tVMResults() = default;
    Q_DISABLE_COPY_MOVE(tVMResults)

    /// The login user's tree as it stands, not rebuilt; none while nobody is logged in.
    tOrganizedResults* OrganizedResults() const;

    /// Rebuilds the login user's tree from the user's courses, loads the user's results file with the free practice
    /// in it and adds its records; with `aStatistics` also calculates every sum, as a screen that shows them needs.
    /// A file that cannot be loaded is reported, and the tree keeps its roots without records: then false.
    bool PrepareResults(bool aStatistics);
    /// The same, after new results were saved or old ones deleted.
    bool UpdateResults(bool aStatistics) { return PrepareResults(aStatistics); }
};

/// Made by the start-up after the screens, freed last at shutdown.
extern constinit std::unique_ptr<tVMResults> gVMResults;
