#include "music/theory/tones_naming.h"

#include "foundation/prog_str.h"
#include "music/strings.h"
#include "music/theory/chord_definition.h"
#include "music/theory/key.h"

#include <algorithm>
#include <array>

namespace {

using enum tToneNamingFileV6;

constexpr int cBFlat = 10;
constexpr int cTwoOctaves = 2 * cSemitonesPerOctave;

constexpr std::array cRomanNumerals{"I",  "II", "III", "IV",  "V",    "VI",  "VII", "VIII",
                                    "IX", "X",  "XI",  "XII", "XIII", "XIV", "XV"};

constexpr std::array cModeNames{str::ModeMajor,      str::ModeDorian, str::ModePhrygian, str::ModeLydian,
                                str::ModeMixolydian, str::ModeMinor,  str::ModeLocrian};

struct tTransposingInstrument {
    int Semitones;
    int Names;
};

constexpr std::array<tTransposingInstrument, 12> cTransposingInstruments{{
    {12, str::TransposingOctaveUp},
    {3, str::TransposingHighEFlat},
    {2, str::TransposingHighD},
    {-2, str::TransposingBFlat},
    {-3, str::TransposingA},
    {-5, str::TransposingG},
    {-7, str::TransposingF},
    {-9, str::TransposingEFlat},
    {-12, str::TransposingOctaveDown},
    {-14, str::TransposingLowBFlat},
    {-21, str::TransposingLowEFlat},
    {-26, str::TransposingLowestBFlat},
}};

bool IsMovableDo(tToneNamingFileV6 aNaming)
{
    return aNaming == tnRelativeDo_LaMinor || aNaming == tnRelativeDo_DoMinor;
}

/// One name of a program string that lists several, separated by commas.
QString ListedName(int aLine, int aIndex)
{
    return ProgStr(aLine).section(',', aIndex, aIndex);
}

QString Signs(int aSharps)
{
    return QString(std::abs(aSharps), aSharps > 0 ? '#' : 'b');
}

QString OctaveNumber(int aNotationTone)
{
    return QString::number(FloorDiv(aNotationTone, cSemitonesPerOctave) - 1);
}

QString LetterName(tSpelling aSpelling)
{
    const QString lLetter = tProgStr::ToneNames(cMajorScaleSteps[aSpelling.Step()]);
    // Some languages call B flat "B", and B something else.
    if (aSpelling.Sharps() == -1 && aSpelling.PitchClass() == cBFlat && tProgStr::ToneNames(cBFlat) != lLetter)
        return tProgStr::ToneNames(cBFlat);
    return lLetter + Signs(aSpelling.Sharps());
}

QString MovableSyllable(tSpelling aInterval)
{
    constexpr std::array cLines{str::MovableDoLoweredSyllables, str::MovableDoSyllables, str::MovableDoRaisedSyllables};
    return ListedName(cLines[aInterval.Sharps() + 1], aInterval.Step());
}

}  // namespace

QString tTonesNaming::AbsoluteName(tSpelling aSpelling) const
{
    if (fCurrentToneNaming == tnFixedDo)
        return ListedName(str::FixedDoSyllables, aSpelling.Step()) + Signs(aSpelling.Sharps());
    return LetterName(aSpelling);
}

QString tTonesNaming::GetStdToneName(int aMidiTone, tAccidentalCode aAccidental) const
{
    return AbsoluteName(tSpelling::Of(aMidiTone, aAccidental));
}

QString tTonesNaming::GetStdToneNameWoctave(int aMidiTone, bool aSharp) const
{
    return GetStdToneName(aMidiTone, tDiatonic::PlainAccidental(aMidiTone, aSharp)) + OctaveNumber(aMidiTone);
}

QString tTonesNaming::GetAbsoluteToneName(int aPitchClass, tAccidentalSign aSign) const
{
    return GetStdToneName(aPitchClass, tDiatonic::PlainAccidental(aPitchClass, aSign != tAccidentalSign::asFlat));
}

QString tTonesNaming::GetToneName(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey,
                                  bool aForceRelative) const
{
    if (!aForceRelative && !IsRelativeNaming(fCurrentToneNaming))
        return GetStdToneName(aMidiTone, aAccidental);
    return GetRelativeToneName(aMidiTone - aKey.GetRootForRelativeNote(),
                               aKey.GetRelativeSpelling(aMidiTone, aAccidental).WritableAccidental(), tnDegreeArabic,
                               aKey.TwoOctaveNumbering());
}

QString tTonesNaming::GetToneNameWoctaveMarkings(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey,
                                                 bool aForceRelative) const
{
    QString lName = GetToneName(aMidiTone, aAccidental, aKey, aForceRelative);
    if (!aForceRelative && !IsRelativeNaming(fCurrentToneNaming))
        return lName + OctaveNumber(aMidiTone - tSpelling::Of(aMidiTone, aAccidental).Sharps());

    const int lAboveStepI = aMidiTone - aKey.StepImiditone();
    const bool lNumberTellsOctave =
        aKey.TwoOctaveNumbering() && !IsMovableDo(fCurrentToneNaming) && InRange(lAboveStepI, 0, cTwoOctaves);
    if (!lNumberTellsOctave)
        AddRelativeOctaveMarkings(lAboveStepI, lName);
    return lName;
}

QString tTonesNaming::GetRelativeToneName(int aRelativeTone, tAccidentalCode aAccidental, tToneNamingFileV6 aFallback,
                                          bool aTwoOctaveNumbering) const
{
    const tToneNamingFileV6 lNaming = IsRelativeNaming(fCurrentToneNaming) ? fCurrentToneNaming : aFallback;
    const tSpelling lInterval =
        tSpelling::Of(aRelativeTone, tDiatonic::PlainAccidental(aRelativeTone, NotationOffset(aAccidental) < 0));
    if (IsMovableDo(lNaming))
        return MovableSyllable(lInterval);

    const bool lCountsOn = aTwoOctaveNumbering && InRange(aRelativeTone, 0, cTwoOctaves);
    const int lDegree = lInterval.Step() + (lCountsOn ? aRelativeTone / cSemitonesPerOctave * cStepsPerOctave : 0);
    return Signs(lInterval.Sharps())
           + (lNaming == tnDegreeRoman ? QString(cRomanNumerals.at(lDegree)) : QString::number(lDegree + 1));
}

void tTonesNaming::AddRelativeOctaveMarkings(int aRelativeTone, QString& aToneName)
{
    const int lOctaves = FloorDiv(aRelativeTone, cSemitonesPerOctave);
    aToneName += QString(std::abs(lOctaves), lOctaves > 0 ? '\'' : ',');
}

QString tTonesNaming::GetKeyName(int aKeySignature, tScaleMode aMode, bool aAdaptCase) const
{
    const int lSignature = Clamp(aKeySignature, -cMaxKeySignature, cMaxKeySignature);
    const QString lName = AbsoluteName(tSpelling(lSignature) + tSpelling::OfMode(aMode));
    const bool lHasMinorThird =
        tDiatonic::IsDiatonicMidiTone(tDiatonic::ScaleModeToMidiTone(aMode) + cMinorScaleSteps[2]);
    return aAdaptCase && lHasMinorThird ? lName.toLower() : lName;
}

QString tTonesNaming::GetKeyNameLong(int aKeySignature, tScaleMode aMode) const
{
    QString lTonic = GetKeyName(aKeySignature, aMode, false);
    switch (aMode) {
    case tScaleMode::roMajor: return ProgStr(str::KeyNameMajor, lTonic);
    case tScaleMode::roMinor: return ProgStr(str::KeyNameMinor, lTonic);
    case tScaleMode::roUnknown: return lTonic;
    default: return ProgStr(str::KeyNameModal, lTonic, GetModalityStr(aMode));
    }
}

QString tTonesNaming::GetKeyNameMajorMinor(int aKeySignature) const
{
    return GetKeyName(aKeySignature, tScaleMode::roMajor) + '/' + GetKeyName(aKeySignature, tScaleMode::roMinor);
}

QString tTonesNaming::GetModalityStr(tScaleMode aMode)
{
    return aMode < tScaleMode::roUnknown ? ProgStr(cModeNames[Ord(aMode)]) : QString();
}

QString tTonesNaming::GetChordQualityNameShort(tChordQuality aQuality, bool aFlatMarkers)
{
    if (aQuality == tChordQuality::cqNone)
        return {};
    const QString lName = ListedName(str::ChordQualitySymbols, Ord(aQuality) - Ord(tChordQuality::cqMaj));
    return aFlatMarkers ? lName : FlatMarkersToPlainText(lName);
}

QString tTonesNaming::GetRomanStepName(int aRelativeTone, bool aFlatMarkers)
{
    QString lNumeral = cRomanNumerals[tDiatonic::NoteToStep(aRelativeTone, tScaleMode::roMajor, false)];
    if (tDiatonic::IsDiatonicMidiTone(aRelativeTone))
        return lNumeral;
    return (aFlatMarkers ? "{b}" : "b") + lNumeral;
}

QString tTonesNaming::GetTransposingInstrumentText(int aTransposition) const
{
    const QString lPitch = GetAbsoluteToneName(aTransposition, tAccidentalSign::asFlat);
    if (aTransposition == 0)
        return OSFormat("%s: %s", lPitch, ProgStr(str::TransposingNone));
    const QString lText = OSFormat(aTransposition > 0 ? "%s (+%d)" : "%s (%d)", lPitch, aTransposition);
    const auto lKnown = std::ranges::find(cTransposingInstruments, aTransposition, &tTransposingInstrument::Semitones);
    return lKnown == cTransposingInstruments.end() ? lText : OSFormat("%s: %s", lText, ProgStr(lKnown->Names));
}
