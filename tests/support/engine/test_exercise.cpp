#include "support/engine/test_exercise.h"

#include "library/tones/tone_library.h"
#include "questions/evaluators/identification.h"
#include "questions/generators/question_list.h"
#include "questions/setups/ex_setup_base.h"
#include "support/foundation/test_environment.h"
#include "users/settings/user_settings.h"

void tTestExerciseHost::LessonFinished()
{
    ++LessonsFinished;
    CallIfSet(OnLessonFinished);
}

tTestExercise::tTestExercise(iExerciseHost& aHost, tExerciseID aExerciseID, tExerciseProperties aProperties)
    : tExcBase(aHost, tExcDefine::Create<tVGQuestionList, tAEQuestionList, tExcNonRealTimeFlow>(aExerciseID),
               aProperties)
{
}

std::shared_ptr<tVoiceListQuestion> tTestExercise::CreateVoicelist()
{
    ++VoiceListsCreated;
    auto lList = std::make_shared<tVoiceListQuestion>(true);
    auto lQuestion = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion);
    lList->Add(lQuestion);
    lList->SetSelectedVoice(lQuestion);
    return lList;
}

void tTestExercise::NewQuestion()
{
    ++Questions;
    MakeQuestion();
    tExcBase::NewQuestion();
    SetAnswered(false);
    StartAnswerTimeLimitTimer();
}

void tTestExercise::EvaluateAnswer()
{
    ++Evaluations;
    fStats.QuestionIsNowAnswered(NextResult);
    ShowResult(NextResult);
    SetAnswered(true);
    tExcBase::EvaluateAnswer();
}

void tTestExercise::StopQuestion(bool aStoppedByUser, bool aEndOfPlayback)
{
    ++Stops;
    tExcBase::StopQuestion(aStoppedByUser, aEndOfPlayback);
}

tExerciseWorld::tExerciseWorld(tExerciseSet aExercises) : fOwnsSettings(!gSettings), fOwnsToneLibrary(!gToneLibrary)
{
    if (fOwnsSettings)
        gSettings = std::make_unique<tUserSettings>();
    if (fOwnsToneLibrary)
        gToneLibrary = std::make_unique<tToneLibrary>();
    List = std::make_unique<tExerciseList>(Host, aExercises, [](tExerciseID aID, iExerciseHost& aHost) {
        return tExcBase::Create<tTestExercise>(aHost, aID);
    });
    List->ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { aExercise.SetInstrumentManager(&Manager); };
    List->ExSharedRes().OnQuestionAndScoreChanged = [this] { ++QuestionAndScoreChanges; };
    List->SetOnExcGuiPropertyChanged(
        [this](const tExGuiState&, tExcGuiProperty aProperty) { GuiChanges.push_back(aProperty); });
}

tExerciseWorld::~tExerciseWorld()
{
    List.reset();
    if (fOwnsToneLibrary)
        gToneLibrary.reset();
    if (fOwnsSettings)
        gSettings.reset();
}

tTestExercise& tExerciseWorld::Exercise(tExerciseID aExerciseID)
{
    return dynamic_cast<tTestExercise&>(*List->GetItem(aExerciseID));
}

tTestExercise& tExerciseWorld::StartFreePractice(tExerciseID aExerciseID)
{
    tTestExercise& lExercise = Exercise(aExerciseID);
    lExercise.SetCustomExSetup(tExSetupBase::CreateType(aExerciseID));
    List->SetSelectedIndex(Ord(aExerciseID));
    lExercise.UpdateGUIfromExSetup();
    List->SetSelectedState(tExerciseState::esSelectedActive);
    return lExercise;
}
