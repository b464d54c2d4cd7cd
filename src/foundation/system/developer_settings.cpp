#include "foundation/system/developer_settings.h"

#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "foundation/text.h"

#include <QFile>

constinit tDeveloperSettings gDeveloperSettings;

void tDeveloperSettings::LoadFromFile()
{
    fActive = fChosen = ReadFile();
}

bool tDeveloperSettings::FileWouldChange() const
{
    return ReadFile() != fChosen;
}

bool tDeveloperSettings::Save() const
{
    const QString lFileName = gPath.DeveloperSettingsFile();
    if (fChosen.IsEmpty())
        return !OSFileExists(lFileName) || QFile::remove(lFileName);

    QString lText;
    for (const tDeveloperFlag lFlag : fChosen)
        lText += Key(lFlag) + "=true\n";
    return SafeReplaceFile(lFileName, lText.toUtf8());
}

bool tDeveloperSettings::Reset()
{
    const bool lExisted = OSFileExists(gPath.DeveloperSettingsFile());
    fChosen.Clear();
    Save();
    return lExisted;
}

tDeveloperSettings::tFlags tDeveloperSettings::ReadFile()
{
    tFlags lFlags;
    const QString lText = QString::fromUtf8(OSReadFile(gPath.DeveloperSettingsFile()).value_or(QByteArray()));
    for (const QString& lLine : SplitLines(lText)) {
        if (const auto lFlag = EnumFromName<tDeveloperFlag>(lLine.section('=', 0, 0).trimmed()))
            lFlags.Set(*lFlag, lLine.section('=', 1).trimmed() == "true");
    }
    return lFlags;
}
