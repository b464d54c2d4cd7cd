#include "music/theory/time_signature.h"
#include "music/voices/engraving/engraving.h"
#include "music/voices/voice_staff.h"

#include <algorithm>

void tVoiceStaff::EnsurePositions() const
{
    const int lBarLength = TimeSignature().BarLength();
    if (OwnsNotes() && std::exchange(fPositionsBarLength, lBarLength) != lBarLength)
        PlaceInTime(Notes(), StaffBlockChords(), TimeSignature());
}

bool tVoiceStaff::CheckIndex(int aIndex, const char* aCaller) const
{
    if (!HasIndex(aIndex))
        WarnInternal("tVoiceStaff.%s: aIndex:%d Count:%d", aCaller, aIndex, Count());
    return HasIndex(aIndex);
}

int tVoiceStaff::Length() const
{
    return IsEmpty() ? 0 : GetNoteEndAbsolutePosition(*Last());
}

int tVoiceStaff::BarCount() const
{
    const int lBarLength = TimeSignature().BarLength();
    return (Length() + lBarLength - 1) / lBarLength;
}

tNotePosition tVoiceStaff::GetNotePosition(int aIndex) const
{
    EnsurePositions();
    return CheckIndex(aIndex, "GetNotePosition") ? (*this)[aIndex]->Position() : tNotePosition();
}

int tVoiceStaff::GetNoteBarNum(const tNote& aNote) const
{
    EnsurePositions();
    return aNote.Position().BarNum;
}

int tVoiceStaff::GetNoteAbsolutePosition(int aIndex) const
{
    return CheckIndex(aIndex, "GetNoteAbsolutePosition") ? GetNoteAbsolutePosition(*(*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteAbsolutePosition(const tNote& aNote) const
{
    EnsurePositions();
    return aNote.Position().AbsolutePosition(TimeSignature().BarLength());
}

int tVoiceStaff::GetNoteEndAbsolutePosition(int aIndex) const
{
    return CheckIndex(aIndex, "GetNoteEndAbsolutePosition") ? GetNoteEndAbsolutePosition(*(*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteEndAbsolutePosition(const tNote& aNote) const
{
    return GetNoteAbsolutePosition(aNote) + aNote.Length();
}

int tVoiceStaff::GetNoteAbsolutePlayedPosition(int aIndex) const
{
    return CheckIndex(aIndex, "GetNoteAbsolutePlayedPosition") ? GetNoteAbsolutePlayedPosition(*(*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteAbsolutePlayedPosition(const tNote& aNote) const
{
    return GetNoteAbsolutePosition(aNote) + aNote.SwingDelay();
}

bool tVoiceStaff::IsTupletGrayed(int aIndex) const
{
    if (!CheckIndex(aIndex, "IsTupletGrayed"))
        return false;
    const tNote& lFirst = *(*this)[aIndex];
    const int lEnd = CountStartingBefore(GetNoteAbsolutePosition(lFirst) + lFirst.TupletLength() * lFirst.Length());
    return lEnd > aIndex && std::all_of(begin() + aIndex, begin() + lEnd, std::mem_fn(&tNote::IsGrayed));
}

int tVoiceStaff::CountStartingBefore(int aTicks) const
{
    const auto lEnd = std::ranges::partition_point(
        Notes(), [&](const tNotePtr& aNote) { return GetNoteAbsolutePosition(*aNote) < aTicks; });
    return static_cast<int>(lEnd - begin());
}

int tVoiceStaff::FirstNoteIndexInBar(int aBar) const
{
    const int lIndex = CountStartingBefore(aBar * TimeSignature().BarLength());
    return HasIndex(lIndex) && GetNoteBarNum(lIndex) == aBar ? lIndex : -1;
}

int tVoiceStaff::LastNoteIndexInBar(int aBar) const
{
    const int lIndex = LastNoteIndexBeforePosition({aBar + 1, 0});
    return HasIndex(lIndex) && GetNoteBarNum(lIndex) == aBar ? lIndex : -1;
}

int tVoiceStaff::LastNoteIndexAtPosition(const tNotePosition& aPosition) const
{
    const int lIndex = LastNoteIndexBeforePosition({aPosition.BarNum, aPosition.PositionInBar + 1});
    return HasIndex(lIndex) && GetNotePosition(lIndex) == aPosition ? lIndex : -1;
}

int tVoiceStaff::LastNoteIndexBeforePosition(const tNotePosition& aPosition) const
{
    return CountStartingBefore(aPosition.AbsolutePosition(TimeSignature().BarLength())) - 1;
}

int tVoiceStaff::FirstNoteIndexAfterPosition(const tNotePosition& aPosition) const
{
    const int lIndex = CountStartingBefore(aPosition.AbsolutePosition(TimeSignature().BarLength()) + 1);
    return HasIndex(lIndex) ? lIndex : -1;
}

int tVoiceStaff::GetNoteIndexAtAbsolutePosition(int aTicks, bool aOnlyIfStartAtPosition) const
{
    const tNotePtr lLatest = NoteAt(CountStartingBefore(aTicks + 1) - 1);
    if (!lLatest)
        return -1;
    const int lStart = GetNoteAbsolutePosition(*lLatest);
    const bool lFound = aOnlyIfStartAtPosition ? lStart == aTicks : aTicks < lStart + lLatest->Length();
    return lFound ? CountStartingBefore(lStart) : -1;
}
