#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

/// A small stand-in for the cloud service, for development and tests. It listens on 127.0.0.1 only, answers the
/// program's XML requests on "/api/<version>", takes analytics hits on "/g/collect" and serves text files from
/// "/download/". Every request is checked against the account, user name and password that it carries, and against
/// the user's access. Its state lies in one file per account in its folder, so it survives a restart; each request
/// reads the folder afresh, so that what its administrator changes from the command line meanwhile counts at once.
///
/// Accounts, users, classes and enrolments are made by its administrator: there are no built-in ones, and no built-in
/// password. Users are "student" (access 1) or "teacher" (access 2); teachers make and delete students, and only the
/// administrator makes and deletes teachers.
class tLocalCloud {
public:
    /// A request as it arrived: the method ("getuser") or, for anything else, the path.
    struct tRequest {
        QString Target;
        QByteArray Body;
        QByteArray Query;  ///< as it was sent, without "?"
    };

    /// Loads what the folder holds. Throws `std::runtime_error` when that cannot be read.
    explicit tLocalCloud(QString aFolder);
    ~tLocalCloud();
    tLocalCloud(const tLocalCloud&) = delete;
    tLocalCloud& operator=(const tLocalCloud&) = delete;

    /// Listens on that port of 127.0.0.1, or on a free one for 0, after reading the folder again. Answers the port, or
    /// -1 when it cannot listen.
    int Start(int aPort = 0);
    /// Stops listening and lets stalled requests go. What was stored stays.
    void Stop();

    // Administration; each change is stored at once. They throw `std::runtime_error` on a wrong argument.
    void AddAccount(const QString& aAccount, const QString& aTitle);
    /// Replaces the password of a user who exists, and brings a deleted one back.
    void AddUser(const QString& aAccount, const QString& aUsername, const QString& aFullName, const QString& aPassword,
                 int aAccess);
    void DeleteUser(const QString& aAccount, const QString& aUsername);
    int AddClass(const QString& aAccount, const QString& aTitle);
    void Enroll(const QString& aAccount, const QString& aUsername, int aClassID);
    /// "1.1" or "1.2", for every account.
    void SetApiVersion(const QString& aVersion);
    /// Users on one page of "listusers".
    void SetPageSize(int aUsers);
    /// For "/download/<name>".
    void PublishTextFile(const QString& aName, const QByteArray& aContent);

    // For tests.
    /// Called for each request as it arrives, on a thread of the server.
    void SetOnRequest(std::function<void(const tRequest& aRequest)> aOnRequest);
    /// Answers the next request to that target itself, after aSkip others have passed; the state does not see it.
    void ScriptAnswer(const QString& aTarget, int aHttpStatus, const QByteArray& aBody, int aSkip = 0);
    /// Holds requests to the target without an answer until `Release`.
    void Stall(const QString& aTarget);
    void Release();
    /// Lets the earliest held request to the target go on, and holds the others.
    void ReleaseOldest(const QString& aTarget);

private:
    struct tImpl;
    std::unique_ptr<tImpl> fImpl;
};
