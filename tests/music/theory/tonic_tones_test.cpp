#include "music/theory/time_signature.h"
#include "music/voices/note.h"
#include "theory_fixtures.h"

#include <gtest/gtest.h>

namespace {

using enum tTimeSignatureIndex;
using enum tTonicType;

QString Names(const tNoteList& aNotes, tNoteOption aWith = tNoteOption::opVisible)
{
    QStringList lNames;
    for (const tNotePtr& lNote : aNotes) {
        if (lNote->Option(aWith))
            lNames << gTonesNaming.GetToneNameWoctaveMarkings(lNote->Tone(), lNote->AbsoluteAccidental(), {}, false);
    }
    return lNames.join(' ');
}

QString Played(tKey aKey, tTonicType aType)
{
    int lBar = 0;
    aKey.SetTonicType(aType);
    aKey.UpdateTonicTonesPlayed(tTimeSignature(ts4_4), lBar);
    return Names(aKey.TonicTonesPlayed());
}

tChordDefinitionBase ChromaticRun(int aCount)
{
    tChordDefinitionBase lScale;
    for (int lTone = 60; lTone < 60 + aCount; ++lTone)
        lScale.Tones.emplace_back(lTone, tDiatonic::PlainAccidental(lTone, true));
    return lScale;
}

/// The notes start on beats, leave no gap, and end together on the bar line that the key reports.
void ExpectWholeBars(tKey aKey, const tTimeSignature& aMeter, std::size_t aNoteCount)
{
    constexpr int cFirstBar = 2;
    int lBar = cFirstBar;
    aKey.UpdateTonicTonesPlayed(aMeter, lBar);
    ASSERT_EQ(aKey.TonicTonesPlayed().size(), aNoteCount);
    int lEnd = cFirstBar * aMeter.BarLength();
    for (const tNotePtr& lNote : aKey.TonicTonesPlayed()) {
        const int lStart = lNote->Position().AbsolutePosition(aMeter.BarLength());
        EXPECT_TRUE(aMeter.IsBeginningOfBeat(lStart) && lStart <= lEnd && lNote->PlayedLength() > 0);
        lEnd = lStart + lNote->PlayedLength();
    }
    EXPECT_GT(lBar, cFirstBar);
    EXPECT_EQ(lEnd, lBar * aMeter.BarLength());
}

TEST(TonicTones, EveryTypeFillsWholeBarsInEveryMeter)
{
    for (const tTimeSignatureIndex lIndex : cEnumMembers<tTimeSignatureIndex>) {
        SCOPED_TRACE(EnumName(lIndex).toStdString());
        tTimeSignature lMeter(lIndex);
        lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nvHalf);
        for (int lScaleTones = 1; lScaleTones <= 13; ++lScaleTones) {
            tKey lKey;
            lKey.SetScaleTones(ChromaticRun(lScaleTones));
            for (const auto& [lType, lNotes] : {std::pair{tncRootTones, 4},
                                                {tncCadence, 16},
                                                {tncChord, 4},
                                                {tncAscDesc, 9},
                                                {tncAscendingChord, 4},
                                                {tncScale, lScaleTones}}) {
                lKey.SetTonicType(lType);
                ExpectWholeBars(lKey, lMeter, lNotes);
            }
            EXPECT_EQ(lMeter.GetScaleToneLengths(lScaleTones).at(lScaleTones), lMeter.BarLength());
        }
        // Five up and four down is nine tones in any scale, and the rest after them fills a bar.
        const std::vector<int> lUpAndDown = lMeter.GetScale5ToneLengths();
        ASSERT_EQ(lUpAndDown.size(), 10U);
        EXPECT_EQ(lUpAndDown.at(9), lMeter.BarLength());
        EXPECT_EQ(lUpAndDown, lMeter.GetScaleToneLengths(9));
    }
}

TEST(TonicTones, WithoutAMeterTheyMoveAtTheTemposBeat)
{
    tKey lKey;
    lKey.SetTonicType(tncCadence);
    tTimeSignature lMeter(tsNoTime);
    lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nvWhole);
    int lBar = 0;
    lKey.UpdateTonicTonesPlayed(lMeter, lBar);
    EXPECT_EQ(lKey.TonicTonesPlayed().front()->PlayedLength(), cTicksPerWhole);
    EXPECT_EQ(lBar, 4);
}

TEST(TonicTones, FollowTheModeAndTheScale)
{
    tKey lKey = MakeKey(-1, tScaleMode::roMinor);
    EXPECT_EQ(Played(lKey, tncCadence), "D4 F4 A4 D5 G3 G4 Bb4 D5 A3 E4 A4 C#5 D4 F4 A4 D5");
    EXPECT_EQ(Played(lKey, tncRootTones), "D4 G4 A4 D4");
    EXPECT_EQ(Played(lKey, tncNone), "");

    lKey.SetScaleTones(tChordDefinitionBase(ScaleModeTones(tScaleMode::roMajor)));
    EXPECT_EQ(Played(lKey, tncScale), "D4 E4 F4 G4 A4 Bb4 C5 D5") << "a score in minor is introduced in minor";

    const std::array cPentatonic{tBasicNote(69), tBasicNote(72), tBasicNote(74), tBasicNote(76), tBasicNote(79)};
    lKey.SetScaleTones(tChordDefinitionBase(cPentatonic));
    EXPECT_EQ(Played(lKey, tncAscDesc), "D4 F4 G4 A4 C5 A4 G4 F4 D4");
    EXPECT_EQ(lKey.ExtendToneRangeWithTonicTones({50, 60}), tToneRange(50, 60));
    lKey.SetTonicType(tncScale);
    EXPECT_EQ(lKey.ExtendToneRangeWithTonicTones({50, 60}), tToneRange(50, 72));
}

TEST(TonicTones, TheStaffFollowsThePlayback)
{
    const tTimeSignature lMeter(ts3_4);
    tKey lKey = MakeKey(0, tScaleMode::roMinor);
    lKey.SetTonicType(tncCadence);
    int lBar = 0;
    lKey.UpdateTonicTonesPlayed(lMeter, lBar);
    lKey.UpdateTonicTonesPlayedBarNum(-3);

    lKey.ShowTonicTones(true, -3, lMeter.BarLength(), 3, 3);
    EXPECT_TRUE(lKey.IsPlayingTonicTones());
    EXPECT_EQ(Names(lKey.TonicTones(), tNoteOption::opSelected), "E3 B3 E4 G#4");
    EXPECT_EQ(Names(lKey.TonicTones()), "E3 B3 E4 G#4");
    for (const tNotePtr& lNote : lKey.TonicTones()) {
        EXPECT_LT(lNote->Position().BarNum, 0);
        EXPECT_EQ(lNote->DrawnAccidental().Code(), lNote->AbsoluteAccidental());
    }

    lKey.ShowTonicTones(false);
    EXPECT_FALSE(lKey.IsPlayingTonicTones());
    EXPECT_EQ(Names(lKey.TonicTones(), tNoteOption::opSelected), "");
    EXPECT_EQ(Names(lKey.TonicTones()), "A3 C4 E4 A4");
}

TEST(TonicTones, StayHiddenThroughAChangeOfKeyUntilTheyAreShownAgain)
{
    tKey lKey = MakeKey(0, tScaleMode::roMinor);
    lKey.SetTonicType(tncChord);
    lKey.SetTonicTonesHidden(true);
    EXPECT_EQ(Names(lKey.TonicTones()), "");
    lKey.SetSignature(2);
    EXPECT_EQ(Names(lKey.TonicTones()), "") << "the new key's notes are made hidden too";

    lKey.ShowTonicTones(false);
    EXPECT_EQ(Names(lKey.TonicTones()), "B3 D4 F#4 B4");
    lKey.SetTonicTonesHidden(true);
    lKey.SetTonicTonesHidden(false);
    EXPECT_EQ(Names(lKey.TonicTones()), "B3 D4 F#4 B4");
}

}  // namespace
