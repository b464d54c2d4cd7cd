#include "library/musicxml/musicxml_importer.h"

#include "foundation/storage/os_files.h"
#include "library/musicxml/internal/document_reader.h"
#include "library/musicxml/internal/score_builder.h"
#include "library/musicxml/internal/xml_values.h"
#include "music/lists/voice_list.h"

using enum tMusicXMLImportResult;

namespace {

constexpr double cDefaultQuartersPerMinute = 120;
constexpr int cLongestText = 255;

}  // namespace

tMusicXMLImportResult tMusicXMLImporter::XMLtoVoicelist(const QString& aFileName, tVoiceListStaff& aVoiceList)
{
    *this = {};
    try {
        return Import(aFileName, aVoiceList);
    } catch (const eImportRejected& lRejection) {
        fUnsupportedElements = lRejection.what();
        return lRejection.Result();
    } catch (const std::exception& lError) {
        fUnsupportedElements = lError.what();
        return xiRejectInvalidXML;
    }
}

tMusicXMLImportResult tMusicXMLImporter::Import(const QString& aFileName, tVoiceListStaff& aVoiceList)
{
    QString lError;
    const auto lFile = OSReadFile(aFileName, &lError);
    if (!lFile)
        RejectInvalid(lError);
    tXmlScore lScore = ReadMusicXml(*lFile);
    tVoiceListStaff lVoices;
    BuildVoiceList(lScore, lVoices);
    aVoiceList.AssignVoicelist(lVoices);

    fTitle = (lScore.Title.isEmpty() ? OSRemoveExtension(ExtractFileName(aFileName)) : lScore.Title).left(cLongestText);
    fComposer = lScore.Composer.left(cLongestText);
    const int lBeatLength = NoteTicks(lVoices.TimeSignature().GetTempoBaseBeat());
    fTempoBPM = std::max(
        1, Round(lScore.QuartersPerMinute.value_or(cDefaultQuartersPerMinute) * cTicksPerQuarter / lBeatLength));
    fContainsChords = lVoices.LeadSheetVoice() != nullptr;
    fUnsupportedElements = lScore.LeftOut.join(", ");
    if (lScore.EndsAtMeterChange)
        return xiAcceptPartly;
    return lScore.LeftOut.isEmpty() ? xiSuccess : xiAcceptUnsupported;
}
