#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

/// The line break of stored and sent texts.
inline constexpr char cCrLf[] = "\r\n";

/// The UTF-8 text before the first zero byte, or all of it.
QString AnsiBufferToString(QByteArrayView aBuffer);
/// The UTF-8 form of as many whole characters as fit.
QByteArray UTF8TruncateToBytes(const QString& aText, qsizetype aMaxBytes);

/// 0 for an empty text, else one more than its line breaks (CR LF or LF).
int CountLines(const QString& aText);
/// The lines of a text with any kind of line break. A final break starts no further line.
QStringList SplitLines(const QString& aText);
/// The parts between the delimiters; none for an empty text. Blanks and quotes mean nothing.
QStringList SplitToStringList(const QString& aText, QChar aDelimiter);
QString JoinComma(const QStringList& aTexts);

/// Equal when case is ignored.
bool SameText(const QString& aFirst, const QString& aSecond);

/// None when the text is no whole number of 32 bits.
std::optional<int> TryStrToInt(const QString& aText);
/// Throws `eError` instead.
int StrToInt(const QString& aText);
/// Up to 15 significant digits, with "." as decimal separator.
QString FloatToStrInvariant(double aValue);
/// A finite number with "." as decimal separator, or else with that of the user's locale.
std::optional<double> StrToFloatAnyLocale(const QString& aText);
