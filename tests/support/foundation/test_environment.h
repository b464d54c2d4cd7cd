#pragma once

#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/headless_progress.h"
#include "support/foundation/simulated_clock.h"

#include <QString>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Every test runs in a world of its own, with no fixture needed: an empty home folder and empty settings, a simulated
// clock, the same random seed, the English program strings, the locale en_US in UTC, and scripted dialogs.
// `gPath` points to an empty data folder and to the built program folder, and `gAssetContainer` is loaded.
// It fails when a warning, an alert or an exception is reported that it did not announce.

/// Waits for a condition about another process, which no simulated clock drives.
bool WaitForProcess(const std::function<bool()>& aCondition, int aTimeoutMs);

/// The running test's clock: `TestClock().Advance(100)`.
tSimulatedClock& TestClock();

/// A path in the running test's own temporary folder; without a name, that folder with a closing "/".
QString TestPath(const QString& aName = {});

/// Announces that a report containing this, in its kind, text or hint, must come before the test ends.
/// It may come any number of times.
void ExpectReport(const QString& aFragment);
/// Tolerates such reports. An empty fragment tolerates all.
void AllowReport(const QString& aFragment = {});
/// The log of the running test.
std::vector<tReport> Reports();
/// How many of its reports contain this.
int ReportCount(const QString& aFragment);
/// Checks the reports now, as the end of the test would, and forgets them and the announcements.
void SettleReports();

/// What the user was shown, and what the user will answer.
struct tScriptedDialogs {
    /// Messages and questions. A queued message arrives with `TestClock().RunPending()`.
    std::vector<tDialogRequest> Shown;
    /// Taken in turn by the dialogs that offer a choice; when there is none left, the dialog is dismissed.
    /// A dialog that does not block answers on the next `TestClock().RunPending()`.
    std::deque<tModalResult> Answers;
    /// The same for input queries.
    std::deque<QString> Inputs;
    struct tInputShown {
        QString Caption;
        QString Default;
        QString Hint;
    };
    /// The input queries, each with the text it proposed and the grey hint of its empty field.
    std::vector<tInputShown> InputsShown;
    /// The documents and links that were handed to the desktop, as encoded URLs.
    QStringList Opened;
    tHeadlessProgress Progress;
};
tScriptedDialogs& TestDialogs();

/// Makes the above true for all tests of the program. For `main()`, once the application object exists.
void InstallTestEnvironment();
/// For `main()`, before the application object is created.
void PrepareTestProcess();

// GoogleTest prints these in failures.
void PrintTo(const QString& aText, std::ostream* aStream);
void PrintTo(const QByteArray& aBytes, std::ostream* aStream);
