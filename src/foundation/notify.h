#pragma once

#include "foundation/events.h"

#include <QString>

#include <functional>

enum class tGUINotifyEventType {
    gnyAfterUserLogin,
    gnyPreferencesChanged,
    gnyBeforeLogOut,
    gnyAssignmentsUpdated,
    gnyUpdateOrganizedResults,
    gnyAudioDevicesChanged,
    gnyRecordingStateChanged
};

/// Program-wide notifications, on the main thread.
class tGUINotify {
public:
    tGUINotify() = delete;

    /// While a user is signed in, a new handler gets `gnyAfterUserLogin` at once.
    static tSubscription AddNotifyEvent(std::function<void(tGUINotifyEventType)> aHandler, const QString& aCaller);
    static void NotifyAll(tGUINotifyEventType aEvent);
    /// `NotifyAll` 10 ms later. From any thread.
    static void NotifyAllDeferred(tGUINotifyEventType aEvent);

    /// Forgets that a user is signed in, without telling anybody.
    static void ForgetLogin();
};
