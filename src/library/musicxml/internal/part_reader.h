#pragma once

#include "library/musicxml/internal/pitch_reader.h"
#include "library/musicxml/internal/xml_score.h"

#include <pugixml.hpp>

#include <set>

/// Reads the measures of one <part> in order. What concerns the whole piece, such as the tempo, goes to the score.
class tXmlPartReader {
public:
    explicit tXmlPartReader(tXmlScore& aScore) : fScore(aScore) {}

    tXmlPart Read(pugi::xml_node aPart, int aMeasureCount);

private:
    void ReadMeasure(pugi::xml_node aMeasure);
    void ReadAttributes(pugi::xml_node aAttributes);
    void ReadKey(pugi::xml_node aKey);
    void ReadClef(pugi::xml_node aClef);
    void ReadNote(pugi::xml_node aNote);
    void ReadChordSymbol(pugi::xml_node aHarmony);
    void ReadDirection(pugi::xml_node aDirection);
    void ReadSound(pugi::xml_node aSound);
    void NameUnsupportedChildren(pugi::xml_node aParent);

    tXmlTone ReadTone(pugi::xml_node aNote, bool aUnpitched);
    void AddToChord(tXmlEvent& aChord, const tXmlTone& aTone);
    void SetTempo(double aQuartersPerMinute);
    void MoveTo(int aPosition);
    std::optional<tXmlClef>& ClefOf(int aStaff);
    tXmlMeasure& Measure() { return fPart.Measures.back(); }

    tXmlScore& fScore;
    tXmlPart fPart;
    tXmlTransposition fTransposition;
    double fDivisions = 1;
    int fPosition = 0;
    int fLastNoteStart = 0;        ///< Where the further notes of a chord start.
    std::set<int> fStavesWithKey;  ///< The staves that a key of their own has been given for.
};
