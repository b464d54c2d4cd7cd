#pragma once

#include <QByteArray>
#include <QStringList>

// The small UTF-8 text files that this module keeps: a byte-order mark, and CR LF after every line.

/// Any kind of line break; a byte-order mark is dropped.
QStringList Utf8ToLines(const QByteArray& aBytes);
QByteArray LinesToUtf8(const QStringList& aLines);
