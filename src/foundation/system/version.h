#pragma once

#include <QString>

struct tVersionInfo {
    int Major = 0;
    int Minor = 0;
    int Release = 0;

    /// Major in bits 24-31, minor in bits 16-23 and release in bits 0-15, so that a later version is a larger number.
    constexpr int AsInteger() const { return (Major & 0xFF) << 24 | (Minor & 0xFF) << 16 | (Release & 0xFFFF); }
    /// "7.1.0"
    QString ToString() const;
    /// "Kelvorane 7.1.0 (Linux 6.1.0)"
    QString ProductString() const;

    /// The packed form of "major.minor.release"; 0 when a part is missing or is not a whole number.
    static int Parse(const QString& aText);
};

/// The version of the running program.
tVersionInfo OSGetProgramVersion();

/// A packed version as "major.minor.release".
QString VersionIntToStr(int aVersion);
