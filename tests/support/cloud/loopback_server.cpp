#include "support/cloud/loopback_server.h"

#include "support/foundation/test_environment.h"

#include <httplib.h>

#include <QUrl>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

struct tLoopbackServer::tState {
    struct tAnswer {
        QByteArray Body;
        int Status = 200;
    };

    httplib::Server Server;
    int Port = 0;
    std::thread Thread;

    mutable std::mutex Mutex;
    std::condition_variable Released;
    std::map<QString, tAnswer> Answers;
    std::set<QString> Stalled;
    bool Stopping = false;
    QList<tRequest> Requests;

    void Serve(const httplib::Request& aRequest, httplib::Response& aResponse)
    {
        const QString lPath = QString::fromStdString(aRequest.path);
        const QString lTarget = QString::fromStdString(aRequest.target);
        std::unique_lock lLock(Mutex);
        Requests.append({lPath, lTarget.section('?', 1), QByteArray::fromStdString(aRequest.body),
                         QString::fromStdString(aRequest.get_header_value("User-Agent")),
                         QString::fromStdString(aRequest.get_header_value("Content-Type"))});
        Released.wait(lLock, [&] { return Stopping || !Stalled.contains(lPath); });
        const tAnswer lAnswer = Answers.contains(lPath) ? Answers[lPath] : tAnswer{};
        aResponse.status = lAnswer.Status;
        aResponse.set_content(lAnswer.Body.toStdString(), "text/plain");
    }
};

tLoopbackServer::tLoopbackServer() : fState(std::make_unique<tState>())
{
    fState->Server.Post(".*", [this](const httplib::Request& aRequest, httplib::Response& aResponse) {
        fState->Serve(aRequest, aResponse);
    });
    fState->Port = fState->Server.bind_to_any_port("127.0.0.1");
    fState->Thread = std::thread([this] { fState->Server.listen_after_bind(); });
    // Stopping a server that is not yet listening would not stop it.
    while (!fState->Server.is_running())
        std::this_thread::yield();
}

tLoopbackServer::~tLoopbackServer()
{
    {
        const std::scoped_lock lLock(fState->Mutex);
        fState->Stopping = true;
    }
    fState->Released.notify_all();
    fState->Server.stop();
    fState->Thread.join();
}

QString tLoopbackServer::Address(const QString& aPath) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(fState->Port) + aPath;
}

void tLoopbackServer::Answer(const QString& aPath, const QByteArray& aBody, int aStatus)
{
    const std::scoped_lock lLock(fState->Mutex);
    fState->Answers[aPath] = {aBody, aStatus};
}

void tLoopbackServer::Stall(const QString& aPath)
{
    const std::scoped_lock lLock(fState->Mutex);
    fState->Stalled.insert(aPath);
}

void tLoopbackServer::Release()
{
    {
        const std::scoped_lock lLock(fState->Mutex);
        fState->Stalled.clear();
    }
    fState->Released.notify_all();
}

QList<tLoopbackServer::tRequest> tLoopbackServer::Requests() const
{
    const std::scoped_lock lLock(fState->Mutex);
    return fState->Requests;
}

int tLoopbackServer::RequestCount(const QString& aPath) const
{
    const std::scoped_lock lLock(fState->Mutex);
    return static_cast<int>(std::ranges::count_if(
        fState->Requests, [&](const tRequest& aRequest) { return aPath.isEmpty() || aRequest.Path == aPath; }));
}

bool tLoopbackServer::AwaitRequests(int aCount, const QString& aPath) const
{
    return TestClock().AwaitThreads([&] { return RequestCount(aPath) >= aCount; });
}
