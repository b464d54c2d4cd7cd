#include "foundation/storage/os_files.h"

#include "foundation/diagnostics.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

void ReportFileFailure(const QString& aContext, const QString& aReason)
{
    OSShowMessageExc(tOSMessageType::omtException, aContext, eError(aReason));
}

qsizetype LastDelimiter(const QString& aPath)
{
    return std::max(aPath.lastIndexOf('/'), aPath.lastIndexOf('\\'));
}

}  // namespace

bool OSFileExists(const QString& aFileName)
{
    return !aFileName.isEmpty() && QFileInfo(aFileName).isFile();
}

bool OSCreateEmptyFile(const QString& aFileName)
{
    if (aFileName.isEmpty())
        return false;
    return QFile(aFileName).open(QIODevice::NewOnly) || OSFileExists(aFileName);
}

std::optional<QByteArray> OSReadFile(const QString& aFileName, QString* aError)
{
    QFile lFile(aFileName);
    if (!aFileName.isEmpty() && lFile.open(QIODevice::ReadOnly)) {
        QByteArray lContent = lFile.readAll();
        if (lFile.error() == QFileDevice::NoError)
            return lContent;
    }
    if (aError)
        *aError = lFile.errorString();
    return std::nullopt;
}

bool SafeReplaceFile(const QString& aFileName, QByteArrayView aContent, QString* aError)
{
    QSaveFile lFile(aFileName);
    // commit() overlooks a failure of its own flush, and would put the truncated file in place.
    if (!aFileName.isEmpty() && lFile.open(QIODevice::WriteOnly)
        && lFile.write(aContent.data(), aContent.size()) == aContent.size() && lFile.flush() && lFile.commit())
        return true;
    if (aError)
        *aError = lFile.errorString();
    return false;
}

bool OSCopyFile(const QString& aSource, const QString& aDestination, bool aFailIfExists)
{
    QString lError = "The file already exists";
    if (!aFailIfExists || !QFileInfo::exists(aDestination)) {
        const auto lContent = OSReadFile(aSource, &lError);
        if (lContent && SafeReplaceFile(aDestination, *lContent, &lError))
            return true;
    }
    ReportFileFailure("OSCopyFile\r\n" + aSource + "\r\n" + aDestination, lError);
    return false;
}

bool OSDeletefiles(const QString& aFolder, const QString& aMask, bool aRecurse)
{
    QStringList lFailures;
    for (const QString& lFileName : OSFindFiles(aFolder, aMask, aRecurse)) {
        if (QFile lFile(lFileName); !lFile.remove())
            lFailures << lFileName + ": " + lFile.errorString();
    }
    if (!lFailures.isEmpty())
        ReportFileFailure("OSDeletefiles", lFailures.first());
    return !aFolder.isEmpty() && lFailures.isEmpty();
}

QStringList OSListFiles(const QString& aPattern, bool aKeepExtension)
{
    QStringList lNames;
    for (const QString& lPath : OSFindFiles(ExtractFilePath(aPattern), ExtractFileName(aPattern))) {
        const QString lName = QFileInfo(lPath).fileName();
        lNames << (aKeepExtension ? lName : OSRemoveExtension(lName));
    }
    lNames.sort();
    return lNames;
}

QStringList OSFindFiles(const QString& aFolder, const QString& aMask, bool aRecurse)
{
    if (aFolder.isEmpty())  // would be the working directory
        return {};
    QStringList lPaths;
    QDirIterator lFiles(aFolder, {aMask}, QDir::Files | QDir::Hidden,
                        aRecurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (lFiles.hasNext())
        lPaths << lFiles.next();
    lPaths.sort();
    return lPaths;
}

QString OSRemoveExtension(const QString& aFileName)
{
    const qsizetype lDot = aFileName.lastIndexOf('.');
    return lDot > LastDelimiter(aFileName) + 1 ? aFileName.left(lDot) : aFileName;
}

QString OSValidFileName(const QString& aName, int aMaxLength)
{
    QString lName = aName;
    lName.removeIf([](QChar aChar) { return aChar < u' ' || QStringView(uR"(:*/|\<>?")").contains(aChar); });
    if (aMaxLength > 0)
        lName.truncate(aMaxLength);
    while (!lName.isEmpty() && (lName.back() == '.' || lName.back().isSpace() || lName.back().isHighSurrogate()))
        lName.chop(1);
    return lName.trimmed();
}

QString OSDistinctFileName(const QString& aName)
{
    // A kept name never ends the way a marked one does, so the two kinds cannot meet.
    static const QRegularExpression cMarked(QStringLiteral("~[0-9a-f]{12}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString lValid = OSValidFileName(aName);
    if (lValid == aName && !cMarked.match(aName).hasMatch())
        return aName;
    const QByteArray lHash = QCryptographicHash::hash(aName.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return lValid + '~' + QString::fromLatin1(lHash);
}

QString OSSplitLastFolder(const QString& aPath)
{
    return ExtractFilePath(aPath) + OSValidFileName(ExtractFileName(aPath));
}

QString ExtractFileName(const QString& aPath)
{
    return aPath.mid(LastDelimiter(aPath) + 1);
}

QString ExtractFilePath(const QString& aPath)
{
    return aPath.left(LastDelimiter(aPath) + 1);
}

QString IncludeTrailingDelimiter(const QString& aPath)
{
    return aPath.isEmpty() || aPath.endsWith('/') ? aPath : aPath + '/';
}
