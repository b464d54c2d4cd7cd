#pragma once

/// What the operating system knows of itself and of its user.

#include "foundation/system/version.h"

#include <QString>

/// The login name, or with aFullName the person's name (the login name when the system knows none).
QString OSGetUserName(bool aFullName = false);

/// These folders end with "/".
QString OSGetDocumentsPath();
QString OSGetDesktopPath();
/// The temporary folder for files that the program hands to other programs: this user's alone, made when missing.
/// Throws when a folder of that name belongs to someone else or others may read it.
QString OSGetTempPath();

/// The two-letter country code of the user's locale; empty when the locale names no country.
QString OSGetCountryCode2();
bool OSIsChinaLocale();

/// The operating system's major and minor version, and its build as the release.
tVersionInfo OSGetSystemVersion();
/// The operating system's name and version, such as "Debian GNU/Linux 12 (bookworm)"; the kernel's, such as
/// "Linux 6.1.0", on a system that does not name itself.
QString OSVersionStr();
