#pragma once

#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_factory.h"

using tExerciseStateEvent = std::function<void(tExcBase& aExercise)>;

/// Owns the exercises and knows which one is selected. Only that one has the shared timers and reaches the screen.
class tExerciseList {
public:
    static constexpr int cNeverSelected = -1;

    explicit tExerciseList(iExerciseHost& aHost, tExerciseSet aExerciseSet = cAllExercises,
                           const tExerciseFactory& aFactory = CreateExercise);
    Q_DISABLE_COPY_MOVE(tExerciseList)
    ~tExerciseList();

    /// Null for `excNone`, and for an exercise outside the set. Throws for a value that is no id.
    tExcBase* GetItem(tExerciseID aExerciseID) const { return fItems[aExerciseID].get(); }
    /// The exercises that exist, in the order of their ids.
    std::vector<tExcBase*> Items() const;
    tExerciseSharedRessources& ExSharedRes() { return fExSharedRes; }

    /// Null at home.
    tExcBase* Selected() const { return fSelectedExercise; }
    tExerciseID SelectedExID() const;
    /// An exercise's id, 0 at home, or `cNeverSelected`.
    int SelectedIndex() const { return fSelectedIndex; }
    /// Deselects the old exercise, and leaves the new one paused. Throws for any other number.
    void SetSelectedIndex(int aIndex);
    tExerciseState SelectedState() const;
    /// Warns when none is selected.
    void SetSelectedState(tExerciseState aState);
    void SetSelectedPaused(bool aPaused);

    void ResetExercises();
    /// Takes every exercise out of its lesson, and out of example mode.
    void ClearLessons();

    /// Called after the selected exercise has changed its state.
    void SetOnExerciseStateChanged(tExerciseStateEvent aHandler) { fOnExerciseStateChanged = std::move(aHandler); }
    /// Follows the GUI state of whichever exercise is selected.
    void SetOnExcGuiPropertyChanged(tOnExcGuiPropertyChanged aHandler);

    // What the student does on the exercise screen.
    /// A control button from 0 to 3, or `cCtrlBtnStopTag`. Whether it is enabled is the caller's concern. A press that
    /// comes while another is being handled is dropped.
    void Action_CtrlBtnExecute(int aButtonIndex);
    void Action_PlayTonicExecute();
    void Action_UndoExecute();

private:
    void Deselect();
    void PressButton(tExcBase& aExercise, int aButtonIndex);
    tExcBase* ActiveWith(tExerciseProperty aProperty) const;
    void OnAutoNewQuestionTimer();
    void OnUserActivityTimer();

    iExerciseHost& fHost;
    tExerciseSharedRessources fExSharedRes;
    tEnumArray<tExerciseID, std::unique_ptr<tExcBase>> fItems;
    tExcBase* fSelectedExercise = nullptr;
    int fSelectedIndex = cNeverSelected;
    bool fCtrlBtnInProgress = false;
    tExerciseStateEvent fOnExerciseStateChanged;
    tOnExcGuiPropertyChanged fOnExcGuiPropertyChanged;
};
