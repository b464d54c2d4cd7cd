#include "music/theory/chord_definition.h"

#include "foundation/diagnostics.h"

#include <algorithm>
#include <bitset>

namespace {

using enum tAccidentalCode;

/// A chord tone above middle C, by its degree as chord symbols count it.
constexpr tBasicNote Degree(int aNumber, tAccidentalCode aAccidental = acNone)
{
    return tBasicNote(tDiatonic::MidiAddDiatonic(cMiddleC, aNumber - 1) - NotationOffset(aAccidental), aAccidental);
}

constexpr tBasicNote Flat(int aNumber)
{
    return Degree(aNumber, acFlat);
}

constexpr tBasicNote Sharp(int aNumber)
{
    return Degree(aNumber, acSharp);
}

/// The root and the tones above it.
struct tQualityTones {
    static constexpr int cMostTones = 5;

    constexpr tQualityTones() = default;
    constexpr tQualityTones(std::initializer_list<tBasicNote> aAboveRoot) : Count(aAboveRoot.size() + 1)
    {
        Tones[0] = Degree(1);
        std::ranges::copy(aAboveRoot, Tones.begin() + 1);
    }

    std::array<tBasicNote, cMostTones> Tones{};
    std::size_t Count = 0;
};

constexpr tEnumArray<tChordQuality, tQualityTones> cQualityTones{{{
    {},                                           // cqNone
    {Degree(3), Degree(5)},                       // cqMaj
    {Flat(3), Degree(5)},                         // cqMi
    {Flat(3), Flat(5)},                           // cqMb5
    {Degree(3), Sharp(5)},                        // cqPlus
    {Degree(2), Degree(5)},                       // cqSus2
    {Degree(4), Degree(5)},                       // cqSus4
    {Degree(3), Degree(5), Flat(7)},              // cq7
    {Flat(3), Degree(5), Flat(7)},                // cqMi7
    {Degree(3), Degree(5), Degree(7)},            // cqMaj7
    {Flat(3), Degree(5), Degree(7)},              // cqMiMaj7
    {Flat(3), Flat(5), Degree(7, acDoubleFlat)},  // cqDim7
    {Degree(3), Flat(5), Flat(7)},                // cq7b5
    {Flat(3), Flat(5), Flat(7)},                  // cqMi7b5
    {Degree(3), Sharp(5), Flat(7)},               // cq7s5
    {Degree(4), Degree(5), Flat(7)},              // cqSus47
    {Degree(3), Degree(5), Degree(6)},            // cq6
    {Flat(3), Degree(5), Degree(6)},              // cqMi6
    {Degree(3), Degree(5), Flat(7), Flat(9)},     // cq7b9
    {Degree(3), Degree(5), Flat(7), Sharp(9)},    // cq7s9
    {Degree(3), Degree(5), Flat(7), Degree(9)},   // cq9
}}};

/// Semitones above the tonic of every tone that a definition sounds, repeats included.
std::vector<int> TonesAboveTonic(std::span<const tBasicNote> aTones)
{
    std::vector<int> lResult;
    for (const tBasicNote& lNote : aTones) {
        if (lNote.ChordQuality == tChordQuality::cqNone)
            lResult.push_back(lNote.Tone - aTones.front().Tone);
        for (const tBasicNote& lChordTone : ChordQualityTones(lNote.ChordQuality))
            lResult.push_back(lNote.Tone + lChordTone.Tone);
    }
    return lResult;
}

}  // namespace

std::span<const tBasicNote> ChordQualityTones(tChordQuality aQuality)
{
    const tQualityTones& lEntry = cQualityTones[aQuality];
    return std::span(lEntry.Tones).first(lEntry.Count);
}

std::vector<tBasicNote> ScaleModeTones(tScaleMode aMode)
{
    const int lFirstStep = Ord(aMode) % cStepsPerOctave;
    std::vector<tBasicNote> lTones;
    for (int lStep = 0; lStep <= cStepsPerOctave; ++lStep)
        lTones.emplace_back(tDiatonic::MidiAddDiatonic(cMiddleC, lFirstStep + lStep));
    return lTones;
}

QString FlatMarkersToPlainText(QString aName)
{
    return aName.replace("{b}", "b", Qt::CaseInsensitive);
}

std::span<const tBasicNote> tChordDefinitionStatic::UsedTones() const
{
    return std::span(Tones).first(Clamp(TonesCount, 0, cMaxTones));
}

void tChordDefinitionStatic::SetTones(std::span<const tBasicNote> aTones)
{
    const auto lKept = aTones.first(std::min<std::size_t>(aTones.size(), cMaxTones));
    decltype(Tones) lTones{};
    std::ranges::copy(lKept, lTones.begin());
    Tones = lTones;
    TonesCount = static_cast<int>(lKept.size());
}

tScaleMode tChordDefinitionStatic::DetectScale() const
{
    return tChordDefinitionBase(UsedTones()).DetectScale();
}

int tChordDefinitionStatic::GetPackedAlterations() const
{
    constexpr int cUnset = 0xFFFF;
    const int lPacked = TonesCount > 2 ? Tones[0].Alteration | Tones[2].Alteration << 8 : cUnset;
    return lPacked == cUnset ? -1 : lPacked;
}

bool tChordDefinitionStatic::IsSymmetricChordInversion() const
{
    std::bitset<cSemitonesPerOctave> lClasses;
    for (const tBasicNote& lNote : UsedTones())
        lClasses.set(PitchClass(lNote.Tone));
    if (lClasses.none() || cSemitonesPerOctave % lClasses.count() != 0)
        return false;
    const std::size_t lStep = cSemitonesPerOctave / lClasses.count();
    return lClasses == (lClasses << lStep | lClasses >> (cSemitonesPerOctave - lStep));
}

void tChordDefinitionBase::SetTonesCount(int aCount)
{
    Tones.resize(std::max(aCount, 0));
}

tChordDefinitionStatic tChordDefinitionBase::AsChordDefinitionStatic() const
{
    tChordDefinitionStatic lResult;
    lResult.SetTones(Tones);
    return lResult;
}

void tChordDefinitionBase::SetAsChordDefinitionStatic(const tChordDefinitionStatic& aDefinition)
{
    Tones.assign(aDefinition.UsedTones().begin(), aDefinition.UsedTones().end());
}

tChordItemFileV6 tChordDefinitionBase::GetAsChordItemFileV6() const
{
    tChordItemFileV6 lItem;
    lItem.TonesCount = static_cast<std::uint8_t>(std::min(TonesCount(), tChordItemFileV6::cMaxTones));
    for (int lIndex = 0; lIndex < lItem.TonesCount; ++lIndex)
        lItem.Tones[lIndex] = Tones[lIndex].AsFileV6();
    return lItem;
}

void tChordDefinitionBase::SetAsChordItemFileV6(const tChordItemFileV6& aItem)
{
    if (aItem.TonesCount > tChordItemFileV6::cMaxTones)
        throw eUnsupportedFeature(
            OSFormat("tChordDefinitionBase.SetAsChordItemFileV6: TonesCount:%d", aItem.TonesCount));
    std::vector<tBasicNote> lTones;
    for (const tBasicNoteFileV6& lStored : std::span(aItem.Tones).first(aItem.TonesCount))
        lTones.push_back(tBasicNote::FromFileV6(lStored));
    Tones = std::move(lTones);
}

std::vector<int> tChordDefinitionBase::GetAsArrayOfMidiTones() const
{
    std::vector<int> lResult;
    lResult.reserve(Tones.size());
    for (const tBasicNote& lNote : Tones)
        lResult.push_back(lNote.Tone);
    return lResult;
}

tToneRange tChordDefinitionStatic::GetHighestAndLowestTone() const
{
    return tChordDefinitionBase(UsedTones()).GetHighestAndLowestTone();
}

tToneRange tChordDefinitionBase::GetHighestAndLowestTone() const
{
    if (Tones.empty())
        return {};
    const auto [lLowest, lHighest] = std::ranges::minmax(Tones, {}, &tBasicNote::Tone);
    return {lLowest.Tone, lHighest.Tone};
}

bool tChordDefinitionBase::IsDescending() const
{
    return !Tones.empty() && Tones.back().Tone < Tones.front().Tone;
}

tScaleMode tChordDefinitionBase::DetectScale() const
{
    using enum tScaleMode;
    constexpr std::array cByPreference{roMajor, roMinor, roDorian, roMixolydian, roLydian, roPhrygian, roLocrian};

    const std::vector<int> lTones = TonesAboveTonic(Tones);
    return std::ranges::max(cByPreference, {}, [&](tScaleMode aMode) {
        const int lTonic = tDiatonic::ScaleModeToMidiTone(aMode);
        return std::ranges::count_if(lTones, [=](int aTone) { return tDiatonic::IsDiatonicMidiTone(lTonic + aTone); });
    });
}
