#include "music/theory/basic_note.h"

#include "foundation/diagnostics.h"

tBasicNote tBasicNote::FromFileV6(const tBasicNoteFileV6& aStored)
{
    const bool lIsNatural = aStored.Accidental == Ord(tAccidentalCode::acNatural);
    const auto lAccidental = AccidentalFromOffset(lIsNatural ? 0 : aStored.Accidental);
    if (!lAccidental)
        throw eUnsupportedFeature(OSFormat("tBasicNote.FromFileV6: unknown accidental:%d", aStored.Accidental));
    if (!EnumFromInt<tChordQuality>(Ord(aStored.ChordQuality)))
        throw eUnsupportedFeature(OSFormat("tBasicNote.FromFileV6: unknown chord quality:%d", aStored.ChordQuality));
    return tBasicNote(aStored.Tone, *lAccidental, aStored.Alteration, aStored.ChordQuality);
}
