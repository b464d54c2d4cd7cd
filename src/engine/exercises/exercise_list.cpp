#include "engine/exercises/exercise_list.h"

#include "answers/managers/mngr_base.h"
#include "foundation/prog_str.h"

namespace {

/// Practice time stops after a minute without activity.
constexpr int cIdleLimitMs = 60000;

}  // namespace

tExerciseList::tExerciseList(iExerciseHost& aHost, tExerciseSet aExerciseSet, const tExerciseFactory& aFactory)
    : fHost(aHost)
{
    for (const tExerciseID lID : cAllExercises) {
        if (aExerciseSet.Contains(lID))
            fItems[lID] = aFactory(lID, aHost);
    }
    fExSharedRes.UserActivityTimer.SetOnTimer([this] { OnUserActivityTimer(); });
    fExSharedRes.AutoNewQuestionTimer.SetOnTimer([this] { OnAutoNewQuestionTimer(); });
}

tExerciseList::~tExerciseList()
{
    // The timers' handlers name the exercises, which go first.
    for (tSharedTimer* lTimer : {&fExSharedRes.UserActivityTimer, &fExSharedRes.AutoNewQuestionTimer,
                                 &fExSharedRes.AutoRepeatQuestionTimer, &fExSharedRes.AnswerTimeLimitTimer}) {
        lTimer->SetEnabled(false);
        lTimer->SetOnTimer({});
    }
    for (auto& lExercise : fItems) {
        if (lExercise)
            lExercise->SetSharedRessources(nullptr);
    }
}

std::vector<tExcBase*> tExerciseList::Items() const
{
    std::vector<tExcBase*> lItems;
    for (const auto& lExercise : fItems) {
        if (lExercise)
            lItems.push_back(lExercise.get());
    }
    return lItems;
}

tExerciseID tExerciseList::SelectedExID() const
{
    return fSelectedExercise ? fSelectedExercise->ExerciseID() : tExerciseID::excNone;
}

tExerciseState tExerciseList::SelectedState() const
{
    return fSelectedExercise ? fSelectedExercise->ExerciseState() : tExerciseState::esNotSelected;
}

void tExerciseList::SetSelectedIndex(int aIndex)
{
    if (aIndex < cNeverSelected || aIndex > cExerciseCount)
        FailAssertion("SelectedIndex out of range");
    if (aIndex == fSelectedIndex)
        return;
    Deselect();
    fSelectedIndex = aIndex;
    fSelectedExercise = aIndex > 0 ? fItems[static_cast<tExerciseID>(aIndex)].get() : nullptr;
    if (!fSelectedExercise)
        return;
    // Only the selected exercise has the shared timers, and reaches the screen.
    fSelectedExercise->SetSharedRessources(&fExSharedRes);
    fSelectedExercise->GUIState().SetOnPropertyChanged(fOnExcGuiPropertyChanged);
    SetSelectedState(tExerciseState::esSelectedPaused);
}

void tExerciseList::Deselect()
{
    if (!fSelectedExercise)
        return;
    if (fSelectedExercise->IsActive())
        SetSelectedState(tExerciseState::esSelectedPaused);
    SetSelectedState(tExerciseState::esNotSelected);
    fSelectedExercise->SetSharedRessources(nullptr);
    fSelectedExercise->GUIState().SetOnPropertyChanged({});
}

void tExerciseList::SetSelectedState(tExerciseState aState)
{
    if (!fSelectedExercise) {
        WarnInternal("tExerciseList.SetSelectedState: Selected not assigned");
        return;
    }
    tExcBase& lExercise = *fSelectedExercise;
    const tExerciseState lBefore = lExercise.ExerciseState();
    lExercise.SetExerciseState(aState);
    if (aState != lBefore)
        CallIfSet(fOnExerciseStateChanged, lExercise);
}

void tExerciseList::SetSelectedPaused(bool aPaused)
{
    if (fSelectedExercise)
        SetSelectedState(aPaused ? tExerciseState::esSelectedPaused : tExerciseState::esSelectedActive);
}

void tExerciseList::ResetExercises()
{
    for (tExcBase* lExercise : Items())
        lExercise->ResetExercise();
}

void tExerciseList::ClearLessons()
{
    for (tExcBase* lExercise : Items()) {
        lExercise->SetExampleMode(false);
        lExercise->SetLesson(nullptr);
    }
}

void tExerciseList::SetOnExcGuiPropertyChanged(tOnExcGuiPropertyChanged aHandler)
{
    fOnExcGuiPropertyChanged = std::move(aHandler);
    if (fSelectedExercise)
        fSelectedExercise->GUIState().SetOnPropertyChanged(fOnExcGuiPropertyChanged);
}

// What the student does

void tExerciseList::Action_CtrlBtnExecute(int aButtonIndex)
{
    if (!fSelectedExercise) {
        WarnInternal("tExerciseList.Action_CtrlBtnExecute: No Active exercise");
        return;
    }
    if (fCtrlBtnInProgress)
        return;
    fCtrlBtnInProgress = true;
    const QString lContext = OSFormat("tExerciseList.Action_CtrlBtnExecute: lButtonIndex:%d", aButtonIndex);
    tExcBase& lExercise = *fSelectedExercise;
    Guarded(lContext, [&] {
        if (lExercise.IsActive())
            PressButton(lExercise, aButtonIndex);
        else
            OSShowMessageStr(tOSMessageType::omtGeneral, OSFormat("%s is paused", lExercise.ExerciseTitle()));
    });
    fCtrlBtnInProgress = false;
}

void tExerciseList::PressButton(tExcBase& aExercise, int aButtonIndex)
{
    switch (aButtonIndex) {
    case 0:
        if (aExercise.LastQuestionIsAnswered())
            fHost.LessonFinished();
        else
            aExercise.NewQuestion();
        break;
    case 1: aExercise.RepeatQuestion(); break;
    case 2: aExercise.Button2Function(); break;
    case 3: aExercise.Button3Function(); break;
    case cCtrlBtnStopTag: aExercise.StopQuestion(true, false); break;
    default: break;
    }
    // A press is activity even when it finished the lesson; but a finished lesson is no longer timed.
    if (aExercise.IsActive())
        aExercise.UserShowedActivity();
    else if (tExerciseSharedRessources* lShared = aExercise.SharedRessources())
        lShared->ResetActivityTimer();
}

tExcBase* tExerciseList::ActiveWith(tExerciseProperty aProperty) const
{
    if (fSelectedExercise && fSelectedExercise->IsActive() && fSelectedExercise->ExerciseProperty(aProperty))
        return fSelectedExercise;
    return nullptr;
}

void tExerciseList::Action_PlayTonicExecute()
{
    if (tExcBase* lExercise = ActiveWith(tExerciseProperty::epCanPlayTonic))
        Guarded("tExerciseList.Action_PlayTonicExecute", [&] { lExercise->DoPlayTonic(); });
}

void tExerciseList::Action_UndoExecute()
{
    if (tExcBase* lExercise = ActiveWith(tExerciseProperty::epCanUndo); lExercise && lExercise->InstrumentManager())
        Guarded("tExerciseList.Action_UndoExecute", [&] { lExercise->InstrumentManager()->DoUndo(); });
}

// The shared timers

void tExerciseList::OnAutoNewQuestionTimer()
{
    fExSharedRes.AutoNewQuestionTimer.SetEnabled(false);
    Guarded("tExerciseList.OnAutoNewQuestionTimer", [&] {
        // A paused or left exercise asks nothing more.
        if (!fSelectedExercise || !fSelectedExercise->IsActive())
            return;
        if (fSelectedExercise->LastQuestionIsAnswered())
            fHost.LessonFinished();
        else
            fSelectedExercise->AutoNewQuestionTimerTimer();
    });
}

void tExerciseList::OnUserActivityTimer()
{
    tSharedTimer& lTimer = fExSharedRes.UserActivityTimer;
    lTimer.Tag += lTimer.Interval();
    if (lTimer.Tag < cIdleLimitMs)
        return;
    if (fSelectedExercise)
        fSelectedExercise->TimeStop();
    else
        lTimer.SetEnabled(false);
}
