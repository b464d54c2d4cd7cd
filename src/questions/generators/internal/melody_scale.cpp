#include "questions/generators/internal/melody_scale.h"

#include "foundation/diagnostics.h"
#include "foundation/random.h"
#include "library/tones/predefined_tones.h"
#include "music/theory/key.h"
#include "questions/setups/melody_ex_setup.h"

#include <algorithm>

using enum tMelodyGeneratedTypeFileV6;

namespace {

constexpr tToneRange cUsableTones{11, 119};

/// The tone that middle C of the scale's definition becomes: the root of the major key.
int DrawRootTone(const tMelodyExSetup& aSetup, const tKey& aKey)
{
    const tToneRange lRange = aSetup.GetToneRange();
    if (!aSetup.GetIsKeyPossible())
        return lRange.Lo + Random(lRange.Hi - lRange.Lo);
    const int lLowest = lRange.Lo + PitchClass(aKey.KeyRootAbsoluteTone() - lRange.Lo);
    if (lLowest > lRange.Hi)
        return lLowest - cSemitonesPerOctave;
    return lLowest + cSemitonesPerOctave * RandomBetween(0, (lRange.Hi - lLowest) / cSemitonesPerOctave);
}

std::vector<tBasicNote> ScaleTones(int aScaleID)
{
    return tChordDefinitionBase(tPredefinedTones::Scale(aScaleID).UsedTones()).Tones;
}

}  // namespace

tMelodyScale::tMelodyScale(const tMelodyExSetup& aSetup, tKey& aKey)
    : fIsChromatic(aSetup.GeneratedPitchType() == mgtScale && aSetup.PredefinedScaleID() == cChromaticScaleID)
{
    const int lRoot = DrawRootTone(aSetup, aKey);
    const std::vector<tBasicNote> lTones = ApplyScale(aSetup, aKey);
    fIsClosedByOctave = lTones.size() > 1 && PitchClass(lTones.back().Tone) == PitchClass(lTones.front().Tone);
    fToneCount = static_cast<int>(lTones.size()) - (fIsClosedByOctave ? 1 : 0);
    if (!std::ranges::all_of(lTones, &tDiatonic::IsDiatonicMidiTone, &tBasicNote::NotationMidiTone))
        OSShowMessageStr(tOSMessageType::omtAlert, "tVGMelodyGenerator.GeneratePitchTones: Error 355");

    for (int lPosition = cLowestPosition; tSimplePitchNote & lEntry : fScaleNotes) {
        const tBasicNote& lDefined = lTones.at(FloorMod(lPosition, fToneCount));
        const int lTone = lRoot + lDefined.Tone - cMiddleC + cSemitonesPerOctave * FloorDiv(lPosition++, fToneCount);
        lEntry.SetFromBasicNote(lDefined);
        lEntry.Tone = cUsableTones.Contains(lTone) ? lTone : 0;
        // A scale without a tonic is written in C with sharps. Any other keeps the letters of its definition.
        const int lLetter = tDiatonic::NoteToStep(lDefined.NotationMidiTone(), tScaleMode::roMajor, false);
        lEntry.ScaleDegree = aSetup.CanChooseLastTone() ? FloorMod(lLetter - aKey.ScaleRootRelDegree(), cStepsPerOctave)
                                                        : tDiatonic::NoteToStep(lTone);
    }
}

std::vector<tBasicNote> tMelodyScale::ApplyScale(const tMelodyExSetup& aSetup, tKey& aKey)
{
    if (aSetup.GeneratedPitchType() == mgtCustomScale) {
        aKey.SetScale(aSetup.CustomScaleMode());
        return aSetup.CustomScale().Tones;
    }
    if (aSetup.GeneratedPitchType() == mgtChordProg) {
        const auto lProgression =
            tPredefinedTones::Progression(cMelodyProgressionPositions.at(aSetup.PredefinedProgressionID()));
        aKey.SetScale(lProgression.DetectScale());
        AddChords(lProgression, aKey.ScaleRootAbsoluteTone());
        return ScaleTones(aKey.ScaleRootRelDegree());
    }
    std::vector<tBasicNote> lTones = ScaleTones(aSetup.PredefinedScaleID());
    aKey.SetScaleRootRelativeTone(lTones.at(0).Tone - cMiddleC, lTones.at(0).Accidental);
    return lTones;
}

void tMelodyScale::AddChords(const tChordDefinitionStatic& aProgression, int aTonic)
{
    for (const tBasicNote& lRoot : aProgression.UsedTones()) {
        auto& lChord = fChords.emplace_back();
        for (const tBasicNote& lTone : ChordQualityTones(lRoot.ChordQuality))
            lChord.set(PitchClass(aTonic + lRoot.Tone + lTone.Tone));
    }
}

bool tMelodyScale::IsChordTone(int aPosition, int aChord) const
{
    return !fChords.empty() && fChords.at(aChord)[PitchClass((*this)[aPosition].Tone)];
}
