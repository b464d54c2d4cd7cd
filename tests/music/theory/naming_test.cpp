#include "support/music/scoped_tone_naming.h"
#include "theory_fixtures.h"

#include <gtest/gtest.h>

namespace {

using enum tAccidentalCode;
using enum tScaleMode;
using enum tToneNamingFileV6;

const std::array<QString, 15> cMajorScales{
    "Cb Db Eb Fb Gb Ab Bb", "Gb Ab Bb Cb Db Eb F", "Db Eb F Gb Ab Bb C", "Ab Bb C Db Eb F G",   "Eb F G Ab Bb C D",
    "Bb C D Eb F G A",      "F G A Bb C D E",      "C D E F G A B",      "G A B C D E F#",      "D E F# G A B C#",
    "A B C# D E F# G#",     "E F# G# A B C# D#",   "B C# D# E F# G# A#", "F# G# A# B C# D# E#", "C# D# E# F# G# A# B#"};

const std::array<QString, 7> cDegreesOfModes{"1 2 3 4 5 6 7",     "1 2 b3 4 5 6 b7", "1 b2 b3 4 5 b6 b7",
                                             "1 2 3 #4 5 6 7",    "1 2 3 4 5 6 b7",  "1 2 b3 4 5 b6 b7",
                                             "1 b2 b3 4 b5 b6 b7"};

const std::array<QString, 7> cSyllablesOfModes{"Do Re Mi Fa So La Ti", "Do Re Me Fa So La Te", "Do Ra Me Fa So Le Te",
                                               "Do Re Mi Fi So La Ti", "Do Re Mi Fa So La Te", "Do Re Me Fa So Le Te",
                                               "Do Ra Me Fa Se Le Te"};

QString Translated(const QString& aText, const QString& aCharacters, const QStringList& aWords)
{
    QString lResult;
    for (const QChar lCharacter : aText)
        lResult += aCharacters.contains(lCharacter) ? aWords[aCharacters.indexOf(lCharacter)] : QString(lCharacter);
    return lResult;
}

QString TextbookScale(int aSignature, tScaleMode aMode, tToneNamingFileV6 aNaming)
{
    QStringList lLetters = cMajorScales[aSignature + 7].split(' ');
    std::rotate(lLetters.begin(), lLetters.begin() + Ord(aMode), lLetters.end());
    switch (aNaming) {
    case tnFixedDo: return Translated(lLetters.join(' '), "CDEFGAB", {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"});
    case tnRelativeDo_LaMinor: return aMode == roMinor ? "La Ti Do Re Mi Fa So" : cSyllablesOfModes[Ord(aMode)];
    case tnRelativeDo_DoMinor: return cSyllablesOfModes[Ord(aMode)];
    case tnDegreeArabic: return cDegreesOfModes[Ord(aMode)];
    case tnDegreeRoman:
        return Translated(cDegreesOfModes[Ord(aMode)], "1234567", {"I", "II", "III", "IV", "V", "VI", "VII"});
    default: return lLetters.join(' ');
    }
}

/// The key's scale by name, after checking that every way of spelling its tones agrees.
QString NamedScale(tKey aKey)
{
    const std::vector<tBasicNote> lMode = ScaleModeTones(aKey.Scale());
    return JoinedNames(7, [&](int aDegree) {
        const int lTone = aKey.ScaleRootMidiTone() + lMode[aDegree].Tone - lMode[0].Tone;
        const tAccidentalCode lAccidental = aKey.AccidentalOnDegree(lTone, aDegree);
        EXPECT_EQ(aKey.GetScaleDegree(lTone), aDegree);
        EXPECT_EQ(aKey.FixedAccidentalAtTone(NotationTone(lTone, lAccidental)), lAccidental);
        for (const auto lMethod : cEnumMembers<tPreferedAccidentalMethod>) {
            aKey.SetPreferedAccidentalMethod(lMethod);
            EXPECT_EQ(aKey.GetPreferredAccidental(lTone), lAccidental);
        }
        return aKey.GetToneName(lTone, lAccidental);
    });
}

TEST(Naming, EveryKeyAndModeReadsAsInATextbook)
{
    for (const auto lNaming : tEnumSet<tToneNamingFileV6>::Range(tnStandard, tnDegreeRoman)) {
        const tScopedToneNaming lScope(lNaming);
        for (int lSignature = -7; lSignature <= 7; ++lSignature) {
            for (const tScaleMode lMode : tEnumSet<tScaleMode>::Range(roMajor, roLocrian)) {
                const QString lExpected = TextbookScale(lSignature, lMode, lNaming);
                ASSERT_EQ(NamedScale(MakeKey(lSignature, lMode)), lExpected) << lSignature << " " << Ord(lMode);
                if (!IsRelativeNaming(lNaming)) {
                    ASSERT_EQ(gTonesNaming.GetKeyName(lSignature, lMode, false), lExpected.section(' ', 0, 0));
                }
            }
        }
    }
}

TEST(Naming, ChromaticTonesAreNamedByTheirSpellingInEveryKey)
{
    const tScopedToneNaming lScope(tnRelativeDo_DoMinor);
    for (int lSignature = -7; lSignature <= 7; ++lSignature) {
        const tKey lKey = MakeKey(lSignature);
        for (const bool lRaised : {true, false}) {
            const QString lExpected =
                lRaised ? "Do Di Re Ri Mi Fa Fi So Si La Li Ti" : "Do Ra Re Me Mi Fa Se So Le La Te Ti";
            const int lRoot = lKey.GetRootForRelativeNote();
            EXPECT_EQ(JoinedNames(12,
                                  [&](int aAbove) {
                                      const int lDegree = tDiatonic::NoteToStep(aAbove, roMajor, lRaised);
                                      return lKey.GetToneName(lRoot + aAbove,
                                                              lKey.AccidentalOnDegree(lRoot + aAbove, lDegree));
                                  }),
                      lExpected)
                << lSignature;
            // The rungs of the tone ladder pass "raised" or "lowered" in place of a spelling.
            EXPECT_EQ(JoinedNames(12,
                                  [&](int aAbove) {
                                      return lKey.GetToneName(lRoot + aAbove,
                                                              tDiatonic::PlainAccidental(aAbove, lRaised));
                                  }),
                      lExpected)
                << lSignature;
        }
    }
}

TEST(Naming, LaMinorStartsTheKeyboardOnLa)
{
    const tScopedToneNaming lScope(tnRelativeDo_LaMinor);
    const tKey lKey = MakeKey(-3, roMinor);
    ASSERT_TRUE(lKey.SolfegeMinorScale());
    EXPECT_EQ(lKey.GetRootForRelativeNote(), 63);
    EXPECT_EQ(lKey.GetRelativeNote(63), 3);
    EXPECT_EQ(JoinedNames(12,
                          [&](int aButton) {
                              return lKey.GetRelativeToneName(
                                  aButton + 9, lKey.GetPreferredAccidentalRelative(aButton + 9), tnDegreeArabic);
                          }),
              "La Te Ti Do Di Re Me Mi Fa Fi So Si");
    EXPECT_EQ(gTonesNaming.GetToneNameWoctaveMarkings(59, acNone, lKey, false), "Si,");
    EXPECT_EQ(gTonesNaming.GetToneNameWoctaveMarkings(60, acNone, lKey, false), "La");
}

TEST(Naming, AQuestionsRootCanBeStepOne)
{
    tKey lKey;
    lKey.SetStepImiditone(63, acSharp);
    EXPECT_EQ(lKey.GetToneName(66, acSharp, true), "b3");
    lKey.SetStepImiditone(63);
    EXPECT_EQ(lKey.GetToneName(66, acSharp, true), "#2");
    EXPECT_EQ(lKey.GetToneName(66, acSharp), "F#");
    EXPECT_EQ(lKey.GetRelativeToneName(10, acFlat, tnDegreeRoman), "bVII");
}

TEST(Naming, OctavesAreNumberedOrMarked)
{
    tKey lKey;
    const auto lName = [&](int aTone, tAccidentalCode aAccidental, bool aRelative) {
        return gTonesNaming.GetToneNameWoctaveMarkings(aTone, aAccidental, lKey, aRelative);
    };
    EXPECT_EQ(lName(59, acFlat, false), "Cb4");
    EXPECT_EQ(lName(73, acFlat, true), "b2'");
    EXPECT_EQ(lName(47, acNone, true), "7,,");
    lKey.SetTwoOctaveNumbering(true);
    EXPECT_EQ(lName(73, acFlat, true), "b9");
    EXPECT_EQ(lName(84, acNone, true), "15");
    EXPECT_EQ(lName(86, acNone, true), "2''");
    EXPECT_EQ(gTonesNaming.GetStdToneNameWoctave(0, true), "C-1");
    EXPECT_EQ(gTonesNaming.GetStdToneNameWoctave(70, false), "Bb4");
    EXPECT_EQ(gTonesNaming.GetAbsoluteToneName(10, tAccidentalSign::asSharp), "A#");
}

TEST(Naming, KeysStepsAndInstruments)
{
    EXPECT_EQ(gTonesNaming.GetKeyNameMajorMinor(-5), "Db/bb");
    EXPECT_EQ(gTonesNaming.GetKeyNameLong(3, roMinor), "F# minor");
    EXPECT_EQ(gTonesNaming.GetKeyNameLong(-2, roDorian), "C Dorian");
    EXPECT_EQ(tTonesNaming::GetRomanStepName(10, true), "{b}VII");
    EXPECT_EQ(tTonesNaming::GetRomanStepName(6), "bV");
    EXPECT_EQ(tTonesNaming::GetChordQualityNameShort(tChordQuality::cqMi7b5, true), "m7{b}5");
    EXPECT_EQ(gTonesNaming.GetTransposingInstrumentText(-9), "Eb (-9): alto sax");
    EXPECT_EQ(gTonesNaming.GetTransposingInstrumentText(4), "E (+4)");
}

}  // namespace
