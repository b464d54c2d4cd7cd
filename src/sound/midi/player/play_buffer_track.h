#pragma once

#include "sound/midi/midi_out.h"

#include <cstdint>
#include <functional>
#include <vector>

enum class tDataTypes : std::uint8_t {
    dtEmpty,
    dtMidi,   ///< a message for a device
    dtTimer,  ///< a wait, in ticks
    dtCall    ///< the low half of a beat's word
};

struct tPlayBufferEvent {
    tDataTypes DataType;
    std::int32_t Data;
    tMidiOutPtr MidiOut;
};

/// The events of one voice, in order of time, with the place up to which they have been played.
class tPlayBufferTrack {
public:
    /// The track begins with a wait of aFilledTicks, which a running playback has behind it.
    explicit tPlayBufferTrack(int aFilledTicks = 0);

    const std::vector<tPlayBufferEvent>& Events() const { return fEvents; }
    void Put(tPlayBufferEvent aEvent);
    /// Shortens the last wait, if it is that long.
    bool RemoveTime(int aTicks);
    /// The sum of the waits.
    int TicksAdded() const { return fAddedTicks; }
    int MidiAttackOffset() const { return fMidiAttackOffset; }
    void SetMidiAttackOffset(int aOffset) { fMidiAttackOffset = aOffset; }

    void ResetPlaying();
    /// When the next events are due.
    int PlayedTicks() const { return fPlayedTicks; }
    /// It had nothing left to wait for. What is put into it then is not played before `ResetPlaying`.
    bool IsFinished() const { return fIsFinished; }
    /// Hands over the events up to the next wait, and begins that wait.
    void Advance(const std::function<void(const tPlayBufferEvent&)>& aOnEvent);

private:
    std::vector<tPlayBufferEvent> fEvents;
    std::size_t fNextEventIndex = 0;
    int fAddedTicks = 0;
    int fPlayedTicks = 0;
    int fMidiAttackOffset = 0;
    bool fIsFinished = false;
};
