#pragma once

#include <QString>

/// How a MusicXML import ended. The first three deliver a score.
enum class tMusicXMLImportResult {
    xiSuccess,
    xiAcceptUnsupported,  ///< Something that a score cannot hold was left out.
    xiAcceptPartly,       ///< The score ends where the meter changes.
    xiRejectNotPartwise,
    xiRejectUnsupported,
    xiRejectUnsupportedNoteValue,
    xiRejectMusicXMLVersion,
    xiRejectInvalidXML,
};

constexpr bool IsImportAccepted(tMusicXMLImportResult aResult)
{
    return aResult <= tMusicXMLImportResult::xiAcceptPartly;
}

/// The result as the user reads it. These texts are not translated.
QString ImportResultText(tMusicXMLImportResult aResult);
