#pragma once

// A stored setup is read without being judged, since a field that is not in use may hold anything. These look at the
// fields that the next question does use. For an impossible value they tell the user and answer false.

class tChordExSetup;
class tMelodyExSetup;
class tRhythmExSetup;

bool CheckQuestionListSetup(const tChordExSetup& aSetup);
bool CheckComparisonSetup(const tChordExSetup& aSetup);
bool CheckRhythmSetup(const tRhythmExSetup& aSetup);
bool CheckMelodySetup(const tMelodyExSetup& aSetup);
