#include "fuzz_support.h"

#include "library/musicxml/musicxml_importer.h"
#include "music/lists/voice_list.h"

// A MusicXML file that the user imports, plain or compressed. The first byte chooses which.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    if (aSize == 0)
        return 0;
    const QString lName = aData[0] % 2 ? "Fuzzed.mxl" : "Fuzzed.musicxml";
    const QString lPath = FuzzFile(lName, FuzzBytes(aData + 1, aSize - 1));
    tMusicXMLImporter lImporter;
    tVoiceListStaff lVoices;
    (void)lImporter.XMLtoVoicelist(lPath, lVoices);
    return 0;
}
