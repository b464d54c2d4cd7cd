#include "library/tones/predefined_tones.h"

#include "foundation/prog_str.h"
#include "library/strings.h"
#include "library/tones/degrees.h"
#include "library/tones/tone_definition.h"

using enum tChordQuality;
using enum tScaleMode;

namespace {

// Lessons and results refer to the rows of these tables by position: never reorder them.

constexpr int cIntervalCount = 3 * cSemitonesPerOctave + 1;
constexpr int cWidestSungInterval = 18;

/// The steps of the staff that an interval spans, by its semitones. The tritone is an augmented fourth.
constexpr std::array<int, cSemitonesPerOctave> cIntervalSteps{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

struct tChordRow {
    int Name;
    tChordQuality Quality;
    const char* Formula = nullptr;  ///< for a chord that no quality stands for
};

constexpr tChordRow cChords[]{
    {str::ChordMajor, cqMaj},
    {str::ChordMinor, cqMi},
    {str::ChordDiminished, cqMb5},
    {str::ChordMajorFlat5, cqNone, "1 3 b5"},
    {str::ChordAugmented, cqPlus},
    {str::ChordSus2, cqSus2},
    {str::ChordSus4, cqSus4},
    {str::ChordDominant7, cq7},
    {str::ChordMinor7, cqMi7},
    {str::ChordMajor7, cqMaj7},
    {str::ChordMinorMajor7, cqMiMaj7},
    {str::ChordDiminished7, cqDim7},
    {str::ChordDominant7Flat5, cq7b5},
    {str::ChordMinor7Flat5, cqMi7b5},
    {str::ChordDominant7Sharp5, cq7s5},
    {str::ChordDominant7Sus4, cqSus47},
    {str::ChordMajor6, cq6},
    {str::ChordMinor6, cqMi6},
    {str::ChordMajor7Sharp5, cqNone, "1 3 #5 7"},
    {str::ChordMajor7Flat5, cqNone, "1 3 b5 7"},
    {str::ChordMajorAdd9, cqNone, "1 3 5 9"},
    {str::ChordMinorAdd9, cqNone, "1 b3 5 9"},
    {str::ChordMajor69, cqNone, "1 3 5 6 9"},
    {str::ChordMinor9, cqNone, "1 b3 5 b7 9"},
    {str::ChordDominant7Flat9, cq7b9},
    {str::ChordDominant9, cq9},
    {str::ChordDominant7Sharp9, cq7s9},
    {str::ChordMajor9, cqNone, "1 3 5 7 9"},
};

struct tInversionRow {
    tChordQuality Quality;
    int Inversion;
};

constexpr tInversionRow cInversions[]{
    {cqMaj, 0},   {cqMaj, 1},   {cqMaj, 2},                  //
    {cqMi, 0},    {cqMi, 1},    {cqMi, 2},                   //
    {cqMb5, 0},   {cqMb5, 1},   {cqMb5, 2},                  //
    {cqPlus, 0},                                             // its inversions sound alike
    {cq7, 0},     {cq7, 1},     {cq7, 2},     {cq7, 3},      //
    {cqMi7, 0},   {cqMi7, 1},   {cqMi7, 2},   {cqMi7, 3},    //
    {cqMaj7, 0},  {cqMaj7, 1},  {cqMaj7, 2},  {cqMaj7, 3},   //
    {cqMi7b5, 0}, {cqMi7b5, 1}, {cqMi7b5, 2}, {cqMi7b5, 3},  //
};

struct tScaleRow {
    int Name;
    tScaleMode Mode;                ///< whose key signature suits the scale best
    const char* Formula = nullptr;  ///< for a scale other than the mode itself
};

constexpr tScaleRow cScales[]{
    {str::ScaleMajor, roMajor},
    {str::ScaleDorian, roDorian},
    {str::ScalePhrygian, roPhrygian},
    {str::ScaleLydian, roLydian},
    {str::ScaleMixolydian, roMixolydian},
    {str::ScaleNaturalMinor, roMinor},
    {str::ScaleLocrian, roLocrian},
    {str::ScaleHarmonicMinor, roMinor, "1 2 b3 4 5 b6 7 8"},
    {str::ScaleMelodicMinor, roMinor, "1 2 b3 4 5 6 7 8"},
    {str::ScaleWholeTone, roMajor, "1 2 3 #4 #5 #6 8"},
    {str::ScaleChromatic, roMajor, "1 #1 2 #2 3 4 #4 5 #5 6 #6 7 8"},
    {str::ScaleMajorPentatonic, roMajor, "1 2 3 5 6 8"},
    {str::ScaleMinorPentatonic, roMinor, "1 b3 4 5 b7 8"},
    {str::ScaleMajorBlues, roMajor, "1 2 b3 3 5 6 8"},
    {str::ScaleMinorBlues, roMinor, "1 b3 4 b5 5 b7 8"},
    {str::ScaleWholeHalf, roMinor, "1 2 b3 4 b5 b6 6 7 8"},
    {str::ScaleHalfWhole, roMixolydian, "1 b2 b3 3 #4 5 6 b7 8"},
    {str::ScaleBebopMajor, roMajor, "1 2 3 4 5 #5 6 7 8"},
    {str::ScaleBebopDorian, roDorian, "1 2 b3 3 4 5 6 b7 8"},
    {str::ScaleBebopDominant, roMixolydian, "1 2 3 4 5 6 b7 7 8"},
    {str::ScaleDorianFlat2, roDorian, "1 b2 b3 4 5 6 b7 8"},
    {str::ScaleLydianAugmented, roLydian, "1 2 3 #4 #5 6 7 8"},
    {str::ScaleLydianDominant, roLydian, "1 2 3 #4 5 6 b7 8"},
    {str::ScaleMixolydianFlat6, roMixolydian, "1 2 3 4 5 b6 b7 8"},
    {str::ScaleLocrianSharp2, roLocrian, "1 2 b3 4 b5 b6 b7 8"},
    {str::ScaleAltered, roLocrian, "1 b2 b3 b4 b5 b6 b7 8"},
    {str::ScaleLocrianSharp6, roLocrian, "1 b2 b3 4 b5 6 b7 8"},
    {str::ScaleIonianSharp5, roMajor, "1 2 3 4 #5 6 7 8"},
    {str::ScaleDorianSharp4, roDorian, "1 2 b3 #4 5 6 b7 8"},
    {str::ScalePhrygianDominant, roPhrygian, "1 b2 3 4 5 b6 b7 8"},
    {str::ScaleLydianSharp2, roLydian, "1 #2 3 #4 5 6 7 8"},
};

/// Semitones above the tonic.
enum tStep { I, bII, II, bIII, III, IV, bV, V, bVI, VI, bVII, VII };

struct tProgressionChord {
    tStep Step;
    tChordQuality Quality = cqMaj;
};

const std::vector<std::vector<tProgressionChord>>& Progressions()
{
    static const std::vector<std::vector<tProgressionChord>> cProgressions{
        // Cadences
        {{I}, {IV}, {I}},
        {{I}, {V}, {I}},
        {{V}, {I}},
        {{IV}, {I}},
        {{I}, {V}},
        {{V}, {VI, cqMi}},
        {{II, cqMi}, {V}, {I}},
        // Major
        {{I}, {IV}, {V}, {I}},
        {{I}, {VI, cqMi}, {IV}, {V}, {I}},
        {{I}, {II, cqMi}, {V}, {I}},
        {{I}, {VI, cqMi}, {II, cqMi}, {V}, {I}},
        {{I}, {V}, {VI, cqMi}, {IV}},
        {{I}, {III, cqMi}, {IV}, {V}},
        {{I}, {IV}, {V}, {VI, cqMi}},
        {{VI, cqMi}, {IV}, {I}, {V}},
        {{I}, {IV}, {V, cq7}, {I}},
        {{I}, {IV}, {IV, cqMi}, {I}},
        {{I}, {bVII}, {IV}, {I}},
        {{I}, {II, cq7}, {V}, {I}},
        {{I}, {V}, {VI, cqMi}, {III, cqMi}, {IV}, {I}, {IV}, {V}},
        // Minor
        {{I, cqMi}, {IV, cqMi}, {I, cqMi}},
        {{I, cqMi}, {V}, {I, cqMi}},
        {{I, cqMi}, {IV, cqMi}, {V}, {I, cqMi}},
        {{I, cqMi}, {II, cqMb5}, {V}, {I, cqMi}},
        {{I, cqMi}, {bVII}, {bVI}, {V}},
        {{I, cqMi}, {bVI}, {bIII}, {bVII}},
        {{I, cqMi}, {IV, cqMi}, {bVII}, {bIII}},
        // Blues and jazz
        {{II, cqMi7b5}, {V, cq7}, {I, cqMi7}},
        {{I, cq7}, {IV, cq7}, {I, cq7}, {V, cq7}, {IV, cq7}, {I, cq7}},
        {{II, cqMi7}, {bII, cq7}, {I, cqMaj7}},
        {{I, cqMaj7}, {VI, cq7}, {II, cqMi7}, {V, cq7}},
        {{I, cqMaj7}, {bIII, cqDim7}, {II, cqMi7}, {V, cq7}},
        {{II, cqMi7}, {V, cq7}, {I, cqMaj7}},
        {{I, cqMaj7}, {VI, cqMi7}, {II, cqMi7}, {V, cq7}, {I, cqMaj7}},
        {{III, cqMi7}, {VI, cqMi7}, {II, cqMi7}, {V, cq7}, {I, cqMaj7}},
    };
    return cProgressions;
}

bool HasRow(tToneDefinitionType aType, int aPosition)
{
    return aPosition >= 0 && aPosition < tPredefinedTones::Count(aType);
}

tChordDefinitionStatic MakeDefinition(int aID, const QString& aName, std::span<const tBasicNote> aTones)
{
    tChordDefinitionStatic lDefinition{.ChordID = aID, .Name = aName};
    lDefinition.SetTones(aTones);
    return lDefinition;
}

tChordDefinitionStatic WithID(tChordDefinitionDynamic aDefinition, int aID)
{
    aDefinition.SetChordID(aID);
    return aDefinition.GetAsStatic();
}

/// The tone so many semitones from a white key, written so many steps from it.
tBasicNote SpelledTone(int aRoot, int aSemitones, int aSteps)
{
    const int lTone = aRoot + aSemitones;
    return tBasicNote(lTone, AccidentalFromOffset(tDiatonic::MidiAddDiatonic(aRoot, aSteps) - lTone).value());
}

std::vector<tBasicNote> FormulaTones(int aRoot, const char* aFormula)
{
    std::vector<tBasicNote> lTones;
    for (const tDegree lDegree : ParseDegrees(aFormula))
        lTones.push_back(SpelledTone(aRoot, lDegree.Semitones(), lDegree.Number - 1));
    return lTones;
}

QString IntervalName(int aSemitones)
{
    constexpr int cTwoOctaves = 2 * cSemitonesPerOctave;
    if (aSemitones <= cTwoOctaves)
        return ProgStr(str::IntervalUnison + aSemitones);
    if (aSemitones == cTwoOctaves + cSemitonesPerOctave)
        return ProgStr(str::IntervalThreeOctaves);
    return ProgStr(str::IntervalBeyondTwoOctaves, IntervalName(aSemitones - cTwoOctaves));
}

/// Negative semitones fall.
tChordDefinitionStatic MakeInterval(int aID, int aSemitones)
{
    const int lSize = std::abs(aSemitones);
    const int lSteps = lSize / cSemitonesPerOctave * cStepsPerOctave + cIntervalSteps[PitchClass(lSize)];
    const std::array lTones{tBasicNote(cMiddleC), SpelledTone(cMiddleC, aSemitones, Sign(aSemitones) * lSteps)};
    return MakeDefinition(aID, IntervalName(lSize), lTones);
}

}  // namespace

using enum tToneDefinitionType;

int tPredefinedTones::Count(tToneDefinitionType aType)
{
    switch (aType) {
    case tdtInterval: return cIntervalCount;
    case tdtIntervalSing: return 2 * cWidestSungInterval + 1;
    case tdtChord: return std::ssize(cChords);
    case tdtChordInversion: return std::ssize(cInversions);
    case tdtChordProgression: return static_cast<int>(Progressions().size());
    case tdtScale: return std::ssize(cScales);
    case tdtNone: break;
    }
    return 0;
}

tChordDefinitionStatic tPredefinedTones::Get(tToneDefinitionType aType, int aPosition)
{
    switch (aType) {
    case tdtInterval: return Interval(aPosition);
    case tdtIntervalSing: return SungInterval(aPosition);
    case tdtChord: return Chord(aPosition);
    case tdtChordInversion: return Inversion(aPosition);
    case tdtChordProgression: return Progression(aPosition);
    case tdtScale: return Scale(aPosition);
    case tdtNone: break;
    }
    return {};
}

tChordDefinitionStatic tPredefinedTones::Interval(int aSemitones)
{
    return HasRow(tdtInterval, aSemitones) ? MakeInterval(aSemitones, aSemitones) : tChordDefinitionStatic();
}

tChordDefinitionStatic tPredefinedTones::SungInterval(int aPosition)
{
    if (!HasRow(tdtIntervalSing, aPosition))
        return {};
    return MakeInterval(aPosition, aPosition <= cWidestSungInterval ? aPosition : cWidestSungInterval - aPosition);
}

tChordDefinitionStatic tPredefinedTones::Chord(int aID)
{
    if (!HasRow(tdtChord, aID))
        return {};
    const tChordRow& lRow = cChords[aID];
    if (lRow.Formula)
        return MakeDefinition(aID, ProgStr(lRow.Name), FormulaTones(cMiddleC, lRow.Formula));
    return MakeDefinition(aID, ProgStr(lRow.Name), ChordQualityTones(lRow.Quality));
}

tChordDefinitionStatic tPredefinedTones::Inversion(int aID)
{
    if (!HasRow(tdtChordInversion, aID))
        return {};
    tChordDefinitionDynamic lInversion;
    lInversion.SetAsInversion(Chord(ChordQualityToChordID(cInversions[aID].Quality)), cInversions[aID].Inversion);
    return WithID(lInversion, aID);
}

tChordDefinitionStatic tPredefinedTones::Progression(int aPosition)
{
    if (!HasRow(tdtChordProgression, aPosition))
        return {};
    tChordDefinitionDynamic lProgression;
    for (const auto [lStep, lQuality] : Progressions()[aPosition])
        lProgression.Tones.emplace_back(cMiddleC + lStep, tDiatonic::PlainAccidental(lStep, false), 0, lQuality);
    lProgression.AutoCalcName();
    return WithID(lProgression, aPosition);
}

tChordDefinitionStatic tPredefinedTones::Scale(int aID)
{
    if (!HasRow(tdtScale, aID))
        return {};
    const tScaleRow& lRow = cScales[aID];
    const std::vector<tBasicNote> lMode = ScaleModeTones(lRow.Mode);
    return MakeDefinition(aID, ProgStr(lRow.Name),
                          lRow.Formula ? FormulaTones(lMode.front().Tone, lRow.Formula) : lMode);
}

tChordDefinitionStatic tPredefinedTones::ScaleModeToScaleTones(tScaleMode aMode)
{
    return Scale(aMode == roUnknown ? cMajorScaleID : Ord(aMode));
}

int tPredefinedTones::ChordQualityToChordID(tChordQuality aQuality)
{
    if (aQuality == cqNone)
        return -1;
    return static_cast<int>(std::ranges::find(cChords, aQuality, &tChordRow::Quality) - std::begin(cChords));
}
