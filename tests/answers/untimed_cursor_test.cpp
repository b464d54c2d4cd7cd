#include "answers/managers/mngr_untimed_cursor.h"
#include "manager_fixture.h"

namespace {

class UntimedCursor : public tEditFixture<tMngrUntimedCursor> {
protected:
    UntimedCursor()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        Ask(std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer));
        Voice->SetSorted(true);
    }

    void Pluck(int aTone, int aString)
    {
        const auto lNote = std::make_shared<tNote>(aTone, tAccidentalCode::acNone, aString);
        for (const tInstEvent lEvent : {ieInstrumentEnter, ieToneEnter, ieMouseDown, ieMouseUp, ieInstrumentLeave})
            Guitar.PostInstEvent(lEvent, lNote);
    }

    std::multiset<int> Strings() const
    {
        std::multiset<int> lStrings;
        for (const tNotePtr& lNote : *Voice)
            lStrings.insert(lNote->OnString());
        return lStrings;
    }
};

TEST_F(UntimedCursor, OnlyAPlainPressOnKeysTakesAToneAwayAgain)
{
    for (const int lTone : {67, 60, 64, 67})
        Piano.Click(lTone);
    EXPECT_EQ(Answer(), "C4 E4");

    Staff.Click(60);
    Piano.Press(62);
    Piano.SetHoverMidiTone(64);
    Piano.Release();
    Piano.SetHoverMidiTone(72);
    Piano.PostInstEvent(ieTonePlay, Piano.InstrumentsHoverTone());
    Piano.PostInstEvent(ieToneStop, Piano.InstrumentsHoverTone());
    Manager.SetReadOnly(true);
    Piano.Click(60);
    EXPECT_EQ(Answer(), "C4 E4");
}

TEST_F(UntimedCursor, AToneThatSlidPastOthersIsSortedInAndUndone)
{
    Piano.Click(64);
    Piano.Press(60);
    Piano.SetHoverMidiTone(67);
    Piano.Release();
    EXPECT_EQ(Answer(), "E4 G4");
    Manager.DoUndo();
    EXPECT_EQ(Answer(), "E4");
}

TEST_F(UntimedCursor, AGivenToneStaysAndAFullVoiceTakesNoMore)
{
    Voice->SetSorted(false);
    Voice->SetMaxTones(2);
    WriteNotes(*Voice, "G4!");
    for (const int lTone : {67, 60, 72})
        Piano.Click(lTone);
    EXPECT_EQ(Answer(), "G4! C4");
}

TEST_F(UntimedCursor, AnIntervalMayBeAUnison)
{
    Manager.SetToneInsertion(tToneInsertion::tiToggleTwo);
    for (const char* lAnswer : {"C4", "C4 C4", ""}) {
        Piano.Click(60);
        EXPECT_EQ(Answer(), lAnswer);
    }

    Voice->SetSortDescending(true);
    Manager.AddInterval(4);
    for (const char* lAnswer : {"G4 E4", "G4 E4 E4", "G4"}) {
        Manager.AddInterval(2);
        EXPECT_EQ(Answer(), lAnswer);
    }
}

TEST_F(UntimedCursor, TheGuitarMovesAToneToAnotherString)
{
    Pluck(64, 0);
    Piano.Received.clear();
    Pluck(64, 1);
    EXPECT_EQ(Strings(), std::multiset{1});
    EXPECT_EQ(Piano.Received.Count(ieSelectedAdd), 1);
    Manager.DoUndo();
    EXPECT_EQ(Strings(), std::multiset{0});

    Manager.SetToneInsertion(tToneInsertion::tiToggleTwo);
    Voice->SetMaxTones(2);
    Pluck(64, 2);
    Pluck(64, 3);
    EXPECT_EQ(Strings(), (std::multiset{2, 3}));
    Pluck(64, 2);
    EXPECT_EQ(Strings(), std::multiset{3});
}

TEST_F(UntimedCursor, MidiKeysAddSingleTonesOrWriteAWholeChord)
{
    ASSERT_TRUE(Keyboard.OneNoteInput()) << "the keyboard plays one voice unless told otherwise";
    PlayKeys({60});
    PlayKeys({62, 64});
    PlayKeys({60});
    EXPECT_EQ(Answer(), "C4 E4");

    Keyboard.SetOneNoteInput(false);
    PlayKeys({69, 62, 65});
    EXPECT_EQ(Answer(), "D4 F4 A4");
}

TEST_F(UntimedCursor, AChordOfKeysKeepsTheGivenToneWhetherOrNotItIsPlayed)
{
    Keyboard.SetOneNoteInput(false);
    const struct {
        std::vector<int> Keys;
        const char* Answer;
    } cCases[] = {
        {{64}, "C4! E4"}, {{60, 64}, "C4! E4"}, {{64, 60}, "C4! E4"}, {{60}, "C4! C4"}, {{62, 60, 67}, "C4! D4 G4"},
    };
    for (const auto& lCase : cCases) {
        Voice->Clear();
        WriteNotes(*Voice, "C4!");
        Voice->SetInputCursor(1, true);
        PlayKeys(lCase.Keys);
        EXPECT_EQ(Answer(), lCase.Answer) << lCase.Keys.size();
    }

    // The given tone at the top of a chord does not stop the keys below it.
    Voice->Clear();
    WriteNotes(*Voice, "G4!");
    Voice->SetInputCursor(1, true);
    PlayKeys({60, 64});
    EXPECT_EQ(Answer(), "C4 E4 G4!");
}

TEST_F(UntimedCursor, ASungToneIsAddedOnlyWhenHeld)
{
    Manager.SetAudioRecordingEnabled(true);
    Sing(60, 2000);
    Sing(64, 1900);
    Sing(0, 100);
    Sing(67, 500);
    Manager.SetAudioRecordingEnabled(false);
    Sing(67, 2000);
    EXPECT_EQ(Answer(), "C4");
}

TEST_F(UntimedCursor, AToneSungAsTheMicrophoneBeginsToListenIsNoAnswerButTheNextOneIs)
{
    Manager.SetAudioRecordingEnabled(true);
    Microphone.AwaitSilence();
    Sing(57, 2500);
    Sing(60, 2500);  // a slide is still the same tone
    EXPECT_FALSE(Microphone.NoteIsDown());
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(HeardCount(meDragStart), 0);

    Sing(0, 100);
    Sing(64, 2000);
    EXPECT_EQ(Answer(), "E4");
}

TEST_F(UntimedCursor, AnAnswerButtonReplacesTheAnswerBeforeItIsEvaluated)
{
    Piano.Click(71);
    Heard.clear();
    const auto lOption = std::make_shared<tMultipleChoiceOption>();
    lOption->Elements = {tBasicNote(67), tBasicNote(63, tAccidentalCode::acFlat), tBasicNote(60)};
    Voice->SetSorted(false);
    Buttons.PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
    EXPECT_EQ(Answer(), "G4 Eb4 C4");
    ASSERT_EQ(Heard.size(), 2U);
    EXPECT_EQ(Heard.back().Event, meRequestEvaluate);
}

TEST_F(UntimedCursor, ClearingTheVoiceEndsADragAndReportsIt)
{
    Piano.Press(60);
    ExpectReport("Drag of tone was forcefully stopped");
    Manager.CheckAndClearEditVoice();
    Piano.Release();
    EXPECT_EQ(Answer(), "");
}

TEST(ChordEditManager, ReportsToACallbackIfItHasOne)
{
    const auto lVoices = std::make_shared<tVoiceListEdit>();
    lVoices->SetEditVoiceIndex(lVoices->Add(std::make_shared<tVoiceEdit>()));
    tMngrUntimedChordEdit lManager;
    lManager.SetVoiceList(lVoices);
    lManager.SetReadOnly(false);
    tRecordingInstrument lStaff(instStaff, &lManager);
    lStaff.Click(60);

    int lChanges = 0;
    lManager.SetCallback(
        [&](tMngrBase&, tManagerEvent aEvent, const tInstMsgData&, int) { lChanges += aEvent == meVoiceChanged; });
    lStaff.Click(64);
    EXPECT_EQ(lChanges, 1);
    EXPECT_EQ(lVoices->EditVoice()->Count(), 2);
    lManager.SetCallback({});
}

}  // namespace

namespace {

/// Lets a test hand the drag-tone manager what no instrument posts through the dispatch: a tone-enter without a note.
class tOpenUntimedCursor final : public tMngrUntimedCursor {
public:
    using tMngrUntimedCursor::DoInstrumentToneEnter;
    using tMngrUntimedCursor::DoInstrumentToneLeave;
};

class DragTone : public tEditFixture<tOpenUntimedCursor> {
protected:
    DragTone()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        Ask(std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer));
    }
};

}  // namespace

TEST_F(DragTone, AToneEnterWithoutANoteKeepsTheHoverToneAndStillTellsTheInstruments)
{
    Piano.Press(64);
    Piano.Release();
    const int lHovered = Manager.HoverTone()->Tone();
    ASSERT_EQ(lHovered, 64);
    Staff.Received.Take();
    ExpectReport("tMngrDragTone.DoInstrumentToneEnter: aNote not assigned");
    Manager.DoInstrumentToneEnter(Piano, nullptr);
    SettleReports();
    EXPECT_EQ(Manager.HoverTone()->Tone(), lHovered);
    EXPECT_EQ(Staff.Received.Count(ieToneEnter), 1);
    Manager.DoInstrumentToneLeave(Piano, nullptr);
}
