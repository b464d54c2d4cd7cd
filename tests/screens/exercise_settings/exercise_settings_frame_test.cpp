#include "screens/exercise_settings/exercise_settings_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "engine/settings/vm_exercise_settings.h"
#include "support/controls/widget_test.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"

#include <QLabel>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tGUIExerciseSetting;

namespace {

class ExerciseSettingsPanel : public testing::Test {
protected:
    ExerciseSettingsPanel() : Window({320, 600})
    {
        Run.Practise(excChordId);
        ShowAndActivate(&Window);
        Frame.CreateShow(&Window);
        SettleWidgets();
    }

    QStringList Rows() const
    {
        QStringList lRows;
        for (const tListBoxItem* lItem : Frame.ListBox()->Items()) {
            if (lItem->isVisibleTo(Frame.ListBox()))
                lRows << (lItem->Tag() < 0 ? "[" + lItem->Text() + "]"
                                           : EnumName(static_cast<tGUIExerciseSetting>(lItem->Tag())));
        }
        return lRows;
    }

    tKernelRun Run;
    tTestWindow Window;
    tExerciseSettingsFrame Frame{Run.Settings()};
};

}  // namespace

TEST_F(ExerciseSettingsPanel, ShowsTheVisibleRowsBySectionMetronomeFirst)
{
    EXPECT_EQ(Rows().join(", "),
              "[], xseSpeed, [Answering], xseUpperScreenInstrument, xseLowerScreenInstrument, xseMidiIn, [Questions], "
              "xseAutoNewQuestion, xseAutoReplayQuestion, xseMaxPlayQuestion, xseAnswerTimeLimit, xseAutoEvaluate, "
              "[Exercise settings], xseToneNaming, xseSilentInput, xseShowFirstTone, xseNoteArticulation");
    EXPECT_EQ(Frame.ListBox()->Item(0)->height(), 20);
    EXPECT_EQ(Frame.ListBox()->Item(2)->height(), 35);
    // The hidden rows were counted all the same.
    EXPECT_GT(Run.Settings().GetElement(xseShowFirstTone)->ViewObjectGUIOrder, Frame.ListBox()->Count() - 3);
    SaveSnapshot(RenderWidget(&Window), "exercise_settings_chord");

    Frame.ClearAll();
    EXPECT_EQ(Frame.ListBox()->Count(), 0);
    EXPECT_EQ(Run.Settings().GetElement(xseMidiIn)->ViewElementObject, nullptr);
}

TEST_F(ExerciseSettingsPanel, ASwitchActsOnTheExercise)
{
    auto* lMidiIn = dynamic_cast<tUIEexerciseSettingBool*>(Run.Settings().GetElement(xseMidiIn));
    ASSERT_NE(lMidiIn, nullptr);
    ASSERT_FALSE(lMidiIn->Checked());
    MouseClick(Frame.RowOf(xseMidiIn)->Switch());
    EXPECT_TRUE(lMidiIn->Checked());
    EXPECT_TRUE(Run.Settings().ValuesChanged());

    // Changes that come from the model show on the switch.
    Run.Settings().SetCheckedElement(*lMidiIn, false, true);
    EXPECT_FALSE(Frame.RowOf(xseMidiIn)->Switch()->IsChecked());
}

TEST_F(ExerciseSettingsPanel, KeysThatLeaveAChoiceAsItIsChangeNothingToSave)
{
    tCtrlComboBox* lSpeed = Frame.RowOf(xseSpeed)->ComboBox();
    ASSERT_GT(lSpeed->ItemCount(), 1);
    lSpeed->setFocus();
    KeyClick(Qt::Key_End);
    Run.Settings().CheckValuesChanged();
    KeyClick(Qt::Key_End);  // at the end of the list already
    lSpeed->setFocus();
    KeyClick(Qt::Key_Tab);
    EXPECT_FALSE(Run.Settings().ValuesChanged());

    lSpeed->setFocus();
    KeyClick(Qt::Key_Home);
    EXPECT_TRUE(Run.Settings().ValuesChanged());
}

TEST_F(ExerciseSettingsPanel, TheMicrophoneTurnsMidiInputOffAndALessonLockDisablesItsRow)
{
    MouseClick(Frame.RowOf(xseMidiIn)->Switch());
    ASSERT_TRUE(Frame.RowOf(xseMidiIn)->Switch()->IsChecked());

    tListBoxItemExSetting* lLower = Frame.RowOf(xseLowerScreenInstrument);
    const int lMicrophone = CompressTagValue(Ord(xseWaveRadio), xseLowerScreenInstrument, xseLowerScreenInstrument);
    ASSERT_TRUE(lLower->ComboBox()->SelectItemByID(lMicrophone));
    lLower->ComboBox()->SetItemIndex(lLower->ComboBox()->ItemIndex());  // as the student's choice does
    SettleWidgets();
    EXPECT_EQ(Run.Kernel().Exercises().Selected()->ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
    EXPECT_FALSE(Frame.RowOf(xseMidiIn)->Switch()->IsChecked());

    Run.Kernel().Exercises().Selected()->ControlSettings().SetEnabled(tControlledSetting::lsMidiIn, false);
    Run.Kernel().UpdateGUIfromExSetup();
    SettleWidgets();
    EXPECT_FALSE(Frame.RowOf(xseMidiIn)->Switch()->isEnabled());
    EXPECT_TRUE(Frame.RowOf(xseAutoReplayQuestion)->Switch()->isEnabled());
}

TEST_F(ExerciseSettingsPanel, TheAutomaticQuestionRowGrowsForItsDelay)
{
    tListBoxItemExSetting* lRow = Frame.RowOf(xseAutoNewQuestion);
    ASSERT_NE(lRow, nullptr);
    EXPECT_EQ(lRow->height(), 30);
    // The controls stand at the right, clear of a scroll bar.
    EXPECT_LE(lRow->ComboBox()->geometry().right() + 1, Frame.ListBox()->viewport()->width() - 5);
    EXPECT_GT(lRow->ComboBox()->x(), Frame.ListBox()->viewport()->width() / 2);

    auto* lElement = dynamic_cast<tUIEexerciseSettingSubVar*>(Run.Settings().GetElement(xseAutoNewQuestion));
    const int lAlways = CompressTagValue(Ord(tAutoNewQuestionType::anqAlways), xseAutoNewQuestion, xseAutoNewQuestion);
    ASSERT_TRUE(lRow->ComboBox()->SelectItemByID(lAlways));
    lRow->ComboBox()->SetItemIndex(lRow->ComboBox()->ItemIndex());  // as the student's choice does
    EXPECT_EQ(lElement->GetSubRadio()->SelectedTagValue(), lAlways);
    TestClock().Advance(tExerciseSettingsFrame::cHeightAnimationMs / 2);
    EXPECT_GT(lRow->height(), 30);
    EXPECT_LT(lRow->height(), 60);
    TestClock().Advance(tExerciseSettingsFrame::cHeightAnimationMs);
    EXPECT_EQ(lRow->height(), 60);

    // A delay that the model sets reaches the stepper of its own line.
    Run.Settings().DoIntegerClicked(xseAutoNewQuestion, xseAutoNewQuestionDelay, 7);
    const tListBoxItemExSetting::tSubItem* lDelayLine = nullptr;
    for (const auto& lLine : lRow->SubItems()) {
        if (lLine.Stepper != nullptr && lLine.Stepper->isVisibleTo(lRow))
            lDelayLine = &lLine;
    }
    ASSERT_NE(lDelayLine, nullptr);
    EXPECT_EQ(lDelayLine->Stepper->Value(), 7);

    // And one that the student steps stays as stepped.
    MouseClick(lDelayLine->Stepper->PlusButton());
    EXPECT_EQ(lDelayLine->Stepper->Value(), 8);
    EXPECT_EQ(lElement->GetSubInteger(xseAutoNewQuestionDelay)->Value(), 8);
}

TEST_F(ExerciseSettingsPanel, ADisabledChoiceListsEveryOptionSoTheChoiceStaysReadable)
{
    tListBoxItemExSetting* lRow = Frame.RowOf(xseLowerScreenInstrument);
    auto* lElement = dynamic_cast<tUIEexerciseSettingSubVar*>(Run.Settings().GetElement(xseLowerScreenInstrument));
    tUIESubRadio& lRadio = *lElement->GetSubRadio();
    const int lOffered = lRow->ComboBox()->ItemCount();
    ASSERT_LT(lOffered, lRadio.Count());
    lRadio.SetEnabled(false);
    lRow->UpdateComboBox(lRadio, {tSettingChangeType::sctSubEnabled}, nullptr);
    EXPECT_EQ(lRow->ComboBox()->ItemCount(), lRadio.Count());
    EXPECT_FALSE(lRow->ComboBox()->isEnabled());
    EXPECT_EQ(lRow->ComboBox()->GetSelectedID(), lRadio.SelectedTagValue());
}

TEST(ExerciseSettingsTempoRow, ChordTypeExercisesOfferTempoStepsAtTheExercisesTempo)
{
    // The rows are chosen when the exercise is selected, before it has been handed a setup.
    for (const tExerciseID lExercise : {excIntvalId, excChordId}) {
        SCOPED_TRACE(EnumName(lExercise).toStdString());
        tKernelRun lRun;
        lRun.Practise(lExercise);
        tTestWindow lWindow({320, 600});
        ShowAndActivate(&lWindow);
        tExerciseSettingsFrame lFrame{lRun.Settings()};
        lFrame.CreateShow(&lWindow);
        SettleWidgets();

        tListBoxItemExSetting* lRow = lFrame.RowOf(xseSpeed);
        ASSERT_NE(lRow, nullptr);
        EXPECT_TRUE(lRow->isVisibleTo(lFrame.ListBox()));
        EXPECT_TRUE(lRow->isEnabled());
        const tListBoxItemExSetting* lNumber = lFrame.RowOf(xseTempo);
        EXPECT_TRUE(lNumber == nullptr || !lNumber->isVisibleTo(lFrame.ListBox()));

        const int lTempo = lRun.Kernel().Exercises().Selected()->GetTempo(false);
        auto* lElement = dynamic_cast<tUIEexerciseSettingSubVar*>(lRun.Settings().GetElement(xseSpeed));
        ASSERT_NE(lElement, nullptr);
        EXPECT_EQ(ExtractTagValue(lElement->GetSubRadio()->SelectedTagValue()).Value, Ord(TempoToEnum(lTempo)));
        SaveSnapshot(RenderWidget(&lWindow), "exercise_settings_speed_" + EnumName(lExercise));
    }
}

TEST(ExerciseSettingsSpeedRow, AChosenSpeedSetsTheExercisesTempoAndIsShownAgainAfterARestart)
{
    tKernelRun lRun;
    tTestWindow lWindow({320, 600});
    ShowAndActivate(&lWindow);
    const auto lSpeedTag = [](tTempoEnum aStep) { return CompressTagValue(Ord(aStep), xseSpeed, xseSpeed); };
    tTempoEnum lChosen{};
    {
        lRun.Practise(excChordId);
        tExerciseSettingsFrame lFrame{lRun.Settings()};
        lFrame.CreateShow(&lWindow);
        SettleWidgets();
        const int lBefore = lRun.Kernel().Exercises().Selected()->GetTempo(false);
        lChosen = TempoToEnum(lBefore) == tTempoEnum::teFast ? tTempoEnum::teSlow : tTempoEnum::teFast;
        tCtrlComboBox* lBox = lFrame.RowOf(xseSpeed)->ComboBox();
        ASSERT_TRUE(lBox->SelectItemByID(lSpeedTag(lChosen)));
        lBox->SetItemIndex(lBox->ItemIndex());  // as the student's choice does
        SettleWidgets();
        EXPECT_EQ(lRun.Kernel().Exercises().Selected()->GetTempo(false), EnumToTempo(lChosen));
        lRun.Settings().CheckValuesChanged();
        lFrame.ClearAll();
    }
    lRun.Stop();
    lRun.Start();
    lRun.Practise(excChordId);
    tExerciseSettingsFrame lFrame{lRun.Settings()};
    lFrame.CreateShow(&lWindow);
    SettleWidgets();
    EXPECT_EQ(lRun.Kernel().Exercises().Selected()->GetTempo(false), EnumToTempo(lChosen));
    EXPECT_EQ(lFrame.RowOf(xseSpeed)->ComboBox()->GetSelectedID(), lSpeedTag(lChosen));
}

TEST_F(ExerciseSettingsPanel, ATitleUsesTheRoomThatItsChoiceLeaves)
{
    tListBoxItemExSetting* lRow = Frame.RowOf(xseAutoEvaluate);
    ASSERT_NE(lRow, nullptr);
    tCtrlComboBox* lBox = lRow->ComboBox();
    const auto lBoxText = [&] { return lBox->x() + lBox->width() - lBox->ContentWidth(); };
    EXPECT_GT(lRow->TitleArea().right(), lBox->x());
    EXPECT_LT(lRow->TitleArea().right(), lBoxText());
    // A longer choice leaves less room.
    int lLongest = 0;
    for (int i = 1; i < lBox->ItemCount(); ++i)
        if (lBox->GetItem(i).Text.size() > lBox->GetItem(lLongest).Text.size())
            lLongest = i;
    const double lBefore = lRow->TitleArea().right();
    ASSERT_NE(lBox->ItemIndex(), lLongest);
    lBox->SetItemIndex(lLongest);
    SettleWidgets();
    EXPECT_LT(lRow->TitleArea().right(), lBefore);
    EXPECT_LT(lRow->TitleArea().right(), lBoxText());
}

TEST(ExerciseSettingsRows, EveryTitleAndEveryChoiceShowsWholeInThePanelsWidth)
{
    // As wide as the slide-in panel at every window size
    for (const tExerciseID lExercise : {excIntvalId, excChordProg}) {
        SCOPED_TRACE(EnumName(lExercise).toStdString());
        tKernelRun lRun;
        lRun.Practise(lExercise);
        tTestWindow lWindow({350, 900});
        tExerciseSettingsFrame lFrame{lRun.Settings()};
        lFrame.CreateShow(&lWindow);
        SettleWidgets();
        for (tListBoxItem* lItem : lFrame.ListBox()->Items()) {
            auto* lRow = dynamic_cast<tListBoxItemExSetting*>(lItem);
            if (lRow == nullptr || !lRow->isVisibleTo(lFrame.ListBox()))
                continue;
            const tListBoxItemExSetting::tTitleLayout lTitle = lRow->TitleLayout();
            EXPECT_EQ(lTitle.Text, lRow->Text());
            const QRectF lCovered =
                lTitle.Font.MeasureText(lRow->TitleArea(), lTitle.Text, lTitle.Wrap, Qt::AlignLeft | Qt::AlignVCenter);
            EXPECT_LE(lCovered.height(), tListBoxItemExSetting::cLineHeight) << lRow->Text().toStdString();
            if (const tCtrlComboBox* lBox = lRow->ComboBox(); lBox != nullptr && lBox->isVisibleTo(lRow)) {
                EXPECT_LE(lBox->ItemsWidth(), lBox->width()) << lRow->Text().toStdString();
            }
        }
        SaveSnapshot(RenderWidget(&lWindow), "exercise_settings_" + EnumName(lExercise));
    }
}
