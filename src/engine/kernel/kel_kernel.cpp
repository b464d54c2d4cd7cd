#include "engine/kernel/kel_kernel.h"

#include "cloud/client_id_file.h"
#include "cloud/sync/cloud_cache.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/sync/course_lists.h"
#include "cloud/web_site/update_check.h"
#include "courses/assignments/assignments.h"
#include "courses/assignments/classes.h"
#include "courses/catalog/course_cache.h"
#include "foundation/notify.h"
#include "foundation/shutdown_context.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "foundation/threads.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/tones/tone_library.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkInformation>

// The connectivity

tConnectivity::tConnectivity(std::function<void(bool aIsConnected)> aOnChange)
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (QNetworkInformation* lInformation = QNetworkInformation::instance()) {
        fConnection = QObject::connect(lInformation, &QNetworkInformation::reachabilityChanged,
                                       [lOnChange = std::move(aOnChange)] { lOnChange(IsConnected()); });
    }
}

tConnectivity::~tConnectivity()
{
    QObject::disconnect(fConnection);
}

bool tConnectivity::IsConnected()
{
    // Without a back end, or while it cannot tell, logging out must still upload.
    const QNetworkInformation* lInformation = QNetworkInformation::instance();
    if (!lInformation)
        return true;
    const QNetworkInformation::Reachability lReachability = lInformation->reachability();
    return lReachability == QNetworkInformation::Reachability::Unknown
           || lReachability == QNetworkInformation::Reachability::Online;
}

// Construction

tKelKernel::tKelKernel(iAppHost& aAppHost, const tExerciseFactory& aFactory)
    : fAppHost(aAppHost),
      fMessageHandler(std::make_unique<tOSMessageHandler>(
          [this](int aMessageID, int aData1, int aData2) { MessageCallBack(aMessageID, aData1, aData2); })),
      fScoreLibrary(std::make_unique<tSQLiteScoreLib>())
{
    fOwnsToneLibrary = !gToneLibrary;
    if (fOwnsToneLibrary)
        gToneLibrary = std::make_unique<tToneLibrary>();
    if (gMidiDevices) {
        gMidiDevices->Output().SetOnDeviceOpen([this](tMidiOut&) { DoMidiOutOpen(); });
        gMidiDevices->Input().SetOnMidiShortEvent([this](tMidiData aEvent) { DoMidiShortEvent(aEvent); });
    }
    if (gAudioInput) {
        gAudioInput->RhythmDetect().SetOnClapDetected1([this](int aTimeStamp) { WaveRhythmCallBack(aTimeStamp); });
        gAudioInput->SetOnDevicesChanged([this] { DoAudioInputDevicesChanged(); });
    }
    if (gAudioOutput)
        gAudioOutput->SetOnDevicesChanged([this] { DoAudioOutputDevicesChanged(); });
    if (gMidiPlayer) {
        gMidiPlayer->BufferPlayer().SetOnPlayerCallback(
            [this](std::uint64_t aData, int aTimestamp) { MidiPlayerCallback(aData, aTimestamp); });
    }
    fExercises = std::make_unique<tExerciseList>(*this, cAllExercises, aFactory);
    gCloudSync = std::make_unique<tCloudSync>(
        [this](tLoginUserSyncType aSyncType, bool aSuccess) { OnCloudLoginComplete(aSyncType, aSuccess); },
        [this](bool aOnExit) { DoPerformLogout(aOnExit); });
    gCloudCache = std::make_unique<tCloudCache>();
    gCloudCourseCache = std::make_unique<tCloudCourseCache>();
    SetStateContextProvider(tStateContext::scLesson, [this] { return AppStateContextLesson(); });
}

tKelKernel::~tKelKernel()
{
    // Nothing that was hooked may call a kernel that is gone.
    SetStateContextProvider(tStateContext::scLesson, {});
    fDeferred.CancelAll();
    if (gMidiDevices) {
        gMidiDevices->Output().SetOnDeviceOpen({});
        gMidiDevices->Input().SetOnMidiShortEvent({});
    }
    if (gAudioInput) {
        gAudioInput->RhythmDetect().SetOnClapDetected1({});
        gAudioInput->SetOnDevicesChanged({});
    }
    if (gAudioOutput)
        gAudioOutput->SetOnDevicesChanged({});
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll(true, true);
        gMidiPlayer->BufferPlayer().SetOnPlayerCallback({});
    }
    const auto lStep = [](const char* aStep) { SetShutdownStep("tKelKernel.Destroy", aStep); };
    lStep("fConnectivity");
    fConnectivity.reset();
    lStep("gCloudCourseCache");
    gCloudCourseCache.reset();
    lStep("gCloudCache");
    gCloudCache.reset();
    lStep("gCloudSync");
    gCloudSync.reset();
    lStep("fExercises");
    fExercises.reset();
    lStep("fScoreLibrary");
    fScoreLibrary.reset();
    if (fOwnsToneLibrary) {
        lStep("gToneLibrary");
        gToneLibrary.reset();
    }
    lStep("gMessageHandler");
    fMessageHandler.reset();
}

void tKelKernel::SetView(iExerciseView* aView)
{
    fView = aView ? aView : &fNoView;
}

void tKelKernel::SetMessagesEnabled(bool aEnabled)
{
    fMessageHandler->SetEnabled(aEnabled);
}

void tKelKernel::PrepareForShutdown()
{
    fInShutdown = true;
    SetConnectivityChangeEnabled(false);
}

void tKelKernel::SetOnCtrlSettingsVisibleChanged(tNotifyEvent aHandler)
{
    fOnCtrlSettingsVisibleChanged = std::move(aHandler);
    for (tExcBase* lExercise : fExercises->Items())
        lExercise->ControlSettings().SetOnCtrlSettingsVisibleChanged(fOnCtrlSettingsVisibleChanged);
}

void tKelKernel::CtrlSettingTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue)
{
    if (OnCtrlSettingTempForceValue)
        OnCtrlSettingTempForceValue(aSetting, aForceIt, aValue);
}

tUserPreferences* tKelKernel::UserPreferences()
{
    tLoginUser* lUser = LoginUser();
    return lUser ? &lUser->Preferences() : nullptr;
}

tLoginUser* tKelKernel::LoginUser() const
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

// The installation

void tKelKernel::LoadClientId()
{
    fClientId = tClientIdFile::LoadClientId();
    if (fClientId.isEmpty()) {
        fClientId = tClientIdFile::NewClientId();
        fClientIdCreated = tClientIdFile::SaveClientId(fClientId);
    }
}

void tKelKernel::UpgradeDatafiles()
{
    const QString lProgramDatabase = gPath.ProgramSongDatabaseFile();
    const QString lUserDatabase = gPath.SongDatabaseFile();
    if (!QFileInfo::exists(lUserDatabase)) {
        QDir().mkpath(QFileInfo(lUserDatabase).absolutePath());
        // A read-only installation would hand its mode on to the copy.
        OSCopyFile(lProgramDatabase, lUserDatabase, false);
        QFile::setPermissions(lUserDatabase, QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    fScoreLibrary->Open(false);
    Guarded("tKelKernel.UpgradeDatafiles: Error upgrading Score Database A", [&] {
        const QString lRemoved = gPath.ProgramFolder() + "SongDatabase/ScoreDbRemoved.csv";
        if (QFileInfo::exists(lRemoved))
            fScoreLibrary->RemoveIDlist(tScoreLibraryBase::ReadIdListFromCSV(lRemoved));
    });
    Guarded("tKelKernel.UpgradeDatafiles: Error upgrading Score Database B",
            [&] { fScoreLibrary->ImportDatabase(lProgramDatabase); });
    fScoreLibrary->Close(false);
}

// Log-in

bool tKelKernel::PerformAutoLogin()
{
    if (gClientSettings && gCloudSync && !gClientSettings->CloudDefaultAccount().isEmpty()
        && !gClientSettings->CloudDefaultUsername().isEmpty() && !gClientSettings->CloudDefaultPassword().isEmpty()) {
        fDeferred.Post([] {
            if (gCloudSync)
                gCloudSync->CloudLoginOnIdle();
        });
        return false;
    }
    if (gLocalUsers)
        gLocalUsers->PerformLocalAutoLogin();
    return true;
}

void tKelKernel::AfterLogin()
{
    tLoginUser* lUser = LoginUser();
    if (!lUser) {
        HandleAssertion("KelKernel.AfterLogin: LoginUser not assigned");
        return;
    }
    int lStep = 0;
    try {
        lStep = 2;
        gResultsLoginUser.reset();
        switch (lUser->Access()) {
        case tUserAccess::xsStudent:
        case tUserAccess::xsQorUser: fAppHost.SetTitle("Kelvorane Qor"); break;
        case tUserAccess::xsTeacher:
        case tUserAccess::xsAdministrator: fAppHost.SetTitle("Kelvorane Teacher"); break;
        default: break;
        }
        if (gLocalUsers->TeacherMode() && !gCloudCacheUsers)
            gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        lStep = 3;
        fPresetsModified = lUser->CustomExPresets().OnPresetsModified.Subscribe(
            [this](bool, const tPresetPtr&, const QString&) { UpdateContextLesson(); }, "tKelKernel.AfterLogin");
        LoadUserSettings();
        lStep = 31;
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
        if (lUser->FirstRunAfterUpgrade() || lUser->LastAvailableLangCourses().isEmpty())
            lUser->UpdateAvailableCourses();
        OpenCourseFromCommandLine(fAppHost.FirstArgument());
        lStep = 32;
        SetMode(Ord(tExerciseID::excNone), true, true);
        lStep = 33;
        SetConnectivityChangeEnabled(gLocalUsers->CloudMode());
        lStep = 34;
        const bool lCloudOffline =
            gLocalUsers->CloudMode() && lUser->UserAuthentication() == tUserAuthentication::uaCloudOffline;
        if (lCloudOffline) {
            lStep = 4;
            if (gClasses)
                gClasses->LoadClasses();
            lStep = 41;
            gAssignments.UpdateCloudAssignmentsCourseIDs(true, true);
            lUser->UpdateCourseAssignments();
        }
        if (lCloudOffline || !gLocalUsers->CloudMode()) {
            lStep = 42;
            lUser->UpdateCourseIDs();
        }
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException, OSFormat("KelKernel.AfterLogin: Step:%d failed", lStep));
    }
    CheckCreateUpdateCheck();
    if (fHomeScreen && fHomeScreen->ResumeSelectedActivity())
        fHomeScreen->RefreshContents(false, true);
}

void tKelKernel::OpenCourseFromCommandLine(const QString& aFileName)
{
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile() || QFileInfo(aFileName).suffix().toLower() != "tut")
        return;
    if (tLoginUser* lUser = LoginUser())
        lUser->CourseMode().SetSelectedCourseFromPath(aFileName);
}

void tKelKernel::CheckCreateUpdateCheck()
{
    const tLoginUser* lUser = LoginUser();
    if (!gUpdateCheck && gClientSettings && tClientSettings::AllowCheckForUpdate() && lUser
        && lUser->HasOption(tUserOption::uoAutoCheckForUpdates))
        gUpdateCheck = std::make_unique<tUpdateCheck>();
}

void tKelKernel::OnCloudLoginComplete(tLoginUserSyncType aSyncType, bool aLoginSuccess)
{
    if (fInShutdown)
        return;
    const tLoginUser* lUser = LoginUser();
    const bool lFallBack = !aLoginSuccess
                           && (aSyncType == tLoginUserSyncType::lstLoginAuto
                               || (aSyncType == tLoginUserSyncType::lstLoginManual && lUser
                                   && lUser->UserAuthentication() == tUserAuthentication::uaCloudOnline));
    if (lFallBack && gLocalUsers) {
        if (gClientSettings)
            gClientSettings->SetSaveCloudDefaults(gClientSettings->CloudDefaultAccountGUI(),
                                                  gClientSettings->CloudDefaultUsernameGUI(), {});
        gLocalUsers->PerformLocalAutoLogin();
    }
    if (!LoginUser()) {
        // Not even the local user could log in: there is nobody to practise. A sign-in by hand that failed leaves
        // its screen to try again.
        if (lFallBack)
            fAppHost.Terminate();
        return;
    }
    AfterLogin();
    if (fInShutdown)
        return;
    fDeferred.After(50, [this] { RefreshHome(true); });
    if (aSyncType == tLoginUserSyncType::lstLoginAuto && fExercises->SelectedIndex() >= 0 && gCloudSync
        && gCloudSync->OnOnlineStatusChanged)
        gCloudSync->OnOnlineStatusChanged();
}

void tKelKernel::RefreshHome(bool aCheckResume)
{
    if (fHomeScreen)
        fHomeScreen->RefreshContents(false, aCheckResume);
}

// Log-out

bool tKelKernel::IsUserOnline() const
{
    const tLoginUser* lUser = LoginUser();
    return lUser && lUser->UserAuthentication() == tUserAuthentication::uaCloudOnline;
}

bool tKelKernel::IsConnectedToInternet()
{
    return tConnectivity::IsConnected();
}

void tKelKernel::SaveLoginUser(bool aSaveToFile, bool aUploadToCloud, bool aOnExit, const QString& aCaller)
{
    if (aSaveToFile) {
        if (tLoginUser* lUser = LoginUser())
            lUser->SaveToFile();
    }
    if (aUploadToCloud)
        UploadLoginUser(aOnExit, aCaller);
}

void tKelKernel::UploadLoginUser(bool aOnExit, const QString& /*aCaller*/)
{
    if (!gCloudSync || !IsUserOnline())
        return;
    if (gCloudSync->IsResultUploadInProgress()) {
        fDeferred.After(1500, [aOnExit] {
            if (gCloudSync)
                gCloudSync->UploadLoginUser(false, aOnExit);
        });
    } else {
        gCloudSync->UploadLoginUser(false, aOnExit);
    }
}

void tKelKernel::PrepareForLogout(bool aOnExit)
{
    if (!gCloudSync || !IsUserOnline())
        return;
    Guarded("tKelKernel.PrepareForLogout", [&] {
        if (IsConnectedToInternet() && !gCloudSync->IsWaitingForSyncOperations("tKelKernel.PrepareForLogout")) {
            UploadLoginUser(aOnExit, "tKelKernel.PrepareForLogout");
            gCloudSync->UploadResultsSync("tKelKernel.PrepareForLogout");
        }
    });
}

void tKelKernel::DoPerformLogout(bool aOnExit)
{
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyBeforeLogOut);
    if (!LoginUser())
        return;
    Guarded("tKelKernel.DoPerformLogout", [&] {
        // The running exercise is paused first, so that its time is final and nothing asks a question meanwhile.
        if (fExercises->SelectedState() == tExerciseState::esSelectedActive)
            fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        if (CheckSaveResults(false, false))
            fExercises->ResetExercises();
        fExercises->ExSharedRes().StopQuestionTimers();
        fExercises->ExSharedRes().UserActivityTimer.SetEnabled(false);
        ExerciseCourseClear();
        fExerciseCourse.reset();
        fTutorMode = false;
        LoginUser()->SaveToFile();
        if (aOnExit)
            PrepareForLogout(aOnExit);
        SaveUserSettings(false);
        if (gClientSettings)
            gClientSettings->SaveMidiDeviceSettings();
        gAssignments.Clear();
        if (gClasses)
            gClasses->Clear();
        gCourseCache.RemoveNonStandardCourses();
        fPresetsModified.Reset();
        gLocalUsers->SetLoginUser(nullptr);
        // The cached students belong to the teacher who leaves; the next teacher loads their own.
        gCloudCacheUsers.reset();
    });
    UpdateContextLesson();
}
