#include "music/theory/variant_chord.h"
#include "theory_fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using enum tChordQuality;
using enum tChordVoicingFileV6;
using enum tScaleMode;
using tToneLists = std::vector<std::vector<int>>;

tChordDefinitionStatic Definition(std::span<const tBasicNote> aTones)
{
    return tChordDefinitionBase(aTones).AsChordDefinitionStatic();
}

tChordDefinitionStatic Definition(std::initializer_list<int> aTones)
{
    std::vector<tBasicNote> lTones;
    for (const int lTone : aTones)
        lTones.emplace_back(lTone, tDiatonic::PlainAccidental(lTone, false));
    return Definition(lTones);
}

tToneLists Variants(const tChordDefinitionStatic& aDefinition, tChordVoicingFileV6 aVoicing)
{
    tVariantChord lChord;
    lChord.UpdateFromToneDefinition(aDefinition);
    lChord.SetChordVoicing(cvOpen);
    lChord.SetChordVoicing(aVoicing);
    tToneLists lVariants;
    for (int lIndex = 0; lIndex < lChord.VariantCount(); ++lIndex)
        lVariants.push_back(lChord.GetChordVariant(lIndex).GetAsArrayOfMidiTones());
    return lVariants;
}

TEST(ChordQuality, TonesAndSymbolsBelongTogether)
{
    const QStringList cExpected{"C: C E G",          "Cm: C Eb G",         "Cm(b5): C Eb Gb",    "C+: C E G#",
                                "Csus2: C D G",      "Csus4: C F G",       "C7: C E G Bb",       "Cm7: C Eb G Bb",
                                "Cmaj7: C E G B",    "Cm(maj7): C Eb G B", "Cdim7: C Eb Gb Bbb", "C7b5: C E Gb Bb",
                                "Cm7b5: C Eb Gb Bb", "C7#5: C E G# Bb",    "C7sus4: C F G Bb",   "C6: C E G A",
                                "Cm6: C Eb G A",     "C7b9: C E G Bb Db",  "C7#9: C E G Bb D#",  "C9: C E G Bb D"};
    for (const tChordQuality lQuality : tChordQualitySet::Range(cqMaj, cq9)) {
        QString lText = "C" + tTonesNaming::GetChordQualityNameShort(lQuality) + ":";
        for (const tBasicNote& lNote : ChordQualityTones(lQuality))
            lText += " " + gTonesNaming.GetStdToneName(lNote.Tone, lNote.Accidental);
        EXPECT_EQ(lText, cExpected[Ord(lQuality) - 1]);
    }
    EXPECT_TRUE(ChordQualityTones(cqNone).empty());
}

TEST(VariantChord, InvertsAndSpreads)
{
    const auto lMajor = Definition({60, 64, 67});
    EXPECT_EQ(Variants(lMajor, cvRoot), (tToneLists{{0, 4, 7}}));
    EXPECT_EQ(Variants(lMajor, cvClosed), (tToneLists{{0, 4, 7}, {-8, -5, 0}, {-5, 0, 4}}));
    EXPECT_EQ(Variants(lMajor, cvOpen), (tToneLists{{0, 4, 7}, {-5, 4, 12}, {-12, -5, 4}, {-8, 0, 7}}));
    EXPECT_EQ(Variants(Definition({60, 64, 68}), cvClosed).size(), 1U);
    EXPECT_EQ(Variants(Definition({60, 67}), cvOpen).size(), 1U);
}

TEST(VariantChord, EveryVariantIsAnotherFormOfTheSameChord)
{
    std::vector lChords{Definition({60, 64, 67, 72}), Definition({60, 64, 67, 70, 74, 77, 81})};
    for (const tChordQuality lQuality : tChordQualitySet::Range(cqMaj, cq9))
        lChords.push_back(Definition(ChordQualityTones(lQuality)));
    for (const tChordDefinitionStatic& lChord : lChords) {
        for (const tChordVoicingFileV6 lVoicing : {cvClosed, cvOpen}) {
            const tToneLists lVariants = Variants(lChord, lVoicing);
            std::set<std::multiset<int>> lClassSets;
            std::set<std::set<int>> lShapes;
            for (const std::vector<int>& lTones : lVariants) {
                std::multiset<int> lClasses;
                std::set<int> lShape;
                for (const int lTone : lTones) {
                    lClasses.insert(PitchClass(lTone));
                    lShape.insert(lTone - lTones.front());
                }
                EXPECT_TRUE(std::ranges::is_sorted(lTones) && lTones.front() >= -12 && lShape.size() == lTones.size());
                lClassSets.insert(lClasses);
                lShapes.insert(lShape);
            }
            EXPECT_EQ(lClassSets.size(), 1U);
            EXPECT_EQ(lShapes.size(), lVariants.size());
        }
    }
}

TEST(ChordDefinition, DetectsTheModeOfScalesAndProgressions)
{
    for (const tScaleMode lMode : tEnumSet<tScaleMode>::Range(roMajor, roLocrian))
        EXPECT_EQ(tChordDefinitionBase(ScaleModeTones(lMode)).DetectScale(), lMode);

    const auto lMode = [](std::initializer_list<std::pair<int, tChordQuality>> aChords) {
        tChordDefinitionBase lProgression;
        for (const auto& [lStep, lQuality] : aChords)
            lProgression.Tones.emplace_back(60 + lStep, tDiatonic::PlainAccidental(lStep, false), 0, lQuality);
        return lProgression.DetectScale();
    };
    EXPECT_EQ(lMode({{2, cqMi7}, {7, cq7}, {0, cqMaj7}}), roMajor);
    EXPECT_EQ(lMode({{0, cqMi}, {5, cqMi}, {7, cqMaj}, {0, cqMi}}), roMinor);
    EXPECT_EQ(lMode({{0, cqMi}}), roMinor);
    EXPECT_EQ(lMode({{0, cqMaj}, {10, cqMaj}, {5, cqMaj}}), roMixolydian);
    EXPECT_EQ(lMode({}), roMajor);
}

TEST(ChordDefinition, KnowsSymmetryExtremesAndItsBaseChord)
{
    EXPECT_TRUE(Definition({60, 64, 68}).IsSymmetricChordInversion());
    EXPECT_TRUE(Definition({60, 63, 66, 69}).IsSymmetricChordInversion());
    EXPECT_FALSE(Definition({60, 63, 66}).IsSymmetricChordInversion());
    EXPECT_FALSE(Definition({60, 64, 66, 70}).IsSymmetricChordInversion());
    tChordDefinitionStatic lRelative = Definition({0, -5, 4});
    lRelative.Tones[3].Tone = 90;  // beyond the count, so not a tone of the chord
    EXPECT_EQ(lRelative.GetHighestAndLowestTone(), tToneRange(-5, 4));
    EXPECT_EQ(tChordDefinitionBase(lRelative.UsedTones()).GetHighestAndLowestTone(), tToneRange(-5, 4));
    EXPECT_EQ(Definition({}).GetHighestAndLowestTone(), tToneRange());

    tChordDefinitionStatic lInversion = Definition({64, 67, 72});
    lInversion.Tones[0].Alteration = 255;
    lInversion.Tones[2].Alteration = 1;
    EXPECT_EQ(lInversion.GetPackedAlterations(), 511);
    lInversion.Tones[2].Alteration = 255;
    EXPECT_EQ(lInversion.GetPackedAlterations(), -1);
}

TEST(ChordDefinition, StoredFormIsCheckedBeforeItIsTaken)
{
    const tChordDefinitionBase lChord(ChordQualityTones(cqDim7));
    tChordDefinitionBase lLoaded;
    lLoaded.SetAsChordItemFileV6(lChord.GetAsChordItemFileV6());
    EXPECT_EQ(lLoaded, lChord);

    std::vector lDamaged(3, lChord.GetAsChordItemFileV6());
    lDamaged[0].TonesCount = 13;
    lDamaged[1].Tones[3].Accidental = 3;
    lDamaged[2].Tones[3].ChordQuality = static_cast<tChordQuality>(21);
    for (const tChordItemFileV6& lItem : lDamaged)
        EXPECT_THROW(lLoaded.SetAsChordItemFileV6(lItem), eUnsupportedFeature);
    EXPECT_EQ(lLoaded, lChord);
}

}  // namespace
