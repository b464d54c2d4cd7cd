#pragma once

#include "foundation/enums.h"

#include <cstdint>

// The vocabulary of users. Ordinals, and the names of the options, are stored.

enum class tUserAccess : std::uint8_t {
    xsGuest,
    xsStudent,
    xsTeacher,
    xsAdministrator,
    xsNotLocked,  ///< a local access that is still to follow the cloud access
    xsQorUser     ///< the operating system's user
};

enum class tUserOption : std::uint8_t { uoIsCloudUser, uoAutoCheckForUpdates };
using tUserOptions = tEnumSet<tUserOption>;

/// What the user answered when an update was offered.
enum class tLastNotifiedUpdateOption : std::uint8_t { lnuoNone, lnuoRemindMeLater, lnuoSkipThisVersion };

/// How the logged-in user got in.
enum class tUserAuthentication : std::uint8_t {
    uaNone,
    uaLocal,
    uaCloudOnline,  ///< confirmed by the service
    uaCloudOffline  ///< admitted from the local copy
};

enum class tUserXMLSection : std::uint8_t {
    uxEmail,
    uxTimestamp,
    uxClasses,
    uxClassData,
    uxTeacherData,
    uxAssignments,
    uxAssignmentstates,
    uxUserData
};
using tUserXMLSections = tEnumSet<tUserXMLSection>;
inline constexpr tUserXMLSections cAllUserSections = tUserXMLSections::All();
/// What is kept of a user who is not the one logged in.
inline constexpr tUserXMLSections cProfileSections =
    cAllUserSections - tUserXMLSections{tUserXMLSection::uxClassData, tUserXMLSection::uxUserData};

/// The id of a user who has never been saved.
inline constexpr int cNoUserID = -1;

/// The time of something that has not happened yet.
inline constexpr double cNeverHappened = -1;

/// The cloud mode of `gLocalUsers`; false while there is no such list.
bool IsInCloudMode();
