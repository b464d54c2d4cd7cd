#include "engine/exercises/base/control_settings.h"
#include "questions/setups/gui_element_order.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tControlledSetting;
using enum tVisibleElement;

namespace {

constexpr tControlledSetting cInstruments[] = {lsMultipleChoice, lsPiano,          lsGuitar, lsStaff, lsSolfege,
                                               lsInstToneNames,  lsInstToneLadder, lsClap,   lsWave};

/// The student may choose every instrument that the exercise offers.
void OfferAll(tExControlSettings& aSettings)
{
    for (const tControlledSetting lSetting : cInstruments)
        aSettings.SetEnabled(lSetting, aSettings.Available(lSetting));
}

tGUIelementOrder Order(std::vector<tVisibleElement> aElements)
{
    tGUIelementOrder lOrder;
    lOrder.SetAsArray(std::move(aElements));
    return lOrder;
}

TEST(ExControlSettings, AnInstrumentLeavesThePlaceItHad)
{
    tExControlSettings lSettings(tExerciseID::excMelodyImit);
    lSettings.SetUpperInstrument(ewPiano);
    lSettings.SetLowerInstrument(ewPiano);
    EXPECT_EQ(lSettings.UpperInstrument(), ewNone);
    EXPECT_EQ(lSettings.LowerInstrument(), ewPiano);
    EXPECT_TRUE(lSettings.Checked(lsPiano));
    EXPECT_FALSE(lSettings.UserChangedMicInput());

    // To the microphone and back is a change of the input; between two instruments it is not.
    const std::pair<tVisibleElement, bool> cMoves[] = {
        {ewMicrophone, true}, {ewPiano, true}, {ewGuitar, false}, {ewNone, false}};
    for (const auto& [lLower, lMicChanged] : cMoves) {
        lSettings.SetLowerInstrument(lLower);
        EXPECT_EQ(lSettings.UserChangedMicInput(), lMicChanged) << EnumName(lLower).toStdString();
    }
    EXPECT_FALSE(lSettings.Checked(lsPiano));
    EXPECT_FALSE(lSettings.Checked(lsGuitar));

    lSettings.SetUpperInstrument(ewStaff);
    lSettings.SetLowerInstrument(ewStaff);
    EXPECT_EQ(lSettings.UpperInstrument(), ewNone);
    ExpectReport("SetUpperInstrument: Unknown Upper Instrument");
    lSettings.SetUpperInstrument(ewBarLights);
    EXPECT_EQ(lSettings.LowerInstrument(), ewStaff);
}

TEST(ExControlSettings, TheStudentsOrderFillsThePlacesThatNothingForces)
{
    tExControlSettings lSettings(tExerciseID::excChordId);
    OfferAll(lSettings);
    lSettings.UpdateInstruments(Order({ewStaff, ewNone, ewMultipleChoice}));
    EXPECT_EQ(lSettings.UpperInstrument(), ewStaff);
    EXPECT_EQ(lSettings.LowerInstrument(), ewMultipleChoice);
    EXPECT_FALSE(lSettings.UpperInstLocked() || lSettings.LowerInstLocked());
    EXPECT_EQ(lSettings.GetAnswerInstruments(),
              (tAnswerInstruments{tAnswerInstrument::aiStaff, tAnswerInstrument::aiMultipleChoice}));
}

TEST(ExControlSettings, ThreeForcedInstrumentsAreLeftToTheStudent)
{
    tExControlSettings lSettings(tExerciseID::excChordId);
    for (const tControlledSetting lSetting : cInstruments) {
        const bool lForced = lSetting == lsPiano || lSetting == lsGuitar || lSetting == lsMultipleChoice;
        lSettings.SetEnabled(lSetting, false);
        lSettings.SetChecked(lSetting, lForced);
    }
    lSettings.UpdateInstruments(Order({ewGuitar, ewPiano, ewNone, ewMultipleChoice}));

    for (const tControlledSetting lSetting : cInstruments) {
        const bool lOffered = lSetting == lsPiano || lSetting == lsGuitar || lSetting == lsMultipleChoice;
        EXPECT_EQ(lSettings.Enabled(lSetting), lOffered) << EnumName(lSetting).toStdString();
    }
    EXPECT_EQ(lSettings.UpperInstrument(), ewGuitar);
    EXPECT_EQ(lSettings.LowerInstrument(), ewMultipleChoice);
    EXPECT_FALSE(lSettings.Checked(lsPiano));
}

TEST(ExControlSettings, AForcedPlaceClosesTheInstrumentsThatCouldTakeIt)
{
    struct tCase {
        tControlledSettings Forced;
        tVisibleElement Upper, Lower;
        tControlledSettings Closed;
    };
    // The staff can only stand above and the microphone only below; forced there, the rivals for the place go.
    const tCase cCases[] = {
        {{lsStaff}, ewStaff, ewMicrophone, {lsInstToneNames, lsInstToneLadder}},
        {{lsStaff, lsWave}, ewStaff, ewMicrophone, {lsPiano, lsGuitar, lsSolfege, lsInstToneNames, lsInstToneLadder}},
    };
    for (const tCase& lCase : cCases) {
        tExControlSettings lSettings(tExerciseID::excMelodyRead);
        OfferAll(lSettings);
        const tControlledSettings lOffered = lSettings.EnabledSet();
        for (const tControlledSetting lSetting : lCase.Forced) {
            lSettings.SetEnabled(lSetting, false);
            lSettings.SetChecked(lSetting, true);
        }
        ASSERT_TRUE(lOffered.Intersects(lCase.Closed));
        lSettings.UpdateInstruments(Order({ewPiano, ewStaff, ewNone, ewMicrophone}));

        EXPECT_EQ(lSettings.UpperInstrument(), lCase.Upper);
        EXPECT_EQ(lSettings.LowerInstrument(), lCase.Lower);
        EXPECT_TRUE(lSettings.UpperInstLocked());
        EXPECT_EQ(lSettings.LowerInstLocked(), lCase.Forced.Count() == 2);
        for (const tControlledSetting lSetting : cInstruments) {
            const bool lOpen =
                lOffered.Contains(lSetting) && !lCase.Forced.Contains(lSetting) && !lCase.Closed.Contains(lSetting);
            EXPECT_EQ(lSettings.Enabled(lSetting), lOpen) << EnumName(lSetting).toStdString();
        }
    }
}

TEST(ExControlSettings, ThePianoStandsInWhenNothingElseCanBeAnsweredOn)
{
    tExControlSettings lSettings(tExerciseID::excChordId);
    ASSERT_TRUE(lSettings.Available(lsPiano));
    for (const tControlledSetting lSetting : cInstruments) {
        lSettings.SetEnabled(lSetting, false);
        lSettings.SetChecked(lSetting, lSetting == lsStaff);
    }
    lSettings.UpdateInstruments(Order({ewStaff, ewNone, ewMultipleChoice}));
    EXPECT_EQ(lSettings.UpperInstrument(), ewStaff);
    EXPECT_EQ(lSettings.LowerInstrument(), ewPiano);
    EXPECT_TRUE(lSettings.Checked(lsPiano));
}

TEST(ExControlSettings, OnlyInstrumentsThatCanStandAboveAreOfferedThere)
{
    tExControlSettings lSettings(tExerciseID::excMelodyImit);
    ASSERT_TRUE(lSettings.Available(lsWave) && lSettings.Available(lsStaff));
    EXPECT_FALSE(lSettings.VisibleUpper().Intersects({ewMicrophone, ewClap, ewMultipleChoice}));
    lSettings.SetAllowedUpper({ewMicrophone, ewStaff});
    EXPECT_EQ(lSettings.VisibleUpper(), (tVisibleElements{ewMicrophone, ewStaff}));
}

TEST(ExControlSettings, ATemporaryStateComesFirst)
{
    tExControlSettings lSettings(tExerciseID::excChordId);
    int lNotified = 0;
    lSettings.SetOnCtrlSettingsVisibleChanged([&] { ++lNotified; });
    lSettings.SetChecked(lsShowFirstTone, true);
    lSettings.SetTempChecked(lsShowFirstTone, tTriStateBoolean::tsbFalse);
    EXPECT_FALSE(lSettings.Checked(lsShowFirstTone));
    lSettings.SetTempChecked(lsShowFirstTone, tTriStateBoolean::tsbNotSet);
    EXPECT_TRUE(lSettings.Checked(lsShowFirstTone));

    const bool lBefore = lSettings.Available(lsMetronome);
    lSettings.SetAvailable(lsMetronome, lBefore);
    lSettings.SetAvailable(lsMetronome, !lBefore);
    EXPECT_EQ(lNotified, 1);
}

}  // namespace
