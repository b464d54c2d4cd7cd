#pragma once

#include <QString>

class tExSetupBase;

/// Applies one line of a readable setup:
///
///     tones  Minor 3rd | Major 3rd       the intervals, chords, scales or progressions to ask, by their English names
///     meter  3/4                         the meter of a generated rhythm
///     notes  Quarter | Eighth            its plain note values
///     QuestionCount  10                  any setting by its id without "ecs": a number, or on / off
///
/// Throws `eError` for a key, name or value that the setup does not take. Needs the tone library and the language.
void ApplySetupSetting(tExSetupBase& aSetup, const QString& aKey, const QString& aValue);
