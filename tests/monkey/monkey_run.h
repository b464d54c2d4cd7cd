#pragma once

#include "support/sound/fake_midi.h"

#include <QObject>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

class QAction;
class QWidget;
class tMainForm;

/// Where a widget can be seen and clicked: its parents and the window's edge may cut it.
QRegion ReachableRegion(const QWidget& aWidget);

/// A user who knows nothing of the program: random clicks, drags, wheel turns, keys and MIDI notes on whatever
/// shows, in episodes that each begin on a screen of the caller's choice. Input reaches the program as the
/// platform's does, also inside the event loops of its modal windows.
///
/// A finding ends the run: a report of a problem other than what the user is rightly told, a warning of Qt, or an
/// event loop that no longer answers. It is printed with the seed, the episode, the step and the last actions, so
/// that the run can be replayed.
class tMonkeyRun {
public:
    struct tOptions {
        std::uint32_t Seed = 1;
        int Episodes = 4;
        int StepsPerEpisode = 60;
        /// How long one step may keep the event loop from answering.
        int HangSeconds = 90;
        /// Prints every action as it is done, with the program's state before it.
        bool Verbose = false;
        std::function<QString()> State;
    };
    /// A screen to begin an episode on, and how the program's own commands open it from the home screen. Opening
    /// a window that has an event loop of its own returns when the window closes.
    struct tScreen {
        QString Name;
        std::function<void()> Open;
    };
    /// Chooses the episode's screen with the run's generator.
    using tOpenScreen = std::function<tScreen(std::mt19937& aRandom)>;

    tMonkeyRun(const tOptions& aOptions, tMainForm& aMainWindow, tFakeMidi& aMidi, tOpenScreen aOpenScreen);
    ~tMonkeyRun();
    Q_DISABLE_COPY_MOVE(tMonkeyRun)

    /// Runs every episode, unless a finding or the closing of the main window ends the run first.
    void Run();
    /// Empty when the run found nothing.
    const QString& Finding() const { return fFinding; }
    int StepsDone() const { return fStepsDone; }

private:
    void PostStep(int aDelayMs = 0);
    void Step();
    void Act();
    /// At the end of an episode: closes what a modal loop holds, one window a step.
    void Unwind();
    void BeginEpisode();
    void OpenScreen();

    void Click();
    void Drag();
    void Wheel();
    void PressKey();
    void TypeSomething();
    void PlayMidi();
    void ScriptNextAnswers();
    QWidget* RandomTarget();
    QPoint RandomPoint(const QWidget& aWidget);

    void Note(const QString& aAction);
    void CheckReports();
    void Fail(const QString& aWhat);
    QString Place() const;
    void Watch();

    int Chance(int aCount) { return std::uniform_int_distribution(0, aCount - 1)(fRandom); }
    bool OneIn(int aCount) { return Chance(aCount) == 0; }

    tOptions fOptions;
    tMainForm& fMainWindow;
    tFakeMidi& fMidi;
    tOpenScreen fOpenScreen;
    std::mt19937 fRandom;
    QObject fContext;
    /// Held back from the user until the last episode has ended: a run that ends early finds less.
    QAction* fExit = nullptr;
    std::function<void()> fQuit;

    int fEpisode = 0;
    int fStep = 0;
    int fStepsDone = 0;
    int fUnwindSteps = 0;
    int fWindowsClosed = 0;
    bool fPosted = false;
    bool fFinished = false;
    bool fStalled = false;
    /// The event loop level of each step that is running, the outermost first.
    std::vector<int> fRunning;
    int fBaseLevel = 0;
    std::set<int> fHeldKeys;
    std::deque<QString> fRecent;
    std::size_t fReportsSeen = 0;
    QString fFinding;

    std::atomic<std::int64_t> fLastBeatMs;
    std::atomic<bool> fWatching{true};
    std::thread fWatchdog;
};
