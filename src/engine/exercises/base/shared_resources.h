#pragma once

#include "foundation/basic_defs.h"
#include "foundation/deferred.h"

class tExcBase;

/// A repeating timer whose interval and switch are set by different hands.
class tSharedTimer {
public:
    explicit tSharedTimer(int aIntervalMs) : fIntervalMs(aIntervalMs) {}

    bool Enabled() const { return fTimer.IsRunning(); }
    /// Enabling a running timer does not restart it.
    void SetEnabled(bool aValue);
    int Interval() const { return fIntervalMs; }
    /// Another interval restarts a running timer.
    void SetInterval(int aIntervalMs);
    void SetOnTimer(tProc aOnTimer) { fTimer.SetOnTimer(std::move(aOnTimer)); }

    /// A count that the timer's users keep with it.
    int Tag = 0;

private:
    tTimer fTimer;
    int fIntervalMs;
};

/// The timers and events that all exercises share. The exercise list owns them and lends them to the selected one.
class tExerciseSharedRessources {
public:
    /// The student has just done something.
    void ResetActivityTimer() { UserActivityTimer.Tag = 0; }
    /// Stops the three timers that ask, repeat or evaluate a question.
    void StopQuestionTimers();

    /// Runs while practice time is measured. Its tag is the milliseconds since the student last did something.
    tSharedTimer UserActivityTimer{5000};
    /// Its handler stops it.
    tSharedTimer AutoNewQuestionTimer{1000};
    tSharedTimer AutoRepeatQuestionTimer{55};
    /// Its tag is the seconds that are left.
    tSharedTimer AnswerTimeLimitTimer{1000};

    tNotifyEvent OnQuestionAndScoreChanged;
    /// Must call `SetInstrumentManager` with the manager that the exercise wants.
    std::function<void(tExcBase& aExercise)> OnAssignManager;
};

/// An exercise's access to the shared resources. Without them the timers read as stopped, and switching one only warns.
class tExSharedRessourceHost {
public:
    /// Null while the exercise is not selected.
    tExerciseSharedRessources* SharedRessource() const { return fSharedRessource; }
    void SetSharedRessource(tExerciseSharedRessources* aSharedRessource) { fSharedRessource = aSharedRessource; }

    bool AutoNewQuestionTimerEnabled() const;
    void SetAutoNewQuestionTimerEnabled(bool aValue);
    bool AutoRepeatQuestionTimerEnabled() const;
    void SetAutoRepeatQuestionTimerEnabled(bool aValue);
    bool AnswerTimeLimitTimerEnabled() const;
    void SetAnswerTimeLimitTimerEnabled(bool aValue);

    void QuestionAndScoreChanged() const;

private:
    bool CheckAssigned(const char* aOperation) const;

    tExerciseSharedRessources* fSharedRessource = nullptr;
};
