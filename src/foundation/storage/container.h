#pragma once

/// The encrypted container that wraps user files, exports, assignments and course configurations:
/// "$KEL", the version byte 1, "aesz", 0x0A, the plain length as a little-endian base-128 varint, and then the zlib
/// data, padded with zeros and encrypted with AES-128 in ECB mode.
///
/// The key is the setting "ContainerKey", 32 hexadecimal digits. Files travel between machines, so its default is the
/// same everywhere: the container keeps casual eyes and editors out, no more.

#include <QByteArray>

#include <optional>

/// The most that a container may hold.
inline constexpr qsizetype cMaxContainerContent = 256 * 1024 * 1024;

/// True when the bytes begin with the container's magic, whether or not the rest is sound.
bool IsEncryptedContainer(QByteArrayView aBytes);

/// Gives nothing when the key setting is malformed or the content is too large.
std::optional<QByteArray> EncryptContainer(QByteArrayView aPlain);

/// Gives nothing when the container is cut short, damaged, forged or made with another key.
std::optional<QByteArray> DecryptContainer(QByteArrayView aContainer);

/// Keeps the cipher usable until the process ends, also in the handlers that run at its exit. Call it before the
/// first use of the cipher.
void KeepCipherUntilExit();

enum class tCipherDirection { Encrypt, Decrypt };

/// AES-128 in ECB mode. Gives nothing unless the key has 16 bytes and the data is whole blocks of 16 bytes.
std::optional<QByteArray> Aes128Ecb(tCipherDirection aDirection, QByteArrayView aKey, QByteArrayView aBlocks);
