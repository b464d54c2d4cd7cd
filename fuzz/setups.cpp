#include "fuzz_support.h"

#include "foundation/streams.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/presets/custom_ex_setup_presets.h"

// A stored exercise setup and a document of presets. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    CountFailedChecksAsFindings();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    if (lInput->Form % 2 == 0) {
        tCustomExSetup lSetup(nullptr);
        tStreamReader lStream(lInput->Bytes);
        (void)lSetup.LoadFromStream(lStream);
    } else {
        tCustomExSetupPresets lPresets;
        lPresets.LoadFromXMLStream(lInput->Bytes, false);
    }
    return 0;
}
