#include "foundation/diagnostics.h"
#include "library/tones/predefined_tones.h"
#include "support/foundation/test_environment.h"
#include "users/results/enum_string.h"

#include <QSet>
#include <gtest/gtest.h>

using enum tExSetupSettingID;

TEST(EnumString, EveryOfferedValueHasATextOfItsOwn)
{
    const std::tuple<tExSetupSettingID, int, int> lRanges[] = {
        {ecsPitchRange, 0, 16},      {ecsExecAscOptions, 0, 3},     {ecsExecDescOptions, 0, 3},
        {ecsGRPTransposition, 0, 4}, {ecsKeyCycle, 0, 2},           {ecsTranspChordRoot, 0, 4},
        {ecsTempoSource, 0, 1},      {ecsGRPMusicalMaterial, 0, 3}, {ecsAmbit, 0, 14},
        {ecsFirstLastTone, 0, 3},    {ecsEvaluationLevel, 0, 2},    {ecsGRPMelodyGenerator, 0, 2},
        {ecsPlayTonic, 1, 6},        {ecsChordVoicing, 0, 2},       {ecsScale, 0, 10},
        {ecsChordProgVoicing, 0, 2}, {ecsCommonToneOption, 0, 2},   {ecsCommonToneDistance, 0, 12}};
    for (const auto& [lSetting, lFirst, lLast] : lRanges) {
        QSet<QString> lTaken{"", "ERROR"};
        for (int lValue = lFirst; lValue <= lLast; ++lValue) {
            const QString lText = tEnumString::ExSetupSettingEnums(lSetting, lValue, false);
            EXPECT_FALSE(lTaken.contains(lText)) << qPrintable(EnumName(lSetting)) << ' ' << lValue;
            lTaken.insert(lText);
        }
    }
}

TEST(EnumString, ComposesTexts)
{
    using enum tExerciseID;
    using enum tToneRangeOption;
    const std::pair<QString, QString> lCases[] = {
        {tEnumString::ToneRangeOption(trTenor), "Tenor (G clef 8vb)"},
        {tEnumString::ToneRangeOption(trAltoCclef), "Alto (C clef)"},
        {tEnumString::ToneRangeOption(tr2octaves), "2 octaves [D3-Db5]"},
        {tEnumString::ToneRangeOption(trInstBass), "Bass - full range (F clef)"},
        {tEnumString::ClefSetting(tCleffSettingV6::csF), "F clef"},
        {tEnumString::NoteValueShort(tNoteValue::nvEighth), "8th"},
        {tEnumString::NoteValueShort(tNoteValue::nvWhole), "whole"},
        {tEnumString::ClefSetting(tCleffSettingV6::csPercussion), ""},
        {tEnumString::TonicType(tTonicType::tncNone), "ERROR"},
        {tEnumString::ExSetupSetting(ecsMultipleChoice, excChordInv), "Chords"},
        {tEnumString::ExSetupSetting(ecsQuestionCount, excChordInv), "Questions"},
        {tEnumString::ExSetupSetting(ecsGRPTransposition, excMelodyRead), "Keys"},
        {tEnumString::ExSetupSetting(ecsGRPTransposition, excChordId), "Keys and root tones"},
        {tEnumString::ExSetupSetting(ecsKeyCycle, excChordId), "ERROR"},
        {tEnumString::ExSetupSettingEnums(ecsGRPTransposition, 0, true), "Random keys"},
        {tEnumString::ExSetupSettingEnums(ecsFirstLastTone, 3, false), "Last tone: Degrees 1, 3, 5"},
        {tEnumString::ExSetupSettingEnums(ecsAmbit, 7, false), tPredefinedTones::Interval(12).Name}};
    for (const auto& [lText, lExpected] : lCases)
        EXPECT_EQ(lText, lExpected);
}

TEST(EnumString, ReportsAValueOutsideItsRange)
{
    ExpectReport("tEnumString.ExSetupSettingEnums");
    EXPECT_THROW(tEnumString::ExSetupSettingEnums(ecsPitchRange, 17, false), eAssertionFailed);
    EXPECT_THROW(tEnumString::ExSetupSettingEnums(ecsTempoSource, -1, false), eAssertionFailed);
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsAmbit, 15, false), "");
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsEvaluationLevel, 3, false), "ERROR");
}
