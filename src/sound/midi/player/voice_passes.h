#pragma once

#include <optional>

class tProfile;
class tTrackWriter;
class tVoiceStaff;
struct tPlayType;

struct tAddVoiceParams {
    const tVoiceStaff& Voice;
    const tVoiceStaff& BackwardVoice;  ///< whose notes a descending pass plays
    const tPlayType& PlayType;
    const tProfile& Profile;
    int StartNoteIndex;
    int EndNoteIndex;  ///< included
    int Tempo;         ///< quarter notes per minute
    /// Event list only: where the range starts, when not where the voice has it.
    std::optional<int> ListStart = std::nullopt;
};

/// Writes a range of a voice as its play type asks: as a melody, as chords, rising, falling, or two of these in turn.
void AddVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams);
