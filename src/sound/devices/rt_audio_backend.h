#pragma once

#include "sound/audio/audio_backend.h"

#include <memory>

/// The system's real audio devices: those of PulseAudio, or else those of ALSA. With neither it lists none.
std::unique_ptr<iAudioBackend> CreateRtAudioBackend();
