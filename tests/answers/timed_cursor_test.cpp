#include "answers/managers/mngr_timed_cursor.h"
#include "manager_fixture.h"
#include "music/voices/voice_edit_rhythm.h"

#include <random>

namespace {

class TimedCursor : public tEditFixture<tMngrTimedCursor> {
protected:
    /// A dictation with rhythm, in which these notes are written already.
    void AskRhythm(const QString& aNotes = {}, int aBars = 1, tClefType aClef = tClefType::ctG,
                   tTimeSignatureIndex aMeter = tTimeSignatureIndex::ts4_4)
    {
        const auto lVoice = std::make_shared<tVoiceEditRhythm>(tVoiceRole::vrAnswer);
        Voices->TimeSignature().SetTimeSignatureIndex(aMeter);
        SetMeter(*lVoice, aMeter);
        lVoice->SetBarCountFixed(aBars);
        const tNoteList lNotes = ParseNotes(aNotes);
        const tNoteList lWritten = lNotes.DeepCopy();
        for (int lIndex = 0; const tNotePtr& lNote : lWritten)
            lVoice->InsertNoteAtCursor({lIndex++}, lNote);
        for (std::size_t lIndex = 1; lIndex < lNotes.size(); ++lIndex)
            lWritten[lIndex]->SetTiedNotePrev(lNotes[lIndex]->IsTied() ? lWritten[lIndex - 1] : nullptr);
        lVoice->SetInputCursor(0, false);
        lVoice->SetSelectedItemEnabled(true);
        AskDictation(lVoice, aClef);
        if (!Toolbar[nteQuarter].Checked)
            Toolbar.Execute(nteQuarter);
    }

    /// A dictation of tones without rhythm.
    void AskTones(const QString& aNotes = {})
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        AskDictation(MakeVoice<tVoiceEdit>(aNotes, tTimeSignatureIndex::tsNoTime, tVoiceRole::vrAnswer));
        Voice->SetInputCursor(Voice->Count(), true);
    }

    void AskDictation(const tVoiceEditPtr& aVoice, tClefType aClef = tClefType::ctG)
    {
        aVoice->SetNewNotationInputMode(true);
        aVoice->SetInputCursorVisible(aClef == tClefType::ctG);
        Voices->SetNewVoiceListMode(true);
        Ask(aVoice, aClef);
    }

    void EditAtRandom(std::mt19937& aRandom);
};

TEST_F(TimedCursor, PressSlideAndReleaseWriteOneNoteSoundEachToneAndShowElsewhere)
{
    AskRhythm();
    ASSERT_TRUE(Toolbar.AllowAdvancedNoteTypes() && Toolbar[nteTied].Visible);
    Guitar.Received.clear();
    Piano.Press(60);
    Piano.SetHoverMidiTone(62);
    EXPECT_EQ(Answer(), "D4/4 _ _ _");
    Piano.SetHoverMidiTone(64);
    EXPECT_FALSE(Manager.DoUndo());
    Piano.Release();

    EXPECT_EQ(Answer(), "E4/4 _ _ _");
    EXPECT_NE(Voice->First(), Manager.HoverTone());
    EXPECT_FALSE(Voice->First()->Option(tNoteOption::opDragNote));
    EXPECT_EQ(Voice->SelectedItemIndex(), 1);
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector{60, 62, 64}));
    EXPECT_EQ(Guitar.Received.Count(ieToneEnter), 3);
    EXPECT_EQ(Guitar.Received.Last(ieSelectedAdd).Tone, 64);
    EXPECT_EQ(HeardCount(meVoiceChanged), 1);

    EXPECT_TRUE(Manager.DoUndo());
    EXPECT_EQ(Answer(), "_/4 _ _ _");
    EXPECT_EQ(Voice->SelectedItemIndex(), 0);
    EXPECT_FALSE(Manager.DoUndo());
}

TEST_F(TimedCursor, RestsAndTiesAreOfferedOnlyForARhythm)
{
    AskTones("C4 E4");
    EXPECT_FALSE(Toolbar.AllowAdvancedNoteTypes());
    EXPECT_FALSE(Toolbar[nteTied].Visible);
    EXPECT_FALSE(Toolbar[nteRestQuarter].Visible);
}

TEST_F(TimedCursor, ADragThatEntersNothingLeavesTheVoiceAsItWas)
{
    const QString lStart = "C4/4~ C4~ C4 G4";
    AskRhythm(lStart);
    const std::pair<const char*, std::function<void()>> cEndings[] = {
        {"tone stop", [&] { Piano.PostInstEvent(ieToneStop); }},
        {"forced", [&] { Manager.ForceEndDrag(false); }},
        {"read-only", [&] { Manager.SetReadOnly(true), Piano.Release(), Manager.SetReadOnly(false); }},
        {"unregistered", [&] { Piano.SetInstrumentManager(nullptr), Piano.SetInstrumentManager(&Manager); }},
        {"another exercise", [&] { Register(Voices), Piano.Release(); }}};
    for (const bool lUndo : {true, false}) {
        for (const auto& [lName, lEnd] : cEndings) {
            Voice->AllowedTools().Undo = lUndo;
            Toolbar.SetSelectedNoteValue(tNoteValue::nvQuarter);
            Staff.SelectNote(1);
            Piano.Press(62);
            Piano.SetHoverMidiTone(65);
            EXPECT_EQ(Answer(), "F4/4~ F4~ F4 G4") << lName;
            lEnd();
            EXPECT_EQ(Answer(), lStart) << lName;
            EXPECT_EQ(Manager.MouseDownLocker(), nullptr) << lName;
            EXPECT_EQ(Midi.Ports.SoundingCount(), 0) << lName;
            EXPECT_FALSE(Manager.DoUndo()) << lName;
            Piano.SetHoverMidiTone(cNoTone);
        }
    }

    Toolbar.SetSelectedNoteValue(tNoteValue::nvHalf);
    Piano.Click(60);
    EXPECT_EQ(Answer(), lStart) << "the tone of the selected note only toggles";
    EXPECT_EQ(HeardCount(meVoiceChanged), 0);
}

TEST_F(TimedCursor, AReleaseOutsideTheInstrumentOrAForcedOneStillWrites)
{
    AskRhythm();
    Piano.Press(60);
    Piano.SetHoverMidiTone(cNoTone);
    EXPECT_EQ(Manager.DragState(), dsDragOut);
    Piano.Release();
    Guitar.Press(62);
    Manager.ForceEndDrag(true);
    Guitar.Release();
    EXPECT_EQ(Answer(), "C4/4 D4 _ _");
}

TEST_F(TimedCursor, TiedNotesFollowADragAndAnOctaveKeyAndComeBackInOneStep)
{
    AskRhythm("C4/4~ C4~ C4 G4");
    Staff.PressNote(1, 60);
    Staff.SetHoverMidiTone(64);
    Staff.PostInstEvent(ieCursorAccidentalChanged, tAccidental(tAccidentalUse::auCursor, tAccidentalCode::acFlat));
    EXPECT_EQ(Answer(), "Eb4/4~ Eb4~ Eb4 G4");
    Staff.Release();
    EXPECT_EQ(Manager.CursorAccidental().Code(), tAccidentalCode::acNone);

    for (int lPress = 0; lPress < 5; ++lPress)
        EXPECT_TRUE(CtrlKey(Qt::Key_Up));
    EXPECT_EQ(Answer(), "Eb7/4~ Eb7~ Eb7 G4");
    for (int lStep = 0; lStep < 3; ++lStep)
        Manager.DoUndo();
    EXPECT_EQ(Answer(), "Eb4/4~ Eb4~ Eb4 G4");
    Manager.DoUndo();
    EXPECT_EQ(Answer(), "C4/4~ C4~ C4 G4");
}

TEST_F(TimedCursor, ToolsChosenDuringADragNeitherTangleNorBreakTheBar)
{
    AskRhythm("C4/4 D4 E4 F4");
    Piano.Press(67);
    CtrlKey(Qt::Key_Minus);
    Piano.SetHoverMidiTone(69);
    CtrlKey(Qt::Key_Minus);
    CtrlKey(Qt::Key_5);
    EXPECT_EQ(Answer(), "A4/2 E4/4 F4");
    CtrlKey(Qt::Key_3);
    Piano.Release();
    EXPECT_EQ(Answer(), "A4/8 _ D4/4 E4 F4");
}

TEST_F(TimedCursor, PitchOnlyEntryKeepsTheRhythm)
{
    AskRhythm("C4/4. D4/8 r/2");
    Toolbar.Execute(nteQuarter);
    EXPECT_EQ(Staff.Received.Last(ieNoteToolbarChanged).Data.As<tToolbarInfo>()->Note->NoteValue(),
              tNoteValue::nvNotSet);
    Staff.ClickNote(1, 65);
    Staff.ClickNote(2, 65);
    Staff.SelectNote(0);
    Piano.Click(67);
    EXPECT_EQ(Answer(), "G4/4. F4/8 r/2");
}

TEST_F(TimedCursor, TheStaffGivesStepsAndTheKeysGiveSoundingTones)
{
    AskTones();
    Voices->Key().SetSignature(1);
    const std::tuple<tRecordingInstrument*, int, std::optional<tNoteToolElement>, const char*> cCases[] = {
        {&Staff, 65, {}, "F#4"},         {&Staff, 65, nteNatural, "F4"},     {&Staff, 64, nteSharp, "E#4"},
        {&Piano, 64, nteSharp, "E4"},    {&Piano, 61, nteFlat, "Db4"},       {&Piano, 61, nteSharp, "C#4"},
        {&Piano, 66, nteNatural, "F#4"}, {&Staff, 71, nteDoubleFlat, "Bbb4"}};
    for (const auto& [lInstrument, lTone, lTool, lWritten] : cCases) {
        if (lTool)
            Toolbar.Execute(*lTool);
        lInstrument->Click(lTone);
        EXPECT_EQ(ToneText(*Voice->Last()), lWritten);
    }
    EXPECT_EQ(Voice->Count(), std::ssize(cCases));
}

TEST_F(TimedCursor, TheStaffNeedsASecondClickToWriteIntoAGap)
{
    AskTones("C4 G4");
    Staff.SelectNote(1, true);
    Staff.Click(64);
    EXPECT_EQ(Answer(), "C4 G4");
    Staff.SelectNote(1, true);
    Staff.Click(64);
    Staff.SelectNote(1, true);
    Piano.Click(62);
    EXPECT_EQ(Answer(), "C4 D4 E4 G4");
}

TEST_F(TimedCursor, EraserAndTieMarkAndChangeOnlyTheNotesThatTheyCanTake)
{
    AskRhythm("A4/4! C4 C4 D4");
    const auto lMarkedAfterHover = [this](int aIndex) {
        Staff.PostInstEvent(ieMouseMoveOnNote, (*Voice)[aIndex]);
        const auto lMarked =
            std::ranges::find_if(*Voice, [](const tNotePtr& aNote) { return aNote->Option(tNoteOption::opHovered); });
        return lMarked == Voice->end() ? -1 : Voice->IndexOf(*lMarked);
    };
    Toolbar.Execute(nteTied);
    EXPECT_EQ(lMarkedAfterHover(1), 1);
    EXPECT_EQ(lMarkedAfterHover(2), -1);
    Staff.ClickNote(1, 60);
    Staff.ClickNote(2, 60);
    EXPECT_EQ(Answer(), "A4/4! C4~ C4 D4");

    Manager.ResetNotetoolbarSettings();
    EXPECT_FALSE(Staff.Received.Last(ieNoteToolbarChanged).Data.As<tToolbarInfo>()->Note->IsTied());
    Toolbar.Execute(nteEraser);
    EXPECT_EQ(lMarkedAfterHover(3), 3);
    EXPECT_EQ(lMarkedAfterHover(0), -1);
    Staff.ClickNote(0, 69);
    Staff.ClickNote(2, 60);
    EXPECT_EQ(Answer(), "A4/4! C4 _ D4");
    EXPECT_TRUE(Midi.Ports.StruckTones().empty());

    lMarkedAfterHover(3);
    Manager.CheckAndClearEditVoice();
    EXPECT_EQ(lMarkedAfterHover(0), -1);
}

TEST_F(TimedCursor, ClapsAndRestsAreWrittenAtOnce)
{
    AskRhythm({}, 1, tClefType::ctPercussionLine);
    Staff.PressNote(0, cPercussiveTone);
    EXPECT_EQ(HeardCount(meVoiceChanged), 1);
    Staff.Release();
    Toolbar.Execute(nteRestEighth);
    Staff.ClickNote(1, cPercussiveTone);
    EXPECT_EQ(Answer(), "x/4 r/8 _ _/4 _");
}

TEST_F(TimedCursor, ClearStaffEmptiesAllAnswerVoicesInOneStep)
{
    const auto lOther = MakeVoice<tVoiceEdit>("E4/2~ E4", tTimeSignatureIndex::ts4_4, tVoiceRole::vrAnswer);
    Voices->Add(lOther);
    AskRhythm("A4/4! C4~ C4");
    Toolbar.Execute(nteClearStaff);
    EXPECT_EQ(Answer() + " / " + VoiceText(*lOther), "A4/4! _ _ _ / ");
    Manager.DoUndo();
    EXPECT_EQ(Answer() + " / " + VoiceText(*lOther), "A4/4! C4~ C4 _ / E4/2~ E4");
}

void TimedCursor::EditAtRandom(std::mt19937& aRandom)
{
    const auto lPick = [&](int aCount) { return static_cast<int>(aRandom() % aCount); };
    const auto lWith = [&](tNoteToolElement aTool) {
        Toolbar.Execute(aTool);
        Staff.ClickNote(lPick(Voice->Count()), 60);
        Toolbar.Execute(aTool);
    };
    const int lTone = lPick(3) ? 60 : 64;
    switch (lPick(12)) {
    case 0: Toolbar.Execute(static_cast<tNoteToolElement>(Ord(nteHalf) + lPick(4))); break;
    case 1: lWith(std::array{nteDotted, nteTriplet, nteQuintuplet, nteRestNoteToggle}[lPick(4)]); break;
    case 2: lWith(nteEraser); break;
    case 3:
    case 4: lWith(nteTied); break;
    case 5: lPick(8) ? CtrlKey(lPick(2) ? Qt::Key_Up : Qt::Key_Down) : Toolbar.Execute(nteClearStaff); break;
    case 6: {
        const QString lBefore = Answer();
        Staff.PressNote(lPick(Voice->Count()), lTone);
        Staff.SetHoverMidiTone(67);
        Toolbar.RotateSelection();
        Manager.ForceEndDrag(false);
        Staff.Release();
        Staff.SetHoverMidiTone(cNoTone);
        ASSERT_EQ(Answer(), lBefore);
        break;
    }
    case 7:
    case 8: Staff.ClickNote(lPick(Voice->Count()), lTone); break;
    default: Piano.Click(lTone);
    }
}

TEST_F(TimedCursor, RandomEditsAreUndoneStateForState)
{
    AskRhythm("C4/4~ C4 C4/8~ C4 C4/4~ C4/2", 2);
    Manager.SetPlayTones(false);
    std::mt19937 lRandom(7);
    for (int lRun = 0; lRun < 40; ++lRun) {
        QStringList lStates{Answer()};
        for (int lEdit = 0; lEdit < tMngrEditVoice::cUndoDepth; ++lEdit) {
            ASSERT_NO_FATAL_FAILURE(EditAtRandom(lRandom));
            ASSERT_EQ(Voice->Length(), 2 * cTicksPerWhole) << Answer().toStdString();
            if (Answer() != lStates.last())
                lStates << Answer();
        }
        ASSERT_GT(lStates.size(), 10);
        // A note that was written over its equal makes a step that shows no change.
        while (Manager.DoUndo()) {
            if (Answer() != lStates.last())
                lStates.removeLast();
            ASSERT_EQ(Answer(), lStates.value(lStates.size() - 1));
        }
        ASSERT_EQ(lStates.size(), 1);
    }
}

TEST_F(TimedCursor, OnlyTheLastHundredStepsAreKept)
{
    AskTones();
    for (int lNote = 0; lNote < tMngrEditVoice::cUndoDepth + 2; ++lNote)
        Piano.Click(60);
    while (Manager.DoUndo()) {
    }
    EXPECT_EQ(Voice->Count(), 2);
}

TEST_F(TimedCursor, ASungToneCountsOnlyWhenItIsHeldForTheInsertTime)
{
    AskRhythm("G4/4~ G4");
    std::vector<bool> lSounding;
    Microphone.SetOnPitchSounding([&](bool aValue) { lSounding.push_back(aValue); });
    Microphone.SetInsertTime(450);
    EXPECT_EQ(Microphone.InsertTime(), 450);
    Sing(60, 1000);
    Manager.SetAudioRecordingEnabled(true);
    Sing(31, 1000);
    EXPECT_TRUE(lSounding.empty());

    Sing(60, 400);
    Sing(62, 480);
    EXPECT_EQ(Answer(), "D4/4~ D4 _ _");
    Sing(0, 1000);
    EXPECT_EQ(Answer(), "G4/4~ G4 _ _");
    EXPECT_FALSE(Manager.DoUndo());
    EXPECT_EQ(HeardCount(meVoiceChanged), 0);

    Sing(64, 500);
    Sing(0, 100);
    EXPECT_EQ(Answer(), "E4/4~ E4 _ _");
    EXPECT_EQ(lSounding, (std::vector{true, false, true, false}));
    EXPECT_EQ(HeardCount(meDragStart), 2);
    EXPECT_EQ(HeardCount(meDragStop), 2);
    EXPECT_TRUE(Midi.Ports.StruckTones().empty());
}

TEST_F(TimedCursor, WithOneNoteInputAllHeldKeysAreOneDraggedTone)
{
    AskRhythm();
    for (const int lTone : {60, 67, 64})
        KeyDown(lTone);
    KeyUp(64);
    EXPECT_EQ(Answer(), "G4/4 _ _ _");
    KeyUp(60);
    KeyUp(67);

    KeyDown(62);
    TestClock().Advance(1999);
    EXPECT_EQ(HeardCount(meVoiceChanged), 1);
    TestClock().Advance(1);
    EXPECT_EQ(HeardCount(meVoiceChanged), 2);
    KeyUp(62);

    Keyboard.MidiInData({tMidiCommand::mcControlChange, 0, 64, 127});
    Keyboard.SetEnabled(false);
    PlayKeys({72});
    EXPECT_EQ(Answer(), "G4/4 D4 _ _");
}

TEST_F(TimedCursor, TheKeyboardTestPressesMiddleCOrAChordOnItAsOneTone)
{
    AskRhythm();
    Keyboard.SetOneNoteInput(false);
    Keyboard.Test(false, true);
    EXPECT_TRUE(Keyboard.OneNoteInput());
    EXPECT_EQ(gMidiDevices->Input().MidiNotesOn(), (std::vector{60, 63, 66, 70}));
    Keyboard.Test(false, false);
    EXPECT_TRUE(gMidiDevices->Input().MidiNotesOn().empty());
    Keyboard.Test(true, false);
    EXPECT_EQ(gMidiDevices->Input().MidiNotesOn(), std::vector{60});
    Keyboard.Test(false, false);
    EXPECT_TRUE(gMidiDevices->Input().MidiNotesOn().empty());
    EXPECT_EQ(Answer(), "C4/4 _ _ _");
}

TEST_F(TimedCursor, KeysAndIntervalsMakeNoUndoStepAndEndTheOlderOnes)
{
    AskRhythm();
    Keyboard.SetOneNoteInput(false);
    Piano.Click(60);
    PlayKeys({62, 64});
    EXPECT_EQ(Answer(), "C4/4 D4 E4 _");
    EXPECT_FALSE(Manager.DoUndo());

    Piano.Click(65);
    Toolbar.Execute(nteFlat);
    Manager.AddInterval(-1);
    EXPECT_EQ(Answer(), "C4/4 D4 E4 Bb3");
    EXPECT_FALSE(Manager.DoUndo());
    Manager.AddInterval(-1);
    EXPECT_EQ(Answer(), "C4/4 D4 E4 _");
}

TEST_F(TimedCursor, AMouseThatRestedOnAKeyStillWritesThatKey)
{
    AskRhythm();
    Piano.SetHoverMidiTone(60);
    PlayKeys({67});
    Piano.Click(60);
    EXPECT_EQ(Answer(), "G4/4 C4 _ _");
}

TEST_F(TimedCursor, AMouseThatCameOntoTheStaffBeforeTheQuestionCanWrite)
{
    AskRhythm();
    Manager.SetReadOnly(true);
    Staff.SetHoverMidiTone(64);
    Manager.SetReadOnly(false);
    Staff.ClickNote(1, 64);
    EXPECT_EQ(Answer(), "_/4 E4 _ _");
}

TEST_F(TimedCursor, AStopSilencesItsToneWhateverHasChanged)
{
    AskRhythm();
    Toolbar.Execute(nteRestQuarter);
    Piano.Press(60);
    Piano.SetHoverMidiTone(62);
    Manager.SetPlayTones(false);
    Piano.Release();
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector{60, 62}));
    EXPECT_EQ(Answer(), "_/4 _ _ _");
}

TEST_F(TimedCursor, TheToolbarFollowsTheQuestion)
{
    AskRhythm({}, 1, tClefType::ctG, tTimeSignatureIndex::ts3_8);
    Toolbar.Execute(nteEighth);
    Manager.ResetNotetoolbarSettings();
    EXPECT_EQ(Manager.HoverTone()->NoteValue(), tNoteValue::nvQuarter);
    Manager.ResetNotetoolbarSettings(ParseNote("r/8."));
    EXPECT_TRUE(Toolbar[nteRestEighth].Checked && Toolbar[nteDotted].Checked && Manager.HoverTone()->IsARest());

    Manager.SetReadOnly(true);
    EXPECT_TRUE(Toolbar.VisibleNoteTools().IsEmpty());
    EXPECT_TRUE(Manager.MultipleChoiceEvaluateEvents().IsEmpty());
    Manager.SetIsAnswered(true);
    Manager.ResetNotetoolbarSettings();
    EXPECT_EQ(Toolbar.VisibleNoteTools(), (tNoteToolElementSet{ntePlayCursorSet, ntePlayCursorRewind}));
}

TEST_F(TimedCursor, OneToolbarServesSeveralManagersAndMayOutliveThem)
{
    AskRhythm();
    {
        tMngrTimedCursor lOther;
        lOther.SetVMNoteToolbar(&Toolbar);
        Toolbar.Execute(nteWhole);
    }
    Toolbar.Execute(nteClearStaff);
    Manager.SetVMNoteToolbar(&Toolbar);
    Manager.ResetNotetoolbarSettings();
    Piano.Click(60);
    EXPECT_EQ(Answer(), "C4");

    Manager.SetVMNoteToolbar(std::make_unique<tVMNoteToolbar>().get());
    EXPECT_EQ(Manager.VMNoteToolbar(), nullptr);
}

TEST_F(TimedCursor, AfterTheAnswerTheArrowKeysWalkAndPlayBothVoices)
{
    const auto lQuestion = MakeVoice("G4/2 A4/4 B4", tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion);
    lQuestion->SetSelectedItemEnabled(true);
    AskRhythm("C4/4 D4 E4 F4");
    Voices->Add(lQuestion);
    Voice->SetRelatedVoices(lQuestion);
    Manager.SetIsAnswered(true);
    Manager.SetReadOnly(true);

    const std::pair<Qt::Key, const char*> cSteps[] = {
        {Qt::Key_Right, "D4"}, {Qt::Key_Right, "E4, A4"}, {Qt::Key_Down, "E4, A4"}, {Qt::Key_Left, "C4, G4"}};
    for (const auto& [lKey, lShown] : cSteps) {
        CtrlKey(lKey);
        Midi.PlayToEnd();
        QStringList lTones;
        for (const tNotePtr& lNote : *Voices->LimitedVoice())
            lTones << ToneText(*lNote);
        EXPECT_EQ(lTones.join(", "), lShown);
    }
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector{62, 64, 69, 67}));

    Manager.UnregisterExercise(this);
    EXPECT_EQ(Voices->LimitedVoice(), nullptr);
}

}  // namespace
