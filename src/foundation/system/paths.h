#pragma once

#include <QString>

/// The cloud account of those who belong to no school.
inline constexpr char cDefaultCloudAccount[] = "kelvorane";

/// The one place that knows the program's folders and the name of every data file. Folders end with "/".
///
///     <program folder>/   Resources.dat  Language/  Courses/  Media/  ReportTemplates/  SongDatabase/  Soundfonts/
///     <data root>/        Settings.ini  Common/  CloudCache/<account>/
///                         Data/   Results/  Users/  SongDatabase/  ReportTemplates/
///
/// Until Initialize() has run, as in the build tools, every path is empty.
class tKelvoranePath {
public:
    /// "Kelvorane/7.0/" in the user's application-data folder.
    static QString StandardDataRoot();

    /// Creates the data folders that are missing, for this user's eyes only, and copies in each installed report
    /// template that the data folder lacks. No cloud account is signed in afterwards.
    void Initialize(const QString& aProgramFolder, const QString& aDataRoot);

    const QString& ProgramFolder() const { return fProgramFolder; }
    /// The program folder three levels up.
    QString ProgramFolderParent() const;
    QString LanguageFolder() const { return Below(fProgramFolder, "Language/"); }
    QString CoursesFolder() const { return Below(fProgramFolder, "Courses/"); }
    QString MediaFolder() const { return Below(fProgramFolder, "Media/"); }
    QString FontsFolder() const { return Below(fProgramFolder, "Fonts/"); }
    QString AssetFile() const { return Below(fProgramFolder, "Resources.dat"); }
    /// The score database that is installed with the program.
    QString ProgramSongDatabaseFile() const { return Below(fProgramFolder, "SongDatabase/songdatabase.db"); }

    /// The data root, ".../7.0/".
    const QString& GetDefaultDataPath() const { return fDataRoot; }
    QString DataFolder() const { return Below(fDataRoot, "Data/"); }
    QString UsersFolder() const { return Below(DataFolder(), "Users/"); }
    QString ResultsFolder() const { return Below(DataFolder(), "Results/"); }
    QString ReportTemplatesFolder() const { return Below(DataFolder(), "ReportTemplates/"); }
    /// Where tOSregAccess keeps its values.
    QString RegistryFile() const { return Below(fDataRoot, "Settings.ini"); }
    QString SettingFile() const { return Below(DataFolder(), "Setting.da6"); }
    QString CommonFile() const { return Below(DataFolder(), "Common.da7"); }
    QString CommonFileV6() const { return Below(DataFolder(), "Common.da6"); }
    QString ChordFile() const { return Below(DataFolder(), "Chord.da7"); }
    /// The last renumbering of the chord file, for the users whose presets have yet to follow it.
    QString ChordRenumberingFile() const { return Below(DataFolder(), "ChordRenumbering.txt"); }
    QString SongDatabaseFile() const { return Below(DataFolder(), "SongDatabase/songdatabase.db"); }
    QString UserIndexFile() const { return Below(DataFolder(), "Userindx.da6"); }
    /// The mirror of the user index.
    QString ResultsIndexFile() const { return Below(ResultsFolder(), "Userindx.re6"); }
    QString ConfactFile() const { return Below(DataFolder(), "Confact.da6"); }
    QString LiveInfoFile() const { return Below(DataFolder(), "LiveInfo.da7"); }
    QString BrandingFile() const { return Below(DataFolder(), "Branding.png"); }
    QString DeveloperSettingsFile() const { return Below(DataFolder(), "DeveloperSettings.txt"); }

    /// Empty, with a warning, for an id of 0 or below.
    QString GetResultsFile(int aUserID) const;
    /// True when there was no file or it was deleted; a failure is shown to the user.
    bool DeleteResultsFile(int aUserID) const;

    /// Signing in creates the account's cache folder; an empty name means the default account.
    void SetCloudAccountLoggedIn(bool aLoggedIn, const QString& aAccountName = {});
    /// The signed-in account; empty when there is none.
    const QString& CloudAccountName() const { return fCloudAccountName; }
    bool CloudMode() const { return !fCloudAccountName.isEmpty(); }

    /// The signed-in account's cache folder. Without an account it is empty, with a warning, and so are the paths that
    /// are built on it.
    QString GetCloudCacheFolderPath() const;
    /// The file of that name in the account's cache folder. Any folder in aFileName is dropped.
    QString CloudCacheFile(const QString& aFileName) const;
    QString ClassFile() const;
    QString AssignmentFile() const;
    /// Deletes the signed-in account's cached files. While nobody is signed in there is no cache folder: it warns,
    /// deletes nothing and answers false.
    bool ClearCloudCache() const;

    /// Where the course with aPath's file name lies in the cache. With aCheck, a path that had no folder or already lay
    /// in the cache gives a warning that names aCaller.
    QString AddCloudCoursePathCheck(const QString& aPath, const QString& aCaller, bool aCheck = false) const;
    /// The file name alone for a path in the cache, any other path unchanged; with aCheck the latter gives a warning.
    QString RemoveCloudCoursePathCheck(const QString& aPath, const QString& aCaller, bool aCheck = false) const;
    /// True when the path's folder is the signed-in account's cache folder.
    bool IsCloudFileNameCheck(const QString& aPath) const;
    static bool HasFileName(const QString& aPath);

    /// The previous version's data root while its import waits for the program to shut down; else empty.
    const QString& QueuedImportDataPath() const { return fQueuedImportDataPath; }
    void SetQueuedImportDataPath(const QString& aPath) { fQueuedImportDataPath = aPath; }
    /// Copies "Data" to "Data.bak" (or "Data.bak2", "Data.bak3" ...) and then copies in the files of the "Data" folder
    /// of aPreviousDataRoot. Nothing is imported unless the backup is complete.
    bool ImportDataFilesV6toV7(const QString& aPreviousDataRoot) const;

private:
    /// A path below an unknown folder is unknown too: it must not end up relative to the working directory.
    static QString Below(const QString& aFolder, const QString& aName);
    QString CloudCacheRoot() const { return Below(fDataRoot, "CloudCache/"); }
    QString AccountFolder() const;

    QString fProgramFolder;
    QString fDataRoot;
    QString fCloudAccountName;
    QString fQueuedImportDataPath;
};

extern constinit tKelvoranePath gPath;
