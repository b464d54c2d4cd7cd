#include "answers/managers/mngr_edit_voice.h"
#include "cloud/strings.h"
#include "controls/buttons/icon_button.h"
#include "controls/exercise/control_buttons.h"
#include "controls/inputs/combo_box.h"
#include "courses/strings.h"
#include "engine/exercises/base/gui_state.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_factory.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/settings/vm_exercise_settings.h"
#include "engine/strings.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "instruments/staff/inst_staff.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/main/main_form.h"
#include "screens/main/vm_main.h"
#include "screens/messages/progress_frame.h"
#include "screens/preferences/preferences_screen.h"
#include "screens/results/result_rows.h"
#include "screens/results/results_frame.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "screens/shortcuts/shortcut_list.h"
#include "screens/strings.h"
#include "sound/midi/midi_devices.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/music/note_spacing.h"
#include "support/screens/program_fixture.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <ranges>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using enum tWindowShowing;
using enum tExerciseID;

namespace {

/// The program as main() starts it, with fake devices: the kernel, the main window and the exercise screen.
class MainWindow : public tProgramTest {
protected:
    void Practise(tExerciseID aExercise)
    {
        gKelKernel->SetMode(Ord(aExercise), true, true);
        Settle();
    }
    /// Begins the exercise and asks its first question as the student does; the staff is laid out once aMs have gone.
    const tVoiceListQuestion* AskFirstQuestion(tExerciseID aExercise, int aMs)
    {
        Practise(aExercise);
        gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        fExercise->ExecuteButtonAction(0);
        TestClock().Advance(aMs);
        Settle();
        fMain->grab();
        return gKelKernel->Exercises().Selected()->VoiceList();
    }
    void Close() { fMain->close(); }
    void Snapshot(const QString& aName) { SaveSnapshot(fMain->grab().toImage(), aName); }
};

}  // namespace

TEST_F(MainWindow, StartsAtHomeWithItsMenuAndALoggedInUser)
{
    ASSERT_TRUE(gLocalUsers && gLocalUsers->LoginUser());
    EXPECT_FALSE(fApp.Terminated());
    EXPECT_EQ(fMain->WindowShowingMain(), wsHome);
    EXPECT_FALSE(fMain->ExerciseScreen()->isVisible());
    EXPECT_TRUE(fMain->Menu()->isEnabled());
    EXPECT_EQ(fMain->MenuAction("Menu_File")->text(), ProgStr(str::FileMenu));
    EXPECT_TRUE(fMain->MenuAction("MenuItem_OpenCourse")->isVisible());
    EXPECT_FALSE(fMain->MenuAction("MenuItem_ImportPrevVersion")->isVisible()) << "the import is never offered";
    EXPECT_FALSE(fMain->MenuAction("Menu_Control")->isVisible());
    EXPECT_FALSE(fMain->MenuAction("Menu_TeacherTools")->isVisible());
    EXPECT_EQ(fMain->AddIntervalMenu()->actions().size(), 17);
    Snapshot("main_home_1024x600");
}

TEST_F(MainWindow, AnExerciseSlidesInWithItsInstrumentsAndHomeSlidesItOut)
{
    Practise(excIntvalId);
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_TRUE(fMain->ExerciseScreen()->isVisible());
    EXPECT_EQ(fMain->ExerciseScreen()->pos(), QPoint(0, 0));
    EXPECT_TRUE(fExercise->MainLayout()->isEnabled());
    EXPECT_EQ(fExercise->MainLayout()->parentWidget()->parentWidget(), fMain->ExerciseScreen());
    EXPECT_TRUE(fExercise->ControlButtons()->isVisible());
    EXPECT_TRUE(fMain->MenuAction("Menu_Control")->isVisible());
    EXPECT_TRUE(fMain->MenuAction("MenuItem_ExerciseOptions")->isVisible());
    EXPECT_FALSE(fMain->MenuAction("MenuItem_OpenCourse")->isVisible());
    EXPECT_FALSE(fMain->LessonButton()->Text().isEmpty());
    Snapshot("main_interval_1024x600");
    fMain->resize(1280, 800);
    Settle();
    Snapshot("main_interval_1280x800");

    fMain->GoHome();
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsHome);
    EXPECT_FALSE(fMain->ExerciseScreen()->isVisible());
    EXPECT_EQ(gKelKernel->Exercises().SelectedIndex(), 0);
}

TEST_F(MainWindow, TheHelpOverlayRingsTheToolbarAndAClickClosesIt)
{
    Practise(excChordId);
    fMain->SkinButton_HelpClick();
    ASSERT_TRUE(tInfoLayerFrame::IsShowing());
    EXPECT_EQ(fMain->VMMain().Layer(tWindowLayer::wlOverlay), wsHelpOverlay);
    EXPECT_GE(tInfoLayerFrame::Instance().CircleCount(), 2);
    tInfoLayerFrame::Instance().ShowPopupFor(0);
    EXPECT_TRUE(tInfoLayerFrame::Instance().Popup()->isVisible());
    Snapshot("main_help_overlay");
    fMain->SkinButton_HelpClick();
    EXPECT_FALSE(tInfoLayerFrame::IsShowing());
    EXPECT_EQ(fMain->VMMain().Layer(tWindowLayer::wlOverlay), wsNone);
}

TEST_F(MainWindow, AHeldCtrlIsOneClap)
{
    Practise(excRhythmImit);
    tExcBase* const lExercise = gKelKernel->Exercises().Selected();
    ASSERT_TRUE(lExercise && lExercise->ExerciseProperty(tExerciseProperty::epUsesClapInput));
    ASSERT_TRUE(fExercise->ClapPadVisible());
    int lClaps = 0;
    fExercise->MngrClap().SetOnClapReceived([&](bool aDown) { lClaps += aDown ? 1 : 0; });
    for (const bool lRepeat : {false, true, true}) {
        QKeyEvent lPress(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), lRepeat);
        fMain->HandleKey(&lPress, true);
    }
    QKeyEvent lRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    fMain->HandleKey(&lRelease, false);
    EXPECT_EQ(lClaps, 1);
}

TEST_F(MainWindow, TheMenuIsLockedWhileTheCloudIsWaitedForAndACloseWaitsForIt)
{
    tProgressFrame& lProgress = ProgressFrame();
    int lCancelled = 0;
    lProgress.SetCancelClickEvent([&] { ++lCancelled; });
    lProgress.ShowProgress();  // a sign-in waits without a modal loop
    EXPECT_FALSE(fMain->Menu()->isEnabled());
    EXPECT_FALSE(fMain->close());  // refused until the wait has returned
    EXPECT_EQ(lCancelled, 1) << "the close cancels the wait as its Cancel button does";
    EXPECT_TRUE(gLocalUsers->LoginUser());
    lProgress.CloseProgress();
    EXPECT_TRUE(fMain->Menu()->isEnabled());
    Settle();
    EXPECT_FALSE(fMain->isVisible());
}

TEST_F(MainWindow, ClosingLogsTheUserOut)
{
    Practise(excScaleId);
    Close();
    EXPECT_FALSE(fMain->isVisible());
    EXPECT_TRUE(gKelKernel->InShutdown());
}

TEST_F(MainWindow, AClosingWindowTakesNoInputWhileItSignsOff)
{
    // Signing off may wait for the cloud in a loop without a window: the home screen's tiles and the menu are out of
    // reach meanwhile
    std::optional<bool> lScreensEnabled;
    std::optional<bool> lMenuEnabled;
    const tSubscription lWatch = tGUINotify::AddNotifyEvent(
        [&](tGUINotifyEventType aEvent) {
            if (aEvent != tGUINotifyEventType::gnyBeforeLogOut || lScreensEnabled)
                return;
            lScreensEnabled = fMain->centralWidget()->isEnabled();
            lMenuEnabled = fMain->Menu()->isEnabled();
        },
        "MainWindow.AClosingWindowTakesNoInputWhileItSignsOff");
    Close();
    EXPECT_EQ(lScreensEnabled, false);
    EXPECT_EQ(lMenuEnabled, false);
}

TEST_F(MainWindow, ClosingWhileTheScreensSlideLeavesNothingBehind)
{
    gKelKernel->SetMode(Ord(excIntvalId), true, true);
    TestClock().Advance(20);  // the exercise screen has begun to slide in
    SettleWidgets();
    fMain->ShowPreferencesOnClick();
    Close();
    EXPECT_FALSE(fMain->isVisible());
    EXPECT_TRUE(gKelKernel->InShutdown());
    Settle();  // what was deferred does not run on the closed window
}

TEST_F(MainWindow, TheShortcutPageListsFourGroupsFromTheLiveMenus)
{
    Practise(excMelodyDict);
    const tHTMLShortcutList lList(*fMain, *fExercise);
    const auto& lGroups = lList.Groups();
    EXPECT_EQ(lGroups[0].ShortcutList.size(), 10U);
    EXPECT_EQ(lGroups[1].ShortcutList.size(), 2U);
    EXPECT_EQ(lGroups[2].ShortcutList.size(), 17U);
    EXPECT_EQ(lGroups[3].ShortcutList.size(), 17U);
    EXPECT_EQ(lGroups[1].ShortcutList[0].ShortcutStr, "F1");
    for (int lGroup = 0; lGroup < 3; ++lGroup)
        EXPECT_TRUE(lGroups[lGroup].GroupSubTitle.isEmpty());
    EXPECT_FALSE(lGroups[3].GroupSubTitle.isEmpty());
    EXPECT_TRUE(lList.Html().contains("<h5>" + lGroups[3].GroupSubTitle.toHtmlEscaped() + "</h5>"));
    EXPECT_EQ(lList.Html().count("<h3>"), 4);
    // Key names such as "Shift+Alt+<" are text, not markup
    EXPECT_FALSE(lList.Html().contains("+<"));

    const QString lFolder = OSGetTempPath();
    EXPECT_EQ(QFileInfo(lFolder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(lList.SaveToFile(lFolder + "Shortcuts.html"));
}

TEST_F(MainWindow, ALanguageLoadRenewsTheMenuAndTheIntervalItems)
{
    fMain->MenuAction("Menu_File")->setText("stale");
    fMain->AddIntervalMenu()->clear();
    tProgStr::LoadLanguage(gPath.LanguageFolder(), "English_US.lan");
    EXPECT_EQ(fMain->MenuAction("Menu_File")->text(), ProgStr(str::FileMenu));
    EXPECT_EQ(fMain->AddIntervalMenu()->actions().size(), 17);
    EXPECT_EQ(fMain->AddIntervalMenu()->actions().front()->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_9));
}

namespace {

/// The language in use with a few lines changed, under another name.
constexpr char cChangedLanguage[] = "Deutsch.lan";

void WriteChangedLanguage(std::initializer_list<std::pair<int, QByteArray>> aChanged)
{
    QFile lEnglish(gPath.LanguageFolder() + "English_US.lan");
    ASSERT_TRUE(lEnglish.open(QIODevice::ReadOnly));
    QByteArray lText = lEnglish.readAll();
    for (const auto& [lLine, lNew] : aChanged) {
        const QByteArray lKey = '\n' + QByteArray::number(lLine) + '=';
        const qsizetype lFrom = lText.indexOf(lKey);
        ASSERT_GE(lFrom, 0) << lLine;
        const qsizetype lTo = lText.indexOf('\n', lFrom + 1);
        lText.replace(lFrom + lKey.size(), lTo - lFrom - lKey.size(), lNew);
    }
    QFile lOther(TestPath(cChangedLanguage));
    ASSERT_TRUE(lOther.open(QIODevice::WriteOnly));
    lOther.write(lText);
}

void RestoreEnglish()
{
    tProgStr::LoadLanguage(gPath.LanguageFolder(), "English_US.lan");
}

}  // namespace

TEST_F(MainWindow, AnotherLanguageRenewsTheHelpBubblesTheShortcutPageAndTheToolbar)
{
    WriteChangedLanguage({{str::HelpHomeButton, "Zurück zum Start."},
                          {str::ControlMenu, "&Steuerung"},
                          {str::NewQuestion, "&Neue Frage"},
                          {str::CustomizedPractice, "Freies Üben"},
                          {str::HomeButton, "Start"},
                          {str::CloudSyncing, "Abgleich..."}});
    Practise(excIntvalId);
    ProgressFrame();  // made before the change
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), cChangedLanguage));
    const auto lRestore = qScopeGuard(RestoreEnglish);
    Settle();

    EXPECT_TRUE(fMain->LessonButton()->Text().startsWith("Freies Üben - "));
    fMain->SkinButton_HelpClick();
    tInfoLayerFrame& lLayer = tInfoLayerFrame::Instance();
    QStringList lBubbles;
    for (int lIndex = 0; lIndex < lLayer.CircleCount(); ++lIndex) {
        lLayer.ShowPopupFor(lIndex);
        lBubbles << lLayer.Popup()->findChild<QLabel*>()->text();
    }
    EXPECT_TRUE(lBubbles.contains("Zurück zum Start.")) << lBubbles.join('|').toStdString();
    fMain->SkinButton_HelpClick();

    const tHTMLShortcutList lList(*fMain, *fExercise);
    EXPECT_EQ(lList.Groups()[0].GroupTitle, "Steuerung");
    EXPECT_EQ(lList.Groups()[0].ShortcutList[0].ShortcutDescription, "Neue Frage");
    EXPECT_TRUE(lList.Html().contains("<h3>Steuerung</h3>"));
    EXPECT_EQ(fMain->MenuAction("Menu_Control")->text(), "&Steuerung");

    const QStringList lTexts = [] {
        QStringList lLabels;
        for (const QLabel* const lLabel : ProgressFrame().findChildren<QLabel*>())
            lLabels << lLabel->text();
        return lLabels;
    }();
    EXPECT_TRUE(lTexts.contains("Abgleich...")) << lTexts.join('|').toStdString();
}

TEST_F(MainWindow, TheMinimumSizeHoldsFromTheSecondResizeAsFarAsTheScreenAllows)
{
    fMain->resize(400, 300);
    SettleWidgets();
    const QSize lScreen = fMain->screen()->availableGeometry().size();
    const QMargins lFrame = tMainForm::cAssumedDecoration;
    EXPECT_GE(fMain->centralWidget()->width(),
              std::min(tMainForm::cMinimumSize.width(), lScreen.width() - lFrame.left() - lFrame.right()));
    EXPECT_GE(fMain->centralWidget()->height(),
              std::min(tMainForm::cMinimumSize.height(),
                       lScreen.height() - lFrame.top() - lFrame.bottom() - fMain->menuBar()->height()));
    // The window with its title bar still fits on a screen smaller than the usual minimum.
    EXPECT_LE(fMain->width() + lFrame.left() + lFrame.right(), lScreen.width());
    EXPECT_LE(fMain->height() + lFrame.top() + lFrame.bottom(), lScreen.height());
}

TEST_F(MainWindow, TheExercisesGuiPropertiesReachTheirControls)
{
    Practise(excMelodyDict);
    tExGuiState& lState = gKelKernel->Exercises().Selected()->GUIState();
    using enum tExcGuiProperty;
    lState.SetIntegerValue(egpStarRating, 3);
    EXPECT_EQ(fExercise->ControlButtons()->StarRating(), 3);
    lState.SetStringValue(egpInfoText, "Listen");  // the text takes the place of the stars
    lState.SetIntegerValue(egpThumpsUpDown, -1);
    lState.SetBooleanValue(egpStaffShowClaps, true);
    lState.SetBooleanValue(egpShowPitchCurve, true);
    lState.SetBooleanValue(egpCanPlayTonic, false);
    lState.SetBooleanValue(egpInitialHintsVisible, true);
    lState.SetBooleanValue(egpMidiInEnabled, false);
    EXPECT_EQ(fExercise->ControlButtons()->InfoText(), "Listen");
    EXPECT_EQ(fExercise->ControlButtons()->ThumbsUpDown(), -1);
    EXPECT_TRUE(fExercise->Staff()->ShowClaps());
    EXPECT_TRUE(fExercise->Staff()->ShowPitchCurve());
    EXPECT_FALSE(fExercise->ActionPlayTonic()->isEnabled());
    EXPECT_TRUE(fExercise->InstructionsHere()->isVisible());
    // The hint at the options stays clear of the staff's zoom buttons.
    const QRect lZoom = fExercise->Staff()->ZoomControlsRect();
    ASSERT_FALSE(lZoom.isEmpty());
    EXPECT_FALSE(fExercise->ExOptionsHere()->geometry().intersects(
        QRect(fExercise->Staff()->mapTo(fExercise->MainLayout(), lZoom.topLeft()), lZoom.size())));
    EXPECT_FALSE(fExercise->MidiInputEnabled());
    lState.SetBooleanValue(egpInitialHintsVisible, false);
    EXPECT_FALSE(fExercise->ExOptionsHere()->isVisible());
}

TEST_F(MainWindow, TabFromTheToolbarEntersTheExerciseScreen)
{
    Practise(excChordId);
    QKeyEvent lTab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(fMain->HandleKey(&lTab, true));
    QWidget* const lFocused = QApplication::focusWidget();
    ASSERT_NE(lFocused, nullptr);
    EXPECT_TRUE(fExercise->MainLayout()->isAncestorOf(lFocused));
}

TEST_F(MainWindow, TabCyclesThroughTheExerciseScreensElements)
{
    Practise(excChordId);
    const auto lTab = [](bool aForward) {
        QWidget* const lFocused = QApplication::focusWidget();
        QKeyEvent lKey(QEvent::KeyPress, aForward ? Qt::Key_Tab : Qt::Key_Backtab,
                       aForward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(lFocused ? lFocused : QApplication::activeWindow(), &lKey);
        SettleWidgets();
        return QApplication::focusWidget();
    };
    fMain->HomeArea()->setFocus();  // where the click on Begin left it
    std::vector<QWidget*> lVisited{lTab(true)};
    for (int lStep = 0; lStep < 8 && (lVisited.size() < 2 || lVisited.back() != lVisited.front()); ++lStep)
        lVisited.push_back(lTab(true));
    ASSERT_GE(lVisited.size(), 3U) << "Tab reaches a second element and comes back to the first";
    EXPECT_EQ(lVisited.back(), lVisited.front());
    EXPECT_NE(lVisited[1], lVisited[0]);
    for (QWidget* const lWidget : lVisited)
        EXPECT_TRUE(fExercise->MainLayout()->isAncestorOf(lWidget));
    // Back again
    EXPECT_EQ(lTab(false), lVisited[lVisited.size() - 2]);
}

TEST_F(MainWindow, TheSetupEditorDropsDownOverANewExerciseAndTheSettingsSlideIn)
{
    RegisterSetupScreens();
    Practise(excChordId);
    EXPECT_EQ(fMain->WindowShowingMain(), wsExerciseSetup);
    EXPECT_TRUE(fMain->DropDownArea()->isVisible());
    Snapshot("main_setup_dropdown");
    fMain->ShowDropDownView(false, true);
    Settle();
    EXPECT_EQ(fMain->WindowShowingMain(), wsExercise);
    EXPECT_FALSE(fMain->DropDownArea()->isVisible());

    fMain->ShowExerciseOptions(true, true);
    Settle();
    EXPECT_TRUE(fMain->SlideInArea()->isVisible());
    EXPECT_EQ(fMain->SlideInArea()->geometry().right(), fMain->ExerciseScreen()->width() - 1);
    EXPECT_EQ(fMain->VMMain().GetCurrentWindow(), wsExerciseOptions);
    Snapshot("main_exercise_options");
    fMain->ShowExerciseOptions(false, true);
    Settle();
    EXPECT_FALSE(fMain->SlideInArea()->isVisible());
    EXPECT_EQ(fMain->VMMain().GetCurrentWindow(), wsExercise);
    ClearHostedScreens();
}

TEST_F(MainWindow, ShiftAltAndADigitAddsAnIntervalAlsoWhenTheLayoutMakesItASymbol)
{
    const auto lKey = [this](int aKey, Qt::KeyboardModifiers aModifiers, quint32 aScanCode) {
        const QKeyEvent lEvent(QEvent::KeyPress, aKey, aModifiers, aScanCode, 0, 0);
        return fMain->HandleAddIntervalKey(lEvent);
    };
    EXPECT_FALSE(lKey(Qt::Key_3, Qt::AltModifier, 12));  // at home there is no staff to add to
    Practise(excMelodyDict);
    ASSERT_TRUE(gKelKernel->Exercises().Selected()->ExerciseProperty(tExerciseProperty::epCanAddIntervals));
    if (!fMain->MenuAction("MenuItem_AddInterval")->isEnabled())
        gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    ASSERT_TRUE(fMain->MenuAction("MenuItem_AddInterval")->isEnabled());
    // Before the first question the keys are taken, and add nothing, without a report
    EXPECT_TRUE(lKey(Qt::Key_Exclam, Qt::AltModifier | Qt::ShiftModifier, 10));
    EXPECT_TRUE(lKey(Qt::Key_9, Qt::AltModifier, 18));
    EXPECT_FALSE(lKey(Qt::Key_1, Qt::AltModifier, 10));  // a unison below is no interval
    EXPECT_FALSE(lKey(Qt::Key_3, Qt::AltModifier | Qt::ControlModifier, 12));
}

TEST_F(MainWindow, AQuestionIsAskedFromTheButtonBarAndCountedInTheToolbar)
{
    Practise(excChordId);
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    ASSERT_EQ(lExercise.ExerciseState(), tExerciseState::esSelectedActive);
    const auto* const lHome = fMain->findChild<QWidget*>("Rectangle_Toolbar")->findChild<tCtrlSkinBtnIcon*>();
    const QRect lHomeBefore = lHome->geometry();
    fExercise->ExecuteButtonAction(0);
    Settle();
    for (int lStep = 0; lStep < 40; ++lStep) {  // the question plays to its end
        TestClock().Advance(500);
        SettleWidgets();
    }
    Settle();
    EXPECT_EQ(fMain->VMMain().GetQuestionsAskedCount(), 1);
    EXPECT_TRUE(fMain->ProgressLabel()->text().startsWith("1 of ")) << fMain->ProgressLabel()->text().toStdString();
    EXPECT_EQ(lHome->geometry(), lHomeBefore) << "the Home button stays put as the count changes";
    EXPECT_GT(fMain->ProgressLabel()->x(), lHome->geometry().right());
    auto* const lChoices = fExercise->MainLayout()->findChild<tInstMultipleChoice*>();
    ASSERT_TRUE(lChoices && lChoices->isVisible());
    EXPECT_FALSE(lChoices->Buttons().empty());
}

TEST_F(MainWindow, AKeyThatNoControlUsesAnswersThroughTheExercisesShortcuts)
{
    Practise(excIntvalComp);
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    ASSERT_EQ(lExercise.ExerciseState(), tExerciseState::esSelectedActive);
    fExercise->ExecuteButtonAction(0);
    for (int lStep = 0; lStep < 40; ++lStep) {  // the question plays to its end
        TestClock().Advance(500);
        SettleWidgets();
    }
    Settle();
    ASSERT_EQ(lExercise.Stats().QuestionsAnswered(), 0);
    QWidget* const lFocused = QApplication::focusWidget() ? QApplication::focusWidget() : fExercise->MainLayout();
    QKeyEvent lKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(lFocused, &lKey);
    Settle();
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
}

TEST_F(MainWindow, TheExercisesKeysActOnceAlsoWhileTheMenuBarHasTheFocus)
{
    // The Control menu shows these keys; left after Alt, the menu bar keeps the focus, and the keys must still
    // reach the exercise rather than be claimed by both the menu and the exercise screen
    Practise(excMelodyDict);
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    Settle();
    const std::tuple<QKeyCombination, QAction*, const char*> lKeys[] = {
        {Qt::Key_F5, fExercise->ControlButtons()->GetButtonAction(0), "MenuItem_CtrlButton0"},
        {Qt::CTRL | Qt::Key_Z, fExercise->ActionUndo(), "MenuItem_Undo"},
        {Qt::CTRL | Qt::Key_T, fExercise->ActionPlayTonic(), "MenuItem_PlayTonic"}};
    for (const auto& [lKey, lAction, lItem] : lKeys) {
        const QString lKeyText = QKeySequence(lKey).toString(QKeySequence::NativeText);
        SCOPED_TRACE(lKeyText.toStdString());
        ASSERT_TRUE(lAction->isVisible() && lAction->isEnabled());
        EXPECT_TRUE(fMain->MenuAction(lItem)->text().endsWith('\t' + lKeyText)) << "the menu still shows the key";
        int lTriggered = 0;
        const QMetaObject::Connection lCount = QObject::connect(lAction, &QAction::triggered, [&] { ++lTriggered; });
        fMain->menuBar()->setFocus(Qt::MenuBarFocusReason);
        ASSERT_TRUE(fMain->menuBar()->hasFocus());
        KeyClick(lKey.key(), lKey.keyboardModifiers());
        QObject::disconnect(lCount);
        EXPECT_EQ(lTriggered, 1);
        Settle();
    }
    QMenu* const lControl = fMain->MenuAction("Menu_Control")->menu();
    lControl->popup(fMain->mapToGlobal(QPoint(40, 20)));
    Settle();
    SaveSnapshot(lControl->grab().toImage(), "main_control_menu");
    lControl->close();
}

TEST_F(MainWindow, AMidiInputSwitchedOnInPlaceOfTheMicrophoneAnswersTheNextQuestion)
{
    gKelKernel->SetMicWizShownWithSuccess(false);  // the microphone of a singer has passed its check
    Practise(excIntvalSing);
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    ASSERT_TRUE(lExercise.ControlSettings().Checked(tControlledSetting::lsWave));
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    Settle();
    ASSERT_FALSE(fMidi.IsInputOpen());

    // The switch of the exercise's options
    tVMExerciseSettings& lOptions = fMain->VMExerciseSettings();
    lOptions.SetCheckedElement(*lOptions.GetElement(tGUIExerciseSetting::xseMidiIn), true, true);
    Settle();
    EXPECT_FALSE(lExercise.ControlSettings().Checked(tControlledSetting::lsWave));
    EXPECT_TRUE(fMidi.IsInputOpen());
    EXPECT_EQ(gMidiInIndex, Ord(excIntvalSing));

    // A key played after the question has been heard is the answer
    fExercise->ExecuteButtonAction(0);
    for (int lStep = 0; lStep < 20; ++lStep) {
        TestClock().Advance(500);
        SettleWidgets();
    }
    Settle();
    ASSERT_FALSE(lExercise.Answered());
    fMidi.PressKey(67);
    fMidi.ReleaseKey(67);
    TestClock().RunPending();
    Settle();
    EXPECT_TRUE(lExercise.Answered());
}

TEST_F(MainWindow, AMidiKeyHeldAsTheExercisePausesWritesNothingThenOrLater)
{
    gSettings->D.Midi.MidiInOneNote = true;  // the keyboard is one voice of held tones
    fExercise->UpdateFromSettings();
    Practise(excScaleId);
    tExcBase& lExercise = *gKelKernel->Exercises().Selected();
    tVMExerciseSettings& lOptions = fMain->VMExerciseSettings();
    lOptions.SetCheckedElement(*lOptions.GetElement(tGUIExerciseSetting::xseMidiIn), true, true);
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    Settle();
    ASSERT_TRUE(fMidi.IsInputOpen());
    auto& lManager = dynamic_cast<tMngrEditVoice&>(*lExercise.InstrumentManager());
    fExercise->ExecuteButtonAction(0);
    Settle();

    // The key goes down and stays there: its tone is being placed in the answer, after the tone given
    const int lGiven = lManager.GetEditVoice()->Count();
    fMidi.PressKey(60);
    TestClock().RunPending();
    ASSERT_TRUE(lManager.IsDragRunning());
    ASSERT_EQ(lManager.GetEditVoice()->Count(), lGiven + 1);

    // Paused, the exercise takes no more keys, and so it gets no release either
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    Settle();
    EXPECT_FALSE(lManager.IsDragRunning());
    EXPECT_EQ(lManager.MouseDownLocker(), nullptr);
    EXPECT_EQ(lManager.GetEditVoice()->Count(), lGiven);
    fMidi.ReleaseKey(60);
    TestClock().Advance(3000);
    Settle();
    gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    Settle();
    EXPECT_EQ(lManager.GetEditVoice()->Count(), lGiven);

    // Held again, and home: the exercise starts anew with nothing left of the key
    fMidi.PressKey(62);
    TestClock().RunPending();
    ASSERT_TRUE(lManager.IsDragRunning());
    fMain->GoHome();
    Settle();
    EXPECT_FALSE(lManager.IsDragRunning());
    EXPECT_EQ(lManager.GetEditVoice()->Count(), 0);
}

namespace {

/// The columns in which two pictures of one size differ.
std::vector<bool> ColumnsThatDiffer(const QImage& aOne, const QImage& aOther)
{
    std::vector<bool> lColumns(aOne.width());
    for (int lY = 0; lY < aOne.height(); ++lY)
        for (int lX = 0; lX < aOne.width(); ++lX)
            lColumns[lX] = lColumns[lX] || aOne.pixel(lX, lY) != aOther.pixel(lX, lY);
    return lColumns;
}

/// The arrow of a back button stands before its caption, and the caption is whole.
void ExpectArrowBeforeCaption(tCtrlSkinBtnIcon& aButton)
{
    SCOPED_TRACE(aButton.Text().toStdString());
    const QString lCaption = aButton.Text();
    const QImage lFull = aButton.grab().toImage();
    aButton.SetVectorSymbolVisible(false);
    const QImage lText = aButton.grab().toImage();
    aButton.SetText({});
    const QImage lEmpty = aButton.grab().toImage();
    aButton.SetText(lCaption);
    aButton.SetVectorSymbolVisible(true);
    const std::vector<bool> lArrow = ColumnsThatDiffer(lFull, lText);
    const std::vector<bool> lInk = ColumnsThatDiffer(lText, lEmpty);
    const auto lFirstInk = std::ranges::find(lInk, true) - lInk.begin();
    const auto lLastArrow = lArrow.rend() - std::ranges::find(lArrow | std::views::reverse, true) - 1;
    ASSERT_LT(lFirstInk, std::ssize(lInk));
    ASSERT_GE(lLastArrow, 0);
    EXPECT_LT(lLastArrow, lFirstInk);
    EXPECT_FALSE(lInk.front() || lInk.back());
}

class MainWindowWithPreferences : public tProgramTest {
protected:
    MainWindowWithPreferences() : tProgramTest([] { RegisterPreferencesScreen(); }) {}
};

class MainWindowWithResults : public tProgramTest {
protected:
    MainWindowWithResults() : tProgramTest([] { RegisterResultsScreen(); }) {}
};

}  // namespace

TEST_F(MainWindowWithPreferences, TheHomeButtonsShowTheirArrowBeforeTheirCaption)
{
    gKelKernel->SetMode(Ord(excIntvalId), true, true);
    Settle();
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        fMain->resize(lSize);
        Settle();
        ExpectArrowBeforeCaption(*fMain->findChild<QWidget*>("Rectangle_Toolbar")->findChild<tCtrlSkinBtnIcon*>());
    }
    gKelKernel->SetMode(Ord(excNone), true, true);
    fMain->ShowPreferences(true, 101);
    Settle();
    ASSERT_EQ(fMain->WindowShowingMain(), wsPreferences);
    auto* const lHome = fMain->findChild<QWidget*>("Rectangle_SlideInTopBar")->findChild<tCtrlSkinBtnIcon*>();
    ASSERT_TRUE(lHome && lHome->isVisible());
    EXPECT_EQ(lHome->Text(), ProgStr(str::HomeButton));
    ExpectArrowBeforeCaption(*lHome);

    WriteChangedLanguage({{str::HomeButton, "Start"}});
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), cChangedLanguage));
    const auto lRestore = qScopeGuard(RestoreEnglish);
    EXPECT_EQ(lHome->Text(), "Start");
}

TEST_F(MainWindowWithPreferences, LeavingResumesOnlyAnExercisePausedForThemAndTheyTakeNoInputWhileSlidingOut)
{
    gKelKernel->SetMode(Ord(excIntvalId), true, true);
    Settle();
    tExerciseList& lExercises = gKelKernel->Exercises();
    ASSERT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive);
    const auto lVisit = [&] {
        fMain->ShowPreferences(true, 101);
        Settle();
        EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedPaused);
        auto* const lHome = fMain->findChild<QWidget*>("Rectangle_SlideInTopBar")->findChild<tCtrlSkinBtnIcon*>();
        ASSERT_TRUE(lHome && lHome->isEnabled());
        MouseClick(lHome);
        // The screen has let its devices go: a second click, or one on a page that listens, would take them again
        EXPECT_FALSE(fMain->TakesInput(lHome));
        Settle();
        EXPECT_NE(fMain->WindowShowingMain(), wsPreferences);
    };
    lVisit();
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive);

    // As under a lesson's introduction or a setup, where only their Begin starts it
    lExercises.SetSelectedState(tExerciseState::esSelectedPaused);
    lVisit();
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedPaused);
}

TEST_F(MainWindowWithResults, AKeyForAControlThatHasBeenHiddenMeanwhileChangesNothing)
{
    fMain->ShowResults(true);
    Settle();
    tResultsFrame& lResults = dynamic_cast<tResultsScreen*>(fMain->Screen(tHostedScreen::hsResults))->Frame();
    for (result_rows::tListBoxItemModule* const lRow : lResults.List()->ItemsOfType<result_rows::tListBoxItemModule>())
        if (lRow->ResultSumList()->Title() == ProgStr(str::AllResults))
            lResults.ClickRow(lRow);
    Settle();
    tCtrlComboBox* const lActivity = lResults.ActivityBox();
    ASSERT_TRUE(lActivity->isVisible());
    MouseClick(lResults.NavigationButton(0));
    Settle();
    ASSERT_FALSE(lActivity->isVisible()) << "the overview has no activity to choose";
    // As the menu bar, left after Alt, gives the focus back to where it was before
    lActivity->setFocus();
    KeyClick(Qt::Key_Down);
    EXPECT_FALSE(lActivity->hasFocus());
    EXPECT_EQ(lResults.NavigationLevel(), 0);
}

TEST_F(MainWindow, TheIdentificationStavesShowNoTimeSignatureBeforeTheirTones)
{
    // Their meter times the count-in. Shown, it stood before intervals and chords as common time, and over the
    // accidental of a scale's first tone
    for (const tExerciseID lExercise : {excIntvalId, excChordId, excChordInv, excScaleId, excIntvalSing}) {
        const tVoiceListQuestion* lList = AskFirstQuestion(lExercise, 6000);
        ASSERT_NE(lList, nullptr);
        const tFirstBarElements& lElements = lList->SheetParams().FirstBarElements();
        ASSERT_GT(lElements.FirstBarLeft, 0) << qPrintable(EnumName(lExercise));
        EXPECT_EQ(lElements.TimeSignatureWidth, 0) << qPrintable(EnumName(lExercise));
        fMain->GoHome();
        Settle();
    }
}

TEST_F(MainWindow, WhatIsReadGivesItsShortestNoteTheRoomOfItsKind)
{
    // A melody without a meter stands in whole notes. Spaced as if quarters were the shortest, the five tones of a
    // one-bar melody spread over two rows of the whole window
    const tVoiceListQuestion* lList = AskFirstQuestion(excMelodyRead, 2000);
    ASSERT_NE(lList, nullptr);
    const tVoicePtr lMelody = lList->QuestionVoiceFirst();
    ASSERT_TRUE(lMelody && lMelody->Count() > 1);
    EXPECT_TRUE(HasTheRoomOfTheShortestNote(*lMelody, lList->SheetParams()));
}
