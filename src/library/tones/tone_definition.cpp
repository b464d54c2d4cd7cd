#include "library/tones/tone_definition.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "music/theory/tones_naming.h"

#include <QStringList>

#include <algorithm>

namespace {

// The tones in whose `Alteration` an inversion keeps its data.
constexpr int cBaseChordLowByteTone = 0;
constexpr int cInversionTone = 1;
constexpr int cBaseChordHighByteTone = 2;

constexpr int cNoBaseChord = 0xFFFF;

/// Not the translated symbols: a library is seeded before any language is loaded.
constexpr tEnumArray<tChordQuality, const char*> cQualitySymbols{
    {"",     "",      "m",      "m({b}5)", "+",     "sus2", "sus4", "7",     "m7",  "maj7", "m(maj7)",
     "dim7", "7{b}5", "m7{b}5", "7#5",     "7sus4", "6",    "m6",   "7{b}9", "7#9", "9"}};

}  // namespace

tChordDefinitionDynamic::tChordDefinitionDynamic(const tChordDefinitionStatic& aDefinition)
    : tChordDefinitionBase(aDefinition.UsedTones()), fChordID(aDefinition.ChordID), fName(aDefinition.Name)
{
}

QString tChordDefinitionDynamic::NamePlainText() const
{
    return FlatMarkersToPlainText(fName);
}

void tChordDefinitionDynamic::Assign(const tChordDefinitionDynamic& aSource)
{
    Tones = aSource.Tones;
    fChordID = aSource.fChordID;
    fName = aSource.fName;
}

bool tChordDefinitionDynamic::IsEqual(const tChordDefinitionDynamic& aOther, bool aCompareNames) const
{
    return Tones == aOther.Tones && (!aCompareNames || fName == aOther.fName);
}

tChordDefinitionStatic tChordDefinitionDynamic::GetAsStatic() const
{
    tChordDefinitionStatic lDefinition = AsChordDefinitionStatic();
    lDefinition.ChordID = fChordID;
    lDefinition.Name = fName;
    return lDefinition;
}

void tChordDefinitionDynamic::AutoCalcName()
{
    QStringList lChords;
    for (const tBasicNote& lChord : Tones)
        lChords.append(tTonesNaming::GetRomanStepName(lChord.Tone, true) + cQualitySymbols[lChord.ChordQuality]);
    fName = lChords.join(" - ");
}

int tChordDefinitionDynamic::GetBaseChordID() const
{
    Assert(TonesCount() > cBaseChordHighByteTone, "tChordDefinitionDynamic.GetBaseChordID: TonesCount=%d",
           TonesCount());
    return AsChordDefinitionStatic().GetPackedAlterations();
}

void tChordDefinitionDynamic::SetBaseChordID(int aID)
{
    Assert(TonesCount() > cBaseChordHighByteTone, "tChordDefinitionDynamic.SetBaseChordID: TonesCount=%d",
           TonesCount());
    Assert(aID >= -1 && aID < cNoBaseChord, "tChordDefinitionDynamic.SetBaseChordID: ID out of range: %d", aID);
    Tones[cBaseChordLowByteTone].Alteration = static_cast<std::uint8_t>(aID);
    Tones[cBaseChordHighByteTone].Alteration = static_cast<std::uint8_t>(aID >> 8);
}

int tChordDefinitionDynamic::GetBaseChordInversion() const
{
    Assert(TonesCount() > cInversionTone, "tChordDefinitionDynamic.GetBaseChordInversion: TonesCount=%d", TonesCount());
    return Tones[cInversionTone].Alteration;
}

void tChordDefinitionDynamic::SetBaseChordInversion(int aInversion)
{
    Assert(TonesCount() > cInversionTone, "tChordDefinitionDynamic.SetBaseChordInversion: TonesCount=%d", TonesCount());
    Assert(InRange(aInversion, 0, UINT8_MAX),
           "tChordDefinitionDynamic.SetBaseChordInversion: Inversion out of range: %d", aInversion);
    Tones[cInversionTone].Alteration = static_cast<std::uint8_t>(aInversion);
}

bool tChordDefinitionDynamic::HasBaseChord() const
{
    return TonesCount() > cBaseChordHighByteTone && GetBaseChordID() >= 0;
}

void tChordDefinitionDynamic::SetAsInversion(const tChordDefinitionStatic& aChord, int aInversion)
{
    SetAsChordDefinitionStatic(aChord);
    for (int lIndex = 0; lIndex < aInversion; ++lIndex)
        Tones.at(lIndex) = Tones.at(lIndex).MovedByOctaves(1);
    std::ranges::stable_sort(Tones, {}, &tBasicNote::Tone);
    SetBaseChordID(aChord.ChordID);
    SetBaseChordInversion(aInversion);
    SetInversionName(aChord.Name);
}

void tChordDefinitionDynamic::SetInversionName(const QString& aChordName)
{
    fName = aChordName + " (" + tProgStr::GetInversionName(GetBaseChordInversion()) + ")";
}
