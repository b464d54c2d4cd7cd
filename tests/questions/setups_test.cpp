#include "foundation/diagnostics.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/library/test_scores.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using enum tControlledSetting;
using enum tExerciseID;
using enum tExSetupSettingID;
using enum tMelodySource;

TEST(Setups, EveryOfferedValueCanBeSetWithinItsBounds)
{
    constexpr tExSetupSettings cIntegers{ecsQuestionCount,
                                         ecsPitchRange,
                                         ecsExecAscOptions,
                                         ecsExecDescOptions,
                                         ecsGRPTransposition,
                                         ecsKeyCycle,
                                         ecsGRPMusicalMaterial,
                                         ecsGRPMelodyGenerator,
                                         ecsScale,
                                         ecsTempo,
                                         ecsBars,
                                         ecsTones,
                                         ecsLargestInterval,
                                         ecsAmbit,
                                         ecsFirstLastTone,
                                         ecsEvaluationLevel,
                                         ecsErrorCount,
                                         ecsPlayTonic,
                                         ecsChordVoicing,
                                         ecsChordProgVoicing,
                                         ecsCommonToneOption,
                                         ecsCommonToneDistance};
    constexpr tExSetupSettings cSwitches{ecsExecSimultan,
                                         ecsExecAsc,
                                         ecsExecDesc,
                                         ecsExecRandom,
                                         ecsNewKeyEachQuestion,
                                         ecsLibraryShowAccompanying,
                                         ecsImitShowStaffBefore,
                                         ecsEmphasizeEvaluated,
                                         ecsTies,
                                         ecsSwing8,
                                         ecsSwing16,
                                         ecsPlayTonic,
                                         ecsCommonTone,
                                         ecsShowIntervalNames,
                                         ecsAddDeepRoot,
                                         ecsRemove5th};
    EXPECT_FALSE(tExSetupBase::CreateType(excNone));
    for (const tExerciseID lExercise : cAllExercises) {
        const auto lDefault = tExSetupBase::CreateType(lExercise);
        for (const tExSetupSettingID lID : lDefault->GetSupportedSettings() & cIntegers) {
            SCOPED_TRACE((EnumName(lExercise) + ' ' + EnumName(lID)).toStdString());
            const auto lSetup = lDefault->Clone();
            const int lMax = lSetup->GetSettingIntegerMax(lID);
            lSetup->SetSettingInteger(lID, lMax + 1);
            const bool lClamps = lSetup->ExerciseSetupType() != tExerciseSetupType::xstRhythm;
            EXPECT_EQ(lSetup->GetSettingInteger(lID), lClamps ? lMax : lMax + 1);
            EXPECT_LT(lSetup->GetSettingIntegerMin(lID), lMax);
        }
        for (const tExSetupSettingID lID : lDefault->GetSupportedSettings() & cSwitches) {
            SCOPED_TRACE((EnumName(lExercise) + ' ' + EnumName(lID)).toStdString());
            const auto lSetup = lDefault->Clone();
            lSetup->SetSettingChecked(lID, !lDefault->GetSettingChecked(lID));
            EXPECT_NE(lSetup->Clone()->GetSettingChecked(lID), lDefault->GetSettingChecked(lID));
            EXPECT_FALSE(lSetup->IsEqual(*lDefault));
        }
    }
    ExpectReport("tExSetupBase.GetSettingInteger: unsupported SetupSettingID:ecsBars");
    EXPECT_EQ(tExSetupBase::CreateType(excChordId)->GetSettingInteger(ecsBars), 0);
}

TEST(Setups, TheMaterialDecidesWhatIsOffered)
{
    const auto lMelody = tMelodyExSetup::Create(excMelodyDict);
    EXPECT_TRUE(lMelody->GetSupportedSettings().ContainsAll({ecsPitchRange, ecsAmbit}));
    EXPECT_TRUE(lMelody->Permissions().Available(lsAutoAnswer) && !lMelody->Permissions().Available(lsMetronome));

    lMelody->SetMelodySource(msScoreLibrary);
    EXPECT_FALSE(lMelody->GetSupportedSettings().Intersects({ecsPitchRange, ecsAmbit}));
    EXPECT_TRUE(lMelody->GetIsSettingSupported(ecsTempoSource) && lMelody->Permissions().Available(lsMetronome));
    EXPECT_EQ(lMelody->TempoControl(), tExSetupTempoControl::tclQuestionTempo);
    EXPECT_EQ(lMelody->ValidateData(), tExSetupValidationResult::evrScoreListEmpty);

    tLessonScoreRefList& lScores = lMelody->ScoreReferenceList();
    const auto lFree = std::make_shared<tLibScore>(tScoreRecord{.TimeSignature = tTimeSignatureIndex::tsNoTime});
    lScores.Add(std::make_shared<tLessonScoreReference>());
    lScores[0]->ReplaceScore(lFree);
    EXPECT_EQ(lMelody->GetHasRhythm(), tExSetupRhythmType::ertNoRhythm);
    lScores.Add(tLessonScoreReference::CreateFromScore(MakeTestScore(1), lScores.Capabilities()));
    EXPECT_EQ(lMelody->GetHasRhythm(), tExSetupRhythmType::ertRhythmSomeTimes);

    for (const tExerciseID lExercise : {excRhythmCorr, excRhythmRead}) {
        const auto lRhythm = tRhythmExSetup::Create(lExercise);
        lRhythm->SetMelodySource(msScoreLibrary);
        EXPECT_EQ(lRhythm->GetIsSettingSupported(ecsLibraryOptions), lExercise == excRhythmRead);
    }
}

TEST(Setups, AssigningAcrossExercisesAdaptsTheSetup)
{
    const auto lBars = [](tExerciseID aFrom, tExerciseID aTo) {
        const auto lSource = tRhythmExSetup::Create(aFrom), lTarget = tRhythmExSetup::Create(aTo);
        lSource->SetBarCount(3);
        lTarget->Assign(*lSource);
        return lTarget->BarCount();
    };
    EXPECT_EQ(lBars(excRhythmDict, excRhythmRead), 12);
    EXPECT_EQ(lBars(excRhythmRead, excRhythmImit), 1);

    const auto lChords = tChordExSetup::Create(excChordId);
    lChords->Assign(*tChordExSetup::Create(excChordProg));
    EXPECT_TRUE(lChords->Permissions().Enabled(lsStaff) && lChords->Permissions().Enabled(lsPiano));
    EXPECT_TRUE(lChords->Permissions().ForcedOff(lsInstToneNames));

    const auto lReading = tMelodyExSetup::Create(excMelodyRead), lDictation = tMelodyExSetup::Create(excMelodyDict);
    lReading->Permissions().SetEnabled(lsPlayFirstTone, false);
    lReading->SetMelodySource(msGeneratedPitchRhythm);
    lDictation->Assign(*lReading);
    EXPECT_TRUE(lDictation->Permissions().ForcedOn(lsShowFirstTone));
    EXPECT_TRUE(lDictation->Permissions().Available(lsMetronome));

    ExpectReport("Cannot assign exercise setup of different type");
    EXPECT_THROW(lChords->Assign(*lReading), eAssertionFailed);
}

TEST(Setups, ComparingCanOverlookWhatTheStudentMayChoose)
{
    // One exercise of each kind of stored record: chords, rhythms and melodies.
    for (const tExerciseID lExercise : {excChordId, excRhythmDict, excMelodyImit}) {
        SCOPED_TRACE(qPrintable(EnumName(lExercise)));
        const auto lFree = tExSetupBase::CreateType(lExercise), lForced = tExSetupBase::CreateType(lExercise);
        EXPECT_TRUE(lFree->IsEqual(*lForced));
        lForced->Permissions().SetEnabled(lsMetronome, false);
        EXPECT_FALSE(lFree->IsEqual(*lForced));
        lFree->SetIgnorePermissionEnabledSettings(true);
        EXPECT_TRUE(lFree->IsEqual(*lForced));
        lForced->SetQuestionCount(7);
        EXPECT_FALSE(lFree->IsEqual(*lForced)) << "only the enabled settings are overlooked";
        lForced->SetQuestionCount(lFree->QuestionCount());

        lFree->SetDefaultValues();
        EXPECT_FALSE(lFree->IgnorePermissionEnabledSettings());
        EXPECT_FALSE(lFree->IsEqual(*lForced));
    }
}

TEST(Setups, KeysAndRootsFollowTheTonic)
{
    const auto lSetup = tChordExSetup::Create(excIntvalId);
    EXPECT_TRUE(lSetup->GetKeySignatures(-3) && !lSetup->GetKeySignatures(-4) && !lSetup->GetKeySignatures(6));
    EXPECT_TRUE(lSetup->FixedRootTone() && !lSetup->GetIsKeyPossible() && lSetup->GetQuestionRootIsStepI());
    EXPECT_EQ(lSetup->ChordRootSelection(), tChordRootOptions::crRootOfKey);

    lSetup->SetPlayTonic(true);
    EXPECT_TRUE(lSetup->GetKeySignatures(-7) && lSetup->GetIsKeyPossible() && !lSetup->GetQuestionRootIsStepI());
    EXPECT_EQ(lSetup->ChordRootSelection(), tChordRootOptions::crDiatonicInterval);

    lSetup->SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
    EXPECT_TRUE(lSetup->CanChooseMultipleKeys() && !lSetup->GetIsSingleKey());
    lSetup->SetKeySignatureSetting(-1, false);
    lSetup->SetKeySignatureSetting(0, false);
    EXPECT_TRUE(!lSetup->CanChooseMultipleKeys() && lSetup->GetIsSingleKey());
}

TEST(Setups, PlayOptionsBelongToTheRisingAndTheFallingPlayAlone)
{
    using enum tPlayCombinationFileV6;
    const auto lSetup = tChordExSetup::Create(excChordProg);
    lSetup->SetPlayMethodOption(tPlayMethodFileV6::pcAscending, poHarmForw);
    lSetup->SetPlayMethodOption(tPlayMethodFileV6::pcDescending, poForwBackw);
    ExpectReport("tChordExSetup.SetPlayMethodOption: unsupported PlayMethod:0");
    lSetup->SetPlayMethodOption(tPlayMethodFileV6::pcHarmonic, poForwHarm);
    lSetup->SetChordProg_Voicing(tChordProgVoicingFileV5::cpvLastIsRoot);

    const auto lRead = tChordExSetup::Create(excChordProg);
    ASSERT_TRUE(lRead->SetAsBase64(tLessonVersion::lv71, lSetup->GetAsBase64(tLessonVersion::lv71)));
    EXPECT_EQ(std::pair(lRead->AscendingMode(), lRead->DescendingMode()), std::pair(poHarmForw, poForwBackw));
    EXPECT_EQ(lRead->PlayMethodOption(tPlayMethodFileV6::pcDescending), poForwBackw);
    EXPECT_EQ(lRead->ChordProg_Voicing(), tChordProgVoicingFileV5::cpvLastIsRoot);
}

TEST(Setups, ScoreOptionsSurviveTheStoredForm)
{
    const auto lSetup = tMelodyExSetup::Create(excMelodyImit);
    lSetup->SetExpandScale(!lSetup->ExpandScale());
    lSetup->SetImitShowStaffBefore(!lSetup->ImitShowStaffBefore());
    lSetup->SetIncEvalVoiceVolume(!lSetup->IncEvalVoiceVolume());

    const auto lRead = tMelodyExSetup::Create(excMelodyImit);
    ASSERT_TRUE(lRead->SetAsBase64(tLessonVersion::lv71, lSetup->GetAsBase64(tLessonVersion::lv71)));
    EXPECT_EQ(lRead->ExpandScale(), lSetup->ExpandScale());
    EXPECT_EQ(lRead->ImitShowStaffBefore(), lSetup->ImitShowStaffBefore());
    EXPECT_EQ(lRead->IncEvalVoiceVolume(), lSetup->IncEvalVoiceVolume());
    EXPECT_TRUE(lRead->IsEqual(*lSetup));
}

TEST(Setups, TheKeySettingHashChangesWithEveryKeySetting)
{
    const auto lSetup = tChordExSetup::Create(excChordId);
    std::set<std::uint32_t> lHashes{lSetup->GetKeySettingHash()};
    // Once the keys are chosen, their check boxes show what is stored.
    const std::function<void()> cChanges[]{
        [&] { lSetup->SetRootNKey(tRootNKeyFileV7::rnkSpecificKey); },
        [&] { lSetup->SetKeySignatureSetting(2, !lSetup->GetKeySignatures(2)); },
        [&] { lSetup->SetKeySignatureCycle(tKeySignCycleFileV6::ksCyclicCW); },
        [&] { lSetup->SetNewKeyEachQuestion(!lSetup->NewKeyEachQuestion()); },
    };
    for (const auto& lChange : cChanges) {
        lChange();
        EXPECT_TRUE(lHashes.insert(lSetup->GetKeySettingHash()).second);
    }
    lSetup->SetQuestionCount(3);
    lSetup->SetToneRangeOption(tToneRangeOption::tr3octaves);
    EXPECT_TRUE(lHashes.contains(lSetup->GetKeySettingHash())) << "other settings leave it alone";
}

TEST(Setups, ToneRanges)
{
    const tToneRange cCases[][3] = {// new, current, result
                                    {{10, 14}, {12, 14}, {12, 23}},
                                    {{60, 65}, {60, 80}, {54, 65}},
                                    {{75, 80}, {60, 80}, {75, 86}},
                                    {{105, 120}, {60, 108}, {97, 108}}};
    for (const auto& [lNew, lCurrent, lResult] : cCases)
        EXPECT_EQ(tPitchExSetup::VerifyToneRange(lNew, lCurrent, 11), lResult);

    const auto lSetup = tChordExSetup::Create(excIntvalSing);
    EXPECT_EQ(lSetup->GetToneRange(), tToneRange(57, 76));
    // The stored bytes are taken as they come; the checked setter widens a range that is too narrow.
    lSetup->SetToneRangeCustomLo(70);
    lSetup->SetToneRangeCustomHi(72);
    EXPECT_EQ(std::pair(lSetup->ToneRangeCustomLo(), lSetup->ToneRangeCustomHi()), std::pair(70, 72));
    lSetup->SetToneRangeCustom({70, 72});
    EXPECT_GE(lSetup->ToneRangeCustomHi() - lSetup->ToneRangeCustomLo(), 11);
    SetUserVoiceRangeProvider([] {
        return tUserVoiceRange{tToneRangeOption::trCustom, {40, 55}, tCleffSettingV6::csF};
    });
    EXPECT_EQ(lSetup->GetToneRange(), tToneRange(40, 55));
    EXPECT_EQ(lSetup->ToneRangeClef(), tClefType::ctF);
    SetUserVoiceRangeProvider({});
}

TEST(Setups, LargestIntervalAndAmbitDragEachOther)
{
    const auto lSetup = tMelodyExSetup::Create(excMelodyImit);
    const auto lLimits = [&] { return std::pair(lSetup->MaxInterval(), lSetup->MaxAmbitus()); };
    lSetup->SetMaxInterval(4);
    EXPECT_EQ(lLimits(), std::pair(4, 4));
    lSetup->SetMaxAmbitus(2);
    EXPECT_EQ(lLimits(), std::pair(2, 2));
    lSetup->SetMaxInterval(0);
    EXPECT_EQ(lLimits(), std::pair(0, 0));
}

TEST(Setups, CheckedTonesFollowTheLibrary)
{
    const tScopedToneLibrary lLibrary;
    const auto lSetup = tChordExSetup::Create(excChordId);
    lSetup->SetCheckedIDlist({256, 257, 258});
    tIntegerRemap lRemap;
    lRemap.Add(256, 300);
    lRemap.Add(257, 256);
    lRemap.Add(258, 300);
    lSetup->RemapCustomIndexes(lRemap);
    EXPECT_EQ(lSetup->CheckedIDlist(), (tUniqueIntegerList{256, 300}));

    EXPECT_FALSE(lSetup->VerifySelectedChords());
    EXPECT_EQ(lSetup->CheckedIDlist(), (tUniqueIntegerList{0, 1}));
    EXPECT_TRUE(lSetup->VerifySelectedChords());
}

TEST(Setups, AutomaticTitlesAndDescriptions)
{
    const tScopedToneLibrary lLibrary;
    const std::pair<tExerciseID, const char*> cTitles[] = {
        {excIntvalComp, "Major 3rd, Perfect 5th & Octave - Ascending & Descending (common tone)"},
        {excChordInv, "Inversions of Major & Minor - Ascending & Descending"},
        {excRhythmRead, "4/4: 8th, quarter & half notes"},
        {excMelodyRead, "5-tone melodies - Major (Ionian)"}};
    for (const auto& [lExercise, lTitle] : cTitles)
        EXPECT_EQ(tExSetupBase::CreateType(lExercise)->GetAutoTitle(), lTitle);

    const auto lRhythm = tRhythmExSetup::Create(excRhythmDict);
    lRhythm->SetBarCount(2);
    lRhythm->SetSelectedNoteValues(tNoteType::ntNormal, {tNoteValue::nvHalf});
    lRhythm->SetSelectedNoteValues(tNoteType::ntTriplet, {tNoteValue::nvEighth});
    lRhythm->SetSelectedPattern(2, true);
    lRhythm->SetTies(true);
    EXPECT_EQ(lRhythm->GetAutoTitle(), "4/4, 2 bars: 16th & half notes, 8th triplets - with ties");

    const auto lIntervals = tChordExSetup::Create(excIntvalId);
    lIntervals->SetCheckedIDlist({1, 2, 3, 4});
    EXPECT_EQ(lIntervals->GetAutoTitleMain(), "Minor 2nd to Major 3rd");
    EXPECT_TRUE(lIntervals->GetAutoDescription().contains("<b>Minor 3rd:</b> \"<i>Greensleeves</i>\"<br>"));

    const auto lChords = tChordExSetup::Create(excChordId);
    const auto lOwn = lChords->ToneDefinitionList()->NewCustomItem();
    lOwn->SetName("<mine>");
    lOwn->Tones = {tBasicNote(60), tBasicNote(63), tBasicNote(66), tBasicNote(69, tAccidentalCode::acDoubleFlat)};
    lChords->SetCheckedIDlist({lOwn->ChordID()});
    EXPECT_EQ(lChords->GetAutoDescription(), "<b>&lt;mine&gt;:</b> the triad <i>Diminished</i>, with the interval "
                                             "<i>Diminished 7th</i> added above the root.<br><br>");
}
