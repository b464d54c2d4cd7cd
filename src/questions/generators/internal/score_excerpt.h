#pragma once

#include "music/lists/voice_list_base.h"
#include "questions/generators/voice_generator.h"

#include <set>

class tLessonScoreReference;
class tScoreLibExSetup;

/// Turns the referenced part of a score into one question: copies it, lays it out and moves it to key and range.
class tScoreExcerpt {
public:
    /// The reference must have its score.
    tScoreExcerpt(const tLessonScoreReference& aReference, const tScoreLibExSetup& aSetup, tVoiceListStaff& aVoiceList);

    /// `aQuestionVoice` gives the voice for each evaluated one. With `aOnlyOneVoice` it is asked for the first alone,
    /// and the others accompany.
    void Write(const tCreateQuestionVoiceEvent& aQuestionVoice, bool aOnlyOneVoice);
    bool EvaluatedVoiceIsChords() const { return fEvaluatedLeadSheet != nullptr; }

private:
    void Copy(const tVoiceStaff& aSource, const tVoicePtr& aVoice);
    void AddQuestionVoice(const tVoiceStaff& aSource, const tVoicePtr& aVoice);
    void AddOtherVoice(const tVoiceStaff& aSource, bool aIsEvaluated);
    void ChooseKey();
    void CreateStaves();
    void Transpose();
    void FinishSheet();

    const tLessonScoreReference& fReference;
    const tScoreLibExSetup& fSetup;
    const tVoiceListStaff& fScore;
    tVoiceListStaff& fVoiceList;
    tVoices fVoices;  ///< all that were written
    tVoices fQuestionVoices;
    tVoicePtr fEvaluatedLeadSheet;
    std::set<int> fStavesInUse;
};
