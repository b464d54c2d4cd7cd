#pragma once

#include "music/lists/clap.h"
#include "music/lists/pitch_item.h"
#include "music/lists/voice_list_question.h"

/// When a real-time answer begins.
enum class tAnswerWaitTiming {
    uatNoWaiting,         ///< on a fixed beat
    uatTimedWaitForBars,  ///< in whichever bar of the running metronome the student starts
    uatUntimedWait        ///< with the student's first note
};

/// A question that is answered in time with a beat. Time stamps are tick counts in ms, and tempos count quarter notes.
class tVoiceListRealTime : public tVoiceListQuestion {
public:
    /// The number of claps or pitch items.
    virtual int UserAnswerCount() const = 0;
    /// Other voices accompany the answer.
    bool PolyphonicAnswering() const { return Count() > 1; }

    int RecordedTempo() const { return fRecordedTempo; }
    /// The played times of the notes follow. A tempo below 1 is reported and ignored.
    void SetRecordedTempo(int aTempo);

    tAnswerWaitTiming AnswerWaitTiming() const { return fAnswerWaitTiming; }
    void SetAnswerWaitTiming(tAnswerWaitTiming aTiming) { fAnswerWaitTiming = aTiming; }
    bool WaitingForAnswer() const { return fWaitingForAnswer; }
    void SetWaitingForAnswer(bool aValue) { fWaitingForAnswer = aValue; }
    /// The bars before the one in which the question's first note starts.
    int GetLeadingBarsWithRests() const;

    /// The moment at which the answer's bar 0 begins.
    int ReferenceTimeStamp() const { return fReferenceTimeStamp; }
    bool IsReferenceTimeStampValid() const { return fReferenceTimeStamp > 0; }
    /// Anchors the answer at a beat; 0 stands for now. While the answer is awaited, the beat opens the bar of the
    /// first note: nobody waits through the bars of rests before it.
    void SetReferenceTimeStamp(int aTimeStamp, int aRecordedTempo);
    void AdjustReferenceTimeStamp(int aBars, int aBeats);
    void ResetReferenceTimeStamp();
    /// An answer that starts now belongs to the bar after the reference.
    bool ReferenceFromNextBar() const { return fReferenceFromNextBar; }
    void SetReferenceFromNextBar(bool aValue) { fReferenceFromNextBar = aValue; }
    /// Whether a first note at that moment is meant for the bar after the reference; it may come up to a beat early.
    /// A moment beyond that bar is reported.
    bool IsTimeStampNextBar(int aTimeStamp) const;
    /// Ends the waiting and settles the reference: on the bar that the student chose or, without a running
    /// metronome, so that this input is exactly on time.
    void FirstInputReceived(int aTimeStamp, int aRecordedTempo);

protected:
    /// aInputDelay is the time in ms by which the input is stamped later than it was made.
    explicit tVoiceListRealTime(int aInputDelay) : fInputDelay(aInputDelay) {}
    void VoiceAdded(tVoiceStaff& aVoice) override;

private:
    static constexpr int cDefaultTempo = 90;

    int Milliseconds(int aTicks) const;
    int FirstNoteTicks() const;

    int fInputDelay;
    int fRecordedTempo = cDefaultTempo;
    int fReferenceTimeStamp = 0;
    tAnswerWaitTiming fAnswerWaitTiming = tAnswerWaitTiming::uatNoWaiting;
    bool fWaitingForAnswer = false;
    bool fReferenceFromNextBar = true;
};

/// A rhythm with the claps that answer it.
class tVoiceListRhythm : public tVoiceListRealTime {
public:
    tVoiceListRhythm() : tVoiceListRealTime(0) {}

    tListOfClaps& ListOfClaps() { return fListOfClaps; }
    const tListOfClaps& ListOfClaps() const { return fListOfClaps; }
    int UserAnswerCount() const override { return static_cast<int>(fListOfClaps.size()); }
    void ClearUserAnswerList() override { fListOfClaps.clear(); }

private:
    tListOfClaps fListOfClaps;
};

/// A melody with the pitches that answer it.
class tVoiceListPitch : public tVoiceListRealTime {
public:
    tVoiceListPitch() : tVoiceListRealTime(cPitchInputDelay) {}

    tListOfPitch& ListOfPitch() { return fListOfPitch; }
    const tListOfPitch& ListOfPitch() const { return fListOfPitch; }
    int UserAnswerCount() const override { return static_cast<int>(fListOfPitch.size()); }
    void ClearUserAnswerList() override { fListOfPitch.clear(); }
    /// The answer may be in any octave.
    bool OctaveIndependent() const { return fOctaveIndependent; }
    void SetOctaveIndependent(bool aValue) { fOctaveIndependent = aValue; }

    /// Relates the items, by default the whole answer, to the selected question voice: sets their relative times,
    /// their note indexes and `pioAudioCurveStart`.
    void CalculatePitchList(const tListOfPitch* aItems = nullptr) const;
    /// Where a moment lies on the laid-out sheet, in the row of the question's note at that index.
    int CalculatePitchItemX(int aRelativeTime, int aNoteIndex) const;
    /// The height of the item beside that note: on its head when the pitch is right, and never outside the stave's
    /// margins.
    int CalculatePitchItemY(const tPitchItem& aItem, int aNoteIndex) const;

private:
    static constexpr int cPitchInputDelay = 30;

    const tPitchItem* ItemBefore(const tPitchItemPtr& aItem) const;

    tListOfPitch fListOfPitch;
    bool fOctaveIndependent = true;
};
