#pragma once

#include "engine/flows/flow_defs.h"
#include "engine/flows/flow_sections.h"
#include "foundation/basic_defs.h"

#include <QString>

#include <memory>

class tKey;
class tMidiPlayer;
class tMngrBase;
class tTimeSignature;
class tVoiceListQuestion;

/// Turns the beats of a played question into its steps: the texts and bar lights of each section, the tonic and
/// count-in displays, the count of plays against the replay limit and the bar that is playing. The exercise lays the
/// sections down while it fills the MIDI player, sets `IsPlaying` and starts the player; the kernel then hands every
/// beat through the exercise to `HeartBeat`.
///
/// A flow belongs to its exercise, and reaches the MIDI player through `gMidiPlayer`, doing without it when it is
/// absent. Main thread only.
class tExcBaseFlow {
public:
    explicit tExcBaseFlow(const tFlowContext& aContext);
    virtual ~tExcBaseFlow() = default;
    Q_DISABLE_COPY_MOVE(tExcBaseFlow)

    // What the exercise gives it

    virtual void SetVoiceList(tVoiceListQuestion* aVoiceList) { fVoiceList = aVoiceList; }
    tVoiceListQuestion* VoiceList() const { return fVoiceList; }
    /// Null while the exercise has none.
    virtual void SetInstrumentManager(tMngrBase* aManager) { fManager = aManager; }
    tMngrBase* InstrumentManager() const { return fManager; }
    tPlayItemSet AllowedPlayItems() const { return fAllowedPlayItems; }

    // Laying out a playback

    /// Forgets the sections and the texts, before a new playback.
    virtual void Clear();
    /// A section that begins where the material added next to the player will begin.
    virtual void SetBeatFromPlayer(tFlowSectionIdentifier aSection);
    /// Adds the lead-in to the player, and its sections: the tonic tones, the first tone and the count-in.
    void MidiPlayerAddLeadIn(const tTimeSignature& aTimeSignature, bool aAllowCountIn, tKey* aKey, int aFirstMidiTone);
    /// Another section at the start beat of the last one, which must be aSource.
    void CloneSection(tFlowSectionIdentifier aSource, tFlowSectionIdentifier aDestination);
    const tFlowSectionList& FlowSections() const { return fFlowSections; }

    /// Beats are ignored while nothing plays. Another value than those the exercise allows is reported, and kept.
    tPlayItem IsPlaying() const { return fIsPlaying; }
    void SetIsPlaying(tPlayItem aValue);
    /// The answer button to select when a section begins; -1 for none.
    int SelectMultipleChoice(tFlowSectionIdentifier aSection) const { return fSelectMultipleChoiceAtID[aSection]; }
    void SetSelectMultipleChoice(tFlowSectionIdentifier aSection, int aOptionID)
    {
        fSelectMultipleChoiceAtID[aSection] = aOptionID;
    }

    // Texts of the sections, empty for the program's own

    QString CountInText() const { return fCountInText; }
    void SetCountInText(const QString& aValue) { fCountInText = aValue; }
    QString QuestionPlayText() const { return fQuestionPlayText; }
    void SetQuestionPlayText(const QString& aValue) { fQuestionPlayText = aValue; }
    QString AnswerRecordText() const { return fAnswerRecordText; }
    void SetAnswerRecordText(const QString& aValue) { fAnswerRecordText = aValue; }
    /// Section texts go to the info sub text instead of the info text.
    bool FlowTextOnSubText() const { return fFlowTextOnSubText; }
    void SetFlowTextOnSubText(bool aValue) { fFlowTextOnSubText = aValue; }
    void SetFlowText(const QString& aValue);
    /// Writes the other of the two info lines.
    void SetFlowTextOther(const QString& aValue);

    // Switches

    /// The flow moves the bar-playing marker itself.
    bool AutoBarPlaying() const { return fAutoBarPlaying; }
    void SetAutoBarPlaying(bool aValue) { fAutoBarPlaying = aValue; }
    /// The bar number of the play cursor drives the flow: a cursor that jumps into the question ends the lead-in.
    bool UpdateFlowFromBarNum() const { return fUpdateFlowFromBarNum; }
    void SetUpdateFlowFromBarNum(bool aValue) { fUpdateFlowFromBarNum = aValue; }
    bool HasTonicLeadIn() const { return fHasTonicLeadIn; }
    void SetHasTonicLeadIn(bool aValue) { fHasTonicLeadIn = aValue; }
    /// Mirrors the exercise's `Answered`.
    bool QuestionIsAnswered() const { return fQuestionIsAnswered; }
    void SetQuestionIsAnswered(bool aValue) { fQuestionIsAnswered = aValue; }
    /// -1 until the exercise has made a question.
    int BarsInQuestion() const { return fBarsInQuestion; }
    void SetBarsInQuestion(int aValue) { fBarsInQuestion = aValue; }
    /// How often the question has been played; setting it updates the play-limit text.
    int PlayQuestionCount() const { return fPlayQuestionCount; }
    void SetPlayQuestionCount(int aValue);

    // The beats

    /// One beat of the player. aCurrentBeat is `cBeatFinished` at the end of the buffer, and `cBeatAborted` when a
    /// direct play of notes cut the buffer short.
    void HeartBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat, int aCurrentTicks);
    /// -1 before the first beat of a playback.
    int BeatCount() const { return fBeatCount; }
    /// The player's ticks at the last beat; -1 before the first.
    int TicksAtBeat() const { return fLastHeartBeatTicks; }
    /// Of the question; -1 for none.
    int BarPlaying() const { return fBarPlaying; }
    void SetBarPlaying(int aBarNum, bool aUpdateManager);
    void IncBarPlaying(bool aUpdateManager) { SetBarPlaying(fBarPlaying + 1, aUpdateManager); }
    /// The playback has stopped, for whatever reason: nothing plays, and the displays are reset.
    virtual void PlayingStopped();

    // Where the playback is

    /// At the first beat of that section.
    bool IsAtBeat(tFlowSectionIdentifier aSection) const;
    /// At the first beat after that section.
    bool IsAtSectionFinish(tFlowSectionIdentifier aSection) const;
    bool NextBeatIsSection(tFlowSectionIdentifier aSection) const;
    /// Something plays, in one of these sections.
    bool IsInSection(tFlowSectionIdSet aSections) const;
    bool FirstSectionIs(tFlowSectionIdentifier aSection) const;
    virtual bool IsFirstBeatOfBar() const;
    virtual bool IsLastBeatOfBar() const;
    bool IsPlayingTonicTones() const { return fIsPlayingTonicTones; }
    bool IsPlayingCountIn() const { return fIsPlayingCountIn; }

    // Replays and count-in

    /// Once answered, or while the replay limit is not reached.
    bool CheckAllowReplay() const;
    void UpdatePlayQuestionLimitText();
    /// With aOnContinousRepetition, whether the repetitions of a continuous question have one too.
    bool GetHasCountInBar(bool aOnContinousRepetition) const;
    int GetCountInBarsQuestion() const;

protected:
    virtual void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat,
                             tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType);
    /// aAborted for `cBeatAborted`.
    virtual void PlaybackEnded(bool aAborted);
    virtual void HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aSectionBeatType, int aBarNum);

    void SetTonicTonesShowing(bool aShow, int aBarNum = -1, int aBarLength = -1, int aBeatInBar = -1,
                              int aBeatsInBar = -1);
    void SetCountInShowing(bool aShow);
    void CheckSelectMultipleChoice(tFlowSectionIdentifier aSection);
    /// The player's time signature: the voice list's. Null, with a warning naming aCaller, without a list.
    const tTimeSignature* TimeSignature(const char* aCaller) const;
    /// Null when there is none; tests and a failed start-up run without.
    static tMidiPlayer* Player();
    int MaxPlayQuestion() const;
    void RefreshManager() const;

    iFlowExerciseAxs& fExerciseLink;
    tExControlSettings& fControlSettings;
    tExGuiState& fGUIstate;
    tExSharedRessourceHost& fSharedRes;
    tFlowSectionList fFlowSections;
    tVoiceListQuestion* fVoiceList = nullptr;
    tMngrBase* fManager = nullptr;
    int fBeatCount = -1;
    int fLastHeartBeatTicks = -1;
    int fBarPlaying = -1;
    tFlowSectionIdentifier fCurrentSection = tFlowSectionIdentifier::fbiNotSet;
    tSectionBeatType fCurrentSectionBeatType = tSectionBeatType::sbtNotSet;

private:
    tSectionAtBeat DetectSection();
    void UpdateFlowFromBarNumCheck(int aBarNum);
    void AdvanceBarPlaying(tSectionBeatType aSectionBeatType, int aBarNum, bool aUpdateManager);

    const tPlayItemSet fAllowedPlayItems;
    tEnumArray<tFlowSectionIdentifier, int> fSelectMultipleChoiceAtID;
    QString fCountInText;
    QString fQuestionPlayText;
    QString fAnswerRecordText;
    tPlayItem fIsPlaying = tPlayItem::piNothing;
    int fPlayQuestionCount = 0;
    int fBarsInQuestion = -1;
    bool fFlowTextOnSubText = false;
    bool fQuestionIsAnswered = false;
    bool fAutoBarPlaying = false;
    bool fHasTonicLeadIn = false;
    bool fUpdateFlowFromBarNum = false;
    bool fIsPlayingTonicTones = false;
    bool fIsPlayingCountIn = false;
};

/// For the exercises that are answered after the playback.
class tExcNonRealTimeFlow : public tExcBaseFlow {
public:
    using tExcBaseFlow::tExcBaseFlow;

    void Clear() override;
    /// The student has stopped a replay: without a replay limit, the question is no longer repeated by itself.
    bool UserHasPausedReplay() const { return fUserHasPausedReplay; }
    void SetUserHasPausedReplay(bool aValue) { fUserHasPausedReplay = aValue; }
    /// Starts the shared auto-repeat timer when the setting asks for it and the limit allows another play.
    void CheckStartAutoRepeatTimer();

private:
    bool fUserHasPausedReplay = false;
};
