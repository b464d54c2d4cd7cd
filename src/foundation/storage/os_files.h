#pragma once

/// Files, folders and their names. Paths use "/"; a folder's path ends with one.

#include <QByteArray>
#include <QStringList>

#include <optional>

/// True for a non-empty name of an existing file; false for a folder.
bool OSFileExists(const QString& aFileName);

/// Creates the file unless it exists; an existing file keeps its content. True when the file is there afterwards.
bool OSCreateEmptyFile(const QString& aFileName);

/// The whole file, or nothing when it cannot be read; aError then says why. Reports nothing.
std::optional<QByteArray> OSReadFile(const QString& aFileName, QString* aError = nullptr);

/// Gives the file a new content in one step. On any failure the old file stays as it was, the answer is false and
/// aError says why. Reports nothing.
[[nodiscard]] bool SafeReplaceFile(const QString& aFileName, QByteArrayView aContent, QString* aError = nullptr);

/// Copies one file; the destination is replaced in one step. A failure is reported as an exception message.
bool OSCopyFile(const QString& aSource, const QString& aDestination, bool aFailIfExists);

/// Deletes the files of aFolder that match aMask ("*.tut"), with aRecurse also those of its subfolders. A failure is
/// reported as an exception message. An empty aFolder deletes nothing and answers false.
bool OSDeletefiles(const QString& aFolder, const QString& aMask, bool aRecurse = false);

/// The names of the files that match aPattern, a folder followed by a mask, in plain ascending order.
QStringList OSListFiles(const QString& aPattern, bool aKeepExtension = false);

/// The full paths of the files of aFolder that match aMask, in plain ascending order. Masks ignore case.
QStringList OSFindFiles(const QString& aFolder, const QString& aMask, bool aRecurse = false);

/// The name cut at its last ".", unless that is its first character.
QString OSRemoveExtension(const QString& aFileName);

/// The name without : * / | \ < > ? " and control characters, cut to aMaxLength when that is positive, trimmed, and
/// without trailing dots. The result may be empty, but is never "." or "..".
QString OSValidFileName(const QString& aName, int aMaxLength = 0);

/// A file name for a name that comes from outside, which no other name gets: the name itself when OSValidFileName
/// leaves it as it is, otherwise the cleaned name followed by "~" and twelve hex digits of a hash of the name.
QString OSDistinctFileName(const QString& aName);

/// The path with its last part cleaned by OSValidFileName, without a length limit.
QString OSSplitLastFolder(const QString& aPath);

/// The part after the last "/" or "\": stored paths may come from another operating system.
QString ExtractFileName(const QString& aPath);

/// The part up to and including the last "/" or "\"; empty when there is none.
QString ExtractFilePath(const QString& aPath);

/// The path with a closing "/". An empty path stays empty, so that it never turns into the root folder.
QString IncludeTrailingDelimiter(const QString& aPath);
