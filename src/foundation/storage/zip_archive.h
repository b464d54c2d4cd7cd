#pragma once

#include "foundation/diagnostics.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct zip;

class eZipError : public eError {
public:
    using eError::eError;
};

/// Reads the members of a ZIP archive into memory; nothing is ever extracted to disk. Failures throw eZipError.
class tZipReader {
public:
    static constexpr qsizetype cDefaultMaxMemberSize = 128 * 1024 * 1024;

    static tZipReader FromBytes(const QByteArray& aArchive);
    static tZipReader FromFile(const QString& aFileName);
    /// True when the file exists and is a ZIP archive.
    static bool IsValid(const QString& aFileName);

    /// In the order of the archive.
    QStringList MemberNames() const;
    /// Names are compared exactly.
    bool Contains(const QString& aName) const;
    /// Throws when the member is missing, is damaged or inflates to more than aMaxSize bytes.
    QByteArray Read(const QString& aName, qsizetype aMaxSize = cDefaultMaxMemberSize) const;

private:
    tZipReader(zip* aArchive, QByteArray aBytes);

    QByteArray fBytes;  ///< What an archive in memory reads from; outlives fArchive.
    std::unique_ptr<zip, void (*)(zip*)> fArchive;
};

/// Builds a ZIP archive of deflated members in memory. The same members always give the same bytes.
class tZipWriter {
public:
    void Add(const QString& aName, const QByteArray& aContent);
    /// Throws eZipError, for instance when two members have one name.
    QByteArray ToBytes() const;

private:
    std::vector<std::pair<QString, QByteArray>> fMembers;
};
