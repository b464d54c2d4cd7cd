#include "fuzz_support.h"

#include "users/results/result_file_list.h"

#include <cstdio>
#include <cstdlib>

namespace {

int CountOfRecords(const QByteArray& aBytes)
{
    tResultMemoryList lResults;
    (void)lResults.LoadFromStream(aBytes);
    return lResults.Count();
}

}  // namespace

// A results file: records, each with its check value, possibly torn or damaged. Loading it removes the damage from
// the file, and must keep every record that could be read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const QByteArray lBytes = FuzzBytes(aData, aSize);
    const QString lFile = FuzzFile("Res002.da6", lBytes);
    const int lReadable = CountOfRecords(lBytes);

    tResultFileList lResults(-1, lFile);  // of any user
    (void)lResults.LoadResults(true);
    (void)lResults.SaveToStream();
    if (const int lKept = CountOfRecords(FileContent(lFile)); lKept != lReadable) {
        std::fprintf(stderr, "Loading the file kept %d of its %d readable records\n", lKept, lReadable);
        std::abort();
    }
    return 0;
}
