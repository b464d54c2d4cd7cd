#pragma once

#include "courses/assignments/assignment_ids.h"
#include "users/accounts/user_defs.h"

#include <QByteArray>
#include <QString>

class tStreamReader;

/// What the user index knows of a user: enough to find the user and to list the users, without their files.
struct tUserIndexRecord {
    /// A record and its two fields of bookkeeping must fill no more than one bucket.
    static constexpr qsizetype cMaxSize = 504;

    int UserID = cNoUserID;
    tUserAccess LocalAccess = tUserAccess::xsStudent;
    QString LocalUsername;
    QString CloudAccountname;  ///< only for a cloud user
    QString CloudUsername;
    tArrayOfClassID ClassIDs;
    QString Firstname;
    QString Lastname;
    tUserAccess CloudAccess = tUserAccess::xsGuest;
    /// Read from the layout of an earlier version, and so to be written again.
    bool PreviousLayout = false;

    /// Throws `eStreamError` for a name that no record can hold.
    QByteArray ToBytes() const;
    /// Throws `eStreamError` when the stream is cut short, and `eError` for an access that does not exist.
    static tUserIndexRecord FromStream(tStreamReader& aStream);
};

/// The user index is a file of blocks of this size, one a user, each with a check value.
struct tUserBucket {
    static constexpr qsizetype cSize = 512;
    static constexpr qsizetype cPayloadOffset = 4;
    static constexpr qsizetype cCrcOffset = 508;

    /// None for a record that does not fit.
    static std::optional<QByteArray> Make(const QByteArray& aRecord, bool aFree);
    /// Null for a free bucket, and for one whose check value is wrong, which sets aCrcError.
    static std::optional<tUserIndexRecord> Read(QByteArrayView aBucket, bool& aCrcError);
    static bool IsFree(QByteArrayView aBucket);
};
