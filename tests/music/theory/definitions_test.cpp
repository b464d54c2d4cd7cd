#include "music/file_vocabulary.h"
#include "music/theory/accidental.h"
#include "music/theory/basic_note.h"
#include "music/theory/diatonic.h"
#include "music/theory/note_position.h"
#include "music/voices/voice_defs.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using enum tAccidentalCode;
using enum tNoteType;
using enum tNoteValue;
using enum tTimeSignatureIndex;

TEST(Ticks, EveryNoteHasAnExactLengthOfItsOwn)
{
    for (const tNoteValue lValue : tNoteValueSet::Range(nv32nd, nvWhole)) {
        const int lPlain = NoteTicks(lValue);
        EXPECT_EQ(3 * NoteTicks(lValue, ntTriplet), 2 * lPlain);
        EXPECT_EQ(5 * NoteTicks(lValue, ntQuintuplet), 4 * lPlain);
        EXPECT_EQ(7 * NoteTicks(lValue, ntSeptuplet), 4 * lPlain);
        for (const tNoteType lType : cEnumMembers<tNoteType>)
            EXPECT_EQ(TicksToNoteValueAndType(NoteTicks(lValue, lType)), (tNoteValueAndType{lValue, lType}));
    }
    EXPECT_EQ(NoteTicks(nvNotSet), 6720);
    EXPECT_EQ(NoteTicks(nv32nd, ntDotted), 315);
    EXPECT_FALSE(TicksToNoteValueAndType(2100));
    EXPECT_DOUBLE_EQ(TicksToMilliseconds(2520, 120), 750);
    EXPECT_EQ(MillisecondsToTicks(-750, 120), -2520);
}

TEST(Accidental, FollowsTheRulesOfItsUse)
{
    tAccidental lCursor(tAccidentalUse::auCursor);
    lCursor.SetValue(5);
    EXPECT_EQ(lCursor.Code(), acDoubleSharp);
    lCursor.Diminish();
    EXPECT_EQ(lCursor.Value(), 1);

    tAccidental lAbsolute;
    lAbsolute.Assign(lCursor);
    EXPECT_EQ(lAbsolute.Value(), -1);

    lCursor.SetValue(10);
    lCursor.Diminish();
    EXPECT_EQ(lCursor.Value(), 10);
    lAbsolute.Assign(lCursor);
    lAbsolute.SetDrawExtraNatural(true);
    EXPECT_EQ(lAbsolute, tAccidental());
}

TEST(Diatonic, CountsWhiteKeysInBothDirectionsAndBelowZero)
{
    EXPECT_EQ(tDiatonic::DiatonicDistance(61, 47), -8);
    EXPECT_EQ(tDiatonic::MidiAddDiatonic(64, -3), 59);
    EXPECT_EQ(tDiatonic::MidiAddDiatonic(0, -4), -7);
    EXPECT_FALSE(tDiatonic::IsDiatonicMidiTone(-2));
    EXPECT_EQ(tDiatonic::NoteToStep(68, tScaleMode::roMinor, true), 6);
    EXPECT_EQ(tDiatonic::NoteToStep(68, tScaleMode::roMinor, false), 0);
    EXPECT_EQ(tDiatonic::ScaleModeToMidiTone(tScaleMode::roUnknown), 12);
}

TEST(NotePosition, ComparesWithoutItsBeat)
{
    EXPECT_EQ(tNotePosition(2, 840, 0), tNotePosition(2, 840));
    EXPECT_LT(tNotePosition(1, 5040), tNotePosition(2, 0));

    tNotePosition lPosition(0, 0, 3);
    lPosition.AssignBarPosition(tNotePosition(-1, 420, 1));
    EXPECT_EQ(lPosition.BarNum, -1);
    EXPECT_EQ(lPosition.PositionInBar, 420);
    EXPECT_EQ(lPosition.BeatInBar, tNotePosition::cBeatNotCalculated);
}

TEST(VoiceNoteIndex, TheFirstNoteNeedsAVoice)
{
    for (const auto& [lIndex, lIsFirst, lIsValid] : {std::tuple{tVoiceNoteIndex{0, 0}, true, true},
                                                     {tVoiceNoteIndex{2, 0}, true, true},
                                                     {tVoiceNoteIndex{0, 1}, false, true},
                                                     {tVoiceNoteIndex{-1, 0}, false, false},
                                                     {tVoiceNoteIndex{}, false, false}}) {
        EXPECT_EQ(lIndex.IsFirstNote(), lIsFirst) << lIndex.VoiceIndex << ":" << lIndex.NoteIndex;
        EXPECT_EQ(lIndex.IsValid(), lIsValid) << lIndex.VoiceIndex << ":" << lIndex.NoteIndex;
    }
}

TEST(SimplePitchNote, IsNotatedOnTheToneWithoutItsAccidental)
{
    for (const auto& [lTone, lAccidental, lNotated] :
         {std::tuple{61, acSharp, 60}, {61, acFlat, 62}, {60, acNone, 60}, {62, acDoubleSharp, 60}, {59, acFlat, 60}}) {
        tSimplePitchNote lNote;
        lNote.SetFromBasicNote(tBasicNote(lTone, lAccidental));
        EXPECT_EQ(lNote.NotationMiditone(), lNotated) << lTone;
    }
}

TEST(ToneRange, AnUnsetRangeNeitherWidensNorIsKept)
{
    tToneRange lRange;
    lRange.ExtendWithRange({55, 60});
    lRange.ExtendWithRange({});
    lRange.ExtendWithTone(72);
    EXPECT_EQ(lRange, tToneRange(55, 72));
    EXPECT_EQ(lRange.Packed(), 55 + 72 * 256);
    EXPECT_EQ(tToneRange::FromPacked(0xFFFF), tToneRange());
}

TEST(FileVocabulary, StoredMetersKeepNoTimeInBitZero)
{
    EXPECT_EQ(TimeSignSetToV6({tsNoTime, ts2_2, ts5_8}), 0x4003);
    EXPECT_EQ(TimeSignSetFromV6(0x4003), (tTimeSignatureIndexSet{tsNoTime, ts2_2, ts5_8}));
    EXPECT_TRUE(TimeSignSetFromV6(0x8000).IsEmpty());
    ExpectReport("TimeSignToV6: unknown Time Signature");
    EXPECT_THROW(TimeSignSetToV6({tsNotSet}), eAssertionFailed);
}

TEST(FileVocabulary, UnknownStoredValuesDoNotGetIn)
{
    EXPECT_EQ(NoteValueSetFromV6(0b0001'0001), (tNoteValueSet{nvQuarter, nvWhole}));
    EXPECT_EQ(NoteValueSetToV6({nv32nd, nvWhole}), 0b0100'0010);
    EXPECT_EQ(ScaleModeFromV6(200), tScaleMode::roUnknown);
    ExpectReport("NoteValueFromV6: unknown Note Value");
    EXPECT_EQ(NoteValueSetFromV6(0b1000'0100), tNoteValueSet{nv16th});
    ExpectReport("NoteValueToV6: unknown Note Value:nvNotSet");
    EXPECT_EQ(NoteValueToV6(nvNotSet), 0);
}

}  // namespace
