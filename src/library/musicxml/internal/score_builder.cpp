#include "library/musicxml/internal/score_builder.h"

#include "library/musicxml/internal/arrangement.h"
#include "library/musicxml/internal/line_writer.h"
#include "library/musicxml/internal/xml_values.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"
#include "music/lists/voice_stream.h"
#include "music/theory/chord_definition.h"

#include <algorithm>

namespace {

constexpr tEnumArray<tXmlClef, tClefType> cClefTypes{
    {tClefType::ctG, tClefType::ctG_8vb, tClefType::ctF, tClefType::ctC, tClefType::ctPercussionLine}};

tTimeSignatureIndex MeterIndex(tXmlMeter aMeter)
{
    if (aMeter.Beats == 0)
        return tTimeSignatureIndex::tsNoTime;
    const auto lIndex = tTimeSignatureList::Find(aMeter.Beats, aMeter.BeatUnit);
    if (!lIndex)
        RejectUnsupported(OSFormat("Time signature %d/%d", aMeter.Beats, aMeter.BeatUnit));
    return *lIndex;
}

/// A treble and a bass staff of one part make a grand staff.
void AddStaves(const std::vector<tXmlStave>& aStaves, tSystem& aSystem)
{
    aSystem.Clear();
    while (aSystem.Count() < std::ssize(aStaves)) {
        const auto lRest = std::span(aStaves).subspan(aSystem.Count());
        if (lRest.size() > 1 && lRest[0].Part == lRest[1].Part && lRest[0].Clef == tXmlClef::Treble
            && lRest[1].Clef == tXmlClef::Bass)
            aSystem.AddGrandStaff();
        else
            aSystem.AddStave(cClefTypes[lRest[0].Clef]);
    }
    if (aSystem.IsEmpty())  // chord symbols alone still need a staff to stand above
        aSystem.AddStave(tClefType::ctG);
}

tAccidentalCode AccidentalOf(tXmlPitch aPitch)
{
    return AccidentalFromOffset(-aPitch.Alter).value();
}

std::vector<tLineSpan> NoteSpans(const tXmlLine& aLine)
{
    std::vector<tLineSpan> lSpans;
    for (const tXmlEvent& lEvent : aLine.Events) {
        tLineSpan& lSpan =
            lSpans.emplace_back(tLineSpan{.Start = lEvent.Start, .Length = lEvent.Length, .IsWritten = true});
        for (const tXmlTone& lTone : lEvent.Tones) {
            const tNote lNote =
                lEvent.Unpitched ? tNote(cPercussiveTone) : tNote(lTone.Pitch.Tone(), AccidentalOf(lTone.Pitch));
            lSpan.Heads.push_back({lNote, lTone.StartsTie, lTone.EndsTie});
        }
    }
    return lSpans;
}

tPitchClassSet PitchClassesOf(tChordQuality aQuality)
{
    tPitchClassSet lSet;
    for (const tBasicNote& lTone : ChordQualityTones(aQuality))
        lSet.set(PitchClass(lTone.Tone));
    return lSet;
}

/// Leaving out a tone of the chord is a smaller fault than adding one.
tChordQuality NearestQuality(tPitchClassSet aChord)
{
    const auto lFaults = [&](tChordQuality aQuality) {
        const tPitchClassSet lQuality = PitchClassesOf(aQuality);
        return (aChord & ~lQuality).count() + 2 * (lQuality & ~aChord).count();
    };
    return *std::ranges::min_element(std::span(cEnumMembers<tChordQuality>).subspan(Ord(tChordQuality::cqMaj)), {},
                                     lFaults);
}

tNote ChordSymbol(const tXmlHarmony& aHarmony, tXmlScore& aScore)
{
    const tXmlPitch lRoot = *aHarmony.Root;
    const tXmlPitch lBass = aHarmony.Bass.value_or(lRoot);
    tNote lSymbol(lBass.Tone(), AccidentalOf(lBass));
    if (PitchClass(lBass.Tone()) != PitchClass(lRoot.Tone()))
        lSymbol.SetChordRoot(lRoot.Tone(), AccidentalOf(lRoot));
    lSymbol.SetChordQuality(NearestQuality(aHarmony.PitchClasses));
    if (PitchClassesOf(lSymbol.ChordQuality()) != aHarmony.PitchClasses)
        aScore.LeaveOut(OSFormat("Chord symbols of the kind \"%s\" (simplified)", aHarmony.Kind));
    return lSymbol;
}

/// Each symbol lasts until the next.
std::vector<tLineSpan> ChordSpans(const std::vector<tXmlHarmony>& aHarmonies, int aEnd, tXmlScore& aScore)
{
    std::vector<tLineSpan> lSpans;
    for (auto lHarmony = aHarmonies.begin(); lHarmony != aHarmonies.end(); ++lHarmony) {
        const int lEnd = lHarmony + 1 == aHarmonies.end() ? aEnd : (lHarmony + 1)->Start;
        if (lHarmony->Root)
            lSpans.push_back({lHarmony->Start, lEnd - lHarmony->Start, {{ChordSymbol(*lHarmony, aScore)}}, true});
    }
    return lSpans;
}

/// Voices that share a staff turn their stems away from each other.
tStemDirectionSetting StemsOf(const tXmlArrangement& aArrangement, const tXmlLine& aLine)
{
    const auto lOnStave = std::ranges::equal_range(aArrangement.Lines, aLine.Stave, {}, &tXmlLine::Stave);
    if (lOnStave.size() == 1)
        return tStemDirectionSetting::sdAutoFromPitch;
    return (&aLine - &lOnStave.front()) % 2 == 0 ? tStemDirectionSetting::sdAlwaysUp
                                                 : tStemDirectionSetting::sdAlwaysDown;
}

}  // namespace

void BuildVoiceList(tXmlScore& aScore, tVoiceListStaff& aVoiceList)
{
    aVoiceList.TimeSignature().SetTimeSignatureIndex(MeterIndex(aScore.Meter));
    const int lBarLength = aVoiceList.TimeSignature().BarLength();
    const tXmlArrangement lArrangement = ArrangeScore(aScore, lBarLength);
    aVoiceList.Key().SetSignature(lArrangement.Key.Sharps);
    aVoiceList.Key().SetScale(static_cast<tScaleMode>(lArrangement.Key.ModeStep));
    aVoiceList.SetSwingOptions(aScore.Swing8th, aScore.Swing16th);
    AddStaves(lArrangement.Staves, aVoiceList.Staves());

    int lNotesLeft = cMaxNotesInVoice;  // for all voices together, which also bounds the memory that a file can take
    const auto lAddVoice = [&](const tVoicePtr& aVoice, const std::vector<tLineSpan>& aSpans) {
        aVoiceList.Add(aVoice);
        tLineWriter lWriter(*aVoice, lArrangement.PickupRest, lArrangement.BarCount, lNotesLeft);
        lWriter.Write(aSpans);
        lNotesLeft -= aVoice->Count();
        if (lWriter.LostTies())
            aScore.LeaveOut("Ties between different voices");
    };
    if (!lArrangement.Harmonies.empty())
        lAddVoice(std::make_shared<tVoiceChordLeadSheet>(),
                  ChordSpans(lArrangement.Harmonies, lArrangement.BarCount * lBarLength, aScore));
    for (const tXmlLine& lLine : lArrangement.Lines) {
        const auto lVoice = std::make_shared<tVoiceStaff>();
        lVoice->SetStaffDestStave(lLine.Stave);
        lVoice->SetAllowStaveShifting(false);
        lVoice->SetStemDirection(StemsOf(lArrangement, lLine));
        lAddVoice(lVoice, NoteSpans(lLine));
    }
    aVoiceList.SheetParams().SetShortestNoteValue(aVoiceList.GetShortestNoteValue(true));
    aVoiceList.UpdateTimeSignatureSettings();
}
