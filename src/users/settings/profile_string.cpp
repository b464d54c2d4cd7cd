#include "users/settings/profile_string.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "music/theory/tones_naming.h"
#include "users/strings.h"

using enum tSoundProfileID;
using enum tStringScheme;

namespace {

struct tStdStringScheme {
    int Strings;
    tStringPitches Tunings;
    std::array<int, cMaxStrings> Thickness;
};

constexpr std::array<tStdStringScheme, Ord(stCustom)> cStdStringSchemes{{
    {6, {40, 45, 50, 55, 59, 64}, {1, 1, 1, 2, 2, 3}},         // stGuitar6Str
    {6, {38, 45, 50, 55, 59, 64}, {1, 1, 1, 2, 2, 3}},         // stGuitar6StrDropD
    {7, {47, 52, 57, 62, 67, 71, 76}, {1, 1, 1, 2, 2, 3, 3}},  // stGuitar7Str
    {7, {45, 52, 57, 62, 67, 71, 76}, {1, 1, 1, 2, 2, 3, 3}},  // stGuitar7StrDropA
    {4, {28, 33, 38, 43}, {2, 3, 3, 4}},                       // stBass4Str
    {5, {23, 28, 33, 38, 43}, {2, 2, 3, 3, 4}},                // stBass5Str
    {5, {28, 33, 38, 43, 48}, {2, 2, 3, 3, 4}},                // stBass5StrJazz
    {6, {23, 28, 33, 38, 43, 48}, {2, 2, 3, 3, 4, 4}},         // stBass6Str
    {4, {55, 62, 69, 76}, {1, 1, 1, 2}},                       // stViolin
    {4, {36, 43, 50, 57}, {1, 2, 2, 3}},                       // stCello
    {4, {55, 62, 69, 76}, {1, 1, 1, 2}},                       // stMandolin
    {4, {48, 55, 62, 69}, {1, 1, 1, 2}},                       // stBanjoTenor
    {4, {50, 55, 59, 52}, {1, 1, 1, 2}},                       // stBanjoPlectrum
}};

constexpr std::array<int, cMaxStrings> cCustomThickness{1, 1, 2, 2, 3, 3, 4, 4};
constexpr int cFirstStringTuning = 40;

constexpr tSoundProfileIDs cGuitars{spGuitar, spBass};

constexpr tFretSet FretSet(std::initializer_list<int> aFrets)
{
    unsigned long long lBits = 0;
    for (const int lFret : aFrets)
        lBits |= 1ULL << lFret;
    return lBits;
}

constexpr tFretSet cAllFrets((2ULL << cLastFret) - (1ULL << cFirstFret));
constexpr tFretSet cFingerTapes = FretSet({2, 4, 5, 7});
constexpr tFretSet cGuitarInlays = FretSet({3, 5, 7, 9});
constexpr tFretSet cMandolinInlays = FretSet({3, 5, 7, 10});

/// The pattern repeats in every octave, and the octave itself has a double inlay.
int DotsAt(int aFret, tFretSet aInlays)
{
    const int lFret = FloorMod(aFret, cSemitonesPerOctave);
    return lFret == 0 ? 2 : aInlays[lFret];
}

tStringScheme CheckedStandardScheme(tStringScheme aScheme)
{
    Assert(aScheme < stCustom,
           "tProfileString.SetStringScheme: error, scheme for stringprofile not valid:%d stCustom:%d", aScheme,
           stCustom);
    return aScheme;
}

int CheckedString(const char* aCaller, int aString, int aCount)
{
    Assert(InRange(aString, 0, aCount - 1), "%s: error, index out of range (%d %d)", aCaller, aString, aCount - 1);
    return aString;
}

int CheckedTone(const char* aCaller, int aTone)
{
    Assert(InRange(aTone, 0, cHighestMidiTone), "%s: error, value out of range (%d %d)", aCaller, aTone,
           cHighestMidiTone);
    return aTone;
}

}  // namespace

tProfileString::tProfileString(tSoundProfileID aProfileID, tStringScheme aScheme, const tInstrumentSoundV6& aSound)
    : tProfile(aProfileID, aSound, cStandardStringProfiles,
               "tProfile.SetSoundProfileID: error, profile:%d must be a string profile"),
      fStringScheme(CheckedStandardScheme(aScheme)), fShowDots(!IsBowedInstrument()),
      fStringTuningCaption(EnumName(aScheme).mid(2))
{
}

tProfileString::tProfileString(const tInstrumentSoundV6& aSound)
    : tProfile(spCustomString, aSound, {spCustomString},
               "tProfileStringCustom.SetSoundProfileID: error, profile:%d must be spCustomString"),
      fStringScheme(stCustom), fStringTuningCaption(EnumName(stCustom).mid(2))
{
}

void tProfileString::Assign(const tProfile& aSource)
{
    tProfile::Assign(aSource);
    if (const auto* lSource = dynamic_cast<const tProfileString*>(&aSource)) {
        fLeftHanded = lSource->fLeftHanded;
        SetShowDots(lSource->fShowDots);
        SetStringScheme(lSource->fStringScheme);
    }
}

void tProfileString::SetStringScheme(tStringScheme aScheme)
{
    fStringScheme = CheckedStandardScheme(aScheme);
}

void tProfileString::SetShowDots(bool aShow)
{
    fShowDots = aShow && !IsBowedInstrument();
}

QString tProfileString::DetailedCaption() const
{
    QString lCaption = Caption();
    if (fStringScheme <= stBass6Str)
        lCaption += " " + ProgStr(str::StringCount, NumberOfStrings());
    QString lTuning;
    for (int lString = 0; lString < NumberOfStrings(); ++lString)
        lTuning += gTonesNaming.GetStdToneName(GetStringTuning(lString));
    return OSFormat("%s (%s - %s)", lCaption, fStringTuningCaption, lTuning);
}

bool tProfileString::IsBowedInstrument() const
{
    return ProfileID() == spViolin || ProfileID() == spCello;
}

int tProfileString::NumberOfStrings() const
{
    return cStdStringSchemes.at(Ord(fStringScheme)).Strings;
}

int tProfileString::GetStringTuning(int aString) const
{
    const tStdStringScheme& lScheme = cStdStringSchemes.at(Ord(fStringScheme));
    return lScheme.Tunings[CheckedString("tProfileString.GetStringTuning", aString, lScheme.Strings)];
}

int tProfileString::GetStringThickness(int aString) const
{
    const tStdStringScheme& lScheme = cStdStringSchemes.at(Ord(fStringScheme));
    return lScheme.Thickness[CheckedString("tProfileString.GetStringThickness", aString, lScheme.Strings)];
}

tFretSet tProfileString::Frets() const
{
    return IsBowedInstrument() ? cFingerTapes : cAllFrets;
}

int tProfileString::GetFretDots(int aFret) const
{
    if (IsBowedInstrument())
        return 0;
    return DotsAt(aFret, cGuitars.Contains(ProfileID()) ? cGuitarInlays : cMandolinInlays);
}

int tProfileString::ScreenTransposition() const
{
    return cGuitars.Contains(ProfileID()) ? -cSemitonesPerOctave : 0;
}

int tProfileString::ScreenToNotation(int aScreenTone) const
{
    return FoldIntoMidiRange(CheckedTone("tProfileString.ScreenToNotation", aScreenTone) - ScreenTransposition());
}

int tProfileString::NotationToScreen(int aNotationTone) const
{
    return FoldIntoMidiRange(CheckedTone("tProfileString.NotationToScreen", aNotationTone) + ScreenTransposition());
}

tProfileStringCustom::tProfileStringCustom(const tCustomStringOptions& aOptions, const tInstrumentSoundV6& aSound)
    : tProfileString(aSound), fStringPitches(aOptions.Pitches), fScreenTransposition(aOptions.ScreenTransposition),
      fFrets(cAllFrets), fPlaceOnFret(aOptions.PlaceOnFret), fDisplayStringTuning(aOptions.DisplayStringTuning)
{
    while (fNumberOfStrings < cMaxStrings - 1 && fStringPitches[fNumberOfStrings] > 0)
        ++fNumberOfStrings;
    fShowDots = aOptions.ShowDots;
    SetLeftHanded(aOptions.LeftHanded);
    SetShowFrets(aOptions.ShowFrets);
}

void tProfileStringCustom::Assign(const tProfile& aSource)
{
    tProfileString::Assign(aSource);
    const auto* lSource = dynamic_cast<const tProfileString*>(&aSource);
    if (!lSource)
        return;
    SetNumberOfStrings(lSource->NumberOfStrings());
    for (int lString = 0; lString < fNumberOfStrings; ++lString)
        fStringPitches[lString] = lSource->GetStringTuning(lString);
    fScreenTransposition = lSource->ScreenTransposition();
    fDisplayStringTuning = lSource->DisplayStringTuning();
    SetShowFrets(lSource->ShowFrets());
}

int tProfileStringCustom::NumberOfStrings() const
{
    Assert(fNumberOfStrings > 0, "tProfileStringCustom.GetNumberOfStrings: error, number of strings:%d <= 0",
           fNumberOfStrings);
    return fNumberOfStrings;
}

void tProfileStringCustom::SetNumberOfStrings(int aCount)
{
    Assert(InRange(aCount, 0, cMaxStrings),
           "tProfileStringCustom.SetNumberOfStrings: error, number of strings out of range (%d %d)", aCount,
           cMaxStrings);
    for (; fNumberOfStrings < aCount; ++fNumberOfStrings)
        fStringPitches[fNumberOfStrings] =
            fNumberOfStrings > 0 ? fStringPitches[fNumberOfStrings - 1] : cFirstStringTuning;
    while (fNumberOfStrings > aCount)
        fStringPitches[--fNumberOfStrings] = 0;
}

int tProfileStringCustom::GetStringTuning(int aString) const
{
    return fStringPitches[CheckedString("tProfileStringCustom.GetStringTuning", aString, fNumberOfStrings)];
}

void tProfileStringCustom::SetStringTuning(int aString, int aTone)
{
    fStringPitches[CheckedString("tProfileStringCustom.SetStringTuning", aString, fNumberOfStrings)] = aTone;
}

int tProfileStringCustom::GetStringThickness(int aString) const
{
    return cCustomThickness[CheckedString("tProfileStringCustom.GetStringThickness", aString, fNumberOfStrings)];
}

int tProfileStringCustom::GetFretDots(int aFret) const
{
    return DotsAt(aFret, cGuitarInlays);
}
