#pragma once

#include "foundation/diagnostics.h"

#include <functional>
#include <memory>
#include <vector>

/// Keeps a handler subscribed. Hold it as a member, so that the handler ends with its owner.
/// It may outlive the event, and may be ended from within any handler.
class [[nodiscard]] tSubscription {
public:
    tSubscription() = default;
    explicit tSubscription(std::shared_ptr<bool> aActive) : fActive(std::move(aActive)) {}
    tSubscription(tSubscription&&) = default;
    tSubscription& operator=(tSubscription&& aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            fActive = std::move(aOther.fActive);
        }
        return *this;
    }
    ~tSubscription() { Reset(); }

    bool IsActive() const { return fActive && *fActive; }
    void Reset()
    {
        if (fActive)
            *fActive = false;
        fActive.reset();
    }

private:
    std::shared_ptr<bool> fActive;
};

/// A notification with any number of listeners, on one thread. For a single listener that is the owner of the
/// sender, a plain `std::function` is enough.
template <class... A>
class tEvent {
public:
    using tHandler = std::function<void(A...)>;

    tEvent() = default;
    tEvent(const tEvent&) = delete;
    tEvent& operator=(const tEvent&) = delete;
    ~tEvent()
    {
        for (const auto& lEntry : fListeners) {
            if (const auto lListener = lEntry.lock())
                lListener->Active = false;
        }
    }

    /// `aContext` names the listener when its handler throws.
    tSubscription Subscribe(tHandler aHandler, QString aContext = QStringLiteral("tEvent.Notify"))
    {
        std::erase_if(fListeners, [](const auto& aEntry) { return aEntry.expired(); });
        const auto lListener = std::make_shared<tListener>(tListener{std::move(aHandler), std::move(aContext)});
        fListeners.push_back(lListener);
        return tSubscription({lListener, &lListener->Active});
    }

    /// Calls the listeners in the order in which they subscribed; one that throws is reported and the next is served.
    /// Those that subscribe meanwhile wait for the next notification. A handler may destroy the event.
    void Notify(A... aArguments) const
    {
        const auto lListeners = fListeners;
        for (const auto& lEntry : lListeners) {
            if (const auto lListener = lEntry.lock(); lListener && lListener->Active)
                Guarded(lListener->Context, [&] { lListener->Handler(aArguments...); });
        }
    }

private:
    struct tListener {
        tHandler Handler;
        QString Context;
        bool Active = true;
    };

    std::vector<std::weak_ptr<tListener>> fListeners;
};

/// Calls a callback when one is set.
template <class... P, class... A>
void CallIfSet(const std::function<void(P...)>& aCallback, A&&... aArguments)
{
    if (aCallback)
        aCallback(std::forward<A>(aArguments)...);
}
