#include "library/musicxml/internal/pitch_reader.h"

#include "foundation/numeric.h"
#include "library/musicxml/internal/xml_values.h"
#include "library/tones/degrees.h"
#include "music/theory/diatonic.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int cChordSymbolOctave = 4;
constexpr int cLargestAlter = 2;

/// A chord as the semitones above the root of each of its degrees.
using tDegrees = std::map<int, int>;

struct tChordKind {
    const char* Name;
    const char* Degrees;
};

constexpr tChordKind cChordKinds[]{
    {"major", "3 5"},
    {"minor", "b3 5"},
    {"augmented", "3 #5"},
    {"diminished", "b3 b5"},
    {"dominant", "3 5 b7"},
    {"dominant-seventh", "3 5 b7"},
    {"major-seventh", "3 5 7"},
    {"minor-seventh", "b3 5 b7"},
    {"diminished-seventh", "b3 b5 bb7"},
    {"augmented-seventh", "3 #5 b7"},
    {"half-diminished", "b3 b5 b7"},
    {"major-minor", "b3 5 7"},
    {"major-sixth", "3 5 6"},
    {"minor-sixth", "b3 5 6"},
    {"dominant-ninth", "3 5 b7 9"},
    {"major-ninth", "3 5 7 9"},
    {"minor-ninth", "b3 5 b7 9"},
    {"dominant-11th", "3 5 b7 9 11"},
    {"major-11th", "3 5 7 9 11"},
    {"minor-11th", "b3 5 b7 9 11"},
    {"dominant-13th", "3 5 b7 9 11 13"},
    {"major-13th", "3 5 7 9 11 13"},
    {"minor-13th", "b3 5 b7 9 11 13"},
    {"suspended-second", "2 5"},
    {"suspended-fourth", "4 5"},
    {"power", "5"},
    {"other", ""},
};

std::optional<tDegrees> DegreesOfKind(const QString& aKind)
{
    const auto* lKind =
        std::ranges::find(cChordKinds, aKind, [](const tChordKind& aEntry) { return QString(aEntry.Name); });
    if (lKind == std::end(cChordKinds))
        return std::nullopt;
    tDegrees lDegrees{{1, 0}};
    for (const tDegree lDegree : ParseDegrees(lKind->Degrees))
        lDegrees[lDegree.Number] = lDegree.Semitones();
    return lDegrees;
}

void ApplyDegree(pugi::xml_node aDegree, tDegrees& aDegrees)
{
    constexpr int cSeventh = 7;
    const int lDegree = ChildInteger(aDegree, "degree-value", 1, 15).value_or(1);
    const int lAlter = ChildInteger(aDegree, "degree-alter", -cLargestAlter, cLargestAlter).value_or(0);
    const QString lType = ChildText(aDegree, "degree-type");
    if (lType == "subtract")
        aDegrees.erase(lDegree);
    else if (lType == "alter" && aDegrees.contains(lDegree))
        aDegrees[lDegree] += lAlter;
    else if (lDegree == cSeventh)  // An added seventh is minor, yet some programs write it as a lowered one.
        aDegrees[lDegree] = tDegree{lDegree, lAlter > 0 ? 0 : -1}.Semitones();
    else
        aDegrees[lDegree] = tDegree{lDegree, lAlter}.Semitones();
}

tXmlPitch ReadSpelling(pugi::xml_node aParent, const char* aStepName, const char* aAlterName, int aOctave)
{
    const QString lLetter = ChildText(aParent, aStepName);
    const auto lStep = lLetter.size() == 1 ? QStringView(u"CDEFGAB").indexOf(lLetter) : -1;
    if (lStep < 0)
        RejectInvalid(QString("Invalid <%1>").arg(aStepName));
    const double lAlter = ChildDecimal(aParent, aAlterName, -3, 3).value_or(0);
    if (lAlter != std::trunc(lAlter))
        RejectUnsupported("Microtones");
    return {(aOctave + 1) * cSemitonesPerOctave + cMajorScaleSteps[lStep], static_cast<int>(lAlter)};
}

tXmlPitch InChordSymbolOctave(tXmlPitch aPitch)
{
    aPitch.WhiteKey = cMiddleC + PitchClass(aPitch.WhiteKey);
    return aPitch;
}

}  // namespace

tXmlTransposition tXmlTransposition::Read(pugi::xml_node aTranspose)
{
    const int lSemitones = ChildInteger(aTranspose, "chromatic", -48, 48).value_or(0);
    const int lSteps = ChildInteger(aTranspose, "diatonic", -28, 28)
                           .value_or(Round(double(lSemitones) * cStepsPerOctave / cSemitonesPerOctave));
    const int lOctaves = ChildInteger(aTranspose, "octave-change", -4, 4).value_or(0);
    return {lSteps + lOctaves * cStepsPerOctave, lSemitones + lOctaves * cSemitonesPerOctave};
}

tXmlPitch tXmlTransposition::Apply(tXmlPitch aWritten) const
{
    const int lTone = aWritten.Tone() + Semitones;
    int lWhiteKey = tDiatonic::MidiAddDiatonic(aWritten.WhiteKey, Steps);
    while (std::abs(lTone - lWhiteKey) > cLargestAlter)
        lWhiteKey = tDiatonic::MidiAddDiatonic(lWhiteKey, lTone > lWhiteKey ? 1 : -1);
    return {lWhiteKey, lTone - lWhiteKey};
}

tXmlKey tXmlTransposition::Apply(tXmlKey aWritten) const
{
    // A semitone is seven fifths up and a step twelve fifths down; twelve fifths lead to the enharmonic key.
    int lSharps = aWritten.Sharps + cStepsPerOctave * Semitones - cSemitonesPerOctave * Steps;
    while (std::abs(lSharps) > cMaxKeySignature)
        lSharps += lSharps > 0 ? -cSemitonesPerOctave : cSemitonesPerOctave;
    return {lSharps, aWritten.ModeStep};
}

tXmlPitch ReadPitch(pugi::xml_node aPitch)
{
    const auto lOctave = ChildInteger(aPitch, "octave", 0, 9);
    if (!lOctave)
        RejectInvalid("A <pitch> has no <octave>");
    return ReadSpelling(aPitch, "step", "alter", *lOctave);
}

std::optional<tXmlHarmony> ReadHarmony(pugi::xml_node aHarmony, const tXmlTransposition& aTransposition)
{
    tXmlHarmony lHarmony{.Kind = ChildText(aHarmony, "kind")};
    if (lHarmony.Kind == "none")
        return lHarmony;
    auto lDegrees = DegreesOfKind(lHarmony.Kind);
    const pugi::xml_node lRoot = aHarmony.child("root");
    if (!lDegrees || !lRoot)
        return std::nullopt;

    const auto lSounding = [&](pugi::xml_node aNode, const char* aStepName, const char* aAlterName) {
        return InChordSymbolOctave(
            aTransposition.Apply(ReadSpelling(aNode, aStepName, aAlterName, cChordSymbolOctave)));
    };
    lHarmony.Root = lSounding(lRoot, "root-step", "root-alter");
    if (const pugi::xml_node lBass = aHarmony.child("bass"))
        lHarmony.Bass = lSounding(lBass, "bass-step", "bass-alter");
    for (const pugi::xml_node lDegree : aHarmony.children("degree"))
        ApplyDegree(lDegree, *lDegrees);
    for (const auto& [lDegree, lSemitones] : *lDegrees)
        lHarmony.PitchClasses.set(PitchClass(lSemitones));
    return lHarmony;
}
