#pragma once

#include "foundation/basic_defs.h"

#include <QByteArray>

class tCustomExSetup;

/// The stream in which a version without presets kept the setups of all exercises, as 6.3, 7.0 or 7.1 wrote it: its
/// header, each setup in that version's form, and the question counts.
QByteArray OldCustomSetupStream(const tCustomExSetup& aSetups, tLessonVersion aVersion);
