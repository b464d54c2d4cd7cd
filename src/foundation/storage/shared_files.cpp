#include "foundation/storage/shared_files.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/container.h"
#include "foundation/storage/os_files.h"
#include "foundation/strings.h"
#include "foundation/text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

constexpr int cLockAttempts = 10;
constexpr int cLockPauseMs = 200;

/// A live holder writes its name into the lock file as soon as it has created it. A file that has stayed without a
/// name for this long belongs to a copy that was killed in between, and would otherwise hold the lock for ever.
constexpr qint64 cNamelessLockAgeMs = 1000;

bool IsNamelessAndOld(const QLockFile& aLock, const QString& aLockFileName)
{
    qint64 lPid = 0;
    QString lHost;
    QString lApplication;
    if (aLock.getLockInfo(&lPid, &lHost, &lApplication))
        return false;
    // The file system stamps the file in real time, whatever clock the program runs on.
    const QDateTime lModified = QFileInfo(aLockFileName).lastModified();
    return lModified.isValid() && lModified.msecsTo(QDateTime::currentDateTime()) > cNamelessLockAgeMs;
}

/// The lock's error() tells whether it was taken.
std::unique_ptr<QLockFile> TryToLock(const QString& aFileName)
{
    const QString lLockFileName = aFileName + ".lock";
    auto lLock = std::make_unique<QLockFile>(lLockFileName);
    lLock->setStaleLockTime(0);  // only the death of its holder makes a lock stale, never its age
    for (int lAttempt = 1; !lLock->tryLock(0); ++lAttempt) {
        if (lLock->error() != QLockFile::LockFailedError || lAttempt == cLockAttempts)
            break;
        if (IsNamelessAndOld(*lLock, lLockFileName))
            lLock->removeStaleLockFile();
        else
            Clock().Wait(cLockPauseMs);
    }
    return lLock;
}

void AlertWriteFailure(const QString& aErrorText, const QString& aReason, const QString& aFileName)
{
    OSShowMessageStr(tOSMessageType::omtAlert, aErrorText + cCrLf, aReason + cCrLf + aFileName);
}

std::unique_ptr<QLockFile> LockForWrite(const QString& aFileName, const QString& aErrorText)
{
    auto lLock = aFileName.isEmpty() ? nullptr : TryToLock(aFileName);
    if (lLock && lLock->isLocked())
        return lLock;
    const bool lInUse = lLock && lLock->error() == QLockFile::LockFailedError;
    AlertWriteFailure(aErrorText, ProgStr(lInUse ? str::FileInUse : str::FolderNotWritable), aFileName);
    return nullptr;
}

}  // namespace

tLockedFile::tLockedFile(std::unique_ptr<QLockFile> aLock, QString aFileName, QString aErrorText, QByteArray aContent)
    : fLock(std::move(aLock)), fFileName(std::move(aFileName)), fErrorText(std::move(aErrorText)),
      fContent(std::move(aContent))
{
}

tLockedFile::~tLockedFile() = default;

bool tLockedFile::Replace(const QByteArray& aContent)
{
    if (QString lReason; !SafeReplaceFile(fFileName, aContent, &lReason)) {
        AlertWriteFailure(fErrorText, lReason, fFileName);
        return false;
    }
    fContent = aContent;
    return true;
}

std::unique_ptr<QLockFile> tSharedFiles::Lock(const QString& aFileName)
{
    auto lLock = aFileName.isEmpty() ? nullptr : TryToLock(aFileName);
    return lLock && lLock->isLocked() ? std::move(lLock) : nullptr;
}

std::optional<QByteArray> tSharedFiles::OpenForRead(const QString& aFileName, bool aAutoCreate)
{
    if (!(aAutoCreate ? OSCreateEmptyFile(aFileName) : OSFileExists(aFileName)))
        return std::nullopt;
    const auto lLock = TryToLock(aFileName);
    if (lLock->error() == QLockFile::LockFailedError)
        return std::nullopt;
    return OSReadFile(aFileName);
}

std::unique_ptr<tLockedFile> tSharedFiles::OpenForWrite(const QString& aFileName, const QString& aErrorText)
{
    auto lLock = LockForWrite(aFileName, aErrorText);
    if (!lLock)
        return nullptr;
    OSCreateEmptyFile(aFileName);
    QString lReason;
    const auto lContent = OSReadFile(aFileName, &lReason);
    if (!lContent) {
        AlertWriteFailure(aErrorText, lReason, aFileName);
        return nullptr;
    }
    return std::make_unique<tLockedFile>(std::move(lLock), aFileName, aErrorText, *lContent);
}

bool tSharedFiles::Save(const QString& aFileName, const QString& aErrorText, const QByteArray& aContent)
{
    auto lLock = LockForWrite(aFileName, aErrorText);
    return lLock && tLockedFile(std::move(lLock), aFileName, aErrorText, {}).Replace(aContent);
}

bool tSharedFiles::Append(const QString& aFileName, const QString& aErrorText, const QByteArray& aBytes)
{
    const auto lLock = LockForWrite(aFileName, aErrorText);
    if (!lLock)
        return false;
    QFile lFile(aFileName);
    const bool lOpened = lFile.open(QIODevice::Append | QIODevice::Unbuffered);
    const qint64 lSizeBefore = lFile.size();
    if (lOpened && lFile.write(aBytes) == aBytes.size())
        return true;
    const QString lReason = lFile.errorString();
    if (lOpened)
        lFile.resize(lSizeBefore);
    AlertWriteFailure(aErrorText, lReason, aFileName);
    return false;
}

std::optional<QByteArray> tSharedFiles::Encrypt(QByteArrayView aPlain)
{
    auto lContainer = EncryptContainer(aPlain);
    if (!lContainer)
        OSShowMessageExc(tOSMessageType::omtException, "tSharedFiles.Encrypt",
                         eError("The setting ContainerKey is malformed, or the data is too large"));
    return lContainer;
}
