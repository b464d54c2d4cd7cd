#include "foundation/system/registry.h"

#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"

#include <QFile>
#include <QSettings>

tOSregAccess::tOSregAccess(QString aKey) : fKey(std::move(aKey)) {}

QString tOSregAccess::ReadString(const QString& aName, const QString& aDefault) const
{
    const QVariant lValue = Read(aName);
    return lValue.isValid() ? AsText(lValue) : aDefault;
}

QString tOSregAccess::AsText(const QVariant& aValue)
{
    // A hand-written value with a comma in it arrives as a list.
    return aValue.toStringList().join(',');
}

std::optional<int> tOSregAccess::ReadInteger(const QString& aName) const
{
    bool lValid = false;
    const int lValue = ReadString(aName).toInt(&lValid);
    return lValid ? std::optional(lValue) : std::nullopt;
}

void tOSregAccess::WriteString(const QString& aName, const QString& aValue) const
{
    WriteStrings({{aName, aValue}});
}

void tOSregAccess::WriteStrings(const std::vector<std::pair<QString, QString>>& aValues) const
{
    const QString lFileName = gPath.RegistryFile();
    if (lFileName.isEmpty())
        throw eError("There is no data folder for the settings");

    // Each sync replaces the whole file under a lock, also for a value it holds already.
    QSettings lSettings(lFileName, QSettings::IniFormat);
    bool lChanged = false;
    for (const auto& [lName, lValue] : aValues) {
        const QString lFullName = FullName(lName);
        const QVariant lStored = lSettings.value(lFullName);
        if (lStored.isValid() && AsText(lStored) == lValue)
            continue;
        lSettings.setValue(lFullName, lValue);
        lChanged = true;
    }
    if (!lChanged)
        return;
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
