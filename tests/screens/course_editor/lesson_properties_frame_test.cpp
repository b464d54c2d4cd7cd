#include "screens/course_editor/lesson_properties_frame.h"

#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/lists/list_box.h"
#include "controls/lists/sub_control_item.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using enum tExerciseID;
using enum tLessonSettingID;

namespace {

class LessonProperties : public testing::Test {
protected:
    LessonProperties() : Window({1000, 420})
    {
        ShowAndActivate(&Window);
        Course = MakeMixedCourse("Properties", {{excIntvalId, excChordId, excNone}});
        Module = Course->GetModuleList(excNone)[0];
    }
    void Show(int aLesson)
    {
        Copy = std::make_unique<tCourseLesson>(*(*Module)[aLesson]);
        Frame.DoShow(&Window, Copy.get(), Module, false);
        SettleWidgets();
    }
    QList<int> Pages() const
    {
        QList<int> lPages;
        for (const tListBoxItem* lItem : Frame.MasterList()->Items())
            if (lItem->Tag() >= 0)
                lPages << lItem->Tag();
        return lPages;
    }

    tCourseWorld World;
    tTestWindow Window;
    tLessonPropertiesFrame Frame;
    tCoursePtr Course;
    tModulePtr Module;
    std::unique_ptr<tCourseLesson> Copy;
};

}  // namespace

TEST_F(LessonProperties, AnInstructionLessonShowsOnlyItsDescription)
{
    Show(0);
    const QList<int> lAll{100, 101, 117, 138, 121};
    EXPECT_EQ(Pages(), lAll);
    Frame.SelectPage(Ord(lsiScoresPage));
    Frame.InstructionLessonBox()->setChecked(true);
    EXPECT_EQ(Pages(), QList<int>{100});
    Frame.InstructionLessonBox()->setChecked(false);
    EXPECT_EQ(Pages(), lAll);
    Frame.SelectPage(Ord(lsiScoresPage));
    Show(1);
    EXPECT_EQ(Frame.PageShown(), Ord(lsiScoresPage)) << "the page shown stays for the next lesson";

    Show(2);
    EXPECT_EQ(Pages(), QList<int>{100});
    Frame.InstructionLessonBox()->setChecked(false);
    EXPECT_EQ(Pages(), (QList<int>{100, 101, 117})) << "without an exercise there are no exercise settings";
    Frame.SelectPage(Ord(lsiQuestionsPage));
    EXPECT_NE(Frame.DetailItem(Ord(lsiQuestionsInLesson)), nullptr);
    EXPECT_EQ(Frame.DetailItem(Ord(lsiAutoNewQuestion)), nullptr);
}

TEST_F(LessonProperties, TheFailMarkNeverPassesTheUpgradeMark)
{
    Show(0);
    Frame.SelectPage(Ord(lsiScoresPage));
    tCtrlStepperBase* lDowngrade = Frame.DetailItem(Ord(lsiDowngradeScore))->Stepper();
    tCtrlStepperBase* lUpgrade = Frame.DetailItem(Ord(lsiUpgradeScore))->Stepper();
    lDowngrade->SetValue(95);
    EXPECT_EQ(Copy->DowngradeScore(), 95);
    EXPECT_EQ(Copy->UpgradeScore(), 95);
    lUpgrade->SetValue(40);
    EXPECT_EQ(Copy->DowngradeScore(), 40);
    EXPECT_EQ(Frame.MasterList()->Item(2)->Detail(), ProgStr(str::DowngradeScoreLabel) + " 40 %");
}

TEST_F(LessonProperties, TheReturnLessonChoiceStoresItsIndexLessOne)
{
    Show(1);
    Frame.SelectPage(Ord(lsiScoresPage));
    QComboBox* lChoice = Frame.DetailItem(Ord(lsiPriorLesson))->ComboBox();
    ASSERT_EQ(lChoice->count(), 1 + Module->Count());
    EXPECT_EQ(lChoice->currentIndex(), 0);
    lChoice->setCurrentIndex(2);
    EXPECT_EQ(Copy->PriorLesson(), 1);
    lChoice->setCurrentIndex(0);
    EXPECT_EQ(Copy->PriorLesson(), tCourseLesson::cPreviousLesson);
}

TEST_F(LessonProperties, AnUntouchedDescriptionStaysAsStored)
{
    (*Module)[0]->SetDescription("First line\r\nSecond line");
    Show(0);
    Frame.SaveDataToLesson();
    EXPECT_TRUE(Copy->IsEqual(*(*Module)[0]));
    Frame.DescriptionMemo()->setPlainText("Edited");
    Frame.SaveDataToLesson();
    EXPECT_EQ(Copy->Description(), "Edited");
}

TEST_F(LessonProperties, TheCountInOffersItsPositionOnlyWhereTheExerciseHasOne)
{
    for (const auto& [lExercise, lHasPosition] : {std::pair{excRhythmImit, true}, std::pair{excRhythmDict, false}}) {
        SCOPED_TRACE(Ord(lExercise));
        Course = MakeMixedCourse("Count-in", {{lExercise}});
        Module = Course->GetModuleList(excNone)[0];
        Show(0);
        Frame.SelectPage(Ord(lsiOptionsPage));
        tListBoxItemSubControls* lCountIn = Frame.DetailItem(Ord(lsiPlayCountIn));
        ASSERT_NE(lCountIn, nullptr);
        EXPECT_EQ(!lCountIn->findChildren<tCtrlComboBox*>().isEmpty(), lHasPosition);
    }
}

TEST_F(LessonProperties, TheTempoNoteRunsUnderTheRadioButtonsAndNoLabelRunsIntoThem)
{
    Course = MakeMixedCourse("Tempo", {{excRhythmImit}});
    Module = Course->GetModuleList(excNone)[0];
    Show(0);
    Frame.SelectPage(Ord(lsiOptionsPage));
    tListBoxItemSubControls* const lTempo = Frame.DetailItem(Ord(lsiTempo));
    ASSERT_NE(lTempo, nullptr);
    const QList<QRadioButton*> lRadios = lTempo->findChildren<QRadioButton*>();
    ASSERT_EQ(lRadios.size(), 2);
    lRadios[0]->x() < lRadios[1]->x() ? lRadios[1]->click() : lRadios[0]->click();  // the lesson fixes the tempo
    TestClock().Advance(1000);
    SettleWidgets();
    const int lRadiosLeft = std::min(lRadios[0]->x(), lRadios[1]->x());
    const QLabel* lNote = nullptr;
    for (const QLabel* const lLabel : lTempo->findChildren<QLabel*>())
        if (lLabel->text() == ProgStr(str::LessonTempoNote))
            lNote = lLabel;
    ASSERT_NE(lNote, nullptr);
    EXPECT_TRUE(lNote->isVisible());
    EXPECT_EQ(lNote->x(), lRadiosLeft);
    EXPECT_EQ(lNote->geometry().right() + 1, lTempo->width() - 15);
    SaveSnapshot(RenderWidget(&Window), "lesson_properties_tempo");

    // A long label ends before its row's radio buttons
    for (const tListBoxItem* const lItem : Frame.DetailList()->Items()) {
        const QList<QRadioButton*> lRowRadios = lItem->findChildren<QRadioButton*>();
        if (lRowRadios.isEmpty())
            continue;
        const int lLeft = std::min(lRowRadios[0]->x(), lRowRadios[1]->x());
        for (const QLabel* const lLabel : lItem->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (lLabel->y() == 0) {
                EXPECT_LE(lLabel->geometry().right(), lLeft) << lLabel->toolTip().toStdString();
                EXPECT_FALSE(lLabel->text().contains('&')) << lLabel->text().toStdString();
            }
        }
    }
}

TEST_F(LessonProperties, TheAnsweringPageNamesTheInstrumentsInEachPlaceOrSaysThereIsNone)
{
    // exercise, the last line of the note under the instruments
    const std::pair<tExerciseID, QString> lCases[] = {{excRhythmDict, "Lower instrument: none"},
                                                      {excRhythmImit, "Lower instrument: Microphone, Tapping"}};
    for (const auto& [lExercise, lLastLine] : lCases) {
        Course = MakeMixedCourse("Answering", {{lExercise}});
        Module = Course->GetModuleList(excNone)[0];
        Show(0);
        Frame.SelectPage(Ord(lsiInstrumentsPage));
        const QLabel* lNote = nullptr;
        for (const QLabel* const lLabel : Frame.DetailList()->findChildren<QLabel*>())
            if (lLabel->text().startsWith(ProgStr(str::ForcedInstrumentsNote)))
                lNote = lLabel;
        ASSERT_NE(lNote, nullptr) << EnumName(lExercise).toStdString();
        EXPECT_EQ(lNote->text().split("\r\n").last(), lLastLine) << EnumName(lExercise).toStdString();
    }
}

TEST_F(LessonProperties, EverySettingsLabelShowsWholeBesideItsRadioButtons)
{
    for (const tExerciseID lExercise : {excIntvalId, excIntvalSing, excRhythmImit, excMelodyDict}) {
        Course = MakeMixedCourse("Labels", {{lExercise}});
        Module = Course->GetModuleList(excNone)[0];
        Show(0);
        // the frame's widths in the window at 1024 x 600 and at 1280 x 800
        for (const int lWidth : {851, 1107}) {
            Window.resize(lWidth, 420);
            for (const tLessonSettingID lPage : {lsiQuestionsPage, lsiOptionsPage, lsiInstrumentsPage}) {
                Frame.SelectPage(Ord(lPage));
                SettleWidgets();
                for (const tListBoxItem* const lItem : Frame.DetailList()->Items()) {
                    if (lItem->findChildren<QRadioButton*>().isEmpty())
                        continue;
                    for (const QLabel* const lLabel : lItem->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                        if (lLabel->y() == 0) {
                            EXPECT_TRUE(lLabel->toolTip().isEmpty())
                                << lLabel->toolTip().toStdString() << " cut at " << lWidth;
                        }
                    }
                }
            }
        }
    }
}
