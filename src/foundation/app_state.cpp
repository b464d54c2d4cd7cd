#include "foundation/app_state.h"

#include "foundation/clock.h"
#include "foundation/diagnostics.h"

#include <QScopedValueRollback>
#include <QStringList>

namespace {

struct tReceivers {
    tAppStateSink Sink;
    tEnumArray<tStateContext, std::function<QString()>> Providers;
};

/// Never destroyed: destructors may report until the process is gone.
tReceivers& Receivers()
{
    static tReceivers& gReceivers = *new tReceivers;
    return gReceivers;
}

void Deliver(tAppStateChanged aState, tAppStateInfo::tMessageInfo aMessage)
{
    static bool gDelivering = false;
    const tAppStateSink lSink = Receivers().Sink;
    if (!lSink || gDelivering)
        return;

    const QScopedValueRollback lDelivering(gDelivering, true);
    aMessage.ContextScreen = GetStateContextTexts({tStateContext::scScreen});
    aMessage.ContextLesson = GetStateContextTexts({tStateContext::scLesson});
    GuardedInternal("ReportAppStateMessage", [&] { lSink(aState, tAppStateInfo::AppStateMessage(aMessage)); });
}

}  // namespace

void SetAppStateSink(tAppStateSink aSink)
{
    Receivers().Sink = std::move(aSink);
}

void ReportAppStateMessage(tAppStateChanged aState, tAppStateInfo::tMessageInfo aMessage)
{
    if (IsMainThread())
        Deliver(aState, std::move(aMessage));
    else
        Clock().Schedule(0, [aState, aMessage] { Deliver(aState, aMessage); });
}

void SetStateContextProvider(tStateContext aSlot, std::function<QString()> aProvider)
{
    Receivers().Providers[aSlot] = std::move(aProvider);
}

QString GetStateContextTexts(tEnumSet<tStateContext> aSlots)
{
    QStringList lTexts;
    for (const tStateContext lSlot : aSlots) {
        if (const auto lProvider = Receivers().Providers[lSlot])
            lTexts << GuardedInternal("GetStateContextTexts", lProvider).value_or(QString());
    }
    lTexts.removeAll(QString());
    return lTexts.join(';');
}
