#include "cloud/client_id_file.h"

#include "cloud/utf8_lines.h"
#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/paths.h"

#include <QFileInfo>
#include <QUuid>

namespace {

constexpr int cClientIdLine = 2;
constexpr int cLeastLines = 4;

void EnsureLines(QStringList& aLines)
{
    while (aLines.size() < cLeastLines)
        aLines.append(QString());
}

}  // namespace

QString tClientIdFile::Filename()
{
    return gPath.ConfactFile();
}

QString tClientIdFile::NewClientId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString tClientIdFile::LoadClientId()
{
    const QString lFilename = Filename();
    if (lFilename.isEmpty() || !QFileInfo::exists(lFilename))
        return {};
    QStringList lLines = Utf8ToLines(tSharedFiles::OpenForRead(lFilename).value_or(QByteArray()));
    EnsureLines(lLines);
    return lLines[cClientIdLine].trimmed();
}

bool tClientIdFile::SaveClientId(const QString& aClientId)
{
    const QString lFilename = Filename();
    if (lFilename.isEmpty())
        return false;
    const auto lFile = tSharedFiles::OpenForWrite(lFilename, ProgStr(str::CannotWriteFile));
    if (!lFile)
        return false;
    QStringList lLines = Utf8ToLines(lFile->Content());
    EnsureLines(lLines);
    // Written once: the cloud service and analytics know the installation by the first id.
    if (lLines[cClientIdLine].trimmed().isEmpty())
        lLines[cClientIdLine] = aClientId;
    return lFile->Replace(LinesToUtf8(lLines));
}
