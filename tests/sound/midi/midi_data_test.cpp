#include "sound/midi/midi_data.h"

#include "sound/midi/player_beat.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tMidiDataType;

namespace {

TEST(MidiData, IsPackedChangedAndDescribed)
{
    tMidiData lNote(tMidiCommand::mcNoteOn, 3, 60, 100);
    EXPECT_EQ(lNote.Word(), 0x64'3C'93U);
    EXPECT_EQ(lNote.AsString(), "CH 4 NOTE ON 60 100");
    lNote.SetDataType(mtNoteOff);
    lNote.SetNote(61);
    EXPECT_EQ(lNote.Word(), 0x64'3D'83U);
    EXPECT_EQ(lNote.AsString(), "CH 4 NOTE OFF 61");
    EXPECT_EQ(tMidiData(tMidiCommand::mcControlChange, 2, 64, 127).AsString(), "CH 3 CTRL CHG 65 127");
    EXPECT_EQ(tMidiData(tMidiCommand::mcProgramChange, 0, 0).AsString(), "CH 1 PROG CHG 1");
    EXPECT_EQ(tMidiData(0xE0, 0x0A, 4).AsString(), "CH 1 OTHER 040AE0");
}

TEST(MidiData, ReportsAQuestionForTheWrongKind)
{
    tMidiData lBend(0xE0, 5, 6);
    ExpectReport("GetNote: not a note:0605E0");
    EXPECT_EQ(lBend.GetNote(), 5);
    ExpectReport("SetNote: out of range 128");
    EXPECT_THROW(lBend.SetNote(128), eAssertionFailed);
}

TEST(PlayerBeat, TravelsAsOneWord)
{
    constexpr auto cExercise = tExerciseID::excMelodyImit;
    const std::pair<tPlayerBeat, std::uint32_t> lCases[]{{{cExercise}, 0x0E},
                                                         {{cExercise, 5, 12, 11}, 0xA'CB'0E},
                                                         {{cExercise, -1, 0, cBeatFinished}, 0x3'00'8E},
                                                         {{cExercise, -1, 0, cBeatAborted}, 0x3'0F'8E}};
    for (auto [lBeat, lWord] : lCases) {
        EXPECT_EQ(lBeat.Pack(), lWord);
        lBeat.CurrentTicks = 6720;
        EXPECT_EQ(tPlayerBeat::Unpack(6720ULL << 32 | lWord), lBeat);
    }
}

}  // namespace
