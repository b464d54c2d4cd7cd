#include "music/theory/time_signature.h"
#include "music/voices/engraving/engraving.h"

#include <algorithm>

namespace {

using enum tNoteOption;
using tColumnSpan = std::span<const tNoteColumn>;

bool IsRest(const tNoteColumn& aColumn)
{
    return aColumn.Last().IsARest();
}

bool HasFlag(const tNoteColumn& aColumn)
{
    return InRange(aColumn.Last().NoteValue(), tNoteValue::nv32nd, tNoteValue::nvEighth);
}

bool HasSecondBeam(const tNoteColumn& aColumn)
{
    return InRange(aColumn.Last().NoteValue(), tNoteValue::nv32nd, tNoteValue::nv16th);
}

/// Columns share a beam only when this agrees: the start of their beat group, or of a tuplet that outgrows it.
std::pair<int, bool> BeamUnit(const tNoteColumn& aColumn, const tTimeSignature& aMeter)
{
    const tNote& lNote = aColumn.Last();
    if (lNote.IsTuplet()) {
        const int lTupletStart = aColumn.Start - (lNote.PosInTuplet() - 1) * aColumn.Length;
        if (lNote.TupletLength() * aColumn.Length > aMeter.GetEmptySpaceInGroup(lTupletStart))
            return {lTupletStart, true};
    }
    return {aMeter.GetGroupStart(aColumn.Start), false};
}

bool EndsSubGroup(const tNoteColumn& aColumn, const tNoteColumn* aNext, const tTimeSignature& aMeter)
{
    const tNote& lNote = aColumn.Last();
    if (!lNote.IsTuplet())
        return aMeter.IsBeginningOfSubGroup(aColumn.End()) || (aNext && aNext->Last().IsTuplet());
    const int lFollowing = lNote.TupletLength() - lNote.PosInTuplet();
    return lFollowing == 0 || (lFollowing == 1 && aNext && IsRest(*aNext));
}

/// A break of the second beam must not leave the next short note with no second beam at all.
void BridgeLoneNotes(tColumnSpan aGroup)
{
    for (std::size_t lIndex = 1; lIndex + 1 < aGroup.size(); ++lIndex) {
        const tNoteColumn& lColumn = aGroup[lIndex];
        const bool lIsAlone = HasSecondBeam(lColumn) && !IsRest(lColumn) && !HasSecondBeam(aGroup[lIndex + 1])
                              && !lColumn.Last().Option(opLastInSubGroup);
        if (lIsAlone && HasSecondBeam(aGroup[lIndex - 1]))
            aGroup[lIndex - 1].Last().SetOption(opLastInSubGroup, false);
    }
}

/// A stub points to the note with which its own makes up the next longer value.
bool StubPointsRight(const tNoteColumn& aColumn, tColumnSpan aGroup, const tTimeSignature& aMeter)
{
    if (&aColumn == &aGroup.front() || &aColumn == &aGroup.back())
        return &aColumn == &aGroup.front();
    const int lOffset = aColumn.Start - aMeter.GetGroupStart(aColumn.Start);
    return lOffset % (2 * NoteTicks(aColumn.Last().NoteValue())) == 0;
}

/// Beams a run of flagged notes and rests, without the rests at its ends. False when fewer than two notes are left.
bool BeamRun(tColumnSpan aRun, int aGroupNumber, const tTimeSignature& aMeter)
{
    while (!aRun.empty() && IsRest(aRun.front()))
        aRun = aRun.subspan(1);
    while (!aRun.empty() && IsRest(aRun.back()))
        aRun = aRun.first(aRun.size() - 1);
    if (aRun.size() < 2)
        return false;

    for (const tNoteColumn& lColumn : aRun) {
        const bool lRight = HasSecondBeam(lColumn) && StubPointsRight(lColumn, aRun, aMeter);
        for (const tNotePtr& lNote : lColumn.Notes) {
            lNote->SetBeamGroup(aGroupNumber);
            lNote->SetOption(opRSnip, lRight);
        }
    }
    BridgeLoneNotes(aRun);
    return true;
}

}  // namespace

void BeamNotes(const tNoteColumns& aColumns, const tTimeSignature& aMeter)
{
    for (const tNoteColumn& lColumn : aColumns) {
        for (const tNotePtr& lNote : lColumn.Notes) {
            lNote->SetBeamGroup(0);
            lNote->SetOption(opRSnip, false);
            lNote->SetOption(opLastInSubGroup, false);
        }
        const tNoteColumn* lNext = &lColumn == &aColumns.back() ? nullptr : &lColumn + 1;
        lColumn.Last().SetOption(opLastInSubGroup, EndsSubGroup(lColumn, lNext, aMeter));
    }
    if (!aMeter.HasRhythm())
        return;

    int lGroupNumber = 1;
    for (auto lFirst = aColumns.begin(); (lFirst = std::find_if(lFirst, aColumns.end(), HasFlag)) != aColumns.end();) {
        const auto lUnit = BeamUnit(*lFirst, aMeter);
        const auto lEnd = std::find_if(lFirst + 1, aColumns.end(), [&](const tNoteColumn& aColumn) {
            return !HasFlag(aColumn) || BeamUnit(aColumn, aMeter) != lUnit;
        });
        if (BeamRun(tColumnSpan(lFirst, lEnd), lGroupNumber, aMeter))
            ++lGroupNumber;
        lFirst = lEnd;
    }
}
