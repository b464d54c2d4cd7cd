#include "engine/settings/vm_results.h"

#include "foundation/diagnostics.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"

constinit std::unique_ptr<tVMResults> gVMResults;

namespace {

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

}  // namespace

tOrganizedResults* tVMResults::OrganizedResults() const
{
    tLoginUser* lUser = LoginUser();
    return lUser ? &lUser->GetOrganizedResults() : nullptr;
}

bool tVMResults::PrepareResults(bool aStatistics)
{
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        return false;
    tOrganizedResults& lTree = lUser->GetOrganizedResults(true);
    return Guarded("tVMResults.PrepareResults: Error loading results", [&] {
        lUser->CheckCreateResultList();
        // The tree's all-results root shares this list, so loading it fills that root as well.
        if (!gResultsLoginUser->LoadResults(true))
            throw eError(OSFormat("The results file %s could not be read", gResultsLoginUser->Filename()));
        lTree.AddResults(*gResultsLoginUser);
        if (aStatistics)
            lTree.CalculateAllSums();
    });
}
