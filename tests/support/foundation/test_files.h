#pragma once

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

/// Writes a file, and its folders when they are missing. Answers aFileName.
QString WriteTestFile(const QString& aFileName, const QByteArray& aContent = {});

/// The file's content; empty when it is missing.
QByteArray ReadTestFile(const QString& aFileName);

/// While it lives, no file can grow beyond that many bytes: a full disk, which also stops a test that runs as root.
/// Lock files need about 150 bytes. Make assertions afterwards, since the test's own output may go to a file.
class tFullDisk {
public:
    explicit tFullDisk(int aMaxFileSize);
    ~tFullDisk();
    Q_DISABLE_COPY_MOVE(tFullDisk)

private:
    rlimit fPreviousLimit{};
};
