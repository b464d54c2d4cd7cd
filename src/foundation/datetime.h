#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QDateTime;

/// Days since 1899-12-30, with the time of day as the fraction; also a span in days. It knows no time zone.
using tDateTime = double;

inline constexpr int cSecondsPerDay = 86'400;
inline constexpr tDateTime cOneHour = 1.0 / 24;
inline constexpr tDateTime cOneMinute = cOneHour / 60;
inline constexpr tDateTime cOneSecond = 1.0 / cSecondsPerDay;
inline constexpr tDateTime cOneMillisecond = cOneSecond / 1000;

tDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour = 0, int aMinute = 0, int aSecond = 0);
/// The date and time that the argument reads in its own zone; 0 for an invalid one.
tDateTime FromQDateTime(const QDateTime& aDateTime);
/// The same reading, to the millisecond. It is marked as UTC, so that no daylight-saving rule moves it.
QDateTime ToQDateTime(tDateTime aDateTime);
tDateTime UtcToLocal(tDateTime aUtc);

/// "2024-03-01T12:30:00.000Z".
QString DateTimeToIso8601(tDateTime aUtc);
/// The UTC time of an ISO 8601 text. A text without an offset is taken as UTC.
std::optional<tDateTime> Iso8601ToDateTime(const QString& aText);

/// With a pattern of `QDateTime::toString`, such as "yyyy-MM-dd hh:mm:ss".
QString FormatDateTime(const QString& aPattern, tDateTime aDateTime);
/// The short date of the user's locale, with a four-digit year.
QString DateToStr(tDateTime aDateTime);
/// Hours and minutes, with the time separator of the user's locale.
QString TimeToStrShort(tDateTime aDateTime);
/// The two together.
QString DateTimeToStr(tDateTime aDateTime);

/// "1h 5m" from one hour on, "5m 3s" below it, "0s" for nothing.
QString DurationToStrHMS(tDateTime aSpan);
/// "0h 5m".
QString DurationToStrHM(tDateTime aSpan);
/// "3.5s".
QString SecondsToStr(tDateTime aSpan);

/// Tenths of a second, modulo 2^32.
std::uint32_t DateTimeToTenthsOfSecond(tDateTime aDateTime);
/// The value times 2^32, as it travels to the cloud service.
std::int64_t DateTimeToFixed32(tDateTime aDateTime);
