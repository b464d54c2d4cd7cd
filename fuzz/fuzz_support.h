#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

/// Sets up, once, what a reader expects of the running program: an application object, a simulated clock, the
/// English program strings, an empty data folder, and a log that takes every report in silence. Dialogs are
/// dismissed at once. Each later call moves the clock on by a second, to run what the input before queued.
void PrepareFuzzWorld();

/// From now on a failed check of the program's own (an assertion that throws) ends the run as a finding. For the
/// readers that refuse damaged input with a stream error and never with such a check.
void CountFailedChecksAsFindings();

/// The input as bytes; the data is copied.
QByteArray FuzzBytes(const std::uint8_t* aData, std::size_t aSize);

/// An input whose first byte chooses the form in which the target reads the rest.
struct tFormedInput {
    std::uint8_t Form;
    QByteArray Bytes;
};
/// None for an empty input.
std::optional<tFormedInput> SplitForm(const std::uint8_t* aData, std::size_t aSize);

/// A file in the fuzz world's own folder that holds the input, for readers that take a path.
QString FuzzFile(const QString& aName, const QByteArray& aBytes);

/// Puts the input where the program keeps such a file, in place of what is there.
void PutFuzzFile(const QString& aPath, const QByteArray& aBytes);

/// What a file holds now; empty when there is none.
QByteArray FileContent(const QString& aPath);
