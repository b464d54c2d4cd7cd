#include "foundation/diagnostics.h"
#include "questions/setups/gui_element_order.h"
#include "questions/setups/permissions.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <random>

using enum tControlledSetting;
using enum tExerciseID;

namespace {

class tLessonPermissions : public tExPermissions {
public:
    explicit tLessonPermissions(tExerciseID aExercise, tControlledSettings aOn = {}, tControlledSettings aOff = {})
        : tExPermissions(aExercise)
    {
        SetDefaultValues();
        SetEnabledSet(EnabledSet() - aOn - aOff);
        SetCheckedSet(CheckedSet() - aOff);
    }
};

}  // namespace

TEST(Permissions, ForcedInstrumentsTakeTheirPlaces)
{
    constexpr tControlledSetting cOpen = cInstrumentNotSet;
    const struct {
        tExerciseSet Exercises;
        tControlledSettings On, Off;
        tUpperLowerInstruments Expected;
    } cCases[] = {
        {{excChordId, excIntvalId, excChordInv, excScaleId, excIntvalSing, excMelodyRead, excMelodyImit}, {}, {}, {}},
        {{excIntvalComp}, {}, {}, {cOpen, lsMultipleChoice}},
        {{excChordProg, excRhythmImit, excRhythmRead, excMelodyDict}, {}, {}, {lsStaff, cOpen}},
        {{excRhythmCorr, excRhythmDict}, {}, {}, {}},
        {{excChordId, excMelodyRead}, {lsPiano, lsStaff}, {}, {lsStaff, lsPiano}},
        {{excChordId, excMelodyImit}, {lsSolfege, lsWave}, {}, {lsSolfege, lsWave}},
        {{excChordId}, {lsPiano, lsGuitar}, {}, {lsGuitar, lsPiano}},
        {{excScaleId}, {lsPiano}, {}, {cOpen, lsPiano}},
        {{excScaleId}, {lsPiano}, {lsGuitar, lsSolfege}, {lsStaff, lsPiano}},
        {{excIntvalComp, excMelodyDict}, {lsStaff}, {lsGuitar, lsSolfege, lsWave}, {lsStaff, lsPiano}},
        {{excRhythmRead}, {}, {lsWave}, {cOpen, lsClap}}};
    for (const auto& lCase : cCases) {
        for (const tExerciseID lExercise : lCase.Exercises) {
            tLessonPermissions lAids(lExercise, lCase.On, lCase.Off);
            EXPECT_EQ(lAids.GetForcedUpperLower(lAids.GetForcedInstruments().ForcedOn, tGUIelementOrder(lExercise)),
                      lCase.Expected)
                << "case " << &lCase - cCases << ", exercise " << Ord(lExercise);
        }
    }
}

TEST(Permissions, TheStudentsOrderDecidesBetweenTwoThatFitAnywhere)
{
    tGUIelementOrder lOrder(excChordId);
    lOrder.SetUpperInstrument(tVisibleElement::ewPiano);
    const tLessonPermissions lAids(excChordId, {lsPiano, lsGuitar});
    EXPECT_EQ(lAids.GetForcedUpperLower({lsPiano, lsGuitar}, lOrder), (tUpperLowerInstruments{lsPiano, lsGuitar}));

    lOrder.SetAsArray({tVisibleElement::ewStaff});
    lOrder.ValidityCheck(excChordId);
    EXPECT_EQ(lOrder.LowerInstrument(), tVisibleElement::ewSolfege);
    ExpectReport("Invalid Visible element (Lower)");
    EXPECT_THROW(lOrder.SetLowerInstrument(tVisibleElement::ewStaff), eAssertionFailed);
}

TEST(Permissions, AnAuthorsChangeIsKeptAndTheOthersGiveWay)
{
    const struct {
        tExerciseID Exercise;
        tControlledSettings On, Off;
        tControlledSetting LastChanged, Released;
    } cCases[] = {{excChordId, {}, cAllowedUpper, lsStaff, lsPiano},
                  {excRhythmImit, {}, {lsClap, lsWave}, lsClap, lsWave},
                  {excMelodyRead, {lsStaff, lsInstToneNames}, {}, lsInstToneNames, lsStaff},
                  {excChordId, {lsStaff, lsPiano, lsWave}, {}, lsWave, lsPiano},
                  {excMelodyDict, {lsPiano, lsWave}, {}, lsPiano, lsWave}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(&lCase - cCases);
        tLessonPermissions lAids(lCase.Exercise, lCase.On, lCase.Off);
        const tControlledSettings lBefore = lAids.EnabledSet();
        EXPECT_TRUE(lAids.CorrectForcedInstruments(lCase.LastChanged));
        EXPECT_EQ(lAids.EnabledSet() - lBefore, tControlledSettings{lCase.Released});
        EXPECT_FALSE(lAids.CorrectForcedInstruments(lCase.LastChanged));
    }
}

TEST(Permissions, AnyStoredForcingOfTheInstrumentsCanBeCorrected)
{
    // The lesson's answer instruments as a damaged or a hand-made course may store them, and the author's change of
    // any instrument that the exercise offers: the correction always finds one to give way.
    std::mt19937 lRandom(21);
    for (const tExerciseID lExercise : cAllExercises) {
        for (const tControlledSetting lChanged : cAnswerInstruments) {
            if (!tExPermissions(lExercise).Available(lChanged))
                continue;
            for (int lRound = 0; lRound < 200; ++lRound) {
                tExPermissions lAids(lExercise);
                lAids.SetDefaultValues();
                tControlledSettings lEnabled = lAids.EnabledSet();
                tControlledSettings lChecked = lAids.CheckedSet();
                for (const tControlledSetting lInstrument : cAnswerInstruments) {
                    lEnabled.Set(lInstrument, lRandom() % 2 == 0);
                    lChecked.Set(lInstrument, lRandom() % 2 == 0);
                }
                lAids.SetEnabledSet(lEnabled);
                lAids.SetCheckedSet(lChecked);
                lAids.UpdatePermissions();
                SCOPED_TRACE(testing::Message() << "exercise " << Ord(lExercise) << ", changed " << Ord(lChanged));
                EXPECT_NO_THROW((void)lAids.CorrectForcedInstruments(lChanged));
            }
        }
    }
}

TEST(Permissions, NamesWhatMayAppear)
{
    const auto [lUpper, lLower] =
        tLessonPermissions(excMelodyDict, {}, {lsGuitar}).GetUpperLowerInstrumentList(excMelodyDict);
    EXPECT_EQ(lUpper, "Staff only");
    EXPECT_EQ(lLower, "Microphone, Solfège keyboard, Piano");
}

TEST(Permissions, EveryChoiceCanBeStoredWhereItIsOffered)
{
    for (const auto& [lSetting, lCount] : {std::pair{lsAutoNewQuestion, 3},
                                           {lsCountInPos, 3},
                                           {lsMaxPlayQuestion, 11},
                                           {lsAnswerTimeLimit, 13},
                                           {lsToneNaming, 6},
                                           {lsAutoAnswer, 3},
                                           {lsMetronome, 3}}) {
        EXPECT_EQ(tExPermissions::EnumerationCount(lSetting), lCount);
        EXPECT_EQ(tExPermissions::EnumerationElement(lSetting, lCount - 1)->ID,
                  tExPermissions::EnumerationElements(lSetting).back().ID);
        EXPECT_FALSE(tExPermissions::EnumerationElement(lSetting, lCount));
        EXPECT_FALSE(tExPermissions::EnumerationElement(lSetting, -1));
        for (const tExerciseID lExercise : {excChordId, excRhythmImit}) {
            for (const auto& [lText, lID] : tExPermissions::EnumerationElements(lSetting)) {
                tLessonPermissions lAids(lExercise), lCopy(lExercise);
                lAids.SetIntegerValue(lSetting, lID);
                lCopy.Assign(lAids, true);
                EXPECT_EQ(lCopy.IntegerValue(lSetting), lAids.Available(lSetting) ? lID : 0);
                EXPECT_FALSE(lText.isEmpty() || lText.contains('%'));
            }
        }
    }
}

TEST(Permissions, ASettingWithoutChoicesHasNoCount)
{
    ExpectReport("tExPermissions.EnumerationCount: unsupported ControlledSetting:lsPiano");
    EXPECT_EQ(tExPermissions::EnumerationCount(lsPiano), -1);
    EXPECT_FALSE(tExPermissions::EnumerationElement(lsPiano, 0));
}

TEST(Permissions, OlderVersionsImplyWhatTheyDoNotStore)
{
    tLessonPermissions lAids(excRhythmRead, {lsEvaluateLength}, {lsMetronome, lsPlayCountIn, lsToneNaming});
    lAids.SetToneNaming(tToneNamingFileV6::tnNone);
    lAids.SetMetronomeClickType(tMetronomeClickTypeFileV6::mcNotUsed);
    lAids.SetAnswerTimeLimit(10);
    lAids.CorrectValues(tLessonVersion::lv63);
    EXPECT_TRUE(lAids.ForcedOff(lsWave));
    EXPECT_TRUE(lAids.EnabledSet().ContainsAll({lsMetronome, lsPlayCountIn, lsToneNaming, lsMaxPlayQuestion}));
    EXPECT_TRUE(lAids.Checked(lsPlayCountIn) && !lAids.Enabled(lsAnswerTimeLimit));
    EXPECT_EQ(lAids.ToneNaming(), tToneNamingFileV6::tnStandard);
}
