#include "engine/settings/vm_exercise_settings.h"

#include "engine/settings/setting_elements.h"
#include "engine/strings.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "questions/setups/permissions.h"
#include "questions/strings.h"
#include "sound/audio/audio_input.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "users/accounts/main_user_file_list.h"

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tGUIExerciseSetting;

namespace {

int Tag(tGUIExerciseSetting aRow, int aValue, tGUIExerciseSetting aSub = xseNone)
{
    return CompressTagValue(aValue, aRow, aSub == xseNone ? aRow : aSub);
}

/// The value of a choice of a controlled setting, other than its first.
int SomeChoice(tControlledSetting aSetting)
{
    const std::vector<tControlledSettingChoice> lChoices = tExPermissions::EnumerationElements(aSetting);
    return lChoices.at(lChoices.size() / 2).ID;
}

TEST(ExerciseSettingsModel, ItsTimersActAtTheChosenTimes)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    tVMExerciseSettings& lSettings = lRun.Settings();
    const tExerciseSharedRessources& lShared = lRun.Kernel().Exercises().ExSharedRes();

    lSettings.DoRadioClicked(Tag(xseAutoNewQuestion, Ord(tAutoNewQuestionType::anqAlways)));
    lSettings.DoIntegerClicked(xseAutoNewQuestion, xseAutoNewQuestionDelay, 3);
    EXPECT_EQ(lShared.AutoNewQuestionTimer.Interval(), 3001);
    tKernelRun::Answer(lExercise, 100);
    lExercise.StopQuestion(false, true);  // the end of its playback
    const int lQuestions = lExercise.Questions;
    TestClock().Advance(3000);
    EXPECT_EQ(lExercise.Questions, lQuestions);
    TestClock().Advance(1);
    EXPECT_EQ(lExercise.Questions, lQuestions + 1);

    // Off again: the timer stops, and no question follows an answer by itself.
    lSettings.DoRadioClicked(Tag(xseAutoNewQuestion, Ord(tAutoNewQuestionType::anqDisabled)));
    EXPECT_FALSE(lShared.AutoNewQuestionTimer.Enabled());
    lExercise.EvaluateAnswer();
    lExercise.StopQuestion(false, true);
    TestClock().Advance(10000);
    EXPECT_EQ(lExercise.Questions, lQuestions + 1);

    lSettings.DoIntegerClicked(xseAutoReplayQuestion, xseAutoReplayDelay, 5);
    EXPECT_EQ(lShared.AutoRepeatQuestionTimer.Interval(), 5001);

    const int lLimit = SomeChoice(tControlledSetting::lsAnswerTimeLimit);
    lSettings.DoRadioClicked(Tag(xseAnswerTimeLimit, lLimit));
    EXPECT_EQ(lExercise.AnswerTimeLimit(), lLimit);
    ASSERT_GT(lLimit, 0);
    lExercise.NewQuestion();
    const int lEvaluations = lExercise.Evaluations;
    TestClock().Advance(lLimit * 1000 - 1);
    EXPECT_EQ(lExercise.Evaluations, lEvaluations);
    TestClock().Advance(1);
    EXPECT_EQ(lExercise.Evaluations, lEvaluations + 1);
    const int lPlays = SomeChoice(tControlledSetting::lsMaxPlayQuestion);
    lSettings.DoRadioClicked(Tag(xseMaxPlayQuestion, lPlays));
    EXPECT_EQ(lExercise.MaxPlayQuestion(), lPlays);
    EXPECT_TRUE(lSettings.ValuesChanged());
}

TEST(ExerciseSettingsModel, TheStudentsChoicesSurviveARestart)
{
    tKernelRun lRun;
    lRun.Practise(excChordId);
    const int lPlays = SomeChoice(tControlledSetting::lsMaxPlayQuestion);
    lRun.Settings().DoRadioClicked(Tag(xseMaxPlayQuestion, lPlays));
    lRun.Settings().CheckValuesChanged();
    EXPECT_FALSE(lRun.Settings().ValuesChanged());
    lRun.Stop();

    lRun.Start();
    EXPECT_EQ(lRun.Practise(excChordId).MaxPlayQuestion(), lPlays);
}

TEST(ExerciseSettingsModel, MidiInputAndTheMicrophoneExcludeEachOther)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excIntvalSing);
    tVMExerciseSettings& lSettings = lRun.Settings();
    tUIEMainExerciseSettingBase& lMidi = *lSettings.GetElement(xseMidiIn);
    ASSERT_TRUE(lSettings.AvailableSet().Contains(xseWaveRadio));

    lSettings.SetCheckedElement(lMidi, true, true);
    lSettings.DoRadioClicked(Tag(xseLowerScreenInstrument, Ord(xseWaveRadio)));
    EXPECT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
    EXPECT_FALSE(lExercise.ControlSettings().Checked(tControlledSetting::lsMidiIn));
    EXPECT_FALSE(dynamic_cast<tUIEexerciseSettingBool&>(lMidi).Checked());

    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_TRUE(lExercise.GUIState().IsVisible(tVisibleElement::ewMicrophone));

    lSettings.SetCheckedElement(lMidi, true, true);
    EXPECT_TRUE(lExercise.ControlSettings().Checked(tControlledSetting::lsMidiIn));
    EXPECT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewPiano);
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_FALSE(lExercise.GUIState().IsVisible(tVisibleElement::ewMicrophone));
}

TEST(ExerciseSettingsModel, RowsFollowTheSelectedExerciseAndItsLocks)
{
    tKernelRun lRun;
    tVMExerciseSettings& lSettings = lRun.Settings();
    for (int lSection = 0; lSection < 4; ++lSection) {
        for (const auto& lRow : lSettings.GetSection(lSection)->Items())
            EXPECT_FALSE(lRow->Visible()) << EnumName(lRow->ExerciseSetting()).toStdString();
    }

    tTestExercise& lExercise = lRun.Practise(excChordId);
    EXPECT_TRUE(lSettings.GetElement(xseAutoNewQuestion)->Visible());
    // A lesson that fixes a setting locks its row.
    lExercise.ControlSettings().SetEnabled(tControlledSetting::lsAutoReplayQuestion, false);
    lRun.Kernel().UpdateGUIfromExSetup();
    EXPECT_FALSE(lSettings.GetElement(xseAutoReplayQuestion)->Enabled());
    EXPECT_TRUE(lSettings.GetElement(xseAutoNewQuestion)->Enabled());
}

TEST(ExerciseSettingsModel, AnOverruledSettingLocksItsRowAndOneWithoutARowIsOnlyOverruled)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    tVMExerciseSettings& lSettings = lRun.Settings();
    const bool lShowFirstTone = lExercise.ControlSettings().Checked(tControlledSetting::lsShowFirstTone);
    lRun.Kernel().CtrlSettingTempForceValue(tControlledSetting::lsShowFirstTone, true, !lShowFirstTone);
    auto& lRow = dynamic_cast<tUIEexerciseSettingBool&>(*lSettings.GetElement(xseShowFirstTone));
    EXPECT_EQ(lRow.Checked(), !lShowFirstTone);
    EXPECT_FALSE(lRow.Enabled());
    lRun.Kernel().CtrlSettingTempForceValue(tControlledSetting::lsShowFirstTone, false, false);
    EXPECT_EQ(lExercise.ControlSettings().Checked(tControlledSetting::lsShowFirstTone), lShowFirstTone);
    EXPECT_EQ(lRow.Checked(), lShowFirstTone);

    // The instruments have no rows of their own.
    ASSERT_EQ(lSettings.GetElement(xsePiano), nullptr);
    lRun.Kernel().CtrlSettingTempForceValue(tControlledSetting::lsPiano, true, true);
    EXPECT_TRUE(lExercise.ControlSettings().Checked(tControlledSetting::lsPiano));
    lRun.Kernel().CtrlSettingTempForceValue(tControlledSetting::lsPiano, false, false);
}

TEST(ExerciseSettingElements, TablesAndRules)
{
    EXPECT_EQ(Tag(xseLowerScreenInstrument, 2), 2 + 23 * 1024 + 23 * 1048576);
    const tSettingTag lTag = ExtractTagValue(Tag(xsePlayCountIn, 3, xseCountInPos));
    EXPECT_EQ(lTag.Value, 3);
    EXPECT_EQ(lTag.Master, xsePlayCountIn);
    EXPECT_EQ(lTag.Sub, xseCountInPos);
    for (const auto& [lTempo, lStep] : std::vector<std::pair<int, tTempoEnum>>{{40, tTempoEnum::teSuperSlow},
                                                                               {10, tTempoEnum::teSuperSlow},
                                                                               {130, tTempoEnum::teFast},
                                                                               {500, tTempoEnum::teTooFast},
                                                                               {900, tTempoEnum::teTooFast}})
        EXPECT_EQ(TempoToEnum(lTempo), lStep) << lTempo;
    EXPECT_EQ(FromControlledSetting(tControlledSetting::lsTempo, true), xseSpeed);
    EXPECT_EQ(FromControlledSetting(tControlledSetting::lsTempo), xseTempo);
    // Speed and tempo are one setting; the staff option has none of its own.
    ExpectReport("tVMExerciseSettings.ToControlledSetting: unsupported value of ExerciseSetting:xseAutoShowStaff");
    EXPECT_EQ(ToControlledSettings({xseTempo, xseSpeed, xseSilentInput, xseAutoShowStaff}),
              (tControlledSettings{tControlledSetting::lsTempo, tControlledSetting::lsPlayToneOnClick}));

    tUIEsection lSection{xseAutoNewQuestion};
    auto& lRow = dynamic_cast<tUIEexerciseSettingSubVar&>(*lSection.Items()[0]);
    lRow.LoadText();
    EXPECT_EQ(lRow.SubVariableTypes(), (tUIEVariableTypeSet{tUIEVariableType::vtRadio, tUIEVariableType::vtInteger}))
        << "the kinds of its values, each once";
    lRow.SetAvailableElements({xseAutoNewQuestion, xseAutoNewQuestionDelay, xseAutoNewQuestionThreshold});
    tUIESubRadio& lChoice = *lRow.GetSubRadio();
    tUIESubInteger& lThreshold = *lRow.GetSubInteger(xseAutoNewQuestionThreshold);
    lThreshold.SetValue(80);
    EXPECT_EQ(OSFormat(lThreshold.ShortFormatStr, lThreshold.Value()), "80 %");
    for (const auto& [lValue, lShowsThreshold, lShowsDelay] :
         std::vector<std::tuple<int, bool, bool>>{{0, false, false}, {1, true, true}, {2, false, true}}) {
        lChoice.SetSelectedByEnumValue(lValue);
        EXPECT_EQ(lThreshold.Visible(), lShowsThreshold) << lValue;
        EXPECT_EQ(lRow.GetSubInteger(xseAutoNewQuestionDelay)->Visible(), lShowsDelay) << lValue;
    }
}

TEST(ExerciseSettingElements, ChoicesFollowWhatTheExerciseOffers)
{
    tUIEsection lSection{xseAutoNewQuestion, xseNoteArticulation, xseLowerScreenInstrument, xsePlayCountIn, xseTempo};
    for (const auto& lRow : lSection.Items())
        lRow->LoadText();
    const auto lRow = [&](tGUIExerciseSetting aSetting) -> tUIEexerciseSettingSubVar& {
        return dynamic_cast<tUIEexerciseSettingSubVar&>(*lSection.GetElement(aSetting));
    };
    using enum tUIEVariableType;
    for (const auto& [lSetting, lKinds] : std::vector<std::pair<tGUIExerciseSetting, tUIEVariableTypeSet>>{
             {xseAutoNewQuestion, {vtRadio, vtInteger}},
             {xsePlayCountIn, {vtBoolean, vtInteger, vtRadio}},
             {xseTempo, {vtInteger}},
             {xseNoteArticulation, {vtRadio}}})
        EXPECT_EQ(lRow(lSetting).SubVariableTypes(), lKinds) << EnumName(lSetting).toStdString();

    // The middle choice names the threshold only where there is one to set.
    tUIESubRadio& lNext = *lRow(xseAutoNewQuestion).GetSubRadio();
    for (const auto& [lAvailable, lText] :
         {std::pair(tGUIExerciseSettings{xseAutoNewQuestion, xseAutoNewQuestionThreshold}, str::AutoNewIfScoreReaches),
          std::pair(tGUIExerciseSettings{xseAutoNewQuestion}, str::AutoNewIfRight)}) {
        lRow(xseAutoNewQuestion).SetAvailableElements(lAvailable);
        EXPECT_EQ(lNext.Item(1).Title(), ProgStr(lText).remove('&'));
    }

    tUIESubRadio& lArticulation = *lRow(xseNoteArticulation).GetSubRadio();
    for (const bool lSustained : {false, true}) {
        lRow(xseNoteArticulation)
            .SetAvailableElements(lSustained ? tGUIExerciseSettings{xseNoteArticulation, xseNoteArticulationSustained}
                                             : tGUIExerciseSettings{xseNoteArticulation});
        EXPECT_EQ(lArticulation.Item(0).Visible(), lSustained);
        EXPECT_TRUE(lArticulation.Item(1).Visible());
    }

    // Silent input is shown as its opposite, the sound of what is played; the switch sets it without an echo.
    tUIEsection lSwitches{xseSilentInput, xseShowFirstTone};
    for (const auto& lSwitch : lSwitches.Items()) {
        auto& lBool = dynamic_cast<tUIEexerciseSettingBool&>(*lSwitch);
        const bool lInverted = lBool.ExerciseSetting() == xseSilentInput;
        EXPECT_EQ(lBool.IsInvertedInGUI(), lInverted);
        int lEchoes = 0;
        int lView = 0;
        lBool.ViewElementObject = &lView;
        lBool.OnCheckedChanged = [&](tUIEMainExerciseSettingBase&, void*) { ++lEchoes; };
        lBool.SetCheckedGUI(true);
        EXPECT_EQ(lBool.Checked(), !lInverted);
        EXPECT_TRUE(lBool.CheckedGUI());
        EXPECT_EQ(lEchoes, 0);
        lBool.SetChecked(lBool.Checked());
        EXPECT_EQ(lEchoes, 1) << "the model tells the switch also of an unchanged value";
        lBool.ViewElementObject = nullptr;
    }

    // An instrument list of which nothing may be chosen is disabled with its items.
    tUIESubRadio& lInstruments = *lRow(xseLowerScreenInstrument).GetSubRadio();
    lRow(xseLowerScreenInstrument).SetEnabledElements({xseLowerScreenInstrument, xsePiano});
    EXPECT_TRUE(lInstruments.Enabled());
    EXPECT_EQ(lInstruments.GetOnlyAvailableOption(), lInstruments.GetIndexOfEnumValue(Ord(xsePiano)));
    lRow(xseLowerScreenInstrument).SetEnabledElements({xseLowerScreenInstrument});
    EXPECT_FALSE(lInstruments.Enabled());
    EXPECT_EQ(lInstruments.GetOnlyAvailableOption(), -1);
}

TEST(ExerciseSettingElements, TheStaffOptionFallsBackToItsShortTextInAnOlderLanguageFile)
{
    EXPECT_EQ(GetText(xseAutoShowStaff), ProgStr(str::AutoShowStaff));
    QFile lOlder(TestPath("Older.lan"));
    ASSERT_TRUE(lOlder.open(QIODevice::WriteOnly));
    lOlder.write(QByteArray::number(str::AutoShowStaffShort) + "=Notenzeile zeigen\n");
    lOlder.close();
    const auto lRestore = qScopeGuard([] { tProgStr::LoadLanguage(gPath.LanguageFolder(), "English_US.lan"); });
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), "Older.lan"));
    EXPECT_EQ(GetText(xseAutoShowStaff), "Notenzeile zeigen");
}

}  // namespace
