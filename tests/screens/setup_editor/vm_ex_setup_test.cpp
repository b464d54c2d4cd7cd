#include "screens/setup_editor/vm_ex_setup.h"

#include "library/scores/score_reference.h"
#include "library/tones/tone_definition_list.h"
#include "music/theory/variant_chord.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/controlled_setting.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/screens/setup_fakes.h"
#include "support/sound/test_midi.h"

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExSetupSettingID;
using enum tTimeSignatureIndex;

namespace {

std::shared_ptr<tRhythmExSetup> GeneratedRhythm(tTimeSignatureIndex aMeter, int aFixedTempo)
{
    auto lSetup = tRhythmExSetup::Create(excRhythmImit);
    lSetup->SetMelodySource(tMelodySource::msGeneratedRhythm);
    lSetup->SetTimeSignatures({aMeter});
    lSetup->SetTempoFixed(aFixedTempo);
    return lSetup;
}

}  // namespace

TEST(VMExSetup, AChangeOfBeatUnitKeepsTheSpeedOfTheFixedTempo)
{
    struct tCase {
        tTimeSignatureIndex From;
        tTimeSignatureIndex To;
        int Tempo;
        int Expected;
    };
    for (const tCase& lCase : {tCase{ts3_4, ts6_8, 90, 180}, tCase{ts6_8, ts2_2, 120, 30}, tCase{ts3_4, ts4_4, 90, 90},
                               // As far as the tempo setting reaches, and no farther
                               tCase{ts4_4, ts6_8, 300, cMaxTempo}, tCase{ts6_8, ts2_2, 60, cMinTempo}}) {
        tVMExSetupRhythm lVM;
        lVM.PrepareToShow(GeneratedRhythm(lCase.From, lCase.Tempo), tExSetupShowMode::exmCustomNew);
        auto& lMeters = lVM.TimeSignatureSelection();
        lMeters.ItemClicked(*lMeters.GetTimeSignatureItem(lCase.To), true);
        EXPECT_EQ(lVM.ExSetupRhythm()->TempoFixed(), lCase.Expected) << lCase.Expected;
        EXPECT_EQ(lVM.ExSetupRhythm()->TimeSignatures(), tTimeSignatureIndexSet{lCase.To});
    }
}

TEST(VMExSetup, SwingNeedsQuarterBeats)
{
    tVMExSetupRhythm lVM;
    auto lSetup = GeneratedRhythm(ts4_4, 100);
    lSetup->SetSwing8th(true);
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    EXPECT_TRUE(lVM.ExSetupRhythm()->Swing8th());
    auto& lMeters = lVM.TimeSignatureSelection();
    lMeters.ItemClicked(*lMeters.GetTimeSignatureItem(ts5_4), true);
    EXPECT_TRUE(lVM.ExSetupRhythm()->Swing8th());
    lMeters.ItemClicked(*lMeters.GetTimeSignatureItem(ts2_4), true);
    EXPECT_FALSE(lVM.ExSetupRhythm()->Swing8th());
    EXPECT_FALSE(lVM.AllowSwing());
}

TEST(VMExSetup, ShowingAMelodyKeepsAMeterThatNoButtonOffers)
{
    tVMExSetupMelody lVM;
    auto lSetup = tMelodyExSetup::Create(excMelodyDict);
    lSetup->SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
    lSetup->SetTimeSignatures({ts5_4});
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lVM.ExSetupMelody()->TimeSignatures(), tTimeSignatureIndexSet{ts5_4});
    // The note values are limited by the bar of 5/4, which holds a whole note.
    EXPECT_EQ(lVM.NoteValueSelection().TimeSignature(), ts5_4);
    EXPECT_TRUE(
        lVM.NoteValueSelection().GetNoteValueList(tNoteType::ntNormal).NoteValueItem(tNoteValue::nvWhole)->Enabled());
}

TEST(VMExSetup, NoteValueClicksGoIntoTheSetup)
{
    tVMExSetupRhythm lVM;
    lVM.PrepareToShow(GeneratedRhythm(ts4_4, 100), tExSetupShowMode::exmCustomNew);
    auto& lValues = lVM.NoteValueSelection();
    auto& lSixteenth = *lValues.GetNoteValueList(tNoteType::ntNormal).NoteValueItem(tNoteValue::nv16th);
    lValues.ItemClicked(lSixteenth, true);
    EXPECT_TRUE(lVM.ExSetupRhythm()->SelectedNoteValues(tNoteType::ntNormal).Contains(tNoteValue::nv16th));
}

TEST(VMExSetup, TheCourseEditorEditsTheLessonsOwnSetup)
{
    tVMExSetupRhythm lVM;
    const auto lLesson = GeneratedRhythm(ts4_4, 100);
    lVM.PrepareToShow(lLesson, tExSetupShowMode::exmCourseEditor);
    EXPECT_EQ(lVM.ExerciseSetup(), lLesson.get());
    EXPECT_FALSE(lVM.OwnsExerciseSetup());
    ExpectReport("fOwnsExerciseSetup=false");
    EXPECT_EQ(lVM.CustomizedPresetName(), "");

    // A custom setup afterwards is a copy, and the lesson is left alone.
    const auto lPreset = GeneratedRhythm(ts3_4, 80);
    lVM.PrepareToShow(lPreset, tExSetupShowMode::exmCustomNew);
    EXPECT_NE(lVM.ExerciseSetup(), lPreset.get());
    EXPECT_NE(lVM.ExerciseSetup(), lLesson.get());
    EXPECT_EQ(lLesson->TimeSignatures(), tTimeSignatureIndexSet{ts4_4});
    EXPECT_EQ(lVM.ExSetupRhythm()->TimeSignatures(), tTimeSignatureIndexSet{ts3_4});
}

TEST(VMExSetup, SummaryOfTheScoreList)
{
    tVMExSetupRhythm lVM;
    auto lSetup = tRhythmExSetup::Create(excRhythmImit);
    lSetup->SetMelodySource(tMelodySource::msScoreLibrary);
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsLibraryQuestionList), "0 questions");
    lVM.ExSetupRhythm()->ScoreReferenceList().Add(std::make_shared<tLessonScoreReference>());
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsLibraryQuestionList), "1 question");
    lVM.ExSetupRhythm()->ScoreReferenceList().Add(std::make_shared<tLessonScoreReference>());
    lVM.ExSetupRhythm()->SetRandomOrder(true);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsLibraryQuestionList), "2 questions (Random order)");
}

TEST(VMExSetup, HelpTopicsOfSettingsAndChoices)
{
    tVMExSetupChord lChord;
    lChord.PrepareToShow(tChordExSetup::Create(excIntvalId), tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lChord.GetHintProgStr(ecsQuestionCount, -1), 6408);
    EXPECT_EQ(lChord.GetHintProgStr(ecsGRPTransposition, 1), 6415);
    EXPECT_EQ(lChord.GetHintProgStr(ecsMultipleChoice, 3), -1);
    EXPECT_EQ(lChord.GetHintProgStr(ecsKeyCycle, -1), -1);
    ExpectReport("ecsGRPTransposition: Unsupported aEnumValue:9");
    EXPECT_EQ(lChord.GetHintProgStr(ecsGRPTransposition, 9), 6410);

    tVMExSetupMelody lMelody;
    lMelody.PrepareToShow(tMelodyExSetup::Create(excMelodyDict), tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lMelody.GetHintProgStr(ecsQuestionCount, -1), 6409);
    EXPECT_EQ(lMelody.GetHintProgStr(ecsGRPMusicalMaterial, 0), 6403);
}

TEST(VMExSetup, DetailTextsAreThoseOfChordSetupsAndDropALongRootList)
{
    tScopedToneLibrary lLibrary;
    auto lSetup = tChordExSetup::Create(excChordId);
    lSetup->SetRootNKey(tRootNKeyFileV7::rnkSpecificRoot);
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        lSetup->SetKeySignatureSetting(lKey, lKey == 0 || lKey == 2);
    tVMExSetupChord lVM;
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lVM.GetDetailListSettingStr(ecsTranspDefKey), lVM.GetKeySignatureList());
    EXPECT_EQ(lVM.GetDetailListSettingStr(ecsTranspDefRoot), "C D");
    tChordExSetup& lShown = *lVM.ExSetupChord();
    for (int lKey = cFirstGeneratedKey; lKey <= cLastGeneratedKey; ++lKey)
        lShown.SetKeySignatureSetting(lKey, true);
    EXPECT_GE(lVM.GetRootToneList().size(), 20);
    EXPECT_EQ(lVM.GetDetailListSettingStr(ecsTranspDefRoot), "") << "too long for the row";

    lShown.SetCommonToneSemitones(7);
    const QString lFifth = lVM.GetDetailListSettingStr(ecsCommonTone);
    lShown.SetCommonToneSemitones(5);
    EXPECT_FALSE(lFifth.isEmpty());
    EXPECT_NE(lVM.GetDetailListSettingStr(ecsCommonTone), lFifth);
    EXPECT_FALSE(lVM.GetDetailListSettingStr(ecsKeyCycle).isEmpty());

    tVMExSetupMelody lMelody;
    lMelody.PrepareToShow(tMelodyExSetup::Create(excMelodyDict), tExSetupShowMode::exmCustomNew);
    EXPECT_EQ(lMelody.GetDetailListSettingStr(ecsKeyCycle), "");
}

TEST(VMExSetup, SelectAllLeavesOutTheHiddenTemporaryDefinitions)
{
    tScopedToneLibrary lLibrary;
    auto lSetup = tChordExSetup::Create(excChordId);
    tVMExSetupChord lVM;
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    const auto lList = lVM.ToneDefinitionList();
    ASSERT_NE(lList, nullptr);
    auto lCustom = lList->NewCustomItem();
    lCustom->Tones = {tBasicNote(0), tBasicNote(5), tBasicNote(9)};
    const int lHiddenID = lCustom->ChordID();
    ASSERT_TRUE(lList->Delete(lHiddenID, true));

    lVM.SetAllMultipleChoiceSelected(true);
    EXPECT_FALSE(lVM.ExSetupChord()->CheckedID(lHiddenID));
    EXPECT_EQ(lVM.ExSetupChord()->CheckedIDlist().Count(), lList->PredefinedCount());
    EXPECT_TRUE(lVM.AllMultipleChoiceSelected());
    lVM.ExSetupChord()->SetCheckedID(lList->GetDefinedByIndexStatic(0).ChordID, false);
    EXPECT_FALSE(lVM.AllMultipleChoiceSelected());
}

TEST(VMExSetup, ExamplesSoundThroughTheMidiPlayer)
{
    tTestMidi lMidi;
    tVMExSetupChord lVM;
    lVM.PrepareToShow(tChordExSetup::Create(excChordId), tExSetupShowMode::exmCustomNew);
    ASSERT_TRUE(lVM.CanPlayExample(ecsPitchRange, 0));
    lVM.PlayExample(ecsPitchRange, Ord(tToneRangeOption::tr1octave));
    lMidi.PlayToEnd();
    const tToneRange lOctave = lVM.ExSetupChord()->GetAToneRange(tToneRangeOption::tr1octave);
    EXPECT_EQ(lMidi.Ports.StruckTones(), (std::vector<int>{lOctave.Lo, lOctave.Hi}));

    // The row that switches the tonic on plays nothing; a tonic type plays its lead-in.
    EXPECT_FALSE(lVM.CanPlayExample(ecsPlayTonic, -1));
    lMidi.Ports.ClearSent();
    lVM.PlayExample(ecsPlayTonic, Ord(tTonicType::tncRootTones));
    lMidi.PlayToEnd();
    EXPECT_FALSE(lMidi.Ports.StruckTones().empty());
}

TEST(VMExSetup, EveryVoicingClickPlaysTheNextVariant)
{
    tScopedToneLibrary lLibrary;
    tTestMidi lMidi;
    tVMExSetupChord lVM;
    lVM.PrepareToShow(tChordExSetup::Create(excChordId), tExSetupShowMode::exmCustomNew);
    tVariantChord lVariants;
    const auto lList = lVM.ToneDefinitionList();
    lVariants.UpdateFromToneDefinition(lList->GetDefinedByIDStatic(lVM.ExSetupChord()->CheckedIDlist()[0]));
    lVariants.SetChordVoicing(tChordVoicingFileV6::cvClosed);
    ASSERT_GT(lVariants.VariantCount(), 2);
    std::vector<int> lPlayed;
    for (int i = 0; i < lVariants.VariantCount(); ++i) {
        lVM.PlayExample(ecsChordVoicing, Ord(tChordVoicingFileV6::cvClosed));
        lPlayed.push_back(lVM.LastChordVariantIndex());
    }
    std::vector<int> lExpected;
    for (int i = 1; i < lVariants.VariantCount(); ++i)
        lExpected.push_back(i);
    lExpected.push_back(1);
    EXPECT_EQ(lPlayed, lExpected);
}

TEST(VMExSetupMain, BeginDecidesWhetherTheExerciseChanges)
{
    tFakeExSetupKernel lKernel;
    tVMExSetupMain lMain(lKernel);
    bool lChanged = true;

    auto lScores = tRhythmExSetup::Create(excRhythmImit);
    lScores->SetMelodySource(tMelodySource::msScoreLibrary);
    ASSERT_TRUE(lMain.PrepareToShow(lScores, tExSetupShowMode::exmCustomNew));
    EXPECT_EQ(lMain.BeginClicked(lChanged), tExSetupCanClose::excNoScores);
    EXPECT_FALSE(lChanged);

    lKernel.Running = GeneratedRhythm(ts4_4, 100);
    lKernel.States.clear();
    ASSERT_TRUE(lMain.PrepareToShow(lKernel.Running, tExSetupShowMode::exmCustomView));
    EXPECT_EQ(lMain.BeginClicked(lChanged), tExSetupCanClose::excOkToClose);
    EXPECT_FALSE(lChanged);
    EXPECT_TRUE(lKernel.Resets.empty());
    EXPECT_EQ(lKernel.States, (std::vector{tExerciseState::esSelectedPaused, tExerciseState::esSelectedActive}));

    lMain.VMExSetupRhythm().ExSetupRhythm()->SetBarCount(7);
    EXPECT_EQ(lMain.BeginClicked(lChanged), tExSetupCanClose::excOkToClose);
    EXPECT_TRUE(lChanged);
    EXPECT_EQ(lKernel.Resets, std::vector{excRhythmImit});
    EXPECT_EQ(lMain.GetTitleStr(), "Rhythm Imitation");
}

TEST(VMExSetupMain, TutorModeShowsNothing)
{
    tFakeExSetupKernel lKernel;
    lKernel.Tutor = true;
    lKernel.Running = GeneratedRhythm(ts4_4, 100);
    tVMExSetupMain lMain(lKernel);
    EXPECT_FALSE(lMain.PrepareToShow(lKernel.Running, tExSetupShowMode::exmCustomNew));
    EXPECT_TRUE(lKernel.States.empty());
    EXPECT_EQ(lMain.VMExSetupRhythm().ExerciseSetup(), nullptr);
}

TEST(VMExSetup, AChordWithoutVoicingsPlaysAsDefinedAfterOneWithMany)
{
    tScopedToneLibrary lLibrary;
    tTestMidi lMidi;
    tVMExSetupChord lVM;
    auto lSetup = tChordExSetup::Create(excChordId);
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    for (int i = 0; i < 2; ++i)
        lVM.PlayExample(ecsChordVoicing, Ord(tChordVoicingFileV6::cvClosed));
    ASSERT_GT(lVM.LastChordVariantIndex(), 1);

    // A custom chord of two tones has no other voicing.
    const auto lList = lVM.ToneDefinitionList();
    auto lTwoTones = lList->NewCustomItem();
    lTwoTones->Tones = {tBasicNote(60), tBasicNote(67)};
    tUniqueIntegerList lChecked;
    lChecked.Add(lTwoTones->ChordID());
    lVM.ExSetupChord()->SetCheckedIDlist(lChecked);
    lMidi.Ports.ClearSent();
    lVM.PlayExample(ecsChordVoicing, Ord(tChordVoicingFileV6::cvClosed));
    EXPECT_EQ(lVM.LastChordVariantIndex(), 0);
    lMidi.PlayToEnd();
    EXPECT_EQ(lMidi.Ports.StruckTones(), (std::vector<int>{60, 67}));
}

TEST(VMExSetup, TheProgressionVoicingExamplePlaysAsTheSetupFirstPlaysItsChords)
{
    tScopedToneLibrary lLibrary;
    tTestMidi lMidi;
    tVMExSetupChord lVM;
    auto lSetup = tChordExSetup::Create(excChordProg);
    lSetup->SetPlayMethodSet({});
    lSetup->SetPlayMethod(tPlayMethodFileV6::pcAscending, true);
    lVM.PrepareToShow(lSetup, tExSetupShowMode::exmCustomNew);
    ASSERT_TRUE(lVM.CanPlayExample(ecsChordProgVoicing, 1));
    lMidi.Ports.ClearSent();
    lVM.PlayExample(ecsChordProgVoicing, 1);
    lMidi.PlayToEnd();
    std::vector<int> lStarts;
    for (const tSentMidi& lSent : lMidi.Ports.Sent())
        if (lSent.Message.IsNoteOn() && lSent.Message.Data2() > 0)
            lStarts.push_back(lSent.TimeMs);
    ASSERT_GE(lStarts.size(), 3U);
    EXPECT_LT(lStarts[0], lStarts[1]) << "the first chord's tones one after another, as the setup plays them";
    EXPECT_LT(lStarts[1], lStarts[2]);
}
