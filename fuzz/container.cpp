#include "fuzz_support.h"

#include "foundation/storage/container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    (void)IsEncryptedContainer(FuzzBytes(aData, aSize));
    (void)DecryptContainer(FuzzBytes(aData, aSize));
    return 0;
}
