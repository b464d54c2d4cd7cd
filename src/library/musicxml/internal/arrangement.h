#pragma once

#include "library/musicxml/internal/xml_score.h"

/// Notes and rests that follow one another without overlap: what becomes one voice.
struct tXmlLine {
    int Stave = 0;
    std::vector<tXmlEvent> Events;
};

struct tXmlStave {
    tXmlClef Clef = tXmlClef::Percussion;
    const tXmlPart* Part = nullptr;
};

/// The parts of a score set out on one time line, whose tick 0 is the start of the first full-length bar.
struct tXmlArrangement {
    int BarCount = 0;
    int PickupRest = 0;                  ///< The ticks that the first bar lacks.
    std::vector<tXmlStave> Staves;       ///< Only those that hold notes.
    std::vector<tXmlLine> Lines;         ///< From the top stave down.
    std::vector<tXmlHarmony> Harmonies;  ///< At rising positions.
    tXmlKey Key;
};

/// Adds to the score's list what it has to leave out. Throws eImportRejected.
tXmlArrangement ArrangeScore(tXmlScore& aScore, int aBarLength);
