// make_courses LANGUAGE_FOLDER SOURCE_FOLDER STAGING_ROOT SCORE_DATABASE
//
// Writes each course of the source folder, with its catalogue entry, icon and description, where the course tool
// looks for them below the staging root. A course source reads:
//
//     course     Standard                 the course type, without "ct"; it is also the archive's name
//     id         Std                      its permanent catalogue id, letters only
//     created    2026-12-01               with the serial, it fixes the workbook id: never change either
//     serial     1
//     organize   ByExercise               or MixedMode
//     icon       general.svg              beside the source
//     title      The general course
//     summary    A line for the home screen; "|" breaks it
//     text       The course's description. Lines that follow with "text" go on in the same text.
//
//     [IntvalId]                          a course by exercise lists its lessons under their exercise;
//     [Mixed]                             a mixed course lists them here, and each lesson names its exercise
//     module     Two intervals
//     lesson     Thirds and fifths        a lesson of the last exercise
//     exercise   IntvalId                 in a mixed course: the lesson's exercise
//     instruction                         a lesson that teaches; with an exercise its setup plays the examples
//     supplemental  3                     extra questions
//     picture    staff staff.png          a picture below the lesson's text, from a file beside the source: an SVG
//                                         is shown 360 pixels wide, a PNG at half its own size
//     text       What the lesson teaches. "|" starts a new line.
//     tones      Major 3rd | Perfect 5th  then its setup, as setup_source.h describes it
//     scores     1001 | 1002              a rhythm or melody lesson asks these scores of the score database
//
// A line that begins with '#' is a comment.

#include "courses/catalog/course_config.h"
#include "courses/model/course.h"
#include "courses/model/lesson_setups.h"
#include "foundation/datetime.h"
#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/tones/tone_library.h"
#include "setup_source.h"
#include "source_lines.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

namespace {

constexpr int cIconSize = 128;
constexpr int cPictureSize = 360;

struct tPicture {
    QString Name;
    QString File;
};

struct tCourseSource {
    tCourseType Type = tCourseType::ctStandard;
    std::vector<tPicture> Pictures;
    QString ID;
    QString Icon;
    QString Summary;
    std::shared_ptr<tCourse> Course = std::make_shared<tCourse>();
};

QString Html(const QString& aText)
{
    return aText.toHtmlEscaped().replace(" | ", "<br>").replace("|", "<br>");
}

/// The lesson asks the scores, which the course takes copies of.
void UseScores(tCourse& aCourse, tCourseLesson& aLesson, const tScoreLibraryBase& aScores, const QString& aIDs)
{
    tLessonScoreRefList* lReferences = ScoreReferences(aLesson);
    if (!lReferences)
        throw eError("This lesson asks no scores");
    aLesson.ExSetup()->AsScoreLib()->SetMelodySource(tMelodySource::msScoreLibrary);
    for (const QString& lID : aIDs.split('|')) {
        const auto lScore = aScores.GetScoreByUniqueID(lID.trimmed().toULongLong());
        if (!lScore)
            throw eError("No such score: " + lID);
        lReferences->Add(
            tLessonScoreReference::CreateFromScore(aCourse.AddCopyOfScore(*lScore), lReferences->Capabilities()));
    }
}

tCourseSource ReadCourse(const QStringList& aLines, const tScoreLibraryBase& aScores)
{
    tCourseSource lSource;
    tCourseHeader& lHeader = *lSource.Course->Header();
    lHeader.LockCourseID = true;
    tExerciseID lExercise = tExerciseID::excNone;
    std::shared_ptr<tCourseModule> lModule;
    std::shared_ptr<tCourseLesson> lLesson;
    const auto lEndLesson = [&] {
        if (lLesson)
            lSource.Course->UpdateLessonSetup(*lLesson);
    };
    ForEachSourceLine(aLines, [&](const QString& /*aLine*/, const QString& aKey, const QString& aValue) {
        if (aKey == "[Mixed]") {
            lExercise = tExerciseID::excNone;
            lModule.reset();
        } else if (aKey.startsWith('[') && aKey.endsWith(']')) {
            const auto lFound = EnumFromName<tExerciseID>("exc" + aKey.mid(1, aKey.size() - 2));
            if (!lFound || lFound == tExerciseID::excNone)
                throw eError("No such exercise: " + aKey);
            lExercise = *lFound;
            lModule.reset();
            if (lSource.Course->ActiveExerciseID() == tExerciseID::excNone)
                lSource.Course->SetActiveExerciseID(lExercise);
        } else if (aKey == "course") {
            const auto lType = EnumFromName<tCourseType>("ct" + aValue);
            if (!lType || !IsStandardCategory(CourseCategoryOf(*lType)))
                throw eError("No such standard course: " + aValue);
            lSource.Type = *lType;
        } else if (aKey == "id") {
            lSource.ID = aValue;
        } else if (aKey == "created") {
            const QDate lDate = QDate::fromString(aValue, Qt::ISODate);
            if (!lDate.isValid())
                throw eError("A date is written 2026-12-01");
            lHeader.Created = EncodeDateTime(lDate.year(), lDate.month(), lDate.day());
        } else if (aKey == "serial") {
            lHeader.Serial = aValue.toUInt();
        } else if (aKey == "organize") {
            const auto lType = EnumFromName<tCourseOrganizeType>("ttOrganize" + aValue);
            if (!lType)
                throw eError("No such organization: " + aValue);
            lHeader.OrganizeType = *lType;
        } else if (aKey == "icon") {
            lSource.Icon = aValue;
        } else if (aKey == "title" && !lLesson) {
            lHeader.Title = aValue;
        } else if (aKey == "summary") {
            lSource.Summary = Html(aValue);
        } else if (aKey == "text") {
            const QString lOld = lLesson ? lLesson->Description() : lHeader.Description;
            const QString lNew = (lOld.isEmpty() ? "" : lOld + " ") + Html(aValue);
            if (lLesson)
                lLesson->SetDescription(lNew);
            else
                lHeader.Description = lNew;
        } else if (aKey == "module") {
            lEndLesson();
            lLesson.reset();
            lModule = std::make_shared<tCourseModule>(0, lExercise, aValue);
            lSource.Course->GetModuleList(lExercise).AddModule(lModule);
        } else if (aKey == "lesson") {
            if (!lModule)
                throw eError("A lesson outside a module");
            lEndLesson();
            lLesson = std::make_shared<tCourseLesson>(lExercise);
            lLesson->SetOwnTitle(aValue);
            lSource.Course->UpdateLessonSetup(*lLesson);
            lModule->AddLesson(lLesson);
        } else if (aKey == "exercise" || aKey == "instruction" || aKey == "supplemental" || aKey == "picture") {
            if (!lLesson)
                throw eError("Only a lesson has " + aKey);
            if (aKey == "exercise") {
                const auto lFound = EnumFromName<tExerciseID>("exc" + aValue);
                if (!lFound || lExercise != tExerciseID::excNone)
                    throw eError("A lesson of a mixed course takes an exercise: " + aValue);
                lLesson->SetExerciseID(*lFound);
                lSource.Course->UpdateLessonSetup(*lLesson);
            } else if (aKey == "instruction") {
                lLesson->SetOption(tLessonOption::loInstructionLesson, true);
            } else if (aKey == "supplemental") {
                lLesson->SetSupplementalQuestions(aValue.toInt());
            } else {
                const QString lName = aValue.section(' ', 0, 0);
                lSource.Pictures.push_back({lName, aValue.section(' ', 1).trimmed()});
                lLesson->SetDescription(lLesson->Description() + QString(R"(<br><img src="%1">)").arg(lName));
            }
        } else if (aKey == "scores") {
            if (!lLesson)
                throw eError("Only a lesson asks scores");
            UseScores(*lSource.Course, *lLesson, aScores, aValue);
        } else {
            if (!lLesson || !lLesson->ExSetup())
                throw eError("A setting outside a lesson: " + aKey);
            ApplySetupSetting(*lLesson->ExSetup(), aKey, aValue);
        }
    });
    lEndLesson();
    return lSource;
}

}  // namespace

namespace {

/// At the size of the drawing's own width, scaled to aWidth.
QImage RenderIcon(const QString& aSvgFile, int aWidth = cIconSize)
{
    QSvgRenderer lRenderer(aSvgFile);
    if (!lRenderer.isValid())
        throw eError("Cannot read the picture " + aSvgFile);
    const QSize lSize = lRenderer.defaultSize().scaled(aWidth, aWidth * 4, Qt::KeepAspectRatio);
    QImage lImage(lSize, QImage::Format_ARGB32_Premultiplied);
    lImage.fill(Qt::transparent);
    QPainter lPainter(&lImage);
    lRenderer.render(&lPainter);
    return lImage;
}

/// A PNG is drawn at twice the size that the lesson shows it at, and is halved smoothly so that its lines stay sharp.
QImage RenderPicture(const QString& aFile)
{
    if (!aFile.endsWith(".png", Qt::CaseInsensitive))
        return RenderIcon(aFile, cPictureSize);
    const QImage lImage(aFile);
    if (lImage.isNull())
        throw eError("Cannot read the picture " + aFile);
    return lImage.scaledToWidth(lImage.width() / 2, Qt::SmoothTransformation);
}

void Write(const QString& aFileName, const QByteArray& aContent)
{
    QDir().mkpath(ExtractFilePath(aFileName));
    if (QString lError; !SafeReplaceFile(aFileName, aContent, &lError))
        throw eError(lError);
}

QString ConfigElement(const tCourseSource& aSource)
{
    const QString lPrefix = CourseTypeName(aSource.Type);
    QString lPictures;
    for (const tPicture& lPicture : aSource.Pictures)
        lPictures += QString(R"(<asset name="%1">images/%2_%1.png</asset>)").arg(lPicture.Name, lPrefix);
    return QString(R"(<course type="install"><configs>
<config name="Valid">true</config> <config name="CourseType">%1</config>
<config name="CourseCategory">%2</config> <config name="CourseContainerType">FullCoursesAssets</config>
<config name="CoursePrefix">%1</config> <config name="XmlID">%3</config>
<config name="XmlCourseID">%3</config> <config name="DefaultVisibility">Always</config></configs>
<assets><asset name="HomeScreenIcon">images/%1.png</asset>
<asset name="ShortDescription">images/%1.txt</asset>%4</assets></course>
)")
        .arg(lPrefix, CourseCategoryName(CourseCategoryOf(aSource.Type)), aSource.ID, lPictures);
}

}  // namespace

int main(int aCount, char** aArguments)
{
    const QCoreApplication lApplication(aCount, aArguments);
    const QStringList lArguments = lApplication.arguments();
    if (lArguments.size() != 5) {
        std::cerr << "usage: make_courses LANGUAGE_FOLDER SOURCE_FOLDER STAGING_ROOT SCORE_DATABASE\n";
        return 2;
    }
    if (!tProgStr::LoadLanguage(lArguments[1] + '/', tLanguages::cDefaultLanguage))
        return 1;
    gToneLibrary = std::make_unique<tToneLibrary>();
    const QString lSources = lArguments[2] + '/';
    const QString lRoot = lArguments[3] + '/';
    tSQLiteScoreLib lScores;
    lScores.SetPath(lArguments[4]);
    if (!lScores.Open(false)) {
        std::cerr << "make_courses: error: cannot open " << lArguments[4].toStdString() << '\n';
        return 1;
    }
    QString lFileName;
    try {
        QDir(lRoot).removeRecursively();
        Write(lRoot + "Language/" + tLanguages::cDefaultLanguage + ".lan",
              OSReadFile(lArguments[1] + '/' + tLanguages::cDefaultLanguage + ".lan").value_or(QByteArray()));
        QString lCatalogue;
        for (const QString& lName : QDir(lSources).entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            lFileName = lSources + lName;
            const auto lText = OSReadFile(lFileName);
            if (!lText)
                throw eError("Cannot read " + lFileName);
            const tCourseSource lSource = ReadCourse(QString::fromUtf8(*lText).split('\n'), lScores);
            const QString lPrefix = CourseTypeName(lSource.Type);
            if (lSource.ID.isEmpty() || lSource.Course->Header()->Serial == 0
                || lSource.Course->Header()->Created == tCourseHeader::cNotCreated)
                throw tSourceError{0, "A course needs an id, a creation date and a serial"};
            const QString lCourseFile = lRoot + "Language/" + lPrefix + "tut_" + tLanguages::cDefaultLanguage + ".tut";
            QDir().mkpath(lRoot + "Language");
            if (!lSource.Course->SaveToFile(lCourseFile, tLessonVersion::lv71))
                throw eError("Cannot write " + lCourseFile);
            const QImage lIcon = RenderIcon(lSources + lSource.Icon);
            QDir().mkpath(lRoot + "images");
            if (!lIcon.save(lRoot + "images/" + lPrefix + ".png", "PNG"))
                throw eError("Cannot write the icon of " + lPrefix);
            Write(lRoot + "images/" + lPrefix + ".txt", lSource.Summary.toUtf8());
            for (const tPicture& lPicture : lSource.Pictures) {
                if (!RenderPicture(lSources + lPicture.File)
                         .save(lRoot + "images/" + lPrefix + "_" + lPicture.Name + ".png", "PNG"))
                    throw eError("Cannot write the picture " + lPicture.Name);
            }
            lCatalogue += ConfigElement(lSource);
            std::cout << lPrefix.toStdString() << ": workbook " << std::hex << lSource.Course->Header()->GetWorkbookID()
                      << std::dec << '\n';
        }
        Write(lRoot + "Bin/AllOS/Courses/Courses.xml",
              (R"(<courseconfig version="1.0"><coursecontainer/><courses>)" + lCatalogue + "</courses></courseconfig>")
                  .toUtf8());
    } catch (const tSourceError& lError) {
        PrintSourceError(lFileName, lError);
        return 1;
    } catch (const eError& lError) {
        std::cerr << "make_courses: error: " << lError.what() << '\n';
        return 1;
    }
    return 0;
}
