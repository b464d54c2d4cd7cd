#include "fuzz_support.h"

#include "library/musicxml/musicxml_importer.h"
#include "music/lists/voice_list.h"

// A MusicXML file that the user imports, plain or compressed. The first byte chooses which.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    const QString lPath = FuzzFile(lInput->Form % 2 != 0 ? "Fuzzed.mxl" : "Fuzzed.musicxml", lInput->Bytes);
    tMusicXMLImporter lImporter;
    tVoiceListStaff lVoices;
    (void)lImporter.XMLtoVoicelist(lPath, lVoices);
    return 0;
}
