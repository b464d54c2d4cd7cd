#include "cloud/web_site/info_coded_data.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/system/version.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr char cFlagLetters[] = "WMXINRKDO";
constexpr int cHeadFields = 8;
const QDate cDayZero(1899, 12, 30);

int DayNumber(tDateTime aDateTime)
{
    return static_cast<int>(std::floor(aDateTime));
}

int TodaysNumber()
{
    return DayNumber(Today());
}

/// "ddmmyyyy"; anything else is no date.
int ParseDay(const QString& aText)
{
    static const QRegularExpression cEightDigits("^[0-9]{8}$");
    if (!cEightDigits.match(aText).hasMatch())
        return tInfoCodedData::cNoDate;
    const QDate lDate(aText.mid(4, 4).toInt(), aText.mid(2, 2).toInt(), aText.left(2).toInt());
    return lDate.isValid() ? static_cast<int>(cDayZero.daysTo(lDate)) : tInfoCodedData::cNoDate;
}

/// "ddmmyyyy"; empty for no date.
QString DayToStr(int aDay)
{
    return aDay > 0 ? cDayZero.addDays(aDay).toString("ddMMyyyy") : QString();
}

/// A list that begins with "!" names those whom it excludes. An empty one excludes nobody, as it names nobody.
void ParseTargets(QString aField, QString& aTargets, bool& aExclude)
{
    aExclude = aField.isEmpty() || aField.startsWith('!');
    if (aField.startsWith('!'))
        aField.remove(0, 1);
    aTargets = aField;
}

QString TargetsToStr(const QString& aTargets, bool aExclude)
{
    return (aExclude && !aTargets.isEmpty() ? "!" : "") + aTargets;
}

QString VersionToStr(std::uint32_t aVersion)
{
    return aVersion != 0 ? VersionIntToStr(static_cast<int>(aVersion)) : QString();
}

/// Whether the installation's value passes a list of targets; an empty value or list is no condition.
bool PassesTargets(const QString& aValue, const QString& aTargets, bool aExclude)
{
    return aValue.isEmpty() || aTargets.isEmpty() || aTargets.contains(aValue) != aExclude;
}

}  // namespace

bool tInfoCodedData::SetAsString(const QString& aString)
{
    return GuardedInternal("tInfoCodedData.SetAsString",
                           [&] {
                               const qsizetype lHash = aString.indexOf('#');
                               if (lHash <= 0)
                                   return false;
                               tInfoCodedData lLine;
                               lLine.HtmlInfoText = aString.mid(lHash + 1);
                               const QStringList lFields = aString.left(lHash).split(';');
                               // A shorter head would leave the targeting unknown, and a guess is worse than none.
                               if (lLine.HtmlInfoText.isEmpty() || lFields.size() < cHeadFields)
                                   return false;

                               for (int lFlag = 0; cFlagLetters[lFlag] != '\0'; ++lFlag) {
                                   if (lFields[0].contains(QChar(cFlagLetters[lFlag])))
                                       lLine.Flags.Include(static_cast<tInfoFlag>(lFlag));
                               }
                               lLine.VersionFrom = static_cast<std::uint32_t>(tVersionInfo::Parse(lFields[1]));
                               lLine.VersionTo = static_cast<std::uint32_t>(tVersionInfo::Parse(lFields[2]));
                               ParseTargets(lFields[3], lLine.CountryCodes, lLine.ExcludeCountries);
                               ParseTargets(lFields[4], lLine.Languages, lLine.ExcludeLanguages);
                               lLine.DateFrom = ParseDay(lFields[5]);
                               lLine.DateTo = ParseDay(lFields[6]);
                               *this = lLine;
                               return true;
                           })
        .value_or(false);
}

QString tInfoCodedData::GetAsString() const
{
    QString lLetters;
    for (int lFlag = 0; cFlagLetters[lFlag] != '\0'; ++lFlag) {
        if (Flags.Contains(static_cast<tInfoFlag>(lFlag)))
            lLetters += QChar(cFlagLetters[lFlag]);
    }
    const QStringList lHead{lLetters,
                            VersionToStr(VersionFrom),
                            VersionToStr(VersionTo),
                            TargetsToStr(CountryCodes, ExcludeCountries),
                            TargetsToStr(Languages, ExcludeLanguages),
                            DateFromAsStr(),
                            DateToAsStr()};
    return lHead.join(';') + ";#" + HtmlInfoText;
}

QString tInfoCodedData::DateFromAsStr() const
{
    return DayToStr(DateFrom);
}

QString tInfoCodedData::DateToAsStr() const
{
    return DayToStr(DateTo);
}

bool tInfoCodedData::IsInMainFilter(std::uint32_t aVersion, const QString& aCountryCode, const QString& aLanguage) const
{
    return Flags.Contains(GetOSBuild()) && aVersion >= VersionFrom && (VersionTo == 0 || aVersion <= VersionTo)
           && PassesTargets(aCountryCode, CountryCodes, ExcludeCountries)
           && PassesTargets(aLanguage, Languages, ExcludeLanguages);
}

bool tInfoCodedData::ShowInLiveInfo(bool aShowAny, bool aIsInMainFilter) const
{
    const bool lMayShow = Flags.Contains(tInfoFlag::ifLiveInfo);
    if (aShowAny)
        return lMayShow;
    const int lToday = TodaysNumber();
    return aIsInMainFilter && lMayShow && lToday >= DateFrom && (DateTo <= 0 || lToday <= DateTo);
}
