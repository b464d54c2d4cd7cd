#pragma once

#include "courses/course_defs.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/app_host.h"
#include "engine/kernel/exercise_view.h"
#include "foundation/app_state.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "users/settings/client_settings.h"

#include <QMetaObject>
#include <QMutex>
#include <memory>

class tCourse;
class tCourseLesson;
class tLoginUser;
class tOSMessageHandler;
class tSQLiteScoreLib;
class tUserSettings;
enum class tLoginUserSyncType : std::uint8_t;

/// How the exercise screen is to be shown after a change of mode.
enum class tExerciseScreenState : std::uint8_t { essHide, essShow, essShowWLessonIntro, essShowWExerciseSetup };

/// Follows whether the computer is online. Without a way to tell, it counts as online.
class tConnectivity {
public:
    explicit tConnectivity(std::function<void(bool aIsConnected)> aOnChange);
    ~tConnectivity();
    Q_DISABLE_COPY_MOVE(tConnectivity)

    static bool IsConnected();

private:
    QMetaObject::Connection fConnection;
};

/// The one place that switches between the home screen and an exercise, applies a setup or a lesson, routes the
/// input of the devices to the selected exercise, keeps the user's settings and saves results. It holds no widget:
/// the screens take part through `iExerciseView`, `iHomeScreen`, `iAppHost` and the events below.
///
/// Main thread only, but for the lesson context text, which analytics may ask for from any thread.
class tKelKernel final : public iExerciseHost {
public:
    /// Hooks itself into the devices and the cloud; the exercises come from aFactory.
    tKelKernel(iAppHost& aAppHost, const tExerciseFactory& aFactory);
    ~tKelKernel() override;
    Q_DISABLE_COPY_MOVE(tKelKernel)

    // The parts

    tExerciseList& Exercises() { return *fExercises; }
    tSQLiteScoreLib& ScoreLibrary() { return *fScoreLibrary; }
    iAppHost& AppHost() { return fAppHost; }
    iExerciseView& View() { return *fView; }
    /// None gives back the view that does nothing.
    void SetView(iExerciseView* aView);
    iHomeScreen* HomeScreen() const { return fHomeScreen; }
    void SetHomeScreen(iHomeScreen* aHomeScreen) { fHomeScreen = aHomeScreen; }

    bool TutorMode() const { return fTutorMode; }
    bool IsChangingExercise() const { return fIsChangingExercise; }
    bool InShutdown() const { return fInShutdown; }
    /// While they are disabled, the recording's buffers are not looked at.
    void SetMessagesEnabled(bool aEnabled);
    /// Sets `InShutdown` for good, and stops following the connectivity.
    void PrepareForShutdown();
    const QString& ClientId() const { return fClientId; }
    bool ClientIdCreated() const { return fClientIdCreated; }
    /// Loads the installation's id, or makes and saves a new one.
    void LoadClientId();
    /// The first run after an update brings the program's scores into the user's database.
    void UpgradeDatafiles();
    QStringList& RecentFiles() { return fRecentFiles; }

    // Log-in and log-out

    /// True when a local login was made at once; false when a cloud sign-in waits for the first idle moment.
    bool PerformAutoLogin();
    void AfterLogin();
    void OnCloudLoginComplete(tLoginUserSyncType aSyncType, bool aLoginSuccess);
    void OpenCourseFromCommandLine(const QString& aFileName);
    void CheckCreateUpdateCheck();
    void DoPerformLogout(bool aOnExit);
    void PrepareForLogout(bool aOnExit);
    void SaveLoginUser(bool aSaveToFile, bool aUploadToCloud, bool aOnExit, const QString& aCaller);
    void UploadLoginUser(bool aOnExit, const QString& aCaller);
    bool IsUserOnline() const;
    static bool IsConnectedToInternet();

    // Modes, setups and lessons

    /// 0 is home, 1 to 14 select that exercise.
    void SetMode(int aNewSelEx, bool aLoadLesson, bool aActivateNewExercise);
    void ApplySelectedExSetupPreset();
    void ApplySetupFromCourse(bool aForLessonIntro);
    /// False when it moved to another exercise.
    bool SetEnabledExercisesFromTutor();
    void UpdateGUIfromExSetup();
    /// Loads the selected course when there is none; an empty course, with a warning, when none loads.
    const std::shared_ptr<tCourse>& ExerciseCourse();
    void ExerciseCourseClear();
    bool ExerciseCourseIsValid() const;
    bool ExerciseCourseLoad(const QString& aCoursePath, tCourseCategory aCourseCategory);
    bool ExerciseCourseLoadDefault();
    bool ExerciseCourseLoadSelected();
    const std::shared_ptr<tCourseLesson>& CurrentLesson() const { return fCurrentLesson; }
    void LessonFinished() override;

    // Results

    bool HasNewResults(tExerciseSet aExAreasToCheck, tExerciseSet& aExAreasWithResults) const;
    /// True when there were new results, even when saving them failed.
    bool CheckSaveResults(bool aUploadResults, bool aUpdateOrganizedResults, tExerciseSet* aSaved = nullptr);
    void SaveResults(tExerciseSet aExWithResults, bool aIsCourse);

    // Input and timing

    void MidiPlayerCallback(std::uint64_t aData, int aTimestamp);
    void MessageCallBack(int aMessageID, int aData1, int aData2);
    void WaveSoundCallBack(int aBufferIndex, int aTimeStamp);
    void WaveRhythmCallBack(int aTimeStamp);
    void DoMidiShortEvent(tMidiData aEvent);
    void DoMidiOutOpen();
    void DoAudioOutputDevicesChanged();
    void DoAudioInputDevicesChanged();
    void SetWaveRecording(bool aTurnOn, bool aAllowChangeExerciseState) override;
    int LatencyCompensate() const;
    void SetLatencyCompensate(int aValue);
    static tLatencyCompensateType GetLatencyCompensateType() { return tLatencyCompensateType::lctBuiltin; }
    int GetLatencyCompensateInput() const;
    bool UpdateLatencyCompensate(const QString& aCaller);
    void CheckLatencyCompensate();
    void CheckLatencyCompensateInput() override;
    bool IsClapControlActive() const;
    void ChangeTempo(int aTempo, int aCallingComponent) override;
    bool CheckShowMicWizard();
    void ShowPreferencesMicWizard();
    void SetMicWizShownWithSuccess(bool aPercussive) { (aPercussive ? fMicWizRhythm : fMicWizPitch) = true; }
    void SetConnectivityChangeEnabled(bool aEnabled);
    void DoConnectivityChange(bool aIsConnected);

    // The user's settings

    bool LoadLanguage(const QString& aLanguageFolder, const QString& aLanguageFilename);
    void LoadUserSettings();
    /// The tone library is loaded: renumbers an old one, and has the user's presets follow its last renumbering.
    void FollowToneRenumbering(tLoginUser& aUser);
    bool SaveUserSettings(bool aSaveAsDefault);
    void UpdateProfilesFromSettings(const tUserSettings& aSettings);
    void UpdateSettingsFromProfiles(tUserSettings& aSettings);
    void LoadClapSoundToMemory();
    /// Today's practice time of all exercises, in days.
    tDateTime CalculateTotalDuration() const;

    // Reports

    void AppStateChanged(tAppStateChanged aState);
    tAppStateInfo GetAppStateInfo(tAppStateChanged aState);
    tAppStateInfo GetAppStateInfoExercise(tAppStateChanged aState);
    tAppStateInfo GetAppStateInfoSettings() const;
    /// "Ex2_Custm_1.3": where the user is, for the reports of failures. Any thread.
    QString AppStateContextLesson() const;

    void CtrlSettingTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue) override;
    tUserPreferences* UserPreferences() override;

    // Events, which the screens and the settings view model set

    /// Also handed to every exercise's control settings.
    void SetOnCtrlSettingsVisibleChanged(tNotifyEvent aHandler);
    std::function<void(tExControlSettings& aSettings)> OnCtrlSettingsEnabledCheckedChanged;
    std::function<void(tControlledSetting aSetting, bool aValue)> OnCtrlSettingBooleanAction;
    std::function<void(tControlledSetting aSetting, int aValue)> OnCtrlSettingIntegerAction;
    std::function<void(tControlledSetting aSetting, bool aForceIt, bool aValue)> OnCtrlSettingTempForceValue;
    std::function<void(const std::shared_ptr<tCourseLesson>& aLesson)> OnLessonChanged;
    /// Required. It must return before the exercise is reset.
    std::function<void(int aResultPercent, tExerciseID aExerciseID)> OnShowLessonFinish;
    tNotifyEvent OnPrepareExerciseScreen;
    std::function<void(tExerciseScreenState aState)> OnShowExerciseScreen;
    std::function<void(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode)> OnShowMicWizard;
    std::function<void(bool& aShow)> OnCanShowMicWizard;
    std::function<void(bool aAllow)> OnAllowMicWizardChange;
    tNotifyEvent OnConnectGUI;
    std::function<void(tMidiData aEvent)> OnMidiInActivity;

private:
    tLoginUser* LoginUser() const;
    tExSetupSource CurrentSetupSource() const;
    void SaveExerciseResult(tExerciseID aExerciseID, bool aIsCourse);
    void RefreshHome(bool aCheckResume);
    void ShowExerciseScreen(int aNewSelEx, int aPreviousIndex, bool aLoadLesson, bool aActivateNewExercise);
    void ReportStateOfSetupSource();
    void UpdateContextLesson();
    void ExecuteRemote(int aEntry);

    iAppHost& fAppHost;
    iExerciseView fNoView;
    iExerciseView* fView = &fNoView;
    iHomeScreen* fHomeScreen = nullptr;
    std::unique_ptr<tOSMessageHandler> fMessageHandler;
    std::unique_ptr<tSQLiteScoreLib> fScoreLibrary;
    std::unique_ptr<tExerciseList> fExercises;
    std::unique_ptr<tConnectivity> fConnectivity;
    std::shared_ptr<tCourse> fExerciseCourse;
    std::shared_ptr<tCourse> fExerciseCourseAssert;
    std::shared_ptr<tCourseLesson> fCurrentLesson;
    QStringList fRecentFiles;
    QString fClientId;
    bool fClientIdCreated = false;
    bool fOwnsToneLibrary = false;
    bool fTutorMode = false;
    bool fIsChangingExercise = false;
    bool fInShutdown = false;
    bool fMicWizPitch = false;
    bool fMicWizRhythm = false;
    bool fLatencyCompensateInputClapControl = false;
    int fUpdateGUIfromExSetupCount = 0;
    tNotifyEvent fOnCtrlSettingsVisibleChanged;
    mutable QMutex fContextMutex;
    QString fContextLesson;
    /// The context text names the selected preset, which the student may modify or retitle at any time.
    tSubscription fPresetsModified;
    tDeferredCalls fDeferred;
};
