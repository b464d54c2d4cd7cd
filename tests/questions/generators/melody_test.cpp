#include "foundation/prog_str.h"
#include "library/tones/predefined_tones.h"
#include "music/voices/voice_text.h"
#include "questions/generators/melody_questions.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/strings.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <set>

using enum tFirstLastToneLimits;
using enum tMelodyGeneratedTypeFileV6;
using enum tNoteValue;

namespace {

struct tMelodyBench : tQuestionBench {
    explicit tMelodyBench(bool aHasRhythm) : tQuestionBench(tExerciseID::excMelodyRead)
    {
        Melody.SetMelodySource(aHasRhythm ? tMelodySource::msGeneratedPitchRhythm : tMelodySource::msGeneratedPitch);
        Melody.SetToneRangeOption(tToneRangeOption::trTenor);
        Melody.SetTonesCount(8);
        Melody.SetBarCount(4);
    }

    void ApplyKey(int aSignature)
    {
        Melody.SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
        for (int lKey = -cMaxKeySignature; lKey <= cMaxKeySignature; ++lKey)
            Melody.SetKeySignatureSetting(lKey, lKey == aSignature);
        Apply();
    }

    tMelodyExSetup& Melody = *Setup->AsMelody();
};

struct tMaterial {
    tMelodyGeneratedTypeFileV6 Type;
    int ScaleID;
    std::set<int> Scale;  ///< semitones above the tonic
    std::set<int> Triad;
};

void ExpectWithinLimits(tMelodyBench& aBench, const tMaterial& aMaterial)
{
    const tFirstLastToneLimits lLimits = aBench.Melody.FirstLastToneLimits();
    const bool lOnRoot = aMaterial.Type != mgtChordProg && (lLimits == fltFirstToneRoot || lLimits == fltLastToneRoot);
    const tKey& lKey = aBench.List->Key();
    std::set<int> lUsed;
    for (int lQuestion = 0; lQuestion < 40; ++lQuestion) {
        const std::vector<int> lTones = TonesOf(aBench.Next());
        SCOPED_TRACE(qPrintable(VoiceText(*aBench.Voice)));
        const auto [lLowest, lHighest] = std::ranges::minmax(lTones);
        ASSERT_TRUE(lLowest >= 48 && lHighest <= 67);
        ASSERT_LE(lHighest - lLowest, 12);
        for (int lPrevious = lTones.front(); const int lTone : lTones) {
            ASSERT_LE(std::abs(lTone - std::exchange(lPrevious, lTone)), 5);
            lUsed.insert(lKey.GetRelativeNote(lTone));
        }
        const int lEnd = lKey.GetRelativeNote(lLimits < fltLastToneRoot ? lTones.front() : lTones.back());
        ASSERT_TRUE(lOnRoot ? lEnd == 0 : aMaterial.Triad.contains(lEnd));
    }
    EXPECT_EQ(lUsed, aMaterial.Scale);
}

}  // namespace

TEST(RandomMelody, ObeysScaleRangeStepAmbitAndEndTone)
{
    const tMaterial cMaterials[]{
        {mgtScale, cMajorScaleID, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 7}},
        {mgtScale, cHarmonicMinorScaleID, {0, 2, 3, 5, 7, 8, 11}, {0, 3, 7}},
        {mgtCustomScale, 0, {0, 3, 7}, {0, 7}},
        {mgtChordProg, 0, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 7}},
    };
    const std::array cDorianTriad{tBasicNote(62), tBasicNote(65), tBasicNote(69)};
    for (const tMaterial& lMaterial : cMaterials) {
        for (const tFirstLastToneLimits lLimits : cEnumMembers<tFirstLastToneLimits>) {
            for (const bool lHasRhythm : {false, true}) {
                if (lMaterial.Type == mgtChordProg && lLimits < fltLastToneRoot && lHasRhythm)
                    continue;  // a short melody opens on a later chord
                SCOPED_TRACE(testing::Message() << &lMaterial - cMaterials << ' ' << Ord(lLimits) << ' ' << lHasRhythm);
                tMelodyBench lBench(lHasRhythm);
                lBench.Melody.SetGeneratedPitchType(lMaterial.Type);
                lBench.Melody.SetPredefinedScaleID(lMaterial.ScaleID);
                lBench.Melody.SetCustomScale(tChordDefinitionBase(cDorianTriad));
                lBench.Melody.SetCustomScaleMode(tScaleMode::roDorian);
                lBench.Melody.SetFirstLastToneLimits(lLimits);
                lBench.Melody.SetMaxAmbitus(7);
                lBench.Melody.SetMaxInterval(3);
                lBench.Melody.SetSelectedRestValues(tNoteType::ntNormal, {nvQuarter, nvHalf});
                lBench.Apply();
                ExpectWithinLimits(lBench, lMaterial);
            }
        }
    }
}

TEST(RandomMelody, CountsEachToneAsABarWithoutARhythm)
{
    for (const auto& [lHasRhythm, lBars] : {std::pair{true, 4}, {false, 8}}) {
        tMelodyBench lBench(lHasRhythm);
        lBench.Apply();
        lBench.Next();
        EXPECT_EQ(lBench.Generator<tVGMelody>().BarCount(), lBars) << lHasRhythm;
    }
}

TEST(RandomMelody, SpellsTheScaleInItsKey)
{
    const std::pair<int, std::set<QString>> cCases[]{
        {cHarmonicMinorScaleID, {"D", "E", "F", "G", "A", "Bb", "C#"}},
        {cChromaticScaleID, {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}},
    };
    for (const auto& [lScaleID, lExpected] : cCases) {
        tMelodyBench lBench(false);
        lBench.Melody.SetPredefinedScaleID(lScaleID);
        lBench.ApplyKey(-1);
        std::set<QString> lNames;
        for (int lQuestion = 0; lQuestion < 40; ++lQuestion)
            std::ranges::copy(lBench.Next().GetToneNameList().split(", "), std::inserter(lNames, lNames.end()));
        EXPECT_EQ(lNames, lExpected);
    }
}

TEST(RandomMelody, FavoursTheChordsOfItsProgression)
{
    tMelodyBench lBench(true);
    lBench.Melody.SetGeneratedPitchType(mgtChordProg);
    lBench.Melody.SetSelectedNoteValues(tNoteType::ntNormal, {nvWhole});
    lBench.Melody.SetFirstLastToneLimits(fltFirstTone135);
    lBench.Melody.SetMaxInterval(4);
    lBench.ApplyKey(0);
    std::array<int, 4> lChordTones{};
    const std::array<std::set<int>, 4> cCadence{{{0, 4, 7}, {5, 9, 0}, {7, 11, 2}, {0, 4, 7}}};
    for (int lQuestion = 0; lQuestion < 300; ++lQuestion) {
        for (int lBar = 0; const int lTone : TonesOf(lBench.Next())) {
            lChordTones.at(lBar) += cCadence.at(lBar).contains(PitchClass(lTone));
            ++lBar;
        }
    }
    EXPECT_THAT(lChordTones, testing::ElementsAre(300, testing::Gt(150), testing::Gt(150), 300));
}

TEST(RandomMelody, EndsOnItsLongestValueOnlyWhereThatFitsABar)
{
    tMelodyBench lBench(true);
    lBench.Melody.SetSelectedNoteValues(tNoteType::ntNormal, {nvQuarter, nvWhole});
    lBench.Melody.SetSelectedRestValues(tNoteType::ntNormal, {nvWhole});
    lBench.Melody.SetTimeSignatures({tTimeSignatureIndex::ts3_4, tTimeSignatureIndex::ts4_4});
    lBench.Apply();
    for (int lQuestion = 0; lQuestion < 40; ++lQuestion) {
        const tVoiceStaff& lVoice = lBench.Next();
        ASSERT_EQ(lVoice.Length(), 4 * lVoice.TimeSignature().BarLength());
        ASSERT_EQ(lVoice.Last()->NoteValue(), lVoice.TimeSignature().BeatsInBar() == 4 ? nvWhole : nvQuarter);
        ASSERT_TRUE(lVoice.Last()->HasPitch());
    }
}

TEST(RandomMelody, FallsBackOnMiddleCWithAnAlert)
{
    ExpectReport(ProgStr(str::NoMelodyFits));
    tMelodyBench lNoTonic(false);
    lNoTonic.Melody.SetFirstLastToneLimits(fltLastToneRoot);
    lNoTonic.Melody.SetToneRangeOption(tToneRangeOption::trCustom);
    lNoTonic.Melody.SetToneRangeCustom({62, 69});
    lNoTonic.ApplyKey(0);
    EXPECT_EQ(VoiceText(lNoTonic.Next()), "C4");

    tMelodyBench lNoValues(true);
    lNoValues.Melody.SetSelectedNoteValues(tNoteType::ntNormal, {});
    EXPECT_EQ(VoiceText(lNoValues.Next()), "C4");
}
