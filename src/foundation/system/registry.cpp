#include "foundation/system/registry.h"

#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"

#include <QFile>
#include <QSettings>

tOSregAccess::tOSregAccess(QString aKey) : fKey(std::move(aKey)) {}

QString tOSregAccess::ReadString(const QString& aName, const QString& aDefault) const
{
    const QVariant lValue = Read(aName);
    // A hand-written value with a comma in it arrives as a list.
    return lValue.isValid() ? lValue.toStringList().join(',') : aDefault;
}

std::optional<int> tOSregAccess::ReadInteger(const QString& aName) const
{
    bool lValid = false;
    const int lValue = ReadString(aName).toInt(&lValid);
    return lValid ? std::optional(lValue) : std::nullopt;
}

void tOSregAccess::WriteString(const QString& aName, const QString& aValue) const
{
    const QString lFileName = gPath.RegistryFile();
    if (lFileName.isEmpty())
        throw eError("There is no data folder for the settings");

    QSettings lSettings(lFileName, QSettings::IniFormat);
    lSettings.setValue(FullName(aName), aValue);
    lSettings.sync();
    if (lSettings.status() != QSettings::NoError)
        throw eError("Cannot write " + lFileName);
    QFile::setPermissions(lFileName, QFile::ReadOwner | QFile::WriteOwner);
}

void tOSregAccess::WriteInteger(const QString& aName, int aValue) const
{
    WriteString(aName, QString::number(aValue));
}

QVariant tOSregAccess::Read(const QString& aName) const
{
    const QString lFileName = gPath.RegistryFile();
    return lFileName.isEmpty() ? QVariant() : QSettings(lFileName, QSettings::IniFormat).value(FullName(aName));
}

QString tOSregAccess::FullName(const QString& aName) const
{
    return fKey.isEmpty() ? aName : fKey + '/' + aName;
}
