#pragma once

#include "cloud/protocol/web_defs.h"
#include "foundation/basic_defs.h"
#include "users/accounts/user_defs.h"

#include <QByteArrayList>
#include <QStringList>

#include <memory>

/// The local cloud service, running in this process, and `gAsyncHTTPManager` unless that exists.
///
/// The cloud address points to it, and the test clock's waits give it real time to answer. It starts on API 1.2 with
/// one account, a teacher and two students, who are in no class. Everybody has the same password.
///
/// A "target" is a method, such as "getuser", or a path, such as `cAnalyticsPath`.
class tTestCloud {
public:
    static constexpr char cAccount[] = "school";
    static constexpr char cTeacher[] = "tess";
    static constexpr char cStudent[] = "anna";
    static constexpr char cOtherStudent[] = "ben";
    static constexpr char cPassword[] = "Tr1tone&<5th>";
    static constexpr char cAnalyticsPath[] = "/g/collect";

    tTestCloud();
    ~tTestCloud();
    Q_DISABLE_COPY_MOVE(tTestCloud)

    /// "http://127.0.0.1:<port>".
    QString Address() const;
    /// Points the cloud address to the service again: for a test that has moved to another data folder.
    void UseAsCloud() const;
    void UseAsAnalyticsHost() const;
    /// Also makes it the web site, with that file in "/download/".
    void PublishTextFile(const QString& aName, const QByteArray& aContent) const;

    /// Takes the service down, and brings it back at the same address from what it has stored.
    void Stop();
    void Start();

    /// Runs every request in the pool to its end, and those that follow from them. It moves the clock on, so that
    /// their slots are free again.
    static void Settle();

    // What its administrator would do.
    void AddUser(const QString& aUsername, const QString& aFullName, tUserAccess aAccess = tUserAccess::xsStudent);
    void DeleteUser(const QString& aUsername);
    /// Answers its id.
    int AddClass(const QString& aTitle);
    void Enroll(const QString& aUsername, int aClassID);
    void SetApiVersion(tCloudApiVersion aVersion);
    /// Of "listusers".
    void SetPageSize(int aUsers);

    // Scripts. Each serves one request, after aSkip others to that target have passed. The service does not see it.
    void FailNext(const QString& aTarget, tWebConnectResult aResult, const QString& aAdditional = {}, int aSkip = 0);
    void AnswerNext(const QString& aTarget, const QByteArray& aBody, int aHttpStatus = 200, int aSkip = 0);
    /// A successful response with these elements.
    static QByteArray OkResponse(const QByteArray& aElements = {});

    /// Requests to that target get no answer until `Release`.
    void Stall(const QString& aTarget);
    void Release();
    /// Lets the earliest stalled request to the target be answered; the others wait on.
    void ReleaseOldest(const QString& aTarget);
    /// Handles events until that many requests to the target have arrived in all. The clock stands still.
    void AwaitRequests(const QString& aTarget, int aCount = 1) const;

    /// The targets of the requests that have arrived, in order.
    QStringList Targets() const;
    /// The bodies of those to one target.
    QByteArrayList Requests(const QString& aTarget) const;
    /// The query strings of the analytics hits, as they were sent.
    QStringList Hits() const;
    void ForgetRequests();

private:
    struct tState;
    std::unique_ptr<tState> fState;
};
