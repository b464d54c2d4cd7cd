#include "screens/preferences/preferences_frame.h"

#include "controls/inputs/stepper.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/paths.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"
#include "support/controls/widget_test.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/client_settings.h"
#include "users/settings/midi_remote_message.h"
#include "users/settings/user_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using enum tPrefSettingID;
using enum tSoundProfileID;

namespace {

std::vector<tGUINotifyEventType> gNotified;

class Preferences : public testing::Test {
protected:
    explicit Preferences(bool aStart = true) : Run(false)
    {
        if (aStart)
            Start();
    }
    void Start()
    {
        Run.Start();
        fNotifications = tGUINotify::AddNotifyEvent([](tGUINotifyEventType aEvent) { gNotified.push_back(aEvent); },
                                                    "PreferencesTest");
        gNotified.clear();
        VM.PrepareToShow();
    }

    int Selected(tPrefSettingID aID) const
    {
        int lSelected = -2;
        VM.GetStringListOptions(aID, lSelected);
        return lSelected;
    }

    tKernelRun Run;
    tVMPreferences VM;

private:
    tSubscription fNotifications;
};

// The view model

TEST_F(Preferences, ChangesTakeEffectWhenTheScreenClosesAndOnExitWithoutNotice)
{
    VM.ApplyChangesOnClose();
    EXPECT_TRUE(gNotified.empty()) << "nothing changed";

    const bool lEffects = gSettings->D.Wave.SoundeffectsEnabled;
    VM.PrepareToShow();
    VM.SetSettingBool(SoundEffects, !lEffects);
    VM.SetSettingInteger(AutoInsertToneDelay, 1500);
    EXPECT_EQ(gSettings->D.Wave.SoundeffectsEnabled, lEffects) << "only the copy changes while the screen shows";
    VM.ApplyChangesOnClose();
    EXPECT_EQ(gSettings->D.Wave.SoundeffectsEnabled, !lEffects);
    EXPECT_EQ(gSettings->D.Wave.AutoInsertDelay, 1500);
    EXPECT_EQ(gNotified, std::vector{tGUINotifyEventType::gnyPreferencesChanged});

    gNotified.clear();
    VM.PrepareToShow();
    VM.SetSettingBool(MultipleChoiceEvaluate, !VM.GetSettingBool(MultipleChoiceEvaluate));
    VM.ApplyChangesOnExit();
    EXPECT_EQ(gLocalUsers->LoginUser()->Preferences().GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate),
              VM.GetSettingBool(MultipleChoiceEvaluate));
    EXPECT_TRUE(gNotified.empty());
}

TEST_F(Preferences, NumbersAndBooleansReadBackAsStored)
{
    VM.SetSettingInteger(StaffJazzFont, 5);
    EXPECT_TRUE(VM.GetSettingBool(StaffJazzFont));
    EXPECT_EQ(VM.GetSettingInteger(StaffJazzFont), 1);

    EXPECT_EQ(VM.GetSettingListBool(VisibleHomeElements, -1), true);
    ExpectReport("Unsupported aListItemID:12");
    EXPECT_FALSE(VM.GetSettingListBool(VisibleHomeElements, 12));
    ExpectReport("GetSettingInteger: Unsupported SettingID:GRPStaff");
    EXPECT_EQ(VM.GetSettingInteger(GRPStaff), -1);

    tToneRange lRange{60, 64};
    VM.SetCustomToneRange(lRange);
    EXPECT_EQ(lRange.Hi - lRange.Lo, 11) << "a range is at least 11 semitones wide";
    VM.SetSettingInteger(VocalRange, Ord(tToneRangeOption::trCustom));
    EXPECT_EQ(VM.GetSettingIDSettingStr(VocalRange).count(':'), 1)
        << VM.GetSettingIDSettingStr(VocalRange).toStdString();
}

TEST_F(Preferences, TheGuitarAsPrimaryInstrumentTransposesAndThePianoUndoesIt)
{
    VM.SetSettingInteger(PrimaryProfile, Ord(spGuitar));
    EXPECT_TRUE(VM.Settings().D.PrimaryProfileIsStrings);
    EXPECT_EQ(VM.StringsProfileID(), spGuitar);
    EXPECT_EQ(VM.GetSettingInteger(TransposingInstrument), -12);
    VM.SetSettingInteger(PrimaryProfile, Ord(spPiano));
    EXPECT_FALSE(VM.Settings().D.PrimaryProfileIsStrings);
    EXPECT_EQ(VM.GetSettingInteger(TransposingInstrument), 0);

    VM.SetPrimaryProfileID(spCustomString);
    EXPECT_FALSE(VM.Settings().D.PrimaryProfileIsStrings);
}

TEST_F(Preferences, RemoteCommandsStoreChannelKindAndNumber)
{
    VM.SetSettingInteger(RemoteStopChannel, 0);
    EXPECT_EQ(VM.GetSettingInteger(RemoteStopChannel), -1);
    EXPECT_EQ(Selected(RemoteStopChannel), 0) << "\"*\"";
    VM.SetSettingInteger(RemoteStopChannel, 3);
    EXPECT_EQ(VM.GetSettingInteger(RemoteStopChannel), 2) << "read from 0, written from 1";

    VM.SetSettingInteger(RemoteStopType, 1);
    int lSelected = -1;
    const tPrefOptions lNumbers = VM.GetStringListOptions(RemoteStopNumber, lSelected);
    ASSERT_EQ(lNumbers.size(), 128u);
    EXPECT_EQ(lNumbers[5].Text, "5");
    EXPECT_EQ(lNumbers[64].Text, "64 - " + ProgStr(str::PrefSustainPedal));

    // The instruments of a synthesizer are not one for each program: the stored one is found by its number.
    VM.SetSettingInteger(RemoteStopType, 2);
    VM.SetSettingInteger(RemoteStopNumber, 40);
    EXPECT_EQ(Selected(RemoteStopNumber), 1);
    VM.SetSettingInteger(RemoteStopNumber, 5);
    EXPECT_EQ(Selected(RemoteStopNumber), -1);
}

TEST_F(Preferences, TheSynthesizerBufferShowsOnlyTheSizesItOffers)
{
    for (const auto& [lStored, lSelected] : {std::pair{-1, 0}, {0, 0}, {256, 0}, {512, 1}, {1024, -1}}) {
        gClientSettings->FluidBufferSize = lStored;
        EXPECT_EQ(Selected(AudioBuffersize), lSelected) << lStored;
    }
    gClientSettings->FluidBufferSize = tClientSettings::cNotSet;
}

TEST_F(Preferences, DrumKeysHaveNamesOnlyWithinTheDrums)
{
    EXPECT_EQ(tVMPreferences::PercussionKeyName(35), "Bass Drum");
    EXPECT_EQ(tVMPreferences::PercussionKeyName(87), "Open Surdo");
    for (const int lKey : {-1, 0, 26, 88, 127, 128, 300, 65535})
        EXPECT_EQ(tVMPreferences::PercussionKeyName(lKey), "") << lKey;
    EXPECT_EQ(VM.GetMidiInstrumentList(true).size(), 61u) << "the synthesizer plays the drums";
}

TEST_F(Preferences, ARemoteKeySetHerePressesItsButtonInAnExercise)
{
    VM.SetSettingBool(RemoteButton4, true);
    VM.SetSettingInteger(RemoteButton4Channel, 0);
    VM.SetStringListOption(RemoteButton4Type, {"", tMidiRemoteMessage::cNote});
    VM.SetStringListOption(RemoteButton4Number, {"", 72});
    VM.ApplyChangesOnClose();

    Run.Practise(tExerciseID::excChordId);
    gMidiInIndex = Ord(tExerciseID::excChordId);
    Run.Kernel().DoMidiShortEvent(tMidiData(tMidiCommand::mcNoteOn, 5, 72, 100));
    gMidiInIndex = 0;
    EXPECT_EQ(Run.View.Buttons, std::vector{3});
}

TEST_F(Preferences, DeletingResultsAsksWithTheCountAndRefreshesTheResultTree)
{
    gLocalUsers->LoginUser()->CheckCreateResultList();
    TestDialogs().Answers = {tModalResult::mrNo};
    VM.DeleteResults();
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 1u);
    EXPECT_TRUE(TestDialogs().Shown[0].Text.startsWith(ProgStr(str::PrefConfirmDeleteResults, 0)));
    EXPECT_TRUE(gNotified.empty());

    TestDialogs().Answers = {tModalResult::mrYes};
    AllowReport(ProgStr(str::PrefResultsDeleted, 0));
    VM.DeleteResults();
    TestClock().RunPending();
    EXPECT_EQ(gNotified, std::vector{tGUINotifyEventType::gnyUpdateOrganizedResults});
}

TEST_F(Preferences, TheLanguageBoxShowsLanguagesAndKeepsTheirFileNames)
{
    VM.SetStringListOption(Language, {"Deutsch"});
    int lSelected = -2;
    const tPrefOptions lOptions = VM.GetStringListOptions(Language, lSelected);
    const auto lEnglish = std::ranges::find(lOptions, QString("English (US)"), &tPrefOption::Text);
    ASSERT_NE(lEnglish, lOptions.end());
    EXPECT_EQ(lSelected, -1);

    VM.SetStringListOption(Language, *lEnglish);
    EXPECT_EQ(VM.User().Preferences().Language(), "English_US");
    VM.GetStringListOptions(Language, lSelected);
    EXPECT_EQ(lSelected, lEnglish - lOptions.begin());
}

TEST_F(Preferences, ALanguageChangeIsTheOnlyNewsEvenWithADeveloperSwitch)
{
    VM.SetStringListOption(Language, {"Deutsch"});
    VM.SetSettingBool(DeveloperUseSkia, !VM.GetSettingBool(DeveloperUseSkia));
    VM.ApplyChangesOnClose();
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 1u);
    EXPECT_EQ(TestDialogs().Shown[0].Text, ProgStr(str::PrefLanguageChanged));
    VM.PrepareToShow();
    VM.FunctionButtonClick(ResetDeveloperSettings);
}

TEST_F(Preferences, ClearingTheCloudCacheOfALocalUserFindsNothingToClear)
{
    VM.FunctionButtonClick(ClearCloudCache);
    TestClock().RunPending();
    ASSERT_EQ(TestDialogs().Shown.size(), 1u);
    EXPECT_EQ(TestDialogs().Shown[0].Text, ProgStr(str::PrefCloudCacheCleared));
}

class PreferencesWithPort : public Preferences {
protected:
    PreferencesWithPort() : Preferences(false)
    {
        Run.Midi.SetPorts(tMidiDirection::mdOutput, {"Port"});
        Start();
    }
};

TEST_F(PreferencesWithPort, TheSynthesizerGetsTheDefaultChannelsWithoutAnExample)
{
    VM.SetStringListOption(MidiOutDevicePitch, {"Port"});
    VM.SetSettingInteger(KeyboardChannel, 7);
    VM.SetSettingInteger(FingerboardChannel, 8);
    Run.Midi.ClearSent();
    VM.SetStringListOption(MidiOutDevicePitch, {gMidiDevices->DefaultSynthName()});
    TestClock().Advance(1000);
    EXPECT_TRUE(Run.Midi.StruckTones().empty());
    EXPECT_EQ(VM.GetSettingInteger(KeyboardChannel), tProfiles::GetDefaultProfileValues(spPiano).Channel + 1);
    EXPECT_EQ(VM.GetSettingInteger(FingerboardChannel), tProfiles::GetDefaultProfileValues(spGuitar).Channel + 1);
    EXPECT_FALSE(VM.AllowShowSetting(KeyboardChannel));

    VM.SetSettingInteger(KeyboardChannel, 7);
    VM.SetStringListOption(MidiOutDevicePitch, {"Port"});
    EXPECT_EQ(VM.GetSettingInteger(KeyboardChannel), 7);
    EXPECT_TRUE(VM.AllowShowSetting(KeyboardChannel));
}

// The screen

class PreferencesScreen : public Preferences {
protected:
    PreferencesScreen() : Preferences(false), Window({1024, 600})
    {
        Run.Midi.SetPorts(tMidiDirection::mdOutput, {"Port"});
        Start();
        ShowAndActivate(&Window);
    }
    ~PreferencesScreen() override { Frame.Aftershow(); }

    void Open(tPrefSettingID aCategory)
    {
        Frame.CreateShow(&Window, +aCategory);
        SettleWidgets();
    }
    void Choose(tPrefSettingID aCategory)
    {
        for (tListBoxItem* const lItem : Frame.MasterList()->Items()) {
            if (lItem->Tag() == +aCategory) {
                emit lItem->OnClick();
                TestClock().Advance(tPreferencesFrame::cClickDelayMs);
                SettleWidgets();
                return;
            }
        }
        FAIL() << PrefSettingName(aCategory).toStdString();
    }
    QStringList Rows() const
    {
        QStringList lRows;
        for (tListBoxItemPreferences* const lRow : Frame.DetailList()->ItemsOfType<tListBoxItemPreferences>())
            lRows << PrefSettingName(lRow->SettingID());
        return lRows;
    }

    tTestWindow Window;
    tPreferencesFrame Frame;
};

TEST_F(PreferencesScreen, OpensOnTheCategoryAskedForAndMarksIt)
{
    Open(HomeScreen);
    EXPECT_EQ(Frame.ShownCategory(), +HomeScreen);
    EXPECT_EQ(Frame.DetailTitle()->text(), ProgStr(str::PrefHomeScreen));
    EXPECT_EQ(Frame.SelectionMarker()->parentWidget(), Frame.MasterList()->Selected());
    EXPECT_TRUE(Frame.SelectionMarker()->isVisible());
    EXPECT_EQ(Rows().count("VisibleHomeElements"), std::ssize(VM.User().CourseMode().VisibleCoursesList()));
    SaveSnapshot(RenderWidget(&Window), "preferences_home");

    Choose(TransposingInstrument);
    EXPECT_EQ(Rows().size(), 39);
    Choose(Developer);
    EXPECT_EQ(Rows().join(" "),
              "DeveloperUseDX DeveloperUseDXInDX9Mode DeveloperUseDXSoftware DeveloperUseDirect2D "
              "DeveloperUseGDIPlusClearType DeveloperUseGPUCanvas DeveloperUseMetal DeveloperUseSkia "
              "DeveloperUseSkiaRaster DeveloperUseVulkan DeveloperUseMeasureLatency DeveloperUseSamplerate48000");
}

TEST_F(PreferencesScreen, CaptionsTakeTheRoomOfTheirText)
{
    Open(GRPOptions);
    for (tListBoxItem* const lItem : Frame.DetailList()->Items()) {
        if (lItem->Tag() >= 0 || lItem->Text() == ProgStr(str::PrefAutoInsertFooter))
            continue;
        const int lLength = static_cast<int>(lItem->Text().size());
        EXPECT_EQ(lItem->height(), lLength == 0 ? 20 : lLength <= 70 ? 32 : 60) << lItem->Text().toStdString();
    }
    EXPECT_EQ(Frame.DetailRow(LatencyCompensateBuiltin)->Stepper()->LabelText(),
              "80 " + ProgStr(str::PrefMilliseconds));
}

TEST_F(PreferencesScreen, ACloudUserCanOnlyResetTheSettings)
{
    Open(GRPResetApp);
    EXPECT_EQ(Frame.DetailList()->Count(), 6);
    gPath.SetCloudAccountLoggedIn(true, "teacher");
    Choose(GRPResetApp);
    EXPECT_EQ(Frame.DetailList()->Count(), 2);
    gPath.SetCloudAccountLoggedIn(false);
}

TEST_F(PreferencesScreen, FillingTheDeviceListsSwitchesNoDeviceButAChoiceDoesAtOnce)
{
    gMidiDevices->Output().SetUserChosenPitchDevice("Port");
    Open(GRPMidiDevices);
    EXPECT_EQ(gMidiDevices->Output().UserChosenPitchDevice(), "Port");
    EXPECT_TRUE(Rows().contains("MidiOutProgChange")) << "a port takes program changes";

    QComboBox* const lPitch = Frame.DetailRow(MidiOutDevicePitch)->ComboBox();
    const int lSynth = lPitch->findText(gMidiDevices->DefaultSynthName());
    lPitch->setCurrentIndex(lSynth);
    emit lPitch->activated(lSynth);
    SettleWidgets();
    EXPECT_EQ(PrefPitchDevice()->DeviceName(), gMidiDevices->DefaultSynthName());
    EXPECT_FALSE(Rows().contains("MidiOutProgChange")) << "both outputs are synthesizers now";
    Choose(GRPKeyboardSettings);
    EXPECT_FALSE(Rows().contains("KeyboardChannel"));
}

TEST_F(PreferencesScreen, ARemoteCommandsNumbersFollowItsKind)
{
    Open(GRPRemoteControl);
    QComboBox* const lKind = Frame.DetailRow(RemoteUndoType)->ComboBox();
    QComboBox* const lNumber = Frame.DetailRow(RemoteUndoNumber)->ComboBox();
    EXPECT_TRUE(lNumber->itemText(60).startsWith("60 - "));
    lKind->setCurrentIndex(1);
    emit lKind->activated(1);
    ASSERT_EQ(lNumber->count(), 128);
    EXPECT_EQ(lNumber->itemText(60), "60");
    EXPECT_EQ(lNumber->itemText(64), "64 - " + ProgStr(str::PrefSustainPedal));
    EXPECT_EQ(Frame.VMPreferences().GetSettingInteger(RemoteUndoType), 1);
}

TEST_F(PreferencesScreen, TheMidiLampLightsAndFadesInTenTicks)
{
    gMidiDevices->Input().SetUserChosenDevice(tFakeMidi::cKeyboard);
    Open(GRPMidiDevices);
    ASSERT_NE(Frame.MidiActivityLamp(), nullptr);
    EXPECT_TRUE(Rows().contains("MidiInSingleToneInput"));
    EXPECT_EQ(gMidiInIndex, cMidiInPreferences);
    EXPECT_EQ(Frame.MidiActivityLamp()->Fill(), tMidiActivityLamp::cOffColor);

    Run.Midi.PressKey(60);
    TestClock().RunPending();
    EXPECT_EQ(Frame.MidiActivityLamp()->Fill(), tMidiActivityLamp::cOnColor);
    const QString lText = Frame.MidiActivityLabel()->text();
    EXPECT_FALSE(lText.isEmpty());
    TestClock().Advance(500);
    const tAlphaColor lHalfway = Frame.MidiActivityLamp()->Fill();
    EXPECT_NE(lHalfway, tMidiActivityLamp::cOnColor);
    EXPECT_NE(lHalfway, tMidiActivityLamp::cOffColor);

    // The same message again keeps the text and starts the fade anew.
    Run.Midi.PressKey(60);
    TestClock().RunPending();
    EXPECT_EQ(Frame.MidiActivityLabel()->text(), lText);
    TestClock().Advance(10 * tPreferencesFrame::cMidiActivityTickMs);
    EXPECT_NE(Frame.MidiActivityLamp()->Fill(), tMidiActivityLamp::cOffColor);
    TestClock().Advance(tPreferencesFrame::cMidiActivityTickMs);
    EXPECT_EQ(Frame.MidiActivityLamp()->Fill(), tMidiActivityLamp::cOffColor);
    EXPECT_TRUE(Frame.MidiActivityLabel()->text().isEmpty());

    Frame.Aftershow();
    EXPECT_EQ(gMidiInIndex, 0);
    EXPECT_FALSE(Run.Kernel().OnMidiInActivity);
}

TEST_F(PreferencesScreen, TheLevelMeterFollowsTheMicrophoneOnlyOnItsPage)
{
    Open(GRPAudio);
    ASSERT_NE(Frame.LevelMeter(), nullptr);
    EXPECT_EQ(Run.Audio.OpenDevice(tAudioDirection::adInput), tFakeAudio::cMicrophone);
    std::vector<float> lTone(8000);
    for (std::size_t i = 0; i < lTone.size(); ++i)
        lTone[i] = 0.5F * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
    Run.Audio.Speak(lTone);
    SettleWidgets();
    EXPECT_GT(Frame.LevelMeter()->value(), -30);

    Choose(GRPOptions);
    EXPECT_EQ(Frame.LevelMeter(), nullptr);
    EXPECT_TRUE(Run.Audio.OpenDevice(tAudioDirection::adInput).isEmpty());
    Choose(GRPAudio);
    EXPECT_EQ(Run.Audio.OpenDevice(tAudioDirection::adInput), tFakeAudio::cMicrophone);
}

}  // namespace

namespace {

TEST_F(PreferencesScreen, ACategoryClickedAsTheScreenClosesOpensNoDeviceBehindIt)
{
    gMidiDevices->Input().SetUserChosenDevice(tFakeMidi::cKeyboard);
    for (const tPrefSettingID lCategory : {GRPMidiDevices, GRPAudio}) {
        SCOPED_TRACE(PrefSettingName(lCategory).toStdString());
        Open(GRPOptions);
        for (tListBoxItem* const lItem : Frame.MasterList()->Items()) {
            if (lItem->Tag() == +lCategory)
                emit lItem->OnClick();
        }
        Frame.Aftershow();
        TestClock().Advance(tPreferencesFrame::cClickDelayMs);
        SettleWidgets();
        EXPECT_EQ(gMidiInIndex, 0);
        EXPECT_TRUE(Run.Audio.OpenDevice(tAudioDirection::adInput).isEmpty());
    }
}

TEST_F(PreferencesScreen, AClickOnACheckBoxChangesTheCopy)
{
    Open(GRPOptions);
    QCheckBox* const lBox = Frame.DetailRow(SoundEffects)->CheckBox();
    const bool lBefore = lBox->isChecked();
    QTest::mouseClick(lBox, Qt::LeftButton, {}, QPoint(30, lBox->height() / 2));
    SettleWidgets();
    EXPECT_NE(lBox->isChecked(), lBefore);
    EXPECT_NE(Frame.VMPreferences().GetSettingBool(SoundEffects), lBefore);
}

}  // namespace
