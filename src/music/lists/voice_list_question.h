#pragma once

#include "music/lists/multiple_choice.h"
#include "music/lists/voice_list.h"
#include "music/theory/solfege.h"

/// The voice list of an exercise.
class tVoiceListQuestion : public tVoiceListStaff {
public:
    explicit tVoiceListQuestion(bool aHasMultipleChoice = false);

    /// Null for a list without answer buttons.
    tMultipleChoiceOptionList* MultipleChoice() const { return fMultipleChoice.get(); }
    tSolfegeSettings& SolfegeSettings() { return fSolfegeSettings; }
    const tSolfegeSettings& SolfegeSettings() const { return fSolfegeSettings; }

    /// Makes ready for the next question: the voices given and the question voices, with their harmony voices, are
    /// emptied, and all others are removed.
    virtual void ResetVoiceList(tVoices aVoicesToKeep = {});

private:
    std::unique_ptr<tMultipleChoiceOptionList> fMultipleChoice;
    tSolfegeSettings fSolfegeSettings;
};
