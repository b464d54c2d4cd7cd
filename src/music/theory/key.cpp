#include "music/theory/key.h"

#include "music/theory/tones_naming.h"

#include <algorithm>

namespace {

/// Beyond six signs the enharmonic key is the easier one to read.
constexpr int cMostReadableSigns = 6;

/// Whether the tones are one of the seven modes on the white keys, with its octave.
bool IsChurchMode(const tChordDefinitionBase& aScale)
{
    return !aScale.Tones.empty()
           && aScale.Tones == ScaleModeTones(static_cast<tScaleMode>(aScale.Tones.front().GetDefinedStep()));
}

}  // namespace

void tKey::Reset()
{
    Assign(tKey());
    fCustomAccidentals = {};
    fTonicType = tTonicType::tncNone;
    fScaleTones = {};
    fTonicTones = {};
}

void tKey::Assign(const tKey& aOther)
{
    fKeySignature = aOther.fKeySignature;
    fScale = aOther.fScale;
    fScaleRootInKey = aOther.fScaleRootInKey;
    fScaleRootMidiTone = aOther.fScaleRootMidiTone;
    fStepI = aOther.fStepI;
    fChordRootMidiTone = aOther.fChordRootMidiTone;
    fTonicTones.Invalidate();
}

void tKey::SetSignature(int aSignature)
{
    fKeySignature = Clamp(aSignature, -cMaxKeySignature, cMaxKeySignature);
    TonalityChanged();
}

void tKey::SetScale(tScaleMode aScale)
{
    fScale = aScale;
    fScaleRootInKey = tSpelling::OfMode(aScale);
    TonalityChanged();
}

void tKey::SetScaleRootRelativeTone(int aRelativeTone, tAccidentalCode aAccidental)
{
    fScaleRootInKey = tSpelling::Of(aRelativeTone, aAccidental);
    fScale = fScaleRootInKey.Sharps() == 0 ? static_cast<tScaleMode>(fScaleRootInKey.Step()) : tScaleMode::roUnknown;
    TonalityChanged();
}

void tKey::AdjustKeyToRoot(int aRootOffset)
{
    const int lKeyRoot = PitchClass(KeyRootAbsoluteTone() + aRootOffset - ScaleRootRelTone());
    if (lKeyRoot != KeyRootAbsoluteTone())
        SetSignature(tSpelling::Within(lKeyRoot, tSpelling(-cMostReadableSigns)).Fifths());
}

void tKey::TonalityChanged()
{
    if (PitchClass(fScaleRootMidiTone) != ScaleRootAbsoluteTone())
        SetScaleRootNear(cMiddleC);
    fTonicTones.Invalidate();
}

void tKey::SetScaleRootMidiTone(int aMidiTone)
{
    fScaleRootMidiTone = aMidiTone;
    fTonicTones.Invalidate();
}

void tKey::SetScaleRootNear(int aMidiTone)
{
    const int lLowest = aMidiTone - cSemitonesPerOctave / 2;
    SetScaleRootMidiTone(lLowest + PitchClass(ScaleRootAbsoluteTone() - lLowest));
}

void tKey::SetStepImiditone(int aMidiTone, std::optional<tAccidentalCode> aAccidental)
{
    if (InRange(aMidiTone, 0, cHighestMidiTone))
        fStepI = tBasicNote(aMidiTone, aAccidental.value_or(SpellAsRoot(aMidiTone).WritableAccidental()));
    else
        fStepI.reset();
}

bool tKey::SolfegeMinorScale() const
{
    return fScale == tScaleMode::roMinor && gTonesNaming.CurrentToneNaming() == tToneNamingFileV6::tnRelativeDo_LaMinor;
}

tSpelling tKey::NamingRoot() const
{
    const tSpelling lStepI = fStepI ? tSpelling::Of(fStepI->Tone, fStepI->Accidental) : SpellAsRoot(fScaleRootMidiTone);
    return SolfegeMinorScale() ? lStepI - fScaleRootInKey : lStepI;
}

int tKey::GetRootForRelativeNote() const
{
    return StepImiditone() + (SolfegeMinorScale() ? PitchClass(-ScaleRootRelTone()) : 0);
}

tSpelling tKey::GetRelativeSpelling(int aMidiTone, tAccidentalCode aAccidental) const
{
    const int lSemitones = aMidiTone - GetRootForRelativeNote();
    tAccidentalCode lRelative = aAccidental;
    if (tDiatonic::IsSpelled(aMidiTone, aAccidental))
        lRelative = GetRelativeAccidental(lSemitones, NotationTone(aMidiTone, aAccidental));
    return tSpelling::Of(lSemitones, tDiatonic::PlainAccidental(lSemitones, NotationOffset(lRelative) < 0));
}

tAccidentalCode tKey::GetRelativeAccidental(int aRelativeTone, int aNotationTone) const
{
    // Only chromatic tones get a sign, so a spelling that has no syllable, such as #3, is named by its sound.
    const int lStep = tDiatonic::NoteToStep(aNotationTone) - NamingRoot().Step();
    return tDiatonic::PlainAccidental(aRelativeTone, tSpelling::OnStep(aRelativeTone, lStep).Sharps() > 0);
}

tAccidentalCode tKey::GetPreferredAccidentalRelative(int aRelativeTone) const
{
    const int lTone = GetRootForRelativeNote() + aRelativeTone;
    return GetRelativeAccidental(aRelativeTone, NotationTone(lTone, GetPreferredAccidental(lTone)));
}

QString tKey::GetToneName(int aMidiTone, tAccidentalCode aAccidental, bool aForceRelative) const
{
    return gTonesNaming.GetToneName(aMidiTone, aAccidental, *this, aForceRelative);
}

QString tKey::GetRelativeToneName(int aRelativeTone, tAccidentalCode aAccidental,
                                  tToneNamingFileV6 aPreserveToneNaming) const
{
    return gTonesNaming.GetRelativeToneName(aRelativeTone, aAccidental, aPreserveToneNaming, fTwoOctaveNumbering);
}

void tKey::SetTonicType(tTonicType aType)
{
    fTonicType = aType;
    fTonicTones.Invalidate();
}

tChordDefinitionBase tKey::ScaleTones() const
{
    if (fScaleTones.Tones.empty() || IsChurchMode(fScaleTones))
        return tChordDefinitionBase(ScaleModeTones(fScale));
    return fScaleTones;
}

void tKey::SetScaleTones(const tChordDefinitionBase& aTones)
{
    fScaleTones = aTones;
    fTonicTones.Invalidate();
}

void tKey::UpdateTonicTonesPlayed(const tTimeSignature& aMeter, int& aBar)
{
    aBar += fTonicTones.Place(*this, aMeter, aBar);
}

void tKey::ShowTonicTones(bool aShow, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar)
{
    if (aShow && aBarLength > 0 && aBeatsInBar > 0)
        fTonicTones.ShowSounding(*this, aBarNum * aBarLength + (aBeatInBar - 1) * aBarLength / aBeatsInBar, aBarLength);
    else
        fTonicTones.ShowResting(*this, aShow);
}
