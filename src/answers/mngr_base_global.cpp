#include "answers/mngr_base_global.h"

#include "foundation/diagnostics.h"

void tMngrBaseGlobal::EndUpdate()
{
    if (IsInUpdate())
        --fBeginUpdateCount;
    else
        WarnInternal("tMngrBaseGlobal.EndUpdate");
}
