#include "music/sheet/system.h"
#include "music/voices/engraving/engraving.h"

#include <algorithm>

namespace {

using enum tTTFStemStyle;
using tNoteSpan = std::span<const tNotePtr>;

constexpr int cStepsFromTopToMiddleLine = 4;

/// Steps above the middle line; nothing for a note that has no height on its stave.
std::optional<int> HeightOf(const tNote& aNote, const tSystem* aSystem)
{
    const int lStave = aNote.Layout().DestStave;
    const tClefType lClef = aSystem && aSystem->HasIndex(lStave) ? (*aSystem)[lStave].ClefType() : tClefType::ctG;
    if (!aNote.HasPitch() || IsPercussionClef(lClef))
        return std::nullopt;
    return tDiatonic::DiatonicDistance(TopLineTone(lClef), aNote.NotationMidiTone()) + cStepsFromTopToMiddleLine;
}

/// The note furthest from the middle line decides, then the majority; in a perfect balance the stems go down.
tTTFStemStyle DirectionOf(tNoteSpan aNotes, const tSystem* aSystem)
{
    std::optional<std::pair<int, int>> lExtremes;
    int lMajority = 0;
    for (const tNotePtr& lNote : aNotes) {
        if (const auto lHeight = HeightOf(*lNote, aSystem)) {
            const auto [lLowest, lHighest] = lExtremes.value_or(std::pair(*lHeight, *lHeight));
            lExtremes = {std::min(lLowest, *lHeight), std::max(lHighest, *lHeight)};
            lMajority += Sign(*lHeight);
        }
    }
    if (!lExtremes)
        return ssStemUp;
    const int lBalance = lExtremes->first + lExtremes->second;
    return (lBalance != 0 ? lBalance : lMajority) >= 0 ? ssStemDown : ssStemUp;
}

bool ShareStemDirection(const tNote& aFirst, const tNote& aNote)
{
    if (aFirst.BeamGroup() != 0)
        return aNote.BeamGroup() == aFirst.BeamGroup();
    return aNote.Position() == aFirst.Position() && aNote.Layout().DestStave == aFirst.Layout().DestStave;
}

/// A tuplet's bracket follows its first stem, so the rests that open it take the direction of the note after them.
void DirectTupletRests(const tNoteList& aNotes)
{
    for (std::size_t lNext = aNotes.size(); lNext-- > 1;) {
        tNote& lNote = *aNotes[lNext - 1];
        if (lNote.IsARest() && lNote.PosInTuplet() < lNote.TupletLength())
            lNote.SetStemDirection(aNotes[lNext]->StemDirection());
    }
}

}  // namespace

int tStavePlacement::StaveOf(const tNote& aNote) const
{
    if (!AllowShifting || !aNote.HasPitch() || !System || !System->HasIndex(DestStave))
        return DestStave;
    return aNote.NotationMidiTone() >= cGrandStaffSplitTone ? System->UpperStaveIndex(DestStave)
                                                            : System->LowerStaveIndex(DestStave);
}

void AssignStaves(const tNoteList& aNotes, const tStavePlacement& aPlacement)
{
    int lStave = aPlacement.DestStave;
    for (const tNotePtr& lNote : aNotes) {
        if (!lNote->IsARest())
            lStave = aPlacement.StaveOf(*lNote);
        lNote->Layout().DestStave = lStave;
    }
}

void DirectStems(const tNoteList& aNotes, const tSystem* aSystem, tStemDirectionSetting aSetting)
{
    using enum tStemDirectionSetting;
    for (auto lFirst = aNotes.begin(); lFirst != aNotes.end();) {
        const auto lEnd = std::find_if_not(lFirst + 1, aNotes.end(),
                                           [&](const tNotePtr& aNote) { return ShareStemDirection(**lFirst, *aNote); });
        const tNoteSpan lUnit(lFirst, lEnd);
        const tTTFStemStyle lFixed = aSetting == sdAlwaysDown ? ssStemDown : ssStemUp;
        const tTTFStemStyle lDirection = aSetting == sdAutoFromPitch ? DirectionOf(lUnit, aSystem) : lFixed;
        for (const tNotePtr& lNote : lUnit)
            lNote->SetStemDirection(lDirection);
        lFirst = lEnd;
    }
    DirectTupletRests(aNotes);
}
