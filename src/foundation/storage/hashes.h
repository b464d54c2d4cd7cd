#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

/// The standard CRC-32: reflected polynomial 0xEDB88320, register started at all ones, result inverted.
uint32_t Crc32(QByteArrayView aBytes);

/// Runs aRegister through the table step of the CRC-32, without inverting it before or after.
uint32_t Crc32Update(uint32_t aRegister, QByteArrayView aBytes);

/// The CRC-32 of two stretches of bytes one after the other, from the CRC-32 of each and the length of the second,
/// without reading them. The step is linear, so this holds for bare registers of `Crc32Update` too.
uint32_t Crc32Combine(uint32_t aFirst, uint32_t aSecond, qsizetype aSecondLength);

/// The CRC-32 of the text's UTF-16 little-endian bytes.
uint32_t StrCrc32(const QString& aText);

/// MurmurHash3, the x86 32-bit variant.
uint32_t MurmurHash3(QByteArrayView aBytes, uint32_t aSeed);
