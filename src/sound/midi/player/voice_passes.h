#pragma once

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
};

/// Writes a range of a voice as its play type asks: as a melody, as chords, rising, falling, or two of these in turn.
void AddVoicePasses(const tTrackWriter& aTrack, const tAddVoiceParams& aParams);
