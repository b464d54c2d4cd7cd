// Writes the seeds of the fuzz targets with the program's own writers: make_seeds CORPUS_FOLDER. Each target's seeds
// go to CORPUS_FOLDER/<target>/. Where a target reads several forms, the seed's first byte chooses the form as the
// target does.

#include "cloud/utf8_lines.h"
#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "courses/catalog/course_config.h"
#include "courses/catalog/standard_courses.h"
#include "foundation/assets/asset_data.h"
#include "foundation/assets/assets.h"
#include "foundation/clock.h"
#include "foundation/languages.h"
#include "foundation/storage/base64.h"
#include "foundation/storage/compression.h"
#include "foundation/storage/container.h"
#include "foundation/storage/os_files.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/setups/ex_setup_base.h"
#include "seed_users.h"
#include "support/courses/test_courses.h"
#include "support/foundation/headless_program.h"
#include "support/library/test_scores.h"
#include "support/questions/old_custom_setups.h"
#include "support/users/test_results.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"
#include "users/settings/user_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <cmath>
#include <map>

#include <cstdio>

namespace {

QString gCorpus;

void WriteSeed(const QString& aTarget, const QString& aName, const QByteArray& aBytes, std::optional<char> aForm = {})
{
    QDir().mkpath(gCorpus + "/" + aTarget);
    QFile lFile(gCorpus + "/" + aTarget + "/" + aName);
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || lFile.write(aForm ? *aForm + aBytes : aBytes) != aBytes.size() + (aForm ? 1 : 0))
        qFatal("Cannot write %s", qPrintable(lFile.fileName()));
}

QByteArray ReadFile(const QString& aPath)
{
    QFile lFile(aPath);
    if (!lFile.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(aPath));
    return lFile.readAll();
}

/// With a custom chord, a score, and a lesson of every exercise.
tCoursePtr SmallCourse()
{
    std::vector<tExerciseID> lEveryExercise;
    for (const tExerciseID lExercise : cAllExercises)
        lEveryExercise.push_back(lExercise);
    tCoursePtr lCourse =
        MakeMixedCourse("Seed", {{tExerciseID::excChordId, tExerciseID::excRhythmImit}, lEveryExercise});
    const auto& lModules = lCourse->GetModuleList(tExerciseID::excNone);
    UseCustomChord(*lCourse, *lModules.FindLesson({0, 0}), "Seed chord");
    UseScore(*lCourse, *lModules.FindLesson({0, 1}), *MakeTestScore(7, "Seed"));
    return lCourse;
}

/// The course in each version of the stored forms that the program still reads; its tones in the two versions that
/// number custom tones differently.
void WriteCourseSeeds(const tCoursePtr& aCourse, const QString& aFolder)
{
    using enum tLessonVersion;
    for (const tLessonVersion lVersion : {lv60, lv61, lv70, lv71}) {
        const QString lName = "course_" + LessonVersionName(lVersion);
        const QString lPath = aFolder + "/" + lName + ".tut";
        if (!aCourse->SaveToFile(lPath, lVersion))
            qFatal("Cannot save the course");
        WriteSeed("course_stream", lName, ReadFile(lPath));
    }
    for (const tLessonVersion lVersion : {lv61, lv71}) {
        tStreamWriter lTones;
        aCourse->OwnToneLibrary()->SaveToStream(lTones, lVersion);
        WriteSeed("tone_library", "custom_chord_" + LessonVersionName(lVersion), lTones.Data(), char(lVersion));
    }
    const QString lToneFile = aFolder + "/Chord.da7";
    if (!aCourse->OwnToneLibrary()->SaveToFile(lToneFile))
        qFatal("Cannot save the tones");
    WriteSeed("tone_library", "custom_chord_file", ReadFile(lToneFile), 0);
    WriteSeed("course_text", "every_exercise", aCourse->ExportAllText().join("\n").toUtf8());
    WriteSeed("course_text", "by_exercise", MakeCourseByExercise("Seed")->ExportAllText().join("\n").toUtf8());

    tStreamWriter lScores;
    aCourse->ScoreLibrary()->SaveToStream(lScores);
    tSQLiteStreamScoreLib lDatabaseForm;
    lDatabaseForm.Assign(*aCourse->ScoreLibrary(), false);
    lDatabaseForm.SaveToStream(lScores);
    tStreamReader lChunks(lScores.Data());
    // the target reads the bodies of the chunks
    for (const char* lName : {"two_voices", "two_voices_database"}) {
        const std::optional<tChunkHeader> lChunk = lChunks.TryReadChunkHeader();
        if (!lChunk)
            qFatal("The scores are not written as chunks");
        WriteSeed("score", lName, lChunks.ReadBytes(lChunk->Length));
    }
}

/// The backup of a local user with two results, as the file menu exports it.
QByteArray BackupOfNewUser()
{
    gFileCommon.Load();
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    if (!gLocalUsers->LogUserIn({}, cSeedLocalUser, {}, false))
        qFatal("Cannot log the user in");
    const int lUserID = gLocalUsers->LoginUser()->UserID();
    for (const int lCorrect : {8, 3}) {
        if (!tResultsLoginUser::SaveResult(*MakeResult({.User = lUserID, .Correct = lCorrect})))
            qFatal("Cannot save a result");
    }
    return gLocalUsers->LoginUser()->ExportAllToStream();
}

void WriteUserSeeds()
{
    tLoginUser lUser(true, nullptr);
    lUser.SetLocalUsername("seed");
    lUser.SetFirstname("Seed");
    const auto lUserFile = lUser.AsUserFile(false);
    const auto lPlain = lUser.SaveToXMLStream(tCloudApiVersion::cavApi12, cAllUserSections, false, tXMLMode::xmlLocal,
                                              tXMLEncryption::xePlainText);
    if (!lUserFile || !lPlain)
        qFatal("Cannot write the user");
    WriteSeed("user_file", "user_file", *lUserFile, 0);
    WriteSeed("user_file", "cloud_user", "<response>" + *lPlain + "</response>", 1);
    // Of a lesson, of free practice, and with the details of a custom chord.
    const QByteArray lResults =
        MakeResultList({MakeResult(), MakeResult({.Course = 0}),
                        MakeResult({.Correct = 3, .Details = {NamedDetail("Seed chord", 2, 3)}})})
            ->SaveToStream();
    WriteSeed("user_file", "backup", BackupOfNewUser(), 2);
    WriteSeed("results", "three_results", lResults);
    WriteSeed(
        "cloud_reply", "results",
        "<response status=\"ok\" datetime=\"777\" apiversion=\"1.2\"><results><username>seed</username><result>"
        "<localtime>42</localtime><data>"
            + StreamToBase64(MakeResult({.Details = {NamedDetail("Seed chord", 2, 3)}})->AsStoredResult().ToBytes())
                  .toLatin1()
            + "</data></result></results></response>");
    WriteSeed("container", "user_file", *lUserFile);
    // The container target reads its input also as the stated length and the zlib data under the cipher.
    std::array<char, sizeof(std::uint32_t)> lLength{};
    qToLittleEndian<std::uint32_t>(lPlain->size(), lLength.data());
    WriteSeed("container", "user_file_contents", QByteArray(lLength.data(), lLength.size()) + ZlibCompress(*lPlain));

    const tCustomExSetup lSetups(nullptr);
    WriteSeed("setups", "default_setups", OldCustomSetupStream(lSetups, tLessonVersion::lv71), 0);
    // The default setup of each exercise, as a preset.
    QByteArray lPresets = "<presets version='lv71'>";
    for (const tExerciseID lExercise : cAllExercises) {
        lPresets += QString("<preset exid='%1' title='Seed'><base64>").arg(int(lExercise)).toLatin1()
                    + tExSetupBase::CreateType(lExercise)->GetAsBase64(tLessonVersion::lv71).toLatin1()
                    + "</base64></preset>";
    }
    WriteSeed("setups", "presets", lPresets + "</presets>", 1);
}

/// The index and its mirror as the program keeps them, with the user who made the backup, another local user and a
/// cloud user; each also with the target's check values set anew.
void WriteUserIndexSeeds()
{
    tUserInfo lOther(true);
    lOther.SetLocalUsername("other");
    lOther.SetFirstname("Other");
    tUserInfo lCloudUser(true);
    lCloudUser.SetCloudAccountname(cSeedCloudAccount);
    lCloudUser.SetCloudUsername(cSeedCloudUser);
    lCloudUser.SetCloudPassword(cSeedCloudPassword);
    if (!gLocalUsers->SaveUser(lOther) || !gLocalUsers->SaveNewCloudLoginUser(lCloudUser))
        qFatal("Cannot save the users");
    for (const char lForm : {0, 2}) {
        WriteSeed("user_index", lForm == 0 ? "index" : "index_checked", ReadFile(gPath.UserIndexFile()), lForm);
        WriteSeed("user_index", lForm == 0 ? "mirror" : "mirror_checked", ReadFile(gPath.ResultsIndexFile()),
                  char(lForm + 1));
    }
}

/// The counter file after ids were drawn, and the previous version's file as the program writes it where that is too
/// short to hold its counters.
void WriteCounterSeeds()
{
    WriteSeed("common", "counters", ReadFile(gPath.CommonFile()), 0);
    const QByteArray lCounters = ReadFile(gPath.CommonFile());
    QFile(gPath.CommonFileV6()).open(QIODevice::WriteOnly);
    QFile(gPath.CommonFile()).open(QIODevice::WriteOnly | QIODevice::Truncate);
    tFileCommonV7 lDamaged;
    (void)lDamaged.Load();
    WriteSeed("common", "previous_version", ReadFile(gPath.CommonFileV6()), 1);
    QFile::remove(gPath.CommonFileV6());
    if (!SafeReplaceFile(gPath.CommonFile(), lCounters))
        qFatal("Cannot write the counters again");
}

/// The records of the defaults, of a user with recent files and of one who was deleted.
void WriteSettingsSeeds()
{
    tUserSettings lSettings(QRectF(0, 0, 1920, 1080));
    lSettings.D.RecentFiles = {"/home/seed/Intervals.tut", "/home/seed/Rhythm.tut"};
    for (const int lUserID : {tFileSettingsV6::cDefaultUserID, 2, 3}) {
        if (!lSettings.SaveToFile(lUserID))
            qFatal("Cannot save the settings");
    }
    if (!tUserSettings::DeleteSettings(3))
        qFatal("Cannot delete the settings");
    WriteSeed("settings", "three_users", ReadFile(gPath.SettingFile()));
}

/// A teacher's cached classes, and cached assignments to a class, to a student and with a course that the account
/// does not know.
void WriteAssignmentSeeds()
{
    gPath.SetCloudAccountLoggedIn(true, cSeedCloudAccount);
    tClasses lClasses;
    (void)lClasses.LoadClasses();
    lClasses.CheckAddClass({7, "Choir", cSeedCloudAccount});
    lClasses.CheckAddClass({9, "Winds", cSeedCloudAccount});
    WriteSeed("assignments", "classes", ReadFile(gPath.ClassFile()), 0);

    gAssignments.ReadXMLassignmentsNodeFromCloud(
        "<response><assignments><assignment id='1' classid='7' workbookid='11'/>"
        "<assignment id='2' username='pupil' workbookid='12' assignedby='Mr &lt;B&gt;' "
        "assignedtime='2024-03-01T12:00:00Z'/><assignment id='3' classid='9' workbookid='99'/>"
        "</assignments></response>",
        tXMLMode::xmlCloud);
    if (!gAssignments.SaveAssignments())
        qFatal("Cannot save the assignments");
    const QByteArray lCache = ReadFile(gPath.AssignmentFile());
    WriteSeed("assignments", "assignments", lCache, 1);
    WriteSeed("assignments", "assignments_document", DecryptContainer(lCache).value_or(QByteArray()), 2);
    gAssignments.Clear();
    gPath.SetCloudAccountLoggedIn(false);
}

/// The configuration of each installed standard course, stored as the course tool stores it and as a document.
void WriteCourseConfigSeeds()
{
    tStandardCourses::Initialize();
    if (tCourseConfig::Count() == 0)
        qFatal("No standard course is installed");
    for (const tCourseConfigRec& lCourse : tCourseConfig::Catalogue()) {
        const auto lStored = tCourseConfig::SaveToXMLStream(true, lCourse);
        const auto lDocument = tCourseConfig::SaveToXMLStream(false, lCourse);
        if (!lStored || !lDocument)
            qFatal("Cannot write the configuration of a course");
        WriteSeed("course_config", lCourse.CoursePrefix.toLower(), *lStored, 0);
        WriteSeed("course_config", lCourse.CoursePrefix.toLower() + "_document", *lDocument, 1);
    }
    tCourseConfig::Clear();
}

/// The program's language file, its smallest picture of each kind with its texts as an asset file, and the home
/// screen's copy of the info file of today.
void WriteProgramFileSeeds()
{
    WriteSeed("language", "english",
              ReadFile(gPath.LanguageFolder() + tLanguages::cDefaultLanguage + tLanguages::cFileExtension));

    tAssetContainer lInstalled;
    if (!lInstalled.LoadFromProgramBundle())
        qFatal("Cannot read the program's assets");
    std::map<tAssetDataType, const tAssetData*> lSmallest;
    for (const tAssetData& lAsset : lInstalled.Assets()) {
        if (const tAssetData*& lKept = lSmallest[lAsset.DataType]; !lKept || lAsset.Data.size() < lKept->Data.size())
            lKept = &lAsset;
    }
    tAssetContainer lAssets;
    for (const auto& [lType, lAsset] : lSmallest)
        lAssets.Add(*lAsset);
    WriteSeed("resources", "smallest_of_each_kind", lAssets.ToFileBytes());

    WriteSeed("info_text", "today",
              LinesToUtf8({QString::number(std::floor(Today())) + ';', "WD;;;FR;;;;#for France",
                           "WDO;7.0.0;;!FR;;01032024;31122099;#<b>for all</b> but France",
                           "WO;;;;English_US;;;#in English"}));
}

}  // namespace

int main(int aCount, char** aArguments)
{
    if (aCount != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    gCorpus = QString::fromLocal8Bit(aArguments[1]);
    QTemporaryDir lFolder;
    StartHeadlessProgram(lFolder.filePath("home"), [](const tReport& aReport) {
        if (aReport.IsProblem)
            std::fprintf(stderr, "%s\n", qPrintable(aReport.ToString()));
    });
    gToneLibrary = std::make_unique<tToneLibrary>();
    WriteCourseSeeds(SmallCourse(), lFolder.path());
    WriteUserSeeds();
    WriteUserIndexSeeds();
    WriteCounterSeeds();
    WriteSettingsSeeds();
    WriteAssignmentSeeds();
    WriteCourseConfigSeeds();
    WriteProgramFileSeeds();
    gResultsLoginUser.reset();
    gLocalUsers.reset();
    return 0;
}
