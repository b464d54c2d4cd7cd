#include "screens/exercise/exercise_contents_form.h"

#include "answers/managers/mngr_untimed_cursor.h"
#include "controls/buttons/skin_button.h"
#include "controls/exercise/clap.h"
#include "controls/exercise/control_buttons.h"
#include "controls/exercise/imitation_bars.h"
#include "controls/exercise/microphone.h"
#include "controls/exercise/question_progress.h"
#include "controls/glyphs/staff_truetype.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "instruments/solfege/inst_solfege.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/text/inst_tone_ladder.h"
#include "instruments/text/inst_tone_names.h"
#include "questions/strings.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/strings.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/screens/program_fixture.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

using enum tExcGuiProperty;
using enum tExerciseID;

namespace {

class ExerciseScreen : public tProgramTest {
protected:
    tExGuiState& Practise(tExerciseID aExercise)
    {
        gKelKernel->SetMode(Ord(aExercise), true, true);
        Settle();
        return gKelKernel->Exercises().Selected()->GUIState();
    }
    static QWidget* PressTab()
    {
        KeyClick(Qt::Key_Tab);
        return QApplication::focusWidget();
    }
};

/// One property of the exercise's GUI state: how the engine sets it, and what the screen shows of it then.
struct tPropertyCase {
    tExcGuiProperty Property;
    std::function<void(tExGuiState&)> Set;
    std::function<void(const tExerciseContentsForm&, const tExGuiState&)> Check;
};

}  // namespace

TEST_F(ExerciseScreen, EveryGuiPropertyOfTheExerciseReachesItsControl)
{
    tExGuiState& lState = Practise(excMelodyDict);
    const auto lBool = [](tExcGuiProperty aProperty, bool aValue) {
        return [=](tExGuiState& aState) { aState.SetBooleanValue(aProperty, aValue); };
    };
    const auto lInt = [](tExcGuiProperty aProperty, int aValue) {
        return [=](tExGuiState& aState) { aState.SetIntegerValue(aProperty, aValue); };
    };
    const auto lText = [](tExcGuiProperty aProperty, const QString& aValue) {
        return [=](tExGuiState& aState) { aState.SetStringValue(aProperty, aValue); };
    };
    const auto lBars = [](const tExerciseContentsForm& aForm) -> const tCtrlImitationBars& {
        return *aForm.ImitationBars();
    };
    using tForm = const tExerciseContentsForm&;
    using tGui = const tExGuiState&;
    const std::vector<tPropertyCase> lCases{
        {egpCanPlayTonic, lBool(egpCanPlayTonic, false),
         [](tForm aForm, tGui) { EXPECT_FALSE(aForm.ActionPlayTonic()->isEnabled()); }},
        {egpAssigned, [](tExGuiState& aState) { aState.NotifyGUI(egpAssigned); },
         [](tForm aForm, tGui aState) {
             EXPECT_EQ(aForm.ControlButtons()->ButtonSettings(), &aState.CtrlBtnSettings());
         }},
        {egpInitialHintsVisible, lBool(egpInitialHintsVisible, true),
         [](tForm aForm, tGui) {
             EXPECT_TRUE(aForm.InstructionsHere()->isVisible());
             EXPECT_TRUE(aForm.ExOptionsHere()->isVisible());
         }},
        {egpQuestionProgFixedQuestions, lInt(egpQuestionProgFixedQuestions, 6),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.QuestionProgress()->QuestionStates().size(), 6U); }},
        {egpQuestionProgSupplQuestions,
         [](tExGuiState& aState) {
             aState.SetIntegerValue(egpQuestionProgSupplQuestions, 2);
             aState.SetIntegerValue(egpQuestionProgFixedQuestions, 6);
         },
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.QuestionProgress()->QuestionStates().size(), 8U); }},
        {egpQuestionProgSelected, lInt(egpQuestionProgSelected, 2),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.QuestionProgress()->CurrentQuestion(), 2); }},
        {egpQuestionProgSetResult, lInt(egpQuestionProgSetResult, 2),
         [](tForm aForm, tGui) {
             EXPECT_EQ(aForm.QuestionProgress()->QuestionStates().at(2), tQuestionProgressState::qpsCorrect);
         }},
        {egpQuestionProgReset, [](tExGuiState& aState) { aState.NotifyGUI(egpQuestionProgReset); },
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.QuestionProgress()->CurrentQuestion(), -1); }},
        {egpPlayingButtonIndex, lInt(egpPlayingButtonIndex, 0),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->PlayingButtonIndex(), 0); }},
        {egpStopPlaying, [](tExGuiState& aState) { aState.NotifyGUI(egpStopPlaying); },
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->GetButton(1)->TextAdditional(), QString()); }},
        {egpInfoText, lText(egpInfoText, "Listen"),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->InfoText(), "Listen"); }},
        {egpInfoTextSub, lText(egpInfoTextSub, "then write"),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->GetShownInfoTextSub(), "then write"); }},
        {egpInfoTextSubTmp, lText(egpInfoTextSubTmp, "for now"),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->GetShownInfoTextSub(), "for now"); }},
        {egpTimeLimitText, lText(egpTimeLimitText, "0:30"),
         [](tForm aForm, tGui) {
             EXPECT_EQ(aForm.ControlButtons()->GetButton(cCtrlBtnCount - 1)->TextAdditional(), "0:30");
         }},
        {egpPlayQuestionLimitText, lText(egpPlayQuestionLimitText, "2 left"),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->GetButton(1)->TextAdditional(), "2 left"); }},
        {egpThumpsUpDown, lInt(egpThumpsUpDown, -1),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->ThumbsUpDown(), -1); }},
        {egpStarRating, lInt(egpStarRating, 3),
         [](tForm aForm, tGui) { EXPECT_EQ(aForm.ControlButtons()->StarRating(), 3); }},
        {egpSilentModeSymbol, lBool(egpSilentModeSymbol, true),
         [](tForm aForm, tGui) { EXPECT_TRUE(aForm.ControlButtons()->ShowSilentModeSymbol()); }},
        {egpFlowControlVisible, lBool(egpFlowControlVisible, true),
         [&](tForm aForm, tGui) { EXPECT_TRUE(lBars(aForm).isVisible()); }},
        {egpFlowLargeIcons, lBool(egpFlowLargeIcons, false),
         [&](tForm aForm, tGui) { EXPECT_FALSE(lBars(aForm).LargeIcons()); }},
        {egpFlowTimeSignature,
         [](tExGuiState& aState) {
             aState.SetFlowTimeSignature(std::make_shared<tTimeSignature>(tTimeSignatureIndex::ts3_4));
         },
         [&](tForm aForm, tGui) {
             ASSERT_TRUE(lBars(aForm).TimeSignature());
             EXPECT_EQ(*lBars(aForm).TimeSignature(), tTimeSignature(tTimeSignatureIndex::ts3_4));
         }},
        {egpFlowRepetitionSign, lInt(egpFlowRepetitionSign, Ord(tFlowBarsQuestionRepetition::fbrBeforeQuestion)),
         [&](tForm aForm, tGui) {
             EXPECT_EQ(lBars(aForm).ShowQuestionRepetition(), tFlowBarsQuestionRepetition::fbrBeforeQuestion);
         }},
        {egpFlowContinousSign, lBool(egpFlowContinousSign, true),
         [&](tForm aForm, tGui) { EXPECT_TRUE(lBars(aForm).ShowContinousSymbol()); }},
        {egpFlowAnswerText, lText(egpFlowAnswerText, "Sing"),
         [&](tForm aForm, tGui) { EXPECT_EQ(lBars(aForm).StrAnswerText(), "Sing"); }},
        {egpFlowBarIsTone, lBool(egpFlowBarIsTone, true),
         [&](tForm aForm, tGui) { EXPECT_TRUE(lBars(aForm).BarIsTone()); }},
        {egpFlowBarHighlight, lInt(egpFlowBarHighlight, 2),
         [&](tForm aForm, tGui) { EXPECT_EQ(lBars(aForm).BarHighlight(), 2); }},
        {egpStaffZoom, lInt(egpStaffZoom, 140), [](tForm aForm, tGui) { EXPECT_EQ(aForm.Staff()->Zoom(), 140); }},
        {egpStaffPlayCursorEnabled, lBool(egpStaffPlayCursorEnabled, true),
         [](tForm aForm, tGui) { EXPECT_TRUE(aForm.Staff()->PlayCursorEnabled()); }},
        {egpStaffSelectedItemMode, lBool(egpStaffSelectedItemMode, true),
         [](tForm aForm, tGui) { EXPECT_TRUE(aForm.Staff()->SelectedVoiceSelectedItemMode()); }},
        {egpStaffShowClaps, lBool(egpStaffShowClaps, true),
         [](tForm aForm, tGui) { EXPECT_TRUE(aForm.Staff()->ShowClaps()); }},
        {egpShowPitchCurve, lBool(egpShowPitchCurve, true),
         [](tForm aForm, tGui) {
             EXPECT_TRUE(aForm.Staff()->ShowPitchCurve());
             EXPECT_TRUE(aForm.ToneNames()->ShowPitchCurve());
             EXPECT_TRUE(aForm.ToneLadder()->ShowPitchCurve());
         }},
        {egpSolfegeReduceHeight, lBool(egpSolfegeReduceHeight, true),
         [](tForm aForm, tGui) { EXPECT_TRUE(aForm.SolfegeKeyboard()->ReduceHeight()); }},
        {egpMidiInEnabled, lBool(egpMidiInEnabled, false),
         [](tForm aForm, tGui) { EXPECT_FALSE(aForm.MidiInputEnabled()); }},
    };
    for (const tPropertyCase& lCase : lCases) {
        SCOPED_TRACE(EnumName(lCase.Property).toStdString());
        lCase.Set(lState);
        lCase.Check(*fExercise, lState);
    }

    // The instruments follow the exercise's settings
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    ASSERT_TRUE(fExercise->Staff()->isVisible());
    lExercise.ControlSettings().SetTempChecked(tControlledSetting::lsStaff, tTriStateBoolean::tsbFalse);
    lState.NotifyGUI(egpUpdateWorkarea);
    EXPECT_FALSE(fExercise->Staff()->isVisible());
    lExercise.ControlSettings().SetTempChecked(tControlledSetting::lsStaff, tTriStateBoolean::tsbNotSet);
    lState.NotifyGUI(egpUpdateWorkarea);
    EXPECT_TRUE(fExercise->Staff()->isVisible());

    // The bar counts of the six sections
    using enum tPlayingSection;
    for (const auto& [lProperty, lSection] : {std::pair{egpFlowBarsTonality, psTonicTones},
                                              {egpFlowBarsFirstTone, psFirstTone},
                                              {egpFlowBarsCountInQuestion, psCountInQuestion},
                                              {egpFlowBarsQuestion, psQuestion},
                                              {egpFlowBarsCountInAnswer, psCountInAnswer},
                                              {egpFlowBarsAnswer, psAnswer}}) {
        lState.SetIntegerValue(lProperty, 3);
        EXPECT_EQ(fExercise->ImitationBars()->BarCount(lSection), 3) << EnumName(lProperty).toStdString();
    }
}

TEST_F(ExerciseScreen, TheMidiInputWaitsWhileTheMicrophoneCheckOpensFirst)
{
    tExGuiState& lState = Practise(excIntvalSing);
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    tExControlSettings& lSettings = lExercise.ControlSettings();
    lSettings.SetChecked(tControlledSetting::lsWave, false);
    lSettings.SetChecked(tControlledSetting::lsMidiIn, true);
    lState.SetBooleanValue(egpMidiInEnabled, false);
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    Settle();
    lState.NotifyGUI(egpUpdateWorkarea);
    ASSERT_TRUE(lExercise.IsActive());
    ASSERT_TRUE(fExercise->MidiInputEnabled());
    lState.SetBooleanValue(egpMidiInEnabled, false);

    // The microphone is switched on during the exercise, and has not been checked yet.
    lSettings.SetChecked(tControlledSetting::lsWave, true);
    lState.NotifyGUI(egpUpdateWorkarea);
    EXPECT_FALSE(fExercise->MidiInputEnabled());
    EXPECT_FALSE(gAudioInput->IsRecording());
}

TEST_F(ExerciseScreen, TheFirstVisitHintPointsIntoTheButtonBarAndKeepsItsTextOutOfIt)
{
    tExGuiState& lState = Practise(excRhythmDict);
    lState.SetStringValue(egpInfoText, "Rhythm Dictation");
    lState.SetBooleanValue(egpInitialHintsVisible, true);
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        SCOPED_TRACE(lSize.width());
        fMain->resize(lSize);
        Settle();
        const QWidget* const lHint = fExercise->InstructionsHere();
        ASSERT_TRUE(lHint->isVisible());
        const auto lTexts = lHint->findChildren<QLabel*>();
        const auto lText = std::ranges::find(lTexts, ProgStr(str::InstructionsHere), &QLabel::text);
        ASSERT_NE(lText, lTexts.end());
        const QRect lBar = fExercise->ControlButtons()->geometry();
        const QRect lTextHere((*lText)->mapTo(fExercise->MainLayout(), QPoint()), (*lText)->size());
        EXPECT_LE(lTextHere.bottom(), lBar.top()) << "the text would cover the title in the bar";
        EXPECT_GT(lHint->geometry().bottom(), lBar.top()) << "the arrow points into the bar";
    }
}

TEST_F(ExerciseScreen, AHiddenGroupLeavesItsPlaceToThePlaceholder)
{
    tExGuiState& lState = Practise(excMelodyDict);
    ASSERT_TRUE(fExercise->Staff()->isVisible());
    const QRect lStaff = fExercise->Staff()->geometry();
    lState.TempHiddenGroup = {tVisibleElement::ewStaff};
    lState.TempHiddenGroupPlaceholder = tVisibleElement::ewQuestionMark;
    lState.SetBooleanValue(egpTempGroupVisible, false);
    EXPECT_FALSE(fExercise->Staff()->isVisible());
    ASSERT_TRUE(fExercise->QuestionMark()->isVisible());
    EXPECT_EQ(fExercise->QuestionMark()->y(), lStaff.y());
    EXPECT_EQ(fExercise->QuestionMark()->height(), lStaff.height());
    lState.SetBooleanValue(egpTempGroupVisible, true);
    EXPECT_TRUE(fExercise->Staff()->isVisible());
    EXPECT_FALSE(fExercise->QuestionMark()->isVisible());
}

TEST_F(ExerciseScreen, TabCyclesThroughTheElementsThatTakeTheFocus)
{
    Practise(excChordId);
    QWidget* const lFirst = PressTab();
    ASSERT_NE(lFirst, nullptr);
    std::set<QWidget*> lVisited{lFirst};
    QWidget* lFocused = nullptr;
    for (int lStep = 0; lStep < 10 && lFocused != lFirst; ++lStep) {
        lFocused = PressTab();
        ASSERT_NE(lFocused, nullptr);
        EXPECT_TRUE(fExercise->MainLayout()->isAncestorOf(lFocused));
        lVisited.insert(lFocused);
    }
    EXPECT_EQ(lFocused, lFirst);     // round again
    EXPECT_GE(lVisited.size(), 2U);  // the buttons of the bar, and the answer buttons
    EXPECT_TRUE(std::ranges::any_of(
        lVisited, [&](const QWidget* aWidget) { return fExercise->MultipleChoice()->isAncestorOf(aWidget); }));
}

TEST_F(ExerciseScreen, TheFocusGoesToTheClapPadOnlyWhenItShows)
{
    tExGuiState& lState = Practise(excRhythmImit);
    ASSERT_TRUE(fExercise->ClapPadVisible());
    lState.SetIntegerValue(egpSetButtonFocus, -1);
    EXPECT_TRUE(fExercise->CtrlClap()->hasFocus());
    fExercise->ControlButtons()->setFocus();
    fExercise->CtrlClap()->hide();
    lState.SetIntegerValue(egpSetButtonFocus, -1);
    EXPECT_FALSE(fExercise->CtrlClap()->hasFocus());
}

TEST_F(ExerciseScreen, TheMicrophoneShowsTheLevelAndADeniedMicrophoneIsReported)
{
    Practise(excIntvalSing);
    ASSERT_TRUE(gAudioInput->Start(tAudioProcessingType::aptPitchRealTime, true));
    fAudio.Speak(tSignal().Tone(220, 0.5, 0.5).Samples());
    Settle();
    EXPECT_GT(fExercise->Microphone()->PeakValue(), 0);

    fAudio.SetInputPermission(tAudioInputPermission::aipDenied);
    ExpectReport(ProgStr(str::NoMicPermission).left(20));
    fExercise->Managers().UntimedCursor.SetAudioRecordingEnabled(true);
    Settle();
}

TEST_F(ExerciseScreen, TheAnswerInstrumentsNameThemselves)
{
    Practise(excChordId);
    EXPECT_EQ(fExercise->MultipleChoice()->Caption(), ProgStr(str::InstrumentMultipleChoice));
    EXPECT_EQ(fExercise->SolfegeKeyboard()->Caption(), ProgStr(str::InstrumentSolfege));
    EXPECT_EQ(fExercise->ToneLadder()->Caption(), ProgStr(str::InstrumentToneLadder));
}

TEST_F(ExerciseScreen, TheJazzPreferenceRestylesTheStaffAndTheNoteButtons)
{
    Practise(excChordId);
    for (const tTTFStyle lStyle : {tTTFStyle::ttJazz, tTTFStyle::ttClassical}) {
        gLocalUsers->LoginUser()->Preferences().SetOption(tUserSettingBoolean::usbStaffJazzStyle,
                                                          lStyle == tTTFStyle::ttJazz);
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
        EXPECT_EQ(fExercise->Staff()->TTFStyle(), lStyle);
        EXPECT_EQ(gStaffTrueType.TTFStyle(), lStyle);
    }
}

TEST_F(ExerciseScreen, TheGroundUnderTheInstrumentsIsPaintedByItsBackgroundSet)
{
    QWidget* const lGround = fExercise->MainLayout();
    lGround->resize(400, 300);
    const auto lOwnPaint = [lGround] {
        QImage lImage(lGround->size(), QImage::Format_ARGB32);
        lImage.fill(0);
        lGround->render(&lImage, {}, {}, QWidget::RenderFlags());  // the ground alone, without its instruments
        return lImage;
    };
    EXPECT_EQ(lOwnPaint().pixel(200, 150), 0xFF383838U);
    QImage lPicture(4, 4, QImage::Format_ARGB32);
    lPicture.fill(0xFFFF0000);
    fExercise->BackgroundImage()->Picture = lPicture;
    const QImage lWithPicture = lOwnPaint();
    EXPECT_EQ(lWithPicture.pixel(200, 150), 0xFFFF0000U) << "a picture is stretched over the whole ground";
    EXPECT_EQ(lWithPicture.pixel(399, 299), 0xFFFF0000U);
    fExercise->BackgroundImage()->Picture = {};
}
