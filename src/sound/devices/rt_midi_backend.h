#pragma once

#include "sound/midi/midi_backend.h"

#include <QStringList>

/// The system's MIDI ports through RtMidi, on ALSA or else JACK, and the FluidSynth synthesizer.
std::unique_ptr<iMidiBackend> CreateRtMidiBackend();

/// The ports worth offering among those that the system names; `Index` is the place in aSystemNames.
/// The program's own are left out, the silent loop comes last, and no name holds a number that a replug changes.
tMidiDeviceInfoList UsableMidiPorts(const QStringList& aSystemNames);
