#include "questions/evaluators/melody_dictation.h"

#include "foundation/prog_str.h"
#include "music/lists/voice_list_question.h"
#include "questions/evaluators/sounding_notes.h"
#include "questions/strings.h"

#include <algorithm>

using enum tNoteEvaluation;

namespace {

struct tVoiceCounts {
    int Evaluated = 0;
    int Pitches = 0;
    int Rhythms = 0;
    int Excess = 0;

    bool IsFaultless() const { return Pitches == Evaluated && Rhythms == Evaluated && Excess == 0; }

    /// There must be an evaluated note.
    int Score(bool aHasRhythm) const
    {
        const double lPenalty = Excess > 0 && Pitches > 0 ? 0.5 : 0;
        const int lScore = aHasRhythm ? (Pitches + Rhythms) * cPerfectScore / (2 * Evaluated)
                                      : Round((Pitches - lPenalty) * cPerfectScore / Evaluated);
        return Excess > 0 ? std::min(lScore, cPerfectScore - 1) : lScore;
    }
};

bool AreEqual(const tNote& aLeft, const tNote& aRight)
{
    if (aLeft.IsARest() || aRight.IsARest())
        return aLeft.IsARest() == aRight.IsARest();
    return aLeft.Tone() == aRight.Tone() && aLeft.NoteValue() == aRight.NoteValue()
           && aLeft.NoteType() == aRight.NoteType();
}

/// How far the answer lies above the question, in semitones: on average over the notes that start together or,
/// without any, at their first notes.
int MeanDistance(const tSoundingNoteList& aAnswer, const tSoundingNoteList& aQuestion)
{
    int lSum = 0;
    int lPairs = 0;
    for (const tSoundingNote& lAsked : aQuestion) {
        const auto lGiven =
            std::ranges::lower_bound(aAnswer, lAsked.AbsolutePosition, {}, &tSoundingNote::AbsolutePosition);
        if (lGiven != aAnswer.end() && lGiven->AbsolutePosition == lAsked.AbsolutePosition && !lGiven->IsRest
            && !lAsked.IsRest) {
            lSum += lGiven->Tone - lAsked.Tone;
            ++lPairs;
        }
    }
    if (lPairs > 0)
        return Round(static_cast<double>(lSum) / lPairs);

    const auto lFirstGiven = std::ranges::find(aAnswer, false, &tSoundingNote::IsRest);
    const auto lFirstAsked = std::ranges::find(aQuestion, false, &tSoundingNote::IsRest);
    return lFirstGiven == aAnswer.end() || lFirstAsked == aQuestion.end() ? 0 : lFirstGiven->Tone - lFirstAsked->Tone;
}

int NearestOctaves(int aSemitones)
{
    return FloorDiv(aSemitones + cSemitonesPerOctave / 2, cSemitonesPerOctave) * cSemitonesPerOctave;
}

/// Marks the answer's units. One that has neither the pitch nor the length of the note at its place is an excess note.
tVoiceCounts Compare(tSoundingNoteList& aAnswer, const tSoundingNoteList& aQuestion, int aOctaveOffset)
{
    tVoiceCounts lCounts;
    auto lGiven = aAnswer.begin();
    const auto lPassExcessBefore = [&](int aPosition) {
        for (; lGiven != aAnswer.end() && lGiven->AbsolutePosition < aPosition; ++lGiven) {
            if (!lGiven->IsRest) {
                lGiven->Evaluation = neWrong;
                ++lCounts.Excess;
            }
        }
    };

    for (const tSoundingNote& lAsked : aQuestion) {
        if (lAsked.IsRest)
            continue;
        ++lCounts.Evaluated;
        lPassExcessBefore(lAsked.AbsolutePosition);
        if (lGiven == aAnswer.end() || lGiven->AbsolutePosition > lAsked.AbsolutePosition)
            continue;
        if (lGiven->IsRest) {
            lGiven->Evaluation = neWrong;
            continue;
        }
        const int lOff = lGiven->Tone - aOctaveOffset - lAsked.Tone;
        lCounts.Pitches += lOff == 0 ? 1 : 0;
        if (lGiven->Duration == lAsked.Duration) {
            ++lCounts.Rhythms;
            (lGiven++)->Evaluation = lOff == 0 ? neCorrect : lOff > 0 ? neTooHigh : neTooLow;
        } else if (lOff == 0) {
            (lGiven++)->Evaluation = neLate;
        }
    }
    lPassExcessBefore(INT_MAX);
    return lCounts;
}

}  // namespace

int tAEMelodyDictation::EvaluateList(tVoiceListQuestion& aVoiceList)
{
    ClearResult();
    fHasSeveralVoices = aVoiceList.QuestionVoices().size() > 1;
    const int lScore = tBasicAnswerEvaluator::EvaluateList(aVoiceList);

    if (fCorrectAnswer)
        fMessage = PraiseFor(cPerfectScore);
    else if (aVoiceList.TimeSignature().HasRhythm())
        fMessage = ProgStr(str::PitchesCorrect, fCorrectPitches, fEvaluatedNotes).append(cLineBreak)
                   + ProgStr(str::LengthsCorrect, fCorrectRhythms);
    else
        fMessage = ProgStr(str::TonesCorrect, fCorrectPitches, fEvaluatedNotes);
    return lScore;
}

int tAEMelodyDictation::SkippedCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const
{
    const int lCommonCount = std::min(aAnswerVoice.Count(), aQuestionVoice.Count());
    int lCount = 0;
    for (; fSkipPermanentTones && lCount < lCommonCount && aAnswerVoice[lCount]->Permanent(); ++lCount) {
        if (!AreEqual(*aAnswerVoice[lCount], *aQuestionVoice[lCount]))
            WarnInternal(
                "tBasicAnswerEvaluator.DoSkipPermanentTones: Permanent tones in answer does not match question");
    }
    return fSkipFirstTone && lCount < lCommonCount ? lCount + 1 : lCount;
}

int tAEMelodyDictation::EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    const int lSkipped = SkippedCount(aAnswerVoice, aQuestionVoice);
    const tSoundingNoteList lQuestion = SoundingNotesOf(aQuestionVoice, lSkipped);
    tSoundingNoteList lAnswer = SoundingNotesOf(aAnswerVoice, lSkipped);
    const bool lAnyOctave = fNoteIdentification == tNoteIdentificationFileV6::niAnyOctave;
    const tVoiceCounts lCounts =
        Compare(lAnswer, lQuestion, lAnyOctave ? NearestOctaves(MeanDistance(lAnswer, lQuestion)) : 0);

    for (const tNotePtr& lNote : aAnswerVoice)
        lNote->SetEvaluation(neNotEvaluated);
    for (const tSoundingNote& lUnit : lAnswer)
        aAnswerVoice[lUnit.RefNoteIndex]->SetEvaluation(lUnit.Evaluation);
    fEvaluatedNotes += lCounts.Evaluated;
    fCorrectPitches += lCounts.Pitches;
    fCorrectRhythms += lCounts.Rhythms;
    fExcessNotes += lCounts.Excess;

    // A voice that pauses throughout must not cost points while another one carries the music.
    const bool lIsCorrect = lCounts.IsFaultless() && (lCounts.Evaluated > 0 || fHasSeveralVoices);
    MarkVoices(aAnswerVoice, aQuestionVoice, lIsCorrect);
    if (lCounts.Evaluated == 0)
        return lIsCorrect ? cPerfectScore : 0;
    const int lScore = lCounts.Score(aQuestionVoice.TimeSignature().HasRhythm());
    if (lIsCorrect != (lScore == cPerfectScore))
        WarnInternal("tAEMelodyDictation.Evaluate: lCorrectAnswer <> result=100");
    return lScore;
}
