#pragma once

#include "foundation/enums.h"

#include <QString>

#include <cstdint>

/// The letters of a line's first field, in the order in which they are written: "WMXINRKDO".
enum class tInfoFlag : std::uint8_t {
    ifDesktop,  ///< this program
    ifMacDirect,
    ifMacStore,
    ifIOS,
    ifAndroidStore,
    ifAndroidPackage,
    ifAndroidStorePackage,
    ifLiveInfo,  ///< may be the home screen's notice
    ifNotification
};

/// One line of the info file: whom a notice is for, and its text.
///
///     letters;first version;last version;countries;languages;first day;last day;#HTML
///     WD;7.0.0;;!FR;;01032024;31032024;#<b>Spring offer</b>
struct tInfoCodedData {
    static constexpr int cNoDate = -1;

    tEnumSet<tInfoFlag> Flags;
    // Packed versions; 0 is no bound.
    std::uint32_t VersionFrom = 0;
    std::uint32_t VersionTo = 0;
    // Searched by substring. An empty text is no condition.
    QString CountryCodes;
    bool ExcludeCountries = true;
    QString Languages;
    bool ExcludeLanguages = true;
    // Day numbers.
    int DateFrom = cNoDate;
    int DateTo = cNoDate;
    QString HtmlInfoText;

    static constexpr tInfoFlag GetOSBuild() { return tInfoFlag::ifDesktop; }

    /// False, and no change, for a line without a complete head or without a text.
    bool SetAsString(const QString& aString);
    /// The line as it would be written, in the letters' own order; what it does not know stays empty.
    QString GetAsString() const;
    // "ddmmyyyy", or empty for no date.
    QString DateFromAsStr() const;
    QString DateToAsStr() const;

    /// Whether it is meant for such an installation, on whatever day.
    bool IsInMainFilter(std::uint32_t aVersion, const QString& aCountryCode, const QString& aLanguage) const;
    /// Whether it may be today's notice. aShowAny ignores whom and which days it is meant for.
    bool ShowInLiveInfo(bool aShowAny, bool aIsInMainFilter) const;
};
