#pragma once

#include <QByteArray>

#include <optional>

/// The bytes as one zlib stream.
QByteArray ZlibCompress(QByteArrayView aBytes);

/// Inflates the zlib stream that aCompressed begins with; bytes after its end are ignored. Gives nothing when the
/// stream is damaged, is cut short or holds more than aMaxSize bytes. Memory grows with the data, never with aMaxSize.
std::optional<QByteArray> ZlibDecompress(QByteArrayView aCompressed, qsizetype aMaxSize);
