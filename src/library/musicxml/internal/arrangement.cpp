#include "library/musicxml/internal/arrangement.h"

#include "library/musicxml/internal/xml_values.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Every voice is filled with rests to the last bar, so a small file could otherwise ask for millions of notes.
constexpr int cMostBars = 4000;
constexpr size_t cMostVoices = 64;

using tEvents = std::vector<tXmlEvent>;

/// Where the measures lie on the time line.
struct tMeasurePlan {
    std::vector<int> Starts;  ///< One more than there are measures: the last is the end of the music.
    int PickupRest = 0;
};

std::vector<int> MeasureLengths(const tXmlScore& aScore)
{
    std::vector<int> lLengths;
    for (const tXmlPart& lPart : aScore.Parts) {
        lLengths.resize(std::max(lLengths.size(), lPart.Measures.size()));
        for (size_t lIndex = 0; lIndex < lPart.Measures.size(); ++lIndex)
            lLengths[lIndex] = std::max(lLengths[lIndex], lPart.Measures[lIndex].Length);
    }
    return lLengths;
}

/// Some programs write a pickup as a full bar that begins with hidden rests.
int HiddenPickupRest(const tXmlScore& aScore, int aBarLength)
{
    int lFirstStart = aBarLength;
    for (const tXmlPart& lPart : aScore.Parts) {
        if (lPart.Measures.empty() || !lPart.Measures.front().Implicit)
            return 0;
        for (const tXmlEvent& lEvent : lPart.Measures.front().Events)
            lFirstStart = std::min(lFirstStart, lEvent.Start);
    }
    return lFirstStart % aBarLength;
}

tMeasurePlan PlanMeasures(tXmlScore& aScore, int aBarLength)
{
    const std::vector<int> lLengths = MeasureLengths(aScore);
    const bool lHasMeter = aScore.Meter.Beats > 0;
    const bool lStartsShort = lHasMeter && lLengths.size() > 1 && lLengths[0] > 0 && lLengths[0] < aBarLength;
    tMeasurePlan lPlan{.Starts = {lStartsShort ? aBarLength - lLengths[0] : 0}};
    lPlan.PickupRest = lStartsShort || !lHasMeter ? lPlan.Starts[0] : HiddenPickupRest(aScore, aBarLength);

    for (size_t lIndex = 0; lIndex < lLengths.size(); ++lIndex) {
        const int lStart = lPlan.Starts.back();
        const int lRoom = aBarLength - lStart % aBarLength;
        int lLength = lLengths[lIndex];
        if (lHasMeter) {
            const bool lIsLast = lIndex + 1 == lLengths.size();
            // A repeat sign or a line break in mid-bar makes two measures of one bar.
            const bool lIsContinued =
                !lIsLast && lLength > 0 && lLength < lRoom && lLength + lLengths[lIndex + 1] == lRoom;
            if (lLength > 0 && lLength < lRoom && !lIsContinued && !lIsLast)
                aScore.LeaveOut("Incomplete bars (filled with rests)");
            if (!lIsContinued)
                lLength = lRoom;
        }
        if (lStart + lLength > cMostBars * aBarLength)
            RejectUnsupported(QString("More than %1 bars").arg(cMostBars));
        lPlan.Starts.push_back(lStart + lLength);
    }
    return lPlan;
}

/// The events of a part by their voice, at their places on the time line. Numbers sort as numbers.
std::map<std::pair<qsizetype, QString>, tEvents> EventsByVoice(const tXmlPart& aPart, const tMeasurePlan& aPlan)
{
    std::map<std::pair<qsizetype, QString>, tEvents> lVoices;
    for (size_t lIndex = 0; lIndex < aPart.Measures.size(); ++lIndex) {
        for (tXmlEvent lEvent : aPart.Measures[lIndex].Events) {
            lEvent.Start += aPlan.Starts[lIndex];
            if (lEvent.End() <= aPlan.Starts[lIndex + 1])
                lVoices[{lEvent.Voice.size(), lEvent.Voice}].push_back(std::move(lEvent));
            else if (!lEvent.IsRest())
                RejectUnsupported("Bars longer than their time signature");
        }
    }
    return lVoices;
}

bool HasNotes(const tEvents& aEvents)
{
    return !std::ranges::all_of(aEvents, &tXmlEvent::IsRest);
}

/// A voice that crosses to another staff stays one line. But some programs number the voices of each staff from 1,
/// and then notes of one number overlap.
std::vector<tXmlLine> SeparateLines(tEvents aEvents)
{
    std::ranges::stable_sort(aEvents, {}, &tXmlEvent::Start);
    const auto lOverlap = [](const tXmlEvent& aFirst, const tXmlEvent& aNext) { return aNext.Start < aFirst.End(); };
    const bool lKeepToStaves = std::ranges::adjacent_find(aEvents, lOverlap) != aEvents.end();

    std::vector<tXmlLine> lLines;
    for (tXmlEvent& lEvent : aEvents) {
        auto lLine = std::ranges::find_if(lLines, [&](const tXmlLine& aLine) {
            const tXmlEvent& lLast = aLine.Events.back();
            return !lOverlap(lLast, lEvent) && (!lKeepToStaves || lLast.Staff == lEvent.Staff);
        });
        if (lLine == lLines.end())
            lLine = lLines.emplace(lLine);
        if (lLines.size() > cMostVoices)
            RejectUnsupported(QString("More than %1 voices").arg(cMostVoices));
        lLine->Events.push_back(std::move(lEvent));
    }
    std::erase_if(lLines, [](const tXmlLine& aLine) { return !HasNotes(aLine.Events); });
    return lLines;
}

int UsualStaff(const tEvents& aEvents)
{
    std::map<int, int> lCounts;
    for (const tXmlEvent& lEvent : aEvents)
        lCounts[lEvent.Staff] += !lEvent.IsRest();
    return std::ranges::max_element(lCounts, {}, [](const auto& aCount) { return aCount.second; })->first;
}

bool HasPitch(const tXmlLine& aLine)
{
    return std::ranges::any_of(aLine.Events,
                               [](const tXmlEvent& aEvent) { return !aEvent.IsRest() && !aEvent.Unpitched; });
}

/// The lines of a part, each with its staff within the part, from the top down.
std::vector<tXmlLine> LinesOfPart(const tXmlPart& aPart, const tMeasurePlan& aPlan)
{
    std::vector<tXmlLine> lLines;
    for (auto& [lVoice, lEvents] : EventsByVoice(aPart, aPlan)) {
        for (tXmlLine& lLine : SeparateLines(std::move(lEvents))) {
            lLine.Stave = UsualStaff(lLine.Events);
            lLines.push_back(std::move(lLine));
        }
    }
    std::ranges::stable_sort(lLines, {}, &tXmlLine::Stave);
    return lLines;
}

void AddLines(tXmlArrangement& aArrangement, const tXmlPart& aPart, std::vector<tXmlLine> aLines)
{
    int lStaff = -1;
    for (tXmlLine& lLine : aLines) {
        if (lLine.Stave != std::exchange(lStaff, lLine.Stave))
            aArrangement.Staves.push_back({.Part = &aPart});
        if (HasPitch(lLine)) {
            const tXmlClef lClef = aPart.Clefs[lStaff].value_or(lStaff == 0 ? tXmlClef::Treble : tXmlClef::Bass);
            aArrangement.Staves.back().Clef = lClef == tXmlClef::Percussion ? tXmlClef::Treble : lClef;
        }
        lLine.Stave = static_cast<int>(aArrangement.Staves.size()) - 1;
        aArrangement.Lines.push_back(std::move(lLine));
    }
    if (aArrangement.Lines.size() > cMostVoices)
        RejectUnsupported(QString("More than %1 voices").arg(cMostVoices));
}

/// Several parts often repeat the chord symbols; where they meet, the upper part's counts.
std::vector<tXmlHarmony> CollectHarmonies(const tXmlScore& aScore, const tMeasurePlan& aPlan)
{
    std::vector<tXmlHarmony> lHarmonies;
    for (const tXmlPart& lPart : aScore.Parts) {
        for (size_t lIndex = 0; lIndex < lPart.Measures.size(); ++lIndex) {
            for (tXmlHarmony lHarmony : lPart.Measures[lIndex].Harmonies) {
                lHarmony.Start = std::max(lHarmony.Start + aPlan.Starts[lIndex], aPlan.PickupRest);
                if (lHarmony.Start < aPlan.Starts.back())
                    lHarmonies.push_back(lHarmony);
            }
        }
    }
    std::ranges::stable_sort(lHarmonies, {}, &tXmlHarmony::Start);
    lHarmonies.erase(std::ranges::unique(lHarmonies, {}, &tXmlHarmony::Start).begin(), lHarmonies.end());
    if (std::ranges::none_of(lHarmonies, [](const tXmlHarmony& aHarmony) { return aHarmony.Root.has_value(); }))
        lHarmonies.clear();
    return lHarmonies;
}

}  // namespace

tXmlArrangement ArrangeScore(tXmlScore& aScore, int aBarLength)
{
    const tMeasurePlan lPlan = PlanMeasures(aScore, aBarLength);
    tXmlArrangement lArrangement{.BarCount = (lPlan.Starts.back() + aBarLength - 1) / aBarLength,
                                 .PickupRest = lPlan.PickupRest,
                                 .Harmonies = CollectHarmonies(aScore, lPlan)};
    std::optional<tXmlKey> lKey;
    for (const tXmlPart& lPart : aScore.Parts) {
        std::vector<tXmlLine> lLines = LinesOfPart(lPart, lPlan);
        if (!lKey && std::ranges::any_of(lLines, HasPitch))
            lKey = lPart.Key;
        AddLines(lArrangement, lPart, std::move(lLines));
    }
    if (lArrangement.Lines.empty() && lArrangement.Harmonies.empty())
        RejectUnsupported(aScore.EndsAtMeterChange
                              ? "The score holds no notes before its first change of time signature, where it is cut"
                              : "The score holds no notes");
    lArrangement.Key = lKey.value_or(aScore.Parts.front().Key.value_or(tXmlKey()));
    return lArrangement;
}
