#pragma once

#include "questions/generators/rhythm_questions.h"

#include <set>

/// Writes a rhythm into the voice given, and a version with a few changes into the list's first question voice.
/// Each change keeps its note's time, and no two touch neighbouring notes.
class tVGRhythmCorrection : public tVGRhythm {
public:
    /// The indexes, in the unchanged rhythm, of the notes that were changed.
    const std::set<int>& GetChangeIndexSet() const { return fChangedIndexes.Of(*this); }

protected:
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    /// No note is divided into shorter values than this, while there is anything else to change.
    tNoteValue ShortestDivision() const;
    void MakeChanges(tVoiceStaff& aOriginal, tVoiceStaff& aChanged);

    tPerMode<std::set<int>> fChangedIndexes;
};
