#include "music/lists/stable_pitch.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tAnswerWaitTiming;

namespace {

// At this tempo a beat lasts 1000 ms and a bar 4000.
constexpr int cTempo = 60;
constexpr int cBeat = 100000;

tVoicePtr AddQuestion(tVoiceListStaff& aList, const QString& aText)
{
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion);
    aList.Add(lVoice);
    WriteNotes(*lVoice, aText);
    return lVoice;
}

tPitchData Sung(int aTone, int aCents = 0, int aTime = 1)
{
    tPitchData lData;
    lData.Timestamp = aTime;
    lData.Tone = aTone;
    lData.Precision = aCents;
    lData.Frequency = 440;
    lData.TriggerIsOpen = true;
    return lData;
}

}  // namespace

TEST(RealTime, FirstInputChoosesTheBarOfTheAnswer)
{
    const struct {
        const char* Question;
        tAnswerWaitTiming Timing;
        int InputAfterBeat;
        int ReferenceAfterBeat;
    } cCases[] = {
        {"x/1", uatTimedWaitForBars, 80, 0},
        {"x/1", uatTimedWaitForBars, 3900, 4000},           // a little early for the next bar
        {"r/2. x/4", uatTimedWaitForBars, 3100, 0},         // an upbeat in this bar
        {"r/1 r/1 x/1", uatTimedWaitForBars, 3900, -4000},  // the bars of rests are skipped
        {"r/1 r/4 x/2.", uatUntimedWait, 20000, 20000 - 5000},
    };
    for (const auto& lCase : cCases) {
        tVoiceListRhythm lList;
        AddQuestion(lList, lCase.Question);
        lList.SetAnswerWaitTiming(lCase.Timing);
        lList.SetWaitingForAnswer(true);
        lList.SetReferenceTimeStamp(cBeat, cTempo);

        if (lCase.Timing == uatTimedWaitForBars)
            lList.SetReferenceFromNextBar(lList.IsTimeStampNextBar(cBeat + lCase.InputAfterBeat));
        lList.FirstInputReceived(cBeat + lCase.InputAfterBeat, cTempo);

        EXPECT_EQ(lList.ReferenceTimeStamp() - cBeat, lCase.ReferenceAfterBeat) << lCase.Question;
        EXPECT_FALSE(lList.WaitingForAnswer());
    }
}

TEST(RealTime, ReferenceSetsTheTempoAndAllowsForThePitchDelay)
{
    tVoiceListPitch lList;
    const tVoicePtr lVoice = AddQuestion(lList, "r/1 C4");
    lList.SetReferenceTimeStamp(cBeat, cTempo);
    lList.AdjustReferenceTimeStamp(0, 1);
    EXPECT_EQ(lList.ReferenceTimeStamp(), cBeat + 30 + 1000);
    EXPECT_EQ(lVoice->Last()->PlayedPositionTime(), 4000);

    ExpectReport("SetRecordedTempo");
    lList.SetReferenceTimeStamp(cBeat, 0);
    EXPECT_EQ(lList.RecordedTempo(), cTempo);
    ExpectReport("after the next bar");
    EXPECT_TRUE(lList.IsTimeStampNextBar(cBeat + 20000));
}

TEST(PitchCurve, RunsThroughTheHeadsOfRightNotesInAnyOctave)
{
    tVoiceListPitch lList;
    tSheetParams& lSheet = lList.SheetParams();
    lList.Staves().AddStave(tClefType::ctG);
    const tVoicePtr lVoice = AddQuestion(lList, "F#4/2 r/2 B4/1");
    lList.SetReferenceTimeStamp(cBeat - 30, cTempo);
    lSheet.Bars().SetBarCount(2, 300);
    lSheet.CalculateBarsAndRows(400);
    for (const auto& [lIndex, lX] : {std::pair(0, 50), {1, 150}, {2, 50}})
        (*lVoice)[lIndex]->Layout().XPos = lX;

    for (const tPitchData& lStep : {Sung(54, 0, cBeat + 1000), Sung(0, 0, cBeat + 3000), Sung(71, 0, cBeat + 4000)})
        lList.ListOfPitch().push_back(std::make_shared<tPitchItem>(lStep, 10));
    lList.ListOfPitch().push_back(std::make_shared<tPitchItem>(Sung(73, 0, cBeat + 99000), 10));
    lList.CalculatePitchList();
    const auto Point = [&](int aIndex) {
        const tPitchItem& lItem = *lList.ListOfPitch()[aIndex];
        return tPoint{lList.CalculatePitchItemX(lItem.TimeBeginRelative, lItem.BeginNoteVoiceIndex),
                      lList.CalculatePitchItemY(lItem, lItem.BeginNoteVoiceIndex)};
    };
    const tStave& lStave = lList.Staves()[0];

    EXPECT_EQ(Point(0), (tPoint{100, lStave.GetRowRect(0).Top + lStave.CalculateNoteY(65)}));
    EXPECT_EQ(Point(1).X, 225) << "halfway to the bar line: the next note is in another row";
    EXPECT_EQ(Point(2), (tPoint{50, lStave.GetRowRect(1).Center().Y}));
    EXPECT_EQ(Point(3), (tPoint{300, Point(2).Y - 6}));

    // The newest items are drawn apart from the rest, and must still join the curve.
    const tListOfPitch lNewest{lList.ListOfPitch().back()};
    lList.CalculatePitchList(&lNewest);
    EXPECT_TRUE(lList.ListOfPitch()[2]->GetOption(tPitchItemOption::pioAudioCurveStart));
    EXPECT_FALSE(lNewest[0]->GetOption(tPitchItemOption::pioAudioCurveStart));
}

TEST(StablePitch, NeedsTheNewestItemsToSoundWithinASemitone)
{
    tStablePitchDetect lDetect(4, 3);
    lDetect.AddPitchData({Sung(50), Sung(40), Sung(60, 40), Sung(61, -40)});
    EXPECT_FALSE(lDetect.IsStablePitch());
    EXPECT_TRUE(lDetect.AddIsStable({std::make_shared<tPitchItem>(Sung(60), 10)}));
    EXPECT_EQ(lDetect.GetImmediatePitch(), 440);

    const tListOfPitch lHeld = lDetect.TakeItems();
    ASSERT_EQ(lHeld.size(), 4U);
    EXPECT_EQ(lHeld.front()->MidiTone, 40);

    lDetect.AddPitchData({Sung(0), Sung(0), Sung(0)});
    EXPECT_FALSE(lDetect.IsStablePitch()) << "steady noise is no pitch";
    EXPECT_EQ(lDetect.GetImmediatePitch(), 0);
}
