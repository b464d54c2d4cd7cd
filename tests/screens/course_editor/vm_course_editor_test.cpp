#include "screens/course_editor/vm_course_editor.h"

#include "courses/model/lesson_setups.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "library/scores/score_reference_list.h"
#include "library/tones/tone_library.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/library/test_scores.h"
#include "support/questions/question_bench.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tCourseOrganizeType;

namespace {

class VMCourseEditor : public testing::Test {
protected:
    /// Makes the editor's course that course, as an open would.
    void Take(const tCoursePtr& aCourse) { ASSERT_TRUE(VM.OpenCourse(SaveTestCourse(*aCourse))); }
    static QString Shipped() { return gPath.ReportTemplatesFolder() + tVMCourseEditor::cLessonPlanTemplate; }

    tCourseWorld World;
    tVMCourseEditor VM;
};

/// Parses the page as XML: the plan's markup must be well-formed, whatever the titles hold.
void ExpectWellFormed(const QString& aHtml)
{
    QString lBody = aHtml;
    lBody.remove("<!DOCTYPE html>");
    lBody.replace("<meta charset=\"utf-8\">", "<meta charset=\"utf-8\"/>");
    QXmlStreamReader lReader(lBody);
    while (!lReader.atEnd())
        lReader.readNext();
    EXPECT_FALSE(lReader.hasError()) << lReader.errorString().toStdString() << "\n" << aHtml.toStdString();
}

}  // namespace

TEST_F(VMCourseEditor, AFailedOpenLeavesANewMixedCourseAndSaysWhy)
{
    WriteTestFile(TestPath("Broken.tut"), "not a course");
    ExpectReport("The course could not be opened");
    EXPECT_FALSE(VM.OpenCourse(TestPath("Broken.tut")));
    EXPECT_EQ(VM.Course().GetOrganizeType(), ttOrganizeMixedMode);
    EXPECT_TRUE(VM.Course().IsEmpty());
    EXPECT_FALSE(VM.CourseChanged());
    ASSERT_FALSE(TestDialogs().Shown.empty());
    EXPECT_EQ(TestDialogs().Shown.back().Hint, TestPath("Broken.tut"));
}

TEST_F(VMCourseEditor, SavesOnlyOverTheCoursesOwnFile)
{
    // Never saved: nothing to save over, so that the window asks for a name
    VM.NewCourse();
    VM.SetCourseChanged(true);
    EXPECT_FALSE(VM.SaveCourse());
    EXPECT_TRUE(VM.CourseChanged());

    // The file has gone, or the path is an archive's: not written to
    Take(MakeMixedCourse("Gone"));
    const QString lPath = VM.Course().GetCoursePath();
    QFile::remove(lPath);
    VM.SetCourseChanged(true);
    EXPECT_FALSE(VM.SaveCourse());
    EXPECT_FALSE(OSFileExists(lPath));
    EXPECT_TRUE(VM.CourseChanged());

    // Saved over its own file
    WriteTestFile(lPath, "old");
    EXPECT_TRUE(VM.SaveCourse());
    EXPECT_FALSE(VM.CourseChanged());
    tCourse lReloaded;
    EXPECT_TRUE(lReloaded.LoadFromFile(lPath));
    EXPECT_EQ(lReloaded.Header()->Title, "Gone");
}

TEST_F(VMCourseEditor, AFailedWriteKeepsTheChanges)
{
    Take(MakeMixedCourse("Kept"));
    VM.SetCourseChanged(true);
    const QString lFolder = TestPath("Folder.tut");
    QDir().mkpath(lFolder);
    ExpectReport("The course could not be saved");
    EXPECT_FALSE(VM.SaveAsCourse(lFolder, tLessonVersion::lv71));
    EXPECT_TRUE(VM.CourseChanged());
    EXPECT_NE(VM.Course().GetCoursePath(), lFolder);
}

TEST_F(VMCourseEditor, RefusesToSaveACourseWithoutLessons)
{
    VM.NewCourse();
    VM.Course().GetModuleList(excNone).AddModule(std::make_shared<tCourseModule>(0, excNone));
    ExpectReport("nothing to save");
    EXPECT_FALSE(VM.SaveCoursePreCheck());
}

TEST_F(VMCourseEditor, ACourseByExerciseOpensAtItsFirstListedActivity)
{
    Take(MakeCourseByExercise("By exercise", {{excMelodyDict, {1}}, {excIntvalId, {2}}}));
    EXPECT_EQ(VM.GetActivityWithContent(), excIntvalId);
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>)
        EXPECT_EQ(VM.SelectedModule(lExercise), lExercise == excIntvalId || lExercise == excMelodyDict ? 0 : -1)
            << EnumName(lExercise).toStdString();

    Take(MakeMixedCourse("Mixed"));
    EXPECT_EQ(VM.GetActivityWithContent(), excNone);
    EXPECT_EQ(VM.SelectedModule(excNone), 0);
    EXPECT_EQ(VM.SelectedModule(excIntvalId), -1);
}

TEST_F(VMCourseEditor, ACourseWithItsOwnChordAndScorePlaysWithEmptyUserLibraries)
{
    tCoursePtr lCourse = MakeMixedCourse("Own material", {{excChordId, excMelodyDict}});
    UseCustomChord(*lCourse, *(*lCourse->GetModuleList(excNone)[0])[0], "Cluster", {60, 61, 67});
    UseScore(*lCourse, *(*lCourse->GetModuleList(excNone)[0])[1], *MakeTestScore(7, "Tune"));
    Take(lCourse);
    ASSERT_TRUE(VM.SaveAsCourse(TestPath("Own.tut"), tLessonVersion::lv71));

    // Another machine: the user's library knows neither the chord nor the score
    gToneLibrary = std::make_unique<tToneLibrary>();
    tCourse lOpened;
    ASSERT_TRUE(lOpened.LoadFromFile(TestPath("Own.tut")));
    const tCourseLesson& lChords = *(*lOpened.GetModuleList(excNone)[0])[0];
    tQuestionBench lChordBench(excChordId);
    lChordBench.Setup = lChords.ExSetup();
    lChordBench.Apply();
    const std::vector<int> lTones = TonesOf(lChordBench.Next());
    ASSERT_EQ(lTones.size(), 3U);
    EXPECT_EQ(lTones[1] - lTones[0], 1);
    EXPECT_EQ(lTones[2] - lTones[0], 7);

    const tCourseLesson& lMelody = *(*lOpened.GetModuleList(excNone)[0])[1];
    const tLessonScoreRefList& lReferences = *ScoreReferences(lMelody);
    ASSERT_EQ(lReferences.CountScores(), 1);
    EXPECT_EQ(lReferences[0]->GetScore()->Record(), MakeTestScore(7, "Tune")->Record());
    tQuestionBench lMelodyBench(excMelodyDict);
    lMelodyBench.Setup = lMelody.ExSetup();
    lMelodyBench.Apply();
    EXPECT_FALSE(TonesOf(lMelodyBench.Next()).empty());
}

TEST_F(VMCourseEditor, TheLessonPlanOfBothKindsIsValidPageFromTheShippedTemplate)
{
    ASSERT_TRUE(OSFileExists(Shipped()));
    tCoursePtr lMixed = MakeMixedCourse("<Plan> & \"Co\"", {{excIntvalId, excChordId}, {}});
    lMixed->GetModuleList(excNone)[0]->SetOwnTitle("Ears <b>");
    Take(lMixed);
    const QString lMixedHtml = VM.CreateCourseOverviewHtml(Shipped()).value();
    ExpectWellFormed(lMixedHtml);
    EXPECT_TRUE(lMixedHtml.contains("<title>&lt;Plan&gt; &amp; &quot;Co&quot;</title>"));
    EXPECT_TRUE(lMixedHtml.contains("1: Ears &lt;b&gt;"));
    EXPECT_TRUE(lMixedHtml.contains("1.2 "));
    EXPECT_FALSE(lMixedHtml.contains("class=\"activity\""));

    Take(MakeCourseByExercise("Exercises", {{excChordId, {2, 0}}, {excIntvalId, {1}}}));
    const QString lByExercise = VM.CreateCourseOverviewHtml(Shipped()).value();
    ExpectWellFormed(lByExercise);
    // Interval identification is listed before chords, and a list without modules gives no section
    EXPECT_EQ(lByExercise.count("class=\"activity\""), 2);
    EXPECT_LT(lByExercise.indexOf(tProgStr::SectionLine(excIntvalId)),
              lByExercise.indexOf(tProgStr::SectionLine(excChordId)));
    EXPECT_TRUE(lByExercise.contains("2: "));
}

TEST_F(VMCourseEditor, TheLessonPlanIsWrittenInTheTemporaryFolderAndOpened)
{
    Take(MakeMixedCourse("../../Escape: a/b"));
    VM.CreateCourseOverviewReport();
    const QString lFile = VM.CourseOverviewFileName();
    EXPECT_EQ(ExtractFilePath(lFile), ExtractFilePath(IncludeTrailingDelimiter(OSGetTempPath()) + "x"));
    EXPECT_TRUE(lFile.endsWith("-LessonPlan.html"));
    const QByteArray lContent = ReadTestFile(lFile);
    EXPECT_TRUE(lContent.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(lContent.endsWith("</html>\r\n"));
    EXPECT_FALSE(lContent.contains("\n\n"));
    EXPECT_EQ(lContent.count("\n"), lContent.count("\r\n"));
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    EXPECT_TRUE(TestDialogs().Opened[0].endsWith("-LessonPlan.html"));
}

TEST_F(VMCourseEditor, ATemplateThatLacksASectionIsRefused)
{
    WriteTestFile(TestPath("Plan.html"), "<!--TEMPLATE_SECTION_BEGIN DocHeader-->x<!--TEMPLATE_SECTION_END-->");
    ExpectReport("Missing sections: ActivityBegin");
    EXPECT_FALSE(VM.CreateCourseOverviewHtml(TestPath("Plan.html")).has_value());
}
