#pragma once

#include "foundation/streams.h"
#include "music/file_vocabulary.h"

#include <ranges>
#include <tuple>

// A stored record is a struct whose `Fields()` ties its members in their stored order. A member is a number, an
// enumeration, an array or another record. Nothing is checked on reading but that the bytes are there.

/// Calls the visitor for every number of a record, in stored order.
template <class T, class F>
void VisitStoredFields(T& aValue, const F& aVisitor)
{
    const auto lVisitAll = [&](auto&... aFields) { (VisitStoredFields(aFields, aVisitor), ...); };
    if constexpr (tStreamField<T>) {
        aVisitor(aValue);
    } else if constexpr (std::ranges::range<T>) {
        for (auto& lItem : aValue)
            lVisitAll(lItem);
    } else if constexpr (std::is_same_v<T, tPitchRangeFileV6>) {
        lVisitAll(aValue.Lo, aValue.Hi);
    } else if constexpr (std::is_same_v<T, tBasicNoteFileV6>) {
        lVisitAll(aValue.Tone, aValue.Accidental, aValue.Alteration, aValue.ChordQuality);
    } else if constexpr (std::is_same_v<T, tChordItemFileV6>) {
        lVisitAll(aValue.Tones, aValue.TonesCount);
    } else {
        std::apply(lVisitAll, aValue.Fields());
    }
}

template <class tRecord>
tRecord ReadStoredRecord(tStreamReader& aStream)
{
    tRecord lRecord{};
    VisitStoredFields(lRecord, [&]<class T>(T& aField) { aField = aStream.Read<T>(); });
    return lRecord;
}

template <class tRecord>
void WriteStoredRecord(tStreamWriter& aStream, tRecord aRecord)
{
    VisitStoredFields(aRecord, [&](auto aField) { aStream.Write(aField); });
}

/// The low byte, which is all that a record keeps of most numbers.
constexpr std::uint8_t StoredByte(int aValue)
{
    return static_cast<std::uint8_t>(aValue);
}

/// A stored word of flags, which an enumeration names by their bit numbers.
template <std::unsigned_integral tWord, tEnumeration E>
struct tStoredFlags {
    tWord Bits = 0;

    constexpr bool operator[](E aFlag) const { return (Bits >> Ord(aFlag) & 1) != 0; }
    constexpr void Set(E aFlag, bool aValue)
    {
        const tWord lMask = tWord{1} << Ord(aFlag);
        Bits = aValue ? Bits | lMask : Bits & ~lMask;
    }
    /// Whether the bits of the mask, which are kept for later versions, have the only values known here.
    constexpr bool HasReserved(tWord aMask, tWord aValues) const { return (Bits & aMask) == aValues; }

    auto Fields() { return std::tie(Bits); }
    bool operator==(const tStoredFlags&) const = default;
};

/// Refuses a record that asks for more than this version can do.
inline void RequireSupported(bool aCondition, const QString& aText)
{
    if (!aCondition)
        throw eUnsupportedFeature(aText);
}

template <tEnumeration E>
constexpr bool IsKnownValue(E aValue)
{
    return EnumFromInt<E>(Ord(aValue)).has_value();
}

constexpr bool UsesV6Records(tLessonVersion aVersion)
{
    return aVersion < tLessonVersion::lv70;
}
