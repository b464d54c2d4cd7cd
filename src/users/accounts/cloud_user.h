#pragma once

#include "courses/assignments/enrolled_classes.h"
#include "users/accounts/base_user.h"

/// The parts of a user that are uploaded when they change.
enum class tCloudUserDataChanged : std::uint8_t { cudUserData, cudClassData, cudAssignmentstates };
using tCloudUserDataChangedValues = tEnumArray<tCloudUserDataChanged, QString>;

/// A user's account with the cloud service.
class tCloudUser : public tBaseUser {
public:
    static constexpr std::int64_t cUnknownServertime = -1;

    virtual bool SaveToFile() = 0;

    // Both are in lower case. A change makes the next synchronisation start from the beginning.
    const QString& CloudAccountname() const { return fCloudAccountname; }
    void SetCloudAccountname(const QString& aName) { SetCloudName(fCloudAccountname, aName); }
    const QString& CloudUsername() const { return fCloudUsername; }
    virtual void SetCloudUsername(const QString& aName) { SetCloudName(fCloudUsername, aName); }

    QString CloudPassword() const { return fCloudPassword.Plain(); }
    void SetCloudPassword(const QString& aPassword) { fCloudPassword.SetPlain(aPassword); }

    tUserAccess CloudAccess() const { return fCloudAccess; }
    void SetCloudAccess(tUserAccess aAccess) { SetIndexed(fCloudAccess, aAccess); }
    /// The cloud access in cloud mode, else the local one.
    tUserAccess Access() const { return IsInCloudMode() ? fCloudAccess : LocalAccess(); }

    tEnrolledClasses& Classes() { return fClasses; }
    const tEnrolledClasses& Classes() const { return fClasses; }
    /// Names the assignments that a teacher gave to this user personally.
    tAssignmentTypeID PersonalAssignmentID() const { return tAssignmentTypeID::AssignmentPersonal(fCloudUsername); }

    /// Of the last complete synchronisation. Not const, as it may have to be read from the user file.
    virtual tDateTime CloudLastSyncLocaltime() { return fCloudLastSyncLocaltime; }
    void SetCloudLastSyncLocaltime(tDateTime aTime) { fCloudLastSyncLocaltime = aTime; }
    std::int64_t CloudLastSyncServertime() const { return fCloudLastSyncServertime; }
    void SetCloudLastSyncServertime(std::int64_t aTime) { fCloudLastSyncServertime = aTime; }
    /// The service's stamp on the profile.
    std::int64_t CloudProfileLastModified() const { return fCloudProfileLastModified; }
    void SetCloudProfileLastModified(std::int64_t aTime) { fCloudProfileLastModified = aTime; }
    /// When the profile was last read from the service.
    tDateTime CloudLastUserSyncLocaltime() const { return fCloudLastUserSyncLocaltime; }
    void SetCloudLastUserSyncLocaltime(tDateTime aTime) { fCloudLastUserSyncLocaltime = aTime; }

    /// Texts that change whenever that part of the user does.
    tCloudUserDataChangedValues GetCloudUserDataChangedValues(tCloudApiVersion aCloudApiVersion) const;
    /// Whether all three are those of the last reset.
    bool IsEqualCloudUserDataChangedValues(const tCloudUserDataChangedValues& aValues) const
    {
        return aValues == fCloudUserDataChangedValues;
    }
    /// Since the last reset; true before the first. `aReset` counts as a reset only after a first one.
    bool IsCloudUserDataChanged(tCloudApiVersion aCloudApiVersion, bool aReset = false);
    void ResetCloudUserDataChanged(tCloudApiVersion aCloudApiVersion);
    /// Whether the results file holds results that await their upload.
    bool IsCloudUserResultsChanged();

    /// In cloud mode, gives the user a course for each of its assignments and saves a change. True after a change.
    bool UpdateAssignments(bool aSaveAlways);

protected:
    /// A user with a local name carries no cloud account.
    void DropCloudAccountIfLocal();

    tDateTime fCloudLastSyncLocaltime = cNeverHappened;

private:
    void SetCloudName(QString& aField, const QString& aName);
    QString ClassStatesText(tCloudApiVersion aCloudApiVersion) const;

    QString fCloudAccountname;
    QString fCloudUsername;
    tScrambledText fCloudPassword;
    std::int64_t fCloudLastSyncServertime = cUnknownServertime;
    tEnrolledClasses fClasses;
    std::int64_t fCloudProfileLastModified = cUnknownServertime;
    tUserAccess fCloudAccess = tUserAccess::xsGuest;
    tCloudUserDataChangedValues fCloudUserDataChangedValues;
    tDateTime fCloudLastUserSyncLocaltime = cNeverHappened;
};
