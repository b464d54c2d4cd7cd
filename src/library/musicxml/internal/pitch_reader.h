#pragma once

#include "library/musicxml/internal/xml_score.h"

#include <pugixml.hpp>

/// The interval from the written to the sounding pitch of an instrument.
struct tXmlTransposition {
    int Steps = 0;
    int Semitones = 0;

    static tXmlTransposition Read(pugi::xml_node aTranspose);

    /// The result needs at most a double accidental.
    tXmlPitch Apply(tXmlPitch aWritten) const;
    /// The result has at most seven signs.
    tXmlKey Apply(tXmlKey aWritten) const;
};

/// The written pitch of a <pitch> element.
tXmlPitch ReadPitch(pugi::xml_node aPitch);

/// A <harmony> element, without its position. None when it is not a chord symbol but, say, a Roman numeral.
std::optional<tXmlHarmony> ReadHarmony(pugi::xml_node aHarmony, const tXmlTransposition& aTransposition);
