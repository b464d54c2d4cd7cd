#include "engine/kernel/kernel_startup.h"
#include "engine/strings.h"

#include "cloud/analytics/analytics.h"
#include "cloud/client_id_file.h"
#include "cloud/sync/cloud_cache.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "courses/model/course_module.h"
#include "foundation/dialogs.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/streams.h"
#include "foundation/system/developer_settings.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_library.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/ex_setup_base.h"
#include "sound/audio/audio_def.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "support/courses/test_courses.h"
#include "support/engine/test_kernel.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/pitch/signals.h"
#include "support/sound/fake_audio.h"
#include "support/sound/fake_midi.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using enum tExerciseID;
using enum tExerciseState;

namespace {

constexpr int cOldChordID = 28;  // below the custom range of today

/// A chord file of an old version, whose one chord of its own has an id among the built-in ones.
void WriteOldChordFile()
{
    tToneLibrary lOld;
    lOld.GetToneDefinitionList(tToneDefinitionType::tdtChord)->NewCustomItem()->SetChordID(cOldChordID);
    tStreamWriter lFile;
    lFile.WriteCardinal(ChunkId("KLCH"));
    lFile.WriteEnum(tLessonVersion::lv61);
    lOld.SaveToStream(lFile, tLessonVersion::lv61);
    ASSERT_TRUE(SafeReplaceFile(gPath.ChordFile(), lFile.Data()));
}

/// The login user's new chord preset, with these chords; answers its title.
QString NewChordPreset(const std::vector<int>& aChordIDs)
{
    const tPresetPtr lOwn = gLocalUsers->LoginUser()->CustomExPresets().NewPreset(excChordId);
    tUniqueIntegerList lIDs;
    for (const int lID : aChordIDs)
        lIDs.Add(lID);
    lOwn->ExSetup()->AsChord()->SetCheckedIDlist(lIDs);
    return lOwn->Title();
}

/// The chords of the login user's chord preset of that title.
std::vector<int> PresetChords(const QString& aTitle)
{
    const tPresetPtr lRead = gLocalUsers->LoginUser()->CustomExPresets().GetPresetByName(excChordId, aTitle);
    return lRead ? lRead->ExSetup()->AsChord()->CheckedIDlist().Items() : std::vector<int>();
}

/// Another local user, as when she logs in on this machine after the one before logged out.
void LogInAs(tKernelRun& aRun, const QString& aUsername)
{
    aRun.Kernel().DoPerformLogout(false);
    ASSERT_TRUE(gLocalUsers->LogUserIn({}, aUsername, {}, false));
    aRun.Kernel().AfterLogin();
}

int SavedResults()
{
    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    lResults.LoadResults(true);
    return lResults.Count();
}

TEST(Kernel, StartsInAnEmptyFolderLogsInGoesHomeAndEndsWithEverythingFreed)
{
    tKernelRun lRun;
    ASSERT_TRUE(gLocalUsers && gLocalUsers->LoginUser());
    EXPECT_FALSE(lRun.App.Terminated());
    EXPECT_EQ(lRun.Kernel().Exercises().SelectedIndex(), 0);
    EXPECT_EQ(lRun.Screens, std::vector{tExerciseScreenState::essHide});
    EXPECT_FALSE(lRun.Kernel().ClientId().isEmpty());
    EXPECT_TRUE(lRun.Kernel().ClientIdCreated());
    EXPECT_TRUE(QFileInfo(gPath.SongDatabaseFile()).isWritable());
    const int lUserID = gLocalUsers->LoginUser()->UserID();
    const QString lClientID = lRun.Kernel().ClientId();
    EXPECT_TRUE(gCloudSync && gCloudCache && gCloudCourseCache);

    lRun.Stop();
    EXPECT_FALSE(gKelKernel || gLocalUsers || gSettings || gClientSettings || gAudioOutput || gAudioInput || gMidiPlayer
                 || gProfiles || gCloudSync || gCloudCache || gCloudCourseCache);

    lRun.Start();
    EXPECT_EQ(gLocalUsers->LoginUser()->UserID(), lUserID);
    EXPECT_EQ(lRun.Kernel().ClientId(), lClientID);
    EXPECT_FALSE(lRun.Kernel().ClientIdCreated());
}

TEST(Kernel, AQueuedImportOfThePreviousVersionRunsLastAtShutdown)
{
    const QString lIndex = WriteTestFile(TestPath("6.0/Data/Userindx.da6"), "version 6");
    const QString lBackup = gPath.GetDefaultDataPath() + "Data.bak/Userindx.da6";
    {
        tKernelRun lRun;
        gPath.SetQueuedImportDataPath(TestPath("6.0"));
        lRun.Stop();
    }
    TestClock().RunPending();
    // The user index that the logout wrote is in the backup, and nothing wrote over the imported one
    EXPECT_EQ(ReadTestFile(gPath.UserIndexFile()), "version 6");
    EXPECT_TRUE(OSFileExists(lBackup));
    EXPECT_NE(ReadTestFile(lBackup), "version 6");
    ASSERT_FALSE(TestDialogs().Shown.empty());
    EXPECT_EQ(TestDialogs().Shown.back().Text, ProgStr(str::BackupImported));

    ExpectReport(ProgStr(str::ImportDataFailed));
    {
        tKernelRun lRun;
        gPath.SetQueuedImportDataPath(TestPath("5.0"));
        lRun.Stop();
    }
    TestClock().RunPending();
    EXPECT_EQ(TestDialogs().Shown.back().Text, ProgStr(str::ImportDataFailed));
    EXPECT_EQ(ReportCount(ProgStr(str::ImportDataFailed)), 1);
}

TEST(Kernel, TheOutcomeOfTheImportWaitsForTheUserAsNoMessageLoopRunsAnyMore)
{
    WriteTestFile(TestPath("6.0/Data/Userindx.da6"), "version 6");
    ExpectReport(ProgStr(str::ImportDataFailed));
    for (const auto& [lPrevious, lOutcome] :
         {std::pair(TestPath("6.0"), str::BackupImported), {TestPath("5.0"), str::ImportDataFailed}}) {
        QStringList lWaitedFor;
        {
            tKernelRun lRun;
            gPath.SetQueuedImportDataPath(lPrevious);
            const auto lModal = DialogHooks().ShowModalDialog;
            DialogHooks().ShowModalDialog = [&lWaitedFor, lModal](const tDialogRequest& aRequest) {
                lWaitedFor << aRequest.Text;
                return lModal(aRequest);
            };
            lRun.Stop();
            DialogHooks().ShowModalDialog = lModal;
        }
        TestClock().RunPending();
        EXPECT_TRUE(lWaitedFor.contains(ProgStr(lOutcome))) << lWaitedFor.join('|').toStdString();
    }
}

TEST(Kernel, TellsTheUseStatisticsItsClientTheDesktopAndThePlayingOutputs)
{
    tKernelRun lRun;
    const tAnalyticsSources lSources = KernelAnalyticsSources();
    EXPECT_EQ(lSources.OnGetClientIdInfo().ClientId, lRun.Kernel().ClientId());
    EXPECT_EQ(lSources.OnGetDesktopSize(), lRun.App.DesktopSize());
    const tMidiOutList& lOutputs = gMidiDevices->Output();
    ASSERT_TRUE(lOutputs.PitchDevice() && lOutputs.PercussionDevice());
    const std::optional<tAnalyticsSound> lSound = lSources.OnGetSound();
    ASSERT_TRUE(lSound);
    EXPECT_EQ(lSound->Pitch.Type, Ord(lOutputs.PitchDevice()->DeviceType()));
    EXPECT_EQ(lSound->Percussion.Type, Ord(lOutputs.PercussionDevice()->DeviceType()));

    lRun.Stop();
    EXPECT_FALSE(lSources.OnGetSound());
}

TEST(Kernel, TheDeveloperSwitchesChosenBeforeAreReadAtTheStart)
{
    WriteTestFile(gPath.DeveloperSettingsFile(), "UseSamplerate48000=true\n");
    tKernelRun lRun;
    EXPECT_TRUE(gDeveloperSettings.IsActive(tDeveloperFlag::UseSamplerate48000));
    EXPECT_TRUE(gDeveloperSettings.GetFlag(tDeveloperFlag::UseSamplerate48000));
    EXPECT_EQ(tAudioDef::SampleRate(), 48000);
    lRun.Stop();
    gDeveloperSettings.Reset();
    gDeveloperSettings.LoadFromFile();
    tAudioDef::SetUseSamplerate48000(false);
}

TEST(Kernel, WithoutTheSoundDevicesItStillPractisesSavesAndEnds)
{
    tKernelRun lRun(false);
    lRun.Devices = {};
    lRun.Start();
    ASSERT_FALSE(gAudioOutput || gAudioInput || gMidiDevices || gMidiPlayer);
    ASSERT_TRUE(gLocalUsers->LoginUser());
    tTestExercise& lExercise = lRun.Practise(excChordId);
    for (int lAnswer = 0; lAnswer < 3; ++lAnswer)
        tKernelRun::Answer(lExercise, 100);
    lRun.Kernel().ChangeTempo(90, 0);
    lRun.Kernel().SetWaveRecording(true, true);
    lRun.Kernel().SetMode(Ord(excNone), true, true);
    EXPECT_EQ(SavedResults(), 1);
    lRun.Stop();
}

TEST(Kernel, FreePracticeSavesFromTheThirdAnswerWhenGoingHome)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    ASSERT_TRUE(lExercise.IsActive());
    lRun.Answer(lExercise, 100);
    lRun.Answer(lExercise, 0);
    lRun.Kernel().SetMode(0, false, true);
    EXPECT_EQ(SavedResults(), 0);

    lRun.Practise(excChordId);
    for (int lResult : {100, 0, 100})
        lRun.Answer(lExercise, lResult);
    TestClock().Advance(1000);
    lRun.Kernel().SetMode(0, false, true);
    tResultsLoginUser lResults(gLocalUsers->LoginUser()->UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 1);
    const tResultInfo& lResult = *lResults[0];
    EXPECT_EQ(lResult.ExerciseID, excChordId);
    EXPECT_EQ(lResult.QuestionsAnswered, 3);
    EXPECT_EQ(lResult.CorrectAnswers, 2);
    EXPECT_EQ(lResult.ModuleNumber, -1);
    EXPECT_EQ(lResult.LessonNumber, 0);
    EXPECT_EQ(lResult.UpgradeScore, 90);
    EXPECT_EQ(lResult.DowngradeScore, 50);
    EXPECT_GT(lResult.Duration, 0);

    // The run was reset: going home again saves nothing more.
    lRun.Practise(excChordId);
    lRun.Kernel().SetMode(0, false, true);
    EXPECT_EQ(SavedResults(), 1);
}

TEST(Kernel, LoggingOutInMidPracticeSavesOnce)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    for (int lResult : {100, 100, 100})
        lRun.Answer(lExercise, lResult);
    lExercise.NewQuestion();
    lRun.Kernel().DoPerformLogout(true);
    EXPECT_FALSE(gLocalUsers->LoginUser());
    EXPECT_FALSE(lExercise.IsActive());
    EXPECT_FALSE(lRun.Kernel().Exercises().ExSharedRes().AutoNewQuestionTimer.Enabled());
    gLocalUsers->PerformLocalAutoLogin();
    EXPECT_EQ(SavedResults(), 1);
    lRun.Kernel().DoPerformLogout(true);
}

TEST(Kernel, AnAbandonedRunSavesThePracticeAndLogsOut)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    for (int lResult : {100, 0, 100})
        lRun.Answer(lExercise, lResult);
    ProjectfileAbandonRun();
    EXPECT_FALSE(gLocalUsers->LoginUser());
    EXPECT_TRUE(lRun.Kernel().InShutdown());
    gLocalUsers->PerformLocalAutoLogin();
    EXPECT_EQ(SavedResults(), 1);
}

TEST(Kernel, MidiBytesReachTheScreenTransposedAndRemoteNotesPressButtons)
{
    tKernelRun lRun;
    lRun.Practise(excChordId);
    gMidiInIndex = Ord(excChordId);
    gProfiles->SetSoundTransposition(2);
    lRun.Kernel().DoMidiShortEvent(tMidiData(tMidiCommand::mcNoteOn, 0, 64, 100));
    ASSERT_EQ(lRun.View.Midi.size(), 1u);
    EXPECT_EQ(lRun.View.Midi[0].Data1(), 62);

    // The default remote entries: notes 36, 38, 40 and 41 press buttons 0 to 3, 43 stops; their note-offs do nothing.
    for (int lNote : {36 + 2, 40 + 2, 43 + 2})
        lRun.Kernel().DoMidiShortEvent(tMidiData(tMidiCommand::mcNoteOn, 3, lNote, 100));
    lRun.Kernel().DoMidiShortEvent(tMidiData(tMidiCommand::mcNoteOff, 3, 36 + 2, 0));
    EXPECT_EQ(lRun.View.Buttons, (std::vector{0, 2, -1}));
    EXPECT_EQ(lRun.View.Midi.size(), 1u);
    gMidiInIndex = 0;
}

TEST(Kernel, TheMicrophonesPitchesReachTheScreenTransposed)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excIntvalSing);
    ASSERT_NE(lExercise.AudioProcessingType(), tAudioProcessingType::aptNone);
    gProfiles->SetSoundTransposition(2);
    lRun.Kernel().SetWaveRecording(true, false);
    ASSERT_TRUE(gAudioInput->IsRecording());
    lRun.Audio.Speak(tSignal().Tone(440, 1).Samples());
    ASSERT_FALSE(lRun.View.Pitches.empty());
    EXPECT_TRUE(std::ranges::any_of(lRun.View.Pitches, [](const tPitchData& aItem) { return aItem.Tone == 67; }));
    EXPECT_TRUE(std::ranges::none_of(lRun.View.Pitches, [](const tPitchData& aItem) { return aItem.Tone == 69; }));

    lRun.Kernel().SetWaveRecording(false, false);
    EXPECT_FALSE(gAudioInput->IsRecording());
}

TEST(Kernel, WithoutACourseToLoadItGoesBackHomeAndAsksNothing)
{
    tCourseWorld lNoCourses;
    tKernelRun lRun;
    gLocalUsers->LoginUser()->CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    ExpectReport("Error loading workbook");
    // Its end is reported, with the empty course that stands in for none; the catalogue is empty.
    ExpectReport("ExerciseCourse not assigned");
    AllowReport("tCourseConfig.");
    AllowReport("tStandardCourses.");
    lRun.Kernel().SetMode(Ord(excChordId), true, true);
    EXPECT_EQ(lRun.Kernel().Exercises().SelectedIndex(), 0);
    EXPECT_FALSE(lRun.Kernel().TutorMode());
    EXPECT_EQ(lRun.Screens.back(), tExerciseScreenState::essHide);
    EXPECT_EQ(lRun.Exercise(excChordId).Questions, 0);
}

TEST(Kernel, AMixedCourseSavesOneRecordForEachLessonAndEachRepetition)
{
    tCourseWorld lCourses;
    tKernelRun lRun;
    tKelKernel& lKernel = lRun.Kernel();
    const tCoursePtr lCourse = MakeMixedCourse("Mixed", {{excChordId, excIntvalId}});
    (*lCourse->GetActiveModuleList()[0])[0]->SetSupplementalQuestions(3);
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(SaveTestCourse(*lCourse));
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    lKernel.SetMode(Ord(excChordId), true, true);
    ASSERT_TRUE(lKernel.TutorMode());

    // Begins the selected lesson as the introduction does, and answers until the lesson finishes.
    const auto lPlayLesson = [&](tExerciseID aExercise, int aWrongAnswers) {
        lKernel.ApplySetupFromCourse(false);
        lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        ASSERT_EQ(lKernel.Exercises().SelectedExID(), aExercise);
        tTestExercise& lExercise = lRun.Exercise(aExercise);
        for (int lWrong = aWrongAnswers; !lExercise.LastQuestionIsAnswered(); --lWrong) {
            tKernelRun::Answer(lExercise, lWrong > 0 ? 0 : 100);
            ASSERT_LT(lExercise.Stats().QuestionsAnswered(), 100);
        }
        lKernel.Exercises().Action_CtrlBtnExecute(0);
    };
    const int lInLesson = (*lCourse->GetActiveModuleList()[0])[0]->QuestionsInLesson();
    lPlayLesson(excChordId, 3);
    ASSERT_EQ(lRun.Finished.size(), 1u);
    lPlayLesson(excChordId, 0);  // the same lesson again
    ASSERT_TRUE(lUser.SafeIncrementSelectedLesson(lKernel.ExerciseCourse()));
    lPlayLesson(excIntvalId, 0);
    EXPECT_EQ(lRun.Finished.size(), 3u);

    tResultsLoginUser lResults(lUser.UserID());
    lResults.LoadResults(true);
    ASSERT_EQ(lResults.Count(), 3);
    // Wrong answers brought supplemental questions.
    EXPECT_GT(lResults[0]->QuestionsAnswered, lInLesson);
    EXPECT_EQ(lResults[1]->QuestionsAnswered, lInLesson);
    EXPECT_EQ(lResults[0]->ExerciseID, excChordId);
    EXPECT_EQ(lResults[1]->ExerciseID, excChordId);
    EXPECT_EQ(lResults[2]->ExerciseID, excIntvalId);
    EXPECT_EQ(lResults[2]->LessonNumber, 2);
    EXPECT_EQ(lResults[2]->CourseTitle, "Mixed");
}

TEST(Kernel, ALessonsEndStartsAnewEveryExerciseWhoseResultItSaves)
{
    tCourseWorld lCourses;
    tKernelRun lRun;
    tKelKernel& lKernel = lRun.Kernel();
    const tCoursePtr lCourse = MakeMixedCourse("Mixed", {{excChordId, excIntvalId}});
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(SaveTestCourse(*lCourse));
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    lKernel.SetMode(Ord(excChordId), true, true);
    lKernel.ApplySetupFromCourse(false);
    lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    // One answer in the first lesson, and on to the next, of another exercise.
    tKernelRun::Answer(lRun.Exercise(excChordId), 100);
    ASSERT_TRUE(lUser.SafeIncrementSelectedLesson(lKernel.ExerciseCourse()));
    lKernel.ApplySetupFromCourse(false);
    lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    tTestExercise& lIntervals = lRun.Exercise(excIntvalId);
    ASSERT_TRUE(lIntervals.IsActive());
    while (!lIntervals.LastQuestionIsAnswered())
        tKernelRun::Answer(lIntervals, 100);
    lKernel.Exercises().Action_CtrlBtnExecute(0);
    ASSERT_EQ(lRun.Finished.size(), 1u);
    EXPECT_EQ(SavedResults(), 2);

    lKernel.SetMode(0, false, true);
    EXPECT_EQ(SavedResults(), 2);
}

TEST(Kernel, DropsTheBeatsOfAnExerciseThatIsNotSelected)
{
    tKernelRun lRun;
    tTestExercise& lExercise = lRun.Practise(excChordId);
    lExercise.NewQuestion();
    ExpectReport("lCallingID:3 <> KelKernel.Exercises.SelectedIndex:1");
    lRun.Kernel().MidiPlayerCallback(tPlayerBeat{excIntvalComp, 0, 4, 1, 0}.Pack() & 0xFFFF'FFFFu, 0);
}

TEST(Kernel, TheProfilesTakeTheSettingsAndGiveThemBack)
{
    tKernelRun lRun;
    tUserSettings lSettings;
    lSettings.D.GuitarCustomStringTones.Count = 9;  // more than a record holds
    lSettings.D.GuitarCustomStringTones.Tones = {40, 45, 50, 55, 59, 64, 69, 74};
    lSettings.D.GuitarCustomPlayOctaveLower = true;
    lSettings.D.Midi.StringGroupInstruments = {30, 31, 32, 41, 43, 106};
    lSettings.D.GuitarOptions.Include(tGuitarSetting::goLeftHanded);
    const int lMandolin = gProfiles->GetProfile(tSoundProfileID::spMandolin)->Instrument();
    lRun.Kernel().UpdateProfilesFromSettings(lSettings);
    EXPECT_EQ(gProfiles->Custom()->NumberOfStrings(), 8);
    EXPECT_EQ(gProfiles->Custom()->GetStringTuning(7), 74);
    EXPECT_EQ(gProfiles->Custom()->ScreenTransposition(), -12);
    EXPECT_EQ(gProfiles->GetProfile(tSoundProfileID::spViolin)->Instrument(), 41);
    EXPECT_EQ(gProfiles->GetProfile(tSoundProfileID::spMandolin)->Instrument(), lMandolin);
    EXPECT_TRUE(gProfiles->LeftHanded());

    gProfiles->Custom()->SetScreenTransposition(-11);
    tUserSettings lWritten;
    lRun.Kernel().UpdateSettingsFromProfiles(lWritten);
    EXPECT_EQ(lWritten.D.GuitarCustomStringTones.Count, 8);
    EXPECT_EQ(lWritten.D.GuitarCustomStringTones.Tones, lSettings.D.GuitarCustomStringTones.Tones);
    EXPECT_FALSE(lWritten.D.GuitarCustomPlayOctaveLower);
    EXPECT_EQ(lWritten.D.Midi.StringGroupInstruments, lSettings.D.Midi.StringGroupInstruments);
    EXPECT_TRUE(lWritten.D.GuitarOptions.Contains(tGuitarSetting::goLeftHanded));
}

TEST(Kernel, TheFirstFourRecentCoursesAreKeptUntilAGap)
{
    tKernelRun lRun;
    lRun.Kernel().RecentFiles() = {"a.tut", "b.tut", "c.tut", "d.tut", "e.tut"};
    ASSERT_TRUE(lRun.Kernel().SaveUserSettings(false));
    EXPECT_EQ(gSettings->D.RecentFiles, (std::array<QString, 4>{"a.tut", "b.tut", "c.tut", "d.tut"}));

    lRun.Kernel().RecentFiles() = {"a.tut"};
    ASSERT_TRUE(lRun.Kernel().SaveUserSettings(false));
    EXPECT_EQ(gSettings->D.RecentFiles, (std::array<QString, 4>{"a.tut", "", "", ""}));
    gSettings->D.RecentFiles = {"x.tut", "", "y.tut", ""};
    ASSERT_TRUE(gSettings->SaveToFile(gLocalUsers->LoginUser()->UserID()));
    lRun.Kernel().LoadUserSettings();
    EXPECT_EQ(lRun.Kernel().RecentFiles(), QStringList{"x.tut"});
}

TEST(Kernel, ALastFolderThatIsGoneBecomesTheDocumentsFolder)
{
    tKernelRun lRun;
    gSettings->D.LastTutorLoadSaveDir = TestPath("gone/");
    ASSERT_TRUE(lRun.Kernel().SaveUserSettings(false));
    lRun.Stop();
    lRun.Start();
    EXPECT_EQ(gSettings->D.LastTutorLoadSaveDir, OSGetDocumentsPath());
}

TEST(Kernel, AUserWithoutASettingsRecordStillFinishesLoggingIn)
{
    tKernelRun lRun;
    const int lUserID = gLocalUsers->LoginUser()->UserID();
    lRun.Stop();
    tUserSettings lFile;
    ASSERT_TRUE(lFile.DeleteSettings(lUserID));
    ASSERT_TRUE(lFile.DeleteSettings(tFileSettingsV6::cDefaultUserID));

    lRun.Start();
    ASSERT_TRUE(gLocalUsers->LoginUser());
    EXPECT_EQ(gSettings->D.LastTutorLoadSaveDir, OSGetDocumentsPath());
    EXPECT_EQ(gSettings->D.LastExSetupLoadSaveDir, OSGetDocumentsPath());
}

TEST(Kernel, APresetFollowsTheNewIdsOfAnOldToneLibrary)
{
    tKernelRun lRun;
    gAudioOutput->SetVolume(37);
    const QString lTitle = NewChordPreset({cMinorChordID, cOldChordID});
    lRun.Stop();
    WriteOldChordFile();

    lRun.Start();
    EXPECT_FALSE(gToneLibrary->ToneLibraryRemap());
    const auto lChords = gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord);
    ASSERT_TRUE(lChords->Exists(cFirstCustomToneID));
    EXPECT_EQ(PresetChords(lTitle), std::vector({cMinorChordID, cFirstCustomToneID}));
    EXPECT_EQ(gAudioOutput->Volume(), 37) << "the devices are set all the same";

    // The next start finds both in their new numbers.
    lRun.Stop();
    lRun.Start();
    EXPECT_EQ(PresetChords(lTitle), std::vector({cMinorChordID, cFirstCustomToneID}));
}

TEST(Kernel, EveryUsersPresetsFollowTheRenumberingOfTheSharedToneLibraryOnce)
{
    // Two users with presets in the old numbers; the renumbering happens at the first one's login.
    tKernelRun lRun;
    const QString lFirstUser = gLocalUsers->LoginUser()->LocalUsername();
    const QString lFirst = NewChordPreset({cMinorChordID, cOldChordID});
    LogInAs(lRun, "bea");
    const QString lSecond = NewChordPreset({cOldChordID});
    lRun.Stop();
    WriteOldChordFile();

    lRun.Start();
    EXPECT_EQ(PresetChords(lFirst), std::vector({cMinorChordID, cFirstCustomToneID}));
    LogInAs(lRun, "bea");
    EXPECT_EQ(PresetChords(lSecond), std::vector({cFirstCustomToneID})) << "she logs in after the renumbering";

    // Both keep the new ids, in whatever order they come back.
    for (int lRestart = 0; lRestart < 2; ++lRestart) {
        lRun.Stop();
        lRun.Start();
        LogInAs(lRun, "bea");
        EXPECT_EQ(PresetChords(lSecond), std::vector({cFirstCustomToneID}));
        LogInAs(lRun, lFirstUser);
        EXPECT_EQ(PresetChords(lFirst), std::vector({cMinorChordID, cFirstCustomToneID}));
    }
}

TEST(Kernel, LatencyNeverFallsBelowZero)
{
    tKernelRun lRun;
    gClientSettings->LatencyCompensate[tLatencyCompensateType::lctBuiltin] = 0;
    lRun.Kernel().UpdateLatencyCompensate("test");
    EXPECT_EQ(lRun.Kernel().LatencyCompensate(), 0);
    gClientSettings->LatencyCompensate[tLatencyCompensateType::lctBuiltin] = 120;
    EXPECT_TRUE(lRun.Kernel().UpdateLatencyCompensate("test"));
    EXPECT_EQ(lRun.Kernel().LatencyCompensate(), 120);
    EXPECT_FALSE(lRun.Kernel().UpdateLatencyCompensate("test"));
}

TEST(Kernel, ReportsTheExerciseItsCourseAndLessonAndTheLatency)
{
    tCourseWorld lCourses;
    tKernelRun lRun;
    tKelKernel& lKernel = lRun.Kernel();
    EXPECT_EQ(lKernel.AppStateContextLesson(), "");
    EXPECT_EQ(lKernel.GetAppStateInfo(tAppStateChanged::ascLogin).Id, tAppStateInfoId::asiNotSet);

    lRun.Practise(excIntvalId);
    EXPECT_TRUE(lKernel.AppStateContextLesson().startsWith("Ex2_CustmEx"));
    const tAppStateInfo::tExerciseInfo lFree = lKernel.GetAppStateInfo(tAppStateChanged::ascExerciseBegin).Exercise;
    EXPECT_EQ(lFree.ExerciseTitle, "IntvalId");
    EXPECT_EQ(lFree.ExerciseGroup, "Intervals");
    EXPECT_EQ(lFree.CourseType, "Customized");
    EXPECT_EQ(lFree.LessonNumber, 0);
    tCustomExSetupPresets& lPresets = gLocalUsers->LoginUser()->CustomExPresets();
    const tPresetPtr lOwn = lPresets.NewPreset(excIntvalId);
    lPresets.SetSelected(excIntvalId, lOwn);
    lKernel.ApplySelectedExSetupPreset();
    EXPECT_EQ(lKernel.AppStateContextLesson(), "Ex2_CustmEx_P_" + lOwn->GetPresetName());
    // It names the preset as it is now, modified and retitled before it is applied again
    const std::shared_ptr<tExSetupBase> lEdited = lPresets.GetSelectedExSetup(excIntvalId);
    lEdited->SetQuestionCount(lEdited->QuestionCount() + 1);
    lPresets.DoSelectedExSetupChanged(*lEdited);
    ASSERT_TRUE(lOwn->IsModified());
    EXPECT_EQ(lKernel.AppStateContextLesson(), "Ex2_CustmEx_P_" + lOwn->GetPresetName());
    lPresets.RenamePreset(lOwn, "Thirds");
    EXPECT_EQ(lKernel.AppStateContextLesson(), "Ex2_CustmEx_P_user*:Thirds");

    lKernel.SetMode(0, false, true);
    const tCoursePtr lCourse = MakeCourseByExercise("Chords", {{excChordId, {2, 3}}});
    tLoginUser& lUser = *gLocalUsers->LoginUser();
    lUser.CourseMode().SetSelectedCourseFromPath(SaveTestCourse(*lCourse));
    lUser.CourseMode().SetExSetupSource(tExSetupSource::ceCourse);
    lKernel.SetMode(Ord(excChordId), true, true);
    ASSERT_TRUE(lUser.SafeIncrementSelectedLesson(lKernel.ExerciseCourse()));
    lKernel.ApplySetupFromCourse(false);
    EXPECT_EQ(lKernel.AppStateContextLesson(), "Ex1_Custm_1.2");
    const tAppStateInfo::tExerciseInfo lLesson = lKernel.GetAppStateInfo(tAppStateChanged::ascExerciseEnd).Exercise;
    EXPECT_EQ(lLesson.CourseType, "OwnChoice");
    EXPECT_EQ(lLesson.CourseTitle, "Chords");
    EXPECT_EQ(lLesson.ModuleNumber, 0);
    EXPECT_EQ(lLesson.LessonNumber, 2);
    EXPECT_FALSE(lLesson.Finished);
    EXPECT_EQ(lLesson.QuestionsAnswered, 0);

    const tAppStateInfo lSettings = lKernel.GetAppStateInfo(tAppStateChanged::ascSettings);
    EXPECT_EQ(lSettings.Settings.Output, "Builtin");
    EXPECT_EQ(lSettings.Settings.Instrument, "Mic");
    EXPECT_EQ(lSettings.Settings.Latency, lKernel.LatencyCompensate());
}

}  // namespace
