#include "users/accounts/stored_names.h"

#include "foundation/diagnostics.h"

#include <array>

namespace {

template <class E, std::size_t N>
QString NameIn(const std::array<const char*, N>& aNames, E aValue)
{
    static_assert(N == cEnumCount<E>);
    return QString::fromLatin1(aNames.at(Ord(aValue)));
}

}  // namespace

QString StoredName(tToneRangeOption aValue)
{
    static constexpr std::array cNames{"1octave",      "2octaves", "3octaves", "Custom",  "User",         "Soprano",
                                       "Alto",         "Tenor",    "Bass",     "AltoC",   "MezzoSoprano", "ContraAlto",
                                       "CounterTenor", "Baritone", "INVALID",  "INVALID", "INVALID"};
    return NameIn(cNames, aValue);
}

QString StoredName(tCleffSettingV6 aValue)
{
    static constexpr std::array cNames{"INVALID", "INVALID", "auto", "G", "F", "C", "INVALID", "INVALID", "G8vb"};
    return NameIn(cNames, aValue);
}

QString StoredName(tExSetupSource aValue)
{
    static constexpr std::array cNames{"NotSet", "Customized", "Course"};
    return NameIn(cNames, aValue);
}

QString StoredName(tExerciseID aValue)
{
    static constexpr std::array cNames{"Mixed",      "ChordId",    "IntvalId",   "IntvalComp", "RhythmImit",
                                       "RhythmRead", "RhythmCorr", "ChordInv",   "ScaleId",    "MelodyDict",
                                       "ChordProg",  "RhythmDict", "IntvalSing", "MelodyRead", "MelodyImit"};
    return NameIn(cNames, aValue);
}

QString StoredName(tUserOption aValue)
{
    static constexpr std::array cNames{"uoIsCloudUser", "uoAutoCheckForUpdates"};
    return NameIn(cNames, aValue);
}

std::optional<std::int64_t> TryStrToInt64(const QString& aText)
{
    bool lOk = false;
    const qlonglong lValue = aText.toLongLong(&lOk);
    return lOk ? std::optional<std::int64_t>(lValue) : std::nullopt;
}

std::optional<std::uint64_t> TryStrToUInt64(const QString& aText)
{
    bool lOk = false;
    const qulonglong lValue = aText.toULongLong(&lOk);
    return lOk ? std::optional<std::uint64_t>(lValue) : std::nullopt;
}

void CheckSkippedSection(const QString& aText, tCloudApiVersion aVersion, tXMLMode aXMLMode, const char* aAction)
{
    if (aVersion != tCloudApiVersion::cavApi11 && aVersion != tCloudApiVersion::cavApi12)
        WarnInternal("%s Mode:%s Action:%s CloudApiVersion:%s", aText, XmlModeName(aXMLMode), aAction,
                     CloudApiVersionName(aVersion));
}
