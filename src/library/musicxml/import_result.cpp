#include "library/musicxml/import_result.h"

#include <array>

QString ImportResultText(tMusicXMLImportResult aResult)
{
    static constexpr std::array cTexts{"Import successful",
                                       "Imported partially",
                                       "Imported first part of score until new time signature",
                                       "Partwise score expected",
                                       "Contains unsupported MusicXML features",
                                       "Contains unsupported note values",
                                       "Unsupported MusicXML version",
                                       "Invalid MusicXML"};
    return cTexts.at(static_cast<size_t>(aResult));
}
