#include "engine/exercises/base/shared_resources.h"

#include "foundation/diagnostics.h"

void tSharedTimer::SetEnabled(bool aValue)
{
    if (!aValue)
        fTimer.Stop();
    else if (!fTimer.IsRunning())
        fTimer.Start(fIntervalMs);
}

void tSharedTimer::SetInterval(int aIntervalMs)
{
    if (aIntervalMs == fIntervalMs)
        return;
    fIntervalMs = aIntervalMs;
    if (fTimer.IsRunning())
        fTimer.Start(fIntervalMs);
}

void tExerciseSharedRessources::StopQuestionTimers()
{
    AutoNewQuestionTimer.SetEnabled(false);
    AutoRepeatQuestionTimer.SetEnabled(false);
    AnswerTimeLimitTimer.SetEnabled(false);
}

bool tExSharedRessourceHost::CheckAssigned(const char* aOperation) const
{
    if (!fSharedRessource)
        WarnInternal("tExSharedRessourceHost.%s: SharedRessources not assigned", QString::fromLatin1(aOperation));
    return fSharedRessource != nullptr;
}

bool tExSharedRessourceHost::AutoNewQuestionTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AutoNewQuestionTimer.Enabled();
}

void tExSharedRessourceHost::SetAutoNewQuestionTimerEnabled(bool aValue)
{
    if (CheckAssigned("SetAutoNewQuestionTimerEnabled"))
        fSharedRessource->AutoNewQuestionTimer.SetEnabled(aValue);
}

bool tExSharedRessourceHost::AutoRepeatQuestionTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AutoRepeatQuestionTimer.Enabled();
}

void tExSharedRessourceHost::SetAutoRepeatQuestionTimerEnabled(bool aValue)
{
    if (CheckAssigned("SetAutoRepeatQuestionTimerEnabled"))
        fSharedRessource->AutoRepeatQuestionTimer.SetEnabled(aValue);
}

bool tExSharedRessourceHost::AnswerTimeLimitTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AnswerTimeLimitTimer.Enabled();
}

void tExSharedRessourceHost::SetAnswerTimeLimitTimerEnabled(bool aValue)
{
    if (CheckAssigned("SetAnswerTimeLimitTimerEnabled"))
        fSharedRessource->AnswerTimeLimitTimer.SetEnabled(aValue);
}

void tExSharedRessourceHost::QuestionAndScoreChanged() const
{
    if (!fSharedRessource || !fSharedRessource->OnQuestionAndScoreChanged) {
        WarnInternal("tExSharedRessourceHost.QuestionAndScoreChanged: SharedRessources not assigned");
        return;
    }
    fSharedRessource->OnQuestionAndScoreChanged();
}
