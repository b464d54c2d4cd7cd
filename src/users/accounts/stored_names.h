#pragma once

#include "foundation/basic_defs.h"
#include "music/file_vocabulary.h"
#include "users/accounts/user_defs.h"

#include <QString>

#include <optional>

// The names under which the user file keeps these values. Reading compares exactly and takes the first equal name, so
// the placeholder "INVALID" reads as the first member that has it.

QString StoredName(tToneRangeOption aValue);
QString StoredName(tCleffSettingV6 aValue);
QString StoredName(tExSetupSource aValue);
QString StoredName(tExerciseID aValue);
QString StoredName(tUserOption aValue);

template <class E>
std::optional<E> FromStoredName(const QString& aName)
{
    for (const E lMember : cEnumMembers<E>) {
        if (StoredName(lMember) == aName)
            return lMember;
    }
    return std::nullopt;
}

/// The whole text as a 64-bit integer.
std::optional<std::int64_t> TryStrToInt64(const QString& aText);
std::optional<std::uint64_t> TryStrToUInt64(const QString& aText);

/// Warns, unless the version is one that has such a section, and so the section was skipped on purpose.
void CheckSkippedSection(const QString& aText, tCloudApiVersion aVersion, tXMLMode aXMLMode, const char* aAction);
