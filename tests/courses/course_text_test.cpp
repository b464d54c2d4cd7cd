#include "course_test_base.h"
#include "courses/files/course_format.h"
#include "courses/text/course_text.h"
#include "foundation/system/shell.h"
#include "foundation/text.h"

namespace {

constexpr char cText[] = R"(*******************************
[****] Chords
*******************************
First line
Second line

*******************************
[+3+] "Cluster, ""tight"""

*******************************
[*1*] CHORD IDENTIFICATION
*******************************
[<<<1>>>] Triads
[-1.1-] Major
Listen [-carefully-].

Then answer.

[-1.2-] Minor

[<<<2>>>] Sevenths
[-2.1-] Dominant

)";

class CourseText : public tCourseTestBase {
protected:
    CourseText() { UseCustomChord(*fCourse, *fCourse->Lessons()[0], "Unnamed"); }

    static QStringList TextWith(const QString& aOld = {}, const QString& aNew = {})
    {
        return SplitLines(QString(cText).replace(aOld, aNew));
    }

    tCoursePtr fCourse = MakeCourseByExercise("Untranslated", {{excChordId, {2, 1}}});
};

}  // namespace

TEST_F(CourseText, IsAppliedOnceTheUserAgreesAndComesBackAsItWas)
{
    int lCalls = 0;
    OSSetClipboardText(QString(cText).replace("Triads", "Tri<!-- a\ncomment -->ads").replace("\n", "\r\n"));
    TestDialogs().Answers = {tModalResult::mrNo, tModalResult::mrYes};
    for (const char* lTitle : {"Untranslated", "Chords"}) {
        fCourse->ImportAllTextFromClipboard([&](bool aImported) { lCalls += aImported; });
        TestClock().RunPending();
        EXPECT_EQ(fCourse->Header()->Title, lTitle);
    }
    EXPECT_EQ(lCalls, 1);
    EXPECT_EQ(fCourse->Lessons()[0]->Description(), "Listen [-carefully-].\n\nThen answer.");
    EXPECT_EQ(AskedChord(*fCourse->Lessons()[0]), R"(Cluster, "tight")");

    fCourse->ExportAllTextToClipboard();
    EXPECT_EQ(OSGetClipboardText(), cText);
}

TEST_F(CourseText, AnAnswerThatComesTooLateDoesNoHarm)
{
    bool lCalled = false;
    TestDialogs().Answers = {tModalResult::mrYes, tModalResult::mrYes};
    ASSERT_TRUE(fCourse->ImportAllText(TextWith(), [&](bool) { lCalled = true; }));
    fCourse->GetActiveModuleList()[1]->AddLesson(std::make_shared<tCourseLesson>(excChordId));
    ExpectReport("does not have the same modules");
    TestClock().RunPending();

    ASSERT_TRUE(fCourse->ImportAllText(fCourse->ExportAllText(), [&](bool) { lCalled = true; }));
    fCourse.reset();
    TestClock().RunPending();
    EXPECT_FALSE(lCalled);
}

TEST_F(CourseText, ClearingKeepsTheStructureAndTheChordNames)
{
    ASSERT_TRUE(fCourse->ImportAllText(TextWith(R"(+] "Cluster, ""tight""")", R"(+] "A", "B")"), {}, {.Silent = true}));
    const QStringList lBlank = fCourse->ExportAllText(true);
    EXPECT_TRUE(lBlank.contains("[-1.2-] "));
    EXPECT_TRUE(lBlank.filter("Listen").isEmpty());

    ASSERT_TRUE(fCourse->ImportAllText(TextWith(), {}, {.Silent = true, .Clear = true}));
    EXPECT_EQ(fCourse->ExportAllText().filter("[-"), lBlank.filter("[-"));
    EXPECT_EQ(AskedChord(*fCourse->Lessons()[0]), "A");

    ASSERT_TRUE(fCourse->ImportAllText(TextWith("[+3+]", "[+9+]"), {}, {.Silent = true}));
    EXPECT_EQ(AskedChord(*fCourse->Lessons()[0]), "A");
}

TEST_F(CourseText, OneThatDoesNotFitChangesNothingAndSaysWhere)
{
    const struct {
        const char* Old;
        const char* New;
        const char* Message;
    } cCases[] = {
        {"[****]", "", "not the text of a course"},
        {"[*1*]", "[*99*]", "not the text of a course"},
        {"[*1*]", "[*-1*]", "not the text of a course"},
        {"[<<<2>>>]", "[<<<3>>>]", "Module 3 out of sequence"},
        {"[-1.2-]", "[-1.4-]", R"(Lesson 2 of the module "Module 1")"},
        {"Dominant", "\n[<<<3>>>]\n[-3.2-]", R"(Lesson 1 of the module "Module 3")"},
        {"Dominant", "\n[-9.2-]", "course: Chord Identification: Module 2"},
        {"[*1*]", "[*2*]", "course: Chord Identification, Interval Identification"},
    };
    for (const auto& [lOld, lNew, lMessage] : cCases) {
        ExpectReport(lMessage);
        EXPECT_FALSE(fCourse->ImportAllText(TextWith(lOld, lNew))) << lNew;
        SettleReports();
    }
    EXPECT_EQ(fCourse->Header()->Title, "Untranslated");
}

TEST_F(CourseText, FilesMayHaveAByteOrderMarkAndEitherLineBreak)
{
    const QString lOurs = TestPath("ours.txt");
    ASSERT_TRUE(tCourseFormat::SaveTextToFile(lOurs, TextWith()));
    EXPECT_TRUE(
        tCourse::IdenticalCourseText(lOurs, WriteTestFile(TestPath("a.txt"), "\xEF\xBB\xBF" + QByteArray(cText))));

    ExpectReport("Load:[-1.2-] Minor <> Save:[-1.2-] Moll");
    EXPECT_FALSE(tCourse::IdenticalCourseText(
        lOurs, WriteTestFile(TestPath("b.txt"), QByteArray(cText).replace("Minor", "Moll"))));
}
