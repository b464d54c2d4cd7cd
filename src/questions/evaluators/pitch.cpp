#include "questions/evaluators/pitch.h"

#include "music/lists/voice_list_real_time.h"
#include "questions/evaluators/sounding_notes.h"

#include <algorithm>
#include <cmath>

using enum tNoteEvaluation;
using enum tQuestionRelation;

namespace {

constexpr double cConcertPitch = 440;
constexpr int cConcertTone = 69;
constexpr double cCentsPerOctave = 1200;
constexpr double cInTuneCents = 35;
constexpr double cNearlyInTuneCents = 90;

// Percentages of a note's length.
constexpr int cWholeNote = 100;
constexpr int cHalfOfNote = 50;
constexpr int cLeastAccepted = 20;
constexpr int cLeastNear = 10;
constexpr int cMostOnOtherSide = 25;
/// What a moment that is nearly in tune is worth.
constexpr int cNearlyInTuneWorth = 60;

/// How a note's time was spent: first in milliseconds, then in percent.
struct tPitchStats {
    int NoteLengthMS = 0;
    int Exact = 0;
    int High = 0;
    int Low = 0;
    int TooHigh = 0;
    int TooLow = 0;
    int NoAnswer = 0;

    void Normalize()
    {
        const float lFactor = NoteLengthMS > 0 ? static_cast<float>(cWholeNote) / static_cast<float>(NoteLengthMS) : 0;
        for (int* lShare : {&Exact, &High, &Low})
            *lShare = Round(lFactor * static_cast<float>(*lShare));
        for (int* lShare : {&TooHigh, &TooLow})
            *lShare = Trunc(lFactor * static_cast<float>(*lShare));
        NoAnswer = std::max(cWholeNote - Exact - High - Low - TooHigh - TooLow, 0);
    }
};
using tBucket = int tPitchStats::*;

double MidiToFreq(int aTone)
{
    return cConcertPitch * std::exp2(static_cast<double>(aTone - cConcertTone) / cSemitonesPerOctave);
}

tBucket BucketOfKey(int aSemitonesOff, bool aAnyOctave)
{
    constexpr int cTritone = cSemitonesPerOctave / 2;
    const int lOff = aAnyOctave ? PitchClass(aSemitonesOff + cTritone) - cTritone : aSemitonesOff;
    if (lOff == 0)
        return &tPitchStats::Exact;
    return lOff > 0 ? &tPitchStats::TooHigh : &tPitchStats::TooLow;
}

tBucket BucketOfFrequency(double aOctavesOff, bool aAnyOctave)
{
    const double lCents = (aAnyOctave ? aOctavesOff - Round(aOctavesOff) : aOctavesOff) * cCentsPerOctave;
    if (std::abs(lCents) < cInTuneCents)
        return &tPitchStats::Exact;
    if (std::abs(lCents) <= cNearlyInTuneCents)
        return lCents > 0 ? &tPitchStats::High : &tPitchStats::Low;
    return lCents > 0 ? &tPitchStats::TooHigh : &tPitchStats::TooLow;
}

tBucket BucketOf(const tPitchItem& aItem, const tNote& aNote, bool aAnyOctave)
{
    if (!aItem.GetOption(tPitchItemOption::pioAudioTriggerOpen))
        return &tPitchStats::NoAnswer;
    if (aItem.MidiTone < 1) {
        WarnInternal("tAEPitch.CalculateScoresAndStats: MidiTone=0");
        return &tPitchStats::NoAnswer;
    }
    if (aNote.IsARest())
        return &tPitchStats::TooHigh;
    if (aItem.Frequency > 0)
        return BucketOfFrequency(std::log2(aItem.Frequency / MidiToFreq(aNote.Tone())), aAnyOctave);
    return BucketOfKey(aItem.MidiTone - aNote.Tone(), aAnyOctave);
}

/// The first note of a tie, or of a run of rests, gets the length of them all; the others get none.
std::vector<tPitchStats> MeasureSpans(const tVoiceStaff& aVoice, int aTempo)
{
    std::vector<tPitchStats> lStats(aVoice.Count());
    for (int lFirst = 0, lEnd = 0; lFirst < aVoice.Count(); lFirst = lEnd) {
        lEnd = EndOfSoundingUnit(aVoice, lFirst);
        lStats[lFirst].NoteLengthMS = Round(TicksToMilliseconds(TicksOfNotes(aVoice, lFirst, lEnd), aTempo));
    }
    return lStats;
}

std::vector<tPitchStats> CalculateScoresAndStats(const tVoiceStaff& aVoice, const tVoiceListPitch& aList)
{
    std::vector<tPitchStats> lStats = MeasureSpans(aVoice, aList.RecordedTempo());
    const tListOfPitch& lItems = aList.ListOfPitch();
    auto lItem = lItems.begin();
    std::int64_t lNoteStart = aList.ReferenceTimeStamp();
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const std::int64_t lNoteEnd = lNoteStart + lStats[lIndex].NoteLengthMS;
        for (; lItem != lItems.end() && (*lItem)->TimeBegin < lNoteEnd; ++lItem) {
            const tPitchItem& lPitch = **lItem;
            const auto lOverlap =
                std::min<std::int64_t>(lPitch.TimeEnd, lNoteEnd) - std::max<std::int64_t>(lPitch.TimeBegin, lNoteStart);
            if (lOverlap > 0)
                lStats[lIndex].*BucketOf(lPitch, *aVoice[lIndex], aList.OctaveIndependent()) +=
                    static_cast<int>(lOverlap);
            if (lPitch.TimeEnd > lNoteEnd)
                break;  // it sounds on into the next note
        }
        lStats[lIndex].Normalize();
        lNoteStart = lNoteEnd;
    }
    return lStats;
}

tNoteEvaluation KindOfMiss(const tPitchStats& aStats, int aAccuracy)
{
    if (aStats.Exact + aStats.High + aStats.TooHigh >= cHalfOfNote) {
        if (aAccuracy > cLeastNear)
            return neHigh;
        return aStats.TooLow < cMostOnOtherSide ? neTooHigh : neWrong;
    }
    if (aStats.Exact + aStats.Low + aStats.TooLow >= cHalfOfNote) {
        if (aAccuracy > cLeastNear)
            return neLow;
        return aStats.TooHigh < cMostOnOtherSide ? neTooLow : neWrong;
    }
    return neWrong;
}

/// Marks the note and answers its score. Being right for half of its length is enough for the full score.
int ScoreNote(tNote& aNote, const tPitchStats& aStats)
{
    const int lAccuracy =
        aNote.IsARest() ? aStats.NoAnswer : aStats.Exact + (aStats.High + aStats.Low) * cNearlyInTuneWorth / cWholeNote;
    if (lAccuracy >= cHalfOfNote)
        aNote.SetEvaluation(neCorrect);
    else
        aNote.SetEvaluation(aNote.IsARest() ? neWrong : KindOfMiss(aStats, lAccuracy));
    aNote.SetQuestionRelation(lAccuracy >= (aNote.IsARest() ? cHalfOfNote : cLeastAccepted) ? qrCorrect : qrWrong);
    return std::min(2 * lAccuracy, cPerfectScore);
}

}  // namespace

int tAEPitch::EvaluateVoice(tVoiceStaff& aQuestionVoice, tVoiceListQuestion& aVoiceList)
{
    const auto* lList = dynamic_cast<const tVoiceListPitch*>(&aVoiceList);
    Assert(lList != nullptr, "tAEPitch.Evaluate: aVoicelist not tVoiceListPitch");
    Assert(!aQuestionVoice.IsEmpty(), "tAEPitch.Evaluate: QuestionVoice (aVoice) is empty");

    const std::vector<tPitchStats> lStats = CalculateScoresAndStats(aQuestionVoice, *lList);
    fCorrectNotes = 0;
    fEvaluatedNotes = 0;
    int lSum = 0;
    for (int lIndex = 0; lIndex < aQuestionVoice.Count(); ++lIndex) {
        tNote& lNote = *aQuestionVoice[lIndex];
        if (lNote.IsTied() || lNote.Option(tNoteOption::opPickupRest)) {
            lNote.SetQuestionRelation(qrNotSelected);
            lNote.SetEvaluation(neNotEvaluated);
            continue;
        }
        lSum += ScoreNote(lNote, lStats[lIndex]);
        ++fEvaluatedNotes;
        fCorrectNotes += lNote.QuestionRelation() == qrCorrect ? 1 : 0;
    }
    return fEvaluatedNotes > 0 ? lSum / fEvaluatedNotes : 0;
}
