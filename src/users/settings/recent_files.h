#pragma once

#include <QStringList>

class tUserSettings;

/// What a menu item shows for one of the recent files.
struct tRecentFileMenuItem {
    bool Visible = false;
    bool Enabled = false;  ///< the file still exists
    QString Caption;       ///< with its accelerator mark
    QString Hint;          ///< the full name
};

/// The course files that were opened last, the latest first. The settings keep the first four.
class tRecentFiles {
public:
    const QStringList& FilenameList() const { return fFilenameList; }
    void SetFilenameList(const QStringList& aFileNames) { fFilenameList = aFileNames; }

    /// From `gSettings`.
    void LoadFromSettings();
    void SaveToSettings(tUserSettings& aSettings) const;

    /// Puts the file first. A name that is there already, in whatever case, is moved.
    void AddFilename(const QString& aFileName);
    // These two are empty outside the list.
    QString GetRecentFileName(int aIndex) const { return fFilenameList.value(aIndex); }
    /// Short enough for a menu.
    QString GetRecentFileNameShort(int aIndex) const;
    /// Menu items count from 1.
    tRecentFileMenuItem MenuItem(int aNumber) const;

private:
    QStringList fFilenameList;
};
