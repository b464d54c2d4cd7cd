#include "users/settings/user_settings.h"

#include "foundation/clock.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/paths.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QLockFile>

#include <gmock/gmock.h>

using enum tControlledSetting;
using enum tExerciseID;

namespace {

constexpr int cSize = tFileSettingsV6::cSize;

bool SaveSpeed(int aUserID, int aSpeed)
{
    tUserSettings lSettings;
    lSettings.D.MetronomeSpeed = static_cast<std::int16_t>(aSpeed);
    return lSettings.SaveToFile(aUserID);
}

/// -1 when the load fails.
int LoadSpeed(int aUserID)
{
    tUserSettings lSettings;
    return lSettings.LoadFromFile(aUserID) ? lSettings.D.MetronomeSpeed : -1;
}

/// The offsets at which the stored record differs from the default one.
std::vector<int> ChangedOffsets(const tUserSettings& aSettings)
{
    const QByteArray lDefault = tUserSettings().D.ToBytes();
    const QByteArray lRecord = aSettings.D.ToBytes();
    std::vector<int> lOffsets;
    for (int lOffset = 0; lOffset < cSize; ++lOffset) {
        if (lRecord[lOffset] != lDefault[lOffset])
            lOffsets.push_back(lOffset);
    }
    return lOffsets;
}

TEST(UserSettings, TheDefaultRecordIsWhatEarlierVersionsRead)
{
    const QByteArray lRecord = tFileSettingsV6().ToBytes();
    ASSERT_EQ(lRecord.size(), cSize);
    const std::pair<int, QByteArray> cStretches[] = {
        {0, "0100 00000000 00000000 80020000 e0010000 00000000"},
        {706, "00000000 78000000 01000000 96000000 3c 00 00 02 01 00 01000000 50000000"},
        {840, "0000 feff b400 7800 af00 0200"},
        {955, "01000000 0b00 0b00 0a00 0800 0800 0800 0b00 0b00 1a00 1900 0800 8800 a800 8800 06 00 01"},
        {1002, "01 010101 01 02020100 01 06 01 00 00 00 0634393e43474c4c4c 01 02 30002400"},
        {1052, "30104000 00000000 00000000 00000000 0000 5e005e00 ffffffff 0000000064003c000000 0100190064003c000000"},
        {1138, "180018002100 28002a006900 00 01 00 01 00 01 01 0001"},
        {2191, "64646464 00 04 05 00 01 00 01 01 7800 00 01 01 01 00 01 00 5500 436f7272"},
        {2342, "00 00 0000 02 14 2003 3011 0000 0000 00 00 0c 00 00 00 04 01 00 00 00 ffffff00 01 00 05 00 19 00"},
        {3913, "1c000000 0000000000000000 000000000000f0bf"}};
    for (const auto& [lOffset, lHex] : cStretches) {
        const QByteArray lExpected = QByteArray::fromHex(lHex);
        EXPECT_EQ(lRecord.mid(lOffset, lExpected.size()).toHex(), lExpected.toHex()) << lOffset;
    }
}

TEST(UserSettings, EveryByteThatWasReadIsWrittenBack)
{
    // A 1 is a sound value for every field, and for every byte that only earlier versions use.
    QByteArray lRecord(cSize, 1);
    for (const int lLastOfSlot : {2245, 2277, 2309, 2341, 2632, 2888, 3144, 3400, 3656, 3912})
        lRecord[lLastOfSlot] = 0;
    EXPECT_EQ(tFileSettingsV6::FromBytes(lRecord).ToBytes(), lRecord);
    EXPECT_EQ(tFileSettingsV6::FromBytes(lRecord).UserID(), 0x010101);
}

TEST(UserSettings, ADamagedFieldTakesItsDefault)
{
    const QByteArray lSound = tFileSettingsV6().ToBytes();
    const std::pair<int, int> cDamage[] = {{18, 3},    {725, 5},  {1006, 5}, {1011, 7},   {1015, 128},
                                           {1016, 14}, {1017, 0}, {1017, 9}, {1018, 200}, {2200, 255}};
    for (const auto& [lOffset, lByte] : cDamage) {
        QByteArray lRecord = lSound;
        lRecord[lOffset] = static_cast<char>(lByte);
        EXPECT_EQ(tFileSettingsV6::FromBytes(lRecord).ToBytes(), lSound) << lOffset;
    }
}

TEST(UserSettings, UsersWithoutARecordGetThatOfUserOne)
{
    EXPECT_EQ(LoadSpeed(7), -1);
    ASSERT_TRUE(SaveSpeed(1, 61));
    EXPECT_EQ(LoadSpeed(7), 61);

    ASSERT_TRUE(SaveSpeed(7, 70) && SaveSpeed(0x10007, 99) && SaveSpeed(7, 67));
    EXPECT_EQ(LoadSpeed(7), 67);
    EXPECT_EQ(LoadSpeed(0x10007), 99);

    EXPECT_TRUE(tUserSettings::DeleteSettings(7));
    EXPECT_TRUE(tUserSettings::DeleteSettings(8));
    EXPECT_EQ(LoadSpeed(7), 61);
    EXPECT_EQ(ReadTestFile(gPath.SettingFile()).size(), 3 * cSize);
}

TEST(UserSettings, ATornRecordCostsOnlyItself)
{
    ASSERT_TRUE(SaveSpeed(2, 62) && SaveSpeed(3, 63));
    WriteTestFile(gPath.SettingFile(), ReadTestFile(gPath.SettingFile()).chopped(100));
    EXPECT_EQ(LoadSpeed(3), -1);

    ASSERT_TRUE(SaveSpeed(4, 64));
    EXPECT_EQ(LoadSpeed(2), 62);
    EXPECT_EQ(LoadSpeed(4), 64);
}

TEST(UserSettings, NeitherAFullDiskNorAFailedLoadHarmsTheRecord)
{
    ExpectReport("Your settings could not be saved");
    ExpectReport("Do you have sufficient file rights?");
    ASSERT_TRUE(SaveSpeed(2, 62));

    const bool lSaved = (tFullDisk(1000), SaveSpeed(2, 100));
    EXPECT_FALSE(lSaved);

    tUserSettings lSettings;
    auto lOtherCopy = tSharedFiles::Lock(gPath.SettingFile());
    EXPECT_FALSE(lSettings.LoadFromFile(2));
    lOtherCopy.reset();
    EXPECT_FALSE(lSettings.SaveToFile(2));
    EXPECT_EQ(LoadSpeed(2), 62);
}

TEST(UserSettings, OnlyTodaysPracticeTimeIsCarriedOver)
{
    tUserSettings lSettings;
    lSettings.D.DateAndDurationSum = Today() + 0.25;
    ASSERT_TRUE(lSettings.SaveToFile(2));
    const auto lDurationOf = [&](int aUserID) { return lSettings.LoadFromFile(aUserID), gTodaysDuration; };

    EXPECT_EQ(lDurationOf(2), 0.25);
    EXPECT_EQ(lDurationOf(3), 0);
    TestClock().SetUtcNow(UtcNow() + 1);
    EXPECT_EQ(lDurationOf(2), 0);
}

TEST(UserSettings, SwitchesLieWhereTheRecordKeepsThem)
{
    const struct {
        tControlledSetting Setting;
        tExerciseID Exercise;
        int Offset, Bit;
    } cCases[] = {{lsGuitar, excChordId, 959, 2},
                  {lsInstToneLadder, excMelodyImit, 986, 1},
                  {lsWave, excIntvalSing, 981, 7},
                  {lsMidiIn, excChordId, 1150, 0},
                  {lsShowClaps, excRhythmRead, 3913, 2},
                  {lsShowPitchCurve, excMelodyRead, 3913, 3},
                  {lsPlayFirstTone, excMelodyRead, 3913, 4},
                  {lsPlayFirstTone, excMelodyImit, 3913, 6},
                  {lsShowFirstTone, excChordId, 2199, 0},
                  {lsShowFirstTone, excIntvalSing, 2372, 0},
                  {lsEvaluateLength, excRhythmRead, 2209, 0},
                  {lsAutoNewQuestion, excChordId, 2361, 0},
                  {lsPlayQuestionWithMetro, excRhythmDict, 2205, 0},
                  {lsPlayCountIn, excRhythmDict, 2207, 0},
                  {lsAutoReplayQuestion, excChordId, 2357, 0}};
    for (const auto& [lSetting, lExercise, lOffset, lBit] : cCases) {
        tUserSettings lSettings;
        bool lBefore = false;
        bool lAfter = false;
        ASSERT_TRUE(lSettings.GetControlledSettingBool(lSetting, lExercise, lBefore));
        ASSERT_TRUE(lSettings.SetControlledSettingBool(lSetting, lExercise, !lBefore));
        lSettings.GetControlledSettingBool(lSetting, lExercise, lAfter);
        EXPECT_NE(lAfter, lBefore);
        EXPECT_EQ(ChangedOffsets(lSettings), std::vector{lOffset});
        EXPECT_EQ((lSettings.D.ToBytes()[lOffset] >> lBit & 1) != 0, lAfter) << lOffset;
    }
    EXPECT_FALSE(tUserSettings().SetControlledSettingBool(lsPlayToneOnClick, excChordId, true));
}

TEST(UserSettings, NumbersLieWhereTheRecordKeepsThem)
{
    const struct {
        tControlledSetting Setting;
        tExerciseID Exercise;
        int Value, ReadBack;
        std::vector<int> Offsets;
    } cCases[] = {{lsAutoNewQuestion, excChordId, 1, 1, {2361}},
                  {lsAutoNewQuestion, excChordId, 2, 2, {2361, 2363}},
                  {lsAutoNewQuestion, excChordId, 3, 0, {}},
                  {lsMaxPlayQuestion, excChordId, 3, 3, {2360}},
                  {lsAnswerTimeLimit, excChordId, 300, 255, {2359}},
                  {lsAutoNewQuestionDelay, excChordId, 9, 9, {2362}},
                  {lsAutoReplayQuestionDelay, excChordId, 9, 9, {2358}},
                  {lsNoteArticulation, excChordId, 3, 3, {1006}},
                  {lsToneNaming, excChordId, 2, 2, {1011}},
                  {lsToneNaming, excChordProg, 2, 2, {1012}},
                  {lsToneNaming, excMelodyDict, 2, 2, {2196}},
                  {lsToneNaming, excScaleId, 2, 2, {2197}},
                  {lsToneNaming, excChordId, 99, 1, {}},
                  {lsTempo, excChordId, 80, -1, {}}};
    for (const auto& lCase : cCases) {
        tUserSettings lSettings;
        lSettings.SetControlledSettingInt(lCase.Setting, lCase.Exercise, lCase.Value);
        EXPECT_EQ(lSettings.GetControlledSettingInt(lCase.Setting, lCase.Exercise), lCase.ReadBack);
        EXPECT_EQ(ChangedOffsets(lSettings), lCase.Offsets);
        EXPECT_EQ(lSettings.IsEqual(tUserSettings()), lCase.Offsets.empty());
    }
}

TEST(UserSettings, StringSoundsShareAllButTheirProgram)
{
    using enum tSoundProfileID;
    ExpectReport("SetSoundProfile: Unsupported ProfileID:spChords");
    tUserSettings lSettings;
    lSettings.SetSoundProfile(spMandolin, {2, 30, 80, 61, 1});
    lSettings.SetSoundProfile(spChords, {5, 5, 5, 5, 5});

    EXPECT_EQ(lSettings.GetSoundProfile(spGuitar), (tInstrumentSoundV6{2, 30, 80, 61, 1}));
    EXPECT_EQ(lSettings.GetSoundProfile(spCello), (tInstrumentSoundV6{2, 42, 80, 61, 1}));
    EXPECT_EQ(lSettings.D.Midi.Guitar.Instrument, 25);

    // The defaults come back for all but the claps; a synthesizer of few programs gets its own.
    lSettings.D.Midi.RhythmInstr[0].Attack = 1;
    lSettings.D.Midi.SetDefaultMidiProfile(true);
    EXPECT_EQ(lSettings.D.Midi.Guitar, (tInstrumentSoundV6{1, 1, 95, 60, 0}));
    EXPECT_EQ(lSettings.D.Midi.Metro1beat, (tInstrumentSoundV6{9, 0, 125, 76, 128}));
    EXPECT_THAT(lSettings.D.Midi.StringGroupInstruments, testing::Each(1));
    lSettings.D.Midi.SetDefaultMidiProfile(false);
    EXPECT_EQ(lSettings.D.Midi.RhythmInstr[0].Attack, 1);
    lSettings.D.Midi.RhythmInstr[0].Attack = tMidiV6file().RhythmInstr[0].Attack;
    EXPECT_TRUE(lSettings.IsEqual(tUserSettings()));
}

TEST(UserSettings, RemoteMessagesChangeOneFieldAtATime)
{
    ExpectReport("SetType: out of range aValue:000003");
    tMidiRemoteMessage lMessage{0x24'0030};
    lMessage.SetChannel(9);
    lMessage.SetAnyChannel(false);
    lMessage.SetType(tMidiRemoteMessage::cProgramChange);
    lMessage.SetNumber(0x7F);
    EXPECT_EQ(lMessage.Data, 0x7F'2029U);
    lMessage.SetType(3);
    EXPECT_EQ(lMessage.Type(), tMidiRemoteMessage::cNote);
}

TEST(WindowPositions, DefaultsAreCentredInTheWorkArea)
{
    using enum tWindowIDs;
    const auto lLarge = DefaultWindowPositions({0, 0, 1920, 1080});
    EXPECT_EQ(lLarge[wniMain].BoundsRect, tRect::FromSize(360, 90, 1200, 900));
    EXPECT_EQ(lLarge[wniResults].BoundsRect, tRect::FromSize(380, 110, 1160, 860));
    EXPECT_EQ(lLarge[wniCourseEditor].BoundsRect, tRect::FromSize(260, 110, 1400, 860));
    EXPECT_EQ(DefaultWindowPositions({60, 30, 1024, 700})[wniMain].BoundsRect, tRect::FromSize(60, 30, 1024, 700));
}

TEST(WindowPositions, AWindowIsBroughtBackOntoTheScreen)
{
    const std::pair<tRect, tRect> cCases[] = {{{10, 20, 110, 220}, {10, 20, 110, 220}},
                                              {{-50, 550, 50, 750}, {0, 400, 100, 600}},
                                              {{300, -10, 1300, 900}, {0, 0, 800, 600}},
                                              {{INT_MIN, 0, INT_MAX, 10}, {0, 0, 800, 10}}};
    for (const auto& [lStored, lExpected] : cCases) {
        tWindowPosition lPosition{lStored};
        lPosition.KeepWithin(800, 600);
        lPosition.GetFromForm(tWindowState::wsMaximized, {0, 0, 800, 600});
        EXPECT_EQ(lPosition.BoundsRect, lExpected);
    }
}

}  // namespace
