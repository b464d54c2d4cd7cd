#pragma once

#include "library/tones/tone_library.h"

/// Makes a new library the current one for as long as it lives.
class tScopedToneLibrary {
public:
    tScopedToneLibrary() : fPrevious(std::exchange(gToneLibrary, std::make_unique<tToneLibrary>())) {}
    ~tScopedToneLibrary() { gToneLibrary = std::move(fPrevious); }
    Q_DISABLE_COPY_MOVE(tScopedToneLibrary)

private:
    std::unique_ptr<tToneLibrary> fPrevious;
};
