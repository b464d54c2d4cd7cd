#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

inline constexpr char cStdCourseFileId[] = "tut_";
inline constexpr char cCourseFileExtension[] = ".tut";
inline constexpr char cStdCourseLanguageDelimiter[] = "::";

enum class tComponentType : std::uint8_t { cmtNotSet, cmtCourse, cmtAssets, cmtLanguage, cmtConfig, cmtHeader, cmtAll };

/// With its dot.
QString ComponentExtension(tComponentType aType);
QString ComponentTypeName(tComponentType aType);

/// The names of course files and of their components. A container path is an archive, "::" and a language, as in
/// "Courses/Jazz.tut::English_US". The names of the folders in a path never count.
class tCourseFormat {
public:
    tCourseFormat() = delete;

    static bool IsContainerPath(const QString& aCoursePath);
    /// The archive of a container path; empty, with a warning, for any other path.
    static QString Path(const QString& aCoursePath);
    /// The language of a container path; empty for any other path.
    static QString Language(const QString& aCoursePath);
    /// The file that holds the course.
    static QString GetFilePath(const QString& aCoursePath);
    static QString GetFileBaseName(const QString& aCoursePath);

    /// What stands between the first "_" and the first "." of the file name.
    static QString LanguageFromFileName(const QString& aPath);
    /// Of either kind of path.
    static QString GetLanguage(const QString& aCoursePath);
    static bool HasComponentExtension(const QString& aFileName, tComponentType aType);
    static QString LanguageFromComponentFile(const QString& aFileName, tComponentType aType);

    /// "Jazztut_German.tut" gives "Jazz.tut".
    static QString RemoveLanguageFromFileName(const QString& aFileName);
    /// The archive that goes with either kind of path.
    static QString GetCourseFilePath(const QString& aCoursePath);
    /// The file from which a component of the course's archive is built: "Jazztut_German.tut", "Jazz_German.language"
    /// or, without a language, "Jazz.assets". Empty, with a warning, when the path names no course file.
    static QString GetCourseComponentPath(const QString& aCoursePath, tComponentType aType,
                                          const std::optional<QString>& aLanguage = std::nullopt);
    /// Replaces the last four characters, such as the "tut_" of a file prefix.
    static QString ChangeExtToTut(const QString& aPath);
    static QString GetCourseContainerPath(const QString& aPath, const QString& aLanguage);

    /// As UTF-8. On failure the old file stays.
    static bool SaveTextToFile(const QString& aFilePath, const QStringList& aLines);
    /// None, with a warning, when the file cannot be read.
    static std::optional<QStringList> LoadTextFromComponent(const QString& aComponentPath);
    /// The lines of a UTF-8 text, which may begin with a byte-order mark.
    static QStringList DecodeText(const QByteArray& aBytes);
};
