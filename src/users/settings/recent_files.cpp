#include "users/settings/recent_files.h"

#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/text.h"
#include "users/settings/user_settings.h"

#include <algorithm>

void tRecentFiles::LoadFromSettings()
{
    const auto& lSlots = gSettings->D.RecentFiles;
    fFilenameList = QStringList(lSlots.begin(), std::ranges::find_if(lSlots, &QString::isEmpty));
}

void tRecentFiles::SaveToSettings(tUserSettings& aSettings) const
{
    for (int lIndex = 0; QString & lSlot : aSettings.D.RecentFiles)
        lSlot = GetRecentFileName(lIndex++);
}

void tRecentFiles::AddFilename(const QString& aFileName)
{
    const auto lKnown =
        std::ranges::find_if(fFilenameList, [&](const QString& aKnown) { return SameText(aKnown, aFileName); });
    if (lKnown == fFilenameList.end())
        fFilenameList.prepend(aFileName);
    else
        fFilenameList.move(lKnown - fFilenameList.begin(), 0);
}

QString tRecentFiles::GetRecentFileNameShort(int aIndex) const
{
    constexpr int cLongName = 25;
    constexpr int cMaxPath = 32;
    constexpr int cShownOfFolder = 8;

    QString lPath = GetRecentFileName(aIndex);
    QString lName = ExtractFileName(lPath);
    if (lName.size() >= cLongName)
        return lName;
    if (lPath.size() <= cMaxPath)
        return lPath;
    const QString lSeparatorAndName = lPath.right(lName.size() + 1);
    return lPath.left(cShownOfFolder) + "..." + lSeparatorAndName;
}

tRecentFileMenuItem tRecentFiles::MenuItem(int aNumber) const
{
    if (!InRange<qsizetype>(aNumber, 1, fFilenameList.size()))
        return {};
    const QString lFileName = GetRecentFileName(aNumber - 1);
    return {.Visible = true,
            .Enabled = OSFileExists(lFileName),
            .Caption = OSFormat("&%d %s", aNumber, tProgStr::EscapeAmp(GetRecentFileNameShort(aNumber - 1))),
            .Hint = lFileName};
}
