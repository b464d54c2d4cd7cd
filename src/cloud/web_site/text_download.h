#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class tAsyncHTTPSend;

/// The download of one UTF-8 text file. It begins at once, and is abandoned with the object, which either handler may
/// destroy. With an empty address, or when the pool is full, there is no download and neither handler is called.
class tHTTPGetTextFile {
public:
    using tOnSuccess = std::function<void(const QStringList& aLines)>;

    /// An empty file counts as a failure.
    tHTTPGetTextFile(const QString& aURL, tOnSuccess aOnSuccess, std::function<void()> aOnFailure, int aRequestType);
    ~tHTTPGetTextFile();
    Q_DISABLE_COPY_MOVE(tHTTPGetTextFile)

    /// Until a handler is called, or somebody cancels the request.
    bool IsUnderWay() const;

private:
    std::weak_ptr<tAsyncHTTPSend> fAsyncSend;
};
