#include "foundation/system/version.h"

#include "foundation/program_version.h"
#include "foundation/system/os_info.h"

#include <QStringList>

QString tVersionInfo::ToString() const
{
    return QString("%1.%2.%3").arg(Major).arg(Minor).arg(Release);
}

QString tVersionInfo::ProductString() const
{
    return QString("Kelvorane %1 (%2)").arg(ToString(), OSVersionStr());
}

int tVersionInfo::Parse(const QString& aText)
{
    const QStringList lParts = aText.split('.');
    bool lValid = lParts.size() == 3;
    const auto lPart = [&](int aIndex) { return lValid ? static_cast<int>(lParts[aIndex].toUInt(&lValid)) : 0; };
    const tVersionInfo lVersion{lPart(0), lPart(1), lPart(2)};
    return lValid ? lVersion.AsInteger() : 0;
}

tVersionInfo OSGetProgramVersion()
{
    return cProgramVersion;
}

QString VersionIntToStr(int aVersion)
{
    return tVersionInfo{(aVersion >> 24) & 0xFF, (aVersion >> 16) & 0xFF, aVersion & 0xFFFF}.ToString();
}
