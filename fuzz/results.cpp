#include "fuzz_support.h"

#include "users/results/result_memory_list.h"

// A results file: records, each with its check value, possibly torn or damaged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    tResultMemoryList lResults;
    (void)lResults.LoadFromStream(FuzzBytes(aData, aSize));
    (void)lResults.SaveToStream();
    return 0;
}
