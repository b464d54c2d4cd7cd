#include "users/settings/profiles.h"

#include "foundation/diagnostics.h"
#include "music/voices/note.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tSoundProfileID;
using enum tStringScheme;
using testing::ElementsAre;

namespace {

std::vector<int> Tunings(const tProfileString& aProfile)
{
    std::vector<int> lTunings;
    for (int lString = 0; lString < aProfile.NumberOfStrings(); ++lString)
        lTunings.push_back(aProfile.GetStringTuning(lString));
    return lTunings;
}

TEST(Profiles, AttackFollowsTheAccentWithinLimits)
{
    const tProfile lProfile(spPiano, {.Attack = 95});
    const struct {
        int Accent, Offset, Velocity;
    } cCases[] = {{0, 0, 95}, {1, 0, 107}, {1, -7, 100}, {6, 0, 127}, {-10, 0, 10}, {7, 20, 27}, {64, 0, 64}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(lProfile.GetNoteAttack(lCase.Accent, lCase.Offset), lCase.Velocity) << lCase.Accent;
}

TEST(Profiles, MessagesCarryChannelKeyAndVelocity)
{
    tProfile lProfile(spPiano, {3, 0, 0x50, 0x25, 0});
    lProfile.SetSoundTransposition(-2);
    const tNotePtr lNote = ParseNote("C4/4");
    lNote->SetAccentuation(1);

    EXPECT_EQ(lProfile.GetMidiNoteOn(lNote.get(), 4), 0x60'3A'93U);
    EXPECT_EQ(lProfile.GetMidiNoteOff(lNote.get(), 4), 0x60'3A'83U);
    EXPECT_EQ(lProfile.GetMidiNoteOn(ParseNote("x/4").get(), 0), 0x50'25'93U);
    EXPECT_EQ(lProfile.GetMidiNoteOn(nullptr, 4), 0x50'25'93U);
    EXPECT_EQ(lProfile.GetMidiNoteOnBase(1), 0x5C'00'93U);
    EXPECT_EQ(lProfile.GetMidiNoteOffBase(1), 0x5C'00'83U);
    EXPECT_EQ(lProfile.GetMidiNoteOffBase(-2), 0x38'00'83U) << "chords are struck more softly";
}

TEST(Profiles, DamagedSoundsCannotSpillIntoOtherBytesOfAMessage)
{
    ExpectReport("profile:Piano channel:16 out of range");
    ExpectReport("profile:Piano: instrument:128 out of range");
    ExpectReport("profile:Piano: attack:200 out of range");
    ExpectReport("profile:Guitar channel:99 out of range");
    tProfiles lProfiles;

    lProfiles.Piano()->SetAsInstrumentSoundV6({16, 128, 200, 300, 5});
    lProfiles.UpdateStringsProfile({99, 24, 95, 60, 0});

    EXPECT_EQ(lProfiles.Piano()->AsInstrumentSoundV6(), (tInstrumentSoundV6{0, 0, 100, 127, 5}));
    EXPECT_EQ(lProfiles.Custom()->Channel(), 0);
    EXPECT_EQ(ReportCount("channel:99"), 1);
}

TEST(Profiles, TranspositionFoldsIntoRangeAndSparesTheDrums)
{
    tProfiles lProfiles;
    lProfiles.SetSoundTransposition(12);
    const tProfile& lPiano = *lProfiles.Piano();

    for (const auto& [lNotation, lSound] : {std::pair(60, 72), {120, 120}, {115, 127}, {116, 116}, {127, 127}})
        EXPECT_EQ(lPiano.NotationToSound(lNotation), lSound);
    EXPECT_EQ(lPiano.SoundToNotation(5), 5);
    EXPECT_FLOAT_EQ(lPiano.SoundToNotation(440.0F), 220);
    EXPECT_EQ(lProfiles.Metronome()->SoundTransposition(), 0);
    EXPECT_EQ(lProfiles.ClapSustained()->SoundTransposition(), 12);
}

TEST(Profiles, StandardInstrumentsDescribeThemselves)
{
    const tProfiles lProfiles;
    const struct {
        tStringScheme Scheme;
        QString Caption;
        QString Thickness;
        int ScreenToneOfMiddleC;
        QString DotsOfFrets9To15;
    } cCases[] = {{stGuitar6StrDropD, "Guitar 6 strings (Drop D - DADGBE)", "111223", 48, "1002001"},
                  {stGuitar7Str, "Guitar 7 strings (Standard - BEADGBE)", "1112233", 48, "1002001"},
                  {stBass6Str, "Bass 6 strings (Standard - BEADGC)", "223344", 48, "1002001"},
                  {stCello, "Cello (Standard - CGDA)", "1223", 60, "0000000"},
                  {stBanjoTenor, "Banjo (Tenor - CGDA)", "1112", 60, "0102001"}};
    for (const auto& lCase : cCases) {
        const tProfileString& lProfile = *lProfiles.GetProfileFromStringScheme(lCase.Scheme);
        QString lDots;
        for (int lFret = 9; lFret <= 15; ++lFret)
            lDots += QString::number(lProfile.GetFretDots(lFret));
        QString lThickness;
        for (int lString = 0; lString < lProfile.NumberOfStrings(); ++lString)
            lThickness += QString::number(lProfile.GetStringThickness(lString));
        EXPECT_EQ(lProfile.DetailedCaption(), lCase.Caption);
        EXPECT_EQ(lThickness, lCase.Thickness) << lCase.Caption.toStdString();
        EXPECT_EQ(lProfile.NotationToScreen(60), lCase.ScreenToneOfMiddleC);
        EXPECT_EQ(lProfile.ScreenToNotation(lCase.ScreenToneOfMiddleC), 60);
        EXPECT_EQ(lDots, lCase.DotsOfFrets9To15);
    }
    EXPECT_EQ(lProfiles.Custom()->DetailedCaption(), "Custom string instrument...");
    // Before a language is loaded, a tuning is named after its scheme.
    EXPECT_EQ(tProfileString(spBass, stBass5StrJazz).StringTuningCaption(), "Bass5StrJazz");
    EXPECT_EQ(lProfiles.Strings()->Frets(), tFretSet(0x1FF'FFFE));
    EXPECT_EQ(lProfiles.ListInstrumentProfiles(false).front(), lProfiles.Piano());
    EXPECT_EQ(lProfiles.ListInstrumentProfiles(true).size(), 6U);
}

TEST(Profiles, ACustomInstrumentIsRestrung)
{
    tProfileStringCustom lCustom;
    lCustom.SetNumberOfStrings(8);
    EXPECT_THAT(Tunings(lCustom), ElementsAre(40, 45, 50, 55, 59, 64, 64, 64));
    EXPECT_EQ(lCustom.GetStringThickness(7), 4);
    lCustom.SetNumberOfStrings(0);
    lCustom.SetNumberOfStrings(2);
    EXPECT_THAT(Tunings(lCustom), ElementsAre(40, 40));
    EXPECT_EQ(tProfileStringCustom({.Pitches{1, 2, 3, 4, 5, 6, 7, 8}}).NumberOfStrings(), 7);

    lCustom.Assign(tProfileString(spViolin, stViolin));
    EXPECT_THAT(Tunings(lCustom), ElementsAre(55, 62, 69, 76));
    EXPECT_TRUE(lCustom.IsBowedInstrument());
    EXPECT_FALSE(lCustom.ShowDots());
    EXPECT_EQ(lCustom.ScreenTransposition(), 0);
    lCustom.SetDisplayStringTuning(false);
    EXPECT_FALSE(lCustom.DisplayStringTuning());
    lCustom.Assign(tProfileString(spGuitar, stGuitar6Str));
    EXPECT_TRUE(lCustom.DisplayStringTuning()) << "a standard instrument always shows its tuning";
}

TEST(Profiles, ImpossibleRequestsThrow)
{
    AllowReport();
    tProfiles lProfiles;
    EXPECT_THROW(tProfile{spGuitar}, eAssertionFailed);
    EXPECT_THROW(tProfileString(spPiano, stViolin), eAssertionFailed);
    EXPECT_THROW(tProfileString(spGuitar, stCustom), eAssertionFailed);
    EXPECT_THROW(lProfiles.Strings()->GetStringTuning(6), eAssertionFailed);
    EXPECT_THROW(lProfiles.Strings()->GetStringThickness(-1), eAssertionFailed);
    EXPECT_THROW(lProfiles.Custom()->GetStringThickness(6), eAssertionFailed);
    EXPECT_THROW(lProfiles.Strings()->ScreenToNotation(128), eAssertionFailed);
    EXPECT_THROW(lProfiles.Custom()->SetNumberOfStrings(9), eAssertionFailed);
    EXPECT_THROW(lProfiles.SetStringsProfile(stNone), eAssertionFailed);
    EXPECT_EQ(lProfiles.Strings()->StringScheme(), stGuitar6Str);
}

TEST(Profiles, StringInstrumentsShareAllButTheirProgram)
{
    tProfiles lProfiles;
    EXPECT_EQ(lProfiles.GetAvailableMidichannel(), 2);
    lProfiles.SetPrimary(lProfiles.GetProfileFromStringScheme(stBass5Str));
    lProfiles.UpdateStringsProfile({2, 35, 80, 1, 7});
    lProfiles.SetLeftHanded(true);

    EXPECT_EQ(lProfiles.GetMainProfil(tMainProfileID::ptStrings), lProfiles.Primary());
    EXPECT_EQ(lProfiles.GetProfile(spBass)->AsInstrumentSoundV6(), (tInstrumentSoundV6{2, 35, 80, 60, 7}));
    EXPECT_EQ(lProfiles.GetProfile(spCello)->AsInstrumentSoundV6(), (tInstrumentSoundV6{2, 42, 80, 60, 7}));
    EXPECT_EQ(lProfiles.GetAvailableMidichannel(), 1);
    EXPECT_TRUE(lProfiles.Custom()->LeftHanded());

    // The dots go on and off on every string instrument; a bowed one never shows any.
    const tProfileString* lGuitar = lProfiles.GetProfileFromStringScheme(stGuitar6Str);
    const tProfileString* lCello = lProfiles.GetProfileFromStringScheme(stCello);
    EXPECT_TRUE(lProfiles.ShowDots());
    lProfiles.SetShowDots(false);
    EXPECT_FALSE(lGuitar->ShowDots());
    EXPECT_FALSE(lProfiles.Custom()->ShowDots());
    lProfiles.SetShowDots(true);
    EXPECT_TRUE(lGuitar->ShowDots());
    EXPECT_TRUE(lProfiles.Custom()->ShowDots());
    EXPECT_FALSE(lCello->ShowDots());

    // The sustained clap can be another profile of the list; the clap in use follows the switch.
    tProfile* lOtherClap = lProfiles.Chords();
    lProfiles.SetClapSustained(lOtherClap);
    EXPECT_EQ(lProfiles.GetMainProfil(tMainProfileID::ptClap), lProfiles.ClapShort());
    lProfiles.SetSustainClaps(true);
    EXPECT_EQ(lProfiles.GetMainProfil(tMainProfileID::ptClap), lOtherClap);
}

}  // namespace
