#pragma once

#include "library/musicxml/internal/xml_score.h"

#include <QByteArray>

/// Reads the bytes of a plain or compressed MusicXML file, up to the first change of meter. Throws eImportRejected.
tXmlScore ReadMusicXml(const QByteArray& aFile);
