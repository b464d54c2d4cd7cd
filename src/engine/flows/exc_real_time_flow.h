#pragma once

#include "engine/flows/exc_base_flow.h"
#include "music/lists/voice_list_real_time.h"
#include "music/theory/time_signature.h"

class tMngrPitch;

/// For the reading exercises, which are answered while the player keeps time. It opens the answer input, anchors
/// the answer's time reference at the right beat, and waits for the first note when the list asks for it.
///
/// Its voice list must be a `tVoiceListRealTime`.
class tExcRealTimeFlow : public tExcBaseFlow {
public:
    using tExcBaseFlow::tExcBaseFlow;

    void SetVoiceList(tVoiceListQuestion* aVoiceList) override;
    void SetInstrumentManager(tMngrBase* aManager) override;
    void Clear() override;
    void SetBeatFromPlayer(tFlowSectionIdentifier aSection) override;
    void PlayingStopped() override;
    bool IsFirstBeatOfBar() const override;
    bool IsLastBeatOfBar() const override;

    /// The first answer note or clap, while the list waits for it. aIsAudio tells where it came from.
    virtual void FirstPitchReceived(int aTimeStamp, bool aIsAudio);
    /// The meter of what is added to the player from now on; `tsNotSet` for the voice list's own. Sections that
    /// follow count their beats from the change.
    void SetNextTimeSignature(tTimeSignatureIndex aTimeSignIndex);
    bool GetPlayWithMetronome() const;
    virtual bool GetRecordWithMetronome() const;
    /// The bars waited for the first answer note; -1 before the waiting began.
    int BarsWaitedForAnswer() const { return fBarsWaitedForAnswer; }

protected:
    void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, tFlowSectionIdentifier aSection,
                     tSectionBeatType aSectionBeatType) override;
    void PlaybackEnded(bool aAborted) override;
    void HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType, int aBarNum) override;
    /// Called on the last beat of every bar that is waited for the answer.
    virtual void CheckAddQuestionRepetition() {}

    tVoiceListRealTime* RealTimeVoiceList() const { return fRealTimeVoiceList; }
    tAnswerWaitTiming WaitTiming() const;
    bool IsWaiting() const;
    /// The meter that the beats being played have.
    const tTimeSignature& PlayingTimeSignature() const;
    int PlayerTempo() const;

    int fBarsWaitedForAnswer = -1;

private:
    void HighlightBars(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType);
    bool OpensAnswerEarly() const;
    void OpenAnswerInput(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType, bool aEarly);
    void WaitAnotherBar(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType);
    void SetAnswerReference(int aTimeStamp, int aBeatsInBar, tFlowSectionIdentifier aSection,
                            tSectionBeatType aSectionBeatType, bool aEarly);

    tVoiceListRealTime* fRealTimeVoiceList = nullptr;
    tMngrPitch* fManagerPitch = nullptr;
    tTimeSignature fNextTimeSignature;  ///< `tsNotSet` for none
    /// Where the meter of the beats being played began; -1 while the first is in force.
    int fTimeSignFromBeat = -1;
    int fTimeSignFromTicks = -1;
};

/// For the imitation exercises: the answer follows the played question, which is played again, without stopping the
/// player, while the student keeps silent.
class tExcImitationFlow : public tExcRealTimeFlow {
public:
    using tExcRealTimeFlow::tExcRealTimeFlow;

    bool GetRecordWithMetronome() const override { return true; }
    /// No replay limit, or it is reached.
    bool IsLastForcedRepetition() const;
    int GetCountInBarsAnswer() const;

protected:
    void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, tFlowSectionIdentifier aSection,
                     tSectionBeatType aSectionBeatType) override;
    void PlaybackEnded(bool aAborted) override;
    void CheckAddQuestionRepetition() override;
};
