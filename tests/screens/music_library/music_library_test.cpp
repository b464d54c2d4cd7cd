#include "screens/music_library/music_library_form.h"

#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/lists/column_items.h"
#include "controls/lists/list_box.h"
#include "controls/skins/styling.h"
#include "foundation/prog_str.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/toolbar/note_toolbar.h"
#include "library/scores/sqlite_score_lib.h"
#include "library/strings.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_library.h"
#include "music/lists/voice_list_edit.h"
#include "music/sheet/sheet_defs.h"
#include "music/theory/diatonic.h"
#include "music/voices/voice_edit.h"
#include "screens/music_library/score_edit_frame.h"
#include "screens/music_library/score_playback.h"
#include "screens/music_library/scores_frame.h"
#include "screens/music_library/tone_edit_frames.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "sound/midi/player_beat.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/library/test_scores.h"
#include "support/sound/test_midi.h"
#include "users/strings.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using enum tToneEditState;
using enum tToneDefinitionType;

namespace {

/// Where a button paints its icon: what changes when the icon is hidden.
QRect IconBounds(tCtrlSkinBtnIcon& aButton)
{
    const QImage lWith = RenderWidget(&aButton);
    aButton.SetVectorSymbolVisible(false);
    const QImage lWithout = RenderWidget(&aButton);
    aButton.SetVectorSymbolVisible(true);
    QRect lBounds;
    for (int lY = 0; lY < lWith.height(); ++lY)
        for (int lX = 0; lX < lWith.width(); ++lX)
            if (lWith.pixel(lX, lY) != lWithout.pixel(lX, lY))
                lBounds |= QRect(lX, lY, 1, 1);
    return lBounds;
}

QString NotesOf(const tVMToneLibraryEdit& aVM)
{
    QStringList lTones;
    for (const tNotePtr& lNote : *aVM.VoiceList().EditVoice())
        lTones << QString::number(lNote->AsBasicNote().Tone);
    return lTones.join(' ');
}

std::shared_ptr<tChordDefinitionDynamic> AddCustom(tToneDefinitionList& aList, std::initializer_list<int> aTones,
                                                   const QString& aName)
{
    auto lDefinition = aList.NewCustomItem();
    for (const int lTone : aTones)
        lDefinition->Tones.emplace_back(lTone);
    lDefinition->SetName(aName);
    return lDefinition;
}

/// The music library on a tone library of its own and a score database in a folder of its own.
class MusicLibrary : public testing::Test {
protected:
    MusicLibrary() : Window({1280, 800})
    {
        Scores.SetPath(Folder.filePath("scores.db"));
        Form = &tToneLibraryForm::CheckCreate(&Window, [this](tWindowShowing aView, bool aShown, auto, auto) {
            Views << QString("%1%2").arg(aShown ? '+' : '-').arg(EnumName(aView));
        });
        Form->resize(1180, 740);
        Form->show();
        Form->PrepareMusicLibrary(Scores, *gToneLibrary);
        SettleWidgets();
    }
    ~MusicLibrary() override { delete Form; }

    tToneDefinitionList& List(tToneDefinitionType aType) const { return *gToneLibrary->GetToneDefinitionList(aType); }
    QStringList Items() const
    {
        QStringList lTexts;
        for (const tListBoxItem* lItem : Form->ItemList()->Items())
            lTexts << lItem->Text();
        return lTexts;
    }
    tToneLibChordEditFrame& Chords() const { return *Form->ChordEditFrame(); }

    tScopedToneLibrary ToneLibrary;
    tTestMidi Midi;
    QTemporaryDir Folder;
    tSQLiteScoreLib Scores;
    tTestWindow Window;
    QStringList Views;
    tToneLibraryForm* Form;
};

}  // namespace

// Building inversions

TEST_F(MusicLibrary, AnInversionMovesTheTonesBelowItsBassUpAnOctaveAndStoresTheIndexUsed)
{
    tToneDefinitionList& lInversions = List(tdtChordInversion);
    auto lNew = lInversions.NewCustomItem();
    tVMToneLibraryEdit lVM(nullptr);
    lVM.PrepareToShow(lNew, tdtChordInversion, &lInversions);
    lVM.SetIsReadOnly(false);

    int lBottom = 1;
    EXPECT_TRUE(lVM.BaseChordSelected(cMajorChordID, lBottom));
    EXPECT_EQ(NotesOf(lVM), "64 67 72");
    lBottom = 3;  // beyond a triad's tones
    EXPECT_TRUE(lVM.BaseChordSelected(cMajorChordID, lBottom));
    EXPECT_EQ(lBottom, 2);
    EXPECT_EQ(NotesOf(lVM), "67 72 76");
    EXPECT_TRUE(lVM.Save({}));
    EXPECT_EQ(lNew->GetBaseChordID(), cMajorChordID);
    EXPECT_EQ(lNew->GetBaseChordInversion(), 2);
    EXPECT_TRUE(lNew->Name().contains(tProgStr::GetInversionName(2))) << lNew->Name().toStdString();
}

TEST_F(MusicLibrary, ASymmetricChordHasNoInversionsAndShortChordsAreNoBaseChords)
{
    tToneDefinitionList& lChords = List(tdtChord);
    AddCustom(lChords, {60, 66}, "Tritone");
    const auto lAugmented = AddCustom(lChords, {60, 64, 68}, "Augmented");
    tToneDefinitionList& lInversions = List(tdtChordInversion);
    tVMToneLibraryEdit lVM(nullptr);
    lVM.PrepareToShow(lInversions.NewCustomItem(), tdtChordInversion, &lInversions);
    lVM.SetIsReadOnly(false);

    int lBottom = 2;
    EXPECT_FALSE(lVM.BaseChordSelected(lAugmented->ChordID(), lBottom));
    EXPECT_EQ(lBottom, 0);
    QStringList lNames;
    for (const tToneListEntry& lEntry : lVM.GetBaseChordList())
        lNames << lEntry.Text;
    EXPECT_TRUE(lNames.contains("Augmented"));
    EXPECT_FALSE(lNames.contains("Tritone"));  // an inversion of it could not keep its base chord
    EXPECT_EQ(lVM.GetInversionList(cMajorChordID).size(), 3U);
}

TEST_F(MusicLibrary, SavingChangesTheListOnlyWhenTonesOrNameDiffer)
{
    tToneDefinitionList& lChords = List(tdtChord);
    const auto lChord = AddCustom(lChords, {60, 64, 67}, "Mine");
    lChords.SetIsChanged(false);
    tVMToneLibraryEdit lVM(nullptr);
    lVM.PrepareToShow(lChord, tdtChord, &lChords);
    lVM.SetIsReadOnly(false);
    EXPECT_FALSE(lVM.Save("Mine"));
    EXPECT_FALSE(lChords.IsChanged());
    lVM.SetIsReadOnly(false);
    EXPECT_TRUE(lVM.Save("Mine too"));
    EXPECT_TRUE(lChords.IsChanged());
    EXPECT_EQ(lChord->Name(), "Mine too");
}

// The chord page

TEST_F(MusicLibrary, ADefinitionAddedOnTheBuiltInTabIsEditedAmongTheOwnAndCancelRemovesItUnchanged)
{
    const struct {
        tToneLibraryForm::tDefTab Tab;
        tToneDefinitionType Type;
        int NewText;
    } cCases[] = {{tToneLibraryForm::dtChords, tdtChord, str::NewCustomChord},
                  {tToneLibraryForm::dtInversions, tdtChordInversion, str::NewCustomInversion}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(EnumName(lCase.Type).toStdString());
        Form->SelectDefTab(lCase.Tab);
        ASSERT_EQ(Form->ChordListTabs()->currentIndex(), 0);
        List(lCase.Type).SetIsChanged(false);
        Form->Button_AddItemClick();
        EXPECT_EQ(Form->ChordListTabs()->currentIndex(), 1);
        EXPECT_EQ(Items(), QStringList{ProgStr(lCase.NewText)});
        EXPECT_EQ(Chords().EditState(), tesEditBegin);
        for (const QWidget* lLocked : std::initializer_list<const QWidget*>{
                 Form->LeftList(), Form->DefTypeTabs(), Form->ChordListTabs(), Form->AddButton(), Form->DeleteButton()})
            EXPECT_FALSE(lLocked->isEnabled()) << lLocked->objectName().toStdString();

        Chords().CancelButton()->click();
        EXPECT_EQ(List(lCase.Type).GetCustomCount(), 0);
        EXPECT_TRUE(Form->DefTypeTabs()->isEnabled());
        // Nothing is left to write to the tone file
        EXPECT_FALSE(gToneLibrary->GetIsChanged());
    }
}

TEST_F(MusicLibrary, ANewChordIsSavedOnlyWithANameAndANote)
{
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    Form->Button_AddItemClick();
    Chords().SaveButton()->click();
    EXPECT_TRUE(Chords().RedArrow()->isVisible());
    EXPECT_EQ(Chords().EditState(), tesEditBegin);

    Chords().NameEdit()->setText("Power chord");
    EXPECT_FALSE(Chords().RedArrow()->isVisible());
    Chords().SaveButton()->click();
    EXPECT_TRUE(Chords().RedArrow()->isVisible());  // no note yet
    tVoiceEdit& lVoice = *Chords().VM().VoiceList().EditVoice();
    lVoice.AddBasicNote(tBasicNote(48));
    lVoice.AddBasicNote(tBasicNote(55));
    Chords().SaveButton()->click();
    EXPECT_NE(Chords().EditState(), tesEditBegin);
    EXPECT_EQ(Items(), QStringList{"Power chord"});
    EXPECT_TRUE(Form->ToneLibraryChanged());
    EXPECT_TRUE(gToneLibrary->GetIsChanged());
    const auto lStored = List(tdtChord).GetCustomByIndexDynamic(0);
    EXPECT_EQ(lStored->TonesCount(), 2);
    EXPECT_EQ(lStored->ChordID(), 256);
}

TEST_F(MusicLibrary, EveryToneOfTheTrebleStaveCanBeClickedInAboveTheNoteToolbar)
{
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    Form->ItemList()->SetItemIndex(0);
    tInstStaff& lStaff = *Chords().Staff();
    (void)RenderWidget(&lStaff);  // a chord shown places the toolbar below its stave
    TestClock().RunPending();
    Form->Button_AddItemClick();
    SettleWidgets();
    SaveSnapshot(Form->grab().toImage(), "music_library_new_chord");
    QRegion lTools;
    for (const QWidget* lTool : lStaff.findChildren<tCtrlSkinBtnNoteTool*>())
        if (lTool->isVisible())
            lTools += lTool->geometry();
    ASSERT_FALSE(lTools.isEmpty());

    // A click at each height of the staff that the toolbar leaves free
    tVoiceEdit& lVoice = *Chords().VM().VoiceList().EditVoice();
    const int lX = lStaff.width() / 2;
    std::set<int> lEntered;
    for (int lY = 0; lY < lStaff.height(); lY += 2) {
        if (lTools.contains(QPoint(lX, lY)))
            continue;
        MouseMove(&lStaff, QPoint(lX, lY));
        MouseClick(&lStaff, QPoint(lX, lY));
        for (const tNotePtr& lNote : lVoice)
            lEntered.insert(lNote->AsBasicNote().Tone);
        lVoice.Clear();
    }
    for (int lTone = cTrebleStaveLowestTone; lTone <= 72; ++lTone) {
        if (tDiatonic::IsDiatonicMidiTone(lTone)) {
            EXPECT_TRUE(lEntered.contains(lTone)) << lTone;
        }
    }
}

TEST_F(MusicLibrary, ClosingDuringTheEditOfAStoredChordCancelsItAndFreesTheTabs)
{
    AddCustom(List(tdtChord), {60, 64, 67, 70}, "Seventh");
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    Chords().EditButton()->click();
    Chords().NameEdit()->setText("Changed");
    EXPECT_TRUE(Form->FormCloseQuery());
    EXPECT_EQ(Chords().EditState(), tesEditCancelled);
    EXPECT_EQ(List(tdtChord).GetCustomByIndexDynamic(0)->Name(), "Seventh");
    EXPECT_TRUE(Form->DefTypeTabs()->isEnabled());
    EXPECT_TRUE(Form->AddButton()->isEnabled());
}

TEST_F(MusicLibrary, CancelOnAnInversionShowsTheStoredBaseChordAgain)
{
    tToneDefinitionList& lInversions = List(tdtChordInversion);
    auto lStored = lInversions.NewCustomItem();
    lStored->SetAsInversion(tPredefinedTones::Chord(cMinorChordID), 1);
    Form->SelectDefTab(tToneLibraryForm::dtInversions);
    Chords().EditButton()->click();
    Chords().BaseChordBox()->SetItemIndex(0);  // the major chord
    Chords().InversionBox()->SetItemIndex(2);
    Chords().CancelButton()->click();
    EXPECT_EQ(Chords().BaseChordBox()->GetSelectedID(), cMinorChordID);
    EXPECT_EQ(NotesOf(Chords().VM()), "63 67 72");
}

// The progression page

TEST_F(MusicLibrary, AProgressionOfMoreChordsThanRowsShowsTheFirstEightAndUnknownQualitiesAsTheFirst)
{
    tToneDefinitionList& lProgressions = List(tdtChordProgression);
    auto lLong = lProgressions.NewCustomItem();
    for (int i = 0; i < 9; ++i)
        lLong->Tones.emplace_back(60 + i, tAccidentalCode::acNone, 0, static_cast<tChordQuality>(i == 1 ? 0 : 2));
    lLong->SetName("Long");
    Form->SelectDefTab(tToneLibraryForm::dtProgressions);
    Form->FillItemList(true, lLong->ChordID());
    tToneLibChordProgEditFrame& lFrame = *Form->ProgEditFrame();
    EXPECT_EQ(lFrame.ChordCount()->value(), 8);
    EXPECT_EQ(lFrame.QualityBox(0)->ItemIndex(), 1);
    EXPECT_EQ(lFrame.QualityBox(1)->ItemIndex(), 0);
    EXPECT_EQ(lFrame.StepBox(7)->ItemIndex(), 7);
}

TEST_F(MusicLibrary, AProgressionIsBuiltFromItsStepsAndNamedAfterThem)
{
    Form->SelectDefTab(tToneLibraryForm::dtProgressions);
    EXPECT_FALSE(Form->ChordListTabs()->isVisible());  // all progressions are the user's
    Form->Button_AddItemClick();
    tToneLibChordProgEditFrame& lFrame = *Form->ProgEditFrame();
    lFrame.ChordCount()->setValue(3);
    lFrame.StepBox(0)->SetItemIndex(2);   // II
    lFrame.StepBox(1)->SetItemIndex(10);  // bVII
    lFrame.StepBox(2)->SetItemIndex(7);   // V
    EXPECT_TRUE(lFrame.StepBox(2)->isVisible());
    EXPECT_FALSE(lFrame.StepBox(3)->isVisible());
    lFrame.SaveButton()->click();
    const auto lStored = List(tdtChordProgression).GetDefinedByIDDynamic(291);
    ASSERT_TRUE(lStored);
    ASSERT_EQ(lStored->TonesCount(), 3);
    EXPECT_EQ(lStored->Tones[1].Tone, 70);
    EXPECT_EQ(lStored->Tones[1].Accidental, tAccidentalCode::acFlat);
    EXPECT_EQ(lStored->Tones[2].Accidental, tAccidentalCode::acNone);
    EXPECT_FALSE(lStored->Name().isEmpty());
}

// Scores

TEST_F(MusicLibrary, AnEmptyListOfDefinitionsLeavesTheScorePageVisible)
{
    Form->SelectDefTab(tToneLibraryForm::dtScales);
    Form->ShowCustomItems(true);
    EXPECT_FALSE(Form->Detail()->isVisible());
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    EXPECT_TRUE(Form->Detail()->isVisible());
    EXPECT_TRUE(Form->ScoresFrame()->isVisible());
}

TEST_F(MusicLibrary, TheScoreListFitsANarrowWindowByNarrowingItsTitles)
{
    Scores.WriteScore(MakeTestScore(1, "Song 1"));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tListBox& lList = *Form->ScoresFrame()->ScoreList();
    for (const int lWidth : {1180, 1000, 1180}) {
        Form->resize(lWidth, 740);
        SettleWidgets();
        EXPECT_EQ(lList.horizontalScrollBar()->maximum(), 0) << lWidth;
    }
    const auto* lHeader = lList.ItemsOfType<tColumnHeaderListBoxItem>().front();
    EXPECT_EQ(lHeader->Columns().GetColumnWidthArray()[1], 300);
}

TEST_F(MusicLibrary, TheBarsIconsStandInTheMiddleOfTheirButtons)
{
    for (const auto lTab : {tToneLibraryForm::dtChords, tToneLibraryForm::dtScores}) {
        Form->SelectDefTab(lTab);
        SettleWidgets();
        for (const char* lName : {"Button_AddItem", "Button_DeleteItem", "Button_ScoreEdit", "Button_ScoreDelete",
                                  "Button_SelectAll", "Button_ImportDB"}) {
            auto* lButton = Form->findChild<tCtrlSkinBtnIcon*>(lName);
            ASSERT_NE(lButton, nullptr) << lName;
            if (!lButton->isVisible())
                continue;
            const QRect lIcon = IconBounds(*lButton);
            ASSERT_FALSE(lIcon.isEmpty()) << lName;
            EXPECT_TRUE(lButton->rect().contains(lIcon)) << lName;
            EXPECT_NEAR(lIcon.center().y(), lButton->rect().center().y(), 2) << lName;
            EXPECT_NEAR(lIcon.center().x(), lButton->rect().center().x(), 2) << lName;
        }
    }
}

TEST_F(MusicLibrary, FilteringCountsTheScoresShownAndSelectsALoneOne)
{
    for (int i = 1; i <= 3; ++i)
        Scores.WriteScore(MakeTestScore(i, QString("Song %1").arg(i)));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tToneLibraryScoresFrame& lFrame = *Form->ScoresFrame();
    EXPECT_EQ(lFrame.ScoreCount()->text(), ProgStr(str::ScoreCountAll, 3));
    EXPECT_FALSE(lFrame.ClearFilterButton()->isVisible());
    lFrame.TitleFilter()->setText("song 2");
    EXPECT_EQ(lFrame.ScoreCount()->text(), ProgStr(str::ScoreCountFiltered, 1));
    ASSERT_EQ(lFrame.SelectedScores().Count(), 1);
    EXPECT_EQ(lFrame.SelectedScores()[0]->Title(), "Song 2");
    EXPECT_TRUE(lFrame.EditButton()->isEnabled());
    EXPECT_TRUE(lFrame.ClearFilterButton()->isVisible());
}

TEST_F(MusicLibrary, AnImportedScoreIsStoredOnOkEvenUnchangedAndComesOnceFromTwoDatabaseImports)
{
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tToneLibraryScoresFrame& lFrame = *Form->ScoresFrame();
    QString lMessage;
    const QString lFile = QString(KELVORANE_TESTS_DIR) + "/screens/music_library/two_voices_with_chords.mxl";
    EXPECT_EQ(lFrame.ImportMusicXMLFile(lFile, true, lMessage, {}), tMusicXMLImportResult::xiSuccess)
        << lMessage.toStdString();
    ASSERT_NE(lFrame.ScoreEditOkButton(), nullptr);
    lFrame.ScoreEditOkButton()->click();
    ASSERT_EQ(Scores.GetTotalCount(), 1);
    const auto lScore = Scores.Scores()[0];
    EXPECT_EQ(lScore->Title(), "Two Voices With Chords");
    EXPECT_EQ(lScore->VoiceCount(), 2);
    EXPECT_TRUE(lScore->Chords());

    tSQLiteScoreLib lReopened;
    lReopened.SetPath(Scores.Path());
    EXPECT_EQ(lReopened.GetTotalCount(), 1);

    lFrame.RefreshScoreList();
    lFrame.SelectAll();
    const QString lExport = Folder.filePath("export.db");
    ASSERT_TRUE(lFrame.ExportDatabase(lExport));
    tSQLiteScoreLib lSecond;
    lSecond.SetPath(Folder.filePath("second.db"));
    EXPECT_EQ(lSecond.ImportDatabase(lExport), 1);
    EXPECT_EQ(lSecond.ImportDatabase(lExport), 0);
    EXPECT_EQ(lSecond.GetTotalCount(), 1);

    // Imported through the frame, a score brings its category into the filter
    Scores.Remove(*lScore);
    lFrame.RefreshCategories();
    const int lCategories = lFrame.CategoryFilter()->ItemCount();
    EXPECT_EQ(lFrame.ImportDatabase(lExport), 1);
    EXPECT_EQ(lFrame.CategoryFilter()->ItemCount(), lCategories + 1);
    EXPECT_EQ(lFrame.FilteredScores().Count(), 1);
}

TEST_F(MusicLibrary, CancelInTheReviewOfAnImportDiscardsTheScore)
{
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tToneLibraryScoresFrame& lFrame = *Form->ScoresFrame();
    QString lMessage;
    lFrame.ImportMusicXMLFile(QString(KELVORANE_TESTS_DIR) + "/screens/music_library/two_voices_with_chords.mxl", true,
                              lMessage, {});
    Form->FormCloseQuery();  // closing aborts the review
    EXPECT_EQ(Scores.GetTotalCount(), 0);
    EXPECT_TRUE(Form->BottomPanel()->isVisible());
}

TEST_F(MusicLibrary, AChangedCategoryIsWrittenBackAndListed)
{
    Scores.WriteScore(MakeTestScore(7, "Song"));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tToneLibraryScoresFrame& lFrame = *Form->ScoresFrame();
    lFrame.EditScore(Scores.Scores()[0]);
    lFrame.ScoreEditFrame()->CategoryBox()->setCurrentText("Hymns");
    lFrame.ScoreEditOkButton()->click();
    tSQLiteScoreLib lReopened;
    lReopened.SetPath(Scores.Path());
    EXPECT_EQ(lReopened.Scores()[0]->Category(), "Hymns");
    EXPECT_EQ(lFrame.CategoryFilter()->ItemCount(), 2);

    // Filtered by its category, the score is moved to another one: the category is gone from the box and from the
    // filter alike, so the score stays listed
    lFrame.CategoryFilter()->SetItemIndex(1);
    lFrame.EditScore(Scores.Scores()[0]);
    lFrame.ScoreEditFrame()->CategoryBox()->setCurrentText("Carols");
    lFrame.ScoreEditOkButton()->click();
    EXPECT_EQ(lFrame.CategoryFilter()->Text(), ProgStr(str::AllCategories));
    EXPECT_EQ(lFrame.ScoreCount()->text(), ProgStr(str::ScoreCountAll, 1));
}

TEST_F(MusicLibrary, TheModeBoxIsNoWiderThanItsLongestMode)
{
    Scores.WriteScore(MakeTestScore(7, "Song"));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    Form->ScoresFrame()->EditScore(Scores.Scores()[0]);
    auto* lBox = Form->ScoresFrame()->ScoreEditFrame()->findChild<tCtrlComboBox*>("Combo_Modality");
    ASSERT_NE(lBox, nullptr);
    ASSERT_EQ(lBox->ItemCount(), 7);
    // The text stands at the box's right: the longest mode fills it whole, with no empty strip left of it
    double lWidest = 0;
    for (int lIndex = 0; lIndex < lBox->ItemCount(); ++lIndex) {
        lBox->SetItemIndex(lIndex);
        lWidest = std::max(lWidest, lBox->ContentWidth());
    }
    EXPECT_NEAR(lWidest, lBox->width(), 1.0);
}

// Score references

TEST_F(MusicLibrary, AReferenceWithoutAnAskedVoiceCannotBeConfirmedAndStoredBarsStayInTheScore)
{
    Scores.WriteScore(MakeTestScore(9, "Two voices", {"C4/1 | D4/1 | E4/1 | F4/1", "C3/1 | G2/1 | C3/1 | F2/1"}));
    tLessonScoreReference lReference({.CanHaveAccompaniment = true, .RequirePitchEvaluation = true});
    lReference.ReplaceScore(Scores.Scores()[0]);
    lReference.SetPositionStart({2, 0});
    lReference.SetPositionEnd({11, 6720});  // beyond the four bars
    lReference.SetVoiceIsEvaluated(0, true);

    Form->PrepareToShowScoreLibrary(Scores, {}, lReference.Capabilities());
    tLessonScoreReference lCopy(lReference.Capabilities());
    lCopy.Assign(lReference);
    tToneLibScoreRefEditFrame& lFrame = *Form->ScoreRefFrame();
    lFrame.PrepareToShow({}, lCopy, -1, Form->OkButton());
    EXPECT_EQ(lFrame.StartBar()->Value(), 3);
    EXPECT_EQ(lFrame.EndBar()->Value(), 4);
    for (const tCtrlStepperCustom* lStepper : {lFrame.StartBar(), lFrame.EndBar()}) {
        EXPECT_EQ(lStepper->ButtonStyle(), tStepperButtonStyle::sbsPosInGroup);
        EXPECT_EQ(lStepper->BackgroundColor(), colors::cOrange);
    }
    EXPECT_TRUE(Form->OkButton()->isEnabled());
    for (const char* const lName : {"Button_Play", "Button_Rewind"}) {
        const auto* const lButton = lFrame.findChild<tCtrlSkinBtnIcon*>(lName);
        ASSERT_NE(lButton, nullptr) << lName;
        EXPECT_EQ(lButton->SkinBtnHost(), &DataModule_Styling().SkinBtnHost_ScoreRefEditor_PlayCursor) << lName;
    }

    lFrame.VoiceRoleTypeChanged(0, tToneLibScoreRefEditFrame::crNotIncluded);
    EXPECT_FALSE(Form->OkButton()->isEnabled());
    EXPECT_EQ(lFrame.GetVoiceCommentLabel(0)->text(), ProgStr(str::NoEvaluatedVoice));
    lFrame.VoiceRoleTypeChanged(1, tToneLibScoreRefEditFrame::crEvaluated);
    EXPECT_TRUE(Form->OkButton()->isEnabled());
    EXPECT_FALSE(lCopy.GetVoiceIsEvaluated(0));
    EXPECT_TRUE(lCopy.GetVoiceIsEvaluated(1));
    EXPECT_TRUE(lFrame.GetVoiceRoleTypeControl(1, tToneLibScoreRefEditFrame::crEvaluated)->Checked());
    EXPECT_TRUE(lFrame.GetVoiceRoleTypeControl(0, tToneLibScoreRefEditFrame::crNotIncluded)->Checked());
    ExpectReport("] tToneLibScoreRefEditFrame.GetVoiceRoleTypeControl: not assigned");
    EXPECT_EQ(lFrame.GetVoiceRoleTypeControl(2, tToneLibScoreRefEditFrame::crEvaluated), nullptr);
    ExpectReport("] tToneLibScoreRefEditFrame.GetVoiceCommentLabel: not assigned");
    EXPECT_EQ(lFrame.GetVoiceCommentLabel(-1), nullptr);

    lFrame.StartBar()->SetValue(4);
    EXPECT_EQ(lFrame.SelectedBarsLabel()->text(), ProgStr(str::SelectedBars, 1, 4));
    EXPECT_FALSE(lFrame.TrimEditButton()->isEnabled() && lFrame.TrimEditButton()->isVisible());
    lFrame.EndOfShow();
}

TEST_F(MusicLibrary, ABarStepperMovedPastTheOtherTakesItAlongAndTheReferenceHoldsWholeBars)
{
    Scores.WriteScore(MakeTestScore(9, "Four bars", {"C4/1 | D4/1 | E4/1 | F4/1"}));
    tLessonScoreReference lReference({.RequirePitchEvaluation = true});
    lReference.ReplaceScore(Scores.Scores()[0]);
    lReference.SetVoiceIsEvaluated(0, true);
    Form->PrepareToShowScoreLibrary(Scores, {}, lReference.Capabilities());
    tToneLibScoreRefEditFrame& lFrame = *Form->ScoreRefFrame();
    lFrame.PrepareToShow({}, lReference, -1, Form->OkButton());
    const int lBar = Scores.Scores()[0]->GetBarLength();
    struct tCase {
        bool MovesStart;
        int To;
        int Start;
        int End;
    };
    for (const tCase& lCase : {tCase{true, 2, 2, 4}, tCase{false, 3, 2, 3}, tCase{true, 4, 4, 4}, tCase{false, 1, 1, 1},
                               tCase{false, 4, 1, 4}}) {
        (lCase.MovesStart ? lFrame.StartBar() : lFrame.EndBar())->SetValue(lCase.To);
        EXPECT_EQ(lFrame.StartBar()->Value(), lCase.Start) << lCase.To;
        EXPECT_EQ(lFrame.EndBar()->Value(), lCase.End) << lCase.To;
        EXPECT_EQ(lReference.GetPositionStart(), tNotePosition(lCase.Start - 1, 0));
        EXPECT_EQ(lReference.GetPositionEnd(), tNotePosition(lCase.End - 1, lBar));
    }
    lFrame.EndOfShow();
}

TEST_F(MusicLibrary, AReferenceWhoseScoreIsMissingIsNotOpened)
{
    tLessonScoreReference lReference;
    EXPECT_FALSE(Form->ShowScoreRefEdit(lReference, -1));
}

TEST_F(MusicLibrary, AListThatOpensOnItsBuiltInTabShowsReadOnlyAfterOneOnTheOwnTab)
{
    AddCustom(List(tdtChord), {60, 64, 67, 71}, "Mine");
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    EXPECT_FALSE(Chords().EditButton()->isHidden());
    Form->SelectDefTab(tToneLibraryForm::dtInversions);
    EXPECT_EQ(Form->ChordListTabs()->currentIndex(), 0);
    EXPECT_EQ(Chords().EditState(), tesReadOnly);
    EXPECT_TRUE(Chords().EditButton()->isHidden());
    EXPECT_FALSE(Form->DeleteButton()->isEnabled());
}

TEST_F(MusicLibrary, ThePlayingBarIsMarkedOnTheScoreViewUntilThePlaybackEnds)
{
    Scores.WriteScore(MakeTestScore(5, "Song"));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    tToneLibraryScoresFrame& lFrame = *Form->ScoresFrame();
    lFrame.EditScore(Scores.Scores()[0]);
    tScorePlayback& lPlayback = lFrame.ScoreEditFrame()->Playback();
    lPlayback.PlayClick();
    ASSERT_TRUE(lPlayback.IsPlaying());
    EXPECT_TRUE(gMidiPlayer->OnPlayerNotification());
    lPlayback.PlayerNotification(2, 0);
    EXPECT_EQ(lFrame.ScoreEditFrame()->Staff()->BarPlaying(), 2);
    lPlayback.PlayerNotification(-1, cBeatFinished);
    EXPECT_FALSE(lPlayback.IsPlaying());
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification()) << "the view, which may close, hears no later playback";
    EXPECT_EQ(lFrame.ScoreEditFrame()->Staff()->BarPlaying(), -1);
    lFrame.Abortshow();
    EXPECT_EQ(Scores.Scores()[0]->Title(), "Song");
}

TEST_F(MusicLibrary, AScoreOpenedJustBeforeTheWindowClosesDoesNotOpenBehindIt)
{
    Scores.WriteScore(MakeTestScore(5, "Song"));
    const auto lRow = [this] {
        return Form->ScoresFrame()->ScoreList()->ItemsOfType<tListBoxItemScoreLibItem>().at(0);
    };
    const std::pair<const char*, std::function<void()>> lOpenings[] = {
        {"double-click", [&] { MouseDoubleClick(lRow(), QPoint(20, 10)); }},
        {"Edit", [&] {
             Form->ScoresFrame()->SetSelectedItem(lRow(), false);
             MouseClick(Form->ScoresFrame()->EditButton());
         }}};
    for (const auto& [lName, lOpen] : lOpenings) {
        SCOPED_TRACE(lName);
        Form->show();
        Form->PrepareMusicLibrary(Scores, *gToneLibrary);
        SettleWidgets();
        lOpen();
        Form->close();  // before the view, which waits for the list's own click handling, has opened
        TestClock().Advance(100);
        SettleWidgets();
        EXPECT_EQ(Form->ScoresFrame()->ScoreEditOkButton(), nullptr);
        EXPECT_FALSE(gMidiPlayer->UseEventList()) << "the player keeps the score view's way of playing";
    }
}

TEST_F(MusicLibrary, DraggedTrimMarkersMoveTheStartAndEndInsideTheirBars)
{
    Scores.WriteScore(MakeTestScore(11, "Trim"));
    tLessonScoreReference lReference({.RequirePitchEvaluation = true});
    lReference.ReplaceScore(Scores.Scores()[0]);
    lReference.SetVoiceIsEvaluated(0, true);
    QTimer::singleShot(0, Form, [&] {
        tToneLibScoreRefEditFrame& lFrame = *Form->ScoreRefFrame();
        lFrame.StartBar()->SetValue(1);
        lFrame.EndBar()->SetValue(3);
        lFrame.TrimSwitch()->SetIsChecked(true);
        lFrame.SetTrimSelectionEditMode(true);
        ASSERT_TRUE(lFrame.TrimEditButton()->isEnabled());
        SettleWidgets();
        lFrame.Staff()->PaintToOffscreenBmp();
        // The teacher drags the start marker in the first bar onto its second note
        const tVoiceStaff& lShown = *lFrame.VoiceList()[0];
        const auto lHead = [&](int aNote) {
            const tNoteLayout& lLayout = lShown[aNote]->Layout();
            return lFrame.Staff()->BitmapToClient({lLayout.XPos, lLayout.YPos}).toPoint();
        };
        MouseDrag(lFrame.Staff(), lHead(0), lHead(1));
        lFrame.SubBarPositionChanged(2, 3360);
        EXPECT_TRUE(Form->OkButton()->isEnabled());
        Form->OkButton()->click();
    });
    ASSERT_TRUE(Form->ShowScoreRefEdit(lReference, -1));
    EXPECT_EQ(lReference.GetEffectiveRange(), std::pair(tNotePosition(0, 1680), tNotePosition(2, 3360)));
    EXPECT_TRUE(lReference.GetIsSubBarActive());
}

TEST_F(MusicLibrary, ChoosingAScoreTakesTwoStepsAndGivesAReferenceOnlyOnOk)
{
    Scores.WriteScore(MakeTestScore(21, "Chosen", {"C4/1 | D4/1 | E4/1", "C3/1 | G2/1 | C3/1"}));
    const tScoreRefCapabilities lCapabilities{.CanHaveAccompaniment = true, .RequirePitchEvaluation = true};
    for (const bool lConfirm : {false, true}) {
        QTimer::singleShot(0, Form, [&] {
            EXPECT_TRUE(Form->NextButton()->isEnabled());  // the only score is selected at once
            SettleWidgets();
            SaveSnapshot(Form->grab().toImage(), "music_library_score_choice");
            Form->NextButton()->click();
            EXPECT_TRUE(Form->ScoreRefFrame()->isVisible());
            EXPECT_TRUE(Form->OkButton()->isEnabled());
            SettleWidgets();
            SaveSnapshot(Form->grab().toImage(), "music_library_score_reference");
            (lConfirm ? Form->OkButton() : Form->CancelButton())->click();
        });
        const auto lReference = Form->ChooseScoreReference(Scores, lCapabilities);
        ASSERT_EQ(lReference != nullptr, lConfirm);
        if (lReference) {
            EXPECT_EQ(lReference->ScoreID(), 21U);
            EXPECT_TRUE(lReference->GetVoiceIsEvaluated(0));
            EXPECT_TRUE(lReference->GetVoiceIsAccompanying(1));
        }
    }
}

TEST_F(MusicLibrary, AnEditedReferenceChangesOnlyOnOk)
{
    Scores.WriteScore(MakeTestScore(22, "Edited", {"C4/1 | D4/1 | E4/1", "C3/1 | G2/1 | C3/1"}));
    const auto lReference = tLessonScoreReference::CreateFromScore(
        Scores.Scores()[0], {.CanHaveAccompaniment = true, .RequirePitchEvaluation = true});
    for (const bool lConfirm : {false, true}) {
        QTimer::singleShot(0, Form, [&] {
            EXPECT_TRUE(Form->CancelButton()->isVisible());
            Form->ScoreRefFrame()->VoiceRoleTypeChanged(1, tToneLibScoreRefEditFrame::crEvaluated);
            (lConfirm ? Form->OkButton() : Form->CancelButton())->click();
        });
        EXPECT_EQ(Form->ShowScoreRefEdit(*lReference, -1), lConfirm);
        EXPECT_EQ(lReference->GetVoiceIsEvaluated(1), lConfirm);
    }
}

TEST_F(MusicLibrary, ABuiltInInversionShowsItsOwnTones)
{
    Form->SelectDefTab(tToneLibraryForm::dtInversions);
    tToneDefinitionList& lInversions = List(tdtChordInversion);
    for (int lIndex : {1, 4, 12}) {
        Form->ItemList()->SetItemIndex(lIndex);
        const auto lShown = lInversions.GetDefinedByIDDynamic(Form->ItemList()->Item(lIndex)->Tag());
        QStringList lTones;
        for (const tBasicNote& lTone : lShown->Tones)
            lTones << QString::number(lTone.Tone);
        EXPECT_EQ(NotesOf(Chords().VM()), lTones.join(' ')) << lShown->Name().toStdString();
        EXPECT_EQ(Chords().NameLabel()->text(), lShown->NamePlainText());
    }
}

TEST_F(MusicLibrary, EscapeGoesThroughTheCloseChecksAndEnterClosesNothing)
{
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    EXPECT_TRUE(Views.contains("+wsMusicLibChord")) << Views.join(' ').toStdString();
    Form->Button_AddItemClick();
    Chords().VM().VoiceList().EditVoice()->AddBasicNote(tBasicNote(60));
    QTest::keyClick(Chords().NameEdit(), Qt::Key_Return);
    QTest::keyClick(Chords().NameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible());  // a chord with notes needs its name first
    EXPECT_TRUE(Chords().RedArrow()->isVisible());

    Chords().NameEdit()->setText("Single");
    QTest::keyClick(Chords().NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    ASSERT_EQ(List(tdtChord).GetCustomCount(), 1);
    EXPECT_EQ(List(tdtChord).GetCustomByIndexDynamic(0)->Name(), "Single");
    EXPECT_TRUE(Views.contains("-wsMusicLibrary"));
}

TEST_F(MusicLibrary, ManyRejectedFilesAreListedFiveAtMostAndTheGoodOneIsStored)
{
    QStringList lFiles;
    for (int i = 1; i <= 6; ++i) {
        lFiles << Folder.filePath(QString("broken%1.xml").arg(i));
        QFile lFile(lFiles.last());
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write("<score-partwise><part");
    }
    lFiles.insert(3, QString(KELVORANE_TESTS_DIR) + "/screens/music_library/two_voices_with_chords.mxl");
    ExpectReport(ProgStr(str::ImportRejected));
    Form->SelectDefTab(tToneLibraryForm::dtScores);
    EXPECT_FALSE(Form->ScoresFrame()->ImportMusicXMLFiles(lFiles));
    EXPECT_EQ(Scores.GetTotalCount(), 1);
    const QString lShown = Reports().back().Text;
    EXPECT_TRUE(lShown.contains("broken5.xml"));
    EXPECT_FALSE(lShown.contains("broken6.xml"));
    EXPECT_TRUE(lShown.endsWith("..."));  // no help address is set
}

TEST_F(MusicLibrary, ADeletedDefinitionStaysHiddenAndKeepsItsID)
{
    Form->SelectDefTab(tToneLibraryForm::dtChords);
    Form->Button_AddItemClick();
    Chords().NameEdit()->setText("First");
    Chords().VM().VoiceList().EditVoice()->AddBasicNote(tBasicNote(60));
    Chords().SaveButton()->click();
    TestDialogs().Answers = {tModalResult::mrCancel, tModalResult::mrOk};
    EXPECT_FALSE(Form->Button_DeleteItemClick());
    EXPECT_EQ(Items(), QStringList{"First"});
    EXPECT_TRUE(Form->Button_DeleteItemClick());
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_TRUE(List(tdtChord).GetDefinedByIDDynamic(256)->IsTemporary());
    Form->Button_AddItemClick();
    EXPECT_EQ(Chords().VM().CurrentToneDefinition()->ChordID(), 257);
}
