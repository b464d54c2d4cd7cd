#include "foundation/notify.h"

#include "foundation/clock.h"

namespace {

constexpr int cDeferredDelayMs = 10;

constinit bool gUserIsSignedIn = false;

tEvent<tGUINotifyEventType>& Listeners()
{
    static tEvent<tGUINotifyEventType> gListeners;
    return gListeners;
}

}  // namespace

tSubscription tGUINotify::AddNotifyEvent(std::function<void(tGUINotifyEventType)> aHandler, const QString& aCaller)
{
    tSubscription lSubscription = Listeners().Subscribe(aHandler, aCaller);
    if (gUserIsSignedIn)
        Guarded(aCaller, [&] { aHandler(tGUINotifyEventType::gnyAfterUserLogin); });
    return lSubscription;
}

void tGUINotify::NotifyAll(tGUINotifyEventType aEvent)
{
    if (aEvent == tGUINotifyEventType::gnyAfterUserLogin)
        gUserIsSignedIn = true;
    else if (aEvent == tGUINotifyEventType::gnyBeforeLogOut)
        ForgetLogin();
    Listeners().Notify(aEvent);
}

void tGUINotify::NotifyAllDeferred(tGUINotifyEventType aEvent)
{
    Clock().Schedule(cDeferredDelayMs, [aEvent] { NotifyAll(aEvent); });
}

void tGUINotify::ForgetLogin()
{
    gUserIsSignedIn = false;
}
