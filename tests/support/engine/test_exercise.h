#pragma once

#include "answers/managers/mngr_base.h"
#include "engine/exercises/exercise_list.h"
#include "support/sound/test_midi.h"
#include "users/settings/user_preferences.h"

#include <QStringList>

/// A manager whose events the test sends.
class tTestManager : public tMngrBase {
public:
    using tMngrBase::NotifyExercise;
};

/// The kernel as an exercise sees it, keeping note of what it is asked.
class tTestExerciseHost : public iExerciseHost {
public:
    void SetWaveRecording(bool aTurnOn, bool /*aAllowChangeExerciseState*/) override
    {
        Calls << (aTurnOn ? QStringLiteral("record") : QStringLiteral("stop recording"));
    }
    void CheckLatencyCompensateInput() override { Calls << QStringLiteral("latency"); }
    void ChangeTempo(int aTempo, int /*aCallingComponent*/) override
    {
        Calls << QStringLiteral("tempo %1").arg(aTempo);
    }
    void LessonFinished() override;
    void CtrlSettingTempForceValue(tControlledSetting /*aSetting*/, bool /*aForceIt*/, bool /*aValue*/) override {}
    tUserPreferences* UserPreferences() override { return HasUser ? &Preferences : nullptr; }

    QStringList Calls;
    int LessonsFinished = 0;
    /// What finishing a lesson does besides counting, as the kernel would pause and reset.
    std::function<void()> OnLessonFinished;
    tUserPreferences Preferences;
    bool HasUser = true;
};

/// An exercise that asks nothing but what the base does: its questions have one note and no generated music, and
/// each answer scores `NextResult`. Exercise 1 unless told otherwise; its generator is that of the question lists.
class tTestExercise : public tExcBase {
public:
    explicit tTestExercise(iExerciseHost& aHost, tExerciseID aExerciseID = tExerciseID::excChordId,
                           tExerciseProperties aProperties = {});

    void NewQuestion() override;
    void RepeatQuestion() override { ++Repeats; }
    void Button2Function() override { ++Button2Presses; }
    void Button3Function() override { EvaluateAnswer(); }
    void AutoNewQuestionTimerTimer() override { NewQuestion(); }
    void EvaluateAnswer() override;
    void StopQuestion(bool aStoppedByUser, bool aEndOfPlayback) override;
    void SetShowAnswer(bool aValue) override { ShowsAnswer = aValue; }

    // What the base keeps to itself
    using tExcBase::AnswerSecondsLeft;
    using tExcBase::fVoiceList;
    using tExcBase::ManagerEvent;
    using tExcBase::ResultCorrectLevel;

    int NextResult = 100;
    int Questions = 0;
    int Repeats = 0;
    int Button2Presses = 0;
    bool ShowsAnswer = false;
    int Evaluations = 0;
    int Stops = 0;
    int VoiceListsCreated = 0;

protected:
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void UpdateInfoText() override {}
};

/// The exercise list with test exercises, a manager for them, a logged-in user's settings and the fake MIDI devices.
/// Its clock starts at noon, so that practice time can be measured.
class tExerciseWorld {
public:
    explicit tExerciseWorld(tExerciseSet aExercises = {tExerciseID::excChordId});
    ~tExerciseWorld();
    Q_DISABLE_COPY_MOVE(tExerciseWorld)

    tTestExercise& Exercise(tExerciseID aExerciseID = tExerciseID::excChordId);
    /// Selects the exercise with the default setup as free practice, and activates it.
    tTestExercise& StartFreePractice(tExerciseID aExerciseID = tExerciseID::excChordId);

    tTestMidi Midi;
    tTestExerciseHost Host;
    tTestManager Manager;
    std::unique_ptr<tExerciseList> List;
    int QuestionAndScoreChanges = 0;
    std::vector<tExcGuiProperty> GuiChanges;

private:
    bool fOwnsSettings;
    bool fOwnsToneLibrary;
};
