#pragma once

#include "answers/inputs/inst_external.h"
#include "foundation/basic_defs.h"

/// The microphone. By the manager's `AudioInMode` it passes every pitch on, or drags one sung tone as the mouse would.
class tInstAudioInput final : public tInstExternal {
public:
    tInstAudioInput() : tInstExternal(tInstrumentType::instAudioInput) {}

    /// What was detected in one buffer.
    void AudioInData(const tArrayOfPitchData& aPitchDataBuffer);
    /// The microphone has just begun to listen for this screen: a tone heard now began before that and is nobody's
    /// answer, so sung tones are taken again only after a moment without one.
    void AwaitSilence() { fAwaitSilence = true; }
    /// A sung tone is being held.
    bool NoteIsDown() const { return fNoteIsDown; }
    /// Gets every change of `NoteIsDown`.
    void SetOnPitchSounding(tBooleanNotifyEvent aHandler) { fOnPitchSounding = std::move(aHandler); }

private:
    void DoToneEvent(tToneEventKind aKind, int aTone) override;
    void TimeLimitReached() override;
    void PostPitchData(const tArrayOfPitchData& aPitchDataBuffer);
    void FollowTone(int aTone);
    void SetNoteIsDown(bool aValue);

    tBooleanNotifyEvent fOnPitchSounding;
    bool fNoteIsDown = false;
    bool fAwaitSilence = false;
};
