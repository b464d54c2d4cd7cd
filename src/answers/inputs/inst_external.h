#pragma once

#include "answers/inst_core.h"
#include "foundation/deferred.h"

/// An instrument that is played outside the screen. It has no button to release, so a tone counts as entered when it
/// has been held for `InsertTime`.
class tInstExternal : public tInstCore {
public:
    /// The hold time is counted in steps of this length.
    static constexpr int cTickMs = 100;

    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool aValue) { fEnabled = aValue; }
    /// In milliseconds.
    int InsertTime() const { return fInsertTime; }
    void SetInsertTime(int aValue) { fInsertTime = aValue; }

protected:
    enum class tToneEventKind { tekStart, tekRelease, tekChange };

    using tInstCore::tInstCore;

    /// A release ends the counting of the hold time; anything else begins it anew.
    virtual void DoToneEvent(tToneEventKind aKind, int aTone);
    virtual void TimeLimitReached() = 0;

private:
    void TimeEventReceived();

    int fInsertTime = 2000;
    int fHeldMs = 0;
    bool fEnabled = true;
    tTimer fAutoInsertTimer{[this] { TimeEventReceived(); }};
};
