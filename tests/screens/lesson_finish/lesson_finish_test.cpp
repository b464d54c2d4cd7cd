#include "screens/lesson_finish/lesson_finish_frame.h"

#include "controls/buttons/icon_button.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using enum tNavigationOptionID;

namespace {

/// A course of two modules, of three lessons and of one, passed at 50 % and mastered at 90 %.
class tFakeFinishHost final : public iLessonFinishHost {
public:
    tFakeFinishHost() : fModules(tExerciseID::excIntvalId)
    {
        for (int lModule = 0; lModule < 2; ++lModule) {
            auto lNew = std::make_shared<tCourseModule>(lModule, tExerciseID::excIntvalId,
                                                        QString("Module %1").arg(lModule + 1));
            for (int lLesson = 0; lLesson < (lModule == 0 ? 3 : 1); ++lLesson) {
                auto lNewLesson = std::make_shared<tCourseLesson>(tExerciseID::excIntvalId);
                lNewLesson->SetOwnTitle(QString("Lesson %1").arg(lLesson + 1));
                lNewLesson->SetDowngradeScore(50);
                lNewLesson->SetUpgradeScore(90);
                lNew->AddLesson(lNewLesson);
            }
            fModules.AddModule(lNew);
        }
    }

    tCourseLesson& Lesson(int aModule, int aLesson) { return *(*fModules[aModule])[aLesson]; }

    const tCourseModuleList* ActiveModules() override { return &fModules; }
    tModuleNLesson SelectedLesson(tExerciseID /*aExerciseID*/) override { return Position; }
    int ResultCorrectLevel() override { return 90; }
    int ResultFailLevel() override { return 50; }
    bool StepBackSelectedLesson(int aPriorLesson) override
    {
        SteppedBack = aPriorLesson;
        return true;
    }
    bool AdvanceSelectedLesson() override
    {
        ++Advanced;
        return true;
    }
    void SaveLoginUser(const QString& /*aCaller*/) override { ++Saved; }
    void ApplySetupFromCourse() override { ++CourseApplied; }
    void ApplySelectedExSetupPreset() override { ++PresetApplied; }
    void SetSelectedExerciseActive() override { ++Activated; }

    tModuleNLesson Position{0, 1};
    std::optional<int> SteppedBack;
    int Advanced = 0;
    int Saved = 0;
    int CourseApplied = 0;
    int PresetApplied = 0;
    int Activated = 0;

private:
    tCourseModuleList fModules;
};

struct tButtonState {
    bool Visible = false;
    bool Enabled = false;
    QString Text;
};

/// What the view model reported.
struct tFinishRecord {
    explicit tFinishRecord(tVMLessonFinish& aVM)
    {
        aVM.OnNavOptionConfig = [this](tNavigationOptionID aOption, bool aVisible, bool aEnabled, const QString& aText,
                                       const QString& /*aTitle*/) {
            Buttons[aOption] = {aVisible, aEnabled, aText};
        };
        aVM.OnLessonFinishConfig = [this](int /*aPercent*/, tNavigationOptionID aSuggested, const QString& aHeader,
                                          const QString& aText) {
            Suggested = aSuggested;
            Header = aHeader;
            Text = aText;
        };
        aVM.OnCloseLessonFinish = [this](tNavigationOptionID aChoice) { Closed.push_back(aChoice); };
    }

    std::map<tNavigationOptionID, tButtonState> Buttons;
    std::optional<tNavigationOptionID> Suggested;
    QString Header;
    QString Text;
    std::vector<tNavigationOptionID> Closed;
};

}  // namespace

TEST(VMLessonFinish, TheScoreAndThePlaceInTheCourseChooseTheSuggestion)
{
    struct tCase {
        tModuleNLesson Position;
        int Percent;
        tNavigationOptionID Suggested;
        bool PreviousShown;
        bool NextShown;
        bool NextEnabled;
        QString Text;
    };
    const std::vector<tCase> lCases{
        // The last lesson of the course, mastered
        {{1, 0}, 100, noiRepeat, false, false, false, ProgStr(str::FinishCourseDone)},
        // Mastered in the middle of a module
        {{0, 1}, 95, noiNextLesson, true, true, true, ProgStr(str::FinishUpgraded)},
        // Passed, not mastered: the next lesson is open, repeating is suggested
        {{0, 1}, 60, noiRepeat, true, true, true, ProgStr(str::FinishPassed, QString("90%"))},
        // Failed in the first lesson of a module: there is nothing to go back to
        {{0, 0}, 20, noiRepeat, false, true, false, ProgStr(str::FinishPassed, QString("90%"))},
        // Failed elsewhere: back to the lesson before
        {{0, 2}, 20, noiPreviousLesson, true, true, false, ProgStr(str::FinishGoBack, QString("90%"))},
    };
    for (const tCase& lCase : lCases) {
        tFakeFinishHost lHost;
        lHost.Position = lCase.Position;
        tVMLessonFinish lVM(lHost);
        tFinishRecord lRecord(lVM);
        lVM.PrepareToShow(lCase.Percent, tExerciseID::excIntvalId, true);
        const std::string lWhere = QString("%1.%2 at %3")
                                       .arg(lCase.Position.Module)
                                       .arg(lCase.Position.Lesson)
                                       .arg(lCase.Percent)
                                       .toStdString();
        ASSERT_TRUE(lRecord.Suggested) << lWhere;
        EXPECT_EQ(*lRecord.Suggested, lCase.Suggested) << lWhere;
        EXPECT_EQ(lRecord.Buttons[noiPreviousLesson].Visible, lCase.PreviousShown) << lWhere;
        EXPECT_EQ(lRecord.Buttons[noiNextLesson].Visible, lCase.NextShown) << lWhere;
        EXPECT_EQ(lRecord.Buttons[noiNextLesson].Enabled, lCase.NextEnabled) << lWhere;
        EXPECT_TRUE(lRecord.Buttons[noiRepeat].Visible && lRecord.Buttons[noiRepeat].Enabled) << lWhere;
        EXPECT_EQ(lRecord.Buttons[noiRepeat].Text, ProgStr(str::FinishRepeatLesson, lCase.Position.Lesson + 1))
            << lWhere;
        EXPECT_EQ(lRecord.Text, lCase.Text) << lWhere;
    }
}

TEST(VMLessonFinish, TheHeaderNamesTheLessonAndTheScore)
{
    tFakeFinishHost lHost;
    tVMLessonFinish lVM(lHost);
    tFinishRecord lRecord(lVM);
    lVM.PrepareToShow(100, tExerciseID::excIntvalId, true);
    // Mastered in lesson 2 of 3: the next lesson is offered by its number
    EXPECT_EQ(lRecord.Header, ProgStr(str::FinishHeader, tProgStr::GetScoreString(100, 50), QString("100%"), 2));
    EXPECT_EQ(lRecord.Buttons[noiNextLesson].Text, ProgStr(str::FinishNextLesson, 3));
    EXPECT_EQ(lRecord.Buttons[noiPreviousLesson].Text, ProgStr(str::FinishPreviousLesson, 1));

    lHost.Position = {0, 2};
    lVM.PrepareToShow(10, tExerciseID::excIntvalId, true);
    EXPECT_EQ(lRecord.Header, ProgStr(str::FinishFailedHeader, QString("10%"), 3, ProgStr(str::FinishFailedComment)));
    EXPECT_EQ(lRecord.Buttons[noiNextLesson].Text, ProgStr(str::FinishNextModule));

    lHost.Position = {1, 0};
    lVM.PrepareToShow(100, tExerciseID::excIntvalId, true);
    EXPECT_EQ(lRecord.Header, ProgStr(str::FinishCourseDoneHeader));
}

TEST(VMLessonFinish, StepBackLessons)
{
    // The lesson's own step-back lesson; one that is the lesson itself hides the button; one beyond the module
    // goes one lesson back, as the button then says
    struct tCase {
        int Prior;
        bool Shown;
        int Target;
        int SteppedBack;
    };
    for (const tCase& lCase : {tCase{0, true, 0, 0}, tCase{2, false, 2, 2}, tCase{7, true, 1, -1},
                               tCase{tCourseLesson::cPreviousLesson, true, 1, -1}}) {
        tFakeFinishHost lHost;
        lHost.Position = {0, 2};
        lHost.Lesson(0, 2).SetPriorLesson(lCase.Prior);
        tVMLessonFinish lVM(lHost);
        tFinishRecord lRecord(lVM);
        lVM.PrepareToShow(10, tExerciseID::excIntvalId, true);
        EXPECT_EQ(lRecord.Buttons[noiPreviousLesson].Visible, lCase.Shown) << lCase.Prior;
        EXPECT_EQ(lRecord.Buttons[noiPreviousLesson].Text, ProgStr(str::FinishPreviousLesson, lCase.Target + 1))
            << lCase.Prior;
        lVM.DoPreviousLessonClicked();
        EXPECT_EQ(lHost.SteppedBack, lCase.SteppedBack) << lCase.Prior;
        EXPECT_EQ(lHost.Saved, 1);
        EXPECT_EQ(lHost.CourseApplied, 1);
        EXPECT_EQ(lRecord.Closed, std::vector{noiPreviousLesson});
        EXPECT_FALSE(lVM.IsCourseMode());
    }
}

TEST(VMLessonFinish, ChoicesMoveTheCoursePositionAndClose)
{
    tFakeFinishHost lHost;
    tVMLessonFinish lVM(lHost);
    tFinishRecord lRecord(lVM);

    lVM.PrepareToShow(95, tExerciseID::excIntvalId, true);
    lVM.DoNextLessonClicked();
    EXPECT_EQ(lHost.Advanced, 1);

    // Repeat moves nothing and starts the exercise again
    lVM.PrepareToShow(60, tExerciseID::excIntvalId, true);
    lVM.DoRepeatLessonClicked();
    EXPECT_EQ(lHost.Advanced, 1);
    EXPECT_EQ(lHost.Activated, 1);

    // Back follows the suggestion: here back to the lesson before
    lHost.Position = {0, 2};
    lVM.PrepareToShow(10, tExerciseID::excIntvalId, true);
    lVM.DoBackClicked();
    EXPECT_EQ(lHost.SteppedBack, -1);

    EXPECT_EQ(lRecord.Closed, (std::vector{noiNextLesson, noiRepeat, noiBackClicked}));
    EXPECT_EQ(lHost.Saved, 2);
    EXPECT_EQ(lHost.CourseApplied, 3);
    EXPECT_EQ(lHost.PresetApplied, 0);
    EXPECT_EQ(lHost.Activated, 1);
}

TEST(VMLessonFinish, OnlyTheFirstClickOfAShowingChooses)
{
    // A double click, or a click while the screen slides away, must not move on a second lesson nor open the
    // setup as a choice without a lesson would
    tFakeFinishHost lHost;
    tVMLessonFinish lVM(lHost);
    tFinishRecord lRecord(lVM);
    lVM.PrepareToShow(95, tExerciseID::excIntvalId, true);
    lVM.DoNextLessonClicked();
    lVM.DoNextLessonClicked();
    lVM.DoPreviousLessonClicked();
    lVM.DoRepeatLessonClicked();
    lVM.DoBackClicked();
    EXPECT_EQ(lHost.Advanced, 1);
    EXPECT_FALSE(lHost.SteppedBack.has_value());
    EXPECT_EQ(lHost.Activated, 0);
    EXPECT_EQ(lRecord.Closed, std::vector{noiNextLesson});

    lVM.PrepareToShow(60, tExerciseID::excIntvalId, true);
    lVM.DoRepeatLessonClicked();
    lVM.DoRepeatLessonClicked();
    EXPECT_EQ(lHost.Activated, 1);
    EXPECT_EQ(lRecord.Closed, (std::vector{noiNextLesson, noiRepeat}));
}

TEST(VMLessonFinish, CustomizedTrainingUsesTheExerciseLevels)
{
    struct tCase {
        int Percent;
        tNavigationOptionID Suggested;
        QString Text;
    };
    for (const tCase& lCase : {tCase{95, noiEditExerciseSetup, ProgStr(str::FinishCustomUpgraded)},
                               tCase{70, noiRepeat, ProgStr(str::FinishCustomPassed)},
                               tCase{20, noiEditExerciseSetup, ProgStr(str::FinishCustomFailed)}}) {
        tFakeFinishHost lHost;
        tVMLessonFinish lVM(lHost);
        tFinishRecord lRecord(lVM);
        lVM.PrepareToShow(lCase.Percent, tExerciseID::excIntvalId, false);
        EXPECT_EQ(lRecord.Suggested, lCase.Suggested) << lCase.Percent;
        EXPECT_EQ(lRecord.Text, lCase.Text) << lCase.Percent;
        EXPECT_FALSE(lRecord.Buttons[noiPreviousLesson].Visible);
        EXPECT_FALSE(lRecord.Buttons[noiNextLesson].Visible);
        EXPECT_TRUE(lRecord.Buttons[noiEditExerciseSetup].Visible);
        EXPECT_TRUE(lRecord.Header.endsWith(ProgStr(str::FinishCustomHeader, QString::number(lCase.Percent) + "%",
                                                    tProgStr::SectionLine(tExerciseID::excIntvalId))));
        // The next button edits the setup and moves no course position
        lVM.DoNextLessonClicked();
        EXPECT_EQ(lRecord.Closed, std::vector{noiEditExerciseSetup});
        EXPECT_EQ(lHost.Advanced, 0);
        EXPECT_EQ(lHost.PresetApplied, 1);
        EXPECT_EQ(lHost.CourseApplied, 0);
    }
}

TEST(VMLessonFinish, APositionOutsideTheCourseIsReportedAndShowsNothing)
{
    tFakeFinishHost lHost;
    lHost.Position = {0, 5};
    tVMLessonFinish lVM(lHost);
    tFinishRecord lRecord(lVM);
    ExpectReport("tVMLessonFinish.PrepareToShow");
    lVM.PrepareToShow(80, tExerciseID::excIntvalId, true);
    EXPECT_TRUE(lRecord.Buttons.empty());
    EXPECT_FALSE(lRecord.Suggested);
    // Nothing to step back from
    ExpectReport("fLesson not assigned");
    lVM.DoPreviousLessonClicked();
    EXPECT_TRUE(lRecord.Closed.empty());
    EXPECT_FALSE(lHost.SteppedBack);
}

TEST(LessonFinishFrame, ShowsTheResultAndTakesClicks)
{
    tFakeFinishHost lHost;
    QWidget lArea;
    lArea.resize(1024, 600);
    tLessonFinishFrame lFrame(lHost, nullptr);
    std::vector<tNavigationOptionID> lClosed;
    lFrame.VMLessonFinish().OnCloseLessonFinish = [&](tNavigationOptionID aChoice) { lClosed.push_back(aChoice); };
    lHost.Position = {0, 2};
    lFrame.ShowIt(&lArea, 100, tExerciseID::excIntvalId, true, true);
    lFrame.ParentPositionChanged(lArea.size());
    ShowAndActivate(&lArea);
    SettleWidgets();
    SaveSnapshot(RenderWidget(&lArea), "lesson_finish");

    EXPECT_EQ(lFrame.pos(), QPoint((1024 - 843) / 2, (600 - 562) / 2));
    EXPECT_EQ(lFrame.PercentLabel()->text(), "100 %");
    // The figures stand clear of the panel's top edge, and above the stars
    const QRect lFigures =
        InkBounds(RenderWidget(lFrame.PercentLabel())).translated(lFrame.PercentLabel()->mapTo(&lFrame, QPoint()));
    EXPECT_GE(lFigures.top(), 36);
    const QRect lStars = InkBounds(RenderWidget(lFrame.Stars())).translated(lFrame.Stars()->mapTo(&lFrame, QPoint()));
    EXPECT_LT(lFigures.bottom(), lStars.top());
    EXPECT_EQ(lFrame.StarRating(), 6);
    EXPECT_EQ(lFrame.InfoHeaderLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(lFrame.PreviousButton()->isVisible());
    EXPECT_TRUE(lFrame.NextButton()->isVisible());
    // The suggestion stands out
    EXPECT_NE(lFrame.NextButton()->palette().color(QPalette::Button),
              lFrame.RepeatButton()->palette().color(QPalette::Button));
    EXPECT_EQ(lFrame.PreviousButton()->palette().color(QPalette::Button),
              lFrame.RepeatButton()->palette().color(QPalette::Button));
    MouseClick(lFrame.NextButton());
    EXPECT_EQ(lHost.Advanced, 1);

    // A failed lesson hides a next button that it could not take, rather than greying it
    lFrame.ShowIt(&lArea, 10, tExerciseID::excIntvalId, true, false);
    SettleWidgets();
    EXPECT_FALSE(lFrame.NextButton()->isVisible());
    EXPECT_FALSE(lFrame.BackButton()->isVisible());
    EXPECT_EQ(lFrame.StarRating(), 1);
    // The buttons keep their places
    EXPECT_GT(lFrame.RepeatButton()->x(), lFrame.PreviousButton()->x() + lFrame.PreviousButton()->width());
    MouseClick(lFrame.PreviousButton());
    EXPECT_EQ(lHost.SteppedBack, -1);
    lFrame.ShowIt(&lArea, 10, tExerciseID::excIntvalId, true, false);
    SettleWidgets();
    MouseClick(lFrame.RepeatButton());
    EXPECT_EQ(lClosed, (std::vector{noiNextLesson, noiPreviousLesson, noiRepeat}));

    // A text longer than a third of the panel wraps within its button
    lFrame.ShowIt(&lArea, 60, tExerciseID::excIntvalId, true, true);
    SettleWidgets();
    QPushButton* const lNext = lFrame.NextButton();
    lNext->setText("On to the next module, Intervals of the octave");
    const QImage lPicture = RenderWidget(lNext).convertToFormat(QImage::Format_ARGB32);
    QRect lText;
    for (int lY = 0; lY < lPicture.height(); ++lY)
        for (int lX = 0; lX < lPicture.width(); ++lX)
            if (const QRgb lPixel = lPicture.pixel(lX, lY); qRed(lPixel) > 200 && qGreen(lPixel) > 200)
                lText |= QRect(lX, lY, 1, 1);
    EXPECT_GE(lText.left(), 4);
    EXPECT_LE(lText.right(), lNext->width() - 5);
    EXPECT_GT(lText.height(), 1.6 * lNext->fontMetrics().height()) << "on two lines";
    SaveSnapshot(RenderWidget(&lArea), "lesson_finish_long_button");

    // In an area narrower and lower than the design the whole screen stays in view, its Back button too
    lFrame.ShowIt(&lArea, 60, tExerciseID::excIntvalId, true, true);
    lArea.resize(800, 520);
    lFrame.ParentPositionChanged(lArea.size());
    SettleWidgets();
    SaveSnapshot(RenderWidget(&lArea), "lesson_finish_800x520");
    EXPECT_TRUE(lArea.rect().contains(lFrame.geometry())) << lFrame.geometry().x() << "," << lFrame.geometry().y();
    const QRect lBack(lFrame.BackButton()->mapTo(&lArea, QPoint()), lFrame.BackButton()->size());
    EXPECT_TRUE(lArea.rect().contains(lBack));
    for (const QPushButton* lButton : {lFrame.PreviousButton(), lFrame.RepeatButton(), lFrame.NextButton()})
        EXPECT_TRUE(lFrame.rect().contains(QRect(lButton->mapTo(&lFrame, QPoint()), lButton->size())));
}
