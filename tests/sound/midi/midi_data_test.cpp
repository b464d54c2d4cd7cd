#include "sound/midi/midi_data.h"

#include "sound/midi/player_beat.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tMidiDataType;

namespace {

TEST(MidiData, IsPackedChangedAndDescribed)
{
    tMidiData lNote = tMidiData::Make(mtNoteOn, 3, 60, 100);
    EXPECT_EQ(lNote.Word(), 0x64'3C'93U);
    EXPECT_EQ(lNote.AsString(), "CH 4 NOTE ON 60 100");
    lNote.SetDataType(mtNoteOff);
    lNote.SetNote(61);
    EXPECT_EQ(lNote.Word(), 0x64'3D'83U);
    EXPECT_EQ(lNote.AsString(), "CH 4 NOTE OFF 61");
    EXPECT_EQ(tMidiData::Make(mtControlChange, 2, 64, 127).AsString(), "CH 3 CTRL CHG 65 127");
    EXPECT_EQ(tMidiData::Make(mtProgramChange, 0, 0, 0).AsString(), "CH 1 PROG CHG 1");
    EXPECT_EQ(tMidiData(0xE0, 0x0A, 4).AsString(), "CH 1 OTHER 040AE0");
}

TEST(MidiData, ReadsControllersAndPrograms)
{
    const tMidiData lPedal = tMidiData::Make(mtControlChange, 15, 64, 127);
    EXPECT_EQ(lPedal.Word(), 0x7F'40'BFU);
    EXPECT_EQ(lPedal.GetController(), 64);
    EXPECT_EQ(lPedal.GetControllerValue(), 127);
    EXPECT_EQ(tMidiData::Make(mtProgramChange, 9, 127, 0).GetProgram(), 127);
}

TEST(MidiData, ReportsAQuestionForTheWrongKind)
{
    tMidiData lBend(0xE0, 5, 6);
    ExpectReport("GetNote: not a note:0605E0");
    EXPECT_EQ(lBend.GetNote(), 5);
    ExpectReport("GetControllerValue: not a controlchange:0605E0");
    EXPECT_EQ(lBend.GetControllerValue(), 6);
    ExpectReport("GetProgram: not a programchange:0605E0");
    EXPECT_EQ(lBend.GetProgram(), 5);
    ExpectReport("not a controller");
    EXPECT_THROW(lBend.GetController(), eAssertionFailed);
    ExpectReport("SetNote: out of range 128");
    EXPECT_THROW(lBend.SetNote(128), eAssertionFailed);
    ExpectReport("TypeToValue: aDataType = mtOther is not handled");
    EXPECT_EQ(tMidiData::Make(mtOther, 4, 1, 2).Word(), 0x02'01'04U);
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
