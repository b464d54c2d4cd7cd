#include "questions/evaluators/rhythm_dictation.h"

#include "foundation/prog_str.h"
#include "music/voices/voice_staff.h"
#include "questions/evaluators/sounding_notes.h"
#include "questions/strings.h"

#include <algorithm>

using enum tNoteEvaluation;

namespace {

/// Below this score the message gives no count.
constexpr int cLowestCountedScore = 5;

/// Walks a voice by its sounding units.
class tRhythmCursor {
public:
    tRhythmCursor(const tVoiceStaff& aVoice, bool aTakeInRests) : fVoice(aVoice), fTakeInRests(aTakeInRests) {}

    bool AtEnd() const { return fIndex >= fVoice.Count(); }
    int Index() const { return fIndex; }
    int Position() const { return fPosition; }
    // Of the unit at the cursor.
    bool IsRest() const { return fVoice[fIndex]->IsARest(); }
    int UnitEnd() const { return EndOfSoundingUnit(fVoice, fIndex, fTakeInRests); }
    int UnitLength() const { return TicksOfNotes(fVoice, fIndex, UnitEnd()); }

    void NextUnit()
    {
        fPosition += UnitLength();
        fIndex = UnitEnd();
    }

    /// Moves on to the first note that is struck at or after the position. Answers how many notes that passes over
    /// besides the unit at the cursor.
    int CatchUpWith(int aPosition)
    {
        if (AtEnd() || fPosition >= aPosition)
            return 0;
        NextUnit();
        const int lFirstPassed = fIndex;
        while (!AtEnd() && (fPosition < aPosition || fVoice[fIndex]->IsTied()))
            fPosition += fVoice[fIndex++]->Length();
        return fIndex - lFirstPassed;
    }

private:
    const tVoiceStaff& fVoice;
    const bool fTakeInRests;
    int fIndex = 0;
    int fPosition = 0;
};

}  // namespace

int tAERhythmDictation::EvaluateList(tVoiceListQuestion& aVoiceList)
{
    fCorrectNotes = 0;
    fEvaluatedNotes = 0;
    const int lScore = tBasicAnswerEvaluator::EvaluateList(aVoiceList);
    fMessage = PraiseFor(lScore);
    if (fMessage.isEmpty())
        fMessage = lScore < cLowestCountedScore ? ProgStr(str::NoNotesCorrect)
                                                : ProgStr(str::NotesCorrect, fCorrectNotes, fEvaluatedNotes);
    return lScore;
}

int tAERhythmDictation::EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    for (const tNotePtr& lNote : aQuestionVoice)
        lNote->SetEvaluation(neNotEvaluated);

    int lUnits = 0;
    int lCorrect = 0;
    int lSkipped = 0;
    tRhythmCursor lAnswer(aAnswerVoice, !fEvaluateNoteLength);
    for (tRhythmCursor lQuestion(aQuestionVoice, !fEvaluateNoteLength); !lQuestion.AtEnd(); ++lUnits) {
        const bool lIsRight = !lAnswer.AtEnd() && lAnswer.IsRest() == lQuestion.IsRest()
                              && lAnswer.Position() == lQuestion.Position()
                              && (!fEvaluateNoteLength || lAnswer.UnitLength() == lQuestion.UnitLength());
        aQuestionVoice[lQuestion.Index()]->SetEvaluation(lIsRight ? neCorrect : neWrong);
        lCorrect += lIsRight ? 1 : 0;
        lQuestion.NextUnit();
        lSkipped += lAnswer.CatchUpWith(lQuestion.Position());
    }

    fEvaluatedNotes += lUnits;
    fCorrectNotes += lCorrect;
    const int lScore = lUnits > 0 ? std::max(lCorrect - lSkipped, 0) * cPerfectScore / lUnits : 0;
    MarkVoices(aAnswerVoice, aQuestionVoice, lScore == cPerfectScore);
    return lScore;
}
