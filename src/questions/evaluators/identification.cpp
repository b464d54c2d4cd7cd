#include "questions/evaluators/identification.h"

#include "foundation/prog_str.h"
#include "music/lists/voice_list_question.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

using enum tAutoAnswerFileV6;
using enum tToneDefinitionType;

namespace {

constexpr int cTonesInInterval = 2;
/// With more chords there is no room to repeat the answer beside the solution.
constexpr int cMostChordsRepeated = 3;

QString Labelled(int aLine, const QString& aText)
{
    return ProgStr(aLine) + tProgStr::GetColon(1) + aText;
}

bool HaveSamePitchClass(const tNotePtr& aLeft, const tNotePtr& aRight)
{
    return PitchClass(aLeft->Tone()) == PitchClass(aRight->Tone());
}

/// The one note that the student has entered; null when there are none or several.
tNotePtr OnlySungNote(const tVoiceStaff& aAnswerVoice)
{
    if (aAnswerVoice.GetNonPreSelectedCount() != 1)
        return nullptr;
    return *std::ranges::find(aAnswerVoice.Notes(), false, &tNote::Permanent);
}

/// Whether the student sang back the tone that was played. That is a unison, even where the interval asked for is an
/// octave and the sung tone has the pitch class of its second tone.
bool EchoesGivenTone(const tNotePtr& aSung, const tVoiceStaff& aQuestion)
{
    const int lGiven = aQuestion[0]->Tone();
    return aSung->Tone() == lGiven && aQuestion[1]->Tone() != lGiven;
}

bool IsSungIntervalRight(const tVoiceStaff& aAnswer, const tVoiceStaff& aQuestion)
{
    if (aQuestion.Count() < cTonesInInterval)
        return false;
    if (const tNotePtr lSung = OnlySungNote(aAnswer))
        return HaveSamePitchClass(lSung, aQuestion[1]) && !EchoesGivenTone(lSung, aQuestion);
    return aAnswer.Count() == cTonesInInterval && HaveSamePitchClass(aAnswer[1], aQuestion[1])
           && aAnswer[1]->Tone() - aAnswer[0]->Tone() == aQuestion[1]->Tone() - aQuestion[0]->Tone();
}

/// One tone is the whole answer, unless the student is only taking up the tone that was played.
bool IsSungIntervalComplete(const tVoiceStaff& aAnswer, const tVoiceStaff& aQuestion)
{
    const tNotePtr lSung = OnlySungNote(aAnswer);
    if (lSung && aQuestion.Count() == cTonesInInterval)
        return !EchoesGivenTone(lSung, aQuestion)
               && (!HaveSamePitchClass(lSung, aQuestion[0]) || HaveSamePitchClass(lSung, aQuestion[1]));
    return aAnswer.GetNonPreSelectedCount() == aQuestion.Count();
}

tVoiceBase::tChordMatches CountEnteredChords(const tVoiceStaff& aAnswer)
{
    tVoiceBase::tChordMatches lEntered;
    for (const tNotePtr& lSymbol : aAnswer) {
        lEntered.PitchCount += lSymbol->HasPitch() ? 1 : 0;
        lEntered.QualityCount += lSymbol->ChordQuality() != tChordQuality::cqNone ? 1 : 0;
    }
    return lEntered;
}

}  // namespace

const tDefinedTonesDataList& tAEQuestionList::DefinedChords() const
{
    Assert(fDefinedChords != nullptr, "tAEQuestionList.DefinedChords: not assigned");
    return *fDefinedChords;
}

QString tAEQuestionList::GetQuestionName(const tVoiceStaff& aQuestionVoice, bool aAllowRootTone,
                                         bool aUseAccidentalSymbols) const
{
    return DefinedChords().GetFullName(fQuestion, aQuestionVoice, aAllowRootTone, aUseAccidentalSymbols);
}

QString tAEQuestionList::GetUseranswerName(const tVoiceStaff& aAnswerVoice, bool aAllowRootTone,
                                           bool aUseAccidentalSymbols) const
{
    if (aAnswerVoice.IsEmpty())
        return {};
    if (fAnswer.ChordID < 0)
        return ProgStr(str::YourAnswer);
    return DefinedChords().GetFullName(fAnswer, aAnswerVoice, aAllowRootTone, aUseAccidentalSymbols);
}

int tAEQuestionList::GetCorrectPitchCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice,
                                          bool aAnyOctave, bool aMarkNotes) const
{
    if (DefinedChords().ToneDefinitionType() == tdtIntervalSing)
        return IsSungIntervalRight(aAnswerVoice, aQuestionVoice) ? cTonesInInterval : 0;
    return tBasicAnswerEvaluator::GetCorrectPitchCount(aAnswerVoice, aQuestionVoice, aAnyOctave, aMarkNotes);
}

bool tAEQuestionList::CheckAutoEvaluation(tAutoAnswerFileV6 aSetting, const tVoiceStaff& aAnswerVoice,
                                          const tVoiceStaff& aQuestionVoice) const
{
    const tToneDefinitionType lType = DefinedChords().ToneDefinitionType();
    if (lType == tdtIntervalSing && aSetting == aaToneCount)
        return IsSungIntervalComplete(aAnswerVoice, aQuestionVoice);
    if (lType == tdtChordProgression && aSetting != aaDisabled) {
        const auto [lRoots, lQualities] = aSetting == aaCorrectAnswer
                                              ? aQuestionVoice.GetIdenticalChordQuality(aAnswerVoice)
                                              : CountEnteredChords(aAnswerVoice);
        return lRoots == aQuestionVoice.Count() && lQualities == lRoots;
    }
    return tBasicAnswerEvaluator::CheckAutoEvaluation(aSetting, aAnswerVoice, aQuestionVoice);
}

void tAEQuestionList::RecogniseAnswer(const tVoiceStaff& aAnswerVoice)
{
    const tChordExSetup* lSetup = ExerciseSetup().AsChord();
    fAnswer =
        DefinedChords().GetMatchIdOfVoice(aAnswerVoice, fQuestionReversed, lSetup ? &lSetup->CheckedIDlist() : nullptr);
}

int tAEQuestionList::EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListQuestion& aVoiceList)
{
    tVoiceStaff& lQuestion = SelectedQuestionVoice(aVoiceList);
    const int lRightCount = GetCorrectPitchCount(aAnswerVoice, lQuestion, fAnyOctave, !lQuestion.StaffBlockChords());
    const bool lIsCorrect = lRightCount == lQuestion.Count() && aAnswerVoice.Count() == lQuestion.Count();
    MarkVoices(aAnswerVoice, lQuestion, lIsCorrect);
    if (lIsCorrect) {
        fAnswer = fQuestion;
        fMessage = Labelled(str::AnswerIsCorrect, GetQuestionName(lQuestion, true, false));
        return cPerfectScore;
    }
    RecogniseAnswer(aAnswerVoice);
    fMessage = WrongAnswerMessage(aAnswerVoice, lQuestion);
    return 0;
}

QString tAEQuestionList::WrongAnswerMessage(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const
{
    // When the right item was entered on another tone, only the roots tell the two lines apart.
    const bool lNameRoots = fAnswer.ChordID == fQuestion.ChordID;
    QString lMessage = Labelled(str::CorrectAnswer, GetQuestionName(aQuestionVoice, lNameRoots, false));
    if (fAnswer.ChordID >= 0)
        lMessage.prepend(cLineBreak)
            .prepend(Labelled(str::YourAnswer, GetUseranswerName(aAnswerVoice, lNameRoots, false)));
    return lMessage;
}

int tAEChordProgression::EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListQuestion& aVoiceList)
{
    tVoiceStaff& lQuestion = SelectedQuestionVoice(aVoiceList);
    RecogniseAnswer(aAnswerVoice);
    const int lCount = lQuestion.Count();
    const auto [lRoots, lQualities] = lQuestion.GetIdenticalChordQuality(aAnswerVoice);
    const bool lIsCorrect = lRoots == lCount && lQualities == lCount;
    MarkVoices(aAnswerVoice, lQuestion, lIsCorrect);

    if (lIsCorrect) {
        fMessage = Labelled(str::AnswerIsCorrect, GetQuestionName(lQuestion, true, false));
    } else {
        fMessage = (lRoots == lCount ? ProgStr(str::AllRootsCorrect) : ProgStr(str::SomeRootsCorrect, lRoots, lCount))
                   + " - "
                   + (lQualities == lCount ? ProgStr(str::AllQualitiesCorrect)
                                           : ProgStr(str::SomeQualitiesCorrect, lQualities, lCount));
        if (!fUsePercentEvaluation)
            fMessage.prepend(cLineBreak).prepend(Solution(aAnswerVoice, lQuestion));
    }

    if (!fUsePercentEvaluation)
        return lIsCorrect ? cPerfectScore : 0;
    const int lGiven = SkipFirstTone() ? 1 : 0;
    if (lCount <= lGiven)
        return 0;
    return std::max(lRoots + lQualities - 2 * lGiven, 0) * cPerfectScore / (2 * (lCount - lGiven));
}

QString tAEChordProgression::Solution(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const
{
    const QString lName = GetQuestionName(aQuestionVoice, true, false);
    if (aQuestionVoice.Count() > cMostChordsRepeated)
        return ProgStr(str::ProgressionWas, lName);
    return Labelled(str::CorrectAnswer, lName) + ". " + Labelled(str::YourAnswer, aAnswerVoice.GetToneNameList())
           + ". ";
}
