#pragma once

#include "library/musicxml/internal/xml_score.h"

class tVoiceListStaff;

/// Gives an empty list the key, meter, staves and voices of the score, the chord symbols first. Adds to the score's
/// list what it has to leave out. Throws eImportRejected.
void BuildVoiceList(tXmlScore& aScore, tVoiceListStaff& aVoiceList);
