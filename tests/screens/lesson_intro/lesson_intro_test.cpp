#include "screens/lesson_intro/lesson_intro_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/help/help_topics.h"
#include "controls/lists/mode_list_item.h"
#include "controls/skins/styling.h"
#include "controls/tiles/collection.h"
#include "controls/windows/html_panel.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "courses/states/course_mode.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/prog_str.h"
#include "foundation/strings.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_question.h"
#include "music/voices/note.h"
#include "screens/home/home_screen_frame.h"
#include "screens/home/vm_home_screen.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/lesson_finish/lesson_finish_frame.h"
#include "screens/lesson_intro/vm_lesson_intro.h"
#include "screens/main/main_form.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/music/note_spacing.h"
#include "support/screens/help_rings.h"
#include "support/screens/program_fixture.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tWindowShowing;

namespace {

constexpr tAlphaColor cPictureColor = 0xFFFF00FF;

QByteArray PngBytes(const QImage& aImage)
{
    QByteArray lBytes;
    QBuffer lFile(&lBytes);
    aImage.save(&lFile, "PNG");
    return lBytes;
}

/// The tests' own mixed courses, each with a picture "keyboard" among its assets. They are installed before the
/// program starts, so that the student finds them among the standard courses.
struct tIntroCourses {
    tIntroCourses()
    {
        QImage lPicture(60, 40, QImage::Format_RGB32);
        lPicture.fill(QColor::fromRgba(cPictureColor));
        const std::vector<std::pair<QString, QByteArray>> lAssets{{"keyboard", PngBytes(lPicture)}};

        tLessonPtr lLesson = (*Mixed->GetActiveModuleList()[0])[0];
        lLesson->SetOwnTitle("Thirds and fifths");
        lLesson->SetDescription(R"(Listen to the two intervals.<br><img src="keyboard">)");

        QImage lSecret(40, 40, QImage::Format_RGB32);
        lSecret.fill(QColor::fromRgba(cPictureColor));
        lSecret.save(TestPath("secret.png"));
        lLesson = (*Links->GetActiveModuleList()[0])[0];
        lLesson->SetOwnTitle("<b>x</b> & y");
        lLesson->SetDescription(
            QString(R"(<a href="file:///bin/sh">Run</a><br><img src="%1"><img src="file://%1"><br>)"
                    R"(<a href="https://example.org/more">More</a><br><a href="http://">Write to us</a>)")
                .arg(TestPath("secret.png")));

        for (const auto& [lType, lCourse, lPath] : {std::tuple{tCourseType::ctTesmo, Mixed, &MixedPath},
                                                    {tCourseType::ctVindrel, Links, &LinksPath},
                                                    {tCourseType::ctQuab, Reading, &ReadingPath},
                                                    {tCourseType::ctZELTA, Short, &ShortPath},
                                                    {tCourseType::ctBramblefell, Progressions, &ProgressionsPath}})
            *lPath = InstallStandardCourse(MakeCourseConfig(lType), *lCourse, lAssets);
    }

    tCourseWorld World;
    tCoursePtr Mixed = MakeMixedCourse("Mixed", {{excIntvalId, excMelodyDict, excRhythmCorr}});
    tCoursePtr Links = MakeMixedCourse("Links", {{excNone, excIntvalId}});
    tCoursePtr Reading = MakeMixedCourse("Reading", {{excNone}, {excNone}});
    tCoursePtr Short = MakeMixedCourse("Short", {{excIntvalId}});
    tCoursePtr Progressions = MakeMixedCourse("Progressions", {{excChordProg, excIntvalComp}});
    QString MixedPath;
    QString LinksPath;
    QString ReadingPath;
    QString ShortPath;
    QString ProgressionsPath;
};

/// The program with the screens of a lesson, and the courses above.
class LessonIntroInTheMainWindow : public tIntroCourses, public tProgramTest {
protected:
    LessonIntroInTheMainWindow()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterSetupScreens();
              RegisterLessonFinishScreen();
              RegisterLessonIntroScreen();
          })
    {
    }

    /// Makes the course the student's and opens that lesson, as the home screen's Begin does.
    void BeginCourse(const QString& aPath, tModuleNLesson aLesson = {})
    {
        tLoginUser& lUser = *gLocalUsers->LoginUser();
        lUser.CourseMode().SetSelectedCourseFromPath(aPath);
        lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
        lUser.CourseMode().SelectedCourse()->SetSelectedLesson(aLesson);
        const tCourseModuleList& lModules = gKelKernel->ExerciseCourse()->GetActiveModuleList();
        const tExerciseID lExercise = (*lModules[aLesson.Module])[aLesson.Lesson]->GetExerciseID();
        gKelKernel->SetMode(Ord(lExercise == excNone ? excIntvalId : lExercise), true, true);
        Settle();
    }

    tLessonIntroFrame* Intro() const
    {
        auto* const lScreen = dynamic_cast<tLessonIntroScreen*>(fMain->Screen(tHostedScreen::hsLessonIntro));
        return lScreen ? &lScreen->Frame() : nullptr;
    }
    tLessonFinishFrame* Finish() const
    {
        auto* const lScreen = dynamic_cast<tLessonFinishScreen*>(fMain->Screen(tHostedScreen::hsLessonFinish));
        return lScreen ? &lScreen->Frame() : nullptr;
    }
    /// Clicks the link of the lesson's text whose address is that.
    void ClickLink(const QString& aHref)
    {
        tHtmlPanel* const lText = Intro()->HtmlText();
        for (QTextBlock lBlock = lText->document()->begin(); lBlock.isValid(); lBlock = lBlock.next())
            for (auto lFragment = lBlock.begin(); !lFragment.atEnd(); ++lFragment)
                if (lFragment.fragment().charFormat().anchorHref() == aHref) {
                    QTextCursor lCursor(lText->document());
                    lCursor.setPosition(lFragment.fragment().position() + 1);
                    MouseClick(lText->viewport(), lText->cursorRect(lCursor).center());
                    return;
                }
        ADD_FAILURE() << "no link to " << aHref.toStdString();
    }
    void Snapshot(const QString& aName) { SaveSnapshot(fMain->grab().toImage(), aName); }
};

/// A course organized by exercise: its tiles stay on the home screen beside the Begin of the chosen one's lesson.
struct tCourseByExercise {
    tCourseWorld World;
    QString Path = InstallStandardCourse(tCourseType::ctStandard);
};

class HomeUnderTheLessonIntroduction : public tCourseByExercise, public tProgramTest {
protected:
    HomeUnderTheLessonIntroduction()
        : tProgramTest([] {
              RegisterHomeScreen();
              RegisterSetupScreens();
              RegisterLessonFinishScreen();
              RegisterLessonIntroScreen();
          })
    {
    }
};

}  // namespace

TEST_F(LessonIntroInTheMainWindow, AnExampleThatEndsOrIsStoppedLeavesThePlayersBeatsToOthers)
{
    // A playback that another screen starts later must not reach the introduction
    BeginCourse(MixedPath);
    QListWidget* const lList = Intro()->ExampleList();
    const auto lPlay = [&](int aItem) {
        MouseClick(lList->viewport(), lList->visualItemRect(lList->item(aItem)).center());
        EXPECT_TRUE(gMidiPlayer->OnPlayerNotification());
    };
    lPlay(1);
    TestClock().Advance(10000);
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification()) << "played to its end";
    lPlay(0);
    MouseClick(Intro()->BackButton());
    Settle();
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification()) << "left with Back";

    BeginCourse(MixedPath);
    lPlay(0);
    fMain->GoHome();  // as a menu command does, without the introduction's own Back
    Settle();
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification()) << "left while it played";
}

TEST_F(LessonIntroInTheMainWindow, AMixedCourseShowsItsLessonsPictureAndExampleAndGoesOnIntoTheNextExercise)
{
    BeginCourse(MixedPath);

    tLessonIntroFrame* const lIntro = Intro();
    ASSERT_NE(lIntro, nullptr);
    EXPECT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
    ASSERT_TRUE(lIntro->isVisible());
    EXPECT_TRUE(lIntro->HtmlText()->isVisible()) << "the text shows once the screen has slid in";
    EXPECT_EQ(lIntro->TitleLabel()->text(), "1.1 Thirds and fifths");
    EXPECT_GT(CountPixels(RenderWidget(lIntro->HtmlText()), cPictureColor), 1000) << "the course's picture";
    EXPECT_EQ(lIntro->BeginButton()->text(), ProgStr(str::BeginButton));
    const tExcBase* lSelected = gKelKernel->Exercises().Selected();
    ASSERT_NE(lSelected, nullptr);
    EXPECT_EQ(lSelected->ExerciseID(), excIntvalId);
    EXPECT_FALSE(lSelected->IsActive()) << "the exercise waits for Begin";

    // The intervals of the lesson are a list; a click on one shows and plays it
    ASSERT_TRUE(lIntro->Examples()->isVisible());
    QListWidget* const lList = lIntro->ExampleList();
    ASSERT_TRUE(lList->isVisible());
    ASSERT_GT(lList->count(), 1);
    EXPECT_TRUE(lIntro->VMLessonIntro().HasListOfExamples());
    EXPECT_EQ(lIntro->VMLessonIntro().BackgroundStyle(), tCourseBackgroundStyle::bgsViolin);
    EXPECT_FALSE(lIntro->PlayButton()->isVisible());
    EXPECT_TRUE(lIntro->Staff()->isVisible());
    Snapshot("lesson_intro_intervals");
    fMidi.ClearSent();
    MouseClick(lList->viewport(), lList->visualItemRect(lList->item(1)).center());
    EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 1);
    TestClock().Advance(3000);
    EXPECT_FALSE(fMidi.StruckTones().empty()) << "a click on an interval plays it";
    EXPECT_FALSE(lIntro->VMLessonIntro().ExampleVoices().IsEmpty());
    EXPECT_FALSE(lIntro->VMLessonIntro().ExampleVoices().SheetParams().Option(tSheetParamsOption::soShowBarPlaying))
        << "an interval has no bars to follow";
    // The help names the example staff too, whose own topics come with the notes it shows
    tShowHelpList lHelp;
    lHelp.AddTopics(lIntro->MainRectangle(), {});
    bool lStaffTopic = false;
    for (int i = 0; i < lHelp.Count(); ++i)
        lStaffTopic = lStaffTopic || lHelp[i].HelpTopicData.fProgStringID == str::HelpExampleStaff;
    EXPECT_TRUE(lStaffTopic);

    MouseClick(lIntro->BeginButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_TRUE(gKelKernel->Exercises().Selected()->IsActive());

    // A passed lesson goes on to the next one, which is of another exercise, with one example to play
    fMain->DoShowLessonFinish(95, excIntvalId);
    Settle();
    ASSERT_NE(Finish(), nullptr);
    ASSERT_TRUE(Finish()->NextButton()->isVisible());
    MouseClick(Finish()->NextButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
    EXPECT_TRUE(lIntro->TitleLabel()->text().startsWith("1.2 "));
    lSelected = gKelKernel->Exercises().Selected();
    ASSERT_NE(lSelected, nullptr);
    EXPECT_EQ(lSelected->ExerciseID(), excMelodyDict);
    EXPECT_FALSE(lIntro->ExampleList()->isVisible());
    EXPECT_FALSE(lIntro->VMLessonIntro().HasListOfExamples());
    ASSERT_TRUE(lIntro->PlayButton()->isVisible());
    Snapshot("lesson_intro_melody");

    fMidi.ClearSent();
    MouseClick(lIntro->PlayButton());
    EXPECT_EQ(lIntro->PlayButton()->text(), ProgStr(str::StopExample));
    TestClock().Advance(3000);
    EXPECT_FALSE(fMidi.StruckTones().empty());
    MouseClick(lIntro->PlayButton());
    EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 0);
    EXPECT_EQ(lIntro->PlayButton()->text(), ProgStr(str::PlayExample));

    MouseClick(lIntro->BeginButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_TRUE(gKelKernel->Exercises().Selected()->IsActive());
    EXPECT_EQ(gKelKernel->Exercises().SelectedExID(), excMelodyDict);
    EXPECT_EQ(gLocalUsers->LoginUser()->CourseMode().SelectedCourse()->SelectedLesson(), (tModuleNLesson{0, 1}));
}

TEST_F(LessonIntroInTheMainWindow, TheExercisesKeysWaitWhileItsFinishCoversIt)
{
    BeginCourse(MixedPath);
    MouseClick(Intro()->BeginButton());
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), wsExercise);
    // As the kernel ends a lesson: the exercise pauses, and its finish slides down over it
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    fMain->DoShowLessonFinish(60, excIntvalId);
    Settle();
    for (const Qt::Key lKey : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F8})
        KeyClick(lKey);
    Settle();
    EXPECT_EQ(ReportCount("is paused"), 0);
    EXPECT_EQ(fMain->WindowShowingMain(), wsLessonFinish);

    MouseClick(Finish()->RepeatButton());
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), wsExercise);
    KeyClick(Qt::Key_F5);
    Settle();
    EXPECT_EQ(gKelKernel->Exercises().Selected()->Stats().QuestionsAsked(), 1) << "in view, F5 asks";
}

TEST_F(LessonIntroInTheMainWindow, ACoursesTextOpensOnlyWebLinksLoadsOnlyItsOwnPicturesAndItsTitleIsPlainText)
{
    BeginCourse(LinksPath);
    tLessonIntroFrame* const lIntro = Intro();
    ASSERT_NE(lIntro, nullptr);
    ASSERT_TRUE(lIntro->HtmlText()->isVisible());

    EXPECT_EQ(lIntro->TitleLabel()->text(), "1.1 <b>x</b> & y");
    EXPECT_EQ(lIntro->TitleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(CountPixels(RenderWidget(lIntro->HtmlText()), cPictureColor), 0) << "a file of the computer";
    EXPECT_FALSE(lIntro->Examples()->isVisible()) << "an instruction lesson without exercise";
    EXPECT_LE(lIntro->MainRectangle()->width(), tLessonIntroFrame::cTextOnlyWidth);

    TestDialogs().Opened.clear();
    ClickLink("file:///bin/sh");
    ClickLink("https://example.org/more");
    EXPECT_EQ(TestDialogs().Opened, QStringList{"https://example.org/more"});

    ExpectReport(ProgStr(str::AddressNotSetUp));
    ClickLink("http://");
    Settle();
    EXPECT_EQ(TestDialogs().Opened.size(), 1);
}

TEST_F(LessonIntroInTheMainWindow, BeginInALessonThatOnlyExplainsStepsOnAndInTheLastGoesHome)
{
    BeginCourse(ReadingPath);
    tLessonIntroFrame* const lIntro = Intro();
    ASSERT_NE(lIntro, nullptr);
    EXPECT_TRUE(lIntro->TitleLabel()->text().startsWith("1.1 "));
    EXPECT_EQ(lIntro->BeginButton()->text(), ProgStr(str::HomeBeginButton));
    // The exercise screen behind it counts no questions of a lesson that asks none
    EXPECT_EQ(fMain->ProgressLabel()->text(), "");

    MouseClick(lIntro->BeginButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
    EXPECT_EQ(fMain->ProgressLabel()->text(), "");
    EXPECT_TRUE(lIntro->TitleLabel()->text().startsWith("2.1 "));
    EXPECT_EQ(gLocalUsers->LoginUser()->CourseMode().SelectedCourse()->SelectedLesson(), (tModuleNLesson{1, 0}));
    EXPECT_EQ(lIntro->BeginButton()->text(), ProgStr(str::HomeButton));

    MouseClick(lIntro->BeginButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsHome);
}

TEST_F(LessonIntroInTheMainWindow, TheLessonButtonDropsTheIntroductionOverTheExerciseAndClosesItAgain)
{
    BeginCourse(ShortPath);
    tLessonIntroFrame* const lIntro = Intro();
    ASSERT_NE(lIntro, nullptr);
    MouseClick(lIntro->BeginButton());
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), wsExercise);

    MouseClick(fMain->LessonButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
    EXPECT_FALSE(lIntro->BackButton()->isVisible());
    EXPECT_FALSE(lIntro->BeginButton()->isVisible());
    EXPECT_TRUE(lIntro->LessonInfoButton()->isEnabled());
    EXPECT_FALSE(gKelKernel->Exercises().Selected()->IsActive()) << "paused while the introduction shows";

    MouseClick(lIntro->LessonInfoButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_TRUE(gKelKernel->Exercises().Selected()->IsActive());
}

TEST_F(LessonIntroInTheMainWindow, RhythmCorrectionPlaysTheWrittenAndThePlayedRhythmApart)
{
    BeginCourse(MixedPath, {0, 2});
    tLessonIntroFrame* const lIntro = Intro();
    ASSERT_NE(lIntro, nullptr);
    ASSERT_TRUE(lIntro->Play2Button()->isVisible());
    const QString lWritten = lIntro->PlayButton()->text();
    const QString lPlayed = lIntro->Play2Button()->text();
    EXPECT_FALSE(lWritten.isEmpty());
    EXPECT_NE(lWritten, lPlayed);
    EXPECT_TRUE(lIntro->VMLessonIntro().ExampleVoices().SheetParams().Option(tSheetParamsOption::soShowBarPlaying))
        << "a rhythm in its meter shows the bar that plays";
    Snapshot("lesson_intro_correction");

    MouseClick(lIntro->PlayButton());
    EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 1);
    MouseClick(lIntro->Play2Button());
    EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 2);
    EXPECT_EQ(lIntro->Play2Button()->text(), ProgStr(str::StopExample));
    EXPECT_EQ(lIntro->PlayButton()->text(), lWritten);
    MouseClick(lIntro->Play2Button());
    EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 0);
    EXPECT_EQ(lIntro->Play2Button()->text(), lPlayed);

    if (lIntro->NewExampleButton()->isVisible()) {
        MouseClick(lIntro->NewExampleButton());
        EXPECT_EQ(lIntro->VMLessonIntro().PlayingButton(), 0) << "a new example waits for one of the two buttons";
    }
}

TEST_F(LessonIntroInTheMainWindow, AnExampleGivesItsShortestNoteTheRoomAQuestionGivesIt)
{
    // A melody without a meter stands in whole notes; the rhythm has eighths. Spaced as if quarters were the
    // shortest, the whole notes of a five-tone melody filled three rows and the eighths ran into each other.
    for (const tModuleNLesson lLesson : {tModuleNLesson{0, 1}, tModuleNLesson{0, 2}}) {
        BeginCourse(MixedPath, lLesson);
        SettleWidgets();
        const tVoiceListQuestion& lExample = Intro()->VMLessonIntro().ExampleVoices();
        const tVoicePtr lVoice = lExample.QuestionVoiceFirst();
        ASSERT_TRUE(lVoice && lVoice->Count() > 1) << lLesson.Lesson;
        EXPECT_TRUE(HasTheRoomOfTheShortestNote(*lVoice, lExample.SheetParams())) << lLesson.Lesson;
    }
}

TEST_F(LessonIntroInTheMainWindow, EachChordOfAProgressionIsNamedBelowItsOwnBar)
{
    BeginCourse(ProgressionsPath);
    QListWidget* const lList = Intro()->ExampleList();
    ASSERT_GT(lList->count(), 0);
    MouseClick(lList->viewport(), lList->visualItemRect(lList->item(0)).center());
    SettleWidgets();
    Snapshot("lesson_intro_progression");
    const tVoicePtr lChords = Intro()->VMLessonIntro().ExampleVoices().QuestionVoiceFirst();
    ASSERT_TRUE(lChords && lChords->Count() > 1);
    std::set<int> lBars;
    std::set<int> lPlaces;
    for (const tNotePtr& lChord : *lChords) {
        ASSERT_NE(lChord->NoteLabel(), nullptr);
        EXPECT_FALSE(lChord->NoteLabel()->Caption.isEmpty());
        lBars.insert(lChord->Position().BarNum);
        lPlaces.insert(lChord->NoteLabel()->X);
    }
    EXPECT_EQ(static_cast<int>(lBars.size()), lChords->Count());
    EXPECT_EQ(static_cast<int>(lPlaces.size()), lChords->Count());
}

TEST_F(LessonIntroInTheMainWindow, AnIntervalThatSoundsToneByToneIsWrittenToneByTone)
{
    BeginCourse(MixedPath);
    QListWidget* const lList = Intro()->ExampleList();
    ASSERT_GT(lList->count(), 1);
    int lRising = 0;
    int lFalling = 0;
    int lTogether = 0;
    for (int lClick = 0; lClick < 12; ++lClick) {
        fMidi.ClearSent();
        MouseClick(lList->viewport(), lList->visualItemRect(lList->item(lClick % lList->count())).center());
        TestClock().Advance(4000);
        const tVoicePtr lInterval = Intro()->VMLessonIntro().ExampleVoices().QuestionVoiceFirst();
        ASSERT_TRUE(lInterval && lInterval->Count() == 2);
        SCOPED_TRACE(qPrintable(fMidi.Notes()));
        if (lInterval->StaffBlockChords()) {
            ++lTogether;
            EXPECT_EQ(fMidi.SoundingCount(), 0);
            continue;
        }
        // The notes stand in the order in which they sound
        const tNote& lFirst = *(*lInterval)[0];
        const tNote& lSecond = *(*lInterval)[1];
        EXPECT_EQ(fMidi.StruckTones(), (std::vector{lFirst.Tone(), lSecond.Tone()}));
        EXPECT_LT(lFirst.Layout().XPos, lSecond.Layout().XPos) << "in one row";
        (lFirst.Tone() < lSecond.Tone() ? lRising : lFalling) += 1;
    }
    EXPECT_GT(lRising, 0);
    EXPECT_GT(lFalling, 0);
    EXPECT_EQ(lTogether, 0) << "the lesson plays its intervals tone by tone";
    Snapshot("lesson_intro_melodic_interval");
}

TEST_F(LessonIntroInTheMainWindow, AnIntervalToCompareThatSoundsToneByToneHasNoBarLineBeforeItsSecondTone)
{
    // Interval comparison draws bar lines between its intervals; written as a scale, one interval needs none, and
    // the bar line stood against the accidental of its second tone
    BeginCourse(ProgressionsPath, {0, 1});
    QListWidget* const lList = Intro()->ExampleList();
    ASSERT_GT(lList->count(), 0);
    int lToneByTone = 0;
    for (int lClick = 0; lClick < 8; ++lClick) {
        MouseClick(lList->viewport(), lList->visualItemRect(lList->item(lClick % lList->count())).center());
        TestClock().Advance(4000);
        const tVoiceListQuestion& lExample = Intro()->VMLessonIntro().ExampleVoices();
        const tVoicePtr lInterval = lExample.QuestionVoiceFirst();
        ASSERT_TRUE(lInterval && lInterval->Count() == 2);
        if (lInterval->StaffBlockChords())
            continue;
        ++lToneByTone;
        EXPECT_FALSE(lExample.SheetParams().Option(tSheetParamsOption::soShowBarlines));
    }
    EXPECT_GT(lToneByTone, 0);
}

TEST_F(LessonIntroInTheMainWindow, ATitleTooLongForItsBarEndsInAnEllipsisAndShowsWholeAsItsHint)
{
    BeginCourse(ProgressionsPath, {0, 1});
    QLabel* const lTitle = Intro()->TitleLabel();
    ASSERT_TRUE(lTitle->toolTip().startsWith("1.2 ")) << "the lesson's title is longer than the bar";
    EXPECT_TRUE(lTitle->text().endsWith(QChar(0x2026))) << qPrintable(lTitle->text());
    EXPECT_LE(lTitle->fontMetrics().horizontalAdvance(lTitle->text()), lTitle->contentsRect().width());

    // Wide enough, the whole title stands and needs no hint
    fMain->resize(1800, fMain->height());
    Settle();
    EXPECT_TRUE(lTitle->toolTip().isEmpty());
    EXPECT_TRUE(lTitle->text().endsWith(")")) << qPrintable(lTitle->text());
}

TEST_F(HomeUnderTheLessonIntroduction, ATileClickedAsTheLessonBeginsLeavesTheLessonsExerciseToItsBegin)
{
    tHomeScreenFrame* const lHome = Home();
    ASSERT_NE(lHome, nullptr);
    const int lCourse = ModeOf(tExSetupSource::ceCourse);
    ASSERT_GE(lCourse, 0);
    ClickMode(lCourse);
    tCtrlCollection& lTiles = lHome->Activities();
    std::vector<QWidget*> lShown;
    for (int lSection = 0; lSection < lTiles.SectionCount(); ++lSection)
        for (int lItem = 0; lItem < lTiles.Section(lSection).Count(); ++lItem)
            if (QWidget* const lTile = lTiles.Section(lSection).Item(lItem); lTile->isVisible() && lTile->isEnabled())
                lShown.push_back(lTile);
    ASSERT_GE(lShown.size(), 2U);
    MouseClick(lShown[0]);
    Settle();
    ASSERT_TRUE(lHome->BeginButton().isEnabled());

    MouseClick(&lHome->BeginButton());
    MouseClick(lShown[1]);
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
    const tExerciseID lLesson = gKelKernel->Exercises().SelectedExID();
    EXPECT_EQ(gLocalUsers->LoginUser()->CourseMode().CurrentExerciseID(), lLesson);

    auto* const lIntro = dynamic_cast<tLessonIntroScreen*>(fMain->Screen(tHostedScreen::hsLessonIntro));
    ASSERT_NE(lIntro, nullptr);
    MouseClick(lIntro->Frame().BeginButton());
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_EQ(gKelKernel->Exercises().SelectedExID(), lLesson);
    EXPECT_TRUE(gKelKernel->Exercises().Selected()->IsActive());
}

TEST_F(LessonIntroInTheMainWindow, TheHelpRingsStandOnTheirControlsOnEveryScreenOfALessonAtEverySize)
{
    const auto lCheck = [this](const char* aScreen, const std::function<void()>& aShowHelp) {
        SCOPED_TRACE(aScreen);
        aShowHelp();
        Settle();
        ExpectRingsOnTheirControls(*fMain);
        Snapshot(QString("help_rings_%1_%2").arg(aScreen).arg(fMain->width()));
        tInfoLayerFrame::Instance().HideInfoLayer();
    };
    const auto lHelpMenu = [this] { fMain->MenuAction("MenuItem_Help")->trigger(); };
    for (const QSize lSize : ScreenSizes()) {
        SCOPED_TRACE(testing::Message() << lSize.width() << "x" << lSize.height());
        fMain->resize(lSize);
        Settle();
        lCheck("home", lHelpMenu);
        BeginCourse(MixedPath);
        ASSERT_EQ(fMain->WindowShowingMain(), wsLessonIntro);
        lCheck("introduction", lHelpMenu);
        MouseClick(Intro()->BeginButton());
        Settle();
        ASSERT_EQ(fMain->WindowShowingMain(), wsExercise);
        lCheck("exercise", lHelpMenu);
        fMain->ShowExerciseOptions(true, true);
        Settle();
        lCheck("options", lHelpMenu);
        fMain->ShowExerciseOptions(false, true);
        Settle();
        fMain->GoHome();
        Settle();
        gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCustomized);
        gKelKernel->SetMode(Ord(excChordId), true, true);
        Settle();
        ASSERT_EQ(fMain->WindowShowingMain(), wsExerciseSetup);
        lCheck("setup_editor", [this] { fMain->Screen(tHostedScreen::hsExerciseSetup)->HelpClick(); });
        fMain->ShowDropDownView(false, true);
        Settle();
        fMain->GoHome();
        Settle();
        ASSERT_EQ(fMain->WindowShowingMain(), wsHome);
    }
}

TEST_F(LessonIntroInTheMainWindow, TheBinOfACourseOfTheStudentsOwnTurnsRedUnderThePointerNotItsGround)
{
    BeginCourse(MixedPath);
    fMain->GoHome();
    Settle();
    const tCtrlSkinBtnIcon* lBin = nullptr;
    for (const tListBoxItemModeList* const lItem : Home()->ModeItems())
        if (lItem->CustomButton())
            lBin = lItem->CustomButton();
    ASSERT_NE(lBin, nullptr);
    const tSkinBtnHost& lSkin = *lBin->SkinBtnHost();
    const tSkinBtnHost& lTransparent = DataModule_Styling().SkinBtnHost_Transparent;
    EXPECT_EQ(lSkin.StateFill.Hover, lTransparent.StateFill.Hover);
    EXPECT_EQ(lSkin.TextSettings.StateColors.Hover, 0xFFFF0000U);
    EXPECT_EQ(lSkin.TextSettings.StateColors.Normal, lTransparent.TextSettings.StateColors.Normal);
}
