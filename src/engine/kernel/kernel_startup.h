#pragma once

#include "engine/kernel/kel_kernel.h"

class iAudioBackend;
class iMidiBackend;
struct tAnalyticsSources;

/// The devices that the run is given: the real ones, or fakes.
struct tKernelDevices {
    iMidiBackend* Midi = nullptr;
    iAudioBackend* Audio = nullptr;
};

/// Created by `ProjectfileBeforeCreate`, freed by `ProjectfileAfterRun`.
extern constinit std::unique_ptr<tKelKernel> gKelKernel;

/// What the program's use statistics ask of the run: its client id, the desktop and the two playing outputs.
tAnalyticsSources KernelAnalyticsSources();

// The run, in this order. A step that fails is reported, and those that need what it would have made are skipped.

/// The process-wide services and the kernel. Always true: a failure still leaves a kernel for the screens.
bool ProjectfileBeforeCreate(iAppHost& aAppHost, const tKernelDevices& aDevices, const tExerciseFactory& aFactory);
/// The user's files, the language, the client id and the log-in; once the exercise screen exists.
void ProjectFileAfterCreate();
/// The main window is closing; the user has been logged out.
void ProjectfilePrepareShutdown();
/// Frees what the two first procedures made.
void ProjectfileAfterRun();
/// The run is being ended from inside its message loop, with the windows and the devices still alive (the display
/// went away): logs the user out without asking anything or waiting for the cloud, so that the results and the user
/// are saved, and stops the devices. The process must then end without `ProjectfileAfterRun`.
void ProjectfileAbandonRun();
