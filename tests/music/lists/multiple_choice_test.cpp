#include "music/lists/multiple_choice.h"

#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tGroupId;
using enum tMultipleChoiceLayout;
using enum tQuestionRelation;
using enum tToneDefinitionType;

namespace {

tMultipleChoiceOptionList OptionsOf(const QStringList& aVoices, tToneDefinitionType aType)
{
    tMultipleChoiceOptionList lOptions;
    for (const QString& lText : aVoices)
        lOptions.Add(lText, lOptions.Count()).AddFromVoice(*MakeVoice(lText));
    lOptions.DetectGroups(aType);
    return lOptions;
}

}  // namespace

TEST(MultipleChoice, GroupsBySizeOnlyWhenSizesDiffer)
{
    EXPECT_EQ(OptionsOf({"C4 E4 G4", "C4 Eb4 G4"}, tdtChord).Layout(), mlDefault);

    const auto lChords =
        OptionsOf({"C4 E4 G4 B4", "C4 E4 G4", "C4 G4", "C4 E4 G4 B4 D5", "C4 E4 G4 B4 D5 F5"}, tdtChord);
    EXPECT_EQ(lChords.Layout(), mlGroups);
    EXPECT_EQ(lChords.GetGroupName(lChords[0]->GroupId), "4 notes");
    EXPECT_EQ(lChords.GetGroupName(lChords[1]->GroupId), "Triads");
    EXPECT_EQ(lChords[4]->GroupId, giFour);
    EXPECT_EQ(lChords.GetGroupName(giFour), "5 or more notes");

    const auto lScales = OptionsOf({"C4 D4 E4 G4 A4 C5", "C4 D4 E4 F4 G4 A4 B4 C5"}, tdtScale);
    EXPECT_EQ(lScales.GetGroupName(giOne), "5 notes");
}

TEST(MultipleChoice, IntervalsGroupByOctave)
{
    tMultipleChoiceOptionList lOptions;
    lOptions.Add("Major 7th", 11);
    lOptions.Add("Octave", 12);
    lOptions.DetectGroups(tdtInterval);
    EXPECT_EQ(lOptions.Layout(), mlPiano);
    EXPECT_EQ(lOptions[0]->GroupId, giOne);
    EXPECT_EQ(lOptions[1]->GroupId, giTwo);

    // Id 19 is the falling minor 2nd, no compound interval.
    lOptions.Add("Minor 2nd", 19);
    lOptions.DetectGroups(tdtIntervalSing);
    EXPECT_NE(lOptions.Layout(), mlPiano);
    EXPECT_EQ(lOptions[2]->GroupId, lOptions[0]->GroupId);
}

TEST(MultipleChoice, MarksReplaceEachOther)
{
    auto lOptions = OptionsOf({"C4", "D4"}, tdtChord);
    EXPECT_TRUE(lOptions.SetSelectedID(1));
    EXPECT_FALSE(lOptions.SetSelectedID(1));
    lOptions.SetCorrectWrongID(0, 1);
    EXPECT_EQ(lOptions[1]->QuestionRelation, qrWrong);
    lOptions.SetCorrectWrongID(0, 0);
    EXPECT_EQ(lOptions[0]->QuestionRelation, qrCorrect);
    EXPECT_EQ(lOptions[1]->QuestionRelation, qrNotSelected);
    EXPECT_TRUE(lOptions.SetSelectedID(-1));
}

TEST(MultipleChoice, OptionCarriesARangeOfTonesAndTheirWayBack)
{
    const auto lVoice = MakeVoice("C4 F#4 A4 B4");
    lVoice->SetBackwardVoice(MakeVoice("C4 F4 Ab4 Bb4"));
    tMultipleChoiceOptionList lOptions;
    const auto [lOption, lIsNew] = lOptions.GetClearedItem(0);
    EXPECT_TRUE(lIsNew);
    lOption.AddFromVoice(*lVoice, 1, 2);

    tVoiceStandAlone lPlayed;
    lOption.ConvertToVoice(lPlayed);
    lOption.BackwardPlaying.value().ConvertToVoice(lPlayed);
    EXPECT_EQ(VoiceText(lPlayed), VoiceText(*MakeVoice("F#4 A4 F4 Ab4")));

    EXPECT_FALSE(lOptions.GetClearedItem(0).IsNew);
    EXPECT_TRUE(lOption.Elements.empty());
    EXPECT_FALSE(lOption.BackwardPlaying);
}
