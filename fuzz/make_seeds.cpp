// Writes the seeds of the fuzz targets with the program's own writers: make_seeds CORPUS_FOLDER. Each target's seeds
// go to CORPUS_FOLDER/<target>/. Where a target reads several forms, the seed's first byte chooses the form as the
// target does.

#include "foundation/storage/base64.h"
#include "foundation/storage/compression.h"
#include "foundation/storage/container.h"
#include "foundation/streams.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/setups/ex_setup_base.h"
#include "support/courses/test_courses.h"
#include "support/foundation/headless_program.h"
#include "support/library/test_scores.h"
#include "support/questions/old_custom_setups.h"
#include "support/users/test_results.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>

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
    if (!gLocalUsers->LogUserIn({}, "seed", {}, false))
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
    gResultsLoginUser.reset();
    gLocalUsers.reset();
    return 0;
}
