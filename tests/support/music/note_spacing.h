#pragma once

#include <gtest/gtest.h>

class tSheetParams;
class tVoiceStaff;

/// Whether the narrowest note of the voice, as the staff last laid it out, has the room that spacing the sheet by the
/// voice's shortest note gives it: between 3.5 and 6 line heights. Spaced by a shorter value than the voice holds, its
/// whole notes spread over several rows; by a longer one, its eighths run into each other.
testing::AssertionResult HasTheRoomOfTheShortestNote(const tVoiceStaff& aVoice, const tSheetParams& aSheet);
