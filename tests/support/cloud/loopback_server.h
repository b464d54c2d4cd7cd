#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

/// A small HTTP server on 127.0.0.1, on a thread of its own. Every POST is answered, by default with 200 and an empty
/// body; what arrives is recorded.
class tLoopbackServer {
public:
    struct tRequest {
        QString Path;
        QString Query;  ///< as it was sent, still encoded
        QByteArray Body;
        QString UserAgent;
        QString ContentType;
    };

    tLoopbackServer();
    ~tLoopbackServer();
    Q_DISABLE_COPY_MOVE(tLoopbackServer)

    /// "http://127.0.0.1:<port>", followed by aPath.
    QString Address(const QString& aPath = {}) const;

    /// How requests to that path are answered from now on.
    void Answer(const QString& aPath, const QByteArray& aBody, int aStatus = 200);
    /// Requests to that path get no answer until `Release`.
    void Stall(const QString& aPath);
    void Release();

    QList<tRequest> Requests() const;
    int RequestCount(const QString& aPath = {}) const;
    /// Handles the test clock's events, without moving it, until that many requests to the path have arrived.
    bool AwaitRequests(int aCount, const QString& aPath = {}) const;

private:
    struct tState;
    std::unique_ptr<tState> fState;
};
