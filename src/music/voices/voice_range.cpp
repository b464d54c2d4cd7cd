#include "music/voices/voice_range.h"

#include "music/theory/time_signature.h"
#include "music/voices/bar_splitting.h"

namespace {

/// Writes the cut-out from left to right. Time that nothing is written for becomes rests.
class tRangeWriter {
public:
    tRangeWriter(const tVoiceRange& aRange, const tTimeSignature& aMeter)
        : fRange(aRange), fMeter(aMeter), fTime(aRange.BarsStart)
    {
    }

    void Write(const tNoteColumn& aColumn)
    {
        const tNote& lNote = aColumn.Last();
        const bool lSoundsIn =
            !lNote.IsARest() && aColumn.Start < fRange.FirstStart && aColumn.End() > fRange.FirstStart;
        if (lSoundsIn && !lNote.IsTuplet() && CanCut(std::max(aColumn.Start, fRange.BarsStart), aColumn.End()))
            WriteTail(aColumn);
        else if (aColumn.Start < fRange.BarsStart || aColumn.Start >= fRange.BarsEnd)
            return;
        else if (lSoundsIn || fRange.Contains(aColumn.Start))
            Append(aColumn.Start, aColumn.Notes);
        else if (lNote.IsTuplet() && TupletTouchesRange(aColumn))
            Append(aColumn.Start, tNoteList{Rest(aColumn.Start, lNote.NoteValue(), lNote.NoteType())});
    }

    tNoteList Finish()
    {
        RestUntil(fRange.BarsEnd);
        return std::move(fNotes);
    }

private:
    /// Whether a span can be written as two, divided where the range begins.
    bool CanCut(int aStart, int aEnd) const
    {
        return IsWritableLength(fRange.FirstStart - aStart) && IsWritableLength(aEnd - fRange.FirstStart);
    }

    bool TupletTouchesRange(const tNoteColumn& aColumn) const
    {
        const int lStart = aColumn.Start - (aColumn.Last().PosInTuplet() - 1) * aColumn.Length;
        return lStart <= fRange.LastStart
               && lStart + aColumn.Last().TupletLength() * aColumn.Length > fRange.FirstStart;
    }

    tNotePtr Rest(int aStart, tNoteValue aValue, tNoteType aType) const
    {
        tNotePtr lRest = tNote::MakeRest(aValue, aType);
        lRest->SetOption(tNoteOption::opPickupRest, aStart < fRange.FirstStart);
        return lRest;
    }

    void RestUntil(int aEnd)
    {
        if (fTime < fRange.FirstStart && fRange.FirstStart < aEnd && CanCut(fTime, aEnd))
            RestUntil(fRange.FirstStart);
        for (const auto [lValue, lType] : SplitSpan(fMeter, fTime, aEnd - fTime, tSplitStyle::ssRests))
            AddColumn(tNoteList{Rest(fTime, lValue, lType)});
        fTime = std::max(fTime, aEnd);
    }

    void Append(int aStart, std::span<const tNotePtr> aColumn)
    {
        RestUntil(aStart);
        AddColumn(aColumn);
    }

    void AddColumn(std::span<const tNotePtr> aColumn)
    {
        fNotes.insert(fNotes.end(), aColumn.begin(), aColumn.end());
        fNotes.back()->SetLastInBlockChord(true);
        fTime += fNotes.back()->Length();
    }

    void WriteTail(const tNoteColumn& aColumn)
    {
        std::vector<tNoteList> lTails;
        for (const tNotePtr& lNote : aColumn.Notes) {
            lTails.push_back(MakeSpanNotes(fMeter, fRange.FirstStart, aColumn.End() - fRange.FirstStart, *lNote));
            if (lTails.back().empty())
                return;
            lTails.back().back()->SetTiedNoteNext(lNote->TiedNoteNext());
        }
        RestUntil(fRange.FirstStart);
        for (std::size_t lPiece = 0; lPiece < lTails.front().size(); ++lPiece) {
            tNoteList lChord;
            for (const tNoteList& lTail : lTails)
                lChord.push_back(lTail[lPiece]);
            AddColumn(lChord);
        }
    }

    tVoiceRange fRange;
    const tTimeSignature& fMeter;
    tNoteList fNotes;
    int fTime;
};

}  // namespace

tNoteList GrayOutsideRange(const tNoteColumns& aColumns, const tVoiceRange& aRange)
{
    tNoteList lNotes;
    for (const tNoteColumn& lColumn : aColumns) {
        if (lColumn.Start < aRange.BarsStart || lColumn.Start >= aRange.BarsEnd)
            continue;
        for (const tNotePtr& lNote : lColumn.Notes) {
            lNote->SetOption(tNoteOption::opGrayed, !aRange.Contains(lColumn.Start));
            lNotes.push_back(lNote);
        }
    }
    return lNotes;
}

tNoteList CutOutRange(const tNoteColumns& aColumns, const tVoiceRange& aRange, const tTimeSignature& aMeter)
{
    tRangeWriter lWriter(aRange, aMeter);
    for (const tNoteColumn& lColumn : aColumns)
        lWriter.Write(lColumn);
    return lWriter.Finish();
}
