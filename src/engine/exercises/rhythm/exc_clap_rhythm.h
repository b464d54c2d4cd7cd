#pragma once

#include "engine/exercises/exc_base.h"
#include "engine/flows/exc_real_time_flow.h"

class tMngrClap;
class tVoiceListRhythm;

/// The exercises answered by clapping a rhythm in time: on the clap button, a key, a MIDI key or into the
/// microphone. The base plays the right rhythm and the student's claps, and shows the claps once answered.
class tExcClapRhythm : public tExcBase {
public:
    void RepeatQuestion() override;
    void SetAnswered(bool aValue) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aAllowGUIupdate) override;
    void SetEvaluateNoteLength(bool /*aValue*/) override {}

    /// Null without one, or with one of another kind.
    tMngrClap* ClapManager() const;
    tVoiceListRhythm* RhythmVoiceList() const;

protected:
    tExcClapRhythm(iExerciseHost& aHost, const tExcDefine& aDefinition, tExerciseProperties aProperties);

    void ManagerEvent(tMngrBase& aSender, tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger) override;
    std::shared_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

    /// Starts an attempt that is recorded.
    virtual void BeginRecording(bool aNewQuestion) = 0;
    virtual void ClapReceived(int aTimeStamp);

    /// The right rhythm or the student's claps; any other item only prepares the list.
    void PlayData(tPlayItem aPlayItem);
    /// Prepares the voice list before it goes to the player: a score's accompaniment plays softer if the setup says so.
    void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    /// Claps sound as claps on a percussion line.
    void SetMainProfileForQuestion() const;
    /// The evaluator's score of the claps, with its message in the evaluation text.
    int ScoreClaps();
    void AddCountIn(const tTimeSignature& aTimeSignature) const;

    tExcRealTimeFlow& fRealTimeFlow;
};
