#pragma once

#include "foundation/diagnostics.h"
#include "foundation/enums.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>

// Stored data is little-endian, and is read and written field by field in memory.

class eStreamError : public eError {
public:
    using eError::eError;
};

/// An integer, a floating-point number, a Boolean of one byte or an enumeration in the size of its underlying type.
template <class T>
concept tStreamField = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// The 32-bit value of a chunk's four characters, in the order in which they are stored.
consteval std::uint32_t ChunkId(const char (&aCharacters)[5])
{
    std::uint32_t lId = 0;
    for (int lIndex = 3; lIndex >= 0; --lIndex)
        lId = lId << 8 | static_cast<std::uint8_t>(aCharacters[lIndex]);
    return lId;
}

struct tChunkHeader {
    std::uint32_t Id = 0;
    std::uint32_t Length = 0;
};

/// Reads bytes that nobody vouches for. Asking for more than is left throws `eStreamError`, before anything is
/// allocated; the `Try` forms answer none instead and consume nothing.
class tStreamReader {
public:
    explicit tStreamReader(QByteArray aData = {}) : fData(std::move(aData)) {}

    const QByteArray& Data() const { return fData; }
    qsizetype Size() const { return fData.size(); }
    qsizetype Position() const { return fPosition; }
    qsizetype BytesLeft() const { return Size() - fPosition; }
    bool AtEnd() const { return BytesLeft() == 0; }
    void Seek(qsizetype aPosition);
    void Skip(qsizetype aCount) { Take(aCount); }

    /// An enumeration is not checked here: see `ReadEnum`.
    template <tStreamField T>
    T Read()
    {
        if constexpr (std::is_same_v<T, bool>)
            return ReadByte() != 0;
        else if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<T>(Read<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>());
        else
            return static_cast<T>(ReadBits(sizeof(T)));
    }
    template <tStreamField T>
    std::optional<T> TryRead()
    {
        return BytesLeft() >= qsizetype{sizeof(T)} ? std::optional(Read<T>()) : std::nullopt;
    }

    bool ReadBoolean() { return Read<bool>(); }
    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    std::uint16_t ReadWord() { return Read<std::uint16_t>(); }
    std::int32_t ReadInteger() { return Read<std::int32_t>(); }
    std::uint32_t ReadCardinal() { return Read<std::uint32_t>(); }
    std::uint64_t ReadUInt64() { return Read<std::uint64_t>(); }
    double ReadDouble() { return Read<double>(); }

    /// Throws when the stored number is no member.
    template <tEnumeration E, std::integral Stored = std::uint8_t>
    E ReadEnum()
    {
        const Stored lValue = Read<Stored>();
        if (const auto lMember = EnumFromInt<E>(lValue))
            return *lMember;
        throw eStreamError(OSFormat("tStreamReader.ReadEnum: Unknown value %d", lValue));
    }

    /// A 32-bit number of items. Throws when so many items of at least that size cannot follow.
    int ReadCount(int aMinimumItemSize = 1);

    QByteArray ReadBytes(qsizetype aCount) { return Take(aCount).toByteArray(); }
    QByteArray ReadRest() { return ReadBytes(BytesLeft()); }
    /// The next bytes as a reader of their own, which cannot run into what follows them.
    tStreamReader ReadBlock(qsizetype aCount) { return tStreamReader(ReadBytes(aCount)); }

    /// A 16-bit byte count and that many UTF-8 bytes.
    QString ReadString();
    std::optional<QString> TryReadString();
    /// A slot of that many bytes, which holds UTF-8 up to its first zero.
    QString ReadTextSlot(qsizetype aSlotSize);

    /// None when fewer than its eight bytes are left. Pass its length to `ReadBlock` or `Skip`.
    std::optional<tChunkHeader> TryReadChunkHeader();

private:
    QByteArrayView Take(qsizetype aCount);
    std::uint64_t ReadBits(int aByteCount);

    QByteArray fData;
    qsizetype fPosition = 0;
};

/// Appends fields to a growing buffer.
class tStreamWriter {
public:
    const QByteArray& Data() const { return fData; }
    qsizetype Size() const { return fData.size(); }

    /// Name the type where it matters: `Write<std::int16_t>(lTone)`.
    template <tStreamField T>
    void Write(T aValue)
    {
        if constexpr (std::is_floating_point_v<T>)
            Write(std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(aValue));
        else
            WriteBits(static_cast<std::uint64_t>(aValue), sizeof(T));
    }

    void WriteBoolean(bool aValue) { Write(aValue); }
    void WriteByte(std::uint8_t aValue) { Write(aValue); }
    void WriteWord(std::uint16_t aValue) { Write(aValue); }
    void WriteInteger(std::int32_t aValue) { Write(aValue); }
    void WriteCardinal(std::uint32_t aValue) { Write(aValue); }
    void WriteUInt64(std::uint64_t aValue) { Write(aValue); }
    void WriteDouble(double aValue) { Write(aValue); }
    template <tEnumeration E>
    void WriteEnum(E aValue)
    {
        WriteByte(static_cast<std::uint8_t>(aValue));
    }

    void WriteBytes(QByteArrayView aBytes) { fData.append(aBytes); }
    void WriteZeros(qsizetype aCount) { fData.append(aCount, '\0'); }

    /// A 16-bit byte count and the UTF-8 bytes. Throws `eStreamError` for more than 65535 bytes.
    void WriteString(const QString& aText);
    /// Exactly `aSlotSize` bytes: as many whole characters as leave room for one zero, then zeros.
    void WriteTextSlot(const QString& aText, qsizetype aSlotSize);

    /// Writes a 32-bit zero and answers its position, for `PatchInteger`.
    qsizetype WriteSizePlaceholder();
    void PatchInteger(qsizetype aPosition, std::int32_t aValue);

    /// The 32-bit length of what the body writes, and then that.
    template <class F>
    void WriteSized(F&& aBody)
    {
        const qsizetype lPlaceholder = WriteSizePlaceholder();
        const qsizetype lStart = Size();
        aBody();
        PatchInteger(lPlaceholder, static_cast<std::int32_t>(Size() - lStart));
    }
    template <class F>
    void WriteChunk(std::uint32_t aId, F&& aBody)
    {
        WriteCardinal(aId);
        WriteSized(aBody);
    }

private:
    void WriteBits(std::uint64_t aBits, int aByteCount);

    QByteArray fData;
};
