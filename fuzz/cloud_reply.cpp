#include "fuzz_support.h"

#include "cloud/protocol/response_parser.h"

// The body of an answer of the cloud service.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    tResponseData lData;
    (void)ParseResponse(FuzzBytes(aData, aSize), lData);
    return 0;
}
