#include "engine/kernel/kernel_startup.h"

#include "answers/mngr_base_global.h"
#include "cloud/analytics/analytics.h"
#include "cloud/sync/cloud_sync.h"
#include "cloud/web_site/update_check.h"
#include "courses/assignments/classes.h"
#include "courses/catalog/standard_courses.h"
#include "engine/settings/vm_results.h"
#include "engine/strings.h"
#include "foundation/assets/assets.h"
#include "foundation/dialogs.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/shutdown_context.h"
#include "foundation/system/contact.h"
#include "foundation/system/developer_settings.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "library/scores/sqlite_score_lib.h"
#include "sound/audio/audio_def.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "sound/midi/midi_player.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/file_common.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QFileInfo>
#include <QRandomGenerator>

constinit std::unique_ptr<tKelKernel> gKelKernel;

namespace {

iAppHost* gAppHost = nullptr;
/// Those that were there before are not ours to free.
bool gOwnsAssets = false;
bool gOwnsAnalytics = false;

/// The kinds of the two MIDI outputs that play, for the program's use statistics.
std::optional<tAnalyticsSound> AnalyticsSound()
{
    if (!gMidiDevices)
        return std::nullopt;
    const tMidiOutPtr& lPitch = gMidiDevices->Output().PitchDevice();
    const tMidiOutPtr& lPercussion = gMidiDevices->Output().PercussionDevice();
    if (!lPitch || !lPercussion)
        return std::nullopt;
    const auto lOutput = [](const tMidiOut& aDevice) {
        return tAnalyticsSound::tOutput{Ord(aDevice.DeviceType()), aDevice.IsReducedDefaultSoundfont()};
    };
    return tAnalyticsSound{lOutput(*lPitch), lOutput(*lPercussion)};
}

template <class T>
void Free(const char* aStep, std::unique_ptr<T>& aGlobal)
{
    SetShutdownStep({}, aStep);
    std::unique_ptr<T> lObject = std::move(aGlobal);  // the global is none before its object goes
    lObject.reset();
}

}  // namespace

tAnalyticsSources KernelAnalyticsSources()
{
    return {
        .OnGetClientIdInfo =
            [] {
                return gKelKernel ? tClientIdInfo{gKelKernel->ClientId(), gKelKernel->ClientIdCreated()}
                                  : tClientIdInfo{};
            },
        .OnGetDesktopSize = [] { return gAppHost ? gAppHost->DesktopSize() : QSize(); },
        .OnGetSound = &AnalyticsSound,
    };
}

bool ProjectfileBeforeCreate(iAppHost& aAppHost, const tKernelDevices& aDevices, const tExerciseFactory& aFactory)
{
    gAppHost = &aAppHost;
    try {
        // First: the sound devices take their sample rate from them.
        gDeveloperSettings.LoadFromFile();
        tAudioDef::SetUseSamplerate48000(gDeveloperSettings.IsActive(tDeveloperFlag::UseSamplerate48000));
        gOwnsAnalytics = !gAnalytics;
        if (gOwnsAnalytics) {
            gAnalytics = std::make_unique<tAnalytics>(KernelAnalyticsSources());
        }
        gClientSettings = std::make_unique<tClientSettings>();
        gClientSettings->Load();
        aAppHost.SetTitle("Kelvorane");
        if (aDevices.Audio) {
            gAudioOutput = std::make_unique<tAudioOutput>(*aDevices.Audio);
            gAudioInput = std::make_unique<tAudioInputProcess>(*aDevices.Audio);
        }
        if (aDevices.Midi)
            gMidiDevices = std::make_unique<tMidiDevices>(*aDevices.Midi, gPath.ProgramFolder());
        gProfiles = std::make_unique<tProfiles>();
        if (gMidiDevices) {
            gMidiPlayer = std::make_unique<tMidiPlayer>(gMidiDevices->Output(), *gProfiles);
            gMidiPlayer->BufferPlayer().SetCallbackDelay(
                std::max(0, gClientSettings->GetLatencyCompensate(tLatencyCompensateType::lctBuiltin)));
        }
        gOwnsAssets = !gAssetContainer;
        if (gOwnsAssets) {
            auto lAssets = std::make_unique<tAssetContainer>();
            if (!lAssets->LoadFromProgramBundle())
                throw eError("The program's pictures could not be loaded: " + gPath.AssetFile());
            gAssetContainer = std::move(lAssets);
        }
        MngrScreenScale = aAppHost.ScreenScale();
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException, "ProjectfileBeforeCreate");
    }
    gKelKernel = std::make_unique<tKelKernel>(aAppHost, aFactory);
    return true;
}

void ProjectFileAfterCreate()
{
    if (!gKelKernel)
        return;
    tKelKernel& lKernel = *gKelKernel;
    Guarded("ProjectFileAfterCreate", [&] {
        gSettings = std::make_unique<tUserSettings>();
        const QString lLanguage = tLanguages::ChooseLanguage(gPath.LanguageFolder());
        if (!lLanguage.isEmpty())
            lKernel.LoadLanguage(gPath.LanguageFolder(), lLanguage);
        lKernel.ScoreLibrary().SetPath(gPath.SongDatabaseFile());
        gLocalUsers = std::make_unique<tMainUserFileList>(&lKernel.ScoreLibrary());
        gClasses = std::make_unique<tClasses>();
        gFileCommon.Load();
        if (gFileCommon.IsFirstRunAfterUpgrade()) {
            lKernel.UpgradeDatafiles();
            if (tProgStr::LanguageName().toLower().contains("chinese")) {
                gFileCommon.BeginUpdate();
                gFileCommon.SetOption(tFileCommonV7::cOptionRegionalServers, true);
                gFileCommon.EndUpdate();
            }
            gClientSettings->SetDefaultsOnFirstRunAfterUpgrade();
        }
        gContactInfo.SetInsideFirewallChina(gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers));
        gContactInfo.SetForceCJMarketingLinks(OSIsChinaLocale());
        tStandardCourses::Initialize();
        lKernel.LoadClientId();
        if (gCloudSync)
            gCloudSync->SetClientID(lKernel.ClientId());
        gVMResults = std::make_unique<tVMResults>();
        if (lKernel.OnConnectGUI)
            lKernel.OnConnectGUI();
    });
    try {
        if (lKernel.PerformAutoLogin()) {
            if (!gLocalUsers || !gLocalUsers->LoginUser())
                lKernel.AppHost().Terminate();
            if (!lKernel.AppHost().Terminated())
                lKernel.AfterLogin();
        }
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              "ProjectFileAfterCreate: Application.Terminate: Error during login");
        lKernel.AppHost().Terminate();
    }
}

void ProjectfilePrepareShutdown()
{
    if (!gKelKernel)
        return;
    tKelKernel& lKernel = *gKelKernel;
    Guarded("ProjectfilePrepareShutdown", [&] {
        lKernel.SetMessagesEnabled(false);
        if (gCloudSync)
            gCloudSync->PrepareForShutdown();
        if (lKernel.Exercises().SelectedState() == tExerciseState::esSelectedActive)
            lKernel.Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        if (gAudioInput)
            gAudioInput->CloseDevice();
        if (gMidiPlayer)
            gMidiPlayer->PrepareForShutdown();
    });
}

void ProjectfileAbandonRun()
{
    if (!gKelKernel)
        return;
    gKelKernel->SetMessagesEnabled(false);
    Guarded("ProjectfileAbandonRun", [] {
        gKelKernel->DoPerformLogout(false);
        gKelKernel->PrepareForShutdown();
    });
    ProjectfilePrepareShutdown();
}

void ProjectfileAfterRun()
{
    // The destructors that take part name their own steps in the same context.
    const tShutdownContext lEnclosing = std::exchange(ShutdownContext(), {.Prefix = "ProjectfileAfterRun"});
    try {
        Free("gCloudCacheUsers", gCloudCacheUsers);
        Free("gLocalUsers", gLocalUsers);
        Free("gClasses", gClasses);
        Free("gSettings", gSettings);
        Free("KelKernel", gKelKernel);
        Free("gClientSettings", gClientSettings);
        Free("gAudioOutput", gAudioOutput);
        Free("gAudioInput", gAudioInput);
        Free("gMidiPlayer", gMidiPlayer);
        Free("gProfiles", gProfiles);
        if (std::exchange(gOwnsAssets, false))
            Free("gAssetContainer", gAssetContainer);
        if (std::exchange(gOwnsAnalytics, false))
            Free("gAnalytics", gAnalytics);
        Free("gUpdateCheck", gUpdateCheck);
        Free("gVMResults", gVMResults);
        // Last, so that nothing still running writes into the data folder while it is replaced. No message loop runs
        // any more, so the outcome waits for the user: a box that did not wait would vanish with the program.
        if (!gPath.QueuedImportDataPath().isEmpty()) {
            SetShutdownStep({}, "gPath.ImportDataFilesV6toV7");
            if (gPath.ImportDataFilesV6toV7(gPath.QueuedImportDataPath()))
                OSMessageDlg(tOSMessageType::omtGeneral, ProgStr(str::BackupImported), {}, cButtonsOk,
                             tDialogType::mtInformation);
            else
                OSMessageDlg(tOSMessageType::omtAlert, ProgStr(str::ImportDataFailed), {}, cButtonsOk,
                             tDialogType::mtWarning);
        }
    } catch (...) {
        ReportCaughtException(tOSMessageType::omtException,
                              OSFormat("ProjectfileAfterRun: failed ExceptionContext:%s", ShutdownContext().Text()));
    }
    ShutdownContext() = lEnclosing;
    gAppHost = nullptr;
}
