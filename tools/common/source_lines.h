#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <exception>
#include <iostream>

// The readable sources in data/ that the build tools turn into program files: a line holds a key and its value,
// parted by white space; blank lines, and lines that begin with '#', are passed over.

/// Where a line of a source went wrong; line 0 for the source as a whole.
struct tSourceError {
    int Line;
    QString Message;
};

/// Runs aStep(line, key, value) on each line of the source that is neither blank nor a comment, trimmed. A failure
/// of one becomes a `tSourceError` with its line number.
template <class tStep>
void ForEachSourceLine(const QStringList& aLines, tStep&& aStep)
{
    static const QRegularExpression cSpace("\\s+");
    for (int lIndex = 0; lIndex < aLines.size(); ++lIndex) {
        const QString lLine = aLines[lIndex].trimmed();
        if (lLine.isEmpty() || lLine.startsWith('#'))
            continue;
        const QString lKey = lLine.section(cSpace, 0, 0);
        try {
            aStep(lLine, lKey, lLine.mid(lKey.size()).trimmed());
        } catch (const std::exception& lError) {
            throw tSourceError{lIndex + 1, QString::fromUtf8(lError.what())};
        }
    }
}

/// "SOURCE:LINE: error: MESSAGE", as compilers write it, so that editors can jump to the line.
inline void PrintSourceError(const QString& aSource, const tSourceError& aError)
{
    std::cerr << aSource.toStdString() << ':' << aError.Line << ": error: " << aError.Message.toStdString() << '\n';
}
