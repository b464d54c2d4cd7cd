#include "music/sheet/stave.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/bar_splitting.h"
#include "music/voices/voice_range.h"
#include "music/voices/voice_staff.h"

#include <algorithm>

namespace {

tVoiceRange RangeOf(const tVoiceStaff& aVoice, const tNotePosition& aStart, const tNotePosition& aEnd)
{
    const int lBarLength = aVoice.TimeSignature().BarLength();
    const int lBarCount = aVoice.BarCount();
    const tNotePosition lStart = aStart.IsAssigned() ? aStart : tNotePosition(0, 0);
    const bool lEndsEarlier = aEnd.IsAssigned() && aEnd.BarNum < lBarCount;
    const int lBarsStart = Clamp(lStart.BarNum, 0, lBarCount) * lBarLength;
    const int lBarsEnd = (lEndsEarlier ? std::max(aEnd.BarNum + 1, 0) : lBarCount) * lBarLength;
    const int lLastInBar =
        lEndsEarlier && aEnd.IsValid() ? std::min(aEnd.PositionInBar, lBarLength - 1) : lBarLength - 1;
    return {lBarsStart, lBarsEnd, lBarsStart + Clamp(lStart.PositionInBar, 0, lBarLength),
            lBarsEnd - lBarLength + lLastInBar};
}

/// The notes that are left out die with the copy of the source, and with them the ties across the cuts.
tNoteList CopyRange(const tVoiceStaff& aSource, const tVoiceRange& aRange, tAssignMode aMode)
{
    const tNoteList lCopies = aSource.Notes().DeepCopy();
    const tNoteColumns lColumns = PlaceInTime(lCopies, aSource.StaffBlockChords(), aSource.TimeSignature());
    return aMode == tAssignMode::amGrayed ? GrayOutsideRange(lColumns, aRange)
                                          : CutOutRange(lColumns, aRange, aSource.TimeSignature());
}

tNoteList LabelledCopy(const tVoiceStaff& aVoice, const QString& aLabel, tLabelStyle aStyle)
{
    tNoteList lNotes = aVoice.Notes().DeepCopy();
    if (!lNotes.empty() && !aLabel.isEmpty())
        lNotes.front()->SetNoteLabel(aLabel, aStyle, true, tLabelAlignment::taLeftJustify).AlignOnStave = true;
    return lNotes;
}

/// Of the intervals with that many semitones, the one that brings the notes closest to the key's own tones.
tSpelling BestInterval(const tNoteList& aNotes, int aSemitones, const tKey& aKey)
{
    // On the line of fifths a key's seven tones lie around its second degree.
    const int lKeyCentre = aKey.Signature() + 2;
    const auto lDistanceFromKey = [&](tSpelling aInterval) {
        int lDistance = 0;
        for (const tNotePtr& lNote : aNotes) {
            const tSpelling lMoved = tSpelling::Of(lNote->Tone(), lNote->AbsoluteAccidental()) + aInterval;
            lDistance += lNote->HasPitch() ? std::abs(lMoved.Fifths() - lKeyCentre) : 0;
        }
        return lDistance;
    };
    constexpr tSpelling cMinorSecond(-5);
    constexpr tSpelling cEnharmonic(cSemitonesPerOctave);
    const tSpelling lPlain = tSpelling::Within(aSemitones, cMinorSecond);
    return std::ranges::min({lPlain, lPlain + cEnharmonic, lPlain - cEnharmonic}, {}, lDistanceFromKey);
}

/// A tone that would leave the MIDI range comes back by octaves.
int MovedTone(int aTone, int aSemitones)
{
    const int lTone = aTone + aSemitones;
    if (lTone > cHighestMidiTone)
        return cHighestMidiTone - PitchClass(cHighestMidiTone - lTone);
    return lTone < 0 ? PitchClass(lTone) : lTone;
}

void MoveNotes(const tNoteList& aNotes, int aSemitones, tSpelling aInterval)
{
    const auto lRespelled = [&](int aTone, tAccidentalCode aCode) {
        return (tSpelling::Of(aTone, aCode) + aInterval).WritableAccidental();
    };
    for (const tNotePtr& lNote : aNotes) {
        if (lNote->IsSlashChord()) {
            const int lRoot = lNote->ChordRootTone();
            lNote->SetChordRoot(MovedTone(lRoot, aSemitones), lRespelled(lRoot, lNote->ChordRootAccidental()));
        }
        if (lNote->HasPitch())
            lNote->SetTone(MovedTone(lNote->Tone(), aSemitones),
                           lRespelled(lNote->Tone(), lNote->AbsoluteAccidental()));
    }
}

}  // namespace

void tVoiceStaff::Assign(const tVoiceStaff& aSource)
{
    fSettings = aSource.fSettings;
    fNoteIndexStart = aSource.fNoteIndexStart;
    fNoteIndexEnd = aSource.fNoteIndexEnd;
    fIsPolyphonicConverted = aSource.fIsPolyphonicConverted;
    SetNotes(aSource.Notes().DeepCopy());
}

void tVoiceStaff::AssignRange(const tVoiceStaff& aSource, const tNotePosition& aStart, const tNotePosition& aEnd,
                              tAssignMode aMode)
{
    tNoteList lNotes = CopyRange(aSource, RangeOf(aSource, aStart, aEnd), aMode);
    ForgetOrigin();
    fSettings.StaffDestStave = aSource.StaffDestStave();
    fSettings.StaffBlockChords = aSource.StaffBlockChords();
    if (StemDirection() == tStemDirectionSetting::sdAutoFromPitch)
        fSettings.StemDirection = aSource.StemDirection();

    for (int lIndex = 0; const tNotePtr& lNote : lNotes) {
        lNote->SetLastInBlockChord(StaffBlockChords() && lNote->LastInBlockChord());
        if (aMode == tAssignMode::amGrayed && !lNote->IsGrayed()) {
            fNoteIndexStart = fNoteIndexStart < 0 ? lIndex : fNoteIndexStart;
            fNoteIndexEnd = lIndex;
        }
        ++lIndex;
    }
    if (!lNotes.empty())
        lNotes.back()->SetLastIn(tLastIn::liDoubleLineBar);
    SetNotes(std::move(lNotes));
}

void tVoiceStaff::FillWithRests(int aBarCount)
{
    const int lEnd = aBarCount * TimeSignature().BarLength();
    int lTime = Length();
    if (lTime >= lEnd)
        return;

    const tUpdateScope lUpdate(*this);
    const tNotePtr lLast = Last();
    tNoteList lRests;
    if (lLast) {
        for (int lPosition = lLast->PosInTuplet(); lPosition < lLast->TupletLength(); ++lPosition)
            lTime += lRests.emplace_back(tNote::MakeRest(lLast->NoteValue(), lLast->NoteType()))->Length();
    }
    for (const auto [lValue, lType] : SplitSpan(TimeSignature(), lTime, lEnd - lTime, tSplitStyle::ssRests))
        lRests.push_back(tNote::MakeRest(lValue, lType));

    if (lLast && !lRests.empty()) {
        lRests.back()->SetLastIn(lLast->LastIn());
        lLast->SetLastIn(tLastIn::liNone);
        lLast->SetLastInBlockChord(StaffBlockChords());
    }
    for (const tNotePtr& lRest : lRests) {
        lRest->SetLastInBlockChord(StaffBlockChords());
        InsertNote(Count(), lRest);
    }
}

void tVoiceStaff::CombineVoices(const tVoiceStaff& aVoiceSrcA, const tVoiceStaff& aVoiceSrcB,
                                const QString& aVoiceLabelA, const QString& aVoiceLabelB)
{
    tNoteList lNotes = LabelledCopy(aVoiceSrcA, aVoiceLabelA, tLabelStyle::lsWrong);
    if (!lNotes.empty()) {
        lNotes.back()->SetLastInBlockChord(true);
        lNotes.back()->SetLastIn(tLastIn::liDoubleLineBarForced);
    }
    std::ranges::move(LabelledCopy(aVoiceSrcB, aVoiceLabelB, tLabelStyle::lsCorrect), std::back_inserter(lNotes));
    ForgetOrigin();
    SetNotes(std::move(lNotes));
}

void tVoiceStaff::Transpose(int aSemitones)
{
    MoveNotes(Notes(), aSemitones, BestInterval(Notes(), aSemitones, Key()));
    Changed();
}

void tVoiceStaff::TransposeToOctave(int aLowestTone)
{
    const tPitchRangeFileV6 lRange = GetHighestAndLowestTone();
    if (!lRange.IsSet())
        return;
    MoveNotes(Notes(), -FloorDiv(lRange.Lo - aLowestTone, cSemitonesPerOctave) * cSemitonesPerOctave, tSpelling());
    Changed();
}

void tVoiceStaff::ConvertToMonophonic()
{
    if (!StaffBlockChords())
        return;
    fIsPolyphonicConverted = IsPolyphonic();
    const tNoteColumns lColumns = PlaceInTime(Notes(), true, TimeSignature());
    const auto lColumnOf = [&](int aIndex) {
        if (!HasIndex(aIndex))
            return -1;
        const int lStart = GetNoteAbsolutePosition(aIndex);
        return static_cast<int>(std::ranges::lower_bound(lColumns, lStart, {}, &tNoteColumn::Start) - lColumns.begin());
    };
    fNoteIndexStart = lColumnOf(fNoteIndexStart);
    fNoteIndexEnd = lColumnOf(fNoteIndexEnd);

    tNoteList lTopNotes;
    for (const tNoteColumn& lColumn : lColumns) {
        const tNotePtr lTop = std::ranges::max(lColumn.Notes, {}, &tNote::Tone);
        lTop->SetRhythmProperties(lColumn.Last().NoteValue(), lColumn.Last().NoteType(), lTop->IsARest());
        lTop->SetLastIn(lColumn.Last().LastIn());
        lTop->SetLastInBlockChord(false);
        for (const tNotePtr& lNote : lColumn.Notes) {
            if (lNote != lTop)
                lNote->ClearAllTies();
        }
        lTopNotes.push_back(lTop);
    }
    fSettings.StaffBlockChords = false;
    SetNotes(std::move(lTopNotes));
}

void tVoiceStaff::ConvertToPercussive()
{
    const tUpdateScope lUpdate(*this);
    ConvertToMonophonic();
    for (const tNotePtr& lNote : Notes())
        lNote->SetIsPercussive(true);
    SetStemDirection(tStemDirectionSetting::sdAlwaysUp);
    SetMidiProfile(tVoiceMidiProfile::vmpClap);
    if (tStave* lStave = Stave())
        lStave->SetClefType(tClefType::ctPercussionLine);
}
