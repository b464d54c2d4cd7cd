#include "music/theory/time_signature.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using enum tMetronomeClickTypeFileV6;
using enum tTimeSignatureIndex;

QString Clicks(const tTimeSignature& aMeter, tMetronomeClickTypeFileV6 aSetting)
{
    QString lClicks;
    for (int lBeat = 0; lBeat < aMeter.BeatsInBar(); ++lBeat)
        lClicks += aMeter.IsBeatOnClick(lBeat, aSetting) ? 'x' : '.';
    return lClicks;
}

TEST(TimeSignature, StoredOrderNamesTheFourteenMeters)
{
    EXPECT_EQ(tTimeSignatureList::ListTimeSignaturesString(tTimeSignatureIndexSet::All()),
              "2/2, 3/2, 2/4, 3/4, 4/4, 5/4, 3/8, 6/8, 7/8, 9/8, 12/8, 4/2, 4/8, 5/8, No meter");
    EXPECT_EQ(tTimeSignatureList::Find(4, 4), ts4_4);
    EXPECT_FALSE(tTimeSignatureList::Find(6, 4));
}

TEST(TimeSignature, GroupsTileEveryBar)
{
    const std::vector<std::pair<tTimeSignatureIndex, std::vector<int>>> cEighthsInGroups{
        {ts2_2, {4, 4}},    {ts3_2, {4, 4, 4}},       {ts4_2, {4, 4, 4, 4}},   {ts2_4, {2, 2}},
        {ts3_4, {2, 2, 2}}, {ts5_4, {2, 2, 2, 2, 2}}, {ts4_4, {2, 2, 2, 2}},   {ts3_8, {3}},
        {ts4_8, {2, 2}},    {ts5_8, {3, 2}},          {ts6_8, {3, 3}},         {ts7_8, {2, 2, 3}},
        {ts9_8, {3, 3, 3}}, {ts12_8, {3, 3, 3, 3}},   {tsNoTime, {2, 2, 2, 2}}};
    for (const auto& [lIndex, lGroups] : cEighthsInGroups) {
        SCOPED_TRACE(EnumName(lIndex).toStdString());
        const tTimeSignature lMeter(lIndex);
        int lStart = lMeter.BarLength();
        for (const int lEighths : lGroups) {
            const int lLength = lEighths * 840;
            EXPECT_TRUE(lMeter.IsBeginningOfGroup(lStart));
            EXPECT_FALSE(lMeter.IsBeginningOfGroup(lStart + 840));
            EXPECT_EQ(lMeter.GetCurrentGroupLength(lStart + lLength - 1), lLength);
            EXPECT_EQ(lMeter.GetEmptySpaceInGroup(lStart + 210), lLength - 210);
            lStart += lLength;
        }
        EXPECT_EQ(lStart, 2 * lMeter.BarLength());
        EXPECT_EQ(lMeter.IsBeginningOfSubGroup(840), lMeter.BeatNoteNumber() == 8);
        EXPECT_TRUE(lMeter.IsBeginningOfSubGroup(1680));
    }
}

TEST(TimeSignature, CompoundClicksFallOnGroups)
{
    const std::vector<std::pair<tTimeSignatureIndex, QString>> cCases{
        {ts3_4, "xxx"}, {ts2_2, "xx"}, {ts3_8, "xxx"}, {ts5_8, "x..x."}, {ts6_8, "x..x.."}, {ts7_8, "x.x.x.."}};
    for (const auto& [lIndex, lClicks] : cCases) {
        const tTimeSignature lMeter(lIndex);
        EXPECT_EQ(Clicks(lMeter, mcCompound), lClicks);
        EXPECT_EQ(lMeter.GetEffectiveClickType(mcCompound), lClicks.contains('.') ? mcCompound : mcAll);
    }
    EXPECT_EQ(Clicks(tTimeSignature(ts5_8), mcAll), "xxxxx");
    EXPECT_EQ(Clicks(tTimeSignature(ts5_8), mcFirstBeat), "x....");
    EXPECT_EQ(Clicks(tTimeSignature(ts5_8), mcNone), ".....");
}

TEST(TimeSignature, OnlyEvenMetersHaveAHalfBarNote)
{
    using enum tNoteValue;
    std::map<tTimeSignatureIndex, tNoteValue> lFound;
    for (const tTimeSignatureIndex lIndex : cEnumMembers<tTimeSignatureIndex>) {
        if (const auto lValue = tTimeSignatureList::GetHalfBarNoteValue(lIndex))
            lFound[lIndex] = *lValue;
    }
    EXPECT_EQ(lFound, (decltype(lFound){
                          {ts2_2, nvHalf}, {ts2_4, nvQuarter}, {ts4_4, nvHalf}, {ts4_2, nvWhole}, {ts4_8, nvQuarter}}));
}

TEST(TimeSignature, TempoCountsTheBeatOrTheChosenNote)
{
    tTimeSignature lMeter(ts6_8);
    lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nvWhole);
    EXPECT_EQ(lMeter.GetTempoBaseBeat(), tNoteValue::nvEighth);
    lMeter.SetTimeSignatureIndex(tsNoTime);
    EXPECT_EQ(lMeter.GetTempoBaseBeat(), tNoteValue::nvWhole);
    lMeter.SetNoTimeTempoBaseBeat(tNoteValue::nv16th);
    EXPECT_EQ(lMeter.GetTempoBaseBeat(), lMeter.BeatNoteValue());
}

}  // namespace
