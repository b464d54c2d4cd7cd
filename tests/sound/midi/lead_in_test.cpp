#include "music/theory/key.h"
#include "player_fixture.h"

using enum tTimeSignatureIndex;
using enum tTonicType;

namespace {

class LeadIn : public tPlayerFixture {
protected:
    LeadIn()
    {
        fPlayer.SetMetronome(true);
        fPlayer.SetMetronomeSound(true);
        fPlayer.SetPlayTonicTones(true);
    }

    /// Plays a lead-in and the piece.
    tLeadInBeatMap PlayAfterLeadIn(bool aEventList, const tVoiceListStaff& aPiece, int aCountInBars, int aFirstTone)
    {
        StartAfresh();
        fPlayer.SetUseEventList(aEventList);
        const auto lMap = fPlayer.AddLeadIn(aPiece.TimeSignature(), aCountInBars, &aPiece.Key(), aFirstTone);
        fPlayer.AddVoiceList(aPiece);
        Play();
        return lMap;
    }
};

TEST_F(LeadIn, NumbersItsBarsAndTellsWhereItsSectionsBegin)
{
    struct tCase {
        tTonicType Tonic;
        int FirstTone;
        int CountInBars;
        tLeadInBeatMap Map;
        std::vector<int> BufferBars;
        const char* Notes;
    };
    const tCase lCases[]{
        {tncNone, -1, 0, {}, {0}, "81@0-367"},
        {tncNone, -1, 1, {.CountIn = 0}, {0, 0}, "81@400-767"},
        {tncNone, -1, 2, {.CountIn = 0}, {-1, 0, 0}, "81@800-1167"},
        {tncNone, 70, 0, {.FirstToneReminder = 0}, {-1, 0}, "70@0-400 81@400-767"},
        {tncNone, 70, 1, {-1, -1, 0, 4}, {-2, -1, 0}, "70@0-400 81@800-1167"},
        {tncNone, 70, 2, {-1, -1, 0, 4}, {-3, -2, 0, 0}, "70@0-400 81@1200-1567"},
        {tncChord, -1, 0, {0, 4}, {-2, -1, 0}, "60@0-400 64@0-400 67@0-400 72@0-400 81@800-1167"},
        {tncAscendingChord, -1, 1, {0, 4, -1, 4}, {-2, -1, 0}, "60@0-400 64@100-400 67@200-400 72@300-400 81@800-1167"},
        {tncRootTones,
         70,
         1,
         {0, 4, 4, 8},
         {-3, -2, -1, 0},
         "60@0-100 65@100-200 67@200-300 60@300-400 70@400-800 81@1200-1567"}};
    const auto lPiece = MakePiece({"A5"});
    for (const tCase& lCase : lCases) {
        for (const bool lEventList : {false, true}) {
            SCOPED_TRACE(testing::Message() << lCase.Notes << ", event list " << lEventList);
            lPiece->Key().SetTonicType(lCase.Tonic);
            EXPECT_EQ(PlayAfterLeadIn(lEventList, *lPiece, lCase.CountInBars, lCase.FirstTone), lCase.Map);
            EXPECT_EQ(fMidi.Ports.Notes(0), lCase.Notes);
            const int lBars = static_cast<int>(lCase.BufferBars.size());
            ASSERT_EQ(fMidi.Beats.size(), 4 * lBars + 1);
            for (int lBar = 0; lBar < lBars; ++lBar)
                EXPECT_EQ(fMidi.Beats[4 * lBar].BarNum, lEventList ? lBar + 1 - lBars : lCase.BufferBars[lBar]);
            EXPECT_EQ(fMidi.Ports.StruckTones(cPercussionChannel).size(), 4 * (lCase.CountInBars + 1));
        }
    }
}

TEST_F(LeadIn, EveryTonicTypeSoundsTheSameInBothModesAndEveryMeter)
{
    const std::pair<tTonicType, std::size_t> lToneCounts[]{{tncRootTones, 4}, {tncCadence, 16},       {tncChord, 4},
                                                           {tncAscDesc, 9},   {tncAscendingChord, 4}, {tncScale, 8}};
    for (const tTimeSignatureIndex lMeter : cAllMeters) {
        const auto lPiece = MakePiece({"A5/8"}, lMeter);
        for (const auto& [lType, lToneCount] : lToneCounts) {
            SCOPED_TRACE(EnumName(lMeter).toStdString() + EnumName(lType).toStdString());
            lPiece->Key().SetTonicType(lType);
            const tLeadInBeatMap lMap = PlayAfterLeadIn(false, *lPiece, 1, 70);
            const QString lHeard = fMidi.Ports.Notes() + fMidi.BeatsText();
            EXPECT_EQ(fMidi.Ports.StruckTones(0).size(), lToneCount + 2);
            EXPECT_EQ(fMidi.Ports.Sent().at(0).Message.GetVelocity(),
                      lType == tncCadence || lType == tncChord ? 71 : 95);
            EXPECT_EQ(lPiece->Key().TonicTonesPlayed().at(0)->Position().BarNum, fMidi.Beats.at(0).BarNum);

            EXPECT_EQ(PlayAfterLeadIn(true, *lPiece, 1, 70), lMap);
            EXPECT_EQ(fMidi.Ports.Notes() + fMidi.BeatsText(), lHeard);
        }
    }
}

TEST_F(LeadIn, WithoutAMeterItStretchesToTheNoteThatTheTempoCounts)
{
    const auto lPiece = MakePiece({"A5"}, tsNoTime);
    lPiece->TimeSignature().SetNoTimeTempoBaseBeat(tNoteValue::nvHalf);
    lPiece->Key().SetTonicType(tncRootTones);
    EXPECT_EQ(PlayAfterLeadIn(false, *lPiece, 0, 70), (tLeadInBeatMap{0, 8, 8}));
    EXPECT_EQ(fMidi.Ports.Notes(0), "60@0-200 65@200-400 67@400-600 60@600-800 70@800-1400 81@2400-2767");
}

TEST_F(LeadIn, TheClickTypeChoosesTheBeatsThatClick)
{
    using enum tMetronomeClickTypeFileV6;
    const std::pair<tMetronomeClickTypeFileV6, std::vector<int>> lCases[]{
        {mcNone, {}}, {mcFirstBeat, {56}}, {mcCompound, {56, 37}}, {mcAll, {56, 37, 37, 37, 37, 37}}};
    for (const auto& [lType, lClicks] : lCases) {
        StartAfresh();
        fPlayer.SetMetronomeClickType(lType);
        fPlayer.AddBarsMetro(1, tTimeSignature(ts6_8), false);
        Play();
        EXPECT_EQ(fMidi.Ports.StruckTones(), lClicks);
        EXPECT_EQ(fMidi.BeatsText(), "0.1 0.2 0.3 0.4 0.5 0.6 end");
    }
}

}  // namespace
