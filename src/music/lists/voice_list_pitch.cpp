// The geometry of the pitch curve.

#include "music/lists/voice_list_real_time.h"

namespace {

/// The last note that starts at or before the time; the first for an earlier time.
int NoteIndexAtTime(const tVoiceStaff& aVoice, int aTime)
{
    const auto lLater = std::ranges::upper_bound(aVoice.Notes(), aTime, {}, &tNote::PlayedPositionTime);
    return std::max(static_cast<int>(lLater - aVoice.begin()) - 1, 0);
}

/// The note at the index or, for a rest, the one that the singer is heading for, or else comes from.
tNotePtr NearestPitchedNote(const tVoiceStaff& aVoice, int aIndex)
{
    for (const int lDirection : {1, -1}) {
        for (int lIndex = aIndex; aVoice.HasIndex(lIndex); lIndex += lDirection) {
            if (aVoice[lIndex]->HasPitch())
                return aVoice[lIndex];
        }
    }
    return nullptr;
}

/// The bar of a note; null while the sheet is not laid out that far.
const tStaffBar* BarOf(const tNotePtr& aNote, const tStaffBars& aBars)
{
    return aNote && aBars.HasIndex(aNote->Position().BarNum) ? &aBars[aNote->Position().BarNum] : nullptr;
}

}  // namespace

const tPitchItem* tVoiceListPitch::ItemBefore(const tPitchItemPtr& aItem) const
{
    const auto lItem = std::find(fListOfPitch.rbegin(), fListOfPitch.rend(), aItem);
    return fListOfPitch.rend() - lItem > 1 ? lItem[1].get() : nullptr;
}

void tVoiceListPitch::CalculatePitchList(const tListOfPitch* aItems) const
{
    const tListOfPitch& lItems = aItems ? *aItems : fListOfPitch;
    const tVoicePtr lVoice = QuestionVoiceSelected();
    if (lItems.empty() || !lVoice)
        return;

    const tPitchItem* lPrevious = ItemBefore(lItems.front());
    for (const tPitchItemPtr& lItem : lItems) {
        lItem->TimeBeginRelative = lItem->TimeBegin - ReferenceTimeStamp();
        lItem->TimeEndRelative = lItem->TimeBeginRelative + lItem->Duration();
        lItem->BeginNoteVoiceIndex = NoteIndexAtTime(*lVoice, lItem->TimeBeginRelative);
        lItem->EndNoteVoiceIndex = NoteIndexAtTime(*lVoice, lItem->TimeEndRelative);
        lItem->Options.Set(tPitchItemOption::pioAudioCurveStart,
                           !lPrevious || !lPrevious->IsSounding() || !lItem->IsSounding());
        lPrevious = lItem.get();
    }
}

int tVoiceListPitch::CalculatePitchItemX(int aRelativeTime, int aNoteIndex) const
{
    const tVoicePtr lVoice = QuestionVoiceSelected();
    const tNotePtr lNote = lVoice ? lVoice->NoteAt(aNoteIndex) : nullptr;
    const tStaffBar* lBar = BarOf(lNote, SheetParams().Bars());
    if (!lBar)
        return 0;

    // A note's time runs from its head to the next head in the row, or else to its bar line.
    const tNotePtr lNext = lVoice->NoteAt(aNoteIndex + 1);
    const tStaffBar* lNextBar = BarOf(lNext, SheetParams().Bars());
    const int lLeft = lNote->Layout().XPos;
    const int lRight = lNextBar && lNextBar->RowIndex == lBar->RowIndex ? lNext->Layout().XPos : lBar->BarRect.Right;
    const double lDuration = lNext ? lNext->PlayedPositionTime() - lNote->PlayedPositionTime()
                                   : TicksToMilliseconds(lNote->PlayedLength(), RecordedTempo());
    const double lFraction = lDuration > 0 ? (aRelativeTime - lNote->PlayedPositionTime()) / lDuration : 0;
    return Clamp(Round(lLeft + lFraction * (lRight - lLeft)), lBar->BarRect.Left, lRight);
}

int tVoiceListPitch::CalculatePitchItemY(const tPitchItem& aItem, int aNoteIndex) const
{
    const tVoicePtr lVoice = QuestionVoiceSelected();
    const tStaffBar* lBar = BarOf(lVoice ? lVoice->NoteAt(aNoteIndex) : nullptr, SheetParams().Bars());
    const tNotePtr lTarget = lBar ? NearestPitchedNote(*lVoice, aNoteIndex) : nullptr;
    if (!lTarget || !Staves().HasIndex(lTarget->Layout().DestStave))
        return 0;

    double lSemitones = aItem.MidiTone > 0 ? aItem.ExactTone() - lTarget->Tone() : 0;
    if (fOctaveIndependent)
        lSemitones = std::remainder(lSemitones, cSemitonesPerOctave);

    const tStave& lStave = Staves()[lTarget->Layout().DestStave];
    const double lPixelsPerSemitone = lStave.LineHeight() / 2.0 * cStepsPerOctave / cSemitonesPerOctave;
    const int lHeadY = lStave.GetRowRect(lBar->RowIndex).Top + lStave.CalculateNoteY(lTarget->NotationMidiTone());
    const tRect lLimits = lStave.GetRowRectWithMargins(lBar->RowIndex);
    return Clamp(lHeadY - Round(lSemitones * lPixelsPerSemitone), lLimits.Top, lLimits.Bottom - 1);
}
