#pragma once

#include "foundation/diagnostics.h"

#include <QString>

#include <functional>

/// For programs that run the program's own code without a test around it, such as the fuzz targets and the helpers
/// of tests that kill a process: once, an application object, a simulated clock, the seed of the tests, the English
/// program strings and a home folder. Dialogs are dismissed at once, and every report goes to the sink.
void StartHeadlessProgram(const QString& aHome, std::function<void(const tReport&)> aLogSink);
