#include "local_cloud.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr int cStudent = 1;
constexpr int cTeacher = 2;

std::runtime_error Failure(const QString& aText)
{
    return std::runtime_error(aText.toStdString());
}

/// The folder is shared with the administrator's command line, a process of its own that may change it while the
/// service runs. Whoever holds this lock reads the folder first and stores before letting go, so that each starts from
/// what the other stored, and neither undoes the other's change.
class tFolderLock {
public:
    explicit tFolderLock(const QString& aFolder) : fLock(aFolder + "/.lock")
    {
        if (!fLock.lock())
            throw Failure("Cannot lock the folder " + aFolder);
    }

private:
    QLockFile fLock;
};

QString Text(const pugi::xml_node& aNode)
{
    return QString::fromUtf8(aNode.text().get());
}

QString ChildText(const pugi::xml_node& aNode, const char* aName)
{
    return QString::fromUtf8(aNode.child(aName).text().get());
}

QByteArray Esc(const QString& aText)
{
    QByteArray lText = aText.toUtf8();
    lText.replace('&', "&amp;")
        .replace('<', "&lt;")
        .replace('>', "&gt;")
        .replace('"', "&quot;")
        .replace('\'', "&apos;");
    return lText;
}

QByteArray Element(const char* aName, const QString& aText)
{
    return QByteArray("<") + aName + '>' + Esc(aText) + "</" + aName + '>';
}

QByteArray NodeXml(const pugi::xml_node& aNode)
{
    std::ostringstream lStream;
    aNode.print(lStream, "", pugi::format_raw);
    return QByteArray::fromStdString(lStream.str());
}

/// A service error: its code, and the text that names what it is about.
struct tRefusal {
    const char* Code;
    QString Message;
    QString Additional;
};

struct tUser {
    QString FullName;
    QByteArray Salt;
    QByteArray PasswordHash;
    int Access = cStudent;
    bool Active = true;
    qint64 Modified = 0;
    QByteArray Profile;  ///< the children of the last uploaded "user" element
};

struct tResult {
    qint64 Localtime = 0;
    bool Assigned = false;
    QString Data;
    qint64 Stamp = 0;
    bool Inactive = false;
};

struct tTutor {
    QString Filename;
    QString Title;
    QString Author;
    QString ID;
    int Version = 0;
    QString Data;
};

struct tClass {
    QString Title;
    QString Course;
    std::set<QString> Members;
};

struct tAsset {
    QString Type;
    QString Scope;  ///< "ACCOUNT", "CLASS" or "USER"
    int ClassID = -1;
    QString Owner;  ///< who made it; a user's asset is hers
    QString Name;
    QString Data;
    int Version = 0;
};

struct tAccount {
    QString Title;
    std::map<QString, tUser> Users;
    std::map<QString, std::vector<tResult>> Results;
    std::map<QString, tTutor> Tutors;  ///< by lower-case file name
    std::map<int, tClass> Classes;
    std::map<qint64, std::map<QString, QString>> Assignments;  ///< attributes by id
    std::map<QString, tAsset> Assets;
    qint64 NextID = 1;
    qint64 LastStamp = 0;
};

QByteArray HashPassword(const QByteArray& aSalt, const QString& aPassword)
{
    return QCryptographicHash::hash(aSalt + aPassword.toUtf8(), QCryptographicHash::Sha256).toHex();
}

}  // namespace

struct tLocalCloud::tImpl {
    QString Folder;
    mutable std::mutex Mutex;  ///< for everything below but the server itself
    std::map<QString, tAccount> Accounts;
    QString ApiVersion = "1.2";
    int PageSize = 30;
    std::map<QString, QByteArray> TextFiles;
    std::function<void(const tRequest&)> OnRequest;
    struct tScript {
        QString Target;
        int Skip;
        int HttpStatus;
        QByteArray Body;
    };
    std::deque<tScript> Scripts;
    std::set<QString> Stalled;
    std::map<QString, int> StalledArrivals;  ///< per target, of the requests held since the stall began
    std::map<QString, int> StalledReleased;  ///< how many of those, the earliest first, may go on
    std::condition_variable StallEnded;
    bool Stopping = false;

    std::unique_ptr<httplib::Server> Server;
    std::thread Thread;

    // Storage

    QString AccountFile(const QString& aAccount) const { return Folder + '/' + aAccount + ".xml"; }

    void LoadAll()
    {
        Accounts.clear();
        const QDir lFolder(Folder);
        for (const QString& lFile : lFolder.entryList({"*.xml"}, QDir::Files)) {
            pugi::xml_document lDocument;
            if (!lDocument.load_file(lFolder.filePath(lFile).toLocal8Bit().constData()))
                throw Failure("Cannot read " + lFile);
            LoadAccount(lFile.chopped(4), lDocument.document_element());
        }
    }

    void LoadAccount(const QString& aName, const pugi::xml_node& aRoot)
    {
        tAccount& lAccount = Accounts[aName];
        lAccount.Title = ChildText(aRoot, "title");
        lAccount.NextID = aRoot.attribute("nextid").as_llong(1);
        lAccount.LastStamp = aRoot.attribute("stamp").as_llong(0);
        for (const auto lNode : aRoot.children("user")) {
            tUser& lUser = lAccount.Users[lNode.attribute("name").as_string()];
            lUser.FullName = ChildText(lNode, "fullname");
            lUser.Salt = lNode.attribute("salt").as_string();
            lUser.PasswordHash = lNode.attribute("hash").as_string();
            lUser.Access = lNode.attribute("access").as_int(cStudent);
            lUser.Active = lNode.attribute("active").as_bool(true);
            lUser.Modified = lNode.attribute("modified").as_llong();
            lUser.Profile = QByteArray::fromBase64(lNode.child("profile").text().get());
            for (const auto lResult : lNode.children("result")) {
                lAccount.Results[lNode.attribute("name").as_string()].push_back(
                    {lResult.attribute("localtime").as_llong(), lResult.attribute("assigned").as_bool(), Text(lResult),
                     lResult.attribute("stamp").as_llong(), lResult.attribute("inactive").as_bool()});
            }
        }
        for (const auto lNode : aRoot.children("tutor")) {
            tTutor lTutor{lNode.attribute("filename").as_string(), lNode.attribute("title").as_string(),
                          lNode.attribute("author").as_string(),   lNode.attribute("id").as_string(),
                          lNode.attribute("version").as_int(),     Text(lNode)};
            lAccount.Tutors[lTutor.Filename.toLower()] = lTutor;
        }
        for (const auto lNode : aRoot.children("class")) {
            tClass& lClass = lAccount.Classes[lNode.attribute("id").as_int()];
            lClass.Title = lNode.attribute("title").as_string();
            lClass.Course = lNode.attribute("course").as_string();
            for (const auto lMember : lNode.children("member"))
                lClass.Members.insert(Text(lMember));
        }
        for (const auto lNode : aRoot.children("assignment")) {
            auto& lAttributes = lAccount.Assignments[lNode.attribute("id").as_llong()];
            for (const auto lAttribute : lNode.attributes())
                lAttributes[lAttribute.name()] = lAttribute.value();
        }
        for (const auto lNode : aRoot.children("asset")) {
            lAccount.Assets[lNode.attribute("id").as_string()] = {
                lNode.attribute("type").as_string(),   lNode.attribute("scope").as_string(),
                lNode.attribute("classid").as_int(-1), lNode.attribute("owner").as_string(),
                lNode.attribute("name").as_string(),   Text(lNode),
                lNode.attribute("version").as_int()};
        }
    }

    void Store(const QString& aName) const
    {
        const tAccount& lAccount = Accounts.at(aName);
        pugi::xml_document lDocument;
        auto lRoot = lDocument.append_child("account");
        lRoot.append_attribute("nextid") = static_cast<long long>(lAccount.NextID);
        lRoot.append_attribute("stamp") = static_cast<long long>(lAccount.LastStamp);
        lRoot.append_child("title").text() = lAccount.Title.toUtf8().constData();
        for (const auto& [lName, lUser] : lAccount.Users) {
            auto lNode = lRoot.append_child("user");
            lNode.append_attribute("name") = lName.toUtf8().constData();
            lNode.append_attribute("salt") = lUser.Salt.constData();
            lNode.append_attribute("hash") = lUser.PasswordHash.constData();
            lNode.append_attribute("access") = lUser.Access;
            lNode.append_attribute("active") = lUser.Active;
            lNode.append_attribute("modified") = static_cast<long long>(lUser.Modified);
            lNode.append_child("fullname").text() = lUser.FullName.toUtf8().constData();
            lNode.append_child("profile").text() = lUser.Profile.toBase64().constData();
            const auto lResults = lAccount.Results.find(lName);
            for (const tResult& lResult :
                 lResults == lAccount.Results.end() ? std::vector<tResult>() : lResults->second) {
                auto lResultNode = lNode.append_child("result");
                lResultNode.append_attribute("localtime") = static_cast<long long>(lResult.Localtime);
                lResultNode.append_attribute("assigned") = lResult.Assigned;
                lResultNode.append_attribute("stamp") = static_cast<long long>(lResult.Stamp);
                lResultNode.append_attribute("inactive") = lResult.Inactive;
                lResultNode.text() = lResult.Data.toUtf8().constData();
            }
        }
        for (const auto& [lKey, lTutor] : lAccount.Tutors) {
            auto lNode = lRoot.append_child("tutor");
            lNode.append_attribute("filename") = lTutor.Filename.toUtf8().constData();
            lNode.append_attribute("title") = lTutor.Title.toUtf8().constData();
            lNode.append_attribute("author") = lTutor.Author.toUtf8().constData();
            lNode.append_attribute("id") = lTutor.ID.toUtf8().constData();
            lNode.append_attribute("version") = lTutor.Version;
            lNode.text() = lTutor.Data.toUtf8().constData();
        }
        for (const auto& [lID, lClass] : lAccount.Classes) {
            auto lNode = lRoot.append_child("class");
            lNode.append_attribute("id") = lID;
            lNode.append_attribute("title") = lClass.Title.toUtf8().constData();
            lNode.append_attribute("course") = lClass.Course.toUtf8().constData();
            for (const QString& lMember : lClass.Members)
                lNode.append_child("member").text() = lMember.toUtf8().constData();
        }
        for (const auto& [lID, lAttributes] : lAccount.Assignments) {
            auto lNode = lRoot.append_child("assignment");
            for (const auto& [lName, lValue] : lAttributes)
                lNode.append_attribute(lName.toUtf8().constData()) = lValue.toUtf8().constData();
        }
        for (const auto& [lID, lAsset] : lAccount.Assets) {
            auto lNode = lRoot.append_child("asset");
            lNode.append_attribute("id") = lID.toUtf8().constData();
            lNode.append_attribute("type") = lAsset.Type.toUtf8().constData();
            lNode.append_attribute("scope") = lAsset.Scope.toUtf8().constData();
            lNode.append_attribute("classid") = lAsset.ClassID;
            lNode.append_attribute("owner") = lAsset.Owner.toUtf8().constData();
            lNode.append_attribute("name") = lAsset.Name.toUtf8().constData();
            lNode.append_attribute("version") = lAsset.Version;
            lNode.text() = lAsset.Data.toUtf8().constData();
        }
        std::ostringstream lStream;
        lDocument.save(lStream);
        QSaveFile lFile(AccountFile(aName));
        if (!lFile.open(QIODevice::WriteOnly) || lFile.write(QByteArray::fromStdString(lStream.str())) < 0
            || !lFile.commit())
            throw Failure("Cannot store the account " + aName);
    }

    tAccount& AccountOf(const QString& aName)
    {
        const auto lFound = Accounts.find(aName);
        if (lFound == Accounts.end())
            throw Failure("No account " + aName);
        return lFound->second;
    }

    /// A time stamp later than every one before it: milliseconds, as far as the clock allows.
    static qint64 NewStamp(tAccount& aAccount)
    {
        aAccount.LastStamp = std::max(aAccount.LastStamp + 1, QDateTime::currentMSecsSinceEpoch());
        return aAccount.LastStamp;
    }

    // Serving

    struct tCall {
        QString Method;
        QString AccountName;
        tAccount* Account = nullptr;
        QString Username;
        tUser* User = nullptr;
        pugi::xml_node Request;
        QByteArray Answer;  ///< the children of the response
        bool Changed = false;

        bool IsTeacher() const { return User->Access >= cTeacher; }
    };

    void Authenticate(tCall& aCall) const
    {
        const auto lAccount = Accounts.find(aCall.AccountName);
        if (lAccount == Accounts.end() || aCall.AccountName.isEmpty())
            throw tRefusal{"101", "Unknown account", aCall.AccountName};
        aCall.Account = const_cast<tAccount*>(&lAccount->second);
        const auto lUser = aCall.Account->Users.find(aCall.Username);
        if (lUser == aCall.Account->Users.end() || !lUser->second.Active)
            throw tRefusal{"102", "Unknown user", aCall.Username};
        aCall.User = &lUser->second;
        const QString lPassword = QString::fromUtf8(aCall.Request.attribute("password").value());
        if (HashPassword(aCall.User->Salt, lPassword) != aCall.User->PasswordHash)
            throw tRefusal{"103", "Invalid password", {}};
    }

    static void RequireTeacher(const tCall& aCall)
    {
        if (!aCall.IsTeacher())
            throw tRefusal{"120", "Not authorized", aCall.Method};
    }

    /// The user whom a request is about: the caller, or for a teacher anybody of the account.
    tUser& SubjectUser(tCall& aCall, const QString& aUsername) const
    {
        const QString lName = aUsername.isEmpty() ? aCall.Username : aUsername.toLower();
        if (lName != aCall.Username)
            RequireTeacher(aCall);
        const auto lUser = aCall.Account->Users.find(lName);
        if (lUser == aCall.Account->Users.end() || !lUser->second.Active)
            throw tRefusal{"300", "User does not exist", lName};
        return lUser->second;
    }

    void RequireApi12(const tCall& aCall) const
    {
        if (ApiVersion != "1.2")
            throw tRefusal{"503", "Request unsupported", aCall.Method};
    }

    QByteArray ProfileOf(const tAccount& aAccount, const QString& aName, const tUser& aUser) const
    {
        QByteArray lProfile = "<user>" + Element("username", aName);
        lProfile += "<state timestamp=\"" + QByteArray::number(aUser.Modified) + "\">"
                    + (aUser.Active ? "active" : "inactive") + "</state>";
        if (!aUser.Active)
            return lProfile + "</user>";
        const QString lFirst = aUser.FullName.section(' ', 0, 0);
        lProfile += Element("access", QString::number(aUser.Access)) + Element("firstname", lFirst)
                    + Element("lastname", aUser.FullName.section(' ', 1));
        lProfile += "<classes>";
        for (const auto& [lID, lClass] : aAccount.Classes) {
            if (lClass.Members.contains(aName))
                lProfile += Element("class", QString::number(lID));
        }
        lProfile += "</classes>";
        if (ApiVersion == "1.2") {
            lProfile += "<assignments>";
            for (const auto& [lID, lAttributes] : aAccount.Assignments) {
                if (IsForUser(aAccount, lAttributes, aName))
                    lProfile += AssignmentElement(lAttributes);
            }
            lProfile += "</assignments>";
        }
        return lProfile + aUser.Profile + "</user>";
    }

    /// Keeps what the program uploads of a user; who the user is, and where enrolled, is the service's to say.
    static QByteArray KeptProfile(const pugi::xml_node& aUser)
    {
        static const std::set<std::string> cOwnElements{"username", "state",   "access",      "firstname",
                                                        "lastname", "classes", "assignments", "password"};
        QByteArray lKept;
        for (const auto lChild : aUser.children()) {
            if (!cOwnElements.contains(lChild.name()))
                lKept += NodeXml(lChild);
        }
        return lKept;
    }

    QByteArray ClassElement(int aID, const tClass& aClass) const
    {
        QByteArray lElement = "<class>" + Element("id", QString::number(aID)) + Element("title", aClass.Title);
        if (ApiVersion == "1.1")
            lElement += Element("courseTeacherQueue", aClass.Course);
        return lElement + "</class>";
    }

    static QByteArray AssignmentElement(const std::map<QString, QString>& aAttributes)
    {
        QByteArray lElement = "<assignment";
        for (const char* lName : {"id", "classid", "username", "assignedtime", "deadline", "startdate", "assignedby",
                                  "workbookid", "options"}) {
            if (const auto lValue = aAttributes.find(lName); lValue != aAttributes.end())
                lElement += QByteArray(" ") + lName + "=\"" + Esc(lValue->second) + '"';
        }
        return lElement + "/>";
    }

    static bool IsForUser(const tAccount& aAccount, const std::map<QString, QString>& aAttributes,
                          const QString& aUsername)
    {
        if (const auto lUser = aAttributes.find("username"); lUser != aAttributes.end())
            return lUser->second == aUsername;
        if (const auto lClass = aAttributes.find("classid"); lClass != aAttributes.end()) {
            const auto lFound = aAccount.Classes.find(lClass->second.toInt());
            return lFound != aAccount.Classes.end() && lFound->second.Members.contains(aUsername);
        }
        return false;
    }

    void ReadAssignment(tCall& aCall, const pugi::xml_node& aNode, std::map<QString, QString>& aAttributes) const
    {
        if (const auto lClass = aNode.child("classid")) {
            if (!aCall.Account->Classes.contains(Text(lClass).toInt()))
                throw tRefusal{"200", "Class not found", Text(lClass)};
            aAttributes["classid"] = Text(lClass);
            aAttributes.erase("username");
        } else if (const auto lUser = aNode.child("username")) {
            SubjectUser(aCall, Text(lUser));
            aAttributes["username"] = Text(lUser).toLower();
            aAttributes.erase("classid");
        } else {
            throw tRefusal{"150", "Assignment without target", {}};
        }
        for (const char* lName : {"assignedby", "workbookid", "deadline", "startdate", "options"})
            aAttributes[lName] = ChildText(aNode, lName);
    }

    /// Everything that was the user's: her results, her classes, the assignments and the assets made for her.
    static void ForgetUser(tAccount& aAccount, const QString& aUsername)
    {
        aAccount.Users.erase(aUsername);
        aAccount.Results.erase(aUsername);
        for (auto& [lID, lClass] : aAccount.Classes)
            lClass.Members.erase(aUsername);
        std::erase_if(aAccount.Assignments, [&](const auto& aAssignment) {
            const auto lUser = aAssignment.second.find("username");
            return lUser != aAssignment.second.end() && lUser->second == aUsername;
        });
        std::erase_if(aAccount.Assets, [&](const auto& aAsset) {
            return aAsset.second.Scope == "USER" && aAsset.second.Owner == aUsername;
        });
    }

    /// Everybody sees the assets for all and the account's; a class's are for its members, a user's for her; teachers
    /// see them all.
    static bool MaySee(const tCall& aCall, const tAsset& aAsset)
    {
        if (aCall.IsTeacher() || aAsset.Scope == "GLOBAL" || aAsset.Scope == "ACCOUNT")
            return true;
        if (aAsset.Scope == "USER")
            return aAsset.Owner == aCall.Username;
        if (aAsset.Scope == "CLASS") {
            const auto lClass = aCall.Account->Classes.find(aAsset.ClassID);
            return lClass != aCall.Account->Classes.end() && lClass->second.Members.contains(aCall.Username);
        }
        return false;
    }

    /// Everybody keeps assets of her own, and teachers look after their students'; the account's and the classes'
    /// are the teachers'. What is for every account is not an account's to change.
    static void RequireMayChange(const tCall& aCall, const tAsset& aAsset)
    {
        if (aAsset.Scope == "USER" && (aAsset.Owner == aCall.Username || aCall.IsTeacher()))
            return;
        if ((aAsset.Scope == "ACCOUNT" || aAsset.Scope == "CLASS") && aCall.IsTeacher())
            return;
        throw tRefusal{"120", "Not authorized", aCall.Method};
    }

    void Serve(tCall& aCall);
    void ServeAccount(tCall& aCall);
    void ServeUsers(tCall& aCall);
    void ServeResults(tCall& aCall);
    void ServeTutors(tCall& aCall);
    void ServeClasses(tCall& aCall);
    void ServeAssets(tCall& aCall);
    void ServeAssignments(tCall& aCall);

    std::pair<int, QByteArray> Answer(const QByteArray& aBody);
    bool TakeScript(const QString& aTarget, int& aStatus, QByteArray& aBody);
    void Arrived(const tRequest& aRequest, std::unique_lock<std::mutex>& aLock);
};

void tLocalCloud::tImpl::Serve(tCall& aCall)
{
    using tServer = void (tImpl::*)(tCall&);
    static const std::map<QString, tServer> cServers{
        {"checkaccount", &tImpl::ServeAccount},
        {"getaccountinfo", &tImpl::ServeAccount},
        {"createuser", &tImpl::ServeUsers},
        {"edituser", &tImpl::ServeUsers},
        {"deleteuser", &tImpl::ServeUsers},
        {"getuser", &tImpl::ServeUsers},
        {"listusers", &tImpl::ServeUsers},
        {"postresults", &tImpl::ServeResults},
        {"getresults", &tImpl::ServeResults},
        {"deleteresults", &tImpl::ServeResults},
        {"posttutor", &tImpl::ServeTutors},
        {"gettutor", &tImpl::ServeTutors},
        {"listtutors", &tImpl::ServeTutors},
        {"deletetutor", &tImpl::ServeTutors},
        {"listclasses", &tImpl::ServeClasses},
        {"createclass", &tImpl::ServeClasses},
        {"editclass", &tImpl::ServeClasses},
        {"deleteclass", &tImpl::ServeClasses},
        {"listassets", &tImpl::ServeAssets},
        {"getassets", &tImpl::ServeAssets},
        {"createasset", &tImpl::ServeAssets},
        {"editasset", &tImpl::ServeAssets},
        {"deleteasset", &tImpl::ServeAssets},
        {"listassignments", &tImpl::ServeAssignments},
        {"addassignment", &tImpl::ServeAssignments},
        {"removeassignment", &tImpl::ServeAssignments},
        {"editassignment", &tImpl::ServeAssignments},
    };
    const auto lServer = cServers.find(aCall.Method);
    if (lServer == cServers.end())
        throw tRefusal{"503", "Request unsupported", aCall.Method};
    (this->*lServer->second)(aCall);
}

void tLocalCloud::tImpl::ServeAccount(tCall& aCall)
{
    // The credentials have been checked already; the account that they open is the answer.
    if (aCall.Method == "checkaccount") {
        aCall.Answer = "<useraccount>" + Element("account", aCall.AccountName) + Element("title", aCall.Account->Title)
                       + Element("name", aCall.User->FullName) + "</useraccount>";
    } else {
        aCall.Answer = "<accountinfo>" + Element("title", aCall.Account->Title) + "</accountinfo>";
    }
}

void tLocalCloud::tImpl::ServeUsers(tCall& aCall)
{
    tAccount& lAccount = *aCall.Account;
    const pugi::xml_node lUserNode = aCall.Request.child("user");
    const QString lName = ChildText(lUserNode, "username").toLower();
    if (aCall.Method == "getuser") {
        tUser& lUser = SubjectUser(aCall, lName);
        aCall.Answer = ProfileOf(lAccount, lName.isEmpty() ? aCall.Username : lName, lUser);
    } else if (aCall.Method == "edituser") {
        tUser& lUser = SubjectUser(aCall, lName);
        lUser.Profile = KeptProfile(lUserNode);
        lUser.Modified = NewStamp(lAccount);
        aCall.Changed = true;
    } else if (aCall.Method == "createuser") {
        // New users are students; a teacher is made by the administrator.
        RequireTeacher(aCall);
        const QString lPassword = ChildText(lUserNode, "password").trimmed();
        if (lName.isEmpty())
            throw tRefusal{"150", "No user name", {}};
        if (lPassword.isEmpty())
            throw tRefusal{"150", "No password", lName};
        if (lAccount.Users.contains(lName) && lAccount.Users[lName].Active)
            throw tRefusal{"301", "User exists", lName};
        // A user of the same name who was deleted leaves nothing to the new one.
        ForgetUser(lAccount, lName);
        tUser& lUser = lAccount.Users[lName];
        lUser.FullName = (ChildText(lUserNode, "firstname") + ' ' + ChildText(lUserNode, "lastname")).trimmed();
        lUser.Salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        lUser.PasswordHash = HashPassword(lUser.Salt, lPassword);
        lUser.Profile = KeptProfile(lUserNode);
        lUser.Modified = NewStamp(lAccount);
        aCall.Changed = true;
    } else if (aCall.Method == "deleteuser") {
        RequireTeacher(aCall);
        if (lName.isEmpty())
            throw tRefusal{"150", "No user name", {}};
        tUser& lUser = SubjectUser(aCall, lName);
        // Teachers are the administrator's to make and to remove, as they cannot make one.
        if (lUser.Access >= cTeacher)
            throw tRefusal{"120", "Not authorized", aCall.Method};
        lUser.Active = false;
        lUser.Modified = NewStamp(lAccount);
        aCall.Changed = true;
    } else {
        RequireTeacher(aCall);
        const qint64 lFrom = ChildText(aCall.Request, "timestamp").toLongLong();
        const QString lClassID = ChildText(aCall.Request, "class");
        const tClass* lClass = nullptr;
        if (!lClassID.isEmpty()) {
            const auto lFound = lAccount.Classes.find(lClassID.toInt());
            if (lFound == lAccount.Classes.end())
                throw tRefusal{"200", "Class not found", lClassID};
            lClass = &lFound->second;
        }
        std::vector<std::pair<QString, const tUser*>> lUsers;
        for (const auto& [lUserName, lUser] : lAccount.Users) {
            if (lUser.Modified <= lFrom && lFrom > 0)
                continue;
            if (lClass && !lClass->Members.contains(lUserName))
                continue;
            lUsers.emplace_back(lUserName, &lUser);
        }
        const int lFirst = ChildText(aCall.Request, "cursor").toInt();
        const int lEnd = std::min<int>(lFirst + PageSize, static_cast<int>(lUsers.size()));
        aCall.Answer = Element("userCount", QString::number(lUsers.size()));
        if (lEnd < static_cast<int>(lUsers.size()))
            aCall.Answer += Element("cursor", QString::number(lEnd));
        for (int lIndex = lFirst; lIndex < lEnd; ++lIndex)
            aCall.Answer += ProfileOf(lAccount, lUsers[lIndex].first, *lUsers[lIndex].second);
    }
}

void tLocalCloud::tImpl::ServeResults(tCall& aCall)
{
    tAccount& lAccount = *aCall.Account;
    if (aCall.Method == "postresults") {
        const qint64 lStamp = NewStamp(lAccount);
        std::vector<tResult>& lResults = lAccount.Results[aCall.Username];
        for (const auto lNode : aCall.Request.child("results").children("result")) {
            tResult lResult{ChildText(lNode, "localtime").toLongLong(),
                            ChildText(lNode, "assignedcourseresult") == "true",
                            ChildText(lNode, "data").remove('\r').remove('\n'), lStamp, false};
            if (lResult.Localtime == 0 || lResult.Data.isEmpty())
                throw tRefusal{"150", "Invalid result", {}};
            std::erase_if(lResults, [&](const tResult& aOld) { return aOld.Localtime == lResult.Localtime; });
            lResults.push_back(lResult);
        }
        aCall.Changed = true;
    } else if (aCall.Method == "deleteresults") {
        // Results are marked, so that the other computers of the user learn of it.
        const pugi::xml_node lNode = aCall.Request.child("results");
        const QString lName = ChildText(lNode, "username").toLower();
        SubjectUser(aCall, lName);
        const qint64 lUpTo = ChildText(lNode, "localtimeto").toLongLong();
        const bool lWithAssigned = ChildText(lNode, "includeassignedcourseresults") == "true";
        const qint64 lStamp = NewStamp(lAccount);
        for (tResult& lResult : lAccount.Results[lName.isEmpty() ? aCall.Username : lName]) {
            if (lResult.Localtime <= lUpTo && !lResult.Inactive && (lWithAssigned || !lResult.Assigned)) {
                lResult.Inactive = true;
                lResult.Stamp = lStamp;
            }
        }
        aCall.Changed = true;
    } else {
        for (const auto lNode : aCall.Request.children("results")) {
            const QString lName = ChildText(lNode, "username").toLower();
            SubjectUser(aCall, lName);
            const qint64 lSince = ChildText(lNode, "servertime").toLongLong();
            aCall.Answer += "<results version=\"1.0\">" + Element("username", lName);
            for (const tResult& lResult : lAccount.Results[lName]) {
                if (lResult.Stamp <= lSince)
                    continue;
                aCall.Answer += "<result>" + Element("localtime", QString::number(lResult.Localtime))
                                + Element("data", lResult.Data) + (lResult.Inactive ? "<state>inactive</state>" : "")
                                + "</result>";
            }
            aCall.Answer += "</results>";
        }
    }
}

void tLocalCloud::tImpl::ServeTutors(tCall& aCall)
{
    tAccount& lAccount = *aCall.Account;
    const pugi::xml_node lNode = aCall.Request.child("tutor");
    const QString lFilename = ChildText(lNode, "filename");
    const auto lTutorElement = [](const tTutor& aTutor, bool aWithData) {
        return "<tutor version=\"1.0\">" + Element("title", aTutor.Title) + Element("filename", aTutor.Filename)
               + Element("author", aTutor.Author) + Element("version", QString::number(aTutor.Version))
               + Element("id", aTutor.ID) + (aWithData ? Element("data", aTutor.Data) : QByteArray()) + "</tutor>";
    };
    if (aCall.Method == "listtutors") {
        for (const auto& [lKey, lTutor] : lAccount.Tutors)
            aCall.Answer += lTutorElement(lTutor, false);
        return;
    }
    const auto lFound = lAccount.Tutors.find(lFilename.toLower());
    if (aCall.Method == "posttutor") {
        RequireTeacher(aCall);
        if (lFilename.isEmpty() || lFilename.contains('/') || lFilename.contains('\\'))
            throw tRefusal{"150", "Invalid file name", lFilename};
        int lVersion = 1;
        if (lFound != lAccount.Tutors.end()) {
            if (lNode.attribute("allowoverwrite").as_string() != std::string("true"))
                throw tRefusal{"401", "Tutor already exists", lFound->second.Filename};
            lVersion = lFound->second.Version + 1;
            lAccount.Tutors.erase(lFound);
        }
        lAccount.Tutors[lFilename.toLower()] = {lFilename,
                                                ChildText(lNode, "title"),
                                                ChildText(lNode, "author"),
                                                ChildText(lNode, "id"),
                                                lVersion,
                                                ChildText(lNode, "data").remove('\r').remove('\n')};
        aCall.Changed = true;
        return;
    }
    if (lFound == lAccount.Tutors.end())
        throw tRefusal{"400", "Tutor not found", lFilename};
    if (aCall.Method == "gettutor") {
        aCall.Answer = lTutorElement(lFound->second, true);
    } else {
        RequireTeacher(aCall);
        lAccount.Tutors.erase(lFound);
        aCall.Changed = true;
    }
}

void tLocalCloud::tImpl::ServeClasses(tCall& aCall)
{
    tAccount& lAccount = *aCall.Account;
    const pugi::xml_node lNode = aCall.Request.child("class");
    if (aCall.Method == "listclasses") {
        for (const auto& [lID, lClass] : lAccount.Classes) {
            if (aCall.IsTeacher() || lClass.Members.contains(aCall.Username))
                aCall.Answer += ClassElement(lID, lClass);
        }
        return;
    }
    RequireTeacher(aCall);
    if (aCall.Method == "createclass") {
        const QString lTitle = ChildText(lNode, "title").trimmed();
        if (lTitle.isEmpty())
            throw tRefusal{"150", "No class title", {}};
        for (const auto& [lID, lClass] : lAccount.Classes) {
            if (lClass.Title == lTitle)
                throw tRefusal{"201", "Class exists", lTitle};
        }
        const int lID = static_cast<int>(lAccount.NextID++);
        lAccount.Classes[lID].Title = lTitle;
        aCall.Answer = ClassElement(lID, lAccount.Classes[lID]);
        aCall.Changed = true;
        return;
    }
    const QString lIDText = ChildText(lNode, "id");
    const auto lFound = lAccount.Classes.find(lIDText.toInt());
    if (lFound == lAccount.Classes.end())
        throw tRefusal{"200", "Class not found", lIDText};
    if (aCall.Method == "editclass") {
        lFound->second.Title = ChildText(lNode, "title");
        if (ApiVersion == "1.1")
            lFound->second.Course = ChildText(lNode, "courseTeacherQueue");
        aCall.Answer = ClassElement(lFound->first, lFound->second);
    } else {
        lAccount.Classes.erase(lFound);
    }
    aCall.Changed = true;
}

void tLocalCloud::tImpl::ServeAssets(tCall& aCall)
{
    tAccount& lAccount = *aCall.Account;
    const auto lScopeElement = [](const tAsset& aAsset) {
        const QByteArray lClass =
            aAsset.Scope == "CLASS" ? " classid=\"" + QByteArray::number(aAsset.ClassID) + '"' : QByteArray();
        return "<scope" + lClass + '>' + Esc(aAsset.Scope) + "</scope>";
    };
    const auto lAssetElement = [&](const QString& aID, const tAsset& aAsset) {
        return "<asset>" + Element("id", aID) + Element("type", aAsset.Type) + lScopeElement(aAsset)
               + Element("version", QString::number(aAsset.Version)) + Element("name", aAsset.Name)
               + Element("data", aAsset.Data) + "</asset>";
    };
    if (aCall.Method == "listassets") {
        // Per type, the ids and versions of each scope.
        for (const auto lTypeNode : aCall.Request.children("assettype")) {
            const QString lType = Text(lTypeNode);
            std::map<QString, QByteArray> lGroups;
            for (const auto& [lID, lAsset] : lAccount.Assets) {
                if (lAsset.Type != lType || !MaySee(aCall, lAsset))
                    continue;
                const QByteArray lClass =
                    lAsset.Scope == "CLASS" ? " classid=\"" + QByteArray::number(lAsset.ClassID) + '"' : QByteArray();
                lGroups[lAsset.Scope] +=
                    "<id v=\"" + QByteArray::number(lAsset.Version) + '"' + lClass + '>' + Esc(lID) + "</id>";
            }
            aCall.Answer += "<assets type=\"" + Esc(lType) + "\">";
            for (const auto& [lScope, lIDs] : lGroups)
                aCall.Answer += "<assetgroup scope=\"" + Esc(lScope) + "\">" + lIDs + "</assetgroup>";
            aCall.Answer += "</assets>";
        }
        return;
    }
    if (aCall.Method == "getassets") {
        aCall.Answer = "<assets>";
        for (const auto lIDNode : aCall.Request.child("assets").children("id")) {
            const auto lFound = lAccount.Assets.find(Text(lIDNode));
            if (lFound == lAccount.Assets.end() || !MaySee(aCall, lFound->second))
                throw tRefusal{"150", "Asset not found", Text(lIDNode)};
            aCall.Answer += lAssetElement(lFound->first, lFound->second);
        }
        aCall.Answer += "</assets>";
        return;
    }
    const pugi::xml_node lNode = aCall.Request.child("asset");
    const QString lType = ChildText(lNode, "type");
    const QString lScope = ChildText(lNode, "scope");
    if (aCall.Method == "createasset") {
        tAsset lAsset{lType,
                      lScope,
                      -1,
                      aCall.Username,
                      ChildText(lNode, "name"),
                      ChildText(lNode, "data").remove('\r').remove('\n'),
                      1};
        if (lType.isEmpty() || (lScope != "ACCOUNT" && lScope != "CLASS" && lScope != "USER" && lScope != "GLOBAL"))
            throw tRefusal{"150", "Invalid asset", lType};
        RequireMayChange(aCall, lAsset);
        if (lScope == "CLASS") {
            lAsset.ClassID = lNode.child("scope").attribute("classid").as_int(-1);
            if (!lAccount.Classes.contains(lAsset.ClassID))
                throw tRefusal{"200", "Class not found", QString::number(lAsset.ClassID)};
        }
        const QString lID = QString::number(lAccount.NextID++);
        lAccount.Assets[lID] = lAsset;
        aCall.Answer = lAssetElement(lID, lAsset);
        aCall.Changed = true;
        return;
    }
    // An asset is named by its id, type and scope together.
    const auto lFound = lAccount.Assets.find(ChildText(lNode, "id"));
    if (lFound == lAccount.Assets.end() || lFound->second.Type != lType || lFound->second.Scope != lScope
        || !MaySee(aCall, lFound->second))
        throw tRefusal{"150", "Asset not found", ChildText(lNode, "id")};
    RequireMayChange(aCall, lFound->second);
    if (aCall.Method == "editasset") {
        lFound->second.Name = ChildText(lNode, "name");
        lFound->second.Data = ChildText(lNode, "data").remove('\r').remove('\n');
        ++lFound->second.Version;
    } else {
        lAccount.Assets.erase(lFound);
    }
    aCall.Changed = true;
}

void tLocalCloud::tImpl::ServeAssignments(tCall& aCall)
{
    RequireApi12(aCall);
    tAccount& lAccount = *aCall.Account;
    if (aCall.Method == "listassignments") {
        aCall.Answer = "<assignments>";
        for (const auto& [lID, lAttributes] : lAccount.Assignments) {
            if (aCall.IsTeacher() || IsForUser(lAccount, lAttributes, aCall.Username))
                aCall.Answer += AssignmentElement(lAttributes);
        }
        aCall.Answer += "</assignments>";
        return;
    }
    RequireTeacher(aCall);
    const pugi::xml_node lNode = aCall.Request.child("assignment");
    if (aCall.Method == "addassignment") {
        const qint64 lID = lAccount.NextID++;
        std::map<QString, QString> lAttributes{{"id", QString::number(lID)},
                                               {"assignedtime", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        ReadAssignment(aCall, lNode, lAttributes);
        lAccount.Assignments[lID] = lAttributes;
        aCall.Answer = AssignmentElement(lAttributes);
        aCall.Changed = true;
        return;
    }
    const QString lIDText = lNode.attribute("id").as_string();
    const auto lFound = lAccount.Assignments.find(lIDText.toLongLong());
    if (lFound == lAccount.Assignments.end())
        throw tRefusal{"150", "Assignment not found", lIDText};
    if (aCall.Method == "editassignment")
        ReadAssignment(aCall, lNode, lFound->second);
    else
        lAccount.Assignments.erase(lFound);
    aCall.Changed = true;
}

std::pair<int, QByteArray> tLocalCloud::tImpl::Answer(const QByteArray& aBody)
{
    pugi::xml_document lDocument;
    tCall lCall;
    QByteArray lVersion = ApiVersion.toUtf8();
    const tFolderLock lFolder(Folder);
    LoadAll();
    try {
        if (!lDocument.load_buffer(aBody.constData(), aBody.size()))
            throw tRefusal{"150", "The request is no XML", {}};
        lCall.Request = lDocument.child("request");
        lCall.Method = QString::fromUtf8(lCall.Request.attribute("method").value());
        lCall.AccountName = QString::fromUtf8(lCall.Request.attribute("account").value()).toLower();
        lCall.Username = QString::fromUtf8(lCall.Request.attribute("username").value()).trimmed().toLower();
        const QString lAsked = QString::fromUtf8(lCall.Request.attribute("apiversion").value());
        if (!lAsked.isEmpty() && lAsked != "1.1" && lAsked != "1.2")
            throw tRefusal{"502", "API invalid", lAsked};
        Authenticate(lCall);
        Serve(lCall);
        if (lCall.Changed)
            Store(lCall.AccountName);
        const qint64 lStamp = lCall.Account->LastStamp > 0 ? lCall.Account->LastStamp : NewStamp(*lCall.Account);
        return {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response status=\"ok\" datetime=\""
                         + QByteArray::number(lStamp) + "\" apiversion=\"" + lVersion + "\">" + lCall.Answer
                         + "</response>"};
    } catch (const tRefusal& aRefusal) {
        LoadAll();  // a refused request leaves nothing behind
        return {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response status=\"error\" datetime=\"0\" "
                     "apiversion=\""
                         + lVersion + "\" code=\"" + aRefusal.Code + "\" message=\"" + Esc(aRefusal.Message) + "\">"
                         + (aRefusal.Additional.isEmpty() ? QByteArray() : Element("additional", aRefusal.Additional))
                         + "</response>"};
    }
}

bool tLocalCloud::tImpl::TakeScript(const QString& aTarget, int& aStatus, QByteArray& aBody)
{
    for (auto lScript = Scripts.begin(); lScript != Scripts.end(); ++lScript) {
        if (lScript->Target != aTarget)
            continue;
        if (lScript->Skip > 0) {
            --lScript->Skip;
            return false;
        }
        aStatus = lScript->HttpStatus;
        aBody = lScript->Body;
        Scripts.erase(lScript);
        return true;
    }
    return false;
}

void tLocalCloud::tImpl::Arrived(const tRequest& aRequest, std::unique_lock<std::mutex>& aLock)
{
    if (OnRequest)
        OnRequest(aRequest);
    if (!Stalled.contains(aRequest.Target))
        return;
    const int lArrival = StalledArrivals[aRequest.Target]++;
    StallEnded.wait(aLock, [&] {
        return Stopping || !Stalled.contains(aRequest.Target) || lArrival < StalledReleased[aRequest.Target];
    });
}

tLocalCloud::tLocalCloud(QString aFolder) : fImpl(std::make_unique<tImpl>())
{
    fImpl->Folder = std::move(aFolder);
    if (!QDir().mkpath(fImpl->Folder))
        throw Failure("Cannot make the folder " + fImpl->Folder);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
}

tLocalCloud::~tLocalCloud()
{
    Stop();
}

int tLocalCloud::Start(int aPort)
{
    Stop();
    {
        const std::scoped_lock lLock(fImpl->Mutex);
        const tFolderLock lFolder(fImpl->Folder);
        fImpl->LoadAll();
        fImpl->Stopping = false;
    }
    auto lServer = std::make_unique<httplib::Server>();
    // An idle connection is let go soon, so that stopping does not wait long for it.
    lServer->set_keep_alive_timeout(1);
    tImpl& lImpl = *fImpl;
    lServer->Post(R"(/api/[0-9.]+)", [&lImpl](const httplib::Request& aRequest, httplib::Response& aResponse) {
        const QByteArray lBody = QByteArray::fromStdString(aRequest.body);
        pugi::xml_document lDocument;
        lDocument.load_buffer(lBody.constData(), lBody.size());
        const QString lMethod = QString::fromUtf8(lDocument.child("request").attribute("method").value());
        std::unique_lock lLock(lImpl.Mutex);
        lImpl.Arrived({lMethod, lBody, {}}, lLock);
        int lStatus = 200;
        QByteArray lAnswer;
        if (!lImpl.TakeScript(lMethod, lStatus, lAnswer))
            std::tie(lStatus, lAnswer) = lImpl.Answer(lBody);
        aResponse.status = lStatus;
        aResponse.set_content(lAnswer.toStdString(), "text/xml; charset=utf-8");
    });
    const auto lPlain = [&lImpl](const httplib::Request& aRequest, httplib::Response& aResponse) {
        const QString lPath = QString::fromStdString(aRequest.path);
        const QByteArray lTarget = QByteArray::fromStdString(aRequest.target);
        const qsizetype lQuery = lTarget.indexOf('?');
        std::unique_lock lLock(lImpl.Mutex);
        lImpl.Arrived(
            {lPath, QByteArray::fromStdString(aRequest.body), lQuery < 0 ? QByteArray() : lTarget.mid(lQuery + 1)},
            lLock);
        int lStatus = 200;
        QByteArray lAnswer;
        if (!lImpl.TakeScript(lPath, lStatus, lAnswer)) {
            if (lPath.startsWith("/download/") && lImpl.TextFiles.contains(lPath.mid(10)))
                lAnswer = lImpl.TextFiles[lPath.mid(10)];
            else if (lPath != "/g/collect")
                lStatus = 404;
        }
        aResponse.status = lStatus;
        aResponse.set_content(lAnswer.toStdString(), "text/plain; charset=utf-8");
    };
    lServer->Post(R"(/(g/collect|download/.+))", lPlain);
    lServer->Get(R"(/download/.+)", lPlain);
    const int lPort = aPort == 0                                  ? lServer->bind_to_any_port("127.0.0.1")
                      : lServer->bind_to_port("127.0.0.1", aPort) ? aPort
                                                                  : -1;
    if (lPort < 0)
        return -1;
    fImpl->Server = std::move(lServer);
    fImpl->Thread = std::thread([lServer = fImpl->Server.get()] { lServer->listen_after_bind(); });
    while (!fImpl->Server->is_running())
        std::this_thread::yield();
    return lPort;
}

void tLocalCloud::Stop()
{
    if (!fImpl->Server)
        return;
    {
        const std::scoped_lock lLock(fImpl->Mutex);
        fImpl->Stopping = true;
    }
    fImpl->StallEnded.notify_all();
    fImpl->Server->stop();
    fImpl->Thread.join();
    fImpl->Server.reset();
}

void tLocalCloud::AddAccount(const QString& aAccount, const QString& aTitle)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
    const QString lName = aAccount.toLower();
    if (lName.isEmpty() || lName.contains(QRegularExpression("[^a-z0-9_-]")))
        throw Failure("An account name has letters, digits, '_' and '-' only: " + aAccount);
    fImpl->Accounts[lName].Title = aTitle;
    fImpl->Store(lName);
}

void tLocalCloud::AddUser(const QString& aAccount, const QString& aUsername, const QString& aFullName,
                          const QString& aPassword, int aAccess)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
    if (aPassword.trimmed().isEmpty() || aUsername.trimmed().isEmpty())
        throw Failure("A user needs a name and a password");
    tAccount& lAccount = fImpl->AccountOf(aAccount.toLower());
    tUser& lUser = lAccount.Users[aUsername.trimmed().toLower()];
    lUser.FullName = aFullName;
    lUser.Salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    lUser.PasswordHash = HashPassword(lUser.Salt, aPassword.trimmed());
    lUser.Access = aAccess >= cTeacher ? cTeacher : cStudent;
    lUser.Active = true;
    lUser.Modified = tImpl::NewStamp(lAccount);
    fImpl->Store(aAccount.toLower());
}

void tLocalCloud::DeleteUser(const QString& aAccount, const QString& aUsername)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
    tAccount& lAccount = fImpl->AccountOf(aAccount.toLower());
    const auto lUser = lAccount.Users.find(aUsername.toLower());
    if (lUser == lAccount.Users.end())
        throw Failure("No user " + aUsername);
    lUser->second.Active = false;
    lUser->second.Modified = tImpl::NewStamp(lAccount);
    fImpl->Store(aAccount.toLower());
}

int tLocalCloud::AddClass(const QString& aAccount, const QString& aTitle)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
    tAccount& lAccount = fImpl->AccountOf(aAccount.toLower());
    const int lID = static_cast<int>(lAccount.NextID++);
    lAccount.Classes[lID].Title = aTitle;
    fImpl->Store(aAccount.toLower());
    return lID;
}

void tLocalCloud::Enroll(const QString& aAccount, const QString& aUsername, int aClassID)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    const tFolderLock lFolder(fImpl->Folder);
    fImpl->LoadAll();
    tAccount& lAccount = fImpl->AccountOf(aAccount.toLower());
    const auto lUser = lAccount.Users.find(aUsername.toLower());
    if (lUser == lAccount.Users.end() || !lAccount.Classes.contains(aClassID))
        throw Failure("No such user or class");
    lAccount.Classes[aClassID].Members.insert(aUsername.toLower());
    // The student's profile names the class now.
    lUser->second.Modified = tImpl::NewStamp(lAccount);
    fImpl->Store(aAccount.toLower());
}

void tLocalCloud::SetApiVersion(const QString& aVersion)
{
    if (aVersion != "1.1" && aVersion != "1.2")
        throw Failure("The service speaks 1.1 and 1.2, not " + aVersion);
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->ApiVersion = aVersion;
}

void tLocalCloud::SetPageSize(int aUsers)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->PageSize = std::max(1, aUsers);
}

void tLocalCloud::PublishTextFile(const QString& aName, const QByteArray& aContent)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->TextFiles[aName] = aContent;
}

void tLocalCloud::SetOnRequest(std::function<void(const tRequest& aRequest)> aOnRequest)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->OnRequest = std::move(aOnRequest);
}

void tLocalCloud::ScriptAnswer(const QString& aTarget, int aHttpStatus, const QByteArray& aBody, int aSkip)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->Scripts.push_back({aTarget, aSkip, aHttpStatus, aBody});
}

void tLocalCloud::Stall(const QString& aTarget)
{
    const std::scoped_lock lLock(fImpl->Mutex);
    fImpl->Stalled.insert(aTarget);
}

void tLocalCloud::Release()
{
    {
        const std::scoped_lock lLock(fImpl->Mutex);
        fImpl->Stalled.clear();
        fImpl->StalledArrivals.clear();
        fImpl->StalledReleased.clear();
    }
    fImpl->StallEnded.notify_all();
}

void tLocalCloud::ReleaseOldest(const QString& aTarget)
{
    {
        const std::scoped_lock lLock(fImpl->Mutex);
        ++fImpl->StalledReleased[aTarget];
    }
    fImpl->StallEnded.notify_all();
}
