#include "answers/inputs/inst_external.h"

#include "foundation/diagnostics.h"

void tInstExternal::DoToneEvent(tToneEventKind aKind, int)
{
    fHeldMs = 0;
    if (aKind == tToneEventKind::tekRelease)
        fAutoInsertTimer.Stop();
    else
        fAutoInsertTimer.Start(cTickMs);
}

void tInstExternal::TimeEventReceived()
{
    fHeldMs += cTickMs;
    if (fHeldMs < fInsertTime)
        return;
    fAutoInsertTimer.Stop();
    Guarded("tInstExternal.TimeEventReceived", [this] { TimeLimitReached(); });
}
