#include "music/theory/time_signature.h"

#include "foundation/prog_str.h"
#include "music/strings.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using enum tMetronomeClickTypeFileV6;
using enum tNoteValue;
using enum tTimeSignatureIndex;

struct tMeter {
    int Beats;
    tNoteValue BeatValue;
    std::array<int, 5> BeatsInGroups;
};

constexpr tMeter cCommonTime{4, nvQuarter, {1, 1, 1, 1}};

constexpr tEnumArray<tTimeSignatureIndex, tMeter> cMeters{{{
    cCommonTime,  // tsNotSet
    {2, nvHalf, {1, 1}},
    {3, nvHalf, {1, 1, 1}},
    {2, nvQuarter, {1, 1}},
    {3, nvQuarter, {1, 1, 1}},
    cCommonTime,
    {5, nvQuarter, {1, 1, 1, 1, 1}},
    {3, nvEighth, {3}},
    {6, nvEighth, {3, 3}},
    {7, nvEighth, {2, 2, 3}},
    {9, nvEighth, {3, 3, 3}},
    {12, nvEighth, {3, 3, 3, 3}},
    {4, nvHalf, {1, 1, 1, 1}},
    {4, nvEighth, {2, 2}},
    {5, nvEighth, {3, 2}},
    cCommonTime,  // tsNoTime
}}};

constexpr int cAscDescToneCount = 9;

struct tGroup {
    int Start;
    int Length;
};

tGroup GroupAt(const tTimeSignature& aMeter, int aPosition)
{
    tGroup lGroup{aPosition - FloorMod(aPosition, aMeter.BarLength()), 0};
    for (const int lBeats : cMeters[aMeter.Index()].BeatsInGroups) {
        lGroup = {lGroup.Start + lGroup.Length, lBeats * aMeter.BeatLength()};
        if (aPosition < lGroup.Start + lGroup.Length)
            break;
    }
    return lGroup;
}

/// Each length is asked for at the position where it starts; the last one is held to the bar line.
std::vector<int> LengthsToBarLine(int aCount, int aBarLength, const std::function<int(int)>& aLengthAt)
{
    std::vector<int> lLengths;
    for (int lIndex = 0, lPosition = 0; lIndex < aCount; ++lIndex) {
        lLengths.push_back(lIndex + 1 < aCount ? aLengthAt(lPosition) : aBarLength - lPosition % aBarLength);
        lPosition += lLengths.back();
    }
    return lLengths;
}

}  // namespace

int tTimeSignature::BeatsInBar() const
{
    return cMeters[fTimeSignatureIndex].Beats;
}

tNoteValue tTimeSignature::BeatNoteValue() const
{
    return cMeters[fTimeSignatureIndex].BeatValue;
}

void tTimeSignature::SetNoTimeTempoBaseBeat(tNoteValue aValue)
{
    fNoTimeTempoBaseBeat = std::max(aValue, cCommonTime.BeatValue);
}

int tTimeSignature::SubGroupLength() const
{
    return std::min(BeatLength(), cTicksPerQuarter);
}

int tTimeSignature::GetGroupStart(int aPosition) const
{
    return GroupAt(*this, aPosition).Start;
}

int tTimeSignature::GetCurrentGroupLength(int aPosition) const
{
    return GroupAt(*this, aPosition).Length;
}

int tTimeSignature::GetEmptySpaceInGroup(int aPosition) const
{
    const tGroup lGroup = GroupAt(*this, aPosition);
    return lGroup.Start + lGroup.Length - aPosition;
}

tMetronomeClickTypeFileV6 tTimeSignature::GetEffectiveClickType(tMetronomeClickTypeFileV6 aClickType) const
{
    if (aClickType != mcCompound && aClickType != mcNotUsed)
        return aClickType;
    const int lGroupLength = GetCurrentGroupLength(0);
    return lGroupLength > BeatLength() && lGroupLength < BarLength() ? mcCompound : mcAll;
}

bool tTimeSignature::IsBeatOnClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const
{
    switch (GetEffectiveClickType(aClickType)) {
    case mcFirstBeat: return IsFirstBeatOfBar(aBeat);
    case mcCompound: return IsBeginningOfGroup(FloorMod(aBeat, BeatsInBar()) * BeatLength());
    case mcAll: return true;
    default: return false;
    }
}

std::vector<int> tTimeSignature::GetScaleToneLengths(int aToneCount) const
{
    std::vector<int> lLengths = LengthsToBarLine(aToneCount, BarLength(), [this](int) { return BeatLength(); });
    lLengths.push_back(RestAfterTonicTones());
    return lLengths;
}

std::vector<int> tTimeSignature::GetScale5ToneLengths() const
{
    return GetScaleToneLengths(cAscDescToneCount);
}

std::vector<int> tTimeSignature::GetChordLengths(int aChordCount) const
{
    return LengthsToBarLine(aChordCount, BarLength(), [this](int aAt) { return GetCurrentGroupLength(aAt); });
}

QString tTimeSignature::ToStr(tTimeSignatureIndex aIndex)
{
    if (aIndex == tsNoTime)
        return ProgStr(str::NoMeter);
    if (!cAllMeters.Contains(aIndex))
        return {};
    const tTimeSignature lMeter(aIndex);
    return OSFormat("%d/%d", lMeter.BeatsInBar(), lMeter.BeatNoteNumber());
}

std::optional<tTimeSignatureIndex> tTimeSignatureList::Find(int aBeatsInBar, int aBeatNoteNumber)
{
    for (const tTimeSignatureIndex lIndex : cAllMeters) {
        const tTimeSignature lMeter(lIndex);
        if (lMeter.BeatsInBar() == aBeatsInBar && lMeter.BeatNoteNumber() == aBeatNoteNumber)
            return lIndex;
    }
    return std::nullopt;
}

std::optional<tNoteValue> tTimeSignatureList::GetHalfBarNoteValue(tTimeSignatureIndex aIndex)
{
    if (!cAllMeters.Contains(aIndex))
        return std::nullopt;
    const auto lHalfBar = TicksToNoteValueAndType(tTimeSignature(aIndex).BarLength() / 2);
    return lHalfBar && lHalfBar->Type == tNoteType::ntNormal ? std::optional(lHalfBar->Value) : std::nullopt;
}

std::vector<tTimeSignatureIndex> tTimeSignatureList::ListTimeSignatures(tTimeSignatureIndexSet aSet)
{
    std::vector<tTimeSignatureIndex> lResult;
    for (const tTimeSignatureIndex lIndex : aSet)
        lResult.push_back(lIndex);
    return lResult;
}

QString tTimeSignatureList::ListTimeSignaturesString(tTimeSignatureIndexSet aSet)
{
    QStringList lNames;
    for (const tTimeSignatureIndex lIndex : aSet - tTimeSignatureIndexSet{tsNotSet})
        lNames << tTimeSignature::ToStr(lIndex);
    return lNames.join(", ");
}
