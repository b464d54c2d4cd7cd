#pragma once

#include "music/lists/voice_list_question.h"
#include "questions/generators/voice_generator.h"
#include "questions/setups/ex_setup_base.h"

/// The default setup of an exercise, with its generator and a voice list that is set up as the exercise's own.
/// Provides a tone library when there is none.
class tQuestionBench {
public:
    explicit tQuestionBench(tExerciseID aExercise);
    ~tQuestionBench();
    Q_DISABLE_COPY_MOVE(tQuestionBench)

    /// Hands the setup to the generator, which is needed after changing it.
    void Apply() { fGenerator->SetExerciseSetup(Setup); }
    /// Makes the next question and answers its voice. For the dictations the generator creates the voices.
    tVoiceStaff& Next();

    template <class T = tBasicVoiceGenerator>
    T& Generator() const
    {
        return dynamic_cast<T&>(*fGenerator);
    }

    std::shared_ptr<tExSetupBase> Setup;
    std::unique_ptr<tVoiceListQuestion> List;
    /// The one that the generator fills. Empty while there is no question.
    tVoicePtr Voice;

private:
    std::unique_ptr<tBasicVoiceGenerator> fGenerator;
    bool fOwnsToneLibrary;
};

/// The tones of the notes that have a pitch.
std::vector<int> TonesOf(const tVoiceStaff& aVoice);
/// Adds an answer voice that belongs to the question voice, with these notes.
tVoiceStaff& AddAnswer(tVoiceListStaff& aList, const tVoicePtr& aQuestion, const tNoteList& aNotes);
