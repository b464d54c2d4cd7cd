#include "monkey/monkey_run.h"

#include "foundation/dialogs.h"
#include "screens/main/main_form.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>

namespace {

constexpr int cRecentActions = 24;

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// Qt's warnings while a run is on. Its messages come from any thread.
class tQtWarnings {
public:
    static tQtWarnings& Instance()
    {
        static tQtWarnings& gInstance = *new tQtWarnings;
        return gInstance;
    }

    void Start()
    {
        const std::scoped_lock lLock(fMutex);
        fWarnings.clear();
        fNext = qInstallMessageHandler(&Handle);
    }
    void Stop() { qInstallMessageHandler(fNext); }
    QStringList Take()
    {
        const std::scoped_lock lLock(fMutex);
        return std::exchange(fWarnings, {});
    }

private:
    static void Handle(QtMsgType aType, const QMessageLogContext& aContext, const QString& aText)
    {
        tQtWarnings& lSelf = Instance();
        // The platform's remarks on popups, and the test library's on a click beyond a window, which it drops
        if (aType != QtDebugMsg && aType != QtInfoMsg && !aText.startsWith("This plugin does not support")
            && !aText.contains("occurs outside target window")) {
            const std::scoped_lock lLock(lSelf.fMutex);
            lSelf.fWarnings << aText;
        }
        if (lSelf.fNext)
            lSelf.fNext(aType, aContext, aText);
    }

    std::mutex fMutex;
    QStringList fWarnings;
    QtMessageHandler fNext = nullptr;
};

/// What the user may rightly be told, and what the network answers: none of it is a fault of the program.
const QStringList cFairKinds{"omtAlert", "WARNHTTP"};

bool IsFinding(const tReport& aReport)
{
    return aReport.IsProblem && !cFairKinds.contains(aReport.Kind);
}

/// The test's own check of the reports lets them pass too, until its next settling.
void AllowFairReports()
{
    for (const QString& lKind : cFairKinds)
        AllowReport('[' + lKind + ']');
}

/// The window that takes the keys, once one is active. The off-screen platform may leave the focus on a window
/// that has closed, which no user could type into.
bool HasFocusWindow(QWidget& aMainWindow)
{
    const auto lShown = [] {
        const QWindow* const lFocus = QGuiApplication::focusWindow();
        return lFocus && lFocus->isVisible();
    };
    if (!lShown()) {
        QWidget* const lModal = QApplication::activeModalWidget();
        (lModal ? lModal : &aMainWindow)->activateWindow();
        SettleWidgets();
    }
    return lShown();
}

struct tKeyStroke {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = {};
};

/// What a student's hand falls on. The keys that end the program are left out: a run that ends early finds less.
const std::vector<tKeyStroke>& KeyStrokes()
{
    static const std::vector<tKeyStroke> gKeys = [] {
        std::vector<tKeyStroke> lKeys{
            {Qt::Key_Tab},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Escape},
            {Qt::Key_Return},
            {Qt::Key_Enter},
            {Qt::Key_Space},
            {Qt::Key_Left},
            {Qt::Key_Right},
            {Qt::Key_Up},
            {Qt::Key_Down},
            {Qt::Key_Home},
            {Qt::Key_End},
            {Qt::Key_PageUp},
            {Qt::Key_PageDown},
            {Qt::Key_Delete},
            {Qt::Key_Backspace},
            {Qt::Key_F1},
            {Qt::Key_F2},
            {Qt::Key_F5},
            {Qt::Key_Plus},
            {Qt::Key_Minus},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_S, Qt::ControlModifier},
            {Qt::Key_N, Qt::ControlModifier},
            {Qt::Key_O, Qt::ControlModifier},
        };
        for (int lDigit = Qt::Key_0; lDigit <= Qt::Key_9; ++lDigit)
            for (const Qt::KeyboardModifiers lModifiers :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier),
                  Qt::KeyboardModifiers(Qt::ControlModifier)})
                lKeys.push_back({static_cast<Qt::Key>(lDigit), lModifiers});
        for (int lLetter = Qt::Key_A; lLetter <= Qt::Key_Z; ++lLetter)
            for (const Qt::KeyboardModifiers lModifiers :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                  Qt::KeyboardModifiers(Qt::AltModifier)})
                lKeys.push_back({static_cast<Qt::Key>(lLetter), lModifiers});
        return lKeys;
    }();
    return gKeys;
}

QString KeyName(const tKeyStroke& aStroke)
{
    return QKeySequence(aStroke.Key | aStroke.Modifiers).toString();
}

QString Describe(const QWidget& aWidget)
{
    const QString lName = aWidget.objectName();
    return QString::fromLatin1(aWidget.metaObject()->className()) + (lName.isEmpty() ? QString() : ' ' + lName);
}

QString PointText(QPoint aPoint)
{
    return QString("(%1,%2)").arg(aPoint.x()).arg(aPoint.y());
}

tModalResult ResultOf(tDialogButton aButton)
{
    switch (aButton) {
    case tDialogButton::mbYes: return tModalResult::mrYes;
    case tDialogButton::mbNo: return tModalResult::mrNo;
    case tDialogButton::mbOK: return tModalResult::mrOk;
    case tDialogButton::mbCancel: return tModalResult::mrCancel;
    }
    return tModalResult::mrNone;
}

std::mutex gRecentMutex;  ///< guards the recent actions, which the watchdog prints

}  // namespace

QRegion ReachableRegion(const QWidget& aWidget)
{
    const QWidget& lWindow = *aWidget.window();
    return aWidget.visibleRegion() & QRect(aWidget.mapFrom(&lWindow, QPoint()), lWindow.size());
}

tMonkeyRun::tMonkeyRun(const tOptions& aOptions, tMainForm& aMainWindow, tFakeMidi& aMidi, tOpenScreen aOpenScreen)
    : fOptions(aOptions), fMainWindow(aMainWindow), fMidi(aMidi), fOpenScreen(std::move(aOpenScreen)),
      fRandom(aOptions.Seed), fLastBeatMs(NowMs())
{
    tQtWarnings::Instance().Start();
    AllowFairReports();
    // Leaving the program is the run's last action, from wherever the last episode has got to
    if ((fExit = fMainWindow.MenuAction("MenuItem_Exit")))
        fExit->setVisible(false);
    fWatchdog = std::thread([this, lMain = pthread_self()] {
        Watch();
        if (fWatching)
            pthread_kill(lMain, SIGSEGV);  // the sanitizer then prints where the main thread is stuck
    });
}

tMonkeyRun::~tMonkeyRun()
{
    fWatching = false;
    fWatchdog.join();
    tQtWarnings::Instance().Stop();
}

void tMonkeyRun::Run()
{
    QEventLoop lLoop;
    fBaseLevel = QThread::currentThread()->loopLevel() + 1;
    fQuit = [&lLoop] { lLoop.quit(); };
    PostStep();
    lLoop.exec();
    fQuit = nullptr;
}

void tMonkeyRun::PostStep(int aDelayMs)
{
    if (fStalled || std::exchange(fPosted, true))
        return;
    QTimer::singleShot(aDelayMs, &fContext, [this] { Step(); });
}

void tMonkeyRun::Step()
{
    fPosted = false;
    const int lLevel = QThread::currentThread()->loopLevel();
    // Our own handling of events inside a step is no moment for input; a modal loop that the step opened is. The
    // step comes again until one of them is running.
    if (!fRunning.empty() && lLevel <= fRunning.back()) {
        PostStep(1);
        return;
    }
    fRunning.push_back(lLevel);
    fLastBeatMs = NowMs();
    PostStep();

    const bool lInModal = lLevel > fBaseLevel || QApplication::activeModalWidget() || QApplication::activePopupWidget();
    if (!fFinished && !fMainWindow.isVisible()) {
        Note("the main window has closed: the run ends");
        fFinished = true;
    }
    if (fFinished || fStep >= fOptions.StepsPerEpisode || fEpisode == 0) {
        if (lInModal)
            Unwind();
        else if (!fFinished)
            BeginEpisode();
    } else {
        ++fStep;
        ++fStepsDone;
        Act();
    }
    if (fMainWindow.isVisible()) {
        TestClock().Advance(OneIn(4) ? 0 : std::uniform_int_distribution(1, 120)(fRandom));
        SettleWidgets();
        if (OneIn(2))
            fMainWindow.FinishAnimations();
    }
    CheckReports();

    fRunning.pop_back();
    if (fFinished && !lInModal && lLevel == fBaseLevel) {
        if (fQuit)
            fQuit();
    }
}

void tMonkeyRun::BeginEpisode()
{
    ++fEpisode;
    fStep = 0;
    fUnwindSteps = 0;
    fWindowsClosed = 0;
    if (fEpisode > fOptions.Episodes) {
        fFinished = true;
        if (fExit) {
            fExit->setVisible(true);
            Note("leaves the program through the menu");
            fExit->trigger();
        }
        return;
    }
    for (const int lKey : std::exchange(fHeldKeys, {}))
        fMidi.ReleaseKey(lKey);
    TestDialogs().Shown.clear();
    TestClock().RunPending();
    SettleReports();
    AllowFairReports();
    fReportsSeen = 0;
    OpenScreen();
}

void tMonkeyRun::OpenScreen()
{
    const tScreen lScreen = fOpenScreen(fRandom);
    Note("opens " + lScreen.Name);
    lScreen.Open();
}

void tMonkeyRun::Unwind()
{
    if (++fUnwindSteps > 300) {
        // No step comes any more, so that the watchdog ends the run and shows where the loop waits
        Fail("a modal event loop does not end");
        fStalled = true;
        return;
    }
    if (QWidget* const lPopup = QApplication::activePopupWidget()) {
        Note("closes the pop-up " + Describe(*lPopup));
        lPopup->close();
    } else if (QWidget* const lModal = QApplication::activeModalWidget()) {
        // A window may refuse to close while an edit in it waits for an answer, and points at what is missing:
        // the user then gives the edit up with its own Cancel
        std::vector<QPushButton*> lCancels;
        for (QPushButton* const lCancel : lModal->findChildren<QPushButton*>("Button_Cancel"))
            if (lCancel->isEnabled() && !ReachableRegion(*lCancel).isEmpty())
                lCancels.push_back(lCancel);
        if (fUnwindSteps % 3 == 0 && !lCancels.empty()) {
            QPushButton* const lCancel = lCancels[static_cast<std::size_t>(fUnwindSteps / 3) % lCancels.size()];
            Note("gives up an edit with " + Describe(*lCancel));
            MouseClick(lCancel);
            return;
        }
        Note("closes the window " + Describe(*lModal));
        // A question on leaving gets No, then Yes in turn; a file dialog that Yes may open is cancelled
        if (!qobject_cast<QFileDialog*>(lModal)) {
            TestDialogs().Answers = {++fWindowsClosed % 2 == 0 ? tModalResult::mrYes : tModalResult::mrNo};
        }
        if (auto* const lDialog = qobject_cast<QDialog*>(lModal))
            lDialog->reject();
        else
            lModal->close();
    } else {
        Note("waits for a loop without a window");
        TestClock().Advance(100);
    }
}

void tMonkeyRun::Act()
{
    // Its folders reach beyond the test's home, which the program must not write outside of
    if (auto* const lFiles = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        Note("cancels the file dialog");
        lFiles->reject();
        return;
    }
    const int lDice = Chance(100);
    if (lDice < 44)
        Click();
    else if (lDice < 48)
        Drag();
    else if (lDice < 52)
        Wheel();
    else if (lDice < 76)
        PressKey();
    else if (lDice < 79)
        TypeSomething();
    else if (lDice < 91)
        PlayMidi();
    else if (lDice < 95)
        ScriptNextAnswers();
    else if (lDice < 98 || fRunning.size() > 1 || QApplication::activePopupWidget()
             || QApplication::activeModalWidget()) {
        const int lMs = std::uniform_int_distribution(300, 5000)(fRandom);
        Note(QString("waits %1 ms").arg(lMs));
        TestClock().Advance(lMs);
    } else {
        OpenScreen();
    }
}

QWidget* tMonkeyRun::RandomTarget()
{
    SettleWidgets();
    std::vector<QWidget*> lRoots;
    if (QWidget* const lPopup = QApplication::activePopupWidget(); lPopup && !OneIn(6))
        lRoots = {lPopup};
    else if (QWidget* const lModal = QApplication::activeModalWidget())
        lRoots = {lModal};
    else
        for (QWidget* const lWindow : QApplication::topLevelWidgets())
            if (lWindow->isVisible() && !lWindow->windowFlags().testFlag(Qt::Popup))
                lRoots.push_back(lWindow);
    std::vector<QWidget*> lCandidates;
    for (QWidget* const lRoot : lRoots) {
        lCandidates.push_back(lRoot);
        for (QWidget* const lChild : lRoot->findChildren<QWidget*>())
            if (lChild->isVisible() && !lChild->isWindow() && !ReachableRegion(*lChild).isEmpty())
                lCandidates.push_back(lChild);
    }
    if (lCandidates.empty())
        return nullptr;
    return lCandidates[std::uniform_int_distribution<std::size_t>(0, lCandidates.size() - 1)(fRandom)];
}

QPoint tMonkeyRun::RandomPoint(const QWidget& aWidget)
{
    const QRegion lVisible = ReachableRegion(aWidget);
    const QRect lBounds = lVisible.boundingRect();
    QPoint lPoint;
    if (lBounds.isEmpty())
        return lPoint;
    for (int lTry = 0; lTry < 8; ++lTry) {
        lPoint = {std::uniform_int_distribution(lBounds.left(), lBounds.right())(fRandom),
                  std::uniform_int_distribution(lBounds.top(), lBounds.bottom())(fRandom)};
        if (lVisible.contains(lPoint))
            break;
    }
    return lPoint;
}

void tMonkeyRun::Click()
{
    QWidget* const lTarget = RandomTarget();
    if (!lTarget)
        return;
    const QPoint lPoint = RandomPoint(*lTarget);
    const QString lWhere = Describe(*lTarget) + ' ' + PointText(lPoint);
    const int lKind = Chance(16);
    if (lKind < 2) {
        Note("double-clicks " + lWhere);
        MouseDoubleClick(lTarget, lPoint);
    } else if (lKind < 3) {
        Note("right-clicks " + lWhere);
        MouseClick(lTarget, lPoint, Qt::RightButton);
    } else if (lKind < 4) {
        const Qt::KeyboardModifiers lModifiers = OneIn(2) ? Qt::ControlModifier : Qt::ShiftModifier;
        Note((lModifiers == Qt::ControlModifier ? "ctrl-clicks " : "shift-clicks ") + lWhere);
        MouseClick(lTarget, lPoint, Qt::LeftButton, lModifiers);
    } else {
        Note("clicks " + lWhere);
        MouseClick(lTarget, lPoint);
    }
}

void tMonkeyRun::Drag()
{
    QWidget* const lTarget = RandomTarget();
    if (!lTarget)
        return;
    const QPoint lFrom = RandomPoint(*lTarget);
    // The path stays in the window, where the platform would deliver it
    const QWidget& lWindow = *lTarget->window();
    const QPoint lEnd =
        lTarget->mapTo(&lWindow, lFrom)
        + QPoint(std::uniform_int_distribution(-120, 120)(fRandom), std::uniform_int_distribution(-80, 80)(fRandom));
    const QPoint lTo = lTarget->mapFrom(
        &lWindow, QPoint(std::clamp(lEnd.x(), 0, lWindow.width() - 1), std::clamp(lEnd.y(), 0, lWindow.height() - 1)));
    Note("drags on " + Describe(*lTarget) + ' ' + PointText(lFrom) + " to " + PointText(lTo));
    MouseDrag(lTarget, lFrom, lTo);
}

void tMonkeyRun::Wheel()
{
    QWidget* const lTarget = RandomTarget();
    if (!lTarget)
        return;
    const QPoint lPoint = RandomPoint(*lTarget);
    const int lNotches = std::uniform_int_distribution(-3, 3)(fRandom);
    Note(QString("turns the wheel %1 on ").arg(lNotches) + Describe(*lTarget) + ' ' + PointText(lPoint));
    MouseWheel(lTarget, lNotches, lPoint);
}

void tMonkeyRun::PressKey()
{
    if (!HasFocusWindow(fMainWindow))
        return;
    const auto& lKeys = KeyStrokes();
    const tKeyStroke& lStroke = lKeys[std::uniform_int_distribution<std::size_t>(0, lKeys.size() - 1)(fRandom)];
    const QWidget* const lFocus = QApplication::focusWidget();
    Note("presses " + KeyName(lStroke) + " in " + (lFocus ? Describe(*lFocus) : QString("no widget")));
    KeyClick(lStroke.Key, lStroke.Modifiers);
}

void tMonkeyRun::TypeSomething()
{
    static const QStringList cTexts{"a",    "Tess",   "anna",    "school", "0",
                                    "-1",   "999999", "12.5",    "C#4",    "<b>&amp;</b>",
                                    "%s%d", "x y  z", "'; DROP", "../..",  "MMMMMMMMMMMMMMMMMMMMMMMM"};
    if (!HasFocusWindow(fMainWindow))
        return;
    const QString& lText = cTexts[Chance(static_cast<int>(cTexts.size()))];
    const QWidget* const lFocus = QApplication::focusWidget();
    Note("types \"" + lText + "\" in " + (lFocus ? Describe(*lFocus) : QString("no widget")));
    // A letter may close the window that takes them
    for (const QChar lLetter : lText)
        if (HasFocusWindow(fMainWindow))
            TypeText(lLetter);
}

void tMonkeyRun::PlayMidi()
{
    const int lKind = Chance(20);
    if (lKind == 0) {
        const int lValue = OneIn(2) ? 127 : 0;
        Note(QString("moves the sustain pedal to %1").arg(lValue));
        fMidi.Receive({tMidiCommand::mcControlChange, 0, 64, lValue});
    } else if (lKind == 1) {
        const int lController = Chance(128);
        Note(QString("turns MIDI controller %1").arg(lController));
        fMidi.Receive({tMidiCommand::mcControlChange, Chance(16), lController, Chance(128)});
    } else if (lKind == 2) {
        Note("bends the pitch");
        fMidi.Receive({tMidiCommand::mcPitchBend, 0, Chance(128), Chance(128)});
    } else if (!fHeldKeys.empty() && (fHeldKeys.size() >= 3 || OneIn(2))) {
        auto lKey = fHeldKeys.begin();
        std::advance(lKey, Chance(static_cast<int>(fHeldKeys.size())));
        Note(QString("releases MIDI key %1").arg(*lKey));
        fMidi.ReleaseKey(*lKey);
        fHeldKeys.erase(lKey);
    } else {
        const int lKey = OneIn(8) ? Chance(128) : std::uniform_int_distribution(48, 84)(fRandom);
        const int lVelocity = OneIn(10) ? Chance(128) : std::uniform_int_distribution(40, 110)(fRandom);
        Note(QString("presses MIDI key %1 at %2").arg(lKey).arg(lVelocity));
        fMidi.PressKey(lKey, lVelocity);
        if (lVelocity > 0)
            fHeldKeys.insert(lKey);
    }
    TestClock().RunPending();
}

void tMonkeyRun::ScriptNextAnswers()
{
    // The next question gets one of its own buttons, or is dismissed
    auto& lDialogs = TestDialogs();
    if (lDialogs.Answers.size() < 2) {
        static constexpr tDialogButton cButtons[] = {tDialogButton::mbYes, tDialogButton::mbNo, tDialogButton::mbOK,
                                                     tDialogButton::mbCancel};
        lDialogs.Answers.push_back(ResultOf(cButtons[Chance(4)]));
    }
    if (lDialogs.Inputs.size() < 2)
        lDialogs.Inputs.push_back(OneIn(3) ? QString() : QString("Name %1").arg(Chance(100)));
    Note("will answer the next questions");
}

void tMonkeyRun::Note(const QString& aAction)
{
    const std::scoped_lock lLock(gRecentMutex);
    fRecent.push_back(Place() + ": " + aAction);
    if (fOptions.Verbose)
        std::fprintf(stderr, "%s   [%s]\n", qUtf8Printable(fRecent.back()),
                     qUtf8Printable(fOptions.State ? fOptions.State() : QString()));
    if (fRecent.size() > cRecentActions)
        fRecent.pop_front();
}

void tMonkeyRun::CheckReports()
{
    const std::vector<tReport> lReports = Reports();
    for (std::size_t i = fReportsSeen; i < lReports.size(); ++i)
        if (IsFinding(lReports[i]))
            Fail("reported " + lReports[i].ToString());
    fReportsSeen = lReports.size();
    for (const QString& lWarning : tQtWarnings::Instance().Take())
        Fail("Qt warned: " + lWarning);
}

void tMonkeyRun::Fail(const QString& aWhat)
{
    if (!fFinding.isEmpty())
        return;
    const std::scoped_lock lLock(gRecentMutex);
    fFinding =
        Place() + ": " + aWhat + "\nThe last actions:\n  " + QStringList(fRecent.begin(), fRecent.end()).join("\n  ");
    std::fprintf(stderr, "\nFINDING %s\n", qUtf8Printable(fFinding));
    fFinished = true;
}

QString tMonkeyRun::Place() const
{
    return QString("seed %1, episode %2, step %3").arg(fOptions.Seed).arg(fEpisode).arg(fStep);
}

void tMonkeyRun::Watch()
{
    while (fWatching) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (NowMs() - fLastBeatMs > fOptions.HangSeconds * 1000) {
            const std::scoped_lock lLock(gRecentMutex);
            std::fprintf(stderr, "\nFINDING the event loop has not answered for %d s. The last actions:\n  %s\n",
                         fOptions.HangSeconds,
                         qUtf8Printable(QStringList(fRecent.begin(), fRecent.end()).join("\n  ")));
            return;
        }
    }
}
