#include "music/theory/time_signature.h"
#include "music/voices/engraving/engraving.h"

namespace {

/// The place of a note in its tuplet, given the column before it.
int NextPosInTuplet(const tNote& aNote, const tNote* aPrevious)
{
    if (!aNote.IsTuplet())
        return 0;
    const bool lContinues = aPrevious && aPrevious->NoteType() == aNote.NoteType()
                            && aPrevious->NoteValue() == aNote.NoteValue()
                            && aPrevious->PosInTuplet() < aNote.TupletLength();
    return lContinues ? aPrevious->PosInTuplet() + 1 : 1;
}

}  // namespace

tNoteColumns PlaceInTime(const tNoteList& aNotes, bool aBlockChords, const tTimeSignature& aMeter)
{
    const int lBarLength = aMeter.BarLength();
    const int lBeatLength = aMeter.BeatLength();
    tNoteColumns lColumns;
    lColumns.reserve(aNotes.size());
    int lTime = 0;
    std::size_t lFirst = 0;
    for (std::size_t lEnd = 1; lEnd <= aNotes.size(); ++lEnd) {
        const tNote& lLast = *aNotes[lEnd - 1];
        if (aBlockChords && !lLast.LastInBlockChord() && lEnd < aNotes.size())
            continue;

        const int lInBar = lTime % lBarLength;
        const tNotePosition lPosition(lTime / lBarLength, lInBar, lInBar / lBeatLength + 1);
        const int lPosInTuplet = NextPosInTuplet(lLast, lColumns.empty() ? nullptr : &lColumns.back().Last());
        lColumns.push_back({std::span(aNotes).subspan(lFirst, lEnd - lFirst), lTime, lLast.Length()});
        for (const tNotePtr& lNote : lColumns.back().Notes) {
            lNote->SetPosition(lPosition);
            lNote->SetPosInTuplet(lPosInTuplet);
        }

        lFirst = lEnd;
        lTime += lLast.Length();
        if (lLast.LastIn() == tLastIn::liDoubleLineBarForced)
            lTime += FloorMod(-lTime, lBarLength);
    }
    return lColumns;
}

void MarkBarEnds(const tNoteColumns& aColumns, const tTimeSignature& aMeter)
{
    using enum tLastIn;
    const int lBarLength = aMeter.BarLength();
    for (const tNoteColumn& lColumn : aColumns) {
        for (const tNotePtr& lNote : lColumn.Notes)
            lNote->SetOption(tNoteOption::opFillsBar, aMeter.HasRhythm() && lColumn.Length == lBarLength);
        if (!aMeter.HasRhythm())
            continue;

        const tLastIn lGiven = lColumn.Last().LastIn();
        for (const tNotePtr& lNote : lColumn.Notes)
            lNote->SetLastIn(liNone);
        if (lColumn.End() / lBarLength > lColumn.Start / lBarLength)
            lColumn.Last().SetLastIn(lGiven == liNone ? liBar : lGiven);
        else if (lGiven == liDoubleLineBarForced || &lColumn == &aColumns.back())
            lColumn.Last().SetLastIn(lGiven);
    }
}
