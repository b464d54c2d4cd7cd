#include "music/file_vocabulary.h"

#include "foundation/diagnostics.h"

namespace {

struct tRangeAndClef {
    tToneRange Range;
    tClefType Clef;
};

constexpr tRangeAndClef cNoFixedRange{{0, 0}, tClefType::ctNoClef};

tRangeAndClef RangeAndClef(tToneRangeOption aOption)
{
    using enum tClefType;
    using enum tToneRangeOption;
    switch (aOption) {
    case tr1octave: return {{55, 66}, ctNoClef};
    case tr2octaves: return {{50, 73}, ctNoClef};
    case tr3octaves: return {{48, 83}, ctNoClef};
    case trSoprano: return {{60, 79}, ctG};
    case trAlto: return {{53, 72}, ctG};
    case trTenor: return {{48, 67}, ctG_8vb};
    case trBass: return {{41, 60}, ctF};
    case trAltoCclef: return {{53, 72}, ctC};
    case trMezzoSoprano: return {{57, 76}, ctG};
    case trContraAlto: return {{53, 72}, ctG};
    case trCounterTenor: return {{52, 72}, ctG_8vb};
    case trBaritone: return {{45, 62}, ctF};
    case trInstPiano: return {{24, 108}, ctNoClef};
    case trInstGuitar: return {{52, 88}, ctG};
    case trInstBass: return {{40, 67}, ctF};
    default: return cNoFixedRange;
    }
}

constexpr std::uint16_t cStoredNoTime = 1;

}  // namespace

tClefType ClefOfSetting(tCleffSettingV6 aSetting)
{
    using enum tClefType;
    using enum tCleffSettingV6;
    switch (aSetting) {
    case csG: return ctG;
    case csF: return ctF;
    case csC: return ctC;
    case csPercussion: return ctPercussionLine;
    case csG_8vb: return ctG_8vb;
    default: return ctNoClef;
    }
}

tToneRange FixedToneRange(tToneRangeOption aOption)
{
    return RangeAndClef(aOption).Range;
}

tClefType FixedToneRangeClef(tToneRangeOption aOption)
{
    return RangeAndClef(aOption).Clef;
}

tNoteValue NoteValueFromV6(int aStored)
{
    if (aStored == 0)
        return tNoteValue::nvWhole;
    const auto lValue = EnumFromInt<tNoteValue>(aStored);
    if (!lValue)
        WarnInternal("NoteValueFromV6: unknown Note Value");
    return lValue.value_or(tNoteValue::nvNotSet);
}

std::uint8_t NoteValueToV6(tNoteValue aValue)
{
    if (InRange(aValue, tNoteValue::nv32nd, tNoteValue::nvWhole))
        return static_cast<std::uint8_t>(aValue);
    WarnInternal("NoteValueToV6: unknown Note Value:%s", EnumName(aValue));
    return 0;
}

tNoteValueSet NoteValueSetFromV6(std::uint8_t aStored)
{
    tNoteValueSet lValues;
    for (const tNoteValue lStored : tNoteValueSet::FromBits(aStored))
        lValues.Include(NoteValueFromV6(Ord(lStored)));
    lValues.Exclude(tNoteValue::nvNotSet);
    return lValues;
}

std::uint8_t NoteValueSetToV6(tNoteValueSet aValues)
{
    std::uint8_t lStored = 0;
    for (const tNoteValue lValue : aValues)
        lStored |= 1U << NoteValueToV6(lValue);
    return lStored;
}

tScaleMode ScaleModeFromV6(int aStored)
{
    return EnumFromInt<tScaleMode>(aStored).value_or(tScaleMode::roUnknown);
}

std::uint8_t ScaleModeToV6(tScaleMode aMode)
{
    return static_cast<std::uint8_t>(aMode);
}

tTimeSignatureIndexSet TimeSignSetFromV6(std::uint16_t aStored)
{
    tTimeSignatureIndexSet lMeters = tTimeSignatureIndexSet::FromBits(aStored) & cAllMeters;
    lMeters.Set(tTimeSignatureIndex::tsNoTime, (aStored & cStoredNoTime) != 0);
    return lMeters;
}

std::uint16_t TimeSignSetToV6(tTimeSignatureIndexSet aMeters)
{
    Assert(!aMeters.Contains(tTimeSignatureIndex::tsNotSet), "TimeSignToV6: unknown Time Signature");
    const std::uint16_t lNoTime = aMeters.Contains(tTimeSignatureIndex::tsNoTime) ? cStoredNoTime : 0;
    return static_cast<std::uint16_t>((aMeters & cAllMeters).Bits() | lNoTime);
}
