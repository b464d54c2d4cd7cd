#include "answers/inputs/inst_audio_input.h"

#include "foundation/events.h"
#include "sound/audio/audio_def.h"

#include <algorithm>

using enum tInstEvent;

namespace {

/// Anything lower is hum or rumble.
constexpr int cLowestSungTone = 32;

}  // namespace

void tInstAudioInput::AudioInData(const tArrayOfPitchData& aPitchDataBuffer)
{
    if (!InstrumentManager() || aPitchDataBuffer.empty())
        return;
    const tAudioProcessingMode lMode = InstrumentManager()->AudioInMode();
    if (lMode == tAudioProcessingMode::apmPitchRealTime)
        PostPitchData(aPitchDataBuffer);
    else if (lMode == tAudioProcessingMode::apmPitchSlow)
        FollowTone(std::min(aPitchDataBuffer.front().Tone, cHighestMidiTone));
}

void tInstAudioInput::PostPitchData(const tArrayOfPitchData& aPitchDataBuffer)
{
    auto lFrom = aPitchDataBuffer.begin();
    if (fAwaitSilence) {
        // The steps keep their own time stamps: what follows the silence lies where it was sung
        lFrom = std::ranges::find_if(aPitchDataBuffer, [](const tPitchData& aStep) {
            return !aStep.TriggerIsOpen || aStep.Tone < cLowestSungTone;
        });
        if (lFrom == aPitchDataBuffer.end())
            return;
        fAwaitSilence = false;
    }
    tListOfPitch lItems;
    for (const tPitchData& lStep : std::ranges::subrange(lFrom, aPitchDataBuffer.end()))
        lItems.push_back(std::make_shared<tPitchItem>(lStep, tAudioDef::GetSampleRateParameters().SubBufferLength));
    PostInstEvent(iePitchData, std::move(lItems));
}

void tInstAudioInput::FollowTone(int aTone)
{
    using enum tToneEventKind;
    if (fAwaitSilence) {
        if (aTone >= cLowestSungTone)
            return;
        fAwaitSilence = false;
    }
    const bool lIsSung = aTone >= cLowestSungTone && InstrumentManager()->AudioRecordingEnabled();
    if (lIsSung != fNoteIsDown)
        DoToneEvent(lIsSung ? tekStart : tekRelease, aTone);
    else if (lIsSung && aTone != GetHoverMidiTone())
        DoToneEvent(tekChange, aTone);
}

void tInstAudioInput::DoToneEvent(tToneEventKind aKind, int aTone)
{
    tInstExternal::DoToneEvent(aKind, aTone);
    if (aKind == tToneEventKind::tekRelease) {
        // Leaving before the release is what makes the manager discard the tone.
        SetNoteIsDown(false);
        SetHoverMidiTone(cNoTone);
        PostInstEvent(ieMouseUp);
        return;
    }
    SetHoverMidiTone(aTone);
    if (aKind == tToneEventKind::tekStart) {
        SetNoteIsDown(true);
        PostInstEvent(ieMouseDown, InstrumentsHoverTone());
    }
}

void tInstAudioInput::TimeLimitReached()
{
    if (!fNoteIsDown)
        return;
    SetNoteIsDown(false);
    PostInstEvent(ieMouseUp);
    SetHoverMidiTone(cNoTone);
}

void tInstAudioInput::SetNoteIsDown(bool aValue)
{
    if (std::exchange(fNoteIsDown, aValue) != aValue)
        CallIfSet(fOnPitchSounding, aValue);
}
