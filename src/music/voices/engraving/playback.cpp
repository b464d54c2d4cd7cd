#include "music/theory/time_signature.h"
#include "music/voices/engraving/engraving.h"

namespace {

/// The delay of the point where aFirst ends and aSecond (null at the end of the voice) starts, when pairs of aValue
/// swing. It moves only when it alone divides its pair: quicker notes and tuplets are played straight.
int SwingDelay(const tNoteColumn& aFirst, const tNoteColumn* aSecond, tNoteValue aValue, const tTimeSignature& aMeter)
{
    const int lHalf = NoteTicks(aValue);
    const int lPair = 2 * lHalf;
    const int lPoint = aFirst.End();
    const bool lIsOffBeat =
        aMeter.GetCurrentGroupLength(lPoint) % lPair == 0 && (lPoint - aMeter.GetGroupStart(lPoint)) % lPair == lHalf;
    const auto lFillsHalf = [&](const tNoteColumn& aColumn) {
        return aColumn.Length >= lHalf && !aColumn.Last().IsTuplet();
    };
    return lIsOffBeat && lFillsHalf(aFirst) && (!aSecond || lFillsHalf(*aSecond)) ? lPair * 2 / 3 - lHalf : 0;
}

}  // namespace

void TimePlayback(const tNoteColumns& aColumns, const tTimeSignature& aMeter, bool aSwing8th, bool aSwing16th,
                  int aTempo)
{
    int lStartDelay = 0;
    for (const tNoteColumn& lColumn : aColumns) {
        const tNoteColumn* lNext = &lColumn == &aColumns.back() ? nullptr : &lColumn + 1;
        const int lEndDelay = (aSwing8th ? SwingDelay(lColumn, lNext, tNoteValue::nvEighth, aMeter) : 0)
                              + (aSwing16th ? SwingDelay(lColumn, lNext, tNoteValue::nv16th, aMeter) : 0);
        const int lTime = aTempo > 0 ? Round(TicksToMilliseconds(lColumn.Start + lStartDelay, aTempo)) : -1;
        for (const tNotePtr& lNote : lColumn.Notes) {
            lNote->SetSwingDelays(lStartDelay, lEndDelay);
            lNote->SetPlayedPositionTime(lTime);
        }
        lStartDelay = lNext && lNext->Start == lColumn.End() ? lEndDelay : 0;
    }
}
