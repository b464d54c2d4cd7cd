#pragma once

#include "foundation/basic_defs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// What travels to and from the cloud service, which calls a course a "tutor".

/// The version of the "result" and "tutor" elements that this program speaks.
inline constexpr char cWireRecordVersion[] = "1.0";

struct tXMLresultData {
    std::int64_t Localtime = 0;  ///< see `DateTimeToFixed32`
    bool AssignedCourseResult = false;
    bool Deleted = false;
    QByteArray DataBin;  ///< a record of the results file
};

struct tXMLresultlist {
    QString Username;
    int UnknownVersionResultCount = 0;  ///< these were skipped
    std::vector<tXMLresultData> ResultList;
};
using tXMLresultResponse = std::vector<tXMLresultlist>;

struct tXMLresultRequest {
    QString Username;
    std::int64_t LastSyncServertime = 0;
};
using tXMLresultRequestList = std::vector<tXMLresultRequest>;

/// Whether a name that came from the service is that of a course file and nothing else: it ends in ".tut" and has no
/// folder and no control character. Touch no file by any other name.
bool IsBareCourseFileName(const QString& aFileName);

struct tXMLtutorData {
    QString Title;
    QString Filename;
    QString Author;
    std::uint64_t TutorID = 0;  ///< the workbook id
    int Version = -1;           ///< the service's, of the stored file
    QByteArray DataBin;         ///< the course file

    /// Replaces the file `Filename` in that folder. Throws `eError` when it cannot, and for a name that is not bare.
    void SaveToFolder(const QString& aDestFolder) const;
};

struct tXMLtutorList {
    int UnknownVersionTutorCount = 0;  ///< these were skipped
    std::vector<tXMLtutorData> Items;
};

struct tXMLclassData {
    QString Title;
    int ClassID = -1;
    QString CourseTeacherQueue;  ///< on API 1.1, the file name of the class's course
};
using tXMLclassList = std::vector<tXMLclassData>;

struct tXMLaccountInfo {
    QString Title;
};

/// An account that a user can sign in to.
struct tXMLuserAccountsData {
    QString AccountName;
    QString AccountTitle;
    QString UsersFullname;
};
using tXMLuserAccountsList = std::vector<tXMLuserAccountsData>;

/// Whom an asset belongs to: everybody, the account, a class or a user.
enum class tAssetScope : std::uint8_t { ascNotSet, ascGlobal, ascAccount, ascClass, ascUser };

/// "GLOBAL" and the like; empty for `ascNotSet`.
QString ScopeToStr(tAssetScope aScope);
/// `ascNotSet` unless the text is exactly "GLOBAL", "ACCOUNT", "CLASS" or "USER".
tAssetScope ScopeFromStr(const QString& aScopeStr);

/// A named resource of the service, of a type that the service defines.
struct tXMLassetData {
    QString UniqueID;
    QString AssetType;
    tAssetScope Scope = tAssetScope::ascNotSet;
    int ClassID = -1;  ///< for `ascClass`
    int Version = -1;
    QString Name;
    QByteArray DataBin;
};
using tXMLassetList = std::vector<tXMLassetData>;

struct tXMLassignmentData {
    std::int64_t AssignmentID = 0;
    QString AssignedTime;  ///< is not sent
    QString Deadline;
    QString Startdate;
    QString Assignedby;
    std::uint64_t WorkbookID = 0;
    bool IsClass = false;
    bool IsPersonal = false;
    int ClassID = -1;
    QString Username;
    QString Options;
};

/// What one response held.
struct tResponseData {
    std::int64_t Servertime = 0;
    tCloudApiVersion ApiVersion = tCloudApiVersion::cavNotSet;
    QString Username;
    tXMLresultResponse UserResultList;
    tXMLtutorList TutorList;
    tXMLclassList ClassList;
    tXMLuserAccountsList UserAccountsList;
    tXMLassetList AssetList;
    tXMLaccountInfo AccountInfo;
    QString ErrorMessage;     ///< for the message boxes
    QString ErrorAdditional;  ///< the user or the file that the service's error is about

    /// `Username` and `AccountInfo` keep their values.
    void Clear() { *this = {.Username = Username, .AccountInfo = AccountInfo}; }
};
