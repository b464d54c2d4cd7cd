#include "cloud/analytics/analytics.h"

#include "cloud/http/http_pool.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/notify.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/storage/base64.h"
#include "foundation/system/contact.h"
#include "foundation/system/registry.h"
#include "users/accounts/main_user_file_list.h"

#include <QUuid>

constinit std::unique_ptr<tAnalytics> gAnalytics;

namespace {

constexpr char cDefaultMeasurementId[] = "G-QP2RX7ZH4D";
constexpr int cCollectedMessageSpacingMs = 100;

std::chrono::microseconds Moment()
{
    return Clock().Elapsed();
}

int SecondsSince(std::chrono::microseconds aMoment)
{
    return Round(std::chrono::duration<double>(Moment() - aMoment).count());
}

bool IsExerciseState(tAppStateChanged aState)
{
    return aState >= tAppStateChanged::ascExerciseSetup && aState <= tAppStateChanged::ascExerciseEnd;
}

QString SoundText(const std::optional<tAnalyticsSound>& aSound)
{
    if (!aSound)
        return {};
    // A default SoundFont (type 0) also tells whether it is the full one.
    QString lText = QString::number(aSound->Pitch.Type) + QString::number(aSound->Percussion.Type);
    for (const auto* lOutput : {&aSound->Pitch, &aSound->Percussion}) {
        if (lOutput->Type == 0)
            return lText + "SF" + (lOutput->IsReducedDefaultSoundfont ? "0" : "1");
    }
    return lText;
}

/// Names the signed-in cloud user without giving the names away at a glance.
QString CloudUserId()
{
    const auto lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser
        || (lUser->UserAuthentication() != tUserAuthentication::uaCloudOnline
            && lUser->UserAuthentication() != tUserAuthentication::uaCloudOffline))
        return {};
    return StrToBase64(lUser->CloudAccountname()) + '.' + StrToBase64(lUser->CloudUsername());
}

}  // namespace

tAnalytics::tAnalytics(tAnalyticsSources aSources) : fSources(std::move(aSources)), fTimeStartup(Moment())
{
    fTimeInExercise = fTimeStartup;
    SetAppStateSink([this](tAppStateChanged aState, const tAppStateInfo& aInfo) { AppStateChanged(aState, aInfo); });
    fNotifications = tGUINotify::AddNotifyEvent(
        [this](tGUINotifyEventType aEvent) {
            if (aEvent == tGUINotifyEventType::gnyAfterUserLogin)
                GuardedInternal("tAnalytics.Notify", [&] { UserSignedIn(); });
        },
        "tAnalytics.Create");
}

tAnalytics::~tAnalytics()
{
    SetAppStateSink({});
}

void tAnalytics::SetDebugMode(bool aMode)
{
    if (aMode && !fDebugModeSupported)
        HandleAssertion(QStringLiteral("_WARNHTTP_tAnalytics.SetDebugMode: DebugMode not supported "
                                       "DebugModeSupported:%1 aMode:%2")
                            .arg(int(fDebugModeSupported))
                            .arg(int(aMode)));
    if (fDebugModeSupported)
        fDebugMode = aMode;
}

void tAnalytics::AppStateChanged(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    if (aState == tAppStateChanged::ascWillTerminate || aState == tAppStateChanged::ascFormClose)
        fClosed = true;
    if (!Enabled())
        return;
    if (fSession)
        Report(aState, aStateInfo);
    else
        Collect(aState, aStateInfo);
}

void tAnalytics::UserSignedIn()
{
    if (!fSession) {
        StartUp();
        return;
    }
    UpdateUser(*fSession);
    // Both carry the new user's id.
    Send(tAppStateChanged::ascLogoff);
    fActive = false;
    Activate();
    Send(tAppStateChanged::ascLogin);
}

void tAnalytics::StartUp()
{
    fSession.emplace();
    Activate();
    const tClientIdInfo lClientId = fSources.OnGetClientIdInfo ? fSources.OnGetClientIdInfo() : tClientIdInfo();
    fSession->ClientId = lClientId.ClientId;
    fFirstOpen = lClientId.Created;
    if (fSources.OnGetDesktopSize) {
        const QSize lDesktop = fSources.OnGetDesktopSize();
        fSession->ScreenResolution = QStringLiteral("%1x%2").arg(lDesktop.width()).arg(lDesktop.height());
    }
    fSession->Sound = SoundText(fSources.OnGetSound ? fSources.OnGetSound() : std::nullopt);
    fSession->MeasurementId = tOSregAccess(cAddressesKey).ReadString(cMeasurementIdSetting, cDefaultMeasurementId);
    fSession->IsDebug = fDebugMode;
    UpdateUser(*fSession);

    if (std::exchange(fStartupSent, true))
        return;
    Send(tAppStateChanged::ascStartup);
    if (std::exchange(fScreenEventCollected, false))
        Send(tAppStateChanged::ascScreen, ScreenPairs(fScreenEvent));
    if (fFirstOpen)
        Send(tAppStateChanged::ascFirstOpen);
    AppStateSendCollectMessages();
}

void tAnalytics::UpdateUser(tAnalyticsSession& aSession)
{
    aSession.Language = tProgStr::LanguageCode();
    const QString lUserId = CloudUserId();
    if (lUserId != aSession.UserId || aSession.SessionId.isEmpty()) {
        aSession.UserId = lUserId;
        aSession.SessionId = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    }
}

void tAnalytics::Activate()
{
    fActive = true;
    fTimeActive = Moment();
    fTimeEngagement = fTimeActive;
}

void tAnalytics::Collect(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    if (aState == tAppStateChanged::ascScreen) {
        fScreenEvent = aStateInfo.Screen;
        fScreenEventCollected = true;
    } else if (IsMessageState(aState)) {
        tCollectedMessage lMessage{aState, aStateInfo.Message};
        lMessage.StateInfo.Collected = "collected";
        const std::scoped_lock lLock(fCollectMutex);
        fCollectMessages.push_back(std::move(lMessage));
    }
}

void tAnalytics::Report(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    using enum tAppStateChanged;
    if (IsExerciseState(aState)) {
        SendExercise(aState, aStateInfo.Exercise);
    } else if (IsMessageState(aState)) {
        Send(aState, MessagePairs(aState, aStateInfo.Message));
    } else if (aState == ascScreen) {
        ChangeScreen(aStateInfo.Screen);
    } else if (aState == ascSettings) {
        Send(aState, SettingsPairs(aStateInfo.Settings));
    } else if (aState == ascBecameActive) {
        if (fActive)
            return;
        // The hit tells where the user left off, and how long the last active spell lasted.
        const tAnalyticsPairs lDimensions = EventDimensions();
        Activate();
        fScreenEvent = {};
        fScreenEventCollected = false;
        Send(aState, {}, lDimensions);
    } else if (aState == ascEnteredBackground) {
        if (!fActive)
            return;
        fActive = false;
        Send(aState);
    }
}

void tAnalytics::AppStateSendCollectMessages()
{
    {
        const std::scoped_lock lLock(fCollectMutex);
        if (fCollectMessages.empty())
            return;
    }
    // Spaced out, so that a burst from the start does not fill the pool. The hits themselves are built on the main
    // thread, which owns the parameters that every hit shares, and the pool.
    const tMoment lStart = Moment();
    fCollectedSender = std::make_unique<tProcThread>([this, lStart](const std::stop_token& aStop) {
        tMoment lNext = lStart;
        while (const std::optional<tCollectedMessage> lMessage = TakeCollectedMessage()) {
            fDeferred.Post(
                [this, lMessage] { Send(lMessage->State, MessagePairs(lMessage->State, lMessage->StateInfo)); });
            lNext += std::chrono::milliseconds(cCollectedMessageSpacingMs);
            if (!tProcThread::SleepUntil(aStop, lNext))
                return;
        }
    });
}

std::optional<tAnalytics::tCollectedMessage> tAnalytics::TakeCollectedMessage()
{
    const std::scoped_lock lLock(fCollectMutex);
    if (fCollectMessages.empty())
        return std::nullopt;
    tCollectedMessage lMessage = std::move(fCollectMessages.front());
    fCollectMessages.pop_front();
    return lMessage;
}

void tAnalytics::SendExercise(tAppStateChanged aState, const tAppStateInfo::tExerciseInfo& aExercise)
{
    using enum tAppStateChanged;
    // A finished exercise has been told already.
    if (aState == ascExerciseEnd && fInExerciseState == ascExerciseFinish)
        return;
    const bool lIsOver = aState == ascExerciseFinish || aState == ascExerciseEnd;
    Send(aState, ExercisePairs(aExercise, lIsOver ? std::optional(SecondsSince(fTimeInExercise)) : std::nullopt));
    fInExerciseState = aState;
    fTimeInExercise = Moment();
}

void tAnalytics::ChangeScreen(const tAppStateInfo::tScreenInfo& aScreen)
{
    const bool lChanged = aScreen.Current != fScreenEvent.Current;
    fScreenEvent = aScreen;
    if (lChanged || std::exchange(fScreenEventCollected, false))
        Send(tAppStateChanged::ascScreen, ScreenPairs(aScreen));
}

tAnalyticsPairs tAnalytics::EventDimensions() const
{
    const tWindowShowing lScreen = fScreenEvent.Current;
    return {{"ep.screen", lScreen != tWindowShowing::wsNone ? AnalyticsScreenName(lScreen) : QString()},
            {"epn.time_startup", QString::number(SecondsSince(fTimeStartup))},
            {"epn.time_active", QString::number(SecondsSince(fTimeActive))}};
}

void tAnalytics::Send(tAppStateChanged aState, const tAnalyticsPairs& aDetails)
{
    Send(aState, aDetails, EventDimensions());
}

void tAnalytics::Send(tAppStateChanged aState, const tAnalyticsPairs& aDetails, const tAnalyticsPairs& aDimensions)
{
    if (!fSession || !Enabled())
        return;
    GuardedInternal("tAnalytics.Send", [&] {
        const QString lEndpoint = gContactInfo.UrlAnalytics("/g/collect");
        if (lEndpoint.isEmpty())
            return;
        const tAnalyticsPairs lEvent{{"en", AnalyticsEventName(aState)},
                                     {"_et", QString::number(TakeEngagementTime())}};
        const QString lQuery = AnalyticsQuery(fSession->Pairs() + aDimensions + lEvent + aDetails);
        auto lRequest = tAsyncHTTPManager::GetNewRequest(lEndpoint + '?' + lQuery);
        lRequest->RequestType = cAnalyticsRequest;
        lRequest->AllowHttp2 = false;
        // Nobody reads the answer, and nothing is sent again.
        (void)StartHTTPRequest(lRequest);
    });
}

std::int64_t tAnalytics::TakeEngagementTime()
{
    const tMoment lNow = Moment();
    const auto lMs = Round<std::int64_t>(std::chrono::duration<double, std::milli>(lNow - fTimeEngagement).count());
    fTimeEngagement = lNow;
    return std::max<std::int64_t>(lMs, 1);
}

void ReportAppState(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    if (gAnalytics)
        gAnalytics->AppStateChanged(aState, aStateInfo);
}
