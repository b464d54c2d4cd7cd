#include "fuzz_support.h"

#include "cloud/protocol/response_parser.h"
#include "users/results/result_info.h"
#include "users/results/stored_result.h"

// The body of an answer of the cloud service, with the records of results that it brings read as the synchronisation
// reads them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    tResponseData lData;
    (void)ParseResponse(FuzzBytes(aData, aSize), lData);
    for (const tXMLresultlist& lList : lData.UserResultList) {
        for (const tXMLresultData& lResult : lList.ResultList) {
            if (const auto lRecord = tStoredResult::FromBytes(lResult.DataBin))
                (void)tResultInfo::FromStoredResult(*lRecord);
        }
    }
    return 0;
}
