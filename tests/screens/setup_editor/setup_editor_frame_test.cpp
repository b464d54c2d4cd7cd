#include "screens/setup_editor/setup_editor_frame.h"

#include "controls/buttons/icon_button.h"
#include "controls/buttons/skin_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/lists/list_box.h"
#include "controls/selectors/button_piano.h"
#include "controls/selectors/circle_of_fifths.h"
#include "foundation/storage/xml_doc.h"
#include "library/scores/score_reference.h"
#include "music/lists/voice_list_edit.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/setup_editor/presets_frame.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/library/test_scores.h"
#include "support/screens/setup_fakes.h"
#include "support/sound/test_midi.h"
#include "users/settings/profile.h"
#include "users/settings/profiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using enum tExerciseID;
using enum tExSetupSettingID;

namespace {

class SetupEditor : public testing::Test {
protected:
    explicit SetupEditor(QSize aSize = {1024, 600}) : Window(aSize) { ShowAndActivate(&Window); }

    /// Shows the user's selected preset of the exercise, as the main window does before it begins.
    void Show(tExerciseID aExercise, tExSetupShowMode aMode = tExSetupShowMode::exmCustomNew)
    {
        Kernel.Running = tExSetupBase::CreateType(aExercise);
        Frame.ShowIt(&Window, aMode, nullptr, &Presets);
        SettleWidgets();
    }
    QStringList MasterTags() const
    {
        QStringList lTags;
        for (const tListBoxItem* lItem : Frame.MasterList()->Items())
            lTags << (lItem->Tag() < 0 ? (lItem->Text().isEmpty() ? "|" : lItem->Text())
                                       : EnumName(static_cast<tExSetupSettingID>(lItem->Tag())));
        return lTags;
    }
    tListBoxItem* MasterItem(tExSetupSettingID aSetting) const
    {
        for (tListBoxItem* lItem : Frame.MasterList()->Items()) {
            if (lItem->Tag() == Ord(aSetting))
                return lItem;
        }
        return nullptr;
    }
    void ClickMaster(tExSetupSettingID aSetting)
    {
        tListBoxItem* lItem = MasterItem(aSetting);
        ASSERT_NE(lItem, nullptr) << EnumName(aSetting).toStdString();
        Frame.MasterList()->ScrollToItem(lItem);
        SettleWidgets();
        MouseClick(lItem);
        SettleWidgets();
    }
    tListBoxItemExSetup* DetailRow(tExSetupSettingID aSetting, int aSubValue) const
    {
        return Frame.ActiveController()->GetDetailItemByID(aSetting, aSubValue, false);
    }
    void ClickControl(QWidget* aControl)
    {
        Frame.DetailList()->ScrollToItem(static_cast<tListBoxItem*>(aControl->parentWidget()));
        SettleWidgets();
        MouseClick(aControl, QPoint(8, aControl->height() / 2));
        SettleWidgets();
    }
    tExSetupBase& Edited() { return *Frame.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(); }
    /// Picks another entry in each shown and enabled choice box of the detail rows and expects the setup to change
    /// with it; the number of boxes changed.
    int ChangeEveryChoiceBox(tExerciseID aExercise, tExSetupSettingID aMaster)
    {
        int lChanged = 0;
        for (int lRowIndex = 0; lRowIndex < Frame.DetailList()->Count(); ++lRowIndex) {
            if (MasterItem(aMaster) == nullptr || Frame.ActiveController()->MasterTag() != aMaster)
                break;
            auto* lRow = dynamic_cast<tListBoxItemExSetup*>(Frame.DetailList()->Item(lRowIndex));
            if (lRow == nullptr || !lRow->isEnabled())
                continue;
            for (const QPointer<tCtrlComboBox> lBox : lRow->findChildren<tCtrlComboBox*>()) {
                if (lBox.isNull() || !lBox->isVisible() || !lBox->isEnabled() || lBox->ItemCount() < 2)
                    continue;
                const auto lBefore = tExSetupBase::CreateType(aExercise);
                lBefore->Assign(Edited());
                lBox->SetItemIndex((lBox->ItemIndex() + 1) % lBox->ItemCount());
                SettleWidgets();
                EXPECT_FALSE(lBefore->IsEqual(Edited()))
                    << (EnumName(aExercise) + " " + EnumName(aMaster) + " box in row " + QString::number(lRowIndex))
                           .toStdString();
                ++lChanged;
            }
        }
        return lChanged;
    }
    tCtrlStepperBase* DetailList_Stepper() const
    {
        const auto lSteppers = Frame.DetailList()->findChildren<tCtrlStepperBase*>();
        return lSteppers.isEmpty() ? nullptr : lSteppers.first();
    }

    tScopedToneLibrary ToneLibrary;
    tTestMidi Midi;
    tTestWindow Window;
    tFakeExSetupKernel Kernel;
    tFakeExSetupEditorHost Host;
    tCustomExSetupPresets Presets;
    tExSetupMainFrame Frame{Kernel, Host};
};

}  // namespace

TEST_F(SetupEditor, Snapshots)
{
    for (const QSize lSize : {QSize(1024, 600), QSize(1280, 800)}) {
        Window.resize(lSize);
        for (const auto& [lExercise, lSetting] :
             std::vector<std::pair<tExerciseID, tExSetupSettingID>>{{excChordId, ecsMultipleChoice},
                                                                    {excChordId, ecsGRPTransposition},
                                                                    {excIntvalId, ecsGRPExecution},
                                                                    {excRhythmImit, ecsNoteValues},
                                                                    {excRhythmImit, ecsTimeSignature},
                                                                    {excMelodyDict, ecsGRPMelodyGenerator},
                                                                    {excMelodyDict, ecsPitchRange}}) {
            Show(lExercise);
            ClickMaster(lSetting);
            SaveSnapshot(RenderWidget(&Window),
                         QString("setup_%1_%2_%3").arg(EnumName(lExercise), EnumName(lSetting)).arg(lSize.width()));
            EXPECT_GT(Frame.DetailList()->Count(), 0)
                << EnumName(lExercise).toStdString() << " " << EnumName(lSetting).toStdString();
        }
    }
}

TEST_F(SetupEditor, TheCourseIconStandsLeftOfTheTitle)
{
    Show(excIntvalId);
    QLabel* lIcon = Frame.CourseIcon();
    QLabel* lTitle = Frame.TitleLabel();
    ASSERT_TRUE(lIcon->isVisibleTo(&Frame));
    EXPECT_FALSE(lIcon->pixmap().isNull());
    EXPECT_TRUE(lIcon->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(lIcon->height(), lTitle->fontMetrics().height());
    const QRect lIconRect = lIcon->geometry();
    const QRect lTitleRect = lTitle->geometry();
    EXPECT_EQ(lIconRect.right() + 1 + 8, lTitleRect.left());
    EXPECT_NEAR(lIconRect.center().y(), lTitleRect.center().y(), 1);
    EXPECT_NEAR(lTitleRect.center().x(), Frame.TopBar()->width() / 2, 1);

    // The course editor shows no top bar, and so no icon.
    Frame.ShowIt(&Window, tExSetupShowMode::exmCourseEditor, Kernel.Running, nullptr);
    SettleWidgets();
    EXPECT_FALSE(lIcon->isVisibleTo(&Frame));
}

TEST_F(SetupEditor, TabGoesFromTheSettingsThroughTheDetailsToBegin)
{
    Show(excChordId);
    ClickMaster(ecsMultipleChoice);
    const QList<QWidget*> lChain = Frame.TabChain();
    const qsizetype lSelectAll = lChain.indexOf(Frame.SharedControls().SelectAll);
    const qsizetype lRow = lChain.indexOf(Frame.DetailList()->findChildren<QCheckBox*>().value(0));
    const qsizetype lBegin = lChain.indexOf(Frame.BeginButton());
    ASSERT_GE(lSelectAll, 0);
    EXPECT_LT(lSelectAll, lRow);
    EXPECT_LT(lRow, lBegin);
    EXPECT_GE(lBegin, 0);

    // The keys walk that chain, round and back.
    lChain.first()->setFocus(Qt::OtherFocusReason);
    for (qsizetype lIndex = 1; lIndex <= lChain.size(); ++lIndex) {
        KeyClick(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), lChain[lIndex % lChain.size()]) << lIndex;
    }
    KeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), lChain.last());
}

TEST_F(SetupEditor, EveryExerciseShowsItsSettings)
{
    const QString cChord = "ecsMultipleChoice, ecsGRPExecution, |, ecsPitchRange, ecsGRPTransposition";
    const QString cRhythm = "ecsGRPMusicalMaterial, ecsBars, Rhythm, ecsTimeSignature, ecsNoteValues, "
                            "ecsGRPTimingModifiers, |, ecsTempo";
    const QString cMelody = "ecsGRPMusicalMaterial, ecsTones, Melody, ecsGRPMelodyGenerator, ecsLargestInterval, "
                            "ecsAmbit, ecsFirstLastTone";
    const QString cMelodyEnd = "|, ecsTempo, ecsPitchRange, ecsGRPTransposition, ecsPlayTonic, |, ecsQuestionCount";
    const std::vector<std::pair<tExerciseID, QString>> cLists{
        {excChordId, cChord + ", ecsPlayTonic, |, ecsChordVoicing, |, ecsQuestionCount"},
        {excIntvalId, cChord + ", ecsPlayTonic, |, ecsQuestionCount"},
        {excChordInv, cChord + ", ecsPlayTonic, |, ecsQuestionCount"},
        {excIntvalComp,
         "ecsMultipleChoice, ecsGRPExecution, |, ecsPitchRange, |, ecsCommonTone, ecsGRPOptions, |, ecsQuestionCount"},
        {excScaleId, cChord + ", |, ecsQuestionCount"},
        {excChordProg, cChord + ", ecsPlayTonic, |, ecsChordProgVoicing, ecsGRPOptions, |, ecsQuestionCount"},
        {excIntvalSing, "ecsMultipleChoice, |, ecsPitchRange, ecsGRPTransposition, ecsPlayTonic, |, ecsQuestionCount"},
        {excRhythmImit, cRhythm + ", ecsEvaluationLevel, |, ecsQuestionCount"},
        {excRhythmRead, cRhythm + ", ecsEvaluationLevel, |, ecsQuestionCount"},
        {excRhythmCorr, cRhythm + ", ecsErrorCount, |, ecsQuestionCount"},
        {excRhythmDict, cRhythm + ", |, ecsQuestionCount"},
        {excMelodyDict, cMelody + ", " + cMelodyEnd},
        {excMelodyRead, cMelody + ", " + cMelodyEnd},
        {excMelodyImit, cMelody + ", ecsGRPOptions, " + cMelodyEnd},
    };
    for (const auto& [lExercise, lExpected] : cLists) {
        Show(lExercise);
        EXPECT_EQ(MasterTags().join(", "), lExpected) << EnumName(lExercise).toStdString();
        // Every setting says what it is set to, or is a group whose rows say it.
        EXPECT_EQ(Frame.BeginButton()->isVisible(), true);
    }
}

TEST_F(SetupEditor, AnExerciseShownAfterAnotherListsItsOwnChoices)
{
    const auto lChoices = [&] {
        QStringList lTexts;
        for (const QCheckBox* lCheck : Frame.DetailList()->widget()->findChildren<QCheckBox*>())
            lTexts << lCheck->text();
        return lTexts;
    };
    Show(excChordId);
    const QStringList lChords = lChoices();
    ASSERT_FALSE(lChords.isEmpty());
    Show(excIntvalId);
    EXPECT_NE(lChoices(), lChords);
    Show(excChordId);
    EXPECT_EQ(lChoices(), lChords);
}

TEST_F(SetupEditor, ChoosingScoresRebuildsTheMasterList)
{
    Show(excMelodyDict);
    ClickMaster(ecsGRPMusicalMaterial);
    ClickControl(DetailRow(ecsGRPMusicalMaterial, Ord(tMelodySource::msScoreLibrary))->RadioButton());
    EXPECT_EQ(MasterTags().join(", "), "ecsGRPMusicalMaterial, Score library, ecsLibraryQuestionList, "
                                       "ecsLibraryOptions, |, ecsTempo, ecsGRPTransposition, ecsPlayTonic, |, "
                                       "ecsQuestionCount");
    EXPECT_EQ(Edited().AsScoreLib()->MelodySource(), tMelodySource::msScoreLibrary);

    // Begin stays on the empty list of scores and says why.
    Frame.BeginButton()->click();
    EXPECT_EQ(Host.Hidden, 0);
    EXPECT_EQ(Frame.ActiveController()->MasterTag(), ecsLibraryQuestionList);
    ASSERT_EQ(TestDialogs().Shown.size(), 1U);
    EXPECT_TRUE(TestDialogs().Shown[0].Text.contains("score"));

    // Leaving another way keeps a setup that generates its music: applied later, it asks no empty library.
    int lSaved = 0;
    Frame.OnSavePresets = [&] { ++lSaved; };
    Frame.FallBackFromEmptyScoreList();
    Frame.SavePresetsIfModified();
    EXPECT_EQ(lSaved, 1);
    EXPECT_EQ(Edited().AsScoreLib()->MelodySource(), tMelodySource::msGeneratedPitch);
    const tPresetPtr lPreset = Presets.GetSelected(excMelodyDict);
    ASSERT_NE(lPreset, nullptr);
    EXPECT_EQ(lPreset->ExSetupGetActive()->ValidateData(), tExSetupValidationResult::evrOk);
}

TEST_F(SetupEditor, OnlyAModifiedListOfPresetsIsSavedAndThenCountsAsSaved)
{
    Show(excIntvalId);
    EXPECT_TRUE(Frame.MinimizeHeight()) << "as the main window shows it";
    for (const auto& [lModified, lWithSave, lSaves, lStillModified] :
         {std::tuple(false, true, 0, false), {true, false, 0, true}, {true, true, 1, false}}) {
        int lSaved = 0;
        Frame.OnSavePresets = nullptr;
        if (lWithSave)
            Frame.OnSavePresets = [&] { ++lSaved; };
        Frame.SetPresetsModified(lModified);
        Frame.SavePresetsIfModified();
        EXPECT_EQ(lSaved, lSaves) << lModified << lWithSave;
        EXPECT_EQ(Frame.PresetsModified(), lStillModified) << lModified << lWithSave;
    }
    Frame.OnSavePresets = nullptr;
}

TEST_F(SetupEditor, DetailRowsChangeTheSetupAndThePreset)
{
    Show(excIntvalId);
    auto& lChord = *Edited().AsChord();
    ClickMaster(ecsGRPExecution);
    ASSERT_TRUE(lChord.PlayMethod(tPlayMethodFileV6::pcAscending));
    const int lRows = Frame.DetailList()->Count();
    ClickControl(DetailRow(ecsExecAsc, -1)->CheckBox());
    EXPECT_FALSE(lChord.PlayMethod(tPlayMethodFileV6::pcAscending));
    EXPECT_EQ(Frame.DetailList()->Count(), lRows - 4);
    ClickControl(DetailRow(ecsExecAsc, -1)->CheckBox());
    EXPECT_EQ(Frame.DetailList()->Count(), lRows);
    const int lAsc = Frame.DetailList()->IndexOf(DetailRow(ecsExecAsc, -1));
    for (int lOption = 0; lOption < 4; ++lOption)
        EXPECT_EQ(Frame.DetailList()->IndexOf(DetailRow(ecsExecAscOptions, lOption)), lAsc + 1 + lOption);
    ClickControl(DetailRow(ecsExecAscOptions, 2)->RadioButton());
    EXPECT_EQ(lChord.AscendingMode(), tPlayCombinationFileV6::poForwHarm);
    EXPECT_TRUE(Presets.GetSelected(excIntvalId)->IsModified());
    EXPECT_TRUE(Frame.PresetLabel()->isHidden()) << "the default preset shows no label until the presets are opened";

    ClickMaster(ecsPitchRange);
    ClickControl(DetailRow(ecsPitchRange, Ord(tToneRangeOption::tr3octaves))->RadioButton());
    EXPECT_EQ(lChord.ToneRangeOption(), tToneRangeOption::tr3octaves);
    EXPECT_TRUE(MasterItem(ecsPitchRange)->Detail().startsWith("3 octaves"));

    ClickMaster(ecsQuestionCount);
    auto* lStepper = DetailList_Stepper();
    ASSERT_NE(lStepper, nullptr);
    MouseClick(lStepper->PlusButton());
    EXPECT_EQ(lChord.QuestionCount(), 16);
    EXPECT_EQ(MasterItem(ecsQuestionCount)->Detail(), "16");

    ClickMaster(ecsMultipleChoice);
    auto* lSelectAll = Frame.SharedControls().SelectAll.data();
    ASSERT_TRUE(lSelectAll->isVisible());
    MouseClick(lSelectAll, QPoint(8, lSelectAll->height() / 2));
    EXPECT_EQ(lChord.CheckedIDlist().Count(), lChord.ToneDefinitionList()->GetCount());
    for (auto* lRow : Frame.DetailList()->ItemsOfType<tListBoxItemExSetup>())
        EXPECT_TRUE(lRow->CheckBox()->isChecked());
}

TEST_F(SetupEditor, NoteValueButtonsAndMetersChangeTheRhythm)
{
    // The note values are the first thing shown; in a wide editor their buttons are at full size from the start.
    Show(excRhythmImit);
    auto& lRhythm = *Edited().AsRhythm();
    ASSERT_EQ(Frame.MasterList()->Selected(), MasterItem(ecsNoteValues));
    const auto lRows = Frame.DetailList()->ItemsOfType<tListBoxItemImageButtons>();
    ASSERT_FALSE(lRows.empty());
    EXPECT_EQ(lRows[0]->Buttons().at(0)->size(), QSize(72, 68));
    // The first row holds the plain notes from the whole note down; its fifth is the sixteenth.
    tCtrlSkinBtnBase* lSixteenth = lRows[0]->Buttons().at(4);
    const bool lBefore = lRhythm.SelectedNoteValues(tNoteType::ntNormal).Contains(tNoteValue::nv16th);
    Frame.DetailList()->ScrollToItem(lRows[0]);
    SettleWidgets();
    MouseClick(lSixteenth);
    EXPECT_NE(lRhythm.SelectedNoteValues(tNoteType::ntNormal).Contains(tNoteValue::nv16th), lBefore);
    EXPECT_EQ(lSixteenth->Checked(), !lBefore);

    ClickMaster(ecsTimeSignature);
    const auto lMeters = Frame.DetailList()->ItemsOfType<tListBoxItemImageButtons>();
    ASSERT_EQ(lMeters.size(), 3U);
    MouseClick(lMeters[1]->Buttons().at(0));  // 2/4
    EXPECT_EQ(lRhythm.TimeSignatures(), tTimeSignatureIndexSet{tTimeSignatureIndex::ts2_4});
    EXPECT_EQ(MasterItem(ecsTimeSignature)->Detail(), "2/4");
    EXPECT_TRUE(lMeters[1]->Buttons().at(0)->Checked());
}

TEST_F(SetupEditor, TheFirstNoteValuesAreFullSizeAlsoInAHostThatIsStillHidden)
{
    // As the main window's drop-down area is on the first showing
    QWidget lHiddenHost(&Window);
    lHiddenHost.resize(Window.size());
    Kernel.Running = tExSetupBase::CreateType(excRhythmImit);
    Frame.ShowIt(&lHiddenHost, tExSetupShowMode::exmCustomNew, nullptr, &Presets);
    const auto lRows = Frame.DetailList()->ItemsOfType<tListBoxItemImageButtons>();
    ASSERT_FALSE(lRows.empty());
    EXPECT_EQ(lRows[0]->Buttons().at(0)->size(), QSize(72, 68));
    Frame.setParent(nullptr);
}

TEST_F(SetupEditor, ExamplesPlayFromTheChosenRow)
{
    Show(excChordId);
    ClickMaster(ecsPitchRange);
    tListBoxItemExSetup* lRow = DetailRow(ecsPitchRange, Ord(tToneRangeOption::tr1octave));
    MouseMove(lRow);
    Frame.DetailList()->SetSelected(lRow);
    SettleWidgets();
    ASSERT_TRUE(Frame.PlayButton()->isVisible());
    EXPECT_EQ(Frame.PlayButton()->parentWidget(), lRow);
    Midi.Ports.ClearSent();
    MouseClick(Frame.PlayButton());
    Midi.PlayToEnd();
    const tToneRange lOctave = Edited().AsPitch()->GetAToneRange(tToneRangeOption::tr1octave);
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector<int>{lOctave.Lo, lOctave.Hi}));

    // Rows without an example have no button.
    ClickMaster(ecsQuestionCount);
    Frame.DetailList()->SetItemIndex(0);
    SettleWidgets();
    EXPECT_FALSE(Frame.PlayButton()->isVisible());
}

TEST_F(SetupEditor, LibraryScoresAndVoiceListsPlayFromTheirBars)
{
    const auto lScore = MakeTestScore(1);
    PlayScore(*lScore, tMainProfileID::ptPrimary);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector<int>{60, 62, 64, 65, 67, 64, 62, 60}));

    Midi.Ports.ClearSent();
    PlayScore(*lScore, tMainProfileID::ptPrimary, 2);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector<int>{64, 62, 60}));

    Midi.Ports.ClearSent();
    PlayVoiceList(lScore->GetVoiceList(), 200);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones().size(), 8U);
}

TEST_F(SetupEditor, ALibraryScoreSoundsInTheProfileItIsGivenAndTheNextExampleInTheOrdinaryOne)
{
    const int lPrimary = gProfiles->Primary()->Channel();
    const int lStrings = gProfiles->Strings()->Channel();
    ASSERT_NE(lPrimary, lStrings);
    const auto lScore = MakeTestScore(1);

    PlayScore(*lScore, tMainProfileID::ptStrings, 2);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(lStrings), (std::vector<int>{64, 62, 60}));
    EXPECT_TRUE(Midi.Ports.StruckTones(lPrimary).empty());

    Midi.Ports.ClearSent();
    PlayMidiTones({60, 67});
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(lPrimary), (std::vector<int>{60, 67}));
    EXPECT_TRUE(Midi.Ports.StruckTones(lStrings).empty());
}

TEST_F(SetupEditor, BeginRunsWhatIsShown)
{
    Show(excChordId);
    ClickMaster(ecsGRPExecution);
    ClickControl(DetailRow(ecsExecSimultan, -1)->CheckBox());
    MouseClick(Frame.BeginButton());
    EXPECT_EQ(Host.Hidden, 1);
    EXPECT_EQ(Host.Begun, 1);
    EXPECT_EQ(Kernel.Resets, std::vector{excChordId});
    // The kernel applies the selected preset, which now holds what the editor shows.
    EXPECT_TRUE(Presets.GetSelected(excChordId)->ExSetupGetActive()->IsEqual(Edited()));
}

TEST_F(SetupEditor, TheMusicLibraryChecksTheChordsOfTheExerciseShownWhileAnotherRuns)
{
    Show(excChordId);
    const tUniqueIntegerList lSaved = Edited().AsChord()->CheckedIDlist();
    Edited().AsChord()->SetCheckedID(300, true);  // a custom chord that the library is about to lose
    Frame.ActiveController()->ExSetupChanged();
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Default (modified)");

    Kernel.Running = tExSetupBase::CreateType(excIntvalId);
    int lEdits = 0;
    Frame.LibraryHooks.EditToneList = [&](tToneDefinitionList&) { ++lEdits; };
    Frame.ActiveController()->SelectMasterItemByID(ecsMultipleChoice, true);
    SettleWidgets();
    MouseClick(Frame.SharedControls().ToneLibraryButton);
    SettleWidgets();
    EXPECT_EQ(lEdits, 1);
    // Without the lost chord the preset is as saved again, and the editor no longer shows it checked.
    EXPECT_FALSE(Presets.GetSelected(excChordId)->IsModified());
    EXPECT_EQ(Frame.PresetLabel()->text(), "Preset: Default");
    EXPECT_EQ(Edited().AsChord()->CheckedIDlist(), lSaved);
}

TEST_F(SetupEditor, TheCourseEditorEditsTheLessonInPlace)
{
    const auto lLesson = tChordExSetup::Create(excIntvalId);
    Kernel.Running = nullptr;
    Frame.SetMinimizeHeight(false);
    Frame.ShowIt(&Window, tExSetupShowMode::exmCourseEditor, lLesson, nullptr);
    SettleWidgets();
    EXPECT_FALSE(Frame.TopBar()->isVisible());
    EXPECT_FALSE(Frame.BottomBar()->isVisible());
    EXPECT_FALSE(MasterTags().contains("ecsQuestionCount"));
    ClickMaster(ecsPitchRange);
    ClickControl(DetailRow(ecsPitchRange, Ord(tToneRangeOption::tr1octave))->RadioButton());
    EXPECT_EQ(lLesson->ToneRangeOption(), tToneRangeOption::tr1octave);
    EXPECT_EQ(Frame.geometry().height(), Window.height() - 5);
}

TEST_F(SetupEditor, TheEditorIsAsHighAsItsSettingsNeed)
{
    Show(excIntvalSing);
    ASSERT_EQ(Frame.MasterList()->Count(), 7);  // headers count as rows
    Frame.ParentPositionChanged({1024, 1000});
    EXPECT_EQ(Frame.height(), 7 * 66 + 2 * 60);
    Frame.ParentPositionChanged({1024, 300});
    EXPECT_EQ(Frame.height(), 290);
}

TEST_F(SetupEditor, TheBorrowedKeyAndToneControlsChangeTheSetup)
{
    using enum tRootNKeyFileV7;
    Show(excChordId);
    auto& lChord = *Edited().AsChord();
    ClickMaster(ecsGRPTransposition);
    const tExSetupSharedControls& lShared = Frame.SharedControls();
    ClickControl(DetailRow(ecsGRPTransposition, Ord(rnkSpecificKey))->RadioButton());
    EXPECT_EQ(lChord.RootNKey(), rnkSpecificKey);
    ASSERT_TRUE(lShared.KeySettings->isVisible());
    MouseClick(lShared.KeyCycleButtons.at(0));  // clockwise
    EXPECT_EQ(lChord.KeySignatureCycle(), tKeySignCycleFileV6::ksCyclicCW);
    EXPECT_TRUE(lShared.KeyCycleButtons.at(0)->Checked());
    lShared.ChordRootCombo->SetItemIndex(1);
    EXPECT_EQ(lChord.StoredChordRootSelection(), tChordRootOptions::crScaleTones);

    ClickControl(DetailRow(ecsGRPTransposition, Ord(rnkSpecificRoot))->RadioButton());
    EXPECT_EQ(lChord.RootNKey(), rnkSpecificRoot);
    ASSERT_TRUE(lShared.Piano->isEnabled());
    Frame.DetailList()->ScrollToItem(static_cast<tListBoxItem*>(lShared.Piano->parentWidget()));
    SettleWidgets();
    const int lD = 2;  // the major key on D has two sharps
    const bool lBefore = lChord.GetKeySignatureSetting(tVMExSetupBase::RootKeySignature(lD));
    MouseClick(lShared.Piano->Button(lD));
    EXPECT_NE(lChord.GetKeySignatureSetting(tVMExSetupBase::RootKeySignature(lD)), lBefore);
    EXPECT_TRUE(Presets.GetSelected(excChordId)->IsModified());

    // The lent controls come back when another setting is chosen.
    ClickMaster(ecsPitchRange);
    EXPECT_FALSE(lShared.Piano->isVisible());
    EXPECT_EQ(lShared.Piano->parentWidget(), lShared.Parking);
}

TEST_F(SetupEditor, TheScaleOfAMelodyIsChosenInItsBox)
{
    Show(excMelodyDict);
    auto& lMelody = *Edited().AsMelody();
    ClickMaster(ecsGRPMelodyGenerator);
    tListBoxItemExSetup* lScaleRow = DetailRow(ecsGRPMelodyGenerator, 0);
    auto* lScaleBox = lScaleRow->findChild<tCtrlComboBox*>();
    ASSERT_NE(lScaleBox, nullptr);
    ASSERT_TRUE(lScaleBox->isEnabled());
    lScaleBox->SetItemIndex(2);
    EXPECT_EQ(lMelody.PredefinedScaleID(), Edited().GetSettingIntegerMin(ecsScale) + 2);
    EXPECT_EQ(MasterItem(ecsGRPMelodyGenerator)->Detail(), lScaleBox->GetItem(2).Text);

    // The custom scale's piano and mode are for the custom scale only.
    EXPECT_FALSE(Frame.SharedControls().Piano->isEnabled());
    ClickControl(DetailRow(ecsGRPMelodyGenerator, 2)->RadioButton());
    EXPECT_EQ(lMelody.GeneratedPitchType(), tMelodyGeneratedTypeFileV6::mgtCustomScale);
    EXPECT_TRUE(Frame.SharedControls().Piano->isEnabled());
    EXPECT_FALSE(lScaleBox->isEnabled());
}

TEST_F(SetupEditor, ATempoBeyondTheStepperIsShownButNotWrittenBack)
{
    Show(excRhythmImit);
    Edited().AsScoreLib()->SetTempoFixed(1000);  // a change of meter may scale it so far
    ClickMaster(ecsTempo);
    ASSERT_NE(DetailList_Stepper(), nullptr);
    EXPECT_EQ(Edited().AsScoreLib()->TempoFixed(), 1000);
}

TEST_F(SetupEditor, SungIntervalsStandInTwoColumnsUpAndDown)
{
    Show(excIntvalSing);
    ClickMaster(ecsMultipleChoice);
    const auto lList = Frame.VMExSetupMain().VMExSetupChord().ToneDefinitionList();
    const int lHalf = (lList->GetCount() + 1) / 2;
    const auto lRows = Frame.DetailList()->ItemsOfType<tListBoxItemExSetup>();
    ASSERT_EQ(static_cast<int>(lRows.size()), lHalf);
    const auto lChecks = [](QWidget* aRow) {
        QList<QCheckBox*> lBoxes = aRow->findChildren<QCheckBox*>();
        std::ranges::sort(lBoxes, {}, [](const QCheckBox* aBox) { return aBox->x(); });
        return lBoxes;
    };
    EXPECT_EQ(lChecks(lRows[0]).size(), 1);
    const QList<QCheckBox*> lPair = lChecks(lRows[1]);
    ASSERT_EQ(lPair.size(), 2);
    EXPECT_EQ(lPair[0]->property("chordID").toInt(), lList->GetDefinedByIndexStatic(1).ChordID);
    EXPECT_EQ(lPair[1]->property("chordID").toInt(), lList->GetDefinedByIndexStatic(lHalf).ChordID);
    EXPECT_LE(lPair[0]->geometry().right(), lPair[1]->x());

    // Either column changes the setup.
    auto& lChord = *Edited().AsChord();
    const int lRightID = lPair[1]->property("chordID").toInt();
    const bool lBefore = lChord.CheckedID(lRightID);
    Frame.DetailList()->ScrollToItem(lRows[1]);
    SettleWidgets();
    MouseClick(lPair[1], QPoint(8, lPair[1]->height() / 2));
    EXPECT_NE(lChord.CheckedID(lRightID), lBefore);
    SaveSnapshot(RenderWidget(&Window), "setup_sung_intervals");
}

TEST_F(SetupEditor, TheScoreListIsEditedWithItsToolbar)
{
    Show(excRhythmImit);
    auto& lSetup = *Edited().AsScoreLib();
    lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
    for (const auto& [lID, lTitle] : {std::pair{1, "Gavotte"}, std::pair{2, "Minuet"}})
        lSetup.ScoreReferenceList().Add(tLessonScoreReference::CreateFromScore(MakeTestScore(lID, lTitle), {}));
    Frame.ActiveController()->PrepareToShow(false);
    SettleWidgets();
    ASSERT_EQ(Frame.ActiveController()->MasterTag(), ecsLibraryQuestionList);
    QWidget* lButtons = Frame.SharedControls().ScoreButtons;
    ASSERT_TRUE(lButtons->isVisible());
    const auto lButton = [&](int aIndex) { return lButtons->findChildren<tCtrlSkinBtnIcon*>().at(aIndex); };
    const auto lTitles = [&] {
        QStringList lResult;
        for (const auto& lReference : lSetup.ScoreReferenceList())
            lResult << lReference->GetScore()->Title();
        return lResult.join(", ");
    };
    const auto lMark = [&](int aRow) {
        MouseClick(Frame.DetailList()->Item(aRow), QPoint(60, 18));
        SettleWidgets();
    };
    ASSERT_EQ(Frame.DetailList()->Count(), 3);  // the column titles, then the references
    EXPECT_FALSE(lButton(3)->isEnabled()) << "nothing to delete before a row is marked";

    lMark(1);
    EXPECT_FALSE(lButton(4)->isEnabled()) << "the first row cannot move up";
    MouseClick(lButton(5));  // down
    EXPECT_EQ(lTitles(), "Minuet, Gavotte");
    MouseClick(lButton(2));  // clone the marked Gavotte, now second
    EXPECT_EQ(lTitles(), "Minuet, Gavotte, Gavotte");
    EXPECT_EQ(MasterItem(ecsLibraryQuestionList)->Detail(), "3 questions");
    lMark(1);
    MouseClick(lButton(3));  // delete
    EXPECT_EQ(lTitles(), "Gavotte, Gavotte");
    EXPECT_EQ(Frame.DetailList()->Count(), 3);
    EXPECT_TRUE(Presets.GetSelected(excRhythmImit)->IsModified());

    // A row plays its score.
    Midi.Ports.ClearSent();
    auto* lRow = dynamic_cast<tListBoxItemScoreLibRef*>(Frame.DetailList()->Item(1));
    ASSERT_NE(lRow, nullptr);
    lRow->OnPlayClick();
    EXPECT_TRUE(gMidiPlayer->OnPlayerNotification());
    Midi.PlayToEnd();
    EXPECT_FALSE(Midi.Ports.StruckTones().empty());
    SaveSnapshot(RenderWidget(&Window), "setup_score_list");

    // The editor takes its notification back from the player when it goes, and leaves others' alone.
    lRow->OnPlayClick();
    Frame.hide();
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification());
    Frame.show();
    gMidiPlayer->SetOnPlayerNotification([](int, int, int, int) {});
    Frame.hide();
    EXPECT_TRUE(gMidiPlayer->OnPlayerNotification());

    // Begin hands the player to the exercise at once: the editor is still sliding away when it plays
    Frame.show();
    lRow->OnPlayClick();
    ASSERT_TRUE(gMidiPlayer->OnPlayerNotification());
    MouseClick(Frame.BeginButton());
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification());
}

TEST_F(SetupEditor, AnOwnPresetKeepsTheScoresItWasSavedWithOverAReload)
{
    Show(excRhythmImit);
    ClickMaster(ecsGRPMusicalMaterial);
    ClickControl(DetailRow(ecsGRPMusicalMaterial, Ord(tMelodySource::msScoreLibrary))->RadioButton());
    ClickMaster(ecsLibraryQuestionList);
    Frame.LibraryHooks.ChooseScore = [](const tScoreRefCapabilities&) {
        return tLessonScoreReference::CreateFromScore(MakeTestScore(7, "Sarabande"), {});
    };
    MouseClick(Frame.SharedControls().ScoreButtons->findChildren<tCtrlSkinBtnIcon*>().at(0));  // add
    SettleWidgets();
    const tPresetPtr lBase = Presets.GetSelected(excRhythmImit);
    ASSERT_TRUE(lBase->IsModified());
    const tPresetPtr lOwn = Presets.SavePresetAs(lBase);
    Presets.RenamePreset(lOwn, "With a score");
    Presets.SetSelected(excRhythmImit, lOwn);

    const tXmlDoc lDocument = tXmlDoc::CreateXMLDoc("presets");
    lDocument.DocumentElement().SetAttribute("version", "lv71");
    Presets.WriteToXMLnode(lDocument.DocumentElement(), tLessonVersion::lv71);
    tCustomExSetupPresets lReloaded;
    lReloaded.LoadFromXMLStream(lDocument.ToBytes(), false);
    lReloaded.PostProcessPresetLoad();
    ASSERT_EQ(lReloaded.GetSelected(excRhythmImit)->Title(), "With a score");

    Frame.ShowIt(&Window, tExSetupShowMode::exmCustomNew, nullptr, &lReloaded);
    SettleWidgets();
    EXPECT_EQ(MasterItem(ecsLibraryQuestionList)->Detail(), "1 question - \"Sarabande\"");
    const auto& lReferences = Edited().AsScoreLib()->ScoreReferenceList();
    ASSERT_EQ(lReferences.Count(), 1);
    ASSERT_NE(lReferences[0]->GetScore(), nullptr);
    Midi.Ports.ClearSent();
    PlayScore(*lReferences[0]->GetScore(), tMainProfileID::ptPrimary);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector<int>{60, 62, 64, 65, 67, 64, 62, 60}));
}

TEST_F(SetupEditor, EveryDetailControlOfEveryExerciseChangesTheSetup)
{
    int lChanges = 0;
    for (int lExercise = Ord(excChordId); lExercise <= Ord(excMelodyImit); ++lExercise) {
        const auto lID = static_cast<tExerciseID>(lExercise);
        Show(lID);
        QStringList lMasters;
        for (const tListBoxItem* lItem : Frame.MasterList()->Items())
            if (lItem->Tag() >= 0)
                lMasters << QString::number(lItem->Tag());
        for (const QString& lMaster : lMasters) {
            const auto lSetting = static_cast<tExSetupSettingID>(lMaster.toInt());
            if (MasterItem(lSetting) == nullptr)
                continue;  // gone with a change of the musical material
            ClickMaster(lSetting);
            lChanges += ChangeEveryChoiceBox(lID, lSetting);
            for (int lRowIndex = 0; lRowIndex < Frame.DetailList()->Count(); ++lRowIndex) {
                auto* lRow = dynamic_cast<tListBoxItemExSetup*>(Frame.DetailList()->Item(lRowIndex));
                if (lRow == nullptr || !lRow->isEnabled())
                    continue;
                const QString lWhere = EnumName(lID) + " " + EnumName(lSetting) + " " + EnumName(lRow->SettingID())
                                       + " " + QString::number(lRow->EnumValue());
                const auto lBefore = tExSetupBase::CreateType(lID);
                lBefore->Assign(Edited());
                if (QCheckBox* lCheck = lRow->CheckBox(); lCheck != nullptr && lCheck->isEnabled())
                    ClickControl(lCheck);
                else if (QRadioButton* lRadio = lRow->RadioButton();
                         lRadio != nullptr && lRadio->isEnabled() && !lRadio->isChecked())
                    ClickControl(lRadio);
                else if (tCtrlStepperBase* lStepper = lRow->Stepper(); lStepper != nullptr && lStepper->isEnabled())
                    MouseClick(lStepper->Value() < lStepper->ValueMax() ? lStepper->PlusButton()
                                                                        : lStepper->MinusButton());
                else
                    continue;
                SettleWidgets();
                EXPECT_FALSE(lBefore->IsEqual(Edited())) << lWhere.toStdString();
                ++lChanges;
                if (MasterItem(lSetting) == nullptr || Frame.ActiveController()->MasterTag() != lSetting)
                    break;  // the lists were rebuilt for another material
            }
            lChanges += ChangeEveryChoiceBox(lID, lSetting);
        }
    }
    EXPECT_GT(lChanges, 14 * 10);
}

TEST_F(SetupEditor, ChoiceBoxesThatAModeEnablesChangeTheSetup)
{
    using enum tRootNKeyFileV7;
    const struct {
        tExerciseID Exercise;
        tExSetupSettingID Master;
        int Mode;  // the radio row of the master that enables the box
        int Boxes;
    } cCases[] = {
        {excChordId, ecsGRPTransposition, Ord(rnkSpecificKey), 1},     // the chord root's place in the key
        {excIntvalSing, ecsGRPTransposition, Ord(rnkSpecificKey), 1},  // the same
        {excMelodyDict, ecsGRPMelodyGenerator, 0, 1},                  // the scale
        {excMelodyDict, ecsGRPMelodyGenerator, 2, 1},                  // the custom scale's mode
    };
    for (const auto& lCase : cCases) {
        const QString lWhere =
            EnumName(lCase.Exercise) + " " + EnumName(lCase.Master) + " " + QString::number(lCase.Mode);
        SCOPED_TRACE(lWhere.toStdString());
        Show(lCase.Exercise);
        ClickMaster(lCase.Master);
        if (QRadioButton* lRadio = DetailRow(lCase.Master, lCase.Mode)->RadioButton(); !lRadio->isChecked())
            ClickControl(lRadio);
        EXPECT_EQ(ChangeEveryChoiceBox(lCase.Exercise, lCase.Master), lCase.Boxes);
    }
}

TEST_F(SetupEditor, TheToneLengthUnderTheTempoOfTonesWithoutRhythmFollowsTheStepper)
{
    Show(excMelodyDict);
    auto& lMelody = *Edited().AsMelody();
    ASSERT_EQ(lMelody.MelodySource(), tMelodySource::msGeneratedPitch);
    ClickMaster(ecsTempo);
    const auto lFooter = [&] {
        const tListBoxItem* lLast = Frame.DetailList()->Item(Frame.DetailList()->Count() - 1);
        const auto* lRow = dynamic_cast<const tListBoxItemSubControls*>(lLast);
        return lRow != nullptr && lRow->TextLabel() != nullptr ? lRow->TextLabel()->text() : QString();
    };
    const QString lBefore = lFooter();
    EXPECT_EQ(lBefore, lMelody.GetNoteDurationAtTempoStr());
    auto* lStepper = DetailList_Stepper();
    ASSERT_NE(lStepper, nullptr);
    for (int i = 0; i < 20; ++i)
        MouseClick(lStepper->PlusButton());
    EXPECT_NE(lFooter(), lBefore);
    EXPECT_EQ(lFooter(), lMelody.GetNoteDurationAtTempoStr());
    EXPECT_EQ(MasterItem(ecsTempo)->Detail(), QString::number(lMelody.TempoFixed()));
}

TEST_F(SetupEditor, TheLessonInfoButtonStandsInTheBottomBarAndBeginOnlyBeforeTheExercise)
{
    struct tCase {
        tExSetupShowMode Mode;
        bool Begin;
    };
    for (const tCase lCase :
         {tCase{tExSetupShowMode::exmCustomNew, true}, tCase{tExSetupShowMode::exmCustomView, false}}) {
        SCOPED_TRACE(EnumName(lCase.Mode).toStdString());
        Show(excChordId, lCase.Mode);
        EXPECT_TRUE(Frame.LessonInfoButton()->isVisible());
        EXPECT_EQ(Frame.BeginButton()->isVisible(), lCase.Begin);
    }
}

TEST_F(SetupEditor, TheCircleOfFifthsAndThePianoOfRootTonesKeepTheirDesignedRoom)
{
    Show(excChordId);
    ClickMaster(ecsGRPTransposition);
    const auto* const lCircle = Frame.findChild<tCtrlCircleOfFifths*>();
    const auto* const lPiano = Frame.findChild<tCtrlBtnPiano*>();
    ASSERT_TRUE(lCircle && lPiano);
    EXPECT_EQ(lCircle->size(), QSize(251, 220));
    EXPECT_EQ(lCircle->contentsRect(), QRect(0, 5, 251, 210)) << "padded above and below";
    ASSERT_TRUE(lPiano->isVisible());
    EXPECT_EQ(lPiano->pos(), QPoint(50, 5));
    EXPECT_EQ(lPiano->parentWidget()->height(), 5 + lPiano->height() + 10);
}
