#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

/// A data file that no other running copy of the program can read or change while this object lives.
class tLockedFile {
public:
    tLockedFile(std::unique_ptr<QLockFile> aLock, QString aFileName, QString aErrorText, QByteArray aContent);
    ~tLockedFile();

    /// What the file holds.
    const QByteArray& Content() const { return fContent; }

    /// Gives the file a new content in one step. On failure the file stays as it was and the user is alerted with the
    /// error text that it was opened with.
    [[nodiscard]] bool Replace(const QByteArray& aContent);

private:
    std::unique_ptr<QLockFile> fLock;
    QString fFileName;
    QString fErrorText;
    QByteArray fContent;
};

/// Access to the data files that several running copies of the program share. The lock is the file "<name>.lock"; it is
/// tried 10 times, 200 ms apart, and events are handled in between. It is not re-entrant. Main thread only.
class tSharedFiles {
public:
    tSharedFiles() = delete;

    /// The lock alone, for a file that a library reads and writes; null when it cannot be taken. Shows nothing.
    static std::unique_ptr<QLockFile> Lock(const QString& aFileName);

    /// The file's content, read under its lock (without one in a read-only folder). Nothing when the file is missing,
    /// unless aAutoCreate can create it, or when it stays locked or cannot be read. Shows nothing.
    static std::optional<QByteArray> OpenForRead(const QString& aFileName, bool aAutoCreate = false);

    /// Locks the file for a change, creating it when it is missing, and reads it. On failure the user is alerted with
    /// aErrorText and the answer is null.
    static std::unique_ptr<tLockedFile> OpenForWrite(const QString& aFileName, const QString& aErrorText);

    /// Replaces the whole file under its lock. On failure the old file stays and the user is alerted with aErrorText.
    [[nodiscard]] static bool Save(const QString& aFileName, const QString& aErrorText, const QByteArray& aContent);
    /// Adds to the end of the file under its lock, without reading it; a missing file is created. On failure what was
    /// written is taken back and the user is alerted with aErrorText.
    [[nodiscard]] static bool Append(const QString& aFileName, const QString& aErrorText, const QByteArray& aBytes);

    /// The bytes as an encrypted container (see container.h). A failure is reported and gives nothing.
    static std::optional<QByteArray> Encrypt(QByteArrayView aPlain);
};
