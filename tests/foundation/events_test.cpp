#include "foundation/events.h"
#include "foundation/notify.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tGUINotifyEventType;
using testing::ElementsAre;

TEST(Event, ListenersMayComeAndGoDuringANotification)
{
    tEvent<int> lEvent;
    QString lCalls;
    tSubscription lFirst, lSecond, lLate;
    lFirst = lEvent.Subscribe([&](int aRound) {
        lFirst.Reset();
        lSecond.Reset();
        lLate = lEvent.Subscribe([&](int aLateRound) { lCalls += OSFormat("late%d ", aLateRound); });
        lCalls += OSFormat("first%d ", aRound);
    });
    lSecond = lEvent.Subscribe([&](int) { lCalls += "second "; });
    const tSubscription lThird = lEvent.Subscribe([&](int aRound) { lCalls += OSFormat("third%d ", aRound); });

    lEvent.Notify(1);
    lEvent.Notify(2);
    EXPECT_EQ(lCalls, "first1 third1 third2 late2 ");
}

TEST(Event, AListenerMayThrowOrDestroyTheEvent)
{
    ExpectReport("tStaff.Create | Broken");
    auto lEvent = std::make_unique<tEvent<>>();
    const tSubscription lThrows = lEvent->Subscribe([] { throw eError("Broken"); }, "tStaff.Create");
    const tSubscription lDestroys = lEvent->Subscribe([&] { lEvent.reset(); });
    const tSubscription lTooLate = lEvent->Subscribe([] { ADD_FAILURE(); });
    lEvent->Notify();
    EXPECT_FALSE(lEvent);
    EXPECT_FALSE(lTooLate.IsActive());
}

TEST(GUINotify, ALateListenerLearnsOfTheLoginOnlyWhileItLasts)
{
    std::vector<tGUINotifyEventType> lEvents;
    const auto lListen = [&] {
        return tGUINotify::AddNotifyEvent([&](tGUINotifyEventType aEvent) { lEvents.push_back(aEvent); }, "test");
    };
    tGUINotify::NotifyAll(gnyAfterUserLogin);
    lListen().Reset();
    tGUINotify::NotifyAll(gnyBeforeLogOut);
    const tSubscription lSubscription = lListen();
    tGUINotify::NotifyAllDeferred(gnyPreferencesChanged);
    TestClock().Advance(9);
    EXPECT_THAT(lEvents, ElementsAre(gnyAfterUserLogin));
    TestClock().Advance(1);
    EXPECT_THAT(lEvents, ElementsAre(gnyAfterUserLogin, gnyPreferencesChanged));
}
