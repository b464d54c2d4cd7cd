#pragma once

#include "cloud/analytics/analytics_query.h"
#include "foundation/app_state.h"
#include "foundation/deferred.h"
#include "foundation/events.h"
#include "foundation/threads.h"

#include <QSize>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

struct tClientIdInfo {
    QString ClientId;
    bool Created = false;  ///< in this run, which is then the installation's first
};

/// The MIDI outputs in use.
struct tAnalyticsSound {
    struct tOutput {
        int Type = 0;  ///< the ordinal of its `tMidiOutType`
        bool IsReducedDefaultSoundfont = false;
    };
    tOutput Pitch;
    tOutput Percussion;
};

/// What analytics asks its creator, once, at the first sign-in. Any may be empty.
struct tAnalyticsSources {
    std::function<tClientIdInfo()> OnGetClientIdInfo;
    /// In the screens' scaled units.
    std::function<QSize()> OnGetDesktopSize;
    /// None unless both outputs exist.
    std::function<std::optional<tAnalyticsSound>()> OnGetSound;
};

/// Reports the program's use to the analytics host, if one is set up; one request for each event, and none again.
///
/// While it lives it receives the program's messages and assertions. Nothing is sent before the first sign-in: until
/// then it keeps the messages and the last screen. Main thread only.
class tAnalytics {
public:
    explicit tAnalytics(tAnalyticsSources aSources = {});
    ~tAnalytics();
    Q_DISABLE_COPY_MOVE(tAnalytics)

    /// False for good once the main window has closed.
    bool Enabled() const { return fEnabled && !fClosed; }
    void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }

    /// Marks the hits for the host's checking view; read at the first sign-in.
    bool DebugMode() const { return fDebugMode; }
    /// Takes effect only where it is supported.
    void SetDebugMode(bool aMode);
    bool DebugModeSupported() const { return fDebugModeSupported; }
    void SetDebugModeSupported(bool aSupported) { fDebugModeSupported = aSupported; }

    void AppStateChanged(tAppStateChanged aState, const tAppStateInfo& aStateInfo = {});

private:
    using tMoment = std::chrono::microseconds;

    struct tCollectedMessage {
        tAppStateChanged State;
        tAppStateInfo::tMessageInfo StateInfo;
    };

    void UserSignedIn();
    void StartUp();
    void UpdateUser(tAnalyticsSession& aSession);
    void Activate();
    void Collect(tAppStateChanged aState, const tAppStateInfo& aStateInfo);
    void Report(tAppStateChanged aState, const tAppStateInfo& aStateInfo);
    /// Sends the messages kept before the start, one every 100 ms, from a thread of their own.
    void AppStateSendCollectMessages();
    std::optional<tCollectedMessage> TakeCollectedMessage();
    void SendExercise(tAppStateChanged aState, const tAppStateInfo::tExerciseInfo& aExercise);
    void ChangeScreen(const tAppStateInfo::tScreenInfo& aScreen);
    void Send(tAppStateChanged aState, const tAnalyticsPairs& aDetails = {});
    /// With the screen and times as they were when the event happened.
    void Send(tAppStateChanged aState, const tAnalyticsPairs& aDetails, const tAnalyticsPairs& aDimensions);
    /// The screen and the time since the start and since the activation.
    tAnalyticsPairs EventDimensions() const;
    /// The milliseconds since it was last asked, or since the activation; at least 1.
    std::int64_t TakeEngagementTime();

    tAnalyticsSources fSources;
    bool fEnabled = true;
    bool fClosed = false;
    bool fDebugMode = false;
    bool fDebugModeSupported = false;
    bool fActive = false;
    bool fStartupSent = false;
    bool fFirstOpen = false;
    std::optional<tAnalyticsSession> fSession;  ///< from the first sign-in on
    tMoment fTimeStartup;
    tMoment fTimeActive{};
    tMoment fTimeInExercise;
    tMoment fTimeEngagement{};
    tAppStateChanged fInExerciseState = tAppStateChanged::ascNotSet;
    std::mutex fCollectMutex;  ///< for the kept messages, which the sender takes
    std::deque<tCollectedMessage> fCollectMessages;
    tAppStateInfo::tScreenInfo fScreenEvent;
    bool fScreenEventCollected = false;
    tDeferredCalls fDeferred;
    tSubscription fNotifications;
    std::unique_ptr<tProcThread> fCollectedSender;  ///< last: it ends before what it uses
};

/// From early in the start-up until late in the shutdown.
extern constinit std::unique_ptr<tAnalytics> gAnalytics;

/// `AppStateChanged` of `gAnalytics`, when that exists.
void ReportAppState(tAppStateChanged aState, const tAppStateInfo& aStateInfo = {});
