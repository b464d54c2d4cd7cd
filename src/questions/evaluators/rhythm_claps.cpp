#include "questions/evaluators/rhythm_claps.h"

#include "foundation/prog_str.h"
#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/sounding_notes.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

using enum tNoteEvaluation;
using enum tQuestionRelation;

namespace {

/// Errors are counted in hundredths of a percent.
constexpr int cFullError = 10000;
constexpr int cExtraClapError = cFullError / 2;
/// The share of the releases in the score, in tenths.
constexpr int cLengthWeight = 3;
constexpr int cTotalWeight = 10;

// A release may come this many milliseconds early or late, on top of what the level allows.
constexpr int cEarlyReleaseSlack = 100;
constexpr int cLateReleaseSlack = 20;
constexpr int cLateReleaseSlackIntoSilence = 80;
/// And it may cut off this part of the note.
constexpr int cCutOffDivisor = 8;

/// How strictly the claps are judged, in milliseconds.
struct tStrictness {
    int Window;  ///< the error at which a note is lost

    /// The deviation that costs nothing.
    int Tolerance() const { return Window / 6; }
};

tStrictness StrictnessOf(int aEvaluationLevel)
{
    switch (aEvaluationLevel) {
    case 0: return {700};
    case 2: return {120};
    default: return {280};
    }
}

/// A note that is to be clapped.
struct tOnset {
    int Index;
    tNote* Note;
    tClap* Clap = nullptr;

    int Deviation(const tClap& aClap) const { return aClap.TimeOffset - Note->PlayedPositionTime(); }
    int Distance(const tClap& aClap) const { return std::abs(Deviation(aClap)); }
    bool IsHit() const { return Note->Evaluation() != neWrong; }
};

/// Also takes the marks of an earlier try off all notes.
std::vector<tOnset> FindOnsets(const tVoiceStaff& aVoice)
{
    std::vector<tOnset> lOnsets;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = *aVoice[lIndex];
        lNote.SetEvaluation(neNotEvaluated);
        lNote.SetEvaluationOfLength(neNotEvaluated);
        lNote.SetTiming(tNote::cTimingNotSet);
        if (!lNote.IsARest() && !lNote.IsTied())
            lOnsets.push_back({lIndex, &lNote});
    }
    return lOnsets;
}

/// Gives each onset the clap that is nearest to it, among those that are nearest to no other. Answers how many claps
/// are left over.
int AssignClaps(std::vector<tOnset>& aOnsets, tListOfClaps& aClaps)
{
    int lExtraClaps = 0;
    auto lOnset = aOnsets.begin();
    for (auto lClap = aClaps.begin(); lClap != aClaps.end(); ++lClap) {
        lClap->EvaluationNoteIndex = -1;
        lClap->StartPointEvaluation = lClap->EndPointEvaluation = qrWrong;
        while (aOnsets.end() - lOnset > 1 && lOnset[1].Distance(*lClap) < lOnset->Distance(*lClap))
            ++lOnset;
        const bool lIsLast = lClap + 1 == aClaps.end();
        if (lOnset != aOnsets.end() && (lIsLast || lOnset->Distance(*lClap) < lOnset->Distance(lClap[1])))
            (lOnset++)->Clap = &*lClap;
        else
            ++lExtraClaps;
    }
    return lExtraClaps;
}

/// Marks the note and its clap, and answers the error.
int JudgeStart(const tOnset& aOnset, tStrictness aStrictness)
{
    tNote& lNote = *aOnset.Note;
    lNote.SetEvaluation(neWrong);
    if (!aOnset.Clap)
        return cFullError;
    lNote.SetTiming(aOnset.Deviation(*aOnset.Clap));
    const int lExcess = std::abs(lNote.Timing()) - aStrictness.Tolerance();
    if (lExcess > aStrictness.Window)
        return cFullError;

    lNote.SetEvaluation(lExcess < 0 ? neCorrect : lNote.Timing() < 0 ? neEarly : neLate);
    aOnset.Clap->EvaluationNoteIndex = aOnset.Index;
    aOnset.Clap->StartPointEvaluation = qrCorrect;
    return std::max(lExcess, 0) * cFullError / aStrictness.Window;
}

/// Marks the note and its clap, and answers whether it was held for the right time.
bool JudgeRelease(const tOnset& aOnset, const tVoiceStaff& aVoice, int aTempo, tStrictness aStrictness)
{
    const int lEnd = EndOfSoundingUnit(aVoice, aOnset.Index);
    int lExpected = aOnset.Note->PlayedPositionTime();
    for (int lIndex = aOnset.Index; lIndex < lEnd; ++lIndex)
        lExpected += Round(aVoice[lIndex]->GetDurationAtTempo(aTempo));

    const int lCutOff = Round(aVoice[lEnd - 1]->GetDurationAtTempo(aTempo) / cCutOffDivisor);
    const bool lSilenceFollows = lEnd == aVoice.Count() || aVoice[lEnd]->IsARest();
    const int lEarliest = lExpected - lCutOff - 3 * aStrictness.Tolerance() - cEarlyReleaseSlack;
    const int lLatest =
        lExpected + aStrictness.Tolerance() + (lSilenceFollows ? cLateReleaseSlackIntoSilence : cLateReleaseSlack);

    const int lRelease = aOnset.Clap->EndTimeOffset;
    if (!InRange(lRelease, lEarliest, lLatest)) {
        aOnset.Note->SetEvaluationOfLength(lRelease < lEarliest ? neEarly : neLate);
        return false;
    }
    aOnset.Note->SetEvaluationOfLength(neCorrect);
    aOnset.Clap->EndPointEvaluation = qrCorrect;
    return true;
}

struct tClapErrors {
    int Notes = 0;
    int Misses = 0;
    int WrongLengths = 0;
    std::int64_t StartErrorSum = 0;

    int StartError() const { return Notes > 0 ? static_cast<int>(StartErrorSum / Notes) : cFullError; }
    int LengthError() const { return Notes > 0 ? WrongLengths * cFullError / Notes : cFullError; }

    int Score(bool aWithLengths) const
    {
        const int lWeight = aWithLengths ? cLengthWeight : 0;
        const int lError = ((cTotalWeight - lWeight) * StartError() + lWeight * LengthError()) / cTotalWeight;
        return (cFullError - std::min(lError, cFullError)) * cPerfectScore / cFullError;
    }

    /// Names what cost the most.
    QString Advice(bool aWithLengths) const
    {
        const int lMissedPercent = Notes > 0 ? Misses * 100 / Notes : 0;
        if (lMissedPercent > 0)
            return Misses == Notes ? ProgStr(str::NoNotesCorrect) : ProgStr(str::NotesCorrect, Notes - Misses, Notes);
        return aWithLengths && 2 * StartError() < LengthError() ? ProgStr(str::WrongNoteLengths, WrongLengths)
                                                                : ProgStr(str::TimingNotPrecise);
    }
};

}  // namespace

void tAERhythmClaps::Init(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    Assert(dynamic_cast<tRhythmExSetup*>(aExSetup.get()), "tAERhythmClaps.Init: aExSetup not tRhythmExSetup");
    tBasicAnswerEvaluator::Init(aExSetup);
}

int tAERhythmClaps::EvaluateList(tVoiceListQuestion& aVoiceList)
{
    auto* lList = dynamic_cast<tVoiceListRhythm*>(&aVoiceList);
    Assert(lList != nullptr, "tAERhythmClaps.Evaluate: aVoicelist not tVoiceListRhythm");
    const auto lScore =
        Guarded("tAERhythmClaps.Evaluate: Error calculating result", [&] { return ScoreClaps(*lList); });
    if (!lScore)
        fMessage = ProgStr(str::EvaluationFailed);
    return lScore.value_or(0);
}

int tAERhythmClaps::ScoreClaps(tVoiceListRhythm& aVoiceList)
{
    const tVoiceStaff& lVoice = SelectedQuestionVoice(aVoiceList);
    const tStrictness lStrictness = StrictnessOf(ExerciseSetup().AsRhythm()->EvaluationLevel());
    std::vector<tOnset> lOnsets = FindOnsets(lVoice);
    fEvaluatedNotes = static_cast<int>(lOnsets.size());
    if (aVoiceList.ListOfClaps().empty()) {
        for (const tNotePtr& lNote : lVoice)
            lNote->SetEvaluation(lNote->IsARest() ? neNotEvaluated : neWrong);
        fMessage = ProgStr(str::NoNotesCorrect);
        return 0;
    }

    tClapErrors lErrors{.Notes = fEvaluatedNotes};
    lErrors.StartErrorSum = std::int64_t{cExtraClapError} * AssignClaps(lOnsets, aVoiceList.ListOfClaps());
    for (const tOnset& lOnset : lOnsets) {
        lErrors.StartErrorSum += JudgeStart(lOnset, lStrictness);
        if (!lOnset.IsHit())
            ++lErrors.Misses;
        else if (fEvaluateNoteLength && !JudgeRelease(lOnset, lVoice, aVoiceList.RecordedTempo(), lStrictness))
            ++lErrors.WrongLengths;
    }

    const int lScore = lErrors.Score(fEvaluateNoteLength);
    fMessage = PraiseFor(lScore);
    if (fMessage.isEmpty())
        fMessage = lErrors.Advice(fEvaluateNoteLength);
    return lScore;
}
