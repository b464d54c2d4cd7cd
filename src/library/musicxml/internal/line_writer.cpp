#include "library/musicxml/internal/line_writer.h"

#include "library/musicxml/internal/durations.h"
#include "library/musicxml/internal/xml_values.h"
#include "music/theory/time_signature.h"
#include "music/voices/bar_splitting.h"
#include "music/voices/voice_staff.h"

#include <algorithm>
#include <numeric>

namespace {

/// Whether plain values reach the position; any other lies inside a tuplet.
bool IsPlain(int aPosition)
{
    return aPosition % cTicksPer32nd == 0;
}

/// The longest tuplet note of which every span is a multiple.
std::optional<tNoteValueAndType> TupletUnit(std::span<const tLineSpan> aSpans)
{
    int lDivisor = 0;
    for (const tLineSpan& lSpan : aSpans)
        lDivisor = std::gcd(lDivisor, lSpan.Length);
    std::optional<tNoteValueAndType> lUnit;
    for (const tNoteValue lValue : tNoteValueSet::Range(tNoteValue::nv32nd, tNoteValue::nvWhole))
        for (const tNoteType lType : cTupletTypes)
            if (lDivisor % NoteTicks(lValue, lType) == 0)
                lUnit = {lValue, lType};
    return lUnit;
}

}  // namespace

tLineWriter::tLineWriter(tVoiceStaff& aVoice, int aPickupRest, int aBarCount, int aMostNotes)
    : fVoice(aVoice), fPickupRest(aPickupRest), fEnd(aBarCount * aVoice.TimeSignature().BarLength()),
      fMostNotes(aMostNotes)
{
}

void tLineWriter::Write(const std::vector<tLineSpan>& aSpans)
{
    const tUpdateScope lUpdate(fVoice);
    fVoice.SetStaffBlockChords(
        std::ranges::any_of(aSpans, [](const tLineSpan& aSpan) { return aSpan.Heads.size() > 1; }));
    const std::vector<tLineSpan> lSpans = WithSilences(aSpans);
    for (auto lFirst = lSpans.begin(); lFirst != lSpans.end();) {
        const auto lLast =
            std::find_if(lFirst, lSpans.end(), [](const tLineSpan& aSpan) { return IsPlain(aSpan.End()); });
        if (lFirst == lLast)
            WritePlain(*lFirst);
        else
            WriteTuplets({lFirst, lLast + 1});
        lFirst = lLast + 1;
    }
}

/// The result has no gaps, and ends on a bar line.
std::vector<tLineSpan> tLineWriter::WithSilences(const std::vector<tLineSpan>& aSpans) const
{
    std::vector<tLineSpan> lAll;
    AddSilence(lAll, fPickupRest);
    for (const tLineSpan& lSpan : aSpans) {
        AddSilence(lAll, lSpan.Start);
        lAll.push_back(lSpan);
    }
    AddSilence(lAll, fEnd);
    return lAll;
}

/// Silence that reaches into a tuplet is cut at the beat, so that only the part inside becomes tuplet rests.
void tLineWriter::AddSilence(std::vector<tLineSpan>& aSpans, int aEnd) const
{
    int lStart = aSpans.empty() ? 0 : aSpans.back().End();
    const auto lAddUpTo = [&](int aPosition) {
        if (aPosition > lStart && aPosition <= aEnd) {
            aSpans.push_back({.Start = lStart, .Length = aPosition - lStart});
            lStart = aPosition;
        }
    };
    const tTimeSignature& lMeter = fVoice.TimeSignature();
    if (!IsPlain(lStart))
        lAddUpTo(lStart + lMeter.GetEmptySpaceInGroup(lStart));
    if (!IsPlain(aEnd))
        lAddUpTo(lMeter.GetGroupStart(aEnd));
    lAddUpTo(aEnd);
}

void tLineWriter::WritePlain(const tLineSpan& aSpan)
{
    const tTimeSignature& lMeter = fVoice.TimeSignature();
    const auto lValue = TicksToNoteValueAndType(aSpan.Length);
    const bool lStaysInBar = aSpan.Start % lMeter.BarLength() + aSpan.Length <= lMeter.BarLength();
    if (aSpan.IsWritten && lValue && lStaysInBar)
        WriteValues(aSpan, {*lValue});
    else if (aSpan.IsWritten && aSpan.Length == 2 * cTicksPerWhole && lStaysInBar)
        WriteValues(aSpan, {{tNoteValue::nvWhole}, {tNoteValue::nvWhole}});
    else
        WriteValues(aSpan, SplitSpan(lMeter, aSpan.Start, aSpan.Length,
                                     aSpan.Heads.empty() ? tSplitStyle::ssRests : tSplitStyle::ssNotes));
}

/// The spans start and end on plain positions, so their units add up to complete tuplets.
void tLineWriter::WriteTuplets(std::span<const tLineSpan> aSpans)
{
    const int lBarLength = fVoice.TimeSignature().BarLength();
    const auto lUnit = TupletUnit(aSpans);
    if (!lUnit)
        RejectNoteValue("Notes shorter than a 32nd, or incomplete tuplets");
    if (aSpans.front().Start / lBarLength != (aSpans.back().End() - 1) / lBarLength)
        RejectNoteValue("Tuplets across a bar line");
    for (const tLineSpan& lSpan : aSpans)
        WriteValues(lSpan, std::vector(lSpan.Length / NoteTicks(lUnit->Value, lUnit->Type), *lUnit));
}

void tLineWriter::WriteValues(const tLineSpan& aSpan, const std::vector<tNoteValueAndType>& aValues)
{
    static const std::vector<tLineSpan::tHead> cRest{{*tNote::MakeRest(tNoteValue::nvWhole)}};
    bool lContinues = false;
    for (const auto [lValue, lType] : aValues) {
        std::vector<tSounding> lChord;
        for (const tLineSpan::tHead& lHead : aSpan.Heads.empty() ? cRest : aSpan.Heads) {
            const tNotePtr lNote = lHead.Note.Copy();
            lNote->SetRhythmProperties(lValue, lType, aSpan.Heads.empty());
            lNote->SetOption(tNoteOption::opPickupRest, aSpan.End() <= fPickupRest);
            fVoice.AddNote(lNote);
            if (!lNote->IsARest()) {
                TieToPrevious(lNote, lContinues || lHead.EndsTie);
                lChord.push_back({lNote, lHead.StartsTie});
            }
        }
        if (fVoice.Count() > fMostNotes)
            RejectUnsupported("Too many notes");
        fVoice.Last()->SetLastInBlockChord(fVoice.StaffBlockChords());
        fSounding = std::move(lChord);
        lContinues = true;
    }
}

/// Either end of a tie is taken as proof of it, as some programs write only one.
void tLineWriter::TieToPrevious(const tNotePtr& aNote, bool aEndsTie)
{
    const auto lPrevious =
        std::ranges::find(fSounding, aNote->Tone(), [](const tSounding& aOther) { return aOther.Note->Tone(); });
    if (lPrevious == fSounding.end())
        fLostTies |= aEndsTie;
    else if (aEndsTie || lPrevious->StartsTie)
        aNote->SetTiedNotePrev(lPrevious->Note);
}
