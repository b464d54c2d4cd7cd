#include "fuzz_support.h"

#include "foundation/streams.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/presets/custom_ex_setup_presets.h"

// A stored exercise setup and a document of presets. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    CountFailedChecksAsFindings();
    if (aSize == 0)
        return 0;
    const QByteArray lBytes = FuzzBytes(aData + 1, aSize - 1);
    if (aData[0] % 2 == 0) {
        tCustomExSetup lSetup(nullptr);
        tStreamReader lStream(lBytes);
        (void)lSetup.LoadFromStream(lStream);
    } else {
        tCustomExSetupPresets lPresets;
        lPresets.LoadFromXMLStream(lBytes, false);
    }
    return 0;
}
