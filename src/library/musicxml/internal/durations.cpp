#include "library/musicxml/internal/durations.h"

#include "library/musicxml/internal/xml_values.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

namespace {

/// Less than the distance between any position in a tuplet and the nearest one outside.
constexpr double cRoundingTolerance = 25;
constexpr double cLongestDuration = 256.0 * cTicksPerQuarter;

/// The factor by which a tuplet shortens the written value.
double TupletFactor(pugi::xml_node aNote)
{
    constexpr int cLargestCount = 1000;
    const pugi::xml_node lRatio = aNote.child("time-modification");
    const int lActual = ChildInteger(lRatio, "actual-notes", 1, cLargestCount).value_or(1);
    const int lNormal = ChildInteger(lRatio, "normal-notes", 1, cLargestCount).value_or(1);
    // A sextuplet is two triplets. The two notes of a tremolo share their written value, which is no tuplet at all.
    const auto lFits = [&](tNoteType aType) { return lActual * ShortestTicks(aType) == lNormal * cTicksPer32nd; };
    const bool lIsTremolo = aNote.child("notations").child("ornaments").child("tremolo");
    if (lActual != lNormal && !lIsTremolo && std::ranges::none_of(cTupletTypes, lFits))
        RejectNoteValue(QString("Tuplets of %1 notes in the time of %2").arg(lActual).arg(lNormal));
    return double(lNormal) / lActual;
}

}  // namespace

std::optional<double> WrittenTicks(const char* aType, int aDots)
{
    static constexpr std::array<std::string_view, 14> cTypes{"maxima",  "long",   "breve", "whole", "half",
                                                             "quarter", "eighth", "16th",  "32nd",  "64th",
                                                             "128th",   "256th",  "512th", "1024th"};
    constexpr int cQuarterIndex = 5;
    const auto* lType = std::ranges::find(cTypes, aType);
    if (lType == cTypes.end())
        return std::nullopt;
    const auto lHalvings = static_cast<int>(lType - cTypes.begin()) - cQuarterIndex;
    return std::ldexp(cTicksPerQuarter, -lHalvings) * (2 - std::ldexp(1, -aDots));
}

double DurationTicks(pugi::xml_node aElement, double aDivisions)
{
    const auto lDuration = ChildDecimal(aElement, "duration", 0, cLongestDuration / cTicksPerQuarter * aDivisions);
    if (!lDuration)
        RejectInvalid(QString("A <%1> has no <duration>").arg(aElement.name()));
    return *lDuration * cTicksPerQuarter / aDivisions;
}

int SnapPosition(double aTicks)
{
    const int lRounded = Round(aTicks);
    const auto lIsExact = [&](tNoteType aType) {
        return lRounded % std::gcd(cTicksPer32nd, ShortestTicks(aType)) == 0;
    };
    if (std::abs(aTicks - lRounded) < 0.01 && std::ranges::any_of(cTupletTypes, lIsExact))
        return lRounded;

    const auto lNearestMultiple = [&](int aLength) { return Round(aTicks / aLength) * aLength; };
    int lBest = lNearestMultiple(cTicksPer32nd);
    for (const tNoteType lType : cTupletTypes) {
        const int lCandidate = lNearestMultiple(ShortestTicks(lType));
        if (std::abs(lCandidate - aTicks) < std::abs(lBest - aTicks))
            lBest = lCandidate;
    }
    return std::abs(lBest - aTicks) <= cRoundingTolerance ? lBest : lRounded;
}

int NoteLength(pugi::xml_node aNote, double aDivisions, int aStart)
{
    const double lDuration = DurationTicks(aNote, aDivisions);
    const double lFactor = TupletFactor(aNote);
    const auto lDots = std::distance(aNote.children("dot").begin(), aNote.children("dot").end());
    const auto lWritten = WrittenTicks(qPrintable(ChildText(aNote, "type")), static_cast<int>(lDots));
    if (lWritten && *lWritten < cTicksPer32nd)
        RejectNoteValue("Notes shorter than a 32nd");

    const double lOneDivision = cTicksPerQuarter / aDivisions;
    const double lTolerance = lFactor == 1 ? cRoundingTolerance : std::max(cRoundingTolerance, lOneDivision);
    const bool lIsAsWritten = lWritten && std::abs(*lWritten * lFactor - lDuration) < lTolerance;
    const int lLength = lIsAsWritten ? Round(*lWritten * lFactor) : SnapPosition(aStart + lDuration) - aStart;
    if (lLength < ShortestTicks(tNoteType::ntSeptuplet))
        RejectNoteValue("Notes shorter than a 32nd");
    return lLength;
}
