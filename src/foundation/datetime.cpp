#include "foundation/datetime.h"

#include "foundation/format.h"
#include "foundation/numeric.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr double cMsPerDay = cSecondsPerDay * 1000.0;
constexpr int cSecondsPerMinute = 60;
constexpr int cSecondsPerHour = 3600;
constexpr double cFixed32Scale = 0x1p32;
/// The last day of the year 9999. Damaged files hold any number, and Qt's calendar must not overflow.
constexpr tDateTime cLatestDateTime = 2'958'465;

QDate Epoch()
{
    return {1899, 12, 30};
}

/// Rounded first, so that 59.7 seconds carry into the minute.
std::int64_t WholeSeconds(tDateTime aSpan)
{
    return Round<std::int64_t>(std::max(aSpan, 0.0) * cSecondsPerDay);
}

}  // namespace

tDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond)
{
    return FromQDateTime(QDateTime(QDate(aYear, aMonth, aDay), QTime(aHour, aMinute, aSecond), Qt::UTC));
}

tDateTime FromQDateTime(const QDateTime& aDateTime)
{
    if (!aDateTime.isValid())
        return 0;
    return static_cast<double>(Epoch().daysTo(aDateTime.date())) + aDateTime.time().msecsSinceStartOfDay() / cMsPerDay;
}

QDateTime ToQDateTime(tDateTime aDateTime)
{
    const auto lMs = Round<std::int64_t>(Clamp(aDateTime, -cLatestDateTime, cLatestDateTime + 1) * cMsPerDay);
    return Epoch().startOfDay(Qt::UTC).addMSecs(lMs);
}

tDateTime UtcToLocal(tDateTime aUtc)
{
    return FromQDateTime(ToQDateTime(aUtc).toLocalTime());
}

QString DateTimeToIso8601(tDateTime aUtc)
{
    return ToQDateTime(aUtc).toString(Qt::ISODateWithMs);
}

std::optional<tDateTime> Iso8601ToDateTime(const QString& aText)
{
    QDateTime lParsed = QDateTime::fromString(aText.trimmed(), Qt::ISODateWithMs);
    if (lParsed.timeSpec() == Qt::LocalTime)
        lParsed.setTimeSpec(Qt::UTC);
    return lParsed.isValid() ? std::optional(FromQDateTime(lParsed.toUTC())) : std::nullopt;
}

QString FormatDateTime(const QString& aPattern, tDateTime aDateTime)
{
    return QLocale().toString(ToQDateTime(aDateTime), aPattern);
}

QString DateToStr(tDateTime aDateTime)
{
    static const QRegularExpression cYear("y+");
    return FormatDateTime(QLocale().dateFormat(QLocale::ShortFormat).replace(cYear, "yyyy"), aDateTime);
}

QString TimeToStrShort(tDateTime aDateTime)
{
    const bool lUsesFullStop = QLocale().timeFormat(QLocale::ShortFormat).contains(".mm");
    return FormatDateTime(lUsesFullStop ? "HH.mm" : "HH:mm", aDateTime);
}

QString DateTimeToStr(tDateTime aDateTime)
{
    return DateToStr(aDateTime) + ' ' + TimeToStrShort(aDateTime);
}

QString DurationToStrHMS(tDateTime aSpan)
{
    const std::int64_t lSeconds = WholeSeconds(aSpan);
    if (lSeconds == 0)
        return "0s";
    if (lSeconds >= cSecondsPerHour)
        return DurationToStrHM(aSpan);
    return OSFormat("%dm %ds", lSeconds / cSecondsPerMinute, lSeconds % cSecondsPerMinute);
}

QString DurationToStrHM(tDateTime aSpan)
{
    const std::int64_t lSeconds = WholeSeconds(aSpan);
    return OSFormat("%dh %dm", lSeconds / cSecondsPerHour, lSeconds % cSecondsPerHour / cSecondsPerMinute);
}

QString SecondsToStr(tDateTime aSpan)
{
    return OSFormat("%1.1fs", aSpan * cSecondsPerDay);
}

std::uint32_t DateTimeToTenthsOfSecond(tDateTime aDateTime)
{
    return static_cast<std::uint32_t>(Trunc<std::int64_t>(aDateTime * (cSecondsPerDay * 10) + 0.5));
}

std::int64_t DateTimeToFixed32(tDateTime aDateTime)
{
    return Trunc<std::int64_t>(aDateTime * cFixed32Scale);
}
