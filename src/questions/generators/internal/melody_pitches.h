#pragma once

class tKey;
class tMelodyExSetup;
class tVoiceStaff;

/// Gives the notes of a rhythm their pitches, step by step from the end that the setup binds, and the key its mode.
/// False when there is no note, or no tone in the range to start from.
bool GeneratePitchTones(tVoiceStaff& aVoice, const tMelodyExSetup& aSetup, tKey& aKey);
