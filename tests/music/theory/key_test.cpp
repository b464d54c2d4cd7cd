#include "music/theory/current_accidentals.h"
#include "music/voices/note.h"
#include "theory_fixtures.h"

#include <gtest/gtest.h>

namespace {

using enum tAccidentalCode;
using enum tPreferedAccidentalMethod;
using enum tScaleMode;

QString PreferredOctave(const tKey& aKey, int aFirstTone)
{
    return JoinedNames(12, [&](int aIndex) {
        return gTonesNaming.GetStdToneName(aFirstTone + aIndex, aKey.GetPreferredAccidental(aFirstTone + aIndex));
    });
}

/// Writes a definition as a question does: each tone on its own step above the root's degree.
tNoteList Written(const tKey& aKey, std::span<const tBasicNote> aTones, int aRoot, int aRootDegree)
{
    tNoteList lNotes;
    for (const tBasicNote& lTone : aTones) {
        lNotes.push_back(std::make_shared<tNote>(aRoot + lTone.Tone - cMiddleC));
        lNotes.back()->SetScaleDegree((aRootDegree + lTone.GetDefinedStep()) % 7);
    }
    aKey.CalculateAccidentals(lNotes);
    return lNotes;
}

QString Names(const tNoteList& aNotes)
{
    return JoinedNames(static_cast<int>(aNotes.size()), [&](int aIndex) {
        return gTonesNaming.GetStdToneName(aNotes[aIndex]->Tone(), aNotes[aIndex]->AbsoluteAccidental());
    });
}

TEST(Key, ChordsOnAnyRootKeepTheirDegrees)
{
    const auto lChord = [](int aSignature, int aRoot, tChordQuality aQuality) {
        const tKey lKey = MakeKey(aSignature);
        return Written(lKey, ChordQualityTones(aQuality), aRoot, lKey.GetScaleDegree(aRoot));
    };
    EXPECT_EQ(Names(lChord(0, 71, tChordQuality::cqPlus)), "B D# F##");
    EXPECT_EQ(Names(lChord(0, 63, tChordQuality::cqDim7)), "Eb Gb Bbb Dbb");
    EXPECT_EQ(Names(lChord(0, 66, tChordQuality::cqMi)), "F# A C#");
    EXPECT_EQ(Names(lChord(4, 68, tChordQuality::cq7)), "G# B# D# F#");
    EXPECT_EQ(Names(lChord(-7, 64, tChordQuality::cqDim7)), "Fb Abb Cbb Db") << "three flats cannot be written";

    for (int lSignature = -7; lSignature <= 7; ++lSignature) {
        for (int lRoot = 60; lRoot < 72; ++lRoot) {
            for (const tChordQuality lQuality : tChordQualitySet::Range(tChordQuality::cqMaj, tChordQuality::cq9)) {
                const tNoteList lNotes = lChord(lSignature, lRoot, lQuality);
                for (std::size_t lIndex = 0; lIndex < lNotes.size(); ++lIndex) {
                    const int lSteps =
                        tDiatonic::DiatonicDistance(60, ChordQualityTones(lQuality)[lIndex].NotationMidiTone());
                    const int lWhiteKey = tDiatonic::MidiAddDiatonic(lNotes[0]->NotationMidiTone(), lSteps);
                    if (std::abs(lWhiteKey - lNotes[lIndex]->Tone()) <= 2) {
                        ASSERT_EQ(lNotes[lIndex]->NotationMidiTone(), lWhiteKey) << Names(lNotes).toStdString();
                    }
                }
            }
        }
    }
}

TEST(Key, SimplifyingRespellsAnIntervalAsAWhole)
{
    const tKey lKey;
    const std::array cThird{tBasicNote(60), tBasicNote(64)};
    const std::array cAugmentedFifth{tBasicNote(60), tBasicNote(68, acSharp)};
    tNoteList lNotes;
    for (const tNoteList& lInterval :
         {Written(lKey, cThird, 63, 1), Written(lKey, cThird, 61, 0), Written(lKey, cAugmentedFifth, 72, 6)}) {
        lNotes.insert(lNotes.end(), lInterval.begin(), lInterval.end());
        lNotes.back()->SetLastInBlockChord(true);
    }
    ASSERT_EQ(Names(lNotes), "D# F## C# E# B# G#");
    lKey.SimplifyAccidentals(lNotes);
    lKey.CalculateAccidentals(lNotes);
    EXPECT_EQ(Names(lNotes), "Eb G C# E# C G#");
}

TEST(Key, PrefersAccidentalsByItsMethod)
{
    struct tCase {
        int Signature;
        tScaleMode Mode;
        tPreferedAccidentalMethod Method;
        const char* Names;
    };
    for (const tCase& lCase :
         std::initializer_list<tCase>{{0, roMajor, pamAllFlat, "C Db D Eb E F Gb G Ab A Bb B"},
                                      {3, roMajor, pamAllFlat, "A Bb B C C# D Eb E F F# G G#"},
                                      {-6, roMajor, pamAllFlat, "Gb G Ab A Bb Cb C Db D Eb Fb F"},
                                      {0, roLydian, pamAllFlat, "F Gb G Ab A Bb B C Db D Eb E"},
                                      {0, roMajor, pamMelodic, "C C# D Eb E F F# G G# A Bb B"},
                                      {-1, roMinor, pamMelodic, "D Eb E F F# G G# A Bb B C C#"},
                                      {5, roMinor, pamMelodic, "G# A A# B B# C# D D# E E# F# F##"}}) {
        tKey lKey = MakeKey(lCase.Signature, lCase.Mode);
        lKey.SetPreferedAccidentalMethod(lCase.Method);
        EXPECT_EQ(PreferredOctave(lKey, lKey.ScaleRootMidiTone()), lCase.Names);
    }

    tKey lKey;
    lKey.SetPreferedAccidentalMethod(pamChords);
    lKey.SetChordRootMidiTone(64);
    EXPECT_EQ(PreferredOctave(lKey, 64), "E F F# G G# A Bb B B# C# D D#");
    EXPECT_EQ(lKey.GetScaleDegree(68), 5) << "the last question's root must not decide how the next is written";
}

TEST(Key, CustomAccidentalsTellAboveFromBelow)
{
    tKey lKey;
    lKey.SetPreferedAccidentalMethod(pamCustom);
    lKey.ResetCustomAccidentals(pamAllFlat, 62);
    EXPECT_EQ(lKey.GetPreferredAccidental(66), acSharp) << "the major third above D";

    lKey.SetCustomAccidentalAbsolute(68, acSharp);
    EXPECT_EQ(lKey.GetPreferredAccidental(80), acSharp);
    lKey.SetCustomAccidentalAbsolute(56, acFlat);
    lKey.SetCustomAccidentalAbsolute(56, acNone);
    EXPECT_EQ(lKey.GetPreferredAccidental(68), acSharp);
    EXPECT_EQ(lKey.GetPreferredAccidental(56), acFlat);

    lKey.ResetCustomAccidentals(pamMelodic, cNoTone);
    lKey.DetectAndSetCustomAccidentals({std::make_shared<tNote>(61, acFlat), tNote::MakeRest(tNoteValue::nvHalf),
                                        std::make_shared<tNote>(61, acSharp)});
    EXPECT_EQ(PreferredOctave(lKey, 48), "C Db D Eb E F F# G G# A Bb B");
}

TEST(Key, KeyboardCountsDiatonicStepsFromStepOne)
{
    tKey lKey = MakeKey(2);
    lKey.SetStepImiditone(62);
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(2, acNone), tBasicNote(66, acSharp));
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(2, acNatural), tBasicNote(65));
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(-4, acNone), tBasicNote(55));
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(8, acNone), tBasicNote(76));
    lKey.SetStepImiditone(70);
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(-7, acNone), tBasicNote(58, acFlat));
    lKey.SetStepImiditone(127);
    EXPECT_EQ(lKey.CalculateToneFromKeyboard(1, acNone), tBasicNote(117));
    lKey.SetStepImiditone(cNoTone);
    EXPECT_EQ(lKey.StepImiditone(), lKey.ScaleRootMidiTone());
}

TEST(Key, RootsFollowSignatureAndMode)
{
    for (const auto& [lMajor, lParallelMinor] : {std::pair{0, -3}, {5, 2}, {-3, -6}, {-4, 5}, {-6, 3}}) {
        tKey lKey = MakeKey(lMajor, roMinor);
        lKey.AdjustKeyToRoot(0);
        EXPECT_EQ(lKey.Signature(), lParallelMinor);
        EXPECT_EQ(PitchClass(lKey.ScaleRootMidiTone()), MakeKey(lMajor).KeyRootAbsoluteTone());
    }
    tKey lKey = MakeKey(7);
    lKey.AdjustKeyToRoot(0);
    EXPECT_EQ(lKey.Signature(), 7);

    lKey = MakeKey(1);
    lKey.SetScaleRootRelativeTone(3, acFlat);
    lKey.SetScaleRootNear(50);
    EXPECT_EQ(lKey.ScaleRootMidiTone(), 46);
    EXPECT_EQ(lKey.ScaleRootRelDegree(), 2);
    EXPECT_EQ(lKey.GetRelativeNote(60), 2);
}

TEST(Key, TakingAScoresKeyKeepsTheExercisesChoices)
{
    tKey lKey;
    lKey.SetTonicType(tTonicType::tncChord);
    lKey.SetPreferedAccidentalMethod(pamMelodic);
    EXPECT_EQ(Names(lKey.TonicTones()), "C E G C");
    lKey.Assign(MakeKey(-2, roMinor));
    EXPECT_EQ(Names(lKey.TonicTones()), "G Bb D G");
    lKey.Reset();
    EXPECT_TRUE(lKey.TonicTones().empty());
    EXPECT_EQ(lKey.ScaleRootMidiTone(), cMiddleC);
    EXPECT_EQ(lKey.PreferedAccidentalMethod(), pamMelodic);
}

TEST(CurrentAccidentals, ASignHoldsInItsOctaveUntilTheReset)
{
    const tKey lKey = MakeKey(1);
    tCurrentAccidentals lCurrent(lKey);
    lCurrent.SetCurrent(65, acNatural);
    EXPECT_EQ(lCurrent.GetCurrent(65), acNone);
    EXPECT_EQ(lCurrent.GetCurrent(77), acSharp);
    lCurrent.ResetToKeySignature(lKey);
    EXPECT_EQ(lCurrent.GetCurrent(65), acSharp);
}

}  // namespace
