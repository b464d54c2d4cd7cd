#pragma once

#include "music/theory/tones_naming.h"

/// Chooses a naming for as long as it lives.
class tScopedToneNaming {
public:
    explicit tScopedToneNaming(tToneNamingFileV6 aNaming) { gTonesNaming.SetCurrentToneNaming(aNaming); }
    tScopedToneNaming(const tScopedToneNaming&) = delete;
    tScopedToneNaming& operator=(const tScopedToneNaming&) = delete;
    ~tScopedToneNaming() { gTonesNaming.SetCurrentToneNaming(fBefore); }

private:
    tToneNamingFileV6 fBefore = gTonesNaming.CurrentToneNaming();
};
