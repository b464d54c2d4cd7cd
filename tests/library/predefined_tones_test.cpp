#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <set>

using enum tToneDefinitionType;

namespace {

QString Spelled(const tChordDefinitionStatic& aDefinition)
{
    QStringList lTones;
    for (const tBasicNote& lTone : aDefinition.UsedTones())
        lTones.append(ToneText(tNote(lTone.Tone, lTone.Accidental)));
    return lTones.join(' ');
}

}  // namespace

TEST(PredefinedTones, EveryTableIsCompleteSpelledAndFreeOfLookAlikes)
{
    const std::pair<tToneDefinitionType, int> cCounts[]{
        {tdtInterval, 37},       {tdtIntervalSing, 37},     {tdtChord, 28},
        {tdtChordInversion, 26}, {tdtChordProgression, 35}, {tdtScale, 31}};
    for (const auto& [lType, lCount] : cCounts) {
        ASSERT_EQ(tPredefinedTones::Count(lType), lCount);
        EXPECT_EQ(tPredefinedTones::Get(lType, lCount).TonesCount, 0);
        EXPECT_EQ(tPredefinedTones::Get(lType, -1).TonesCount, 0);
        std::set<std::vector<std::pair<int, tChordQuality>>> lSounds;
        std::set<QString> lNames;
        for (int lID = 0; lID < lCount; ++lID) {
            const auto lDefinition = tPredefinedTones::Get(lType, lID);
            SCOPED_TRACE(qPrintable(EnumName(lType) + " " + lDefinition.Name));
            EXPECT_EQ(lDefinition.ChordID, lID);
            EXPECT_FALSE(lDefinition.Name.isEmpty());
            EXPECT_TRUE(lNames.insert(lDefinition.Name).second || lType == tdtIntervalSing);
            const int lBase = lType == tdtChordProgression ? cMiddleC : lDefinition.Tones[0].Tone;
            std::vector<std::pair<int, tChordQuality>> lSound;
            for (const tBasicNote& lTone : lDefinition.UsedTones()) {
                EXPECT_TRUE(tDiatonic::IsSpelled(lTone.Tone, lTone.Accidental));
                lSound.emplace_back(lTone.Tone - lBase, lTone.ChordQuality);
            }
            EXPECT_TRUE(lSounds.insert(lSound).second);
            EXPECT_TRUE(std::ranges::is_sorted(lSound) || lType == tdtIntervalSing || lType == tdtChordProgression);
            EXPECT_TRUE(lType != tdtScale || lSound.back().first == cSemitonesPerOctave);
        }
    }
}

TEST(PredefinedTones, AgreeWithTheTextbook)
{
    const struct {
        tToneDefinitionType Type;
        int ID;
        const char* Name;
        const char* Tones;
    } cCases[]{
        {tdtInterval, 1, "Minor 2nd", "C4 Db4"},
        {tdtInterval, 6, "Tritone", "C4 F#4"},
        {tdtInterval, 20, "Minor 13th", "C4 Ab5"},
        {tdtInterval, 27, "Two octaves + Minor 3rd", "C4 Eb6"},
        {tdtInterval, 36, "Three octaves", "C4 C7"},
        {tdtIntervalSing, 18, "Augmented 11th", "C4 F#5"},
        {tdtIntervalSing, 19, "Minor 2nd", "C4 B3"},
        {tdtIntervalSing, 22, "Major 3rd", "C4 Ab3"},
        {tdtIntervalSing, 36, "Augmented 11th", "C4 Gb2"},
        {tdtChord, 3, "Major b5", "C4 E4 Gb4"},
        {tdtChord, 11, "Diminished 7", "C4 Eb4 Gb4 Bbb4"},
        {tdtChord, 22, "Major 6/9", "C4 E4 G4 A4 D5"},
        {tdtChord, 26, "Dominant 7#9", "C4 E4 G4 Bb4 D#5"},
        {tdtChordProgression, 17, "I - bVII - IV - I", "C4 Bb4 F4 C4"},
        {tdtChordProgression, 32, "IIm7 - V7 - Imaj7", "D4 G4 C4"},
        {tdtScale, 1, "Dorian", "D4 E4 F4 G4 A4 B4 C5 D5"},
        {tdtScale, cMelodicMinorScaleID, "Melodic minor", "A4 B4 C5 D5 E5 F#5 G#5 A5"},
        {tdtScale, cWholeToneScaleID, "Whole-tone", "C4 D4 E4 F#4 G#4 A#4 C5"},
        {tdtScale, 29, "Phrygian dominant", "E4 F4 G#4 A4 B4 C5 D5 E5"},
    };
    for (const auto& lCase : cCases) {
        const auto lDefinition = tPredefinedTones::Get(lCase.Type, lCase.ID);
        EXPECT_EQ(lDefinition.NamePlainText(), lCase.Name);
        EXPECT_EQ(Spelled(lDefinition), lCase.Tones);
    }
}

TEST(PredefinedTones, EachQualityHasItsStoredChordId)
{
    std::vector<int> lIDs;
    for (const tChordQuality lQuality : cEnumMembers<tChordQuality>)
        lIDs.push_back(tPredefinedTones::ChordQualityToChordID(lQuality));
    EXPECT_EQ(lIDs, (std::vector{-1, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 26, 25}));
}

TEST(PredefinedTones, AnInversionKnowsItsChord)
{
    const tChordDefinitionDynamic lInversion(tPredefinedTones::Inversion(13));
    EXPECT_EQ(Spelled(lInversion.GetAsStatic()), "Bb4 C5 E5 G5");
    EXPECT_EQ(lInversion.GetBaseChordID(), 7);
    EXPECT_EQ(lInversion.GetBaseChordInversion(), 3);
    EXPECT_TRUE(lInversion.Name().startsWith("Dominant 7 (")) << qPrintable(lInversion.Name());
}

TEST(PredefinedTones, ProgressionsForMelodiesAreShortAndInMajor)
{
    for (const int lPosition : cMelodyProgressionPositions) {
        EXPECT_LE(tPredefinedTones::Progression(lPosition).TonesCount, 6);
        EXPECT_EQ(tPredefinedTones::Progression(lPosition).DetectScale(), tScaleMode::roMajor);
    }
}
